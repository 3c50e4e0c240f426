/*
 * Keeps the program's error log and builds the error report shown to the user. ErrInit fixes the
 * log file and marks a start banner as pending, and ErrLogToFile appends to that file, writing the
 * banner before the first message. ErrAddToStack logs one call entry at a time and keeps the
 * resulting stack text, which ErrReport trims to its description, shows in a box and clears when
 * the program goes on; ErrSettled clears it as well. ErrInit must run first, or each log line
 * shows a "not initialized" box instead of being written. A message queue and basCommon::Assert
 * live here too.
 */
#include "foundation/basErrLog.h"

#include "foundation/basCommon.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

using vb::vbCrLf;

namespace basErrLog {
namespace {
// Empty until ErrInit; ErrLogToFile writes nothing while it is empty.
QString m_sLogPath;
// Set by ErrInit, so the first write after it opens with the banner and version.
bool m_bLogStartPending = false;
// The stack text from the latest ErrAddToStack; empty means no error is being reported, which
// makes the next ErrAddToStack log the error heading.
QString m_sCallStack;

// Stamp used in the banner and on time-stamped lines.
QString Now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
QString Stars() { return QStringLiteral("**********"); }
} // namespace

void ErrInit(int32_t hWnd, int32_t lMaxLogBytes, const QString& sLogName)
{
    // Each ErrInit starts a new banner in the log.
    m_bLogStartPending = true;
    // Without a name, the log is named after the executable with ".log" appended.
    const QString name = sLogName.isEmpty() ? platform::ExeName() + QStringLiteral(".log") : sLogName;
    // The log's place is set before the games folder is asked for, and kept
    // when the folder cannot be made: writes then fail silently, and the
    // failure is reported once, by the next step that needs the folder
    // (rather than a "not initialized" box for every log line).
    m_sLogPath = basCommon::GamesFolderPath() + QLatin1Char('/') + name;
    try {
        m_sLogPath = basCommon::GetMyGamesDirectory(hWnd) + QLatin1Char('/') + name;
    } catch (const vb::Error&) {
        // A failure to reach the folder clears the call stack, so the caught error does not count
        // as one being reported.
        ErrSettled();
    }
    QFileInfo fi(m_sLogPath);
    // A log above lMaxLogBytes is deleted so it starts over; 0 or less keeps it whatever its size.
    if (lMaxLogBytes > 0 && fi.isFile() && fi.size() > lMaxLogBytes)
        QFile::remove(m_sLogPath);  // a failure to delete is ignored
}

void ErrLogToFile(const QString& sMessage, bool vTimeStamp, int16_t vLevel)
{
    // Only level 0 and below reach the file; higher levels are dropped.
    if (vLevel > 0)
        return;
    if (m_sLogPath.isEmpty()) {
        platform::MsgBox(QStringLiteral("Log File was not Initialized."));
        return;
    }
    QFile f(m_sLogPath);
    // A log that cannot be opened loses the line without a message.
    if (!f.open(QIODevice::Append))
        return;
    QString out;
    if (m_bLogStartPending) {
        const platform::Version v = platform::AppVersion();
        // Three blank lines set each run apart from the one before it.
        out += vbCrLf + vbCrLf + vbCrLf + Stars() + Now() + Stars() + vbCrLf;
        out += QStringLiteral("Log File Started - Verstion %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision) + vbCrLf;
        m_bLogStartPending = false;
    }
    if (vTimeStamp)
        out += Stars() + Now() + Stars() + vbCrLf;
    out += sMessage + vbCrLf;
    // The whole text goes out in one append, as UTF-8.
    f.write(out.toUtf8());
    f.close();
}

QString ErrAddToStack(const QString& sObject, const QString& sProcedure, const QString& vArgs,
                      const QString& sDescription)
{
    // An empty stack means this is the first entry of a new error: the heading with time and
    // description is logged once, before that entry.
    const bool first = m_sCallStack.isEmpty();
    if (first) {
        ErrLogToFile(QStringLiteral("The following error occurred at ")
                         + QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yy HH:mm:ss")) + vbCrLf
                         + QStringLiteral("***") + sDescription + QStringLiteral("***") + vbCrLf
                         + QStringLiteral("See the call stack below"),
                     false, 0);
    }
    // The entry is object and procedure, with the arguments in parentheses only when there are
    // any.
    QString entry = sObject + sProcedure;
    if (!vArgs.isEmpty())
        entry += QLatin1Char('(') + vArgs + QLatin1Char(')');
    ErrLogToFile(QStringLiteral("--->") + entry, false, 0);
    // The first entry gets a blank line before the description, which ErrReport uses to cut the
    // entries off; later entries are put in front of the text they are given.
    if (first)
        m_sCallStack = entry + vbCrLf + vbCrLf + sDescription;
    else
        m_sCallStack = entry + vbCrLf + sDescription;
    return m_sCallStack;
}

void ErrReport(int32_t lNumber, const QString& sMessage, int16_t iCritical)
{
    Q_UNUSED(lNumber);
    const QString blank = vbCrLf + vbCrLf;
    // Everything up to the first blank line is stack entries, and only the text after it is shown.
    // Example: "a!F", line break, "b!G", blank line, "Disk full" shows "Disk full"; with no blank
    // line the whole message is shown.
    const int cut = sMessage.indexOf(blank);
    const QString sShown = cut >= 0 ? sMessage.mid(cut + blank.size()) : sMessage;
    const QString logRef = QStringLiteral("For additional information, look at the end of the log file named '")
        + m_sLogPath + QStringLiteral("'. ");
    QString text;
    int32_t style = platform::vbOKOnly;
    // 16 ends the program, 48 asks whether to go on, 64 goes on after the box; any other value is
    // taken as a wrong call and ends the program.
    switch (iCritical) {
    case 16:
        text = QStringLiteral("The following critical error has occurred in your application: ") + blank + sShown + blank
            + logRef + blank + QStringLiteral("This problem is critical and the program cannot continue. ");
        style = platform::vbCritical | platform::vbOKOnly;
        break;
    case 48:
        text = QStringLiteral("The following error has occurred in your application: ") + blank + sShown + blank
            + QStringLiteral("You may be able to continue using the program anyway, ")
            + QStringLiteral("even though you are apparently unable to use this particular feature at this time. ")
            + logRef + blank + QStringLiteral("Click 'OK' below if you would like to keep going or 'Cancel' if not. ");
        style = platform::vbExclamation | platform::vbOKCancel;
        break;
    case 64:
        text = QStringLiteral("The following error has occurred in your application: ") + blank + sShown + blank
            + QStringLiteral("You can continue using the program anyway, ")
            + QStringLiteral("even though you are apparently unable to use this particular feature at this time. ")
            + logRef;
        style = platform::vbInformation | platform::vbOKOnly;
        break;
    default:
        text = QStringLiteral("ErrReport was called with an unexpected value for iCritical. ")
            + QStringLiteral("The program is being terminated.");
        style = platform::vbCritical | platform::vbOKOnly;
        break;
    }
    // Only the known levels get a time stamp in the log.
    const bool known = iCritical == 16 || iCritical == 48 || iCritical == 64;
    ErrLogToFile(text, known, 0);
    const int32_t answer = platform::MsgBox(text, style);
    // Only 64, or 48 answered with OK, goes on; Cancel on 48 ends the program.
    const bool goOn = iCritical == 64 || (iCritical == 48 && answer == platform::vbOK);
    if (!goOn) {
        ErrLogToFile(QStringLiteral("Program Terminated by ErrReport"), true, 0);
        platform::EndProgram();
    }
    ErrLogToFile(QStringLiteral("Continuing"), true, 0);
    // Going on ends this error, so the next one starts a new stack with its own heading.
    m_sCallStack.clear();
}

void ErrAssert(bool bCondition, QString& sMessage)
{
    if (bCondition)
        return;
    // The caller's message is changed in place to the prefixed text, which is then logged and
    // raised.
    sMessage = QStringLiteral("Assertion Failure: ") + sMessage;
    ErrLogToFile(sMessage, true, 0);
    vb::Raise(vb::ErrAssertion, sMessage);
}

void ErrUnexValText(const QString& sName, const QString& sValueText)
{
    const QString what = vb::DefaultDescription(vb::ErrUnexpectedValue);
    // The name and value text go only to the log; the raised error carries just the default
    // description.
    ErrLogToFile(what + QStringLiteral(": '") + sName + QStringLiteral("' held the following value: '") + sValueText
                     + QStringLiteral("'"),
                 true, 0);
    vb::Raise(vb::ErrUnexpectedValue, what);
}

void ErrSettled() { m_sCallStack.clear(); }

QString LogPath() { return m_sLogPath; }
QString CallStack() { return m_sCallStack; }

// Clearing the log path means ErrLogToFile shows its not-initialized box until ErrInit runs again.
void ResetForTest()
{
    m_sLogPath.clear();
    m_bLogStartPending = false;
    m_sCallStack.clear();
}

// Invalid dates, times and date-times all give NOT_DATE.
QString ErrAny2String(const QDate& v)
{
    if (!v.isValid())
        return QStringLiteral("NOT_DATE");
    return v.toString(QStringLiteral("MM/dd/yyyy"));
}

QString ErrAny2String(const QTime& v)
{
    if (!v.isValid())
        return QStringLiteral("NOT_DATE");
    return v.toString(QStringLiteral("hh:mm:ss ap"));
}

QString ErrAny2String(const QDateTime& v)
{
    if (!v.isValid())
        return QStringLiteral("NOT_DATE");
    // A date-time at exactly midnight is written as its date alone.
    if (v.time() == QTime(0, 0))
        return ErrAny2String(v.date());
    return v.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss ap"));
}

QString ErrAny2String(const QVariant& v)
{
    // Empty variants give EMPTY, null ones NULL, integers their digits, and lists and byte arrays
    // ARRAY without their content.
    switch (v.typeId()) {
    case QMetaType::UnknownType: return QStringLiteral("EMPTY");
    case QMetaType::Nullptr: return QStringLiteral("NULL");
    case QMetaType::Bool: return ErrAny2String(v.toBool());
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return v.toString();
    case QMetaType::Float: return ErrAny2String(v.toFloat());
    case QMetaType::Double: return ErrAny2String(v.toDouble());
    case QMetaType::QString: return v.toString();
    case QMetaType::QDate: return ErrAny2String(v.toDate());
    case QMetaType::QTime: return ErrAny2String(v.toTime());
    case QMetaType::QDateTime: return ErrAny2String(v.toDateTime());
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QByteArray: return QStringLiteral("ARRAY");
    case QMetaType::QObjectStar: return QStringLiteral("OBJECT");
    default:
        // Any other QObject pointer type counts as an object; a type not listed is reported at
        // level 16, which ends the program.
        if (v.metaType().flags().testFlag(QMetaType::PointerToQObject))
            return QStringLiteral("OBJECT");
        ErrReport(vb::ErrColorText, QStringLiteral("Unexpected Case in ") + QStringLiteral("basErrLog!") + QStringLiteral("ErrAny2String"), 16);
        return QString();
    }
}

} // namespace basErrLog

namespace basMsgQueue {
namespace {
QStringList m_colMessages;
}
void MsgQueue_Init() { m_colMessages = QStringList(); }
void MsgQueue_Display()
{
    // The queue is emptied before the first box, so it is empty afterwards and each message is
    // shown once.
    const QStringList messages = m_colMessages;
    m_colMessages.clear();
    for (const QString& m : messages)
        platform::MsgBox(m);
}
} // namespace basMsgQueue

namespace basCommon {
void Assert(bool vCondition, const QString& sMessage, const QString& sWhere)
{
    if (vCondition)
        return;
    // The box names the message and the place it came from, and the program is ended after it.
    platform::MsgBox(QStringLiteral("Assertion Failure: ") + vbCrLf + vbCrLf + sMessage + QStringLiteral(" in ") + sWhere,
                     platform::vbCritical | platform::vbOKOnly);
    platform::EndProgram();
}
} // namespace basCommon
