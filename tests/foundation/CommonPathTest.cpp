// The games folder and the path rules.

#include "TestEnv.h"

#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "platform/App.h"

#include <QDir>
#include <QFileInfo>

using namespace basCommon;
using testsupport::VelmoraTest;

namespace {

// Each test starts with the error log initialised, because several tests here expect the path
// functions to raise errors, and ErrorOf settles each error it catches.
class PathTest : public VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        basErrLog::ErrInit(0, 60000);
    }
    // A new run whose documents folder is path.
    void UseDocumentsFolder(const QString& path)
    {
        platform::SetDocumentsFolder(path);
        testsupport::ResetModuleState();
        basErrLog::ErrInit(0, 60000);
    }
    // The error number an action raises (0 for none); the error is settled.
    template <class F> int32_t ErrorOf(F&& f)
    {
        try {
            f();
        } catch (const vb::Error& e) {
            basErrLog::ErrSettled();
            return e.Number();
        }
        return 0;
    }
};

// The games folder is created under the documents folder the first time it is needed and is then
// fixed for the run: a later documents folder is neither used nor created.
TEST_F(PathTest, GamesFolderIsMadeInTheDocumentsFolderAndKept)
{
    const QString docs = DocumentsFolder() + "/new";
    const QString expected = docs + "/My Games";
    UseDocumentsFolder(docs);
    EXPECT_TRUE(QFileInfo(expected).isDir());  // the log asked for it
    EXPECT_EQ(GetMyGamesDirectory(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    // No ResetModuleState here, so the games folder already worked out is still the one returned.
    platform::SetDocumentsFolder(DocumentsFolder() + "/elsewhere");
    EXPECT_EQ(GetMyGamesDirectory(), expected);  // fixed for the run
    EXPECT_FALSE(QFileInfo::exists(DocumentsFolder() + "/elsewhere"));
}

// A regular file in place of the documents folder makes creating "My Games" fail. The failure is
// not kept: each call tries again and raises ErrPathFileAccess, while GamesFolderPath still gives
// the intended path.
TEST_F(PathTest, GamesFolderThatCannotBeMadeIsNotKeptAndEveryCallFails)
{
    const QString docs = DocumentsFolder() + "/docs";
    WriteFile(docs, "a file where the documents folder should be");
    UseDocumentsFolder(docs);
    EXPECT_EQ(ErrorOf([] { GetMyGamesDirectory(); }), vb::ErrPathFileAccess);
    EXPECT_EQ(ErrorOf([] { GetMyGamesDirectory(); }), vb::ErrPathFileAccess);
    EXPECT_EQ(GamesFolderPath(), docs + "/My Games");
    // Once the folder can be made, it is.
    QFile::remove(docs);
    EXPECT_EQ(GetMyGamesDirectory(), docs + "/My Games");
    EXPECT_TRUE(QFileInfo(docs + "/My Games").isDir());
}

// An empty documents folder gives ErrPathFormat, not the access error that a folder which cannot
// be made gives.
TEST_F(PathTest, UnknownDocumentsFolderIsAnIllegalPath)
{
    UseDocumentsFolder(QString());
    EXPECT_EQ(ErrorOf([] { GetMyGamesDirectory(); }), vb::ErrPathFormat);
}

// InitIniPath raises when the games folder cannot be made, yet the settings path is still known,
// so later reads return the default or an empty string instead of failing.
TEST_F(PathTest, SettingsPathIsKnownWhenTheGamesFolderCannotBeMade)
{
    const QString docs = DocumentsFolder() + "/docs";
    WriteFile(docs, "x");
    UseDocumentsFolder(docs);
    EXPECT_EQ(ErrorOf([] { InitIniPath(0); }), vb::ErrPathFileAccess);
    // Settings read empty (defaults), writes fail silently: no assertion.
    EXPECT_EQ(GetIniStringWithDefault("ShowSplash", "True"), "True");
    EXPECT_EQ(GetIniString("ShowSplash"), "");
}

// Absolute paths are accepted even with repeated or trailing slashes; relative paths, paths
// starting with a backslash, drive-letter paths and the empty string give ErrPathFormat; a path
// through a regular file gives ErrPathFileAccess.
TEST_F(PathTest, ForceDirToExist)
{
    const QString root = GamesFolder();
    struct Case { QString path; int32_t error; };
    const Case cases[] = {
        {"/", 0},
        {"///", 0},
        {root + "/a/b/c", 0},
        {root + "/d//e///", 0},
        {"Games", vb::ErrPathFormat},
        {"\\Games", vb::ErrPathFormat},
        {"C:\\Games", vb::ErrPathFormat},
        {"", vb::ErrPathFormat},
        {root + "/file.txt/sub", vb::ErrPathFileAccess},
    };
    // Must be written before the loop so that the last case runs into a regular file.
    WriteFile(root + "/file.txt", "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(ErrorOf([&] { ForceDirToExist(c.path); }), c.error);
    }
    EXPECT_TRUE(QFileInfo(root + "/a/b/c").isDir());
    EXPECT_TRUE(QFileInfo(root + "/d/e").isDir());
    // A folder whose name differs only in case is another folder here.
    QDir().mkpath(root + "/Case");
    // A new "case" folder is made beside "Case"; the existing one is not reused.
    ForceDirToExist(root + "/case/inner");
    EXPECT_TRUE(QFileInfo(root + "/case/inner").isDir());
}

// Both checks match names without regard to case, including the folder part (the upper-cased games
// folder still finds Town.gam). Each is true only for its own kind of entry, and a relative name
// just reads as not found.
TEST_F(PathTest, DoesFileExistAndDoesDirExist)
{
    const QString g = GamesFolder();
    WriteFile(g + "/Town.gam", "x");
    WriteFile(g + "/.hidden", "x");
    QDir().mkpath(g + "/Pics");
    struct Case { QString path; bool file; bool dir; };
    const Case cases[] = {
        {"", false, false},
        {"Town.gam", false, false},           // no folder: not found, and no end of the program
        {g + "/Town.gam", true, false},
        {g + "/TOWN.GAM", true, false},       // without regard to case
        {g + "/town.gam", true, false},
        {g + "/Missing.gam", false, false},
        {g + "/.hidden", false, false},       // hidden files are not listed
        {g + "/Pics", false, true},
        {g + "/pics/", false, true},
        {g + "/Pics/x.bmp", false, false},
        {g.toUpper() + "/Town.gam", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(DoesFileExist(c.path), c.file);
        EXPECT_EQ(DoesDirExist(c.path), c.dir);
    }
    // No case showed a message box, not even the relative name.
    EXPECT_TRUE(boxes.shown.empty());
    // MatchExistingPath returns the spelling found on disk, not the spelling asked for.
    EXPECT_EQ(MatchExistingPath(g + "/TOWN.GAM"), g + "/Town.gam");
}

// While listings are kept a folder is listed once; once none is kept, a name
// added since is found without regard to case again.
TEST_F(PathTest, KeptFolderListingsLastOnlyWhileKept)
{
    const QString g = GamesFolder();
    WriteFile(g + "/Town.gam", "x");
    {
        // While this object lives, a folder's listing is taken once and reused for later lookups.
        const FolderListingsKept kept;
        EXPECT_EQ(MatchExistingPath(g + "/TOWN.GAM"), g + "/Town.gam");
        {
            // Ending a nested object does not drop the listings the outer one keeps, as the
            // lookups below show.
            const FolderListingsKept nested;
        }
        WriteFile(g + "/Mill.bmp", "x");
        // The exact spelling is still found even though the kept listing was taken before the file
        // was written.
        EXPECT_EQ(MatchExistingPath(g + "/Mill.bmp"), g + "/Mill.bmp");  // found as written
        // A lookup that differs in case uses the kept listing, which has no Mill.bmp, so it
        // returns an empty string.
        EXPECT_EQ(MatchExistingPath(g + "/MILL.BMP"), QString());         // the listing taken before it
        EXPECT_EQ(MatchExistingPath(g + "/town.gam"), g + "/Town.gam");
    }
    // With no listing kept, the folder is listed again and the new file is found without regard to
    // case.
    EXPECT_EQ(MatchExistingPath(g + "/MILL.BMP"), g + "/Mill.bmp");
}

// The extension is the text after the last dot ("a.b.c" gives "a.b" and "c"). The drive is a
// leading letter and colon, and the folder runs up to the last separator. A backslash is treated
// as a separator only when the path has a drive.
TEST_F(PathTest, FileNameFactor)
{
    struct Case { const char* path; const char* drive; const char* dir; const char* base; const char* ext; };
    const Case cases[] = {
        {"/Games/My.Game.gam", "", "/Games/", "My.Game", "gam"},
        {"C:\\Games\\My.Game.gam", "C:", "\\Games\\", "My.Game", "gam"},
        {"C:/Games/My.Game.gam", "C:", "/Games/", "My.Game", "gam"},
        {"Town", "", "", "Town", ""},
        {"a.b.c", "", "", "a.b", "c"},
        {"C:", "C:", "", "", ""},
        {"D:game.gam", "D:", "", "game", "gam"},
        {"pics/a.bmp", "", "pics/", "a", "bmp"},
        {"odd\\name.gam", "", "", "odd\\name", "gam"},  // "\" is a name character here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        QString drive, dir, base, ext;
        FileNameFactor(c.path, drive, dir, base, ext);
        EXPECT_EQ(drive, c.drive);
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(base, c.base);
        EXPECT_EQ(ext, c.ext);
    }
    // An output that no step sets keeps the caller's value.
    QString drive = "d", dir = "p", base = "b", ext = "e";
    FileNameFactor("Town", drive, dir, base, ext);
    EXPECT_EQ(drive + dir + base + ext, "dpTowne");
}

// Base and file are trimmed and joined with a single slash. An absolute file (leading "/" or a
// drive) is kept as it is, and a blank file gives an empty result. The extension is added only
// when the file name has none, with leading dots cut to one ("..bmp" adds ".bmp"); a dot in a
// folder name ("x.y", "Pro.g") does not count. An empty base gives the bare file name.
TEST_F(PathTest, GetFullPath)
{
    struct Case { const char* base; const char* file; const char* ext; const char* want; };
    const Case cases[] = {
        {"/Prog", "fate", "bmp", "/Prog/fate.bmp"},
        {"/Prog/", "fate", "bmp", "/Prog/fate.bmp"},
        {" /Prog ", " pics/a.bmp ", "bmp", "/Prog/pics/a.bmp"},
        {"/Prog", "/x/a.jpg", "bmp", "/x/a.jpg"},
        {"/Prog", "D:\\x\\a.jpg", "bmp", "D:\\x\\a.jpg"},
        {"/Prog", "D:\\x.y\\a", "bmp", "D:\\x.y\\a.bmp"},
        {"/Prog", "   ", "bmp", ""},
        {"/Prog", "fate", "..bmp", "/Prog/fate.bmp"},
        {"/Pro.g", "fate", "bmp", "/Pro.g/fate.bmp"},
        {"", "fate", "bmp", "fate.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(GetFullPath(c.base, c.file, c.ext), c.want);
    }
}

// The path is changed in place: any folder that is not a local absolute folder is dropped, so only
// the file name is kept under the games folder. The case is corrected when the file is found, and
// the return value says whether it exists. "Town" has no extension and so ends in a bare dot.
TEST_F(PathTest, ResolveFullPath)
{
    const QString g = GamesFolder();
    WriteFile(g + "/Town.gam", "x");
    WriteFile(DocumentsFolder() + "/elsewhere/Town.gam", "x");
    struct Case { QString path; QString want; bool found; };
    const Case cases[] = {
        {"Town.gam", g + "/Town.gam", true},
        {"town.GAM", g + "/Town.gam", true},               // completed to the file's real name
        {"sub/Town.gam", g + "/Town.gam", true},           // a relative folder is dropped
        {"C:\\Users\\Ann\\My Games\\Town.gam", g + "/Town.gam", true},
        {"D:game.gam", g + "/game.gam", false},
        {"Town", g + "/Town.", false},
        {DocumentsFolder() + "/elsewhere/Town.gam", DocumentsFolder() + "/elsewhere/Town.gam", true},
        {DocumentsFolder() + "/elsewhere/Gone.gam", DocumentsFolder() + "/elsewhere/Gone.gam", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString p = c.path;
        EXPECT_EQ(ResolveFullPath(p), c.found);
        EXPECT_EQ(p, c.want);
    }
}

} // namespace
