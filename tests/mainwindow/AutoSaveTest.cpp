// Saving, the autosave pair, new games and their names, and the Save As
// dialog.

#include "GameFileFixture.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "mainwindow/GameFile.h"
#include "foundation/basErrLog.h"
#include "platform/App.h"
#include "platform/SafeFile.h"
#include "platform/vbrt.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <sys/resource.h>

using namespace testsupport;
using vb::vbCrLf;

namespace {

// The save-error text that the tests compare shown prompts against: the path, then the message,
// then the stage, separated by CR LF pairs.
QString SaveBox(const QString& path, const QString& message, const QString& stage)
{
    return "The following error occurred while trying to save the game to the file named '" + path + "'." + vbCrLf
           + vbCrLf + message + vbCrLf + vbCrLf + "The problem occurred while " + stage
           + ". The file was NOT successfully processed. ";
}

class AutoSaveTest : public GameFileTest {
protected:
    // Dat is the autosave copy and Bak its backup, both in the games folder.
    QString Dat() const { return GamesFolder() + "/~AutoSave.dat"; }
    QString Bak() const { return GamesFolder() + "/~AutoSave.bak"; }
    // The second line of a saved game starts with its quoted title; value(1) gives an empty string
    // for a short or missing file.
    static QString Title(const QString& path) { return FileLines(path).value(1); }
    // Special text 1 is the title, which these tests use to mark which state a copy holds.
    static void Retitle(const QString& title) { basPosit::SetSpecialText(1, title); }
};

TEST_F(AutoSaveTest, EachCommittedChangeIsWrittenWithThePreviousCopyKept)
{
    // Without arming, as a test further down shows, changes touch no autosave file.
    ArmAutoSave();
    GameFile::m_sGameName = GamesFolder() + "/Game1.gam";
    Retitle("First");
    // Each committed change writes Dat and moves the previous Dat to Bak, so after three changes
    // Bak holds Second, not First.
    GameFile::SetSomethingChanged(true);
    EXPECT_TRUE(GameFile::SomethingChanged);
    EXPECT_TRUE(Title(Dat()).startsWith("\"First\""));
    EXPECT_FALSE(QFileInfo::exists(Bak()));
    Retitle("Second");
    GameFile::SetSomethingChanged(true);
    EXPECT_TRUE(Title(Dat()).startsWith("\"Second\""));
    EXPECT_TRUE(Title(Bak()).startsWith("\"First\""));
    Retitle("Third");
    GameFile::SetSomethingChanged(true);
    EXPECT_TRUE(Title(Dat()).startsWith("\"Third\""));
    EXPECT_TRUE(Title(Bak()).startsWith("\"Second\""));
    // The copy names the game it belongs to; the game itself is not written.
    EXPECT_TRUE(FileLines(Dat())[0].endsWith(", " + GameFile::m_sGameName));
    EXPECT_FALSE(QFileInfo::exists(GameFile::m_sGameName));
    EXPECT_TRUE(basCommon::GetIniString("GameName").isEmpty());
    EXPECT_TRUE(boxes.shown.empty());

    // Ending the changes deletes both copies.
    GameFile::SetSomethingChanged(false);
    EXPECT_FALSE(GameFile::SomethingChanged);
    EXPECT_FALSE(QFileInfo::exists(Dat()));
    EXPECT_FALSE(QFileInfo::exists(Bak()));
}

// Which state a copy holds: its title, "" when there is no such file, or
// "partial" when it is not a whole game.
QString StateOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    const QStringList lines = QString::fromUtf8(bytes).split("\r\n");
    // A whole game ends in CR LF and has 69 lines, so the split gives 70 parts with an empty last
    // one. For a second line starting "\"C\", ..." the section between the first two quotes is C.
    if (!bytes.endsWith("\r\n") || lines.size() != 70)
        return "partial";
    return lines[1].section('"', 1, 1);
}

TEST_F(AutoSaveTest, AtEveryStepOfAChangeAWholeCopyOfTheNewOrThePreviousStateIsOnDisk)
{
    ArmAutoSave();
    GameFile::m_sGameName = GamesFolder() + "/Mine.gam";
    // Boxes shown by failed steps are not checked here.
    boxes.allowUnexpected = true;
    // The copies before the change: A is older than B. C is the change.
    struct Start { const char* what; QString dat; QString bak; };
    const Start starts[] = {
        {"no copy", "", ""},
        {"a copy", "A", ""},
        {"only the backup, after a crash", "", "A"},
        {"a copy and its backup", "B", "A"},
    };
    // Each copy is written with GameSave straight under the Dat or Bak path, titled with its
    // state, and the title is then set to C for the change.
    auto prepare = [&](const Start& start) {
        QFile::remove(Dat());
        QFile::remove(Bak());
        for (const auto& [path, state] : {std::pair{Dat(), start.dat}, std::pair{Bak(), start.bak}}) {
            if (state.isEmpty())
                continue;
            Retitle(state);
            ASSERT_TRUE(GameFile::GameSave(path));
        }
        Retitle("C");
    };
    // What the next start would load: the copy, else the backup.
    auto restored = [&] { return QFileInfo::exists(Dat()) ? StateOf(Dat()) : StateOf(Bak()); };

    for (const Start& start : starts) {
        // The steps a change takes from this start.
        prepare(start);
        int steps = 0;
        // A hook that never fails only counts the file steps of one change, so each of them can be
        // made to fail in turn below.
        platform::SetFileFaultHook([&](platform::FileStep, const QString&) { return ++steps, false; });
        GameFile::SetSomethingChanged(true);
        ASSERT_GE(steps, 3);
        // The state the next start would load before the change: the copy, else the backup.
        const QString previous = start.dat.isEmpty() ? start.bak : start.dat;

        // failAt 0: nothing fails; else that step fails as on a full disk.
        for (int failAt = 0; failAt <= steps; ++failAt) {
            SCOPED_TRACE(std::string(start.what) + ", step " + std::to_string(failAt) + " fails");
            prepare(start);
            // Reset so that each run begins from the same state as the counting run.
            GameFile::SomethingChanged = false;
            int step = 0;
            QStringList seen;   // what a kill before each step would leave for the next start
            // Called before each file step, the hook records what the next start would load if the
            // program were killed there, and returns true to make step number failAt fail.
            platform::SetFileFaultHook([&](platform::FileStep, const QString&) {
                seen << restored();
                return ++step == failAt;
            });
            try {
                GameFile::SetSomethingChanged(true);
            } catch (const vb::Error&) {
                basErrLog::ErrSettled();   // a rename that failed goes to the caller's trap
            }
            platform::SetFileFaultHook(nullptr);
            // The state once the change has finished or failed.
            seen << restored();
            for (const QString& state : seen)
                EXPECT_TRUE(state == "C" || state == previous) << state.toStdString();
            // The change stays marked whether or not its copy was written.
            EXPECT_TRUE(GameFile::SomethingChanged);
            // No temporary file is left behind, whichever step failed.
            EXPECT_EQ(QDir(GamesFolder()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList());
            if (failAt == 0) {
                EXPECT_EQ(StateOf(Dat()), "C");
                EXPECT_EQ(StateOf(Bak()), previous);
            }
        }
    }
}

TEST_F(AutoSaveTest, ASaveUnderTheGamesOwnPathEndsTheChangesAndAnotherPathDoesNot)
{
    ArmAutoSave();
    const QString own = GamesFolder() + "/Mine.gam";
    GameFile::m_sGameName = own;
    // Two changes, so both Dat and Bak exist.
    GameFile::SetSomethingChanged(true);
    GameFile::SetSomethingChanged(true);

    const QString other = GamesFolder() + "/Copy.gam";
    // A save elsewhere keeps the changes, both copies and the recorded game name.
    EXPECT_TRUE(GameFile::GameSave(other));
    EXPECT_TRUE(GameFile::SomethingChanged);
    EXPECT_TRUE(QFileInfo::exists(Dat()));
    EXPECT_TRUE(QFileInfo::exists(Bak()));
    EXPECT_TRUE(basCommon::GetIniString("GameName").isEmpty());

    // The path must be the game's own exactly.
    EXPECT_TRUE(GameFile::GameSave(GamesFolder() + "/mine.gam"));
    EXPECT_TRUE(GameFile::SomethingChanged);

    // Only a save under the game's own path ends the changes, deletes the pair and records
    // GameName.
    EXPECT_TRUE(GameFile::GameSave(own));
    EXPECT_FALSE(GameFile::SomethingChanged);
    EXPECT_FALSE(QFileInfo::exists(Dat()));
    EXPECT_FALSE(QFileInfo::exists(Bak()));
    EXPECT_EQ(basCommon::GetIniString("GameName"), own);
    EXPECT_EQ(FileBytes(own), FileBytes(other));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AutoSaveTest, ASaveThatCannotOpenItsFileChangesNothing)
{
    ArmAutoSave();
    const QString own = GamesFolder() + "/Mine.gam";
    GameFile::m_sGameName = own;
    // This first save records own as GameName, which each failing case below must leave as it is.
    ASSERT_TRUE(GameFile::GameSave(own));
    GameFile::SetSomethingChanged(true);
    GameFile::SetSomethingChanged(true);
    const QByteArray dat = FileBytes(Dat());
    const QByteArray bak = FileBytes(Bak());
    // A plain file, later used as though it were a folder.
    const QString file = WriteFile(GamesFolder() + "/A file", "not a folder");
    QDir().mkpath(GamesFolder() + "/A folder.gam");
    struct Case { QString path; QString message; };
    const Case cases[] = {
        {file + "/Mine.gam", "Path not found"},                      // the folder is a file
        {GamesFolder() + "/Gone/Mine.gam", "Path not found"},         // no such folder
        {GamesFolder() + "/A folder.gam", "Path/File access error"},  // a folder in the way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        GameFile::m_sGameName = c.path;
        boxes.shown.clear();
        boxes.Queue(platform::vbOK);
        EXPECT_FALSE(GameFile::GameSave(c.path));
        ASSERT_EQ(boxes.shown.size(), 1u);
        // Every failure is reported at the opening stage, with a critical box.
        EXPECT_EQ(boxes.shown[0].prompt, SaveBox(c.path, c.message, "opening the file"));
        EXPECT_EQ(boxes.shown[0].style, platform::vbCritical | platform::vbOKOnly);
        EXPECT_TRUE(GameFile::SomethingChanged);
        EXPECT_EQ(FileBytes(Dat()), dat);
        EXPECT_EQ(FileBytes(Bak()), bak);
        EXPECT_EQ(basCommon::GetIniString("GameName"), own);
    }
}

// Files grow no larger than a limit while it is set: writes beyond it fail
// as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process; the old handler is kept so the destructor can restore it.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // Only the soft limit changes; the hard limit is copied from m_old.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Restored in the reverse order of the constructor.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(AutoSaveTest, ASaveInterruptedByAWriteFailureLeavesTheOldFile)
{
    ArmAutoSave();
    QString path = Sample("Town.gam");
    ASSERT_FALSE(GameFile::GameLoad(path));
    const QString own = GamesFolder() + "/Mine.gam";
    GameFile::m_sGameName = own;
    ASSERT_TRUE(GameFile::GameSave(own));
    const QByteArray saved = FileBytes(own);
    // The file must be well over the 2000-byte limit, so that its rewrite fails partway.
    ASSERT_GT(saved.size(), 3000);
    Retitle("Changed");
    GameFile::SetSomethingChanged(true);
    GameFile::SetSomethingChanged(true);
    const QByteArray dat = FileBytes(Dat());
    const QByteArray bak = FileBytes(Bak());

    boxes.Queue(platform::vbOK);
    bool ok = true;
    {
        // Scoped, so the limit is lifted before the checks read the files.
        const FileSizeLimit limit(2000);
        ok = GameFile::GameSave(own);
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxes.shown.size(), 1u);
    const QString prompt = boxes.shown[0].prompt;
    // The box names the line being printed, which the test does not fix, so only the text before
    // and after the '@' is compared.
    const QString box = SaveBox(own, "Disk full", "trying to print line number @");
    EXPECT_TRUE(prompt.startsWith(box.section('@', 0, 0))) << prompt.toStdString();
    EXPECT_TRUE(prompt.endsWith(box.section('@', 1))) << prompt.toStdString();
    EXPECT_EQ(FileBytes(own), saved);
    EXPECT_TRUE(GameFile::SomethingChanged);
    EXPECT_EQ(FileBytes(Dat()), dat);
    EXPECT_EQ(FileBytes(Bak()), bak);
    // No half-written file is left beside it.
    EXPECT_EQ(QDir(GamesFolder()).entryList({"Mine*"}, QDir::Files), QStringList{"Mine.gam"});
}

TEST_F(AutoSaveTest, AFailedAutoSaveIsReportedAfterEveryChangeAndTheChangeStays)
{
    ArmAutoSave();
    GameFile::m_sGameName = GamesFolder() + "/Mine.gam";
    // A folder at the copy's path makes opening it fail.
    QDir().mkpath(Dat());   // a folder where the copy goes
    boxes.Queue(platform::vbOK);
    GameFile::SetSomethingChanged(true);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, SaveBox(Dat(), "Path/File access error", "opening the file"));
    EXPECT_TRUE(GameFile::SomethingChanged);
}

TEST_F(AutoSaveTest, BeforeTheGameAtStartIsChosenNoAutoSaveFileIsTouched)
{
    // Not armed, so neither changes, DeleteAutoSaveFiles nor loading a game touches these files.
    WriteFile(Dat(), "copy of the last run");
    WriteFile(Bak(), "older copy");
    GameFile::SetSomethingChanged(true);
    EXPECT_TRUE(GameFile::SomethingChanged);
    EXPECT_EQ(FileBytes(Dat()), "copy of the last run");
    EXPECT_EQ(FileBytes(Bak()), "older copy");
    GameFile::SetSomethingChanged(false);
    GameFile::DeleteAutoSaveFiles();
    QString path = Sample("Family.gam");
    ASSERT_FALSE(GameFile::GameLoad(path));
    EXPECT_TRUE(QFileInfo::exists(Dat()));
    EXPECT_TRUE(QFileInfo::exists(Bak()));
}

TEST_F(AutoSaveTest, NewGamesTakeTheFirstFreeDefaultName)
{
    struct Case { QStringList present; QString expected; };
    // The first n for which no Gamen.gam is present, matched in any case.
    const Case cases[] = {
        {{}, "Game1.gam"},
        {{"Game1.gam", "Game2.gam"}, "Game3.gam"},
        {{"Game2.gam"}, "Game1.gam"},
        {{"game1.GAM"}, "Game2.gam"},   // names are matched without regard to case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // The folder is emptied before each case.
        QDir(GamesFolder()).removeRecursively();
        for (const QString& name : c.present)
            WriteFile(GamesFolder() + "/" + name, "x");
        EXPECT_EQ(GameFile::GetNewGameName(), GamesFolder() + "/" + c.expected);
    }
}

TEST_F(AutoSaveTest, ANewGameComesFromTheTemplate)
{
    ArmAutoSave();
    // A change so that an autosave copy exists, which the new game must remove.
    GameFile::SetSomethingChanged(true);
    WriteFile(GamesFolder() + "/Game1.gam", "x");
    QString path = Sample("Town.gam");
    ASSERT_FALSE(GameFile::GameLoad(path));
    GameFile::SetSomethingChanged(true);

    // Game1.gam exists, so the new game takes Game2.gam; the caption and the board are each
    // updated once.
    EXPECT_FALSE(GameFile::BeginNewGame());
    EXPECT_EQ(basPosit::SpecialTexts[1].Text, "My Own Game");
    EXPECT_EQ(GameFile::m_sGameName, GamesFolder() + "/Game2.gam");
    EXPECT_FALSE(QFileInfo::exists(GameFile::m_sGameName));   // only in memory until saved
    EXPECT_FALSE(GameFile::SomethingChanged);
    EXPECT_FALSE(QFileInfo::exists(Dat()));
    EXPECT_EQ(captions, 1);
    EXPECT_EQ(redraws, 1);

    // Without Default.dat, Default_US.dat serves.
    QFile::rename(ProgramFolder() + "/Default.dat", ProgramFolder() + "/Default_US.dat");
    WriteVariant(ProgramFolder() + "/Default_US.dat", ProgramFolder() + "/Default_US.dat", 2,
                 "\"American Game\", \"\", \"\"");
    GameFile::BeginNewGame();
    EXPECT_EQ(basPosit::SpecialTexts[1].Text, "American Game");

    // Without either, the load's box names Default_US.dat and the game is
    // still named and drawn.
    QFile::remove(ProgramFolder() + "/Default_US.dat");
    // Game2.gam now exists, so the next name is Game3.gam. The game is named and redrawn even
    // though the template failed to load, making three redraws in all.
    WriteFile(GamesFolder() + "/Game2.gam", "x");
    boxes.Queue(platform::vbOK);
    GameFile::BeginNewGame();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains("'" + ProgramFolder() + "/Default_US.dat'"));
    EXPECT_TRUE(boxes.shown[0].prompt.contains("File not found"));
    EXPECT_TRUE(boxes.shown[0].prompt.contains("while opening the file."));
    EXPECT_EQ(GameFile::m_sGameName, GamesFolder() + "/Game3.gam");
    EXPECT_EQ(basPosit::SpecialTexts[1].Text, "American Game");
    EXPECT_EQ(redraws, 3);
}

// A dialog that fails in a way of its own.
class FailingDialogs final : public platform::CommonDialogService {
public:
    std::optional<QString> FileDialog(const platform::FileDialogRequest&) override
    {
        // Raises instead of returning a choice, so the caller must handle the error itself.
        vb::Raise(vb::ErrOutOfMemory);
    }
    bool FontDialog(platform::FontChoice&) override { return false; }
    bool PrinterDialog(QPrinter&) override { return false; }
};

TEST_F(AutoSaveTest, SaveAsAsksForANewNameInTheGamesFolder)
{
    WriteFile(GamesFolder() + "/Game1.gam", "x");
    const QString before = GamesFolder() + "/Town.gam";
    GameFile::m_sGameName = before;

    // An empty choice is Cancel: SetNewGameName then returns true and keeps the old name.
    dialogs.files.push_back(std::nullopt);   // Cancel
    EXPECT_TRUE(GameFile::SetNewGameName());
    EXPECT_EQ(GameFile::m_sGameName, before);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const platform::FileDialogRequest& r = dialogs.fileRequests[0];
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.title, "Save Game Under New Name");
    EXPECT_EQ(r.initDir, GamesFolder() + "/");
    EXPECT_EQ(r.fileName, "Game2.gam");
    EXPECT_EQ(r.filter, "Game Files|*.gam|All Files|*.*");
    EXPECT_EQ(r.flags, 2054);

    // A chosen path becomes the game name and the call returns false; nothing is written yet.
    dialogs.files.push_back(GamesFolder() + "/Chosen.gam");
    EXPECT_FALSE(GameFile::SetNewGameName());
    EXPECT_EQ(GameFile::m_sGameName, GamesFolder() + "/Chosen.gam");
    EXPECT_FALSE(QFileInfo::exists(GameFile::m_sGameName));   // the caller saves

    FailingDialogs failing;
    // A dialog that raises is reported in an exclamation box, the call returns true, and the name
    // stays as it was.
    platform::SetCommonDialogService(&failing);
    boxes.Queue(platform::vbOK);
    EXPECT_TRUE(GameFile::SetNewGameName());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, "The following error was encountered while processing the File Dialog: " + vbCrLf
                                         + vbCrLf + "Out of memory" + vbCrLf + vbCrLf + "The game was NOT saved.");
    EXPECT_EQ(boxes.shown[0].style, platform::vbExclamation | platform::vbOKOnly);
    EXPECT_EQ(GameFile::m_sGameName, GamesFolder() + "/Chosen.gam");
}

} // namespace
