// Closing the main window: the save question and the end of the program.

#include "MainWindowFixture.h"

#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "mainwindow/GameFile.h"
#include "platform/App.h"

#include <QFileInfo>

using namespace testsupport;

namespace {

// Each test starts the program with the Welcome dialog answered "not now" and points the game name
// at Town.gam in the games folder. dat and bak are the autosave copy and its backup, whose
// presence the checks read.
class ShutDownTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QueueWelcomeNotNow();
        StartProgram();
        dat = GamesFolder() + "/~AutoSave.dat";
        bak = GamesFolder() + "/~AutoSave.bak";
        GameFile::m_sGameName = GamesFolder() + "/Town.gam";
    }
    QString dat, bak;
};

// With nothing pending, OkToEndProgram returns true without a box, and an autosave copy already on
// disk is left where it is.
TEST_F(ShutDownTest, NothingUnsavedEndsWithoutAsking)
{
    WriteFile(dat, "copy");
    EXPECT_TRUE(window->OkToEndProgram());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(QFileInfo::exists(dat));
}

TEST_F(ShutDownTest, TheSaveQuestion)
{
    // A game whose folder is a file cannot be saved.
    const QString unsaveable = WriteFile(GamesFolder() + "/not a folder", "x") + "/Town.gam";
    // answer is the reply to the save question; saveOk picks a game path that can be written or
    // one under a plain file; ends, saved and stillChanged are the expected results.
    struct Case { int32_t answer; bool saveOk; bool ends; bool saved; bool stillChanged; };
    const Case cases[] = {
        {platform::vbYes, true, true, true, false},
        {platform::vbYes, false, false, false, true},   // a failed save keeps the program open
        {platform::vbNo, true, true, false, true},      // the flag is left: the program ends
        {platform::vbCancel, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const QString game = c.saveOk ? GamesFolder() + "/Town.gam" : unsaveable;
        QFile::remove(game);
        GameFile::m_sGameName = game;
        boxes.shown.clear();
        // Both calls are needed so that the autosave copy and its backup exist before the
        // question; the assertion below checks both.
        GameFile::SetSomethingChanged(true);   // the autosave copy
        GameFile::SetSomethingChanged(true);   // and its backup
        ASSERT_TRUE(QFileInfo::exists(dat) && QFileInfo::exists(bak));
        boxes.Queue(c.answer);
        // A save that fails shows a second box, which must be answered OK; that is why two boxes
        // are expected in that case only.
        if (!c.saveOk && c.answer == platform::vbYes)
            boxes.Queue(platform::vbOK);
        EXPECT_EQ(window->OkToEndProgram(), c.ends);
        ASSERT_GE(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].prompt, "Do you want to save the changes pending on the current game.?");
        EXPECT_EQ(boxes.shown[0].title, "Save Changes");
        EXPECT_EQ(boxes.shown[0].style, platform::vbYesNoCancel);
        EXPECT_EQ(boxes.shown.size(), !c.saveOk && c.answer == platform::vbYes ? 2u : 1u);
        EXPECT_EQ(QFileInfo::exists(game), c.saved);
        // A save under the game's own path and the No answer drop the copies.
        const bool autosavesKept = c.answer == platform::vbCancel || !c.saveOk;
        EXPECT_EQ(QFileInfo::exists(dat), autosavesKept);
        EXPECT_EQ(QFileInfo::exists(bak), autosavesKept);
        EXPECT_EQ(GameFile::SomethingChanged, c.stillChanged);
    }
}

TEST_F(ShutDownTest, QueryUnloadCancelsTheCloseUnlessTheProgramMayEnd)
{
    // The first Cancel leaves cancel non-zero; the following No sets the same variable back to 0,
    // so both outcomes are seen on one variable.
    GameFile::SomethingChanged = true;
    boxes.Queue(platform::vbCancel);
    int16_t cancel = 0;
    window->Form_QueryUnload(cancel, 0);
    EXPECT_NE(cancel, 0);
    boxes.Queue(platform::vbNo);
    window->Form_QueryUnload(cancel, 1);
    EXPECT_EQ(cancel, 0);
}

TEST_F(ShutDownTest, UnloadLogsNormalTerminationAndEndsAtOnce)
{
    int16_t cancel = 0;
    // Form_Unload does not return: it throws ProgramEnded once the log ends with the marker line
    // and "Normal Termination".
    EXPECT_THROW(window->Form_Unload(cancel), platform::ProgramEnded);
    EXPECT_TRUE(ReadLog().endsWith("**********\r\nNormal Termination\r\n"));
}

} // namespace
