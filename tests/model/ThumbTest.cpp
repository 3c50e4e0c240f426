// Thumbnails: the space pictures turned by side, the corner pictures turned
// 45 degrees, the oval money and token thumbnails, and when a thumbnail is
// built again.

#include "PaintTestSupport.h"

#include "../foundation/WmfFixtures.h"

#include "foundation/basQRIM.h"
#include "model/C_Image.h"
#include "model/ModelTables.h"
#include "model/frmBMP.h"
#include "platform/FileStamp.h"
#include "platform/Surface.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

using namespace painttest;

constexpr int32_t kBoard = 0x80C0E0;

class ThumbTest : public modeltest::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        basQRIM::BoardBackColor = kBoard;
    }
    void TearDown() override
    {
        basQRIM::ResetStartUpValuesForTest();
        ModelTest::TearDown();
    }

    QString Picture(const QString& name, const QByteArray& bytes) const
    {
        return WriteFile(GamesFolder() + QStringLiteral("/pics/") + name, bytes);
    }

    // A reference of that kind and index showing the picture.
    static void Show(C_Image& image, const QString& path, const QString& kind, int16_t index)
    {
        image.SpaceOrCorner = kind;
        image.Index = index;
        image.LetFullPath(path);
    }

    // Builds the thumbnail of the picture for that element and reads it.
    BmpFile Build(const QString& path, const QString& kind, int16_t index)
    {
        C_Image image;
        Show(image, path, kind, index);
        const QString thumb = image.GetThumbnail();
        EXPECT_EQ(thumb, GamesFolder() + QLatin1Char('/') + kind + QString::number(index) + QStringLiteral(".bmp"));
        return BmpFile::Read(thumb);
    }
};

TEST_F(ThumbTest, SpacePicturesAreTurnedByTheirSide)
{
    const QString pic = Picture(QStringLiteral("four.bmp"), FourColours(100, 100));
    // Where the picture's top-left, top-right, bottom-left and bottom-right
    // quadrants land in the thumbnail: (column, row) of the quadrant's middle.
    struct Case {
        int16_t space;
        int32_t red, green, blue, yellow;   // 0 top left, 1 top right, 2 bottom left, 3 bottom right
    };
    const Case cases[] = {
        {3, 0, 1, 2, 3},    // bottom side: as it is
        {8, 1, 3, 0, 2},    // left side: a quarter turn clockwise, top toward the right
        {16, 3, 2, 1, 0},   // top side: upside down
        {27, 2, 0, 3, 1},   // right side: top toward the left
    };
    const std::pair<int32_t, int32_t> middles[] = {{25, 25}, {75, 25}, {25, 75}, {75, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "space " << c.space);
        const BmpFile f = Build(pic, QStringLiteral("Space"), c.space);
        ExpectHeaders(f, 100, 100, 24);
        EXPECT_EQ(f.bytes.size(), 300 * 100 + 54);
        const std::pair<int32_t, int32_t> at[] = {middles[c.red], middles[c.green], middles[c.blue], middles[c.yellow]};
        const int32_t colours[] = {kRed, kGreen, kBlue, kYellow};
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(f.Pixel(at[i].first, at[i].second), colours[i]) << "quadrant " << i;
    }
    // The picture's top-left pixel: top-right corner on the left side,
    // bottom-right on the top side, bottom-left on the right side.
    const QByteArray dot = Bmp24(100, 100, [](int32_t x, int32_t y) { return x == 0 && y == 0 ? kRed : kWhite; });
    const QString dotted = Picture(QStringLiteral("dot.bmp"), dot);
    EXPECT_EQ(Build(dotted, QStringLiteral("Space"), 7).Pixel(99, 0), kRed);
    EXPECT_EQ(Build(dotted, QStringLiteral("Space"), 14).Pixel(99, 99), kRed);
    EXPECT_EQ(Build(dotted, QStringLiteral("Space"), 21).Pixel(0, 99), kRed);
}

TEST_F(ThumbTest, CornerPicturesStandOnTheirCornerFacingTheCentre)
{
    const QString pic = Picture(QStringLiteral("four.bmp"), FourColours(100, 100));
    // Colours at the middles of the left, top, bottom and right quarters.
    struct Case {
        int16_t corner;
        int32_t left, top, bottom, right;
    };
    const Case cases[] = {
        {0, kRed, kGreen, kBlue, kYellow},   // top toward up and left
        {1, kBlue, kRed, kYellow, kGreen},   // up and right
        {2, kYellow, kBlue, kGreen, kRed},   // down and right
        {3, kGreen, kYellow, kRed, kBlue},   // down and left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "corner " << c.corner);
        const BmpFile f = Build(pic, QStringLiteral("Corner"), c.corner);
        ExpectHeaders(f, 100, 100, 24);
        EXPECT_EQ(f.Pixel(25, 50), c.left);
        EXPECT_EQ(f.Pixel(50, 25), c.top);
        EXPECT_EQ(f.Pixel(50, 75), c.bottom);
        EXPECT_EQ(f.Pixel(75, 50), c.right);
        // The four corner triangles are the board's colour.
        for (int32_t i = 0; i <= 48; ++i)
            for (int32_t j = 0; i + j <= 48; ++j)
                for (const auto& [x, y] : {std::pair{i, j}, {99 - i, j}, {i, 99 - j}, {99 - i, 99 - j}})
                    ASSERT_EQ(f.Pixel(x, y), kBoard) << x << ", " << y;
        // On the diagonal edge half the board's colour, half the picture's:
        // the middle of the left edge touches the picture's corner.
        auto mix = [](int32_t a, int32_t b) {
            int32_t m = 0;
            for (int32_t shift : {0, 8, 16})
                m |= static_cast<int32_t>(std::nearbyint((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2.0)) << shift;
            return m;
        };
        EXPECT_EQ(f.Pixel(0, 49), mix(kBoard, c.left));
        EXPECT_EQ(f.Pixel(49, 0), mix(kBoard, c.top));
    }
}

TEST_F(ThumbTest, ThumbnailsDoNotDependOnTheScreensResolution)
{
    const QString pic = Picture(QStringLiteral("coded.bmp"), Bmp24(120, 90, [](int32_t x, int32_t y) { return x | (y << 8); }));
    struct Element {
        QString kind;
        int16_t index;
    };
    const Element elements[] = {{QStringLiteral("Space"), 9}, {QStringLiteral("Corner"), 1}, {QStringLiteral("Money"), 0}};
    std::vector<QByteArray> at96;
    for (const Element& e : elements)
        at96.push_back(Build(pic, e.kind, e.index).bytes);
    platform::ScreenInfo screen;
    screen.twipsPerPixelX = 12;
    screen.twipsPerPixelY = 12;
    platform::SetScreen(screen);
    for (size_t i = 0; i < std::size(elements); ++i)
        EXPECT_EQ(Build(pic, elements[i].kind, elements[i].index).bytes, at96[i]) << elements[i].kind.toStdString();
}

TEST_F(ThumbTest, PureWhiteOfAOneBitSpacePictureShowsTheBoardColour)
{
    const QString pic = Picture(QStringLiteral("mono.bmp"), Bmp1(10, 10, [](int32_t x, int32_t) { return x >= 5; }));
    const BmpFile f = Build(pic, QStringLiteral("Space"), 0);
    EXPECT_EQ(f.Pixel(20, 50), 0);
    EXPECT_EQ(f.Pixel(80, 50), kBoard);
}

TEST_F(ThumbTest, MoneyAndTokenThumbnailsAreOvalsOnWhite)
{
    const QString pic = Picture(QStringLiteral("four.bmp"), FourColours(100, 100));
    struct Case {
        QString kind;
        int16_t index;
        int32_t W, H;
    };
    for (const Case& c : {Case{QStringLiteral("Money"), 2, 164, 190}, Case{QStringLiteral("Token"), 5, 200, 200}}) {
        SCOPED_TRACE(c.kind.toStdString());
        const BmpFile f = Build(pic, c.kind, c.index);
        ExpectHeaders(f, c.W, c.H, 24);
        if (c.kind == QLatin1String("Money")) {
            EXPECT_EQ(f.RowBytes(), 492);
            EXPECT_EQ(f.bytes.size(), 492 * 190 + 54);
        }
        // Inside the oval the picture stretched over the whole box; white
        // outside it; the top row is all white.
        for (int32_t y = 0; y < c.H; ++y) {
            const auto [x1, x2] = OvalSpan(c.W, c.H, y);
            for (int32_t x = 0; x < c.W; ++x) {
                const int32_t expected = x >= x1 && x < x2 ? Quadrant(c.W, c.H, x, y) : kWhite;
                ASSERT_EQ(f.Pixel(x, y), expected) << x << ", " << y;
            }
        }
        for (int32_t x = 0; x < c.W; ++x)
            ASSERT_EQ(f.Pixel(x, 0), kWhite);
    }
}

TEST_F(ThumbTest, OvalsShowTheNoteOrBoardColourBesideAWidePicture)
{
    // A picture twice as wide as high: the square zoom window reaches above
    // and below it, where the background shows.
    const QString pic = Picture(QStringLiteral("wide.bmp"), Bmp24(100, 50, [](int32_t, int32_t) { return kGreen; }));
    basPosit::MoneyNotes(1).BackColor = 0x4080FF;
    EXPECT_EQ(Build(pic, QStringLiteral("Money"), 1).Pixel(82, 30), 0x4080FF);
    EXPECT_EQ(Build(pic, QStringLiteral("Money"), 1).Pixel(82, 95), kGreen);
    EXPECT_EQ(Build(pic, QStringLiteral("Token"), 0).Pixel(100, 30), kBoard);
}

TEST_F(ThumbTest, GreyOvalsAreTheMeanOfRedGreenAndBlue)
{
    const QString pic = Picture(QStringLiteral("four.bmp"), FourColours(100, 100));
    C_Image image;
    Show(image, pic, QStringLiteral("Token"), 1);
    frmBMP::Default().CreateThumbElliptical(image, true);
    const BmpFile f = BmpFile::Read(image.Thumbname());
    EXPECT_EQ(f.Pixel(60, 60), 0x555555);     // red: 255 / 3
    EXPECT_EQ(f.Pixel(140, 140), 0xAAAAAA);   // yellow: 510 / 3
    EXPECT_EQ(f.Pixel(0, 0), kWhite);
}

TEST_F(ThumbTest, MetafilePicturesArePlayedOntoTheBoardColour)
{
    // A red box over the left half of the metafile's 100 x 100 window.
    wmffixture::Wmf wmf;
    wmf.Window(0, 0, 100, 100).Brush(0, kRed).Select(0).Pen(0, 0, kRed).Select(1).Rect(wmffixture::RECTANGLE, 0, 0, 50, 100);
    const QString pic = Picture(QStringLiteral("half.wmf"), wmf.Placeable(0, 0, 100, 100));
    const BmpFile bottom = Build(pic, QStringLiteral("Space"), 1);
    EXPECT_EQ(bottom.Pixel(10, 50), kRed);
    EXPECT_EQ(bottom.Pixel(90, 50), kBoard);
    const BmpFile top = Build(pic, QStringLiteral("Space"), 15);
    EXPECT_EQ(top.Pixel(10, 50), kBoard);
    EXPECT_EQ(top.Pixel(90, 50), kRed);
    const BmpFile token = Build(pic, QStringLiteral("Token"), 2);
    EXPECT_EQ(token.Pixel(40, 100), kRed);
    EXPECT_EQ(token.Pixel(160, 100), kBoard);
    EXPECT_EQ(token.Pixel(0, 0), kWhite);

    // An unreadable metafile is reported, and the thumbnail shows the board.
    const QString bad = Picture(QStringLiteral("bad.wmf"), QByteArray(40, '\x07'));
    boxes.Queue(platform::vbOK);
    const BmpFile empty = Build(bad, QStringLiteral("Corner"), 2);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, QStringLiteral("Unable to read the file named '") + bad + QStringLiteral("'."));
    EXPECT_EQ(empty.Pixel(50, 50), kBoard);
}

// A thumbnail is built again when what it shows could have changed (the
// picture file, its path, the zoom or the centre) and kept otherwise, also
// by a reference that reads the same settings anew, as the next start does.
// A file the program did not build there, or one built since for other
// settings (a game edited elsewhere), is never taken for it.
TEST_F(ThumbTest, AThumbnailIsBuiltAgainOnlyWhenWhatItShowsCouldHaveChanged)
{
    const QString pic = Picture(QStringLiteral("four.bmp"), FourColours(100, 100));
    const QString other = Picture(QStringLiteral("other.bmp"), FourColours(120, 100));
    C_Image image;
    Show(image, pic, QStringLiteral("Token"), 3);
    const QString thumb = image.Thumbname();
    ASSERT_FALSE(QFile::exists(thumb));
    EXPECT_EQ(image.GetThumbnail(), thumb);
    ASSERT_TRUE(QFile::exists(thumb));
    const auto stamp = [&] { return platform::StampOf(thumb); };

    struct Step {
        const char* name;
        std::function<void()> change;
        bool rebuilt;
    } steps[] = {
        {"nothing", [] {}, false},
        {"same path", [&] { image.LetFullPath(pic); }, false},
        {"zoom", [&] { image.LetZoom(10); }, true},
        {"same zoom", [&] { image.LetZoom(10); }, false},
        {"x centre", [&] { image.LetXCenter(30); }, true},
        {"y centre", [&] { image.LetYCenter(40); }, true},
        {"picture file rewritten", [&] { WriteFile(pic, FourColours(100, 101)); }, true},
        {"other path", [&] { image.LetFullPath(other); }, true},
        {"a file the program did not build",
         [&] {
             WriteFile(thumb, QByteArray("marker"));
             QFile f(thumb);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.setFileTime(QFileInfo(pic).lastModified().addSecs(5), QFileDevice::FileModificationTime));
         },
         true},
        {"first path again", [&] { image.LetFullPath(pic); }, true},
    };
    for (const Step& s : steps) {
        const platform::FileStamp before = stamp();
        s.change();
        EXPECT_EQ(image.GetThumbnail(), thumb) << s.name;
        EXPECT_EQ(stamp() != before, s.rebuilt) << s.name;
        ExpectHeaders(BmpFile::Read(thumb), 200, 200, 24);
    }
    const QByteArray ours = BmpFile::Read(thumb).bytes;

    // The same settings read anew (the centre not yet set): kept, and the
    // reference takes the centre that the build gave the picture.
    C_Image again;
    Show(again, pic, QStringLiteral("Token"), 3);
    platform::FileStamp kept = stamp();
    again.GetThumbnail();
    EXPECT_EQ(stamp(), kept);
    EXPECT_EQ(again.XCenter(), image.XCenter());
    EXPECT_EQ(again.YCenter(), image.YCenter());

    // The next start knows the file by the note the build left on it, where
    // the file system keeps notes.
    const bool bNotes = !platform::FileNote(thumb).isEmpty();
    C_Image::ForgetDecodedPictures();
    C_Image next;
    Show(next, pic, QStringLiteral("Token"), 3);
    kept = stamp();
    next.GetThumbnail();
    EXPECT_EQ(stamp() == kept, bNotes);
    EXPECT_EQ(BmpFile::Read(thumb).bytes, ours);

    // A game elsewhere shows the same position zoomed in: its thumbnail
    // replaces the file, and this reference builds its own crop again.
    C_Image elsewhere;
    Show(elsewhere, pic, QStringLiteral("Token"), 3);
    elsewhere.LetZoom(20);
    elsewhere.GetThumbnail();
    EXPECT_NE(BmpFile::Read(thumb).bytes, ours);
    next.GetThumbnail();
    EXPECT_EQ(BmpFile::Read(thumb).bytes, ours);
}

TEST_F(ThumbTest, NoPictureOrAMissingOneBuildsNothing)
{
    C_Image none;
    none.SpaceOrCorner = QStringLiteral("Space");
    EXPECT_EQ(none.GetThumbnail(), QString());

    // A picture that disappears after it was chosen.
    const QString missing = Picture(QStringLiteral("gone.bmp"), FourColours(10, 10));
    C_Image image;
    Show(image, missing, QStringLiteral("Space"), 4);
    ASSERT_TRUE(QFile::remove(missing));
    boxes.Queue(platform::vbOK);
    boxes.Queue(platform::vbOK);
    // The first time: its own message, then the reference's warning, and the
    // picture's path.
    EXPECT_EQ(image.GetThumbnail(), missing);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].prompt, QStringLiteral("The file named '") + missing
                                         + QStringLiteral("' was not found.\r\nThe image will not be drawn."));
    EXPECT_EQ(image.BadPath(), missing);
    // Afterwards: silent, and nothing.
    EXPECT_EQ(image.GetThumbnail(), QString());
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_FALSE(QFile::exists(image.Thumbname()));
}

} // namespace
