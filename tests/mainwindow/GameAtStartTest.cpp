// The game shown at start: an autosave copy, its backup, the last game named
// in the settings or a new game, with the notices and error boxes on the way.

#include "MainWindowFixture.h"

#include "board/basPosit.h"
#include "mainwindow/GameFile.h"
#include "model/ModelTables.h"
#include "platform/SafeFile.h"
#include "platform/vbrt.h"

#include <QDir>
#include <QFileInfo>

using namespace testsupport;
using vb::vbCrLf;

namespace {

// The exact notice shown when ~AutoSave.dat is restored; the table test below turns each box with
// this prompt into the letter "A".
const QString kDatNotice =
    "An Autosave version of a previous game has been found on your disk. This game is being loaded.";

// The notice for a restored ~AutoSave.bak, turned into the letter "B".
const QString kBakNotice = "The backup of an autosave version of a previous game has been found on your disk. "
                           "This game is being loaded.";

// Writes game files into the games folder and the ini before StartProgram runs, so start-up finds
// them.
class GameAtStartTest : public MainWindowTest {
protected:
    // Absent means nothing is written, Readable is the whole sample, and Damaged is the sample cut
    // short so that its load fails.
    enum File { Absent, Readable, Damaged };

    // A game titled title whose header names the game headerPath; a damaged
    // one ends after its tenth line.
    QString WriteGame(const QString& name, const QString& title, const QString& headerPath, File kind) const
    {
        // Every game written here is based on the Generic sample from the data folder, with only
        // its header and title line changed.
        QFile f(QStringLiteral(VELMORA_DATA_DIR) + "/Generic.gam");
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The sample's lines are split on CRLF, so joining them on CRLF at the end gives back the
        // same line ends.
        QStringList lines = QString::fromUtf8(f.readAll()).split(vbCrLf);
        // The header's third field is the path of the game the file belongs to; autosave copies
        // are given back under that path, which is why Dat and Bak cases expect mine or older as
        // the game name.
        lines[0] = "\"Velmora\", 1.0.0, " + headerPath;
        // The title line holds three quoted titles, and only the first is set; it is the one
        // SpecialTexts[1] shows after a load.
        lines[1] = "\"" + title + "\", \"\", \"\"";
        if (kind == Damaged)
            lines = lines.mid(0, 10);
        return WriteFile(GamesFolder() + "/" + name, lines.join(vbCrLf).toUtf8());
    }
};

// All 27 combinations of autosave copy, backup and last game named in the ini, each with the game
// it should show and the boxes it should raise, in order.
TEST_F(GameAtStartTest, TheAutoSaveCopyThenItsBackupThenTheLastGameThenANewGame)
{
    // Unset writes an empty ini, Set names Named.gam, and Missing names Gone.gam, which is never
    // written.
    enum Name { Unset, Set, Missing };
    // The value indexes expectedName and expectedTitle further down, so their order must match
    // this enum.
    enum Shown { Dat, Bak, Named, New };
    struct Case {
        File dat;
        File bak;
        Name name;
        Shown shown;
        // One letter per box, in the order the boxes appear; the number of letters also sets how
        // many OK answers are queued.
        const char* boxes;   // A the copy's notice, B the backup's, E a load's error box
    };
    // A readable copy always wins and shows only its notice. A damaged one shows its notice and
    // then a load error, and start-up moves on. For example, Damaged, Damaged, Set gives "AEBE":
    // the copy's notice and error, the backup's notice and error, and then Named.gam loads without
    // a box. A missing named file raises no box and falls through to a new game.
    const Case cases[] = {
        {Readable, Readable, Set, Dat, "A"},        {Readable, Readable, Unset, Dat, "A"},
        {Readable, Readable, Missing, Dat, "A"},    {Readable, Damaged, Set, Dat, "A"},
        {Readable, Damaged, Unset, Dat, "A"},       {Readable, Damaged, Missing, Dat, "A"},
        {Readable, Absent, Set, Dat, "A"},          {Readable, Absent, Unset, Dat, "A"},
        {Readable, Absent, Missing, Dat, "A"},
        {Damaged, Readable, Set, Bak, "AEB"},       {Damaged, Readable, Unset, Bak, "AEB"},
        {Damaged, Readable, Missing, Bak, "AEB"},   {Damaged, Damaged, Set, Named, "AEBE"},
        {Damaged, Damaged, Unset, New, "AEBE"},     {Damaged, Damaged, Missing, New, "AEBE"},
        {Damaged, Absent, Set, Named, "AE"},        {Damaged, Absent, Unset, New, "AE"},
        {Damaged, Absent, Missing, New, "AE"},
        {Absent, Readable, Set, Bak, "B"},          {Absent, Readable, Unset, Bak, "B"},
        {Absent, Readable, Missing, Bak, "B"},      {Absent, Damaged, Set, Named, "BE"},
        {Absent, Damaged, Unset, New, "BE"},        {Absent, Damaged, Missing, New, "BE"},
        {Absent, Absent, Set, Named, ""},           {Absent, Absent, Unset, New, ""},
        {Absent, Absent, Missing, New, ""},
    };
    // Both arrays are indexed by the enum values, so their order must follow File and Name.
    const char* kinds[] = {"absent", "readable", "damaged"};
    const char* names[] = {"unset", "set", "missing file"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("dat ") + kinds[c.dat] + ", bak " + kinds[c.bak] + ", GameName " + names[c.name]);
        // The folder is emptied so that copies and games from an earlier case cannot be found by
        // this one.
        QDir(GamesFolder()).removeRecursively();
        // Mine.gam and Older.gam are never written; they only appear as header paths inside the
        // copies.
        const QString mine = GamesFolder() + "/Mine.gam";
        const QString older = GamesFolder() + "/Older.gam";
        // Named.gam is written in every case, so the cases that do not reach it show that it was
        // skipped and not merely absent.
        const QString named = WriteGame("Named.gam", "Named game", "", Readable);
        const QString dat = GamesFolder() + "/~AutoSave.dat";
        const QString bak = GamesFolder() + "/~AutoSave.bak";
        if (c.dat != Absent)
            WriteGame("~AutoSave.dat", "Autosave copy", mine, c.dat);
        if (c.bak != Absent)
            WriteGame("~AutoSave.bak", "Backup copy", older, c.bak);
        if (c.name == Set)
            WriteIni("GameName=" + named.toUtf8() + "\r\n");
        else if (c.name == Missing)
            WriteIni("GameName=" + (GamesFolder() + "/Gone.gam").toUtf8() + "\r\n");
        else
            WriteIni("");
        // One OK answer is queued for each expected box; a box beyond those answers is not one the
        // case allows.
        boxes.shown.clear();
        for (const char* b = c.boxes; *b; ++b)
            boxes.Queue(platform::vbOK);
        QueueWelcomeNotNow();

        StartProgram();

        // A new game is named Game1.gam in the games folder and is titled "My Own Game".
        const QString expectedName[] = {mine, older, named, GamesFolder() + "/Game1.gam"};
        const QString expectedTitle[] = {"Autosave copy", "Backup copy", "Named game", "My Own Game"};
        EXPECT_EQ(GameFile::m_sGameName, expectedName[c.shown]);
        EXPECT_EQ(basPosit::SpecialTexts[1].Text, expectedTitle[c.shown]);
        EXPECT_EQ(window->windowTitle(), "Velmora: " + GameFile::m_sGameName);
        // Only a restored copy starts with the change flag set, since it is not yet saved under
        // its own name.
        const bool restored = c.shown == Dat || c.shown == Bak;
        EXPECT_EQ(GameFile::SomethingChanged, restored);
        // A restored copy stays until the game is saved or given up; a game
        // loaded from elsewhere drops them.
        EXPECT_EQ(QFileInfo::exists(dat), restored && c.dat != Absent);
        EXPECT_EQ(QFileInfo::exists(bak), restored && c.bak != Absent);
        QString seen;
        // Any prompt that is neither notice nor load error becomes "?", so an unexpected box makes
        // the comparison fail.
        for (const ShownBox& box : boxes.shown)
            seen += box.prompt == kDatNotice   ? "A"
                    : box.prompt == kBakNotice ? "B"
                    : box.prompt.startsWith("The following error occurred while trying to load the game") ? "E"
                                                                                                          : "?";
        EXPECT_EQ(seen.toStdString(), c.boxes);
        // Each notice is checked to be plain OK-only, while the load errors are left to the tests
        // of GameFile.
        for (const ShownBox& box : boxes.shown) {
            if (box.prompt == kDatNotice || box.prompt == kBakNotice) {
                EXPECT_EQ(box.style, platform::vbOKOnly);
            }
        }
    }
}

// A damaged last game is reported once, a new game takes its place, and the damaged file's bytes
// are never touched.
TEST_F(GameAtStartTest, ADamagedLastGameGivesANewGameAndIsLeftAsItIs)
{
    const QString damaged = WriteGame("Damaged.gam", "Damaged game", "", Damaged);
    // The bytes are taken before start-up so that any write to the file, now or on Save, shows up
    // at the end.
    const QByteArray bytes = FileBytes(damaged);
    WriteIni("GameName=" + damaged.toUtf8() + "\r\n");
    boxes.Queue(platform::vbOK);
    QueueWelcomeNotNow();
    StartProgram();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains("'" + damaged + "'"));
    EXPECT_TRUE(boxes.shown[0].prompt.contains("while loading line number 11."));
    EXPECT_EQ(GameFile::m_sGameName, GamesFolder() + "/Game1.gam");
    EXPECT_EQ(window->windowTitle(), "Velmora: " + GamesFolder() + "/Game1.gam");
    EXPECT_EQ(basPosit::SpecialTexts[1].Text, "My Own Game");
    EXPECT_FALSE(GameFile::SomethingChanged);

    // File > Save asks for a name instead of writing over the damaged file.
    dialogs.files.push_back(std::nullopt);
    // Entry 3 of the File menu is Save; a new game has no file of its own yet, so Save turns into
    // Save As.
    window->mnuFile_Click(3);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Save Game Under New Name");
    EXPECT_EQ(FileBytes(damaged), bytes);
}

// After each kind of failed start-up load, the new game shown saves as the plain template and
// opens again with no box.
TEST_F(GameAtStartTest, AfterALastGameThatFailedToLoadWhatIsSavedLoadsAgain)
{
    // Each case replaces a line of the sample by one that stops the load.
    struct Case {
        const char* what;
        // The line number counts from 1, as the error messages do.
        int line;
        QByteArray replacement;
    };
    // Each replacement breaks a different part of the file: the titles, a space, a corner, a news
    // card, a note or a token.
    const Case cases[] = {
        {"a title line too long to be read back", 2, QByteArray(40000, 'T')},
        {"a space line with the wrong index", 11, "8, \"Dup\", \"\",0,0,0, \"Arial\",B,12"},
        {"a corner line with the wrong index", 34, "1, \"A\", \"B\""},
        {"a news card line with the wrong index", 40, "7, \"Pay\""},
        {"a money line with the wrong index", 62, "3, \"A\", \"A\""},
        {"a token line with no index", 67, "x, \"Vicar\""},
    };
    // The header line is dropped from the template, since it holds the version and the game's
    // path, which differ from the file saved here.
    const QStringList templateLines =
        QString::fromUtf8(FileBytes(ProgramFolder() + "/Default.dat")).split(vbCrLf).mid(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(GamesFolder()).removeRecursively();
        QFile f(QStringLiteral(VELMORA_DATA_DIR) + "/Generic.gam");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Splitting on LF leaves a CR at the end of each line, so the replacement gets one added
        // to keep the CRLF line ends.
        QList<QByteArray> lines = f.readAll().split('\n');
        lines[c.line - 1] = c.replacement + "\r";
        const QString bad = WriteFile(GamesFolder() + "/Bad.gam", lines.join('\n'));
        WriteIni("GameName=" + bad.toUtf8() + "\r\n");
        boxes.shown.clear();
        boxes.Queue(platform::vbOK);
        QueueWelcomeNotNow();
        StartProgram();

        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].prompt.startsWith(
            "The following error occurred while trying to load the game to the file named '" + bad + "'."));
        // A whole new game is shown.
        const QString game1 = GamesFolder() + "/Game1.gam";
        EXPECT_EQ(GameFile::m_sGameName, game1);
        EXPECT_EQ(window->windowTitle(), "Velmora: " + game1);
        EXPECT_EQ(basPosit::SpecialTexts[1].Text, "My Own Game");

        const QString again = GamesFolder() + "/Again.gam";
        dialogs.files.push_back(again);
        // If the saved body equals the template's, nothing read before the failure has leaked into
        // the new game.
        window->mnuFile_Click(4);   // Save As
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(QString::fromUtf8(FileBytes(again)).split(vbCrLf).mid(1), templateLines);

        dialogs.files.push_back(again);
        // Entry 2 is Open; reopening the saved game must raise no box and must make it the current
        // game.
        window->mnuFile_Click(2);   // Open
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(GameFile::m_sGameName, again);
        EXPECT_EQ(window->windowTitle(), "Velmora: " + again);
        EXPECT_EQ(basPosit::SpecialTexts[1].Text, "My Own Game");
    }
}

// Thumbnails that cannot be written to the games folder are logged, but they neither stop the load
// nor raise a box.
TEST_F(GameAtStartTest, ThumbnailsThatCannotBeWrittenAreNoLoadError)
{
    InstallProgramFiles(QDir(QStringLiteral(VELMORA_DATA_DIR)).entryList(QDir::Files));
    const QString town = WriteFile(GamesFolder() + "/Town.gam", FileBytes(QStringLiteral(VELMORA_DATA_DIR) + "/Town.gam"));
    WriteIni("GameName=" + town.toUtf8() + "\r\n");
    // As on a full disk: no thumbnail of the games folder can be written.
    int refused = 0;
    // The hook refuses to open any .bmp file under the games folder and counts each refusal; all
    // other file steps go ahead.
    platform::SetFileFaultHook([&](platform::FileStep step, const QString& path) {
        const bool thumbnail = step == platform::FileStep::Open && path.startsWith(GamesFolder()) && path.endsWith(".bmp");
        refused += thumbnail;
        return thumbnail;
    });
    QueueWelcomeNotNow();
    StartProgram();
    // The redraw is included because drawing may try to write thumbnails as well as the load.
    window->Redraw();
    EXPECT_GT(refused, 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(GameFile::m_sGameName, town);
    // The portrait keeps its program-folder path even though its thumbnail could not be written.
    EXPECT_EQ(basPosit::MoneyNotes(3).FaceImage().FullPath(), ProgramFolder() + "/Mayor.bmp");
    EXPECT_EQ(basPosit::Tokens(1).Image().FullPath(), ProgramFolder() + "/Bicycle.bmp");   // read past the notes
    const QString line = "The thumbnail '" + GamesFolder() + "/Money3.bmp' could not be written (Path/File access "
                         "error); the picture is drawn without it.";
    // The log line must appear exactly once, so a thumbnail that failed is not reported again on
    // later tries.
    EXPECT_EQ(ReadLog().count(line), 1);
}

TEST_F(GameAtStartTest, ALastGameNamedWithoutItsFolderIsLookedForInTheGamesFolder)
{
    const QString named = WriteGame("Named.gam", "Named game", "", Readable);
    // The ini gives only a file name, with capitals that differ from the file on disk.
    WriteIni("GameName=named.GAM\r\n");
    QueueWelcomeNotNow();
    StartProgram();
    EXPECT_EQ(GameFile::m_sGameName, named);
    EXPECT_EQ(basPosit::SpecialTexts[1].Text, "Named game");
}

// Once start-up has armed the autosave, a change writes ~AutoSave.dat, and its header ends with
// the path of the game shown.
TEST_F(GameAtStartTest, ChangesAfterStartAreAutoSavedForTheGameShown)
{
    QueueWelcomeNotNow();
    StartProgram();
    GameFile::SetSomethingChanged(true);
    QFile f(GamesFolder() + "/~AutoSave.dat");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readLine().trimmed().endsWith(", " + GameFile::m_sGameName.toUtf8()));
}

} // namespace
