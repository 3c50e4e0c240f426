// The print-item generators on the canvas: the scale chosen by the screen,
// fitted and centred text, single lines drawn in bands and joined, the money
// note picture, and the single-line labels of the render destination.

#include "PrintingFixture.h"

#include "board/basPosit.h"
#include "foundation/basErrLog.h"
#include "mainwindow/GameFile.h"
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

// A text or single-line picture made twice: with its lines drawn as fitted
// (however far their ink reaches) and as the program makes it.
struct InkStep {
    QImage fitted, made;
    QRect before, after;   // the ink of each
    std::string what;      // the case and both inks, for messages

    // True when the ink as fitted reaches the picture's outermost rows or
    // columns (and may have been cut there).
    bool Touched() const { return !fitted.rect().adjusted(1, 1, -1, -1).contains(before); }
    bool Same() const { return made == fitted; }
    // The ink as made keeps m pixels free on every side, and spans at least
    // the share of the ink as fitted.
    bool Keeps(int m) const { return made.rect().adjusted(m, m, -m, -m).contains(after); }
    double Span() const
    {
        return std::max(after.width() / double(before.width()), after.height() / double(before.height()));
    }
};

std::string Box(const QRect& r)
{
    return std::to_string(r.left()) + "," + std::to_string(r.top()) + " to " + std::to_string(r.right()) + "," +
           std::to_string(r.bottom());
}

// The pixels a picture keeps free on every side when its lines had to
// shrink: 2.5 % of the height of a text image, one of a single line.
int Margin(const InkStep& k, bool block) { return block ? static_cast<int>(k.made.height() * 0.025) : 1; }

// A picture whose ink as fitted reaches past its edge (past) has shrunk: its
// ink keeps the margin and still spans most of the ink as fitted. Any other
// is the picture as fitted, pixel for pixel.
void ExpectInkStep(const InkStep& k, bool past, bool block)
{
    if (!past) {
        EXPECT_TRUE(k.Same()) << k.what;
        return;
    }
    EXPECT_FALSE(k.Same()) << k.what;
    EXPECT_TRUE(k.Keeps(Margin(k, block))) << k.what;
    EXPECT_GE(k.Span(), 0.8) << k.what;
}

// Makes the picture at path as a text image (block) or a single line, in
// black on white, both ways.
InkStep MakeBothWays(const QString& path, bool block, double w, double h, double size, const QString& text,
                     const QString& family, bool bold, bool italic, const std::string& what)
{
    InkStep k;
    for (const bool keep : {false, true}) {
        LetKeepInkInsideForTest(keep);
        const bool made = block ? GenerateTextImage(path, w, h, text, family, bold, italic, size, 0, kWhite)
                                : GenerateSingleLineImage(path, w, h, text, family, bold, italic, 0, kWhite);
        EXPECT_TRUE(made) << what;
        (keep ? k.made : k.fitted) = QImage(path).convertToFormat(QImage::Format_RGB32);
    }
    LetKeepInkInsideForTest(true);
    k.before = Ink(k.fitted, qRgb(255, 255, 255));
    k.after = Ink(k.made, qRgb(255, 255, 255));
    k.what = what + ": ink " + Box(k.before) + " as fitted, " + Box(k.after) + " as made, in " +
             std::to_string(k.made.width()) + " x " + std::to_string(k.made.height());
    return k;
}

// Glyphs reach past their cells: italic overhangs at the ends of a line and
// tails below the descent. A text image is filled with the lines' cells in
// height; a single line's picture is one cell high and as wide as its
// advance (a twentieth wider when slanted). Lines whose ink reaches past the
// picture's edge shrink; lines whose ink lies inside are drawn as fitted,
// even where it comes within a pixel or 2.5 % of the edge.
TEST_F(CanvasGeneratorsTest, APicturesLinesShrinkOnlyWhereTheirInkReachesPastItsEdge)
{
    struct Case {
        bool block;
        const char* text;
        double w, h, size;
        const char* family;
        bool bold, italic;
        bool past;   // the ink as fitted reaches past the edge
    };
    const char* times = "Times New Roman";
    const Case cases[] = {
        // The red box sides of the paper kits: lines as high as the box,
        // the ink of the first one row short of the bottom edge.
        {true, "Ein Spiel\r\nfür Élise's Freunde", 3.6, 0.9, 0.9, times, true, true, false},
        {true, "für Élise's\r\nFreunde", 3.6, 0.9, 0.9, times, true, true, false},
        {true, "für Élise's Freunde", 3.6, 0.9, 0.9, times, true, true, false},
        // Short lines whose first and last glyphs overhang their advance:
        // the j's tail past the left edge, the ff's hook past the right.
        {true, "jeff", 1.0, 0.9, 0.9, times, true, true, true},
        {true, "jiff", 1.0, 0.9, 0.9, "Courier New", false, true, false},
        // Lines lower than the box, as on the sticker sheets.
        {true, "Ein Spiel\r\nfür Élise's Freunde", 1.75, 0.571, 0.2, times, true, true, false},
        {true, "Quay\r\nJetty", 2.5, 0.5, 0.5, "Arial", true, false, false},
        // The red box top subtitle: the f's tail ends in the bottom row.
        {false, "für Élise's Freunde", 9.753, 0.618, 0, times, true, true, false},
        // Lines as wide as their advance, hooks past the slant allowance.
        {false, "f", 0, 0.618, 0, times, true, true, true},
        {false, "jeff", 0, 0.618, 0, times, true, true, true},
        // Small bold lines whose hinted descenders reach a row below the
        // cell, and one whose descenders end in its bottom row.
        {false, "gqy", 0, 0.06, 0, "Arial", true, false, true},
        {false, "gjpqy", 0, 0.06, 0, "Arial", true, false, true},
        {false, "gqy", 0, 0.1, 0, "Arial", true, false, false},
        // A game name label whose glyphs lie inside their cells.
        {false, "Ein Spiel für Élise's Freunde", 0, 1.436, 0, "Arial", false, false, false},
    };
    const QString path = Games(QStringLiteral("Ink.bmp"));
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::string what = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" / ")).toStdString();
        ExpectInkStep(MakeBothWays(path, c.block, c.w, c.h, c.size, text, QString::fromLatin1(c.family), c.bold,
                                   c.italic, what),
                      c.past, c.block);
    }
}

// The title, subtitle and news heading pictures of the sample games' label
// and sticker sheets, each made with its lines drawn as fitted and as the
// program makes it. Where the ink as fitted keeps off the picture's
// outermost rows and columns, the two are the same picture, pixel for
// pixel. Where it reaches them (and may reach past them), the picture is
// the same or its lines have shrunk until their ink keeps off the edge.
TEST_F(CanvasGeneratorsTest, SampleGamesLabelsChangeOnlyWhereTheirInkReachedTheEdge)
{
    struct Picture {
        const char* name;
        bool block;   // a text image (else a single line)
        int16_t slot;
        double w, h, size;
        const char* family;   // null: the news cards' heading font
        bool bold, italic;
    };
    const char* times = "Times New Roman";
    const Picture pictures[] = {
        {"title", false, 1, 0, 1.436, 0, "Arial", false, false},
        {"subtitle", false, 2, 7.375, 0.49, 0, times, true, true},
        {"second subtitle", false, 3, 8.0, 0.375, 0, "Arial", true, true},
        {"red box top subtitle", false, 2, 9.753, 0.618, 0, times, true, true},
        {"subtitle block", true, 2, 1.75, 0.571, 0.2, times, true, true},
        {"second subtitle block", true, 3, 1.75, 0.571, 0.2, times, true, true},
        {"red box side subtitle", true, 2, 3.6, 0.9, 0.9, times, true, true},
        {"good news heading", false, 4, 2.875, 0.375, 0, nullptr, false, false},
        {"bad news heading", false, 5, 2.75, 0.375, 0, nullptr, false, false},
    };
    const QString path = Games(QStringLiteral("Label.bmp"));
    platform::SetProgramFolder(QStringLiteral(VELMORA_DATA_DIR));   // the games' pictures
    // The screen sets the pictures' sizes: on a usual desktop's the subtitle
    // line is 2212 x 148 pixels, on a small one 2799 x 186.
    for (const QSize screen : {QSize(1920, 1080), QSize(1024, 768)}) {
        Screen(screen.width(), screen.height());
        for (const char* game : {"Town", "Family", "Person", "Generic", "Blank"}) {
            QString file = QStringLiteral(VELMORA_DATA_DIR "/") + QLatin1String(game) + QStringLiteral(".gam");
            ASSERT_FALSE(GameFile::GameLoad(file)) << game;
            for (const Picture& p : pictures) {
                const QString text = basPosit::SpecialTexts[static_cast<size_t>(p.slot)].Text;
                QString family = QString::fromLatin1(p.family);
                bool bold = p.bold, italic = p.italic;
                if (!p.family) {
                    const C_FontInfo& head = basPosit::NewsCards(static_cast<int16_t>(p.slot - 4), 0).FontHead();
                    family = head.Family();
                    bold = head.Bold();
                    italic = head.Italic();
                }
                const std::string what = std::string(game) + " " + p.name + " on " +
                                         std::to_string(screen.width()) + " x " + std::to_string(screen.height());
                const InkStep k = MakeBothWays(path, p.block, p.w, p.h, p.size, text, family, bold, italic, what);
                ExpectInkStep(k, k.Touched() && !k.Same(), p.block);
            }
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
