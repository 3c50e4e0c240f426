// The image reference: stored paths, the missing-picture report, zoom and
// centre, thumbnails, comparison and copy.

#include "ModelTestSupport.h"

#include "model/C_Image.h"
#include "model/basQRIM_Codec.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Builds on the model fixture's temporary games and program folders and its scripted message
// boxes.
class ImageTest : public modeltest::ModelTest {
protected:
    // Writes a two-byte file beginning "BM" and returns the path WriteFile gives back; only its
    // presence matters to path resolution.
    QString Touch(const QString& path) const { return WriteFile(path, QByteArray("BM")); }
    bool Exists(const QString& path) const { return QFile::exists(path); }

    // Reads a record's picture part for a space and returns the reference.
    void Read(C_Image& image, const QString& record, const QString& kind = QStringLiteral("Space"), int16_t index = 12)
    {
        QString line = record;
        // The record is copied first because SetQuotedString consumes the line; the remainder is
        // thrown away. The kind and index default to space 12, which thumbnail naming and the
        // corner rule depend on.
        image.SetQuotedString(line, kind, index);
    }

    QString MissingWarning(const QString& path) const
    {
        // The exact prompt shown for an unresolved path, with CR LF breaks; tests compare it as a
        // whole.
        return QStringLiteral("The file named '") + path + QStringLiteral("' is invalid or does not exist.\r\n")
               + QStringLiteral("Area will be left empty.");
    }
};

// Where a stored path is found, and how it is written back.
TEST_F(ImageTest, StoredPathsResolveBelowTheGamesThenTheProgramFolder)
{
    const QString games = GamesFolder();
    const QString program = ProgramFolder();
    QTemporaryDir elsewhere;
    // A file in a temporary folder outside both the games folder and the program folder.
    const QString outside = Touch(elsewhere.path() + QStringLiteral("/pics/far.bmp"));
    Touch(games + QStringLiteral("/pics/dog.bmp"));
    Touch(games + QStringLiteral("/Animals/Cat.BMP"));
    Touch(program + QStringLiteral("/pics/prog.bmp"));
    Touch(program + QStringLiteral("/pics/both.bmp"));
    // both.bmp exists in both folders, so the case for it shows that the games folder wins.
    Touch(games + QStringLiteral("/pics/both.bmp"));
    Touch(games + QStringLiteral("/winpic.bmp"));
    Touch(program + QStringLiteral("/progwin.bmp"));

    struct Case {
        QString stored;     // the path field as a game file holds it
        QString fullPath;   // the resolved path
        QString written;    // the path field written back
    } cases[] = {
        {"pics\\dog.bmp", games + "/pics/dog.bmp", "pics\\dog.bmp"},
        {"  pics\\dog.bmp  ", games + "/pics/dog.bmp", "pics\\dog.bmp"},
        // A name in another case is the file of that name in its folder.
        {"ANIMALS\\cat.bmp", games + "/Animals/Cat.BMP", "Animals\\Cat.BMP"},
        {"pics\\prog.bmp", program + "/pics/prog.bmp", "pics\\prog.bmp"},
        {"pics\\both.bmp", games + "/pics/both.bmp", "pics\\both.bmp"},
        // A path outside both folders is kept whole.
        {QString(outside).replace('/', '\\'), outside, QString(outside).replace('/', '\\')},
        // Paths made on Windows are looked up by their file name.
        {"C:\\Users\\ann\\Documents\\My Games\\winpic.bmp", games + "/winpic.bmp", "winpic.bmp"},
        {"D:\\x\\progwin.bmp", program + "/progwin.bmp", "progwin.bmp"},
        {"\\\\server\\share\\WinPic.bmp", games + "/winpic.bmp", "winpic.bmp"},
        {"C:winpic.bmp", games + "/winpic.bmp", "winpic.bmp"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        C_Image image;
        // Each stored path is quoted and followed by zero centre and zoom fields, then read as
        // space 12.
        Read(image, basQRIM::Quote(c.stored) + QStringLiteral(",0,0,0"));
        EXPECT_EQ(image.FullPath(), c.fullPath) << c.stored.toStdString();
        // Written back, a path under either folder loses its folder and keeps the case of the file
        // actually found, with backslashes.
        EXPECT_EQ(image.RelativePath(), c.written) << c.stored.toStdString();
        // Every case here resolves or is empty, so none records a bad path.
        EXPECT_TRUE(image.BadPath().isEmpty()) << c.stored.toStdString();
    }
    // No message box was shown for any of them.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ImageTest, UnresolvedPathsAreMissingPicturesReportedOnce)
{
    GamesFolder();
    struct Case {
        QString stored;
        QString fullPath;  // kept so that the game file keeps it
    } cases[] = {
        {"C:\\Users\\ann\\pics\\gone.bmp", "C:\\Users\\ann\\pics\\gone.bmp"},
        {"C:gone.bmp", "C:gone.bmp"},
        {"\\\\server\\share\\gone.bmp", "\\\\server\\share\\gone.bmp"},
        {"pics\\gone.bmp", ProgramFolder() + "/pics/gone.bmp"},
        {"\\nowhere\\gone.bmp", "/nowhere/gone.bmp"},
    };
    for (const Case& c : cases) {
        // Clears the boxes and queues one OK per case, so each case counts only its own warning.
        boxes.shown.clear();
        boxes.Queue(platform::vbOK);
        C_Image image;
        const QString record = basQRIM::Quote(c.stored) + QStringLiteral(",0,0,0");
        Read(image, record);
        // A drive, drive-relative or share path that resolves nowhere is kept as stored; a
        // relative one is reported under the program folder; a rooted one gets forward slashes.
        EXPECT_EQ(image.FullPath(), c.fullPath);
        EXPECT_EQ(image.BadPath(), c.fullPath);
        ASSERT_EQ(boxes.shown.size(), 1u) << c.stored.toStdString();
        EXPECT_EQ(boxes.shown[0].prompt, MissingWarning(c.fullPath));
        EXPECT_EQ(boxes.shown[0].style, platform::vbExclamation);
        // Reading the same record again (the same game loaded again) is silent.
        Read(image, record);
        EXPECT_EQ(boxes.shown.size(), 1u);
        // Saving writes the path as stored, not the resolved one, so the game file is not altered
        // by a missing picture.
        EXPECT_EQ(image.GetQuotedString(), record) << "the stored path survives a save";
    }
}

// In edition 8 corner 3 shows fate.dat whatever the record names, taken from the games folder when
// it is there and from the program folder otherwise; in edition 5 the record's own path is used.
TEST_F(ImageTest, EditionEightCornerThreeAlwaysShowsFate)
{
    Touch(ProgramFolder() + QStringLiteral("/fate.dat"));
    C_Image corner;
    // The record holds another picture's path; the quoting doubles the backslash.
    Read(corner, QStringLiteral("\"pics\\\\other.bmp\",0,0,0"), QStringLiteral("Corner"), 3);
    EXPECT_EQ(corner.FullPath(), ProgramFolder() + "/fate.dat");

    Touch(GamesFolder() + QStringLiteral("/fate.dat"));
    C_Image again;
    // With fate.dat now in both folders the games folder copy wins, even for an empty stored path.
    Read(again, QStringLiteral("\"\",0,0,0"), QStringLiteral("Corner"), 3);
    EXPECT_EQ(again.FullPath(), GamesFolder() + "/fate.dat");

    // Under edition 5 the corner rule no longer applies.
    basQRIM::GameVersion = QStringLiteral("5");
    Touch(GamesFolder() + QStringLiteral("/other.bmp"));
    C_Image five;
    Read(five, QStringLiteral("\"other.bmp\",0,0,0"), QStringLiteral("Corner"), 3);
    EXPECT_EQ(five.FullPath(), GamesFolder() + "/other.bmp");
}

TEST_F(ImageTest, RecordRoundTripAndFieldDefaults)
{
    const QString dog = Touch(GamesFolder() + QStringLiteral("/pics/dog.bmp"));
    C_Image image;
    // Spaces around the numeric fields are allowed, and the text after the fourth field is not
    // part of the picture.
    Read(image, QStringLiteral("\"pics\\\\dog.bmp\", 120 ,80,5, \"rest\""));
    EXPECT_EQ(image.FullPath(), dog);
    EXPECT_EQ(image.XCenter(), 120.0f);
    EXPECT_EQ(image.YCenter(), 80.0f);
    EXPECT_EQ(image.Zoom(), 5);
    EXPECT_EQ(image.SpaceOrCorner, "Space");
    EXPECT_EQ(image.Index, 12);
    // The written part drops those spaces and the trailing text.
    EXPECT_EQ(image.GetQuotedString(), "\"pics\\\\dog.bmp\",120,80,5");

    C_Image rounded;
    QString line = QStringLiteral("\"pics\\\\dog.bmp\",12.5,13.5,x");
    // Centres are rounded half to even, so 12.5 gives 12 and 13.5 gives 14; a zoom that is not a
    // number reads 0, and nothing is left of the line.
    EXPECT_EQ(rounded.SetQuotedString(line, QStringLiteral("Token"), 2), "");
    EXPECT_EQ(rounded.XCenter(), 12.0f);
    EXPECT_EQ(rounded.YCenter(), 14.0f);
    EXPECT_EQ(rounded.Zoom(), 0);

    C_Image empty;
    Read(empty, QString());
    // An empty record gives an empty path and zeros, written back in full.
    EXPECT_EQ(empty.GetQuotedString(), "\"\",0,0,0");

    C_Image big;
    line = QStringLiteral("\"\",40000,0,0");
    // A centre of 40000 is out of range for the centre field, so the read raises an overflow
    // error.
    ExpectError(vb::ErrOverflow, [&] { big.SetQuotedString(line, QStringLiteral("Space"), 1); });
}

TEST_F(ImageTest, BadPathRemembersTheCurrentPathAndWarnsOnChange)
{
    C_Image image;
    const QString gone = GamesFolder() + QStringLiteral("/gone.bmp");
    boxes.Queue(platform::vbOK);
    // Setting a missing file warns once and records that path as the bad path.
    image.LetFullPath(gone);
    ASSERT_EQ(boxes.shown.size(), 1u);
    image.LetFullPath(gone);
    image.LetBadPath(gone);
    // Setting the same path again, or marking the same path as bad, shows nothing further.
    EXPECT_EQ(boxes.shown.size(), 1u) << "the same path again is silent";

    // Any other value marks the current path as reported, after a warning.
    boxes.Queue(platform::vbOK);
    // The value passed is not stored: the warning is about the current path, and that path is what
    // BadPath then holds.
    image.LetBadPath(QStringLiteral("something else"));
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(image.BadPath(), gone);

    // Clearing the picture forgets the bad path without a message.
    image.LetFullPath(QString());
    EXPECT_EQ(boxes.shown.size(), 2u);
    // The bad path is forgotten when the full path is cleared.
    EXPECT_EQ(image.BadPath(), "");

    // SetBadPath adds the error's text.
    const QString other = GamesFolder() + QStringLiteral("/other.bmp");
    Touch(other);
    // This file exists, so setting it shows no box.
    image.LetFullPath(other);
    boxes.Queue(platform::vbOK);
    // SetBadPath shows the usual warning for the current path, followed by a blank line and the
    // reported error text.
    image.SetBadPath(QStringLiteral("Invalid picture"));
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[2].prompt, MissingWarning(other)
                                         + QStringLiteral("\r\n\r\nThe following error was reported\r\nInvalid picture"));
    image.SetBadPath(QStringLiteral("Invalid picture"));
    // The same path again is silent, even with the error text.
    EXPECT_EQ(boxes.shown.size(), 3u);
}

// Changing the picture settings deletes no file: the thumbnail is built
// again when it is next needed. A centre is stored rounded; a new path
// resets the zoom window.
TEST_F(ImageTest, ChangesOfPathZoomOrCentreDeleteNoFile)
{
    // A file already sits at space 12's thumbnail name before any setting changes.
    const QString thumb = Touch(GamesFolder() + QStringLiteral("/Space12.bmp"));
    const QString a = Touch(GamesFolder() + QStringLiteral("/a.bmp"));
    const QString b = Touch(GamesFolder() + QStringLiteral("/b.bmp"));
    C_Image image;
    image.Init(a, QStringLiteral("Space"), 12);
    // The thumbnail's name is the kind, then the index, then ".bmp", in the games folder.
    EXPECT_EQ(image.Thumbname(), thumb);
    image.LetZoom(5);
    image.LetXCenter(12.4f);
    EXPECT_EQ(image.XCenter(), 12.0f);
    image.LetYCenter(7.0f);
    image.LetFullPath(b);
    // The thumbnail file is still there after the zoom, centre and path have all changed.
    EXPECT_TRUE(Exists(thumb));
    EXPECT_EQ(image.XCenter(), 0.0f) << "a new path resets the zoom window";
    EXPECT_EQ(image.Zoom(), 0);
    EXPECT_EQ(image.YCenter(), 0.0f);
}

TEST_F(ImageTest, APictureNamedLikeTheThumbnailInAnotherCaseIsNeverDeleted)
{
    // The user's own picture "space6.bmp" in the games folder is not the
    // thumbnail "Space6.bmp", even though the names match without case.
    const QString own = Touch(GamesFolder() + QStringLiteral("/space6.bmp"));
    C_Image image;
    image.Init(QString(), QStringLiteral("Space"), 6);
    // The picture itself is the file whose name differs from the thumbnail only in case.
    image.LetFullPath(own);
    image.LetZoom(2);
    // The user's picture survives the change of zoom.
    EXPECT_TRUE(Exists(own));
}

TEST_F(ImageTest, ThumbnailNames)
{
    C_Image image;
    // A reference with no kind has no thumbnail name.
    EXPECT_EQ(image.Thumbname(), "");
    struct Case {
        const char* kind;
        int16_t index;
        const char* name;
    } cases[] = {{"Space", 12, "Space12.bmp"}, {"Corner", 3, "Corner3.bmp"}, {"Money", 0, "Money0.bmp"},
                 {"Token", 5, "Token5.bmp"},   {"Space", -1, "Space-1.bmp"}};
    for (const Case& c : cases) {
        image.SpaceOrCorner = QString::fromLatin1(c.kind);
        image.Index = c.index;
        EXPECT_EQ(image.Thumbname(), GamesFolder() + "/" + c.name);
    }
    image.SpaceOrCorner = QStringLiteral("Board");
    // An unknown kind raises an unexpected-value error, and the log records the field together
    // with its value.
    ExpectError(vb::ErrUnexpectedValue, [&] { image.Thumbname(); });
    EXPECT_TRUE(ReadLog().contains(QStringLiteral("'SpaceOrCorner' held the following value: 'Board'")));
    // A reference of another kind deletes no file when it changes.
    image.LetZoom(3);
    EXPECT_EQ(image.Zoom(), 3);
}

TEST_F(ImageTest, ComparesPathZoomCentreKindAndIndexOnly)
{
    const QString a = Touch(GamesFolder() + QStringLiteral("/a.bmp"));
    C_Image base;
    base.Init(a, QStringLiteral("Space"), 4);
    base.LetZoom(2);
    base.LetXCenter(10);
    base.LetYCenter(20);

    // Copies base without a report, checks that the copy compares equal, applies one change and
    // reports whether the change is seen.
    const auto differs = [&](auto change) {
        C_Image other;
        other.LoadFromObject(base, false);
        EXPECT_FALSE(other.IsDifferentFrom(base));
        change(other);
        return other.IsDifferentFrom(base);
    };
    boxes.allowUnexpected = true;
    // Paths compare with case, so the upper-cased path counts as a change.
    EXPECT_TRUE(differs([&](C_Image& o) { o.Init(a.toUpper(), QStringLiteral("Space"), 4); }));
    EXPECT_TRUE(differs([](C_Image& o) { o.LetZoom(3); }));
    EXPECT_TRUE(differs([](C_Image& o) { o.LetXCenter(11); }));
    EXPECT_TRUE(differs([](C_Image& o) { o.LetYCenter(21); }));
    EXPECT_TRUE(differs([](C_Image& o) { o.SpaceOrCorner = QStringLiteral("Corner"); }));
    EXPECT_TRUE(differs([](C_Image& o) { o.Index = 5; }));
    boxes.allowUnexpected = true;
    // The bad path and the X, Y, W and H fields play no part in the comparison.
    EXPECT_FALSE(differs([](C_Image& o) { o.LetBadPath(QStringLiteral("x")); }));
    EXPECT_FALSE(differs([](C_Image& o) {
        o.X = 0.5f;
        o.Y = 0.5f;
        o.W = 0.1f;
        o.H = 0.1f;
    }));
}

TEST_F(ImageTest, CopiesCarryTheSettingsAndDeleteNoThumbnail)
{
    const QString a = Touch(GamesFolder() + QStringLiteral("/a.bmp"));
    const QString thumb = Touch(GamesFolder() + QStringLiteral("/Space4.bmp"));
    C_Image master;
    master.Init(a, QStringLiteral("Space"), 4);
    master.LetZoom(2);

    C_Image copy;
    // A copy made without a report carries the path, kind, index and zoom.
    copy.LoadFromObject(master, false);
    EXPECT_FALSE(copy.IsDifferentFrom(master));
    copy.LetZoom(3);
    master.LoadFromObject(copy, false);
    EXPECT_EQ(master.Zoom(), 3);
    // Copying the changed zoom back into the master deletes no thumbnail.
    EXPECT_TRUE(Exists(thumb));
}

TEST_F(ImageTest, CopyTakesTheBadPathWithOrWithoutAReport)
{
    const QString gone = GamesFolder() + QStringLiteral("/gone.bmp");
    C_Image master;
    boxes.Queue(platform::vbOK);
    master.LetFullPath(gone);
    ASSERT_EQ(boxes.shown.size(), 1u);

    C_Image quiet;
    // Copied without a report, the bad path is taken silently.
    quiet.LoadFromObject(master, false);
    EXPECT_EQ(quiet.BadPath(), gone);
    EXPECT_EQ(boxes.shown.size(), 1u);

    // With the report, the bad path is judged against the copy's own path
    // before it is replaced.
    C_Image reported;
    const QString own = Touch(GamesFolder() + QStringLiteral("/own.bmp"));
    // The copy's own picture exists, so setting it shows nothing.
    reported.LetFullPath(own);
    boxes.Queue(platform::vbOK);
    boxes.Queue(platform::vbOK);
    // With a report the copy warns twice: first about its own path, then about the copied one.
    reported.LoadFromObject(master, true);
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[1].prompt, MissingWarning(own));
    // The new path then differs from the bad path just remembered.
    EXPECT_EQ(boxes.shown[2].prompt, MissingWarning(gone));
    EXPECT_EQ(reported.FullPath(), gone);
    EXPECT_EQ(reported.BadPath(), gone);
}

TEST_F(ImageTest, SmallQueries)
{
    C_Image image;
    image.LetFullPath(QString());
    EXPECT_FALSE(image.IsWMF());
    boxes.allowUnexpected = true;
    // A path ending in ".WMF" counts as a WMF picture; the file need not exist.
    image.LetFullPath(QStringLiteral("/x/Clip.WMF"));
    EXPECT_TRUE(image.IsWMF());
    image.SpaceOrCorner = QStringLiteral("Space");
    image.Index = 20;
    // Space 20 gives 2, corner 3 gives 7 and a token gives 0.
    EXPECT_EQ(image.Orient(), 2);
    image.SpaceOrCorner = QStringLiteral("Corner");
    image.Index = 3;
    EXPECT_EQ(image.Orient(), 7);
    image.SpaceOrCorner = QStringLiteral("Token");
    EXPECT_EQ(image.Orient(), 0);
    QString line = QStringLiteral("a, b");
    // Returns the text before the first comma and leaves the rest of the line, without its leading
    // space.
    EXPECT_EQ(image.GetNextTest(line), "a");
    EXPECT_EQ(line, "b");
}

} // namespace
