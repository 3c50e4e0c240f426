#include "TestEnv.h"

#include "foundation/basErrLog.h"
#include "platform/App.h"

using namespace basErrLog;
using testsupport::VelmoraTest;
using vb::vbCrLf;

namespace {

class ErrLogTest : public VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        ErrInit(0, 60000);
    }
};

void Inner() { Trap("basA!", "Inner", ErrArgs(QStringLiteral("x"), 3), [] { vb::Raise(vb::ErrSubscript); }); }
void Middle() { Trap("basB!", "Middle", ErrArgs(), [] { Inner(); }); }
void Outer() { Trap("C_Thing", "Outer", ErrArgs(true), [] { Middle(); }); }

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

TEST_F(ErrLogTest, ErrAssertPrefixesTheCallersMessageAndRaises)
{
    QString msg = "bad";
    EXPECT_THROW(ErrAssert(false, msg), vb::Error);
    EXPECT_EQ(msg, "Assertion Failure: bad");
    QString ok = "fine";
    ErrAssert(true, ok);
    EXPECT_EQ(ok, "fine");
}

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
