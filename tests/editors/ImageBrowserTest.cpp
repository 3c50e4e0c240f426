// The image browser: its file pattern, folder and join rules, the start from
// the given path, the refusal without a file, the fallback when the given
// folder is gone, and the copy into the games folder under a free name.

#include "TestEnv.h"

#include "editors/frmBrowse.h"
#include "foundation/basErrLog.h"
#include "platform/App.h"
#include "platform/SafeFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The copy step shows this note. When the copy had to be renamed, a second paragraph naming the
// new file follows after a blank line.
const QString kCopyNote = QStringLiteral(
    "This image was not on your primary local hard drive, so the system has copied it to your 'My Games' "
    "directory. Velmora will use the copy in case the original becomes unavailable.");

// Each test runs a freshly reset browser singleton, with a second temporary folder that
// PlaceOtherDisk can present as another volume.
class ImageBrowserTest : public testsupport::VelmoraTest {
protected:
    void SetUp() override
    {
        testsupport::VelmoraTest::SetUp();
        basErrLog::ErrInit(0, 60000);
        frmBrowse::ResetForTest();
        // A new temporary folder is made for each test and removed with the fixture.
        m_other = std::make_unique<QTemporaryDir>();
    }
    void TearDown() override
    {
        // The volume hook and the file fault hook are static settings that would otherwise reach
        // later tests, so both are cleared before the reset.
        frmBrowse::SetVolumeRootForTest(nullptr);
        platform::SetFileFaultHook(nullptr);
        frmBrowse::ResetForTest();
        testsupport::VelmoraTest::TearDown();
    }

    // A picture file: a w x h image of one colour.
    QString Picture(const QString& path, int w = 20, int h = 10, QColor color = Qt::red) const
    {
        // The folder is created first, so pictures can go into nested folders that do not exist
        // yet. A failed save fails the test and names the path.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(color);
        EXPECT_TRUE(img.save(path, "BMP")) << path.toStdString();
        return path;
    }

    // Folders below OtherDisk() lie on another file system than the games
    // folder.
    QString OtherDisk() const { return m_other->path(); }
    void PlaceOtherDisk()
    {
        const QString other = OtherDisk();
        // Any path starting with the other folder maps to "/other-disk", and every other path maps
        // to "/". So OtherDisk() + "/pics/cat.bmp" gives "/other-disk" while GamesFolder() +
        // "/cat.bmp" gives "/".
        frmBrowse::SetVolumeRootForTest([other](const QString& p) {
            return p.startsWith(other) ? QStringLiteral("/other-disk") : QStringLiteral("/");
        });
    }

    QStringList GamesFiles() const
    {
        // Hidden files are listed too, and names are sorted. Lists taken before and after a step
        // compare equal only if no file was added or removed.
        return QDir(GamesFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Runs the browser on sPath with the user's part played by act.
    QString Browse(const QString& sPath, bool bAllowWMF, std::function<void(frmBrowse&)> act)
    {
        // The action is queued before ShowForm opens the modal dialog, and it runs on that dialog.
        // The returned string is the path the browser hands back to its caller.
        modals.Queue([act](QDialog& d) { act(static_cast<frmBrowse&>(d)); });
        return frmBrowse::Instance().ShowForm(sPath, bAllowWMF);
    }

private:
    std::unique_ptr<QTemporaryDir> m_other;
};

TEST_F(ImageBrowserTest, PatternFolderAndJoinRules)
{
    // The pattern depends on the screen depth and the metafile flag. At 16 bits and above, JPEG
    // and GIF join BMP, and WMF is added only when allowed. At 4 bits without metafiles only
    // "*.bmp;" remains, trailing semicolon included.
    struct { int32_t bits; bool wmf; const char* pattern; } patterns[] = {
        {32, true, "*.bmp;*.wmf;*.jpg;*.gif"}, {16, false, "*.bmp;*.jpg;*.gif"},
        {8, true, "*.bmp;*.wmf"},              {4, false, "*.bmp;"},
    };
    for (const auto& p : patterns)
        EXPECT_EQ(frmBrowse::FilePattern(p.bits, p.wmf), QString::fromLatin1(p.pattern)) << p.bits << p.wmf;

    // FolderOf keeps the separator it cut at, for slashes and backslashes alike. A drive prefix
    // without a separator stays "C:", a bare name gives "", and a path that already ends in a
    // separator comes back whole.
    const std::pair<const char*, const char*> folders[] = {
        {"/home/ann/pics/cat.bmp", "/home/ann/pics/"}, {"/logo.bmp", "/"},
        {"C:\\pics\\cat.bmp", "C:\\pics\\"},         {"C:cat.bmp", "C:"},
        {"cat.bmp", ""},                              {"/home/ann/pics/", "/home/ann/pics/"},
    };
    for (const auto& [path, folder] : folders)
        EXPECT_EQ(frmBrowse::FolderOf(QString::fromLatin1(path)), QString::fromLatin1(folder)) << path;

    // The root gives "/logo.bmp" without a doubled slash, while a folder without a trailing slash
    // gets one.
    EXPECT_EQ(frmBrowse::JoinPath(QStringLiteral("/"), QStringLiteral("logo.bmp")), QStringLiteral("/logo.bmp"));
    EXPECT_EQ(frmBrowse::JoinPath(QStringLiteral("/a/b"), QStringLiteral("x.bmp")), QStringLiteral("/a/b/x.bmp"));
}

TEST_F(ImageBrowserTest, FreeNameCounterAgainstExistingFiles)
{
    // The counter gives the lowest free number, and 0 means the plain name is free. With cat.bmp
    // and cat(2).bmp present, cat(1).bmp is chosen with n = 1. With only cat(1).bmp present,
    // cat.bmp is free and n = 0.
    struct Case {
        QStringList existing;
        const char* expected;
        int32_t counter;
    } cases[] = {
        {{}, "cat.bmp", 0},
        {{"cat.bmp"}, "cat(1).bmp", 1},
        {{"cat.bmp", "cat(1).bmp"}, "cat(2).bmp", 2},
        {{"CAT.BMP"}, "cat(1).bmp", 1},          // names compare without regard to case
        {{"cat(1).bmp"}, "cat.bmp", 0},
        {{"cat.bmp", "cat(2).bmp"}, "cat(1).bmp", 1},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (const QString& name : c.existing)
            WriteFile(dir.path() + QLatin1Char('/') + name, "x");
        // n starts at -1, so a call that never writes it fails the counter check; every case
        // expects 0 or more.
        int32_t n = -1;
        const QString target = frmBrowse::FreeTargetName(dir.path(), QStringLiteral("cat"), QStringLiteral("bmp"), n);
        EXPECT_EQ(target, dir.path() + QLatin1Char('/') + QString::fromLatin1(c.expected)) << c.existing.join(',').toStdString();
        EXPECT_EQ(n, c.counter);
    }
}

TEST_F(ImageBrowserTest, StartsAtTheGivenFileMatchedWithoutRegardToCase)
{
    const QString pics = GamesFolder() + QStringLiteral("/pics");
    Picture(pics + QStringLiteral("/Cat.bmp"));
    Picture(pics + QStringLiteral("/LOGO.GIF"));
    WriteFile(pics + QStringLiteral("/notes.txt"), "x");
    WriteFile(pics + QStringLiteral("/drawing.wmf"), "x");
    Picture(pics + QStringLiteral("/photo.png"));
    // The given path differs from the file on disk only in case.
    const QString given = pics + QStringLiteral("/cat.BMP");

    const QString result = Browse(given, false, [&](frmBrowse& f) {
        // Only the BMP and GIF files are listed. The text and PNG files are left out, and so is
        // the WMF file without the metafile flag. Cat.bmp is selected at index 0 because cat.BMP
        // matches it, while ChosenPath and the label keep the path as given.
        EXPECT_EQ(f.DirPath(), pics);
        EXPECT_EQ(f.FilEntries(), (QStringList{"Cat.bmp", "LOGO.GIF"}));
        EXPECT_EQ(f.FilListIndex(), 0);
        EXPECT_EQ(f.ChosenPath(), given);
        EXPECT_EQ(f.lblFullFilePath->text(), given);
        // The first drive entry is the volume of the games folder.
        EXPECT_EQ(f.Drives().value(0), frmBrowse::VolumeRoot(GamesFolder()));
        f.cmdOK_Click();
    });
    EXPECT_EQ(result, given);   // the same file again is never copied
    // No box was shown, so the browser gave neither a copy note nor an error.
    EXPECT_TRUE(boxes.shown.empty());

    // Metafiles only when the caller allows them; JPEG and GIF only on a
    // screen of more than 8 bits per pixel.
    Browse(given, true, [&](frmBrowse& f) {
        // Entries are sorted without regard to case, giving the order C, d, L. A case-sensitive
        // sort would put drawing.wmf last.
        EXPECT_EQ(f.FilEntries(), (QStringList{"Cat.bmp", "drawing.wmf", "LOGO.GIF"}));
        f.cmdCancel_Click();
    });
    platform::ScreenInfo screen;
    screen.bitsPerPixel = 8;
    // An 8-bit screen takes GIF out of the pattern, so LOGO.GIF disappears while the metafile
    // stays.
    platform::SetScreen(screen);
    Browse(given, true, [&](frmBrowse& f) {
        EXPECT_EQ(f.FilEntries(), (QStringList{"Cat.bmp", "drawing.wmf"}));
        f.cmdCancel_Click();
    });
}

TEST_F(ImageBrowserTest, OkWithoutAFileIsRefusedAndCancelGivesThePathBack)
{
    const QString pics = GamesFolder() + QStringLiteral("/pics");
    const QString cat = Picture(pics + QStringLiteral("/cat.bmp"));
    QDir().mkpath(pics + QStringLiteral("/sub"));
    // The queued OK answers the one refusal box.
    boxes.Queue(platform::vbOK);
    const QString result = Browse(cat, true, [&](frmBrowse& f) {
        // The new subfolder is empty, so no file is selected and ChosenPath holds the folder
        // itself. OK then shows the refusal, and the dialog stays open for the Cancel that
        // follows.
        f.LetDirPath(pics + QStringLiteral("/sub"));
        EXPECT_EQ(f.ChosenPath(), pics + QStringLiteral("/sub"));
        f.cmdOK_Click();
        f.cmdCancel_Click();
    });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, QStringLiteral("Please select a file before clicking OK"));
    EXPECT_EQ(boxes.shown[0].style, platform::vbOKOnly);
    // Cancel hands back the path the browser was opened with.
    EXPECT_EQ(result, cat);

    // An element without a picture starts in the program folder with
    // nothing chosen; Cancel gives "" back.
    const QString none = Browse(QString(), true, [&](frmBrowse& f) {
        EXPECT_EQ(f.DirPath(), QDir::cleanPath(ProgramFolder()));
        // Index -1 and an empty label mean nothing is chosen when there is no starting path.
        EXPECT_EQ(f.FilListIndex(), -1);
        EXPECT_EQ(f.lblFullFilePath->text(), QString());
        f.cmdCancel_Click();
    });
    EXPECT_EQ(none, QString());
}

TEST_F(ImageBrowserTest, AGoneFolderIsExplainedAndTheBrowserOpensAtTheGamesFolder)
{
    Picture(GamesFolder() + QStringLiteral("/cat.bmp"));
    // The folder in this backslash path does not exist here. The browser explains this in an
    // exclamation box, then still opens at the games folder, where cat.bmp is picked by index.
    const QString windowsPath = QStringLiteral("C:\\My Pictures\\cat.bmp");
    boxes.Queue(platform::vbOK);
    // opened shows the dialog was still shown after the box.
    bool opened = false;
    const QString result = Browse(windowsPath, true, [&](frmBrowse& f) {
        opened = true;
        EXPECT_EQ(f.DirPath(), GamesFolder());
        EXPECT_EQ(f.ChosenPath(), GamesFolder());
        EXPECT_EQ(f.FilEntries(), QStringList{"cat.bmp"});
        f.LetFilListIndex(0);
        f.cmdOK_Click();
    });
    EXPECT_TRUE(opened);
    // The file picked in the games folder brings no copy note, so only the error box was shown.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt,
              QStringLiteral("The following error was encountered while attempting to use file path '") + windowsPath
                  + QStringLiteral("'.\r\n\r\nPath not found\r\n\r\nThe system will use the application directory."));
    EXPECT_EQ(boxes.shown[0].style, platform::vbExclamation);
    EXPECT_EQ(result, GamesFolder() + QStringLiteral("/cat.bmp"));
}

TEST_F(ImageBrowserTest, APictureFromAnotherDiskIsCopiedUnderAFreeName)
{
    PlaceOtherDisk();
    Picture(GamesFolder() + QStringLiteral("/cat.bmp"), 5, 5, Qt::blue);
    // cat.bmp and cat(1).bmp are already taken in the games folder, so the copy of the red 30 x 30
    // cat.bmp from the other disk must become cat(2).bmp.
    Picture(GamesFolder() + QStringLiteral("/cat(1).bmp"), 5, 5, Qt::green);
    const QString source = Picture(OtherDisk() + QStringLiteral("/pics/cat.bmp"), 30, 30, Qt::red);
    boxes.Queue(platform::vbOK);
    const QString result = Browse(QString(), true, [&](frmBrowse& f) {
        f.LetDirPath(OtherDisk() + QStringLiteral("/pics"));
        f.LetFilListIndex(0);
        f.cmdOK_Click();
        // Right after OK, the label already shows the copy's path.
        EXPECT_EQ(f.lblFullFilePath->text(), GamesFolder() + QStringLiteral("/cat(2).bmp"));
    });
    EXPECT_EQ(result, GamesFolder() + QStringLiteral("/cat(2).bmp"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, kCopyNote + QStringLiteral("\r\n\r\nBecause the file name was already in use, "
                                                                "it has been renamed to 'cat(2).bmp'."));
    EXPECT_EQ(boxes.shown[0].style, platform::vbOKOnly);
    QFile a(source), b(result);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The copy matches the source byte for byte. cat.bmp still holds its blue pixels, so no
    // existing file was overwritten.
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_EQ(QImage(GamesFolder() + QStringLiteral("/cat.bmp")).pixelColor(0, 0), QColor(Qt::blue));

    // A free name needs no counter and no second paragraph.
    const QString dog = Picture(OtherDisk() + QStringLiteral("/pics/dog.bmp"));
    boxes.Queue(platform::vbOK);
    EXPECT_EQ(Browse(QString(), true, [&](frmBrowse& f) {
                  f.LetDirPath(OtherDisk() + QStringLiteral("/pics"));
                  f.LetFilListIndex(f.FilEntries().indexOf(QStringLiteral("dog.bmp")));
                  // The double click ends the dialog as OK does. dog.bmp is free in the games
                  // folder, so its name is kept.
                  f.filList_DblClick();
              }),
              GamesFolder() + QStringLiteral("/dog.bmp"));
    // shown still holds the first browse's box, so the newest box is read with back().
    EXPECT_EQ(boxes.shown.back().prompt, kCopyNote);
}

TEST_F(ImageBrowserTest, AFailedCopyLeavesNothingSaysWhyAndKeepsTheDialogOpen)
{
    PlaceOtherDisk();
    const QString source = Picture(OtherDisk() + QStringLiteral("/pics/cat.bmp"), 200, 200);
    const QString given = GamesFolder() + QStringLiteral("/old.bmp");
    Picture(given);
    const QStringList before = GamesFiles();

    // A full disk.
    platform::SetFileFaultHook([](platform::FileStep step, const QString&) { return step == platform::FileStep::Write; });
    boxes.Queue(platform::vbOK);
    QString chosenAfter;
    // hidden starts true, so the check after Browse also fails if the action never ran.
    bool hidden = true;
    QString result = Browse(given, true, [&](frmBrowse& f) {
        f.LetDirPath(OtherDisk() + QStringLiteral("/pics"));
        f.LetFilListIndex(0);
        f.show();
        // OK is clicked on the shown dialog, so isVisible tells whether the failure closed it.
        f.cmdOK_Click();
        chosenAfter = f.ChosenPath();
        hidden = !f.isVisible();
        f.cmdCancel_Click();
    });
    platform::SetFileFaultHook(nullptr);
    EXPECT_FALSE(hidden);
    // The selection stays on the source, and the Cancel afterwards returns the path given at the
    // start.
    EXPECT_EQ(chosenAfter, source);
    EXPECT_EQ(result, given);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, QStringLiteral("We are unable to process files because your disk is full.\r\n\r\n"
                                                    "Please make some space on your disk and try again."));
    EXPECT_EQ(boxes.shown[0].style, platform::vbInformation);
    // The games folder lists the same files as before, so the failed write left no partial copy
    // behind.
    EXPECT_EQ(GamesFiles(), before);

    // A source that cannot be read any more.
    boxes.Queue(platform::vbOK);
    result = Browse(given, true, [&](frmBrowse& f) {
        f.LetDirPath(OtherDisk() + QStringLiteral("/pics"));
        f.LetFilListIndex(0);
        // The source is removed after it was selected, so the copy fails when reading it.
        QFile::remove(source);
        f.cmdOK_Click();
        f.cmdCancel_Click();
    });
    EXPECT_EQ(result, given);
    // The first box is still in the list, so the new one is at index 1. Its target is cat.bmp,
    // because the failed copy before left that name free.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].prompt, QStringLiteral("The following error occurred while attempting to copy the file "
                                                    "\r\nnamed '")
                                         + source + QStringLiteral("' to '") + GamesFolder()
                                         + QStringLiteral("/cat.bmp'.\r\n\r\nFile not found\r\n\r\nPlease correct this "
                                                          "problem and try again."));
    EXPECT_EQ(GamesFiles(), before);
}

// The browser shown again for an element without a picture, after another
// element's picture was picked with a double click, starts with nothing chosen:
// no entry selected, an empty path, an empty preview, and OK refused until
// a file is picked. (The file list, which kept the focus from the last use,
// takes it again as the dialog shows.)
TEST_F(ImageBrowserTest, ShownAgainForNoPictureItStartsWithNothingChosen)
{
    Picture(ProgramFolder() + QStringLiteral("/Apple.bmp"), 20, 20, Qt::red);
    const QString pear = Picture(ProgramFolder() + QStringLiteral("/Pear.bmp"), 20, 20, Qt::blue);
    // Each run waits until the dialog is the active window, so the real clicks and focus changes
    // reach it as they would reach a user's.
    const auto showActive = [](frmBrowse& f) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    };
    const QString picked = Browse(QString(), true, [&](frmBrowse& f) {
        showActive(f);
        QListWidget& list = *f.filList;
        ASSERT_EQ(list.count(), 2);
        // The files are listed as Apple.bmp then Pear.bmp, so item 1 is Pear.bmp. A click picks
        // it, and the double click ends the dialog with it.
        const QPoint second = list.visualItemRect(list.item(1)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
        EXPECT_EQ(f.ChosenPath(), pear);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second);
    });
    EXPECT_EQ(picked, pear);

    // The queued OK answers the refusal that the click on OK below brings.
    boxes.Queue(platform::vbOK);
    const QString none = Browse(QString(), true, [&](frmBrowse& f) {
        showActive(f);
        // Pending events are handled first, so the checks below see the state after them.
        QApplication::processEvents();
        EXPECT_EQ(f.FilListIndex(), -1);
        EXPECT_TRUE(f.filList->selectedItems().isEmpty());
        EXPECT_EQ(f.ChosenPath(), QString());
        EXPECT_EQ(f.lblFullFilePath->text(), QString());
        const QImage& preview = f.Preview();
        // A white centre means the preview is empty.
        EXPECT_EQ(preview.pixelColor(preview.width() / 2, preview.height() / 2), QColor(Qt::white));
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        // With nothing chosen, a real click on OK is refused and the dialog stays shown. The real
        // click on Cancel then ends it with "".
        EXPECT_TRUE(f.isVisible());
        QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
    });
    EXPECT_EQ(none, QString());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, QStringLiteral("Please select a file before clicking OK"));
}

// The user's part played with Qt's own mouse events on the shown dialog: a
// click on a file draws its preview, a double click ends the dialog with it.
TEST_F(ImageBrowserTest, RealMouseEventsPickAFile)
{
    const QString pics = GamesFolder() + QStringLiteral("/pics");
    // a.bmp is twice as wide as it is high, while b.bmp is square.
    Picture(pics + QStringLiteral("/a.bmp"), 40, 20, Qt::red);
    Picture(pics + QStringLiteral("/b.bmp"), 10, 10, Qt::blue);
    const QString result = Browse(pics + QStringLiteral("/a.bmp"), true, [&](frmBrowse& f) {
        f.show();
        QListWidget& list = *f.filList;
        const QRect second = list.visualItemRect(list.item(1));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
        EXPECT_EQ(f.ChosenPath(), pics + QStringLiteral("/b.bmp"));
        // The preview is held by reference, and after the next click reads through it show the
        // newly drawn picture.
        const QImage& preview = f.Preview();
        ASSERT_FALSE(preview.isNull());
        EXPECT_EQ(preview.pixelColor(preview.width() / 2, preview.height() / 2), QColor(Qt::blue));
        const QRect first = list.visualItemRect(list.item(0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, first.center());
        // A 2:1 picture fitted across the box, centred down it.
        EXPECT_EQ(preview.pixelColor(preview.width() / 2, preview.height() / 2), QColor(Qt::red));
        // A point three pixels from the top lies above the fitted 2:1 picture, so it is not red.
        EXPECT_NE(f.Preview().pixelColor(preview.width() / 2, 3), QColor(Qt::red));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, first.center());
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(result, pics + QStringLiteral("/a.bmp"));
    // Both files lie in the games folder, so nothing was copied and no box was shown.
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
