// Painting a picture reference: the whole picture fitted into a rectangle,
// the zoom window, one-bit pictures painted with AND or on a background,
// the board's thumbnails, and the once-per-path reports of bad pictures.

#include "PaintTestSupport.h"

#include "foundation/basQRIM.h"
#include "model/C_Image.h"
#include "model/frmBMP.h"
#include "platform/App.h"
#include "platform/Surface.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace {

using namespace painttest;

constexpr int32_t kBack = 0xABCDEF;

class PaintTest : public modeltest::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_surface = std::make_unique<platform::Surface>(300, 300);
        m_surface->LetScaleMode(platform::vbPixels);
        m_surface->LetBackColor(kBack);
    }
    void TearDown() override
    {
        m_surface.reset();
        basQRIM::ResetStartUpValuesForTest();
        ModelTest::TearDown();
    }

    QString Picture(const QString& name, const QByteArray& bytes) const
    {
        return WriteFile(GamesFolder() + QLatin1Char('/') + name, bytes);
    }
    platform::Surface& Dest() { return *m_surface; }
    int32_t At(int32_t x, int32_t y) { return platform::gdi::GetPixel(m_surface->hDC(), x, y); }

    // The painted box: the first and last column and row that differ from
    // the back colour.
    struct Box {
        int32_t l = -1, t = -1, r = -1, b = -1;
        bool operator==(const Box&) const = default;
    };
    Box Painted()
    {
        m_surface->Image();
        Box box;
        for (int32_t y = 0; y < 300; ++y)
            for (int32_t x = 0; x < 300; ++x)
                if (At(x, y) != kBack) {
                    box.l = box.l < 0 ? x : std::min(box.l, x);
                    box.t = box.t < 0 ? y : box.t;
                    box.r = std::max(box.r, x);
                    box.b = y;
                }
        return box;
    }

    static void Show(C_Image& image, const QString& path, const QString& kind = QString(), int16_t index = 0)
    {
        image.SpaceOrCorner = kind;
        image.Index = index;
        image.LetFullPath(path);
    }

    PictureBox m_scratch{10, 10, true};

private:
    std::unique_ptr<platform::Surface> m_surface;
};

// Every pixel of a picture tells where it comes from.
int32_t Coded(int32_t x, int32_t y) { return (x & 0xFF) | (y << 8) | ((x >> 8) << 16); }

TEST_F(PaintTest, TheWholePictureIsFittedAndCentred)
{
    struct Case {
        int32_t w, h;
        Box box;
    };
    const Case cases[] = {
        {40, 40, {0, 0, 99, 99}},     // a square fills the square exactly
        {40, 20, {0, 25, 99, 74}},    // twice as wide: height 50 at t + 25
        {20, 40, {25, 0, 74, 99}},    // twice as high: width 50 at l + 25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        Dest().Cls();
        C_Image image;
        Show(image, Picture(QStringLiteral("pic.bmp"), Bmp24(c.w, c.h, [](int32_t, int32_t) { return kGreen; })));
        image.PaintPictureCentered(Dest(), 0, 0, 100, 100, -1);
        EXPECT_EQ(Painted(), c.box);
        EXPECT_EQ(At(c.box.l, c.box.t), kGreen);
    }
}

TEST_F(PaintTest, TheZoomWindowIsASquareAboutTheCentre)
{
    const QString pic = Picture(QStringLiteral("coded.bmp"), Bmp24(300, 200, Coded));
    // Zoom step 0, no centre yet: the centre becomes the picture's middle and
    // the square (0, -50, 300, 300) fills the rectangle.
    C_Image image;
    Show(image, pic);
    EXPECT_TRUE(image.PaintPictureZoomed(Dest(), m_scratch, platform::vbPixels, 0, 0, 300, 300, -1));
    EXPECT_EQ(image.XCenter(), 150.0f);
    EXPECT_EQ(image.YCenter(), 100.0f);
    EXPECT_EQ(m_scratch.WidthPx(), 300);
    EXPECT_EQ(m_scratch.HeightPx(), 200);
    EXPECT_EQ(Painted(), (Box{0, 50, 299, 249}));
    EXPECT_EQ(At(0, 50), Coded(0, 0));
    EXPECT_EQ(At(299, 249), Coded(299, 199));

    // Zoom step 10: the square (75, 25, 150, 150), here one to one.
    Dest().Cls();
    image.LetZoom(10);
    EXPECT_TRUE(image.PaintPictureZoomed(Dest(), m_scratch, platform::vbTwips, 0, 0, 150, 150, -1));
    EXPECT_EQ(Painted(), (Box{0, 0, 149, 149}));
    for (const auto& [i, j] : {std::pair{0, 0}, {149, 0}, {0, 149}, {149, 149}, {70, 33}})
        EXPECT_EQ(At(i, j), Coded(75 + i, 25 + j)) << i << ", " << j;
}

TEST_F(PaintTest, AnyZoomStepOfAGameFileIsPainted)
{
    const QString pic = Picture(QStringLiteral("coded.bmp"), Bmp24(300, 200, Coded));
    for (const int16_t zoom : {int16_t(32767), int16_t(400), int16_t(-400), int16_t(-32768)}) {
        SCOPED_TRACE(zoom);
        Dest().Cls();
        C_Image image;
        Show(image, pic);
        image.LetZoom(zoom);
        EXPECT_TRUE(image.PaintPictureZoomed(Dest(), m_scratch, platform::vbPixels, 0, 0, 100, 100, -1));
        if (zoom > 0) { // a window smaller than the picture covers the rectangle
            EXPECT_EQ(Painted(), (Box{0, 0, 99, 99}));
        }
        if (zoom == 32767) { // one pixel: the centre's
            EXPECT_EQ(At(0, 0), Coded(150, 100));
            EXPECT_EQ(At(99, 99), Coded(150, 100));
        }
    }
}

TEST_F(PaintTest, OneBitPicturesArePaintedWithAndOrOnTheirBackground)
{
    // Black on the left, white on the right.
    const QString pic = Picture(QStringLiteral("mono.bmp"), Bmp1(20, 20, [](int32_t x, int32_t) { return x >= 10; }));
    struct Case {
        const char* painter;
        int32_t lBackColor;
        int32_t right;   // what the picture's white parts show
    };
    const Case cases[] = {
        {"centred", -1, kBack},          // AND: the surface shows through
        {"centred", 0x0000FF, 0x0000FF}, // the device colour red, not blue
        {"zoomed", -1, kBack},
        {"zoomed", 0x20C040, 0x20C040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.painter << " " << std::hex << c.lBackColor);
        Dest().Cls();
        C_Image image;
        Show(image, pic);
        if (std::string(c.painter) == "centred")
            image.PaintPictureCentered(Dest(), 0, 0, 100, 100, c.lBackColor);
        else
            EXPECT_TRUE(image.PaintPictureZoomed(Dest(), m_scratch, platform::vbPixels, 0, 0, 100, 100, c.lBackColor));
        EXPECT_EQ(At(20, 50), 0);
        EXPECT_EQ(At(80, 50), c.right);
        EXPECT_EQ(At(150, 50), kBack);
    }
    EXPECT_TRUE(QFile::exists(GamesFolder() + QStringLiteral("/TempImage.bmp")));
}

TEST_F(PaintTest, AMissingPictureIsReportedOncePerPath)
{
    const QString pic = Picture(QStringLiteral("gone.bmp"), Bmp24(4, 4, [](int32_t, int32_t) { return kGreen; }));
    C_Image image;
    Show(image, pic);
    ASSERT_TRUE(QFile::remove(pic));
    boxes.Queue(platform::vbOK);
    boxes.Queue(platform::vbOK);
    image.PaintPictureCentered(Dest(), 0, 0, 100, 100, -1);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].prompt, QStringLiteral("The file named '") + pic
                                         + QStringLiteral("' was not found on the disk.\r\nThe area will be left empty."));
    EXPECT_EQ(boxes.shown[0].style, platform::vbOKOnly);
    EXPECT_EQ(boxes.shown[1].style, platform::vbOKOnly | platform::vbExclamation);
    EXPECT_EQ(image.BadPath(), pic);
    // Later paintings of the same path are silent and leave the area alone.
    image.PaintPictureCentered(Dest(), 0, 0, 100, 100, -1);
    EXPECT_FALSE(image.PaintPictureZoomed(Dest(), m_scratch, platform::vbPixels, 0, 0, 100, 100, -1));
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(Painted(), Box{});
}

TEST_F(PaintTest, AnUnreadablePictureIsReportedOncePerPath)
{
    const QString pic = Picture(QStringLiteral("bad.bmp"), QByteArray("not a picture at all"));
    C_Image image;
    Show(image, pic);
    boxes.Queue(platform::vbOK);
    boxes.Queue(platform::vbOK);
    EXPECT_FALSE(image.PaintPictureZoomed(Dest(), m_scratch, platform::vbPixels, 0, 0, 100, 100, -1));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].prompt.startsWith(QStringLiteral("The image named '") + pic
                                                 + QStringLiteral("' could not be loaded.\r\n\r\nThe following errror was reported:\r\n\r\n")));
    EXPECT_TRUE(boxes.shown[0].prompt.endsWith(QStringLiteral("\r\n\r\nThe area will be left empty.")));
    image.PaintPictureCentered(Dest(), 0, 0, 100, 100, -1);
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(Painted(), Box{});
}

TEST_F(PaintTest, APictureTooLargeIsReportedWithItsSizeUnderTheMessagesOwnLines)
{
    // A 24-bit BMP whose header claims 20000 x 20000 pixels, in a few bytes.
    QByteArray bytes = Bmp24(1, 1, [](int32_t, int32_t) { return kGreen; });
    qToLittleEndian<qint32>(20000, bytes.data() + 18);
    qToLittleEndian<qint32>(20000, bytes.data() + 22);
    const QString pic = Picture(QStringLiteral("huge.bmp"), bytes);
    C_Image image;
    Show(image, pic);
    boxes.Queue(platform::vbOK);
    boxes.Queue(platform::vbOK);
    image.PaintPictureCentered(Dest(), 0, 0, 100, 100, -1);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].prompt,
              QStringLiteral("The image named '") + pic
                  + QStringLiteral("' could not be loaded.\r\n\r\nThe following errror was reported:\r\n\r\n"
                                   "Picture too large: 20000 x 20000 pixels (the largest picture read has 67,108,864 "
                                   "pixels)\r\n\r\nThe area will be left empty."));
    EXPECT_TRUE(boxes.shown[1].prompt.startsWith(QStringLiteral("The file named '") + pic
                                                 + QStringLiteral("' is invalid or does not exist.")));
    EXPECT_EQ(Painted(), Box{});
}

TEST_F(PaintTest, DecodedPicturesKeptHoldNoMoreBytesThanTheirBudget)
{
    // Pictures of 100 x 100 hold 40,000 bytes each: the budget keeps two.
    C_Image::ForgetDecodedPictures();
    C_Image::SetDecodedPictureBudget(100000);
    const int32_t colours[] = {kRed, kGreen, kBlue, kYellow, kWhite};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        C_Image image;
        const int32_t c = colours[i];
        Show(image, Picture(QStringLiteral("pic%1.bmp").arg(i), Bmp24(100, 100, [c](int32_t, int32_t) { return c; })));
        image.PaintPictureCentered(Dest(), 0, 0, 100, 100, -1);
        EXPECT_EQ(At(50, 50), c);
        EXPECT_EQ(C_Image::DecodedPictureBytes(), std::min(i + 1, 2) * 40000);
    }
    // One larger than the whole budget is painted and not kept; the others
    // stay.
    C_Image large;
    Show(large, Picture(QStringLiteral("large.bmp"), Bmp24(200, 200, [](int32_t, int32_t) { return kGreen; })));
    large.PaintPictureCentered(Dest(), 0, 0, 100, 100, -1);
    EXPECT_EQ(At(50, 50), kGreen);
    EXPECT_EQ(C_Image::DecodedPictureBytes(), 80000);
    // A smaller budget gives up pictures at once.
    C_Image::SetDecodedPictureBudget(50000);
    EXPECT_EQ(C_Image::DecodedPictureBytes(), 40000);
    C_Image::SetDecodedPictureBudget(C_Image::kDecodedPictureBudget);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PaintTest, TheScratchBoxTakesAPicturesSizeWithoutPixelsOfThatSize)
{
    PictureBox box(10, 10, true);
    box.LetPicture(platform::Picture(QImage(3000, 2000, QImage::Format_RGB32)));
    EXPECT_EQ(box.WidthPx(), 3000);
    EXPECT_EQ(box.HeightPx(), 2000);
    EXPECT_FLOAT_EQ(box.Width(), static_cast<float>(3000 * platform::Screen().twipsPerPixelX));
    EXPECT_LE(box.Image().sizeInBytes(), 10 * 10 * 4);
    // A size set in twips is the box's own again.
    box.LetWidth(static_cast<float>(20 * platform::Screen().twipsPerPixelX));
    EXPECT_EQ(box.WidthPx(), 20);
    EXPECT_EQ(box.HeightPx(), 2000);
    EXPECT_EQ(box.Image().size(), QSize(20, 2000));
}

TEST_F(PaintTest, TheBoardShowsThumbnailsAndCornerThreeTheFixedPicture)
{
    basQRIM::BoardBackColor = 0x102030;
    const QString pic = Picture(QStringLiteral("four.bmp"), FourColours(100, 100));
    WriteFile(ProgramFolder() + QStringLiteral("/fate.dat"), Bmp24(50, 50, [](int32_t, int32_t) { return kBlue; }));

    // A space on the top side: its thumbnail, upside down, fitted in the box.
    C_Image space;
    Show(space, pic, QStringLiteral("Space"), 15);
    space.DrawBitmapToScreen(Dest(), 100, 100, 50, 50);
    EXPECT_EQ(Painted(), (Box{100, 100, 149, 149}));
    EXPECT_EQ(At(140, 140), kRed);
    EXPECT_EQ(At(110, 110), kYellow);

    // Corner 3: the program folder's fate.dat, though its thumbnail exists.
    Dest().Cls();
    C_Image fate;
    Show(fate, pic, QStringLiteral("Corner"), 3);
    fate.DrawBitmapToScreen(Dest(), 0, 0, 60, 60);
    EXPECT_TRUE(QFile::exists(fate.Thumbname()));
    EXPECT_EQ(Painted(), (Box{0, 0, 59, 59}));
    EXPECT_EQ(At(30, 30), kBlue);

    // No picture: nothing; a token or note reference is refused.
    Dest().Cls();
    C_Image empty;
    empty.SpaceOrCorner = QStringLiteral("Space");
    empty.DrawBitmapToScreen(Dest(), 0, 0, 60, 60);
    EXPECT_EQ(Painted(), Box{});
    C_Image token;
    Show(token, pic, QStringLiteral("Token"), 0);
    ExpectError(vb::ErrUnexpectedValue, [&] { token.DrawBitmapToScreen(Dest(), 0, 0, 60, 60); });
}

TEST_F(PaintTest, ADamagedThumbnailTheProgramDidNotBuildIsBuiltAgain)
{
    const QString pic = Picture(QStringLiteral("four.bmp"), FourColours(100, 100));
    C_Image space;
    Show(space, pic, QStringLiteral("Space"), 2);
    // Newer than its picture, but not a thumbnail the program built.
    const QString thumb = WriteFile(space.Thumbname(), QByteArray("damaged"));
    QFile f(thumb);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QFileInfo(pic).lastModified().addSecs(10), QFileDevice::FileModificationTime));
    f.close();
    space.DrawBitmapToScreen(Dest(), 0, 0, 60, 60);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_NE(Painted(), Box{});
    EXPECT_NE(BmpFile::Read(thumb).bytes, QByteArray("damaged"));
}

} // namespace
