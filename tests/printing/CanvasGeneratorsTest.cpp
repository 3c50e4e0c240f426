// The print-item generators on the canvas: the scale chosen by the screen,
// fitted and centred text, single lines drawn in bands and joined, the money
// note picture, and the single-line labels of the render destination.

#include "PrintingFixture.h"

#include "board/basPosit.h"
#include "foundation/basErrLog.h"
#include "platform/App.h"
#include "platform/vbrt.h"
#include "printing/CanvasGenerators.h"
#include "printing/clsRenderDestination.h"

#include <QFileInfo>

namespace {

using namespace printingtest;
using namespace CanvasGenerators;

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kWhite = 0xFFFFFF;

// The bits per pixel of a BMP file's header.
int BitCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = f.read(30);
    return head.size() < 30 ? 0 : static_cast<uint8_t>(head[28]) | (static_cast<uint8_t>(head[29]) << 8);
}

// The smallest rectangle holding every pixel that is not the colour.
QRect Ink(const QImage& img, QRgb background)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) | 0xFF000000u) != (background | 0xFF000000u))
                r |= QRect(x, y, 1, 1);
    return r;
}

class CanvasGeneratorsTest : public PrintingTest {
protected:
    static void Screen(int32_t w, int32_t h)
    {
        platform::ScreenInfo s;
        s.widthPx = w;
        s.heightPx = h;
        platform::SetScreen(s);
    }
};

TEST_F(CanvasGeneratorsTest, TextImageIsMadeAtTheLargestScaleTheScreenAllowsWithTheBlockCentred)
{
    struct Case {
        double w, h;
        QSize size;
    };
    // On 1024 x 768: 2.5 inches at scale 3 is 720 wide; 4 inches would be
    // 1152 > 1016, so the scale drops to 1016 x 3 / 1152; 3 inches high would
    // be 864 > 744.
    for (const Case& c : {Case{2.5, 0.125, {720, 36}}, Case{4.0, 0.125, {1016, 32}}, Case{1.0, 3.0, {248, 744}}}) {
        const QString path = Games(QStringLiteral("TempText.bmp"));
        ASSERT_TRUE(GenerateTextImage(path, c.w, c.h, QStringLiteral("Go"), QStringLiteral("Arial"), true, false,
                                      0.1, kRed, kWhite));
        EXPECT_EQ(QImage(path).size(), c.size) << c.w << " x " << c.h;
        EXPECT_EQ(BitCount(path), 24);
    }

    const QString path = Games(QStringLiteral("Centred.bmp"));
    ASSERT_TRUE(GenerateTextImage(path, 2.0, 1.0, QStringLiteral("Pay\r\nTwice"), QStringLiteral("Arial"), false,
                                  false, 0.2, kRed, kWhite));
    const QImage img(path);
    const QRect ink = Ink(img, qRgb(255, 255, 255));
    EXPECT_NEAR(ink.center().x(), img.width() / 2.0, 4);
    EXPECT_NEAR(ink.center().y(), img.height() / 2.0, 12);
    int red = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            red += (img.pixel(x, y) & 0xFFFFFFu) == 0xFF0000u;
    EXPECT_GT(red, 100);
    // Two lines of about 0.2 inch at 288 pixels per inch.
    EXPECT_GT(ink.height(), 0.2 * 288);
}

TEST_F(CanvasGeneratorsTest, ManyLinesShrinkToTheBoxAndAnEmptyTextGivesTheBackgroundAlone)
{
    const QString path = Games(QStringLiteral("Low.bmp"));
    ASSERT_TRUE(GenerateTextImage(path, 1.0, 0.25, QStringLiteral("One\r\nTwo\r\nThree\r\nFour long line here"),
                                  QStringLiteral("Arial"), false, false, 0.2, 0, kWhite));
    QImage img(path);
    const QRect ink = Ink(img, qRgb(255, 255, 255));
    EXPECT_TRUE(img.rect().contains(ink));
    EXPECT_LE(ink.width(), img.width() * 0.95 + 1);

    ASSERT_TRUE(GenerateTextImage(path, 1.0, 0.25, QString(), QStringLiteral("Arial"), false, false, 0.2, 0, 0x00FF00));
    img = QImage(path);
    EXPECT_EQ(img.size(), QSize(288, 72));
    EXPECT_TRUE(Ink(img, qRgb(0, 255, 0)).isNull());
}

// Glyphs reach past their cells: italic overhangs at the ends of a line and
// tails below the descent. However the block is fitted (by the height of
// its cells, by its widest line, or not at all), its ink stays inside the
// image with 2.5 % of the height free on every side, and a block that had
// to shrink for it still nearly fills the image.
TEST_F(CanvasGeneratorsTest, AFittedBlocksInkStaysInsideItsImage)
{
    struct Case {
        const char* text;
        double w, h, size;
        const char* family;
        bool bold, italic;
        double fill;   // share of the image's width or height the ink at least spans
    };
    const Case cases[] = {
        // The red box sides of the paper kits: lines as high as the box.
        {"Ein Spiel\r\nfür Élise's Freunde", 3.6, 0.9, 0.9, "Times New Roman", true, true, 0.85},
        {"für Élise's\r\nFreunde", 3.6, 0.9, 0.9, "Times New Roman", true, true, 0.85},
        {"für Élise's Freunde", 3.6, 0.9, 0.9, "Times New Roman", true, true, 0.85},
        // A short line whose first and last glyphs overhang its advance.
        {"jeff", 1.0, 0.9, 0.9, "Times New Roman", true, true, 0.85},
        {"jiff", 1.0, 0.9, 0.9, "Courier New", false, true, 0.8},
        // Lines lower than the box, as on the sticker sheets.
        {"Ein Spiel\r\nfür Élise's Freunde", 1.75, 0.571, 0.2, "Times New Roman", true, true, 0},
        {"Quay\r\nJetty", 2.5, 0.5, 0.5, "Arial", true, false, 0.8},
    };
    const QString path = Games(QStringLiteral("Ink.bmp"));
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::string what = text.toStdString() + " in " + std::to_string(c.w) + " x " + std::to_string(c.h);
        ASSERT_TRUE(GenerateTextImage(path, c.w, c.h, text, QString::fromLatin1(c.family), c.bold, c.italic, c.size,
                                      0, kRed));
        const QImage img(path);
        const QRect ink = Ink(img, qRgb(255, 0, 0));
        ASSERT_FALSE(ink.isNull()) << what;
        const int m = static_cast<int>(img.height() * 0.025);
        EXPECT_TRUE(img.rect().adjusted(m, m, -m, -m).contains(ink))
            << what << ": ink " << ink.left() << "," << ink.top() << " to " << ink.right() << "," << ink.bottom()
            << " in " << img.width() << " x " << img.height();
        EXPECT_GE(std::max(ink.width() / double(img.width()), ink.height() / double(img.height())), c.fill) << what;
    }
}

// A single line's picture is one fitted cell high and as wide as its
// advance (a twentieth wider when slanted), and its glyphs reach past both.
// However it is fitted, its ink stays inside the picture, off the outermost
// rows and columns, and a line that had to shrink for it still nearly fills
// the picture; a line whose ink lies inside as fitted is drawn as fitted.
TEST_F(CanvasGeneratorsTest, ASingleLinesInkStaysInsideItsImage)
{
    struct Case {
        const char* text;
        double w, h;
        const char* family;
        bool bold, italic;
        double fill;   // share of the image's width or height the ink at least spans
        QRect asFitted;   // the ink of a line drawn as fitted (null: not checked)
    };
    const Case cases[] = {
        // The red box top subtitle of the paper kits: the f's tail reaches
        // below the descent.
        {"für Élise's Freunde", 9.753, 0.618, "Times New Roman", true, true, 0.9, {}},
        // Lines as wide as their advance, hooks past the slant allowance.
        {"f", 0, 0.618, "Times New Roman", true, true, 0.75, {}},
        {"jeff", 0, 0.618, "Times New Roman", true, true, 0.9, {}},
        // A game name label whose glyphs lie inside their cells.
        {"Ein Spiel für Élise's Freunde", 0, 1.436, "Arial", false, false, 0.95, QRect(QPoint(18, 8), QPoint(2758, 245))},
    };
    const QString path = Games(QStringLiteral("InkLine.bmp"));
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::string what = text.toStdString() + " in " + std::to_string(c.w) + " x " + std::to_string(c.h);
        ASSERT_TRUE(GenerateSingleLineImage(path, c.w, c.h, text, QString::fromLatin1(c.family), c.bold, c.italic, kRed,
                                            kWhite));
        const QImage img(path);
        const QRect ink = Ink(img, qRgb(255, 255, 255));
        ASSERT_FALSE(ink.isNull()) << what;
        EXPECT_TRUE(img.rect().adjusted(1, 1, -1, -1).contains(ink))
            << what << ": ink " << ink.left() << "," << ink.top() << " to " << ink.right() << "," << ink.bottom()
            << " in " << img.width() << " x " << img.height();
        EXPECT_GE(std::max(ink.width() / double(img.width()), ink.height() / double(img.height())), c.fill) << what;
        if (!c.asFitted.isNull()) {
            EXPECT_EQ(ink, c.asFitted) << what;
        }
    }
}

TEST_F(CanvasGeneratorsTest, SingleLineImageIsAtLeastTheWidthAskedWithTheLineCentred)
{
    const QString path = Games(QStringLiteral("Line.bmp"));
    const QString text = QStringLiteral("Main\r\nStreet");
    ASSERT_TRUE(GenerateSingleLineImage(path, 0, 0.2, text, QStringLiteral("Arial"), false, false, 0, kWhite));
    const QImage plain(path);
    EXPECT_NEAR(plain.height(), 60, 1);   // 300 pixels per inch
    const QRect ink = Ink(plain, qRgb(255, 255, 255));
    EXPECT_LE(ink.left(), 8);
    EXPECT_GE(ink.right(), plain.width() - 8);

    ASSERT_TRUE(GenerateSingleLineImage(path, 0, 0.2, text, QStringLiteral("Arial"), false, true, 0, kWhite));
    EXPECT_NEAR(QImage(path).width(), plain.width() * 1.05, 2);

    ASSERT_TRUE(GenerateSingleLineImage(path, 3.0, 0.2, text, QStringLiteral("Arial"), false, false, 0, kWhite));
    const QImage wide(path);
    EXPECT_EQ(wide.width(), 900);
    EXPECT_NEAR(Ink(wide, qRgb(255, 255, 255)).center().x(), 450, 3);

    ASSERT_TRUE(GenerateSingleLineImage(path, 0, 0.2, QString(), QStringLiteral("Arial"), false, false, 0, kWhite));
    EXPECT_EQ(QImage(path).width(), 1);
}

TEST_F(CanvasGeneratorsTest, ALineWiderThanTheScreenIsDrawnInBandsAndJoinedUnbroken)
{
    const QString text = QStringLiteral("Boardwalk Harbour Lights and the Old Mill Road");
    const QString whole = Games(QStringLiteral("Whole.bmp"));
    const QString banded = Games(QStringLiteral("Banded.bmp"));
    Screen(4000, 3000);
    ASSERT_TRUE(GenerateSingleLineImage(whole, 0, 0.1, text, QStringLiteral("Arial"), true, false, 0, kWhite));
    // A screen 400 pixels wide (392 usable) needs two bands at the same
    // line height.
    Screen(400, 3000);
    ASSERT_TRUE(GenerateSingleLineImage(banded, 0, 0.1, text, QStringLiteral("Arial"), true, false, 0, kWhite));
    const QImage a(whole), b(banded);
    ASSERT_GT(a.width(), 392);
    ASSERT_LT(a.width(), 2 * 392);
    EXPECT_EQ(a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32));

    // A line too long for two bands on a low screen lowers the line height
    // to floor(maxH / bands).
    Screen(400, 300);
    ASSERT_TRUE(GenerateSingleLineImage(banded, 0, 0.49, text, QStringLiteral("Arial"), true, false, 0, kWhite));
    const QImage low(banded);
    EXPECT_LT(low.height(), 138);   // two bands would be 138 pixels each
    EXPECT_GT(low.width(), 392);
}

TEST_F(CanvasGeneratorsTest, MoneyPictureFollowsTheScreensWidthAndAFailedRenderLeavesNoOldPicture)
{
    basPosit::MoneyNotes(1).BackColor = 0x00FFFF;
    const QString path = Games(QStringLiteral("MoneyImage.bmp"));
    boxes.allowUnexpected = true;   // the blank note frame is not in this program folder
    ASSERT_TRUE(GenerateMoneyImage(path, 1));
    EXPECT_EQ(QImage(path).size(), QSize(720, 384));
    EXPECT_EQ(QImage(path).pixel(5, 200) | 0xFF000000u, qRgb(255, 255, 0) | 0xFF000000u);
    Screen(600, 768);
    ASSERT_TRUE(GenerateMoneyImage(path, 1));
    EXPECT_EQ(QImage(path).width(), 592);

    EXPECT_THROW(GenerateMoneyImage(path, 7), vb::Error);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(basErrLog::CallStack().contains(QStringLiteral("frmBMP!GenerateMoneyImage")));
}

class SingleLineTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        dest.Init(*printer, 1.0);
        for (int16_t i : {2, 3, 6}) {
            basPosit::SpecialTexts[static_cast<size_t>(i)] = {};
            basPosit::SpecialTexts[static_cast<size_t>(i)].Text = QStringLiteral("Game\r\nName");
        }
    }
    void Line(int16_t slot, double margin)
    {
        dest.SingleLine(slot, QStringLiteral("Arial"), true, false, 1.0, 2.0, 3.0, 0.5, 0.3, margin, kRed, 0x00FF00);
    }
    clsRenderDestination dest;
};

TEST_F(SingleLineTest, OtherSlotsRenderTheirLineHereAndDeleteIt)
{
    Line(6, 0.05);
    EXPECT_FALSE(QFileInfo::exists(Games(QStringLiteral("TempTextBMP6.temp"))));
    const auto fills = printer->Items(Kind::FilledBox);
    const auto pics = printer->Items(Kind::Picture);
    ASSERT_EQ(fills.size(), 1u);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(std::vector<int32_t>({Dots(fills[0].x), Dots(fills[0].y), Dots(fills[0].w), Dots(fills[0].h)}),
              std::vector<int32_t>({600, 1200, 1800, 300}));
    // The picture fills the box less a 0.05-inch strip on every side.
    EXPECT_EQ(std::vector<int32_t>({Dots(pics[0].x), Dots(pics[0].y), Dots(pics[0].w), Dots(pics[0].h)}),
              std::vector<int32_t>({630, 1230, 1740, 240}));
    EXPECT_EQ(fills[0].color, 0x00FF00);
    // The font and text colour stay on the printer.
    EXPECT_EQ(printer->ForeColor(), kRed);
    EXPECT_TRUE(printer->FontBold());
    EXPECT_FLOAT_EQ(printer->FontSize(), static_cast<float>(112 * dest.FontFactor()));
}

TEST_F(SingleLineTest, TitleSlotsPaintTheSheetsPicturesAndAMissingOneLeavesTheFilledBox)
{
    const QString two = Games(QStringLiteral("TempBMP2.temp"));
    ASSERT_TRUE(GenerateSingleLineImage(two, 0, 0.3, QStringLiteral("Sub"), QStringLiteral("Arial"), false, false, 0,
                                        kWhite));
    Line(2, 0);
    EXPECT_TRUE(QFileInfo::exists(two));
    auto pics = printer->Items(Kind::Picture);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(std::vector<int32_t>({Dots(pics[0].x), Dots(pics[0].y), Dots(pics[0].w), Dots(pics[0].h)}),
              std::vector<int32_t>({600, 1200, 1800, 300}));

    printer->items.clear();
    Line(3, 0);
    EXPECT_EQ(printer->Items(Kind::FilledBox).size(), 1u);
    EXPECT_TRUE(printer->Items(Kind::Picture).empty());

    EXPECT_THROW(Line(17, 0), vb::Error);
    EXPECT_TRUE(basErrLog::CallStack().contains(QStringLiteral("clsRenderDestination!SingleLine")));
}

} // namespace
