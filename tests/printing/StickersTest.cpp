// The stickers: bitmap sizes of the sticker generators on a fixed screen,
// the space and corner stickers placed on a 600-dpi recording printer, the
// picture fitted into the upper half and the text below it, the corner's
// cut line inside its bitmap, the full space card and the token disc.

#include "PrintingFixture.h"

#include "board/basPosit.h"
#include "foundation/basQRIM.h"
#include "model/frmBMP.h"
#include "platform/App.h"
#include "platform/vbrt.h"
#include "printing/CanvasGenerators.h"
#include "printing/clsRenderDestination.h"

#include <QFileInfo>
#include <functional>

namespace {

using namespace printingtest;
using namespace CanvasGenerators;

constexpr int32_t kGreen = 0x00C0A0;   // a device colour (BGR)
constexpr QRgb kGreenRgb = qRgb(0xA0, 0xC0, 0x00);

QRgb Rgb(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }

// The rectangle of a recorded item in 600-dpi pixels.
std::vector<int32_t> Rect(const PrintedItem& it) { return {Dots(it.x), Dots(it.y), Dots(it.w), Dots(it.h)}; }

class StickersTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        basQRIM::GreenSheetColor = kGreen;
        for (int16_t i = 0; i < 28; ++i) {
            C_Space& s = basPosit::Spaces(i);
            s.Font().Load(QStringLiteral("Arial"), false, true, 20);
            s.LetTextAll(QStringLiteral("Main\r\nStreet"));
            s.LetTextSize(0.02f);
        }
        for (int16_t i = 0; i < 4; ++i) {
            C_Corner& c = basPosit::Corners(i);
            c.Font().Load(QStringLiteral("Arial"), false, true, 20);
            c.LetTextAll(0, QStringLiteral("GO"));
            c.LetTextSize(0, 0.05f);
        }
    }
    static void Screen(int32_t w, int32_t h)
    {
        platform::ScreenInfo s;
        s.widthPx = w;
        s.heightPx = h;
        platform::SetScreen(s);
    }
    // A w x h picture file of one colour (format: 24-bit or one-bit BMP).
    QString Picture(const QString& name, int w, int h, QImage::Format format = QImage::Format_RGB32)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(qRgb(255, 0, 0));
        const QString path = Games(name);
        EXPECT_TRUE(img.convertToFormat(format).save(path, "BMP"));
        return path;
    }
    clsRenderDestination OnPrinter()
    {
        clsRenderDestination d;
        d.Init(*printer, 1.0);
        return d;
    }
};

TEST_F(StickersTest, GeneratorsMakeBitmapsOfTheirSizeAtTheScaleTheScreenAllows)
{
    struct Case {
        const char* what;
        std::function<bool(const QString&)> generate;
        int32_t screenHeight;
        QSize size;
    };
    const std::vector<Case> cases = {
        {"space sticker", [](const QString& p) { return GenerateSpaceStickerImage(p, 1); }, 768, {475, 527}},
        // maxH 526 < 527: scale 3 x 526 / 527.
        {"space sticker", [](const QString& p) { return GenerateSpaceStickerImage(p, 1); }, 550, {474, 526}},
        {"corner", [](const QString& p) { return GenerateCornerImage(p, 0); }, 768, {612, 612}},
        {"corner", [](const QString& p) { return GenerateCornerImage(p, 0); }, 600, {576, 576}},
        {"full space", [](const QString& p) { return GenerateSpaceFullImage(p, 1); }, 1000, {475, 810}},
        {"full space", [](const QString& p) { return GenerateSpaceFullImage(p, 1); }, 768, {436, 744}},
        {"token", [](const QString& p) { return GenerateTokenImage(p, 0); }, 768, {266, 266}},
        {"token", [](const QString& p) { return GenerateTokenImage(p, 0); }, 400, {266, 266}},
    };
    for (const Case& c : cases) {
        Screen(1280, c.screenHeight);
        const QString path = Games(QStringLiteral("Sticker.bmp"));
        ASSERT_TRUE(c.generate(path)) << c.what;
        EXPECT_EQ(QImage(path).size(), c.size) << c.what << " on a screen " << c.screenHeight << " high";
        EXPECT_EQ(frmBMP::Default().WindowState(), frmBMP::vbNormal) << c.what;
    }
}

TEST_F(StickersTest, SpaceStickerIsPaintedAtItsPlaceFramedByTheCutLineAndItsFileDeleted)
{
    clsRenderDestination d = OnPrinter();
    d.SpaceStickerUsingBMP(3, 1.0, 2.0);
    const auto pics = printer->Items(Kind::Picture);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(Rect(pics[0]), std::vector<int32_t>({600, 1200, 990, 1098}));
    EXPECT_EQ(pics[0].picture.size(), QSize(475, 527));
    EXPECT_FALSE(QFileInfo::exists(Games(QStringLiteral("SpaceImage.bmp"))));
    // Dashes one pixel outside the picture on all four sides.
    int32_t l = INT32_MAX, t = INT32_MAX, r = 0, b = 0;
    for (const PrintedItem& line : printer->Items(Kind::Line)) {
        l = std::min({l, Dots(line.x), Dots(line.x + line.w)});
        t = std::min({t, Dots(line.y), Dots(line.y + line.h)});
        r = std::max({r, Dots(line.x), Dots(line.x + line.w)});
        b = std::max({b, Dots(line.y), Dots(line.y + line.h)});
    }
    EXPECT_EQ(std::vector<int32_t>({l, t, r, b}), std::vector<int32_t>({599, 1199, 1591, 2299}));

    // The edition "8" sizes give a sticker of 1.36 x 2.125 inches.
    printer->items.clear();
    basQRIM::LayoutDimensions.SpaceStickerWidth = 1.36;
    basQRIM::LayoutDimensions.SpaceStickerHeight = 2.125;
    d.SpaceStickerUsingBMP(3, 0.5, 0.5);
    ASSERT_EQ(printer->Items(Kind::Picture).size(), 1u);
    EXPECT_EQ(Rect(printer->Items(Kind::Picture)[0]), std::vector<int32_t>({300, 300, 816, 1275}));
}

TEST_F(StickersTest, CornerStickerIsPaintedWithoutAFrameOfItsOwnAndItsFileDeleted)
{
    for (const char* edition : {"8", "2"}) {
        basQRIM::GameVersion = QString::fromLatin1(edition);
        printer->items.clear();
        clsRenderDestination d = OnPrinter();
        d.CornerStickerUsingBMP(1, 2.55, 5.85);
        const auto pics = printer->Items(Kind::Picture);
        ASSERT_EQ(pics.size(), 1u) << edition;
        EXPECT_EQ(Rect(pics[0]), std::vector<int32_t>({1530, 3510, 1275, 1275})) << edition;
        EXPECT_TRUE(printer->Items(Kind::Line).empty()) << edition;
        EXPECT_FALSE(QFileInfo::exists(Games(QStringLiteral("CornerImage1.bmp"))));
    }
}

TEST_F(StickersTest, WholePictureIsFittedIntoTheUpperHalfAndTheTextGoesBelowIt)
{
    // The sticker (1.65 x 1.83 inches at 600 dpi) at the page's corner: the
    // area is 966 x 537 pixels below a 12-pixel border.
    struct Case {
        int w, h;
        std::vector<int32_t> rect;
    };
    clsRenderDestination d = OnPrinter();
    C_Space& space = basPosit::Spaces(5);
    for (const Case& c : {Case{200, 100, {24, 39, 966, 483}},   // wider than the area: its full width
                          Case{100, 100, {239, 12, 537, 537}},  // square: the area's full height
                          Case{966, 537, {24, 12, 966, 537}}})  // the area's own proportions
    {
        printer->items.clear();
        space.Image().LetFullPath(Picture(QStringLiteral("Pic.bmp"), c.w, c.h));
        const bool ok = d.SpaceStickerImageV5(5, 0, 0);
        ASSERT_TRUE(ok);
        d.SpaceStickerText(5, 0, 0, ok);
        ASSERT_EQ(printer->Items(Kind::Picture).size(), 1u);
        EXPECT_EQ(Rect(printer->Items(Kind::Picture)[0]), c.rect) << c.w << " x " << c.h;
        const auto texts = printer->Items(Kind::Text);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_GE(Dots(texts[0].y), 561);   // below half the height and the border
    }

    // No picture: nothing drawn, the text block centred in the whole height.
    printer->items.clear();
    space.Image().LetFullPath(QString());
    EXPECT_FALSE(d.SpaceStickerImageV5(5, 0, 0));
    d.SpaceStickerText(5, 0, 0, false);
    EXPECT_TRUE(printer->Items(Kind::Picture).empty());
    const auto texts = printer->Items(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_LT(Dots(texts[0].y), 549);
    EXPECT_GT(Dots(texts[1].y + texts[1].h), 549);

    // A picture that cannot be loaded is reported once and counts as none.
    boxes.allowUnexpected = true;
    space.Image().LetFullPath(WriteFile(Games(QStringLiteral("Broken.bmp")), "not a picture"));
    boxes.shown.clear();
    EXPECT_FALSE(d.SpaceStickerImageV5(5, 0, 0));
    EXPECT_FALSE(d.SpaceStickerImageV5(5, 0, 0));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(StickersTest, OneBitPictureTakesTheSheetColourAsItsBackground)
{
    QImage mono(40, 20, QImage::Format_Mono);
    mono.fill(1);
    mono.setColor(0, qRgb(0, 0, 0));
    mono.setColor(1, qRgb(255, 255, 255));
    for (int x = 0; x < 10; ++x)
        mono.setPixel(x, 10, 0);
    const QString path = Games(QStringLiteral("Mono.bmp"));
    ASSERT_TRUE(mono.save(path, "BMP"));
    basPosit::Corners(2).Image().LetFullPath(path);
    clsRenderDestination d = OnPrinter();
    ASSERT_TRUE(d.CornerStickerImageV5(2, 0, 0));
    const auto pics = printer->Items(Kind::Picture);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(Rgb(pics[0].picture, 30, 2), kGreenRgb);
    EXPECT_EQ(Rgb(pics[0].picture, 2, 10), qRgb(0, 0, 0));
    // Twice as wide as high: the whole area of 2.21 x 1.105 inches, from
    // nearest(12 + (1276 - 1326) / 2) = -13.
    EXPECT_EQ(Rect(pics[0]), std::vector<int32_t>({-13, 12, 1326, 663}));
}

TEST_F(StickersTest, CornerCutLineIsSeenOnEveryEdgeOfItsBitmapOutsideEdition8)
{
    // The dashes start at each corner, so every edge's first pixel is black;
    // in edition "8" the sticker has no cut line.
    struct Case {
        const char* edition;
        bool framed;
    };
    const QString path = Games(QStringLiteral("Corner.bmp"));
    for (const Case& c : {Case{"2", true}, Case{"2A", true}, Case{"8", false}}) {
        basQRIM::GameVersion = QString::fromLatin1(c.edition);
        ASSERT_TRUE(GenerateCornerImage(path, 0));
        const QImage img(path);
        ASSERT_EQ(img.size(), QSize(612, 612));
        const int last = 611;
        const QRgb black = qRgb(0, 0, 0);
        for (const QPoint& p : {QPoint(5, 0), QPoint(0, 5), QPoint(5, last), QPoint(last, 5), QPoint(last - 5, last),
                                QPoint(last, last - 5)}) {
            EXPECT_EQ(Rgb(img, p.x(), p.y()) == black, c.framed)
                << c.edition << " at " << p.x() << ", " << p.y();
        }
        // A gap of the dashes shows the sheet colour.
        EXPECT_EQ(Rgb(img, 40, 0), kGreenRgb);
        EXPECT_EQ(Rgb(img, 306, 100), kGreenRgb);
    }
}

TEST_F(StickersTest, ZoomedPictureSquareOfEdition8)
{
    // The corner's square: side nearest(2.025 x 600 / 2) = 608 at
    // (0.05 + 2.025 / 4) inches across and 0.05 inch down.
    basPosit::Corners(0).Image().LetFullPath(Picture(QStringLiteral("Sq.bmp"), 50, 50));
    clsRenderDestination d = OnPrinter();
    ASSERT_TRUE(d.CornerStickerImageV6(frmBMP::Default().picOriginal, 0, 0.05, 0.05));
    // The space's: half the sticker's height (2.125 / 2 inch), centred
    // across 1.36 inches.
    basQRIM::LayoutDimensions.SpaceStickerWidth = 1.36;
    basQRIM::LayoutDimensions.SpaceStickerHeight = 2.125;
    basPosit::Spaces(0).Image().LetFullPath(Picture(QStringLiteral("Sq.bmp"), 50, 50));
    ASSERT_TRUE(d.SpaceStickerImageV6(frmBMP::Default().picOriginal, 0, 0.145, 0.5625));
    const auto pics = printer->Items(Kind::Picture);
    ASSERT_EQ(pics.size(), 2u);
    EXPECT_EQ(Rect(pics[0]), std::vector<int32_t>({334, 30, 608, 608}));
    EXPECT_EQ(Rect(pics[1]), std::vector<int32_t>({176, 338, 638, 638}));
}

TEST_F(StickersTest, FullSpaceCardHasItsBandAndCaptionOnlyWhenAGroupColourIsSet)
{
    const QString path = Games(QStringLiteral("Full.bmp"));
    Screen(1280, 1000);
    C_Space& space = basPosit::Spaces(1);
    space.Cost = QStringLiteral("$60");
    space.CostColor = 0xFFFFFF;
    for (int32_t colour : {0x0000FF, -1}) {
        space.SpaceColor = colour;
        ASSERT_TRUE(GenerateSpaceFullImage(path, 1));
        const QImage img(path);
        ASSERT_EQ(img.size(), QSize(475, 810));
        EXPECT_EQ(Rgb(img, 20, 60), colour == -1 ? kGreenRgb : qRgb(255, 0, 0));
        EXPECT_EQ(Rgb(img, 3, 400), qRgb(0, 0, 0));     // the frame
        EXPECT_EQ(Rgb(img, 237, 780), kGreenRgb);       // the card
        int white = 0;   // the caption, in the band
        for (int y = 32; y < 104; ++y)
            for (int x = 150; x < 325; ++x)
                white += Rgb(img, x, y) == qRgb(255, 255, 255);
        EXPECT_GT(white, 200) << colour;
    }
}

TEST_F(StickersTest, TokenIsADiscOnWhiteAndAFailedRenderLeavesNoOlderToken)
{
    C_Token& token = basPosit::Tokens(2);
    token.BackColor = 0x00FF00;
    const QString path = Games(QStringLiteral("TokenBMP2.bmp"));
    ASSERT_TRUE(GenerateTokenImage(path, 2));
    const QImage img(path);
    EXPECT_EQ(Rgb(img, 2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(Rgb(img, 133, 133), qRgb(0, 255, 0));
    EXPECT_EQ(Rgb(img, 133, 5), qRgb(0, 255, 0));
    EXPECT_EQ(platform::ScreenMousePointer(), platform::vbDefault);

    EXPECT_THROW(GenerateTokenImage(path, 6), vb::Error);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(basErrLog::CallStack().contains(QStringLiteral("frmBMP!GenerateTokenImage")));
}

} // namespace
