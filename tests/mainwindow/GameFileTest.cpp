// Loading and saving game files: the samples and template of the program
// folder, files that cannot be loaded, what a load sets and in which order,
// and the path an autosave copy gives back.

#include "GameFileFixture.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "mainwindow/GameFile.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/vbrt.h"

#include <QDir>
#include <QFileInfo>

using namespace testsupport;
using vb::vbCrLf;

namespace {

// The template and the five samples; the tests below expect each to have 69 lines and to load
// without a box.
const QStringList kGames = {"Default.dat", "Blank.gam", "Family.gam", "Generic.gam", "Person.gam", "Town.gam"};

// Builds the whole prompt of a failed load: the path, a blank line, the message, a blank line, and
// the stage sentence ending in a space.
QString LoadBox(const QString& path, const QString& message, const QString& stage)
{
    return "The following error occurred while trying to load the game to the file named '" + path + "'." + vbCrLf
           + vbCrLf + message + vbCrLf + vbCrLf + "The problem occurred while " + stage
           + ". The file was NOT successfully processed. ";
}

TEST_F(GameFileTest, EverySampleLoadsWithoutAMessageAndIsFilledIn)
{
    using namespace basPosit;
    for (const QString& name : kGames) {
        SCOPED_TRACE(name.toStdString());
        QString path = Sample(name);
        // GameLoad returns false when the load succeeds and true when it failed.
        ASSERT_FALSE(GameFile::GameLoad(path));
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(FileLines(path).size(), 69);
        for (int slot = 1; slot <= 5; ++slot)
            EXPECT_FALSE(SpecialTexts[static_cast<size_t>(slot)].Text.isEmpty()) << slot;
        for (int i = 0; i < 28; ++i) {
            EXPECT_NE(Spaces(i).TextAll(), "Not Filled In") << i;
            EXPECT_FALSE(Spaces(i).TextAll().trimmed().isEmpty()) << i;
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(Corners(i).TextAll(0).isEmpty()) << i;
            EXPECT_FALSE(Corners(i).TextAll(1).isEmpty()) << i;
        }
        // The fourth corner's picture is fate.dat from the program folder in every sample.
        EXPECT_EQ(Corners(3).Image().FullPath(), ProgramFolder() + "/fate.dat");
        for (int d = 0; d < 2; ++d)
            for (int i = 0; i < 12; ++i)
                EXPECT_NE(NewsCards(d, i).Text(), "Not Filled In") << d << " " << i;
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(MoneyNotes(i).Text(0).isEmpty());
            // The money editor gives every note one text.
            EXPECT_EQ(MoneyNotes(i).Text(0), MoneyNotes(0).Text(0));
            EXPECT_EQ(MoneyNotes(i).Text(1), MoneyNotes(i).Text(0));
        }
        // A token may have only text or only a picture, but not neither.
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(!Tokens(i).TextAll().isEmpty() || !Tokens(i).Image().FullPath().isEmpty()) << i;
        // Deck titles and the head fonts of a deck are shared by its cards.
        for (int i = 1; i < 12; ++i)
            EXPECT_FALSE(NewsCards(0, i).FontHead().IsDifferentFrom(NewsCards(0, 0).FontHead()));
    }
}

TEST_F(GameFileTest, TheTownShowsPicturesOfItsOwnOnTheBoard)
{
    QString path = Sample("Town.gam");
    ASSERT_FALSE(GameFile::GameLoad(path));
    int pictures = 0;
    for (int i = 0; i < 28; ++i) {
        const QString picture = basPosit::Spaces(i).Image().FullPath();
        if (picture.isEmpty())
            continue;
        ++pictures;
        EXPECT_TRUE(picture.startsWith(ProgramFolder() + "/")) << picture.toStdString();
        EXPECT_TRUE(QFileInfo(picture).isFile()) << picture.toStdString();
        // fate.dat belongs to the corner, so none of the spaces may use it.
        EXPECT_NE(picture, ProgramFolder() + "/fate.dat");
    }
    EXPECT_GE(pictures, 10);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(QFileInfo(basPosit::Corners(c).Image().FullPath()).isFile()) << c;
    // The money portrait's and the picture tokens' thumbnails were built on the way.
    EXPECT_TRUE(QFileInfo::exists(GamesFolder() + "/Money3.bmp"));
    EXPECT_TRUE(QFileInfo::exists(GamesFolder() + "/Token0.bmp"));
    EXPECT_TRUE(QFileInfo::exists(GamesFolder() + "/Token1.bmp"));
    EXPECT_FALSE(QFileInfo::exists(GamesFolder() + "/Token2.bmp"));
}

TEST_F(GameFileTest, EverySampleSavedAndLoadedAgainGivesTheSameModelAndBytes)
{
    for (const QString& name : kGames) {
        SCOPED_TRACE(name.toStdString());
        QString path = Sample(name);
        ASSERT_FALSE(GameFile::GameLoad(path));
        const QStringList model = ModelState();
        // Saved for the game named in its header, the file comes out byte for byte.
        GameFile::m_sGameName = FileLines(path)[0].section(", ", 2);
        const QString copy = GamesFolder() + "/Copy of " + name;
        ASSERT_TRUE(GameFile::GameSave(copy));
        const QStringList saved = FileLines(copy);
        const QStringList original = FileLines(path);
        ASSERT_EQ(saved.size(), original.size());
        // Comparing line by line first makes a mismatch point to its line; the byte comparison
        // then also covers the line ends.
        for (qsizetype i = 0; i < saved.size(); ++i)
            EXPECT_EQ(saved[i].toStdString(), original[i].toStdString()) << "line " << i + 1;
        EXPECT_EQ(FileBytes(copy), FileBytes(path));
        // The model is rebuilt from scratch so that the reload must supply every value, and none
        // can be left over from the first load.
        basPosit::ResetModelTablesForTest();
        basPosit::PosInit();
        QString again = copy;
        ASSERT_FALSE(GameFile::GameLoad(again));
        EXPECT_EQ(ModelState(), model);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(GameFileTest, TitlesKeepQuotesBackslashesCommasAndLineBreaks)
{
    QString path = Sample("Generic.gam");
    ASSERT_FALSE(GameFile::GameLoad(path));
    // The titles include quotes, a backslash before n, a comma, a real line break and an empty
    // title, all of which must survive the round trip.
    const QString titles[3] = {"The \"Big\" Game, Part 2", "C:\\Games\\n" + vbCrLf + "two lines", ""};
    for (int slot = 1; slot <= 3; ++slot)
        basPosit::SetSpecialText(static_cast<int16_t>(slot), titles[slot - 1]);
    // Slots 4 and 5 are set directly rather than through SetSpecialText, with a backslash sequence
    // and a line break of their own.
    basPosit::SpecialTexts[4].Text = "Good, \\q";
    basPosit::SpecialTexts[5].Text = "Bad" + vbCrLf + "News";
    const QString copy = GamesFolder() + "/Titles.gam";
    ASSERT_TRUE(GameFile::GameSave(copy));
    // Loading Town in between overwrites every title, so a match after reloading the copy must
    // come from the copy.
    QString again = Sample("Town.gam");
    ASSERT_FALSE(GameFile::GameLoad(again));
    again = copy;
    ASSERT_FALSE(GameFile::GameLoad(again));
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(basPosit::SpecialTexts[static_cast<size_t>(slot)].Text, titles[slot - 1]);
    EXPECT_EQ(basPosit::SpecialTexts[4].Text, "Good, \\q");
    EXPECT_EQ(basPosit::SpecialTexts[5].Text, "Bad" + vbCrLf + "News");
    EXPECT_EQ(basPosit::SpecialTexts[0].Text, "QUELT");
}

// Texts that already hold control characters (typed by an earlier build)
// are neither cleaned on load nor on save.
TEST_F(GameFileTest, ControlCharactersInTextsLoadAndSaveAsTheyAre)
{
    QString path = WriteVariant(Sample("Town.gam"), GamesFolder() + "/Codes.gam", 2,
                                "\"Our\x1b Town\x01\", \"Around the Streets of Millbrook\", \"The Game of Our Home Town\"");
    WriteVariant(path, path, 5, "1, \"Water\x01\\nWorks\x1b\x07\", \"\",0,0,0, \"Arial\",B,12");
    const QByteArray bytes = FileBytes(path);
    ASSERT_FALSE(GameFile::GameLoad(path));
    EXPECT_EQ(basPosit::SpecialTexts[1].Text, QStringLiteral("Our\x1b Town\x01"));
    EXPECT_EQ(basPosit::Spaces(1).TextAll(), QStringLiteral("Water\x01") + vbCrLf + QStringLiteral("Works\x1b\x07"));
    // This name matches the sample's header path, so the saved header, and with it the whole file,
    // equals the source byte for byte.
    GameFile::m_sGameName = "Town.gam";
    const QString copy = GamesFolder() + "/Codes copy.gam";
    ASSERT_TRUE(GameFile::GameSave(copy));
    EXPECT_EQ(FileBytes(copy), bytes);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GameFileTest, TheHeaderCarriesTheVersionAndTheGamesPathAndTheReaderIgnoresTheVersion)
{
    QString sample = Sample("Person.gam");
    ASSERT_FALSE(GameFile::GameLoad(sample));
    // A path that contains a comma must still be written whole at the end of the header.
    GameFile::m_sGameName = GamesFolder() + "/Mine, with a comma.gam";
    const QString path = GamesFolder() + "/Header.gam";
    ASSERT_TRUE(GameFile::GameSave(path));
    const platform::Version v = platform::AppVersion();
    EXPECT_EQ(FileLines(path)[0], QString("\"Velmora\", %1.%2.%3, ").arg(v.major).arg(v.minor).arg(v.revision)
                                      + GameFile::m_sGameName);
    EXPECT_TRUE(FileBytes(path).endsWith("\r\n"));
    EXPECT_EQ(FileLines(path).size(), 69);
    // Any version and any capitals of the type mark load.
    QString other = WriteVariant(path, GamesFolder() + "/Other.gam", 1, "\"vELMORA\", 99.1.7, /x.gam");
    EXPECT_FALSE(GameFile::GameLoad(other));
    // An ordinary game keeps the path it was loaded from, whatever its header names.
    EXPECT_EQ(other, GamesFolder() + "/Other.gam");
    EXPECT_TRUE(ReadLog().contains("Load Game Named: " + other));
}

// A copy named ~AutoSave.dat or .bak in the games folder is given back under its header's path.
// That path is kept when it is a full path whose folder exists, even if the file itself does not;
// otherwise the next new name, Game1.gam, is used.
TEST_F(GameFileTest, AnAutoSaveCopyGivesBackThePathOfItsGameWhenThatCanBeAGame)
{
    ArmAutoSave();
    // The folder is made so that the first case's header names an existing folder, and its name
    // holds a comma.
    QDir().mkpath(GamesFolder() + "/Old, kept");
    struct Case { QString header; QString expected; };
    const QString next = GamesFolder() + "/Game1.gam";
    const Case cases[] = {
        {GamesFolder() + "/Old, kept/Mine.gam", GamesFolder() + "/Old, kept/Mine.gam"},
        {GamesFolder() + "/Not yet saved.gam", GamesFolder() + "/Not yet saved.gam"},
        {"", next},                                   // no path at all
        {"Mine.gam", next},                           // not a full path
        {GamesFolder() + "/Gone/Mine.gam", next},     // its folder is gone
    };
    // The second name checks that the copies are recognised regardless of capitals.
    for (const char* copy : {"~AutoSave.dat", "~autosave.BAK"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.header.toStdString() + " " + copy);
            const QString path = WriteVariant(Sample("Town.gam"), GamesFolder() + "/" + copy, 1,
                                              ("\"Velmora\", 1.0.0, " + c.header).toUtf8().constData());
            // The flag is set before each load, so it can be checked that restoring a copy leaves
            // it set.
            GameFile::SomethingChanged = true;
            QString sPath = path;
            ASSERT_FALSE(GameFile::GameLoad(sPath));
            EXPECT_EQ(sPath, c.expected);
            // The copies and the flag are left alone.
            EXPECT_TRUE(QFileInfo::exists(path));
            EXPECT_TRUE(GameFile::SomethingChanged);
            QFile::remove(path);
        }
    }
}

// Only a file named ~AutoSave.dat or .bak inside the games folder counts as a copy: another folder
// or the .gam extension makes it an ordinary game.
TEST_F(GameFileTest, AFileNamedLikeAnAutoSaveCopyOutsideTheGamesFolderIsAnOrdinaryGame)
{
    ArmAutoSave();
    QDir().mkpath(DocumentsFolder() + "/Elsewhere");
    const QString header = "\"Velmora\", 1.0.0, " + GamesFolder() + "/Other.gam";
    const QString cases[] = {
        DocumentsFolder() + "/Elsewhere/~AutoSave.gam",
        DocumentsFolder() + "/Elsewhere/~AutoSave.dat",
        DocumentsFolder() + "/Elsewhere/~autosave.bak",
        GamesFolder() + "/~AutoSave.gam",
    };
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        WriteVariant(Sample("Town.gam"), path, 1, header.toUtf8().constData());
        // A fresh ~AutoSave.dat is written in each case so that its removal by the load can be
        // checked.
        const QString dat = WriteFile(GamesFolder() + "/~AutoSave.dat", FileBytes(Sample("Town.gam")));
        GameFile::SomethingChanged = true;
        QString sPath = path;
        ASSERT_FALSE(GameFile::GameLoad(sPath));
        // The game keeps its own path, so that Save writes it and no other file.
        EXPECT_EQ(sPath, path);
        EXPECT_FALSE(GameFile::SomethingChanged);
        EXPECT_FALSE(QFileInfo::exists(dat));
    }
}

// Each way a game can fail to open gives exactly one critical box, and the model, the name, the
// flag, the autosave copy and the window stay as they were.
TEST_F(GameFileTest, AGameThatCannotBeOpenedLeavesTheCurrentGameAsItWas)
{
    const QString family = Sample("Family.gam");
    const QString good = GamesFolder() + "/Good.gam";
    QFile::copy(family, good);
    // The junk is 600 bytes from a fixed formula, so every run sees the same content.
    QByteArray junk;
    for (int i = 0; i < 600; ++i)
        junk.append(static_cast<char>((i * 151 + 7) % 256));
    const QString folder = GamesFolder() + "/A folder.gam";
    QDir().mkpath(folder);

    struct Case {
        const char* what;
        std::function<QString()> make;
        QString stage;
        QString message;
    };
    const QString town = Sample("Town.gam");
    // Each case's file is written only when the case runs; a null line means the sample is cut
    // after line n.
    auto variant = [&](const char* name, int n, const QByteArray& line) {
        return [=, this] { return WriteVariant(town, GamesFolder() + "/" + name, n, line.isNull() ? nullptr : line.constData()); };
    };
    const Case cases[] = {
        {"empty file", [&] { return WriteFile(GamesFolder() + "/Empty.gam", ""); }, "checking file type",
         "Loading File Is Not Compatible"},
        {"wrong header", variant("Header.gam", 1, "\"Some Other Game\", 1.0.0, x"), "checking file type",
         "Loading File Is Not Compatible"},
        {"header alone", variant("Header alone.gam", 1, QByteArray()), "getting titles", "Input past end of file"},
        {"title line cut short", [&] { return WriteFile(GamesFolder() + "/Cut.gam", "\"Velmora\", 1, x\r\n\"Our To"); },
         "getting good news and bad news", "Input past end of file"},
        {"space line with the wrong index", variant("Space.gam", 11, "8, \"Dup\", \"\",0,0,0, \"Arial\",B,12"),
         "loading line number 11", "Line Number Incorrect"},
        {"space line with no number", variant("Space x.gam", 5, "x, \"Dup\""), "loading line number 5",
         "Internal variable not within expected range"},
        {"first space line with a font size out of range",
         variant("Space size.gam", 4, "0, \"Go\", \"\",0,0,0, \"Arial\",B,1e308"), "loading line number 4", "Overflow"},
        {"last space line with the wrong index", variant("Space 27.gam", 31, "26, \"Dup\""), "loading line number 31",
         "Line Number Incorrect"},
        {"corner line with the wrong index", variant("Corner.gam", 34, "1, \"A\", \"B\""), "loading corner number 2",
         "Corner number incorrect"},
        {"card line with a bad font size",
         variant("Card.gam", 51, "3, \"Pay\", \"Times New Roman\",R,1E+39,\"Times New Roman\",B,12"),
         "loading card number 3 in set Number 1", "Overflow"},
        {"cut after line 40", variant("Cut40.gam", 40, QByteArray()), "loading card number 5 in set Number 0",
         "Input past end of file"},
        {"money line with the wrong index", variant("Money.gam", 62, "3, \"A\", \"A\""), "loading money number 2",
         "Line number incorrect"},
        {"token line with the wrong index", variant("Token.gam", 67, "4, \"Vicar\""), "loading token number 3",
         "Line number incorrect"},
        // Fields that would load but could not be read back once saved.
        {"title past 32767 characters, unquoted", variant("Long title.gam", 2, QByteArray(32766, 'T')),
         "getting titles", "Overflow"},
        {"deck title past 32767 characters, quoted",
         variant("Long deck.gam", 3, "\"Good\", \"" + QByteArray(32766, 'B') + "\""),
         "getting good news and bad news", "Overflow"},
        {"card text past 32767 characters", variant("Long card.gam", 36, "0, " + QByteArray(40000, 'C')),
         "loading card number 0 in set Number 0", "Overflow"},
        {"binary junk", [&] { return WriteFile(GamesFolder() + "/Junk.gam", junk); }, "checking file type",
         "Loading File Is Not Compatible"},
        {"no such file", [&] { return GamesFolder() + "/Nowhere.gam"; }, "opening the file", "File not found"},
        {"a folder", [&] { return folder; }, "opening the file", "Path/File access error"},
    };

    // The known state is set up: a good game is open and an unsaved change has already been
    // autosaved.
    ArmAutoSave();
    ASSERT_TRUE(GameFile::OpenGame(good));
    GameFile::SetSomethingChanged(true);   // an unsaved change, autosaved
    const QStringList before = ModelState();
    const QByteArray autosave = FileBytes(GamesFolder() + "/~AutoSave.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.make();
        boxes.shown.clear();
        captions = redraws = 0;
        boxes.Queue(platform::vbOK);
        // OpenGame returns false when it fails, the opposite of GameLoad's return value.
        EXPECT_FALSE(GameFile::OpenGame(path));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].prompt, LoadBox(path, c.message, c.stage));
        EXPECT_EQ(boxes.shown[0].style, platform::vbCritical | platform::vbOKOnly);
        EXPECT_EQ(boxes.shown[0].title, platform::AppTitle());
        EXPECT_EQ(ModelState(), before);
        EXPECT_EQ(GameFile::m_sGameName, good);
        EXPECT_TRUE(GameFile::SomethingChanged);
        EXPECT_EQ(captions, 0);
        EXPECT_EQ(redraws, 0);
        EXPECT_EQ(FileBytes(GamesFolder() + "/~AutoSave.dat"), autosave);
        // A failed load must leave the error log's call stack empty.
        EXPECT_TRUE(basErrLog::CallStack().isEmpty());
    }
}

// A successful open makes the game current, clears the flag and the autosave copy, stores the name
// in the ini, and updates the caption and redraws once each.
TEST_F(GameFileTest, OpeningAGameMakesItTheCurrentGame)
{
    ArmAutoSave();
    GameFile::SetSomethingChanged(true);
    const QString path = GamesFolder() + "/Town.gam";
    QFile::copy(Sample("Town.gam"), path);
    ASSERT_TRUE(GameFile::OpenGame(path));
    EXPECT_EQ(GameFile::m_sGameName, path);
    EXPECT_FALSE(GameFile::SomethingChanged);
    EXPECT_FALSE(QFileInfo::exists(GamesFolder() + "/~AutoSave.dat"));
    EXPECT_EQ(basCommon::GetIniString("GameName"), path);
    EXPECT_EQ(captions, 1);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(basPosit::SpecialTexts[1].Text, "Our Town");
}

TEST_F(GameFileTest, LinesMayEndInLineFeedsAndTheTokensMayBeMissingOrFollowedByMore)
{
    const QString town = Sample("Town.gam");
    // The town's lines without their line ends, used to write the shortened, longer and LF-only
    // variants below.
    QStringList lines = FileLines(town);
    // 63 lines: every token gets its defaults but keeps its text and colour.
    QString path = Sample("Family.gam");
    ASSERT_FALSE(GameFile::GameLoad(path));
    // Each token gets a colour of its own, so it can be seen that the short file below leaves
    // colours alone.
    for (int i = 0; i < 6; ++i)
        basPosit::Tokens(i).BackColor = 0x123456 + i;
    // After 28 spaces, 4 corners, 24 cards and 4 notes come the six token rows of ModelState.
    const QStringList tokensBefore = ModelState().mid(28 + 4 + 24 + 4, 6);
    // The file stops after the last note line and uses bare LF line ends.
    path = WriteFile(GamesFolder() + "/63.gam", (lines.mid(0, 63).join("\n") + "\n").toUtf8());
    ASSERT_FALSE(GameFile::GameLoad(path));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const C_Token& token = basPosit::Tokens(i);
        EXPECT_EQ(token.Index, i);
        EXPECT_EQ(token.Font().GetQuotedString(), "\"Arial\",R,12");
        EXPECT_TRUE(token.Image().FullPath().isEmpty());
        EXPECT_EQ(token.Image().SpaceOrCorner, "Token");
        EXPECT_EQ(token.BackColor, 0x123456 + i);
        // Token text is kept from the Family load, while font, picture and index are reset to
        // their defaults.
        EXPECT_TRUE(tokensBefore[i].startsWith(QString::number(i) + ", \"" + token.TextAll() + "\""));
    }
    EXPECT_EQ(basPosit::SpecialTexts[1].Text, "Our Town");
    // 70 lines: the line after the tokens is not read.
    path = WriteFile(GamesFolder() + "/70.gam", (lines.join(vbCrLf) + vbCrLf + "not a record" + vbCrLf).toUtf8());
    ASSERT_FALSE(GameFile::GameLoad(path));
    EXPECT_EQ(basPosit::Tokens(5).TextAll(), "Vicar");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GameFileTest, AtStartUpAFailedLoadKeepsWhatWasReadInTheOrderOfTheFile)
{
    QString path = Sample("Family.gam");
    ASSERT_FALSE(GameFile::GameLoad(path));
    // Titles, side bands and note frames are emptied so that anything the failed loads set stands
    // out.
    for (auto& slot : basPosit::SpecialTexts)
        slot.Text.clear();
    for (auto& band : basPosit::SideBands)
        band.Text.clear();
    for (int k = 0; k < 4; ++k)
        basPosit::MoneyNotes(k).BackImage().LetFullPath("");
    const QString town = Sample("Town.gam");

    // Cut after line 40: titles, spaces, corners, side names and five Good
    // News cards are the town's; the rest stays the family's.
    path = WriteVariant(town, GamesFolder() + "/Cut40.gam", 40, nullptr);
    boxes.Queue(platform::vbOK);
    // Here GameLoad returns true because the load failed, and what was read before the failure
    // stays.
    EXPECT_TRUE(GameFile::GameLoad(path));
    EXPECT_EQ(basPosit::SpecialTexts[1].Text, "Our Town");
    EXPECT_EQ(basPosit::SpecialTexts[4].Text, "Town News");
    EXPECT_EQ(basPosit::Spaces(27).TextAll(), "Castle" + vbCrLf + "Hill");
    EXPECT_EQ(basPosit::Corners(2).Image().FullPath(), ProgramFolder() + "/Bench.bmp");
    EXPECT_EQ(basPosit::SideBands[3].Text, "The East Side");
    EXPECT_TRUE(basPosit::NewsCards(0, 4).Text().startsWith("Your shop window"));
    EXPECT_TRUE(basPosit::NewsCards(0, 5).Text().startsWith("You found coins"));
    // The note lines were never reached, so the frame cleared above stays empty.
    EXPECT_TRUE(basPosit::MoneyNotes(0).BackImage().FullPath().isEmpty());
    // Slot 6 is one of the caption slots, which are filled only by a load that succeeds.
    EXPECT_TRUE(basPosit::SpecialTexts[6].Text.isEmpty());

    // A bad note line: the note frames and the first notes are set, the
    // portrait thumbnails of the notes read so far are built, and the
    // captions of the label sheets wait for a load that succeeds.
    path = WriteVariant(town, GamesFolder() + "/Money.gam", 63, "1, \"A\", \"A\"");
    boxes.Queue(platform::vbOK);
    EXPECT_TRUE(GameFile::GameLoad(path));
    // The note frames are set even though this load fails on the last note line.
    EXPECT_EQ(basPosit::MoneyNotes(0).BackImage().FullPath(), ProgramFolder() + "/BLNK100.bmp");
    EXPECT_EQ(basPosit::MoneyNotes(3).BackImage().FullPath(), ProgramFolder() + "/BLNK5000.bmp");
    EXPECT_TRUE(basPosit::NewsCards(1, 11).Text().startsWith("The castle"));
    EXPECT_EQ(basPosit::MoneyNotes(2).Text(0), "MILLBROOK" + vbCrLf + "TOWN BANK");
    // The token lines come after the failure, so token 0 still holds the Family's text.
    EXPECT_EQ(basPosit::Tokens(0).TextAll(), "Mum");
    EXPECT_TRUE(basPosit::SpecialTexts[6].Text.isEmpty());

    // A load that succeeds fills in the caption slots, with the program revision on the last line
    // of slot 6.
    path = town;
    ASSERT_FALSE(GameFile::GameLoad(path));
    EXPECT_EQ(basPosit::SpecialTexts[6].NLines, 4);
    EXPECT_TRUE(basPosit::SpecialTexts[6].Lines[3].startsWith("(Program Rev "));
    EXPECT_EQ(basPosit::SpecialTexts[10].Text, "Labels for" + vbCrLf + "Deed Card Sheet #1");
    EXPECT_EQ(basPosit::SpecialTexts[11].Text, basPosit::SpecialTexts[12].Text);
    // Without a .bmp frame the .dat name is taken, present or not.
    QFile::remove(ProgramFolder() + "/BLNK500.bmp");
    boxes.allowUnexpected = true;   // the missing frame is reported once
    ASSERT_FALSE(GameFile::GameLoad(path));
    EXPECT_EQ(basPosit::MoneyNotes(1).BackImage().FullPath(), ProgramFolder() + "/BLNK500.dat");
}

TEST_F(GameFileTest, ALoadFromAnotherFileClearsTheChangeFlagAndTheAutoSaveCopies)
{
    ArmAutoSave();
    GameFile::SetSomethingChanged(true);
    // After the second change, a backup copy exists alongside ~AutoSave.dat, as the assertion
    // checks.
    GameFile::SetSomethingChanged(true);
    ASSERT_TRUE(QFileInfo::exists(GamesFolder() + "/~AutoSave.bak"));
    QString path = Sample("Person.gam");
    // Loading a game from any other file drops both copies and clears the flag.
    ASSERT_FALSE(GameFile::GameLoad(path));
    EXPECT_FALSE(GameFile::SomethingChanged);
    EXPECT_FALSE(QFileInfo::exists(GamesFolder() + "/~AutoSave.dat"));
    EXPECT_FALSE(QFileInfo::exists(GamesFolder() + "/~AutoSave.bak"));
}

} // namespace
