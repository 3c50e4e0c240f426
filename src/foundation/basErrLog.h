#pragma once
// Error trapping: the log file, the call-stack text an error collects on its
// way outward, the error dialogs by severity and the internal checks.
//
// Every operation traps its errors with Trap(): an error leaving the body
// gets the operation's entry added to its call-stack text and is raised again
// with the same number. The event handler of a user action uses TrapReport(),
// which hands the error to ErrReport with severity 48 instead.

#include "platform/App.h"
#include "platform/vbrt.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace basErrLog {

void ErrInit(int32_t hWnd, int32_t lMaxLogBytes, const QString& sLogName = QString());
void ErrLogToFile(const QString& sMessage, bool vTimeStamp = false, int16_t vLevel = 0);
QString ErrAddToStack(const QString& sObject, const QString& sProcedure, const QString& vArgs,
                      const QString& sDescription);
void ErrReport(int32_t lNumber, const QString& sMessage, int16_t iCritical);
void ErrAssert(bool bCondition, QString& sMessage);
// Logs the value (as ErrAny2String renders it) and raises 0x80040004.
[[noreturn]] void ErrUnexValText(const QString& sName, const QString& sValueText);
template <class T> [[noreturn]] void ErrUnexVal(const QString& sName, const T& vValue);

// An error trapped and settled where it arose, without ErrReport: forgets its
// call-stack text so that the next error starts a new one.
void ErrSettled();

QString LogPath();
QString CallStack();
// Forgets the log path, the pending banner and the call stack (tests).
void ResetForTest();

// The log text of a value: numbers in their ordinary form, texts as they
// are, "True"/"False", dates "mm/dd/yyyy" (with a time part also the time),
// "EMPTY" for no value, "NULL" for a null, "OBJECT" for an object,
// "ARRAY" for any list, an error's description. A variant is rendered by
// what it holds; one holding anything else is reported as an unexpected case
// (critical: the program ends).
inline QString ErrAny2String(const QString& v) { return v; }
inline QString ErrAny2String(const char* v) { return QString::fromUtf8(v); }
inline QString ErrAny2String(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }
inline QString ErrAny2String(float v) { return vb::NumberText(v); }
inline QString ErrAny2String(double v) { return vb::NumberText(v); }
template <std::integral T>
    requires(!std::same_as<T, bool>)
inline QString ErrAny2String(T v) { return QString::number(v); }
QString ErrAny2String(const QDate& v);
QString ErrAny2String(const QTime& v);
QString ErrAny2String(const QDateTime& v);
QString ErrAny2String(const QVariant& v);
inline QString ErrAny2String(std::nullptr_t) { return QStringLiteral("NULL"); }
inline QString ErrAny2String(const vb::Error& v) { return v.Description(); }
template <class T> inline QString ErrAny2String(const T*) { return QStringLiteral("OBJECT"); }
template <class T>
    requires requires(const T& c) { c.begin(); c.end(); c.size(); }
inline QString ErrAny2String(const T&) { return QStringLiteral("ARRAY"); }

template <class T> void ErrUnexVal(const QString& sName, const T& vValue) { ErrUnexValText(sName, ErrAny2String(vValue)); }

// The argument text of a trap entry: the values in order, separated by ", ",
// texts in double quotes.
namespace detail {
inline QString ArgText(const QString& v) { return QLatin1Char('"') + v + QLatin1Char('"'); }
inline QString ArgText(const char* v) { return ArgText(QString::fromUtf8(v)); }
template <class T> inline QString ArgText(const T& v) { return ErrAny2String(v); }
} // namespace detail

inline QString ErrArgs() { return QString(); }
template <class... T> QString ErrArgs(const T&... values)
{
    QStringList parts{detail::ArgText(values)...};
    return parts.join(QStringLiteral(", "));
}

// Runs body; an error leaving it is recorded with this entry and raised again
// with the same number. Errors of the library (allocation, ranges) are
// turned into the run time's numbers first.
template <class F>
decltype(auto) Trap(const QString& sObject, const QString& sProcedure, const QString& args, F&& body)
{
    try {
        return std::forward<F>(body)();
    } catch (const platform::ProgramEnded&) {
        throw;
    } catch (...) {
        const vb::Error e = vb::CurrentAsError();
        throw vb::Error(e.Number(), ErrAddToStack(sObject, sProcedure, args, e.Description()));
    }
}

// Runs body as the outermost operation of a user action: an error leaving it
// goes to ErrReport with severity 48. Returns the body's result, or a value
// made by R{} when the error was reported and the user chose to go on.
template <class F>
auto TrapReport(const QString& sObject, const QString& sProcedure, const QString& args, F&& body)
    -> std::invoke_result_t<F>
{
    using R = std::invoke_result_t<F>;
    try {
        return std::forward<F>(body)();
    } catch (const platform::ProgramEnded&) {
        throw;
    } catch (...) {
        const vb::Error e = vb::CurrentAsError();
        ErrReport(e.Number(), ErrAddToStack(sObject, sProcedure, args, e.Description()), 48);
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
}

// Runs one step the way the run time's resume-next mode does: an error is
// passed over (settled, its description kept in *sError) and the caller goes
// on with its next step. True when the step ran without error.
template <class F> bool ResumeNext(F&& step, QString* sError = nullptr)
{
    try {
        std::forward<F>(step)();
        return true;
    } catch (const platform::ProgramEnded&) {
        throw;
    } catch (...) {
        if (sError)
            *sError = vb::CurrentAsError().Description();
        ErrSettled();
        return false;
    }
}

} // namespace basErrLog

namespace basMsgQueue {
void MsgQueue_Init();
void MsgQueue_Display();
} // namespace basMsgQueue

namespace basCommon {
// Shows "Assertion Failure: " with the message and place and ends the
// program when vCondition is false. Nothing is logged.
void Assert(bool vCondition, const QString& sMessage, const QString& sWhere);
} // namespace basCommon
