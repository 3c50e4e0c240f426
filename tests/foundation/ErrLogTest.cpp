/*
 * Error trapping, logging and reporting. Nested traps build a call stack into the raised error's
 * description, which reads outermost first. The log lists the frames innermost first, under one
 * header. Reports show a dialog whose style, text and ending depend on severity; answers come from
 * the queued message boxes, and an ending program appears as a thrown platform::ProgramEnded.
 * Other tests cover the log file's banner, size limit, path and write levels, and how values are
 * turned into log text.
 */
#include "TestEnv.h"

#include "foundation/basErrLog.h"
#include "foundation/basCommon.h"
#include "platform/App.h"

#include <QFileInfo>
#include <QSize>
#include <vector>

using namespace basErrLog;
using testsupport::VelmoraTest;
using vb::vbCrLf;

namespace {

// ErrInit runs before every test. As the size test shows, 60000 is the largest log kept at start.
class ErrLogTest : public VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        ErrInit(0, 60000);
    }
};

// The three traps nest Outer, Middle and Inner, and only Inner raises. Each frame's text is the
// module prefix joined directly to the procedure name: "C_Thing" and "Outer" give "C_ThingOuter".
// Arguments follow in parentheses only when ErrArgs is not empty.
void Inner() { Trap("basA!", "Inner", ErrArgs(QStringLiteral("x"), 3), [] { vb::Raise(vb::ErrSubscript); }); }
void Middle() { Trap("basB!", "Middle", ErrArgs(), [] { Inner(); }); }
void Outer() { Trap("C_Thing", "Outer", ErrArgs(true), [] { Middle(); }); }

// The description lists the frames outermost first, joined by CRLF, then a blank line and the
// run-time message. The log holds one header with the frames innermost first, each after "--->",
// and the banner written once.
TEST_F(ErrLogTest, CallStackThroughThreeTrapsIsOutermostFirstWithOneHeader)
{
    try {
        Outer();
        FAIL() << "no error raised";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrSubscript);
        EXPECT_EQ(e.Description(), "C_ThingOuter(True)" + vbCrLf + "basB!Middle" + vbCrLf + "basA!Inner(\"x\", 3)"
                                       + vbCrLf + vbCrLf + "Subscript out of range");
    }
    const QString log = ReadLog();
    EXPECT_EQ(log.count("The following error occurred at "), 1);
    EXPECT_TRUE(log.contains("***Subscript out of range***\r\nSee the call stack below\r\n--->basA!Inner(\"x\", 3)\r\n"
                             "--->basB!Middle\r\n--->C_ThingOuter(True)\r\n"));
    EXPECT_EQ(log.count("Log File Started - Verstion "), 1);
}

// TrapReport catches the error and reports it. The dialog shows only the text after the first
// empty line, so the frame "Middle" is absent. An OK answer to the OK/Cancel box lets the program
// go on, the log ends "Continuing", and the call stack is left empty.
TEST_F(ErrLogTest, ReportShowsOnlyTheTextAfterTheFirstEmptyLineAndGoesOnAfterOk)
{
    boxes.Queue(platform::vbOK);
    TrapReport("frmX!", "cmdOK_Click", ErrArgs(), [] { Middle(); });
    ASSERT_EQ(boxes.shown.size(), 1u);
    const QString prompt = boxes.shown[0].prompt;
    EXPECT_TRUE(prompt.startsWith("The following error has occurred in your application: \r\n\r\nSubscript out of range\r\n\r\n"));
    EXPECT_FALSE(prompt.contains("Middle"));
    EXPECT_EQ(boxes.shown[0].style, platform::vbExclamation | platform::vbOKCancel);
    EXPECT_TRUE(ReadLog().endsWith("Continuing\r\n"));
    EXPECT_TRUE(CallStack().isEmpty());
}

// Severity 16 is critical and always ends. 48 asks OK or Cancel, and only Cancel ends. 64 is
// informational and goes on. Any other value, such as 3, shows the unexpected-value text and ends.
// Each case clears the shown boxes and queues exactly one answer.
TEST_F(ErrLogTest, SeverityDecidesTheDialogAndWhetherTheProgramEnds)
{
    struct Case { int16_t severity; int32_t answer; const char* starts; int32_t style; bool ends; };
    const Case cases[] = {
        {16, platform::vbOK, "The following critical error has occurred", platform::vbCritical, true},
        {48, platform::vbOK, "The following error has occurred", platform::vbExclamation | platform::vbOKCancel, false},
        {48, platform::vbCancel, "The following error has occurred", platform::vbExclamation | platform::vbOKCancel, true},
        {64, platform::vbOK, "The following error has occurred", platform::vbInformation, false},
        {3, platform::vbOK, "ErrReport was called with an unexpected value", platform::vbCritical, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.severity);
        boxes.shown.clear();
        boxes.Queue(c.answer);
        bool ended = false;
        try {
            ErrReport(5, "entry" + vbCrLf + vbCrLf + "what went wrong", c.severity);
        } catch (const platform::ProgramEnded&) {
            ended = true;
        }
        EXPECT_EQ(ended, c.ends);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].prompt.startsWith(c.starts));
        EXPECT_EQ(boxes.shown[0].style, c.style);
        EXPECT_TRUE(ReadLog().endsWith(c.ends ? "Program Terminated by ErrReport\r\n" : "Continuing\r\n"));
    }
}

// ErrSettled clears the call stack left by the first error, so the second description holds only
// Inner's frame. Each error still logs its own header.
TEST_F(ErrLogTest, SettledErrorLeavesNoCallStackForTheNextOne)
{
    try {
        Middle();
    } catch (const vb::Error&) {
        ErrSettled();
    }
    try {
        Inner();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Description(), "basA!Inner(\"x\", 3)" + vbCrLf + vbCrLf + "Subscript out of range");
    }
    EXPECT_EQ(ReadLog().count("The following error occurred at "), 2);
}

// ErrAssert rewrites the caller's string in place when the condition is false. When it is true, it
// neither raises nor touches the string.
TEST_F(ErrLogTest, ErrAssertPrefixesTheCallersMessageAndRaises)
{
    QString msg = "bad";
    EXPECT_THROW(ErrAssert(false, msg), vb::Error);
    EXPECT_EQ(msg, "Assertion Failure: bad");
    QString ok = "fine";
    ErrAssert(true, ok);
    EXPECT_EQ(ok, "fine");
}

// ResetForTest makes each ErrInit a fresh start. A log of exactly 60000 bytes is kept, and one of
// 60001 is deleted.
TEST_F(ErrLogTest, LogOverTheLimitIsDeletedAtStart)
{
    for (int size : {60000, 60001}) {
        ResetForTest();
        const QString path = GamesFolder() + "/velmora.log";
        WriteFile(path, QByteArray(size, 'x'));
        ErrInit(0, 60000);
        EXPECT_EQ(QFileInfo::exists(path), size == 60000) << size;
    }
}

} // namespace

namespace {

// A raise made directly in the handler gives one "--->" frame, the handler's own. The message is
// wrapped in three asterisks each side, and an asterisk line follows the frame list.
TEST_F(ErrLogTest, ErrorRaisedDirectlyInAHandlerLogsOneEntryAndShowsTheRunTimesDescription)
{
    boxes.Queue(platform::vbOK);
    TrapReport("frmAbout!", "cmdOK_Click", ErrArgs(), [] { vb::Raise(vb::ErrFileNotFound); });
    const QString log = ReadLog();
    const int header = log.indexOf("The following error occurred at ");
    ASSERT_GE(header, 0);
    const QString after = log.mid(header);
    EXPECT_TRUE(after.contains("\r\n***File not found***\r\nSee the call stack below\r\n--->frmAbout!cmdOK_Click\r\n"
                               "**********"));
    EXPECT_EQ(log.count("--->"), 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains("\r\n\r\nFile not found\r\n\r\n"));
    EXPECT_FALSE(boxes.shown[0].prompt.contains("cmdOK_Click"));
    // The dialog text is logged stamped, then the outcome.
    EXPECT_TRUE(log.contains("**********\r\nThe following error has occurred in your application: "));
    EXPECT_TRUE(log.endsWith("**********\r\nContinuing\r\n"));
}

// Only the first empty line splits the text, so a description with its own blank line is shown
// whole after the frames.
TEST_F(ErrLogTest, DialogShowsEverythingAfterTheFirstEmptyLineOfTheCallStack)
{
    boxes.Queue(platform::vbOK);
    TrapReport("frmX!", "Go", ErrArgs(), [] { vb::Raise(vb::ErrDeviceIO, "first part\r\n\r\nsecond part"); });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains("\r\n\r\nfirst part\r\n\r\nsecond part\r\n\r\nYou may be able"));
}

// Each severity's exact dialog text is checked. The dialog title is the application title.
// Severity 0 ends the program, which the empty catch absorbs.
TEST_F(ErrLogTest, DialogTextPerSeverityNamesTheLogFile)
{
    const QString logRef = "For additional information, look at the end of the log file named '" + LogPath() + "'. ";
    struct Case { int16_t severity; QString text; };
    const QString shown = "what went wrong";
    const Case cases[] = {
        {16, "The following critical error has occurred in your application: \r\n\r\n" + shown + "\r\n\r\n" + logRef
                 + "\r\n\r\nThis problem is critical and the program cannot continue. "},
        {48, "The following error has occurred in your application: \r\n\r\n" + shown + "\r\n\r\n"
                 + "You may be able to continue using the program anyway, even though you are apparently unable to "
                   "use this particular feature at this time. "
                 + logRef + "\r\n\r\nClick 'OK' below if you would like to keep going or 'Cancel' if not. "},
        {64, "The following error has occurred in your application: \r\n\r\n" + shown + "\r\n\r\n"
                 + "You can continue using the program anyway, even though you are apparently unable to use this "
                   "particular feature at this time. "
                 + logRef},
        {0, "ErrReport was called with an unexpected value for iCritical. The program is being terminated."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.severity);
        boxes.shown.clear();
        boxes.Queue(platform::vbOK);
        try {
            ErrReport(0, "entry\r\n\r\n" + shown, c.severity);
        } catch (const platform::ProgramEnded&) {
        }
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].prompt, c.text);
        EXPECT_EQ(boxes.shown[0].title, platform::AppTitle());
        // Known severities are logged stamped; the unexpected one unstamped.
        EXPECT_EQ(ReadLog().contains("**********\r\n" + c.text + "\r\n"), c.severity != 0);
        EXPECT_TRUE(ReadLog().contains(c.text + "\r\n"));
    }
}

// The first write of a run starts with three CRLFs, then an asterisk line, the version banner and
// the text. Passing true puts an asterisk line before the entry, as "two" shows. A second ErrInit
// starts a new run, which writes its own banner before "three".
TEST_F(ErrLogTest, BannerIsWrittenOncePerRunBeforeTheFirstLine)
{
    ErrLogToFile("one");
    ErrLogToFile("two", true);
    QString log = ReadLog();
    EXPECT_TRUE(log.startsWith("\r\n\r\n\r\n**********"));
    const platform::Version v = platform::AppVersion();
    EXPECT_TRUE(log.contains(QString("**********\r\nLog File Started - Verstion %1.%2.%3\r\none\r\n**********")
                                 .arg(v.major).arg(v.minor).arg(v.revision)));
    EXPECT_EQ(log.count("Log File Started"), 1);
    EXPECT_TRUE(log.endsWith("**********\r\ntwo\r\n"));
    // The next run appends its own banner.
    ErrInit(0, 60000);
    ErrLogToFile("three");
    log = ReadLog();
    EXPECT_EQ(log.count("Log File Started"), 2);
    EXPECT_TRUE(log.endsWith("\r\nthree\r\n"));
}

// Only level 0, the default, is written to the file.
TEST_F(ErrLogTest, LevelAboveZeroIsNotWritten)
{
    ErrLogToFile("quiet", false, 1);
    EXPECT_FALSE(ReadLog().contains("quiet"));
}

// After ResetForTest with no ErrInit, a write shows a notice and creates no file.
TEST_F(ErrLogTest, WritingBeforeInitShowsANoticeAndWritesNothing)
{
    ResetForTest();
    boxes.Queue(platform::vbOK);
    ErrLogToFile("lost");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, "Log File was not Initialized.");
    EXPECT_FALSE(QFileInfo::exists(GamesFolder() + "/velmora.log"));
}

// Without a name, the log takes the executable's name with ".log". The third argument replaces
// that name, and the games folder stays the same.
TEST_F(ErrLogTest, LogIsNamedAfterTheExecutable)
{
    platform::SetExeName("Bordane5");
    ErrInit(0, 60000);
    EXPECT_EQ(LogPath(), GamesFolder() + "/Bordane5.log");
    ErrInit(0, 60000, "other.log");
    EXPECT_EQ(LogPath(), GamesFolder() + "/other.log");
}

// Module state is reset so ErrInit reads the new documents folder. The path is formed even though
// "My Games" cannot be created under a file. GetMyGamesDirectory then raises a path or file access
// error. Exactly one box appears, so the log writes that fail add no notices.
TEST_F(ErrLogTest, LogPathIsSetEvenWhenTheGamesFolderCannotBeMade)
{
    // A file where the documents folder should be: nothing can be made in it.
    const QString blocked = DocumentsFolder() + "/blocked";
    WriteFile(blocked, "x");
    platform::SetDocumentsFolder(blocked);
    testsupport::ResetModuleState();
    ErrInit(0, 60000);
    EXPECT_EQ(LogPath(), blocked + "/My Games/velmora.log");
    // A later error is logged (silently failing) and reported once, without
    // "Log File was not Initialized." boxes.
    boxes.Queue(platform::vbOK);
    TrapReport("frmX!", "Go", ErrArgs(), [] { basCommon::GetMyGamesDirectory(); });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains("Path/File access error"));
}

// The log keeps the variable's name and value, while the raised error carries only the generic
// text.
TEST_F(ErrLogTest, ErrUnexValLogsTheValueAndRaises)
{
    try {
        ErrUnexVal("iCase", 7);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrUnexpectedValue);
        EXPECT_EQ(e.Description(), "Internal variable not within expected range");
    }
    EXPECT_TRUE(ReadLog().contains(
        "**********\r\nInternal variable not within expected range: 'iCase' held the following value: '7'\r\n"));
}

TEST_F(ErrLogTest, ErrAssertLogsAndRaisesItsNumber)
{
    QString msg = "width positive";
    try {
        ErrAssert(false, msg);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrAssertion);
        EXPECT_EQ(e.Description(), "Assertion Failure: width positive");
    }
    EXPECT_TRUE(ReadLog().contains("**********\r\nAssertion Failure: width positive\r\n"));
}

// A true condition shows nothing. A false one shows a critical OK-only box with the message, " in
// ", and the location, then ends the program. The log stays empty.
TEST_F(ErrLogTest, AssertShowsTheFailureAndEndsWithoutLogging)
{
    basCommon::Assert(true, "fine", "basX!Y");
    EXPECT_TRUE(boxes.shown.empty());
    boxes.Queue(platform::vbOK);
    EXPECT_THROW(basCommon::Assert(false, "Incomplete path: x", "basCommon!DoesFileExist"), platform::ProgramEnded);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, "Assertion Failure: \r\n\r\nIncomplete path: x in basCommon!DoesFileExist");
    EXPECT_EQ(boxes.shown[0].style, platform::vbCritical | platform::vbOKOnly);
    EXPECT_TRUE(ReadLog().isEmpty());
}

// Dates read month, day, year. A date-time at midnight shows only the date. Times use a 12-hour
// clock with lowercase am or pm, so 15:04:05 becomes 03:04:05 pm. An invalid date gives NOT_DATE.
// An object pointer, even a null one, gives OBJECT. An error gives its description, and any list
// or vector gives ARRAY. ErrArgs joins its values with ", ", quoting strings.
TEST_F(ErrLogTest, ValuesAsLogText)
{
    struct Case { QString got; const char* want; };
    const Case cases[] = {
        {ErrAny2String(QVariant()), "EMPTY"},
        {ErrAny2String(QVariant::fromValue(nullptr)), "NULL"},
        {ErrAny2String(nullptr), "NULL"},
        {ErrAny2String(int16_t(-3)), "-3"},
        {ErrAny2String(2.5), "2.5"},
        {ErrAny2String(0.1f), "0.1"},
        {ErrAny2String(QVariant(12)), "12"},
        {ErrAny2String(QVariant(0.25)), "0.25"},
        {ErrAny2String(QString("text")), "text"},
        {ErrAny2String(QVariant(QString("held"))), "held"},
        {ErrAny2String(true), "True"},
        {ErrAny2String(QVariant(false)), "False"},
        {ErrAny2String(QDate()), "NOT_DATE"},
        {ErrAny2String(QDate(2024, 3, 7)), "03/07/2024"},
        {ErrAny2String(QDateTime(QDate(2024, 3, 7), QTime(0, 0))), "03/07/2024"},
        {ErrAny2String(QDateTime(QDate(2024, 3, 7), QTime(15, 4, 5))), "03/07/2024 03:04:05 pm"},
        {ErrAny2String(QTime(9, 8, 7)), "09:08:07 am"},
        {ErrAny2String(static_cast<const QObject*>(nullptr)), "OBJECT"},
        {ErrAny2String(vb::Error(vb::ErrDiskFull)), "Disk full"},
        {ErrAny2String(QStringList{"a"}), "ARRAY"},
        {ErrAny2String(std::vector<int>{1, 2}), "ARRAY"},
        {ErrAny2String(QVariant(QVariantList{1})), "ARRAY"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(ErrArgs(QString("a"), 1, false, 1.5), "\"a\", 1, False, 1.5");
}

// A value of a kind the converter does not handle goes to a critical report, which names the
// procedure and ends the program.
TEST_F(ErrLogTest, AValueOfNoKnownKindEndsTheProgramThroughTheCriticalDialog)
{
    boxes.Queue(platform::vbOK);
    EXPECT_THROW(ErrAny2String(QVariant(QSize(1, 2))), platform::ProgramEnded);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains("Unexpected Case in basErrLog!ErrAny2String"));
    EXPECT_TRUE(ReadLog().endsWith("Program Terminated by ErrReport\r\n"));
}

// Displaying a freshly initialised queue with nothing added shows no box.
TEST_F(ErrLogTest, MessageQueueShowsNothingWhenNothingWasAdded)
{
    basMsgQueue::MsgQueue_Init();
    basMsgQueue::MsgQueue_Display();
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
