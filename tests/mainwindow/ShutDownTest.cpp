// Closing the main window: the save question and the end of the program.

#include "MainWindowFixture.h"

#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "platform/App.h"

#include <QFileInfo>

using namespace testsupport;

namespace {

class ShutDownTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QueueWelcomeNotNow();
        StartProgram();
        dat = WriteFile(GamesFolder() + "/~AutoSave.dat", "copy");
        bak = WriteFile(GamesFolder() + "/~AutoSave.bak", "older copy");
        window->m_sGameName = GamesFolder() + "/Town.gam";
        window->GameSave = [this](const QString& path) {
            saved.push_back(path);
            return saveSucceeds;
        };
    }
    QString dat, bak;
    std::vector<QString> saved;
    bool saveSucceeds = true;
};

TEST_F(ShutDownTest, NothingUnsavedEndsWithoutAsking)
{
    EXPECT_TRUE(window->OkToEndProgram());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(QFileInfo::exists(dat));
}

TEST_F(ShutDownTest, TheSaveQuestion)
{
    struct Case { int32_t answer; bool saveOk; bool ends; bool saved; bool autosavesKept; };
    const Case cases[] = {
        {platform::vbYes, true, true, true, true},
        {platform::vbYes, false, false, true, true},   // a failed save keeps the program open
        {platform::vbNo, true, true, false, false},
        {platform::vbCancel, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        WriteFile(dat, "copy");
        WriteFile(bak, "older copy");
        saved.clear();
        boxes.shown.clear();
        saveSucceeds = c.saveOk;
        window->SomethingChanged = true;
        boxes.Queue(c.answer);
        EXPECT_EQ(window->OkToEndProgram(), c.ends);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].prompt, "Do you want to save the changes pending on the current game.?");
        EXPECT_EQ(boxes.shown[0].title, "Save Changes");
        EXPECT_EQ(boxes.shown[0].style, platform::vbYesNoCancel);
        EXPECT_EQ(saved, c.saved ? std::vector<QString>{window->m_sGameName} : std::vector<QString>{});
        // The save itself (not this question) deletes the copies after saving.
        EXPECT_EQ(QFileInfo::exists(dat), c.autosavesKept);
        EXPECT_EQ(QFileInfo::exists(bak), c.autosavesKept);
        EXPECT_TRUE(window->SomethingChanged);
    }
}

TEST_F(ShutDownTest, QueryUnloadCancelsTheCloseUnlessTheProgramMayEnd)
{
    window->SomethingChanged = true;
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
    EXPECT_THROW(window->Form_Unload(cancel), platform::ProgramEnded);
    EXPECT_TRUE(ReadLog().endsWith("**********\r\nNormal Termination\r\n"));
}

} // namespace
