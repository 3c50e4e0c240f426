// Special texts, side names and text fitting: the fitting arithmetic with a
// stand-in measurer, and the fits at the reference boards with the real
// (Liberation) fonts.

#include "TestEnv.h"

#include "board/basPosit.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "platform/vbrt.h"

#include <QImage>

using namespace basPosit;
using vb::vbCrLf;

namespace {

class SpecialTextTest : public testsupport::VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        basErrLog::ErrInit(0, 60000);
        m_image = QImage(600, 600, QImage::Format_RGB32);
        m_image.fill(Qt::white);
        m_hDC = platform::gdi::CreateImageDC(&m_image);
        basDraw::Draw_SetHdc(m_hDC);
        PosInitCenter();
    }
    void TearDown() override
    {
        basDraw::Draw_ReleaseObjects();
        platform::gdi::DeleteDC(m_hDC);
        VelmoraTest::TearDown();
    }

    // Every character is as wide as the font's character width; a line
    // break measures nothing.
    void UseCharacterWidths()
    {
        basDraw::SetWidthMeasurerForTest([this](const QString& sText, const basDraw::FontRequest& font) {
            fonts.push_back(font);
            QString t = sText;
            t.remove(vbCrLf);
            return static_cast<int32_t>(t.size()) * font.width;
        });
    }

    // The width of a text in a real font on the context.
    int32_t RealWidth(const QString& face, int32_t height, int32_t width, bool bold, bool italic, const QString& text)
    {
        basDraw::Draw_SetFont(face, height, width, 0, 0, bold, italic, false);
        const int32_t w = basDraw::Draw_GetWidth(text);
        basDraw::Draw_ReleaseObjects();
        return w;
    }

    std::vector<basDraw::FontRequest> fonts;
    QImage m_image;
    int32_t m_hDC = 0;
};

TEST_F(SpecialTextTest, SlotsAreSplitIntoAtMostTenLines)
{
    UseCharacterWidths();
    struct Case { QString text; std::vector<QString> lines; };
    QStringList eleven;
    for (int i = 1; i <= 11; ++i)
        eleven << QString("L%1").arg(i);
    const Case cases[] = {
        {"one line", {"one line"}},
        {"A" + vbCrLf + vbCrLf + "B", {"A", "", "B"}},
        {"A" + vbCrLf, {"A", ""}},
        {"A\rB\nC", {"A\rB\nC"}},
        {eleven.join(vbCrLf), {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        SpecialTexts[5].Lines.fill("old");
        SetSpecialText(5, c.text);
        const SpecialTextSlot& slot = SpecialTexts[5];
        EXPECT_EQ(slot.Text, c.text);
        ASSERT_EQ(slot.NLines, static_cast<int16_t>(c.lines.size()));
        for (size_t k = 0; k < 10; ++k)
            EXPECT_EQ(slot.Lines[k], k < c.lines.size() ? c.lines[k] : QString()) << k;
    }
}

TEST_F(SpecialTextTest, EmptyTextKeepsTheOtherLinesAndTheFit)
{
    UseCharacterWidths();
    SetSpecialText(1, "Name" + vbCrLf + "Two");
    const float fitted = SpecialTexts[1].CharWidth;
    fonts.clear();
    SetSpecialText(1, "");
    EXPECT_EQ(SpecialTexts[1].Text, "");
    EXPECT_EQ(SpecialTexts[1].NLines, 1);
    EXPECT_EQ(SpecialTexts[1].Lines[0], "");
    EXPECT_EQ(SpecialTexts[1].Lines[1], "Two");
    EXPECT_FLOAT_EQ(SpecialTexts[1].CharWidth, fitted);
    EXPECT_TRUE(fonts.empty());
}

TEST_F(SpecialTextTest, FittingArithmeticAtTheReferenceBoards)
{
    UseCharacterWidths();
    // Slot 0: height nearest(500 x 0.04126) = 21, start width 10, exact fit
    // to nearest(500 x 0.1975) = 99 pixels: floor(10 x 99 / 50) = 19.
    // Slot 2: height 50 at 2500, start width 25, room nearest(898 x 1.2) = 1078.
    struct Case { int16_t slot; int textLength; float startCharWidth; int32_t fontWidth; float charWidth; };
    const Case cases[] = {
        {0, 5, 0, 10, 19 / 500.0f},
        {0, 5, 19 / 500.0f, 19, 19 / 500.0f},      // a stored fit starts from itself
        {0, 20, 0, 10, 4 / 500.0f},                 // floor(10 x 99 / 200)
        {1, 4, 0, 10, 34 / 500.0f},                 // exact fit widens: floor(10 x 136 / 40)
        {2, 36, 0, 25, 25 / 2500.0f},               // wider than Width, within 120 %: kept
        {2, 43, 0, 25, 25 / 2500.0f},               // 1075 <= 1078: kept
        {2, 44, 0, 25, 24 / 2500.0f},               // 1100 > 1078: floor(25 x 1078 / 1100)
        {2, 10, 0.5f, 25, 25 / 2500.0f},            // slot 2 ignores a stored width
        {3, 12, 0, 2, 0.0f},                        // no Width: the natural width
        {16, 12, 0.02f, 10, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << ", " << c.textLength << " characters");
        SpecialTexts[static_cast<size_t>(c.slot)].CharWidth = c.startCharWidth;
        fonts.clear();
        SetSpecialText(c.slot, QString(c.textLength, QLatin1Char('x')));
        ASSERT_EQ(fonts.size(), 1u);
        EXPECT_EQ(fonts[0].width, c.fontWidth);
        EXPECT_FLOAT_EQ(SpecialTexts[static_cast<size_t>(c.slot)].CharWidth, c.charWidth);
    }
    EXPECT_EQ(basDraw::DrawingState().m_hOrigFont, 0) << "the font is released";
}

TEST_F(SpecialTextTest, TextThatMeasuresNothingKeepsItsWidth)
{
    UseCharacterWidths();
    // A title that is only a line break measures 0 pixels: the exact fit
    // keeps its starting width instead of dividing by 0.
    SetSpecialText(0, vbCrLf);
    EXPECT_FLOAT_EQ(SpecialTexts[0].CharWidth, 10 / 500.0f);
    EXPECT_EQ(SpecialTexts[0].NLines, 2);
    EXPECT_EQ(Pos_ComputeSetWidth("Arial", 20, false, false, vbCrLf, -100), 10);
    EXPECT_EQ(Pos_ComputeSetWidth("Arial", 20, false, false, vbCrLf, 0), 10);
}

TEST_F(SpecialTextTest, ValuesOutOfRangeRaiseOverflow)
{
    UseCharacterWidths();
    SpecialTexts[3].Height = 1e30f;
    try {
        SetSpecialText(3, "x");
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrOverflow);
        EXPECT_TRUE(e.Description().startsWith("basPosit!SetSpecialText(3, \"x\")"));
    }
    basDraw::SetWidthMeasurerForTest([](const QString&, const basDraw::FontRequest&) { return 1; });
    try {
        Pos_ComputeSetWidth("Arial", 20, false, false, "x", -2000000000);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrOverflow);
    }
    const QString one[] = {"x"};
    try {
        Pos_ComputeSize("Arial", false, false, one, 1, 10, std::numeric_limits<double>::infinity());
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrOverflow);
    }
}

TEST_F(SpecialTextTest, ComputeSetWidth)
{
    UseCharacterWidths();
    struct Case { int32_t height; int textLength; int32_t maxWidth; int32_t result; };
    const Case cases[] = {
        {20, 10, 100, 10},    // 100 fits 100: half the height
        {20, 10, 50, 5},      // narrowed: floor(10 x 50 / 100)
        {20, 3, 50, 10},      // positive never widens
        {20, 10, 0, 0},       // exact fit to 0
        {20, 10, -150, 15},   // exact fit widens: nearest(10 x 150 / 100)
        {21, 10, -125, 12},   // nearest(10 x 125 / 100) = 12 (12.5 to even)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << ", " << c.textLength << ", " << c.maxWidth);
        fonts.clear();
        EXPECT_EQ(Pos_ComputeSetWidth("Arial", c.height, true, false, QString(c.textLength, 'm'), c.maxWidth), c.result);
        ASSERT_EQ(fonts.size(), 2u);
        EXPECT_EQ(fonts[1].width, c.result);
        EXPECT_EQ(fonts[1].height, c.height);
        EXPECT_TRUE(fonts[1].bold);
        // The font stays selected for the caller.
        EXPECT_NE(basDraw::DrawingState().m_hOrigFont, 0);
        basDraw::Draw_ReleaseObjects();
    }
    fonts.clear();
    const basDraw::FontRequest before = basDraw::CurrentFontRequest();
    EXPECT_EQ(Pos_ComputeSetWidth("Arial", 20, false, false, "", 100), 0);
    EXPECT_TRUE(fonts.empty());
    EXPECT_EQ(basDraw::CurrentFontRequest().height, before.height);
    EXPECT_EQ(basDraw::DrawingState().m_hOrigFont, 0);
}

TEST_F(SpecialTextTest, ComputeSize)
{
    // Widths are characters x character width, plus a margin that keeps the
    // first guess too wide so that the narrowing loop runs.
    basDraw::SetWidthMeasurerForTest([](const QString& sText, const basDraw::FontRequest& font) {
        return sText.isEmpty() ? 0 : static_cast<int32_t>(sText.size()) * font.width + 5;
    });
    struct Case { std::vector<QString> lines; int16_t nLines; int32_t maxWidth; double total; int16_t size; };
    const Case cases[] = {
        {{}, 0, 100, 40.5, 40},                      // no lines: the total, rounded (to even)
        {{"", ""}, 2, 100, 41, 20},                  // only empty lines: half the total, rounded
        {{"abc"}, 1, 100, 40, 40},                   // fits at the full height
        {{"abcdefghij"}, 1, 100, 40, 18},            // floor(100 x 40 / 205) = 19, then 18 fits (95)
        {{"ab", "abcdefghij", "abcdefghij"}, 3, 100, 90, 18},
        {{"ab"}, 1, 6, 40, 2},                       // narrowed one by one, never below 2
        {{"abcdefghij"}, 1, 1, 40, 0},               // unless it starts below 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nLines << " lines, total " << c.total);
        EXPECT_EQ(Pos_ComputeSize("Arial", false, false, c.lines, c.nLines, c.maxWidth, c.total), c.size);
        basDraw::Draw_ReleaseObjects();
    }
}

TEST_F(SpecialTextTest, CRLF2Space)
{
    EXPECT_EQ(CRLF2Space("A" + vbCrLf + "B\rC"), "A B\rC");
    EXPECT_EQ(CRLF2Space("A\n\r" + vbCrLf + vbCrLf), "A\n\r  ");
    EXPECT_EQ(CRLF2Space(""), "");
}

TEST_F(SpecialTextTest, SideNamesAtTheReferenceBoardWithArial)
{
    // Measured in bold Arial 9 x 8: up to 268 pixels gives 0.016, 269 to 301
    // gives 0.008, 302 to 402 gives 0.006.
    int32_t seen[3] = {0, 0, 0};
    QString name = "The South Side";
    for (int extra = 0; extra < 40; ++extra, name += " Side") {
        const int32_t w = RealWidth("Arial", 9, 8, true, false, name);
        SetSideText(0, name);
        SCOPED_TRACE(testing::Message() << name.toStdString() << " measures " << w);
        EXPECT_EQ(SideBands[0].Text, name);
        EXPECT_FLOAT_EQ(SideBands[0].TextHeight, 0.019f);
        if (w <= 268) {
            EXPECT_FLOAT_EQ(SideBands[0].CharWidth, 0.016f);
            ++seen[0];
        } else if (w <= 301) {
            EXPECT_FLOAT_EQ(SideBands[0].CharWidth, 0.008f);
            ++seen[1];
        } else if (w <= 402) {
            EXPECT_FLOAT_EQ(SideBands[0].CharWidth, 0.006f);
            ++seen[2];
        } else {
            break;
        }
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[2], 0);
    // The four names a new game gives all fit at the full width.
    for (int16_t s = 0; s <= 3; ++s) {
        const char* names[] = {"The South Side", "The West Side", "The North Side", "The East Side"};
        SetSideText(s, names[s]);
        EXPECT_FLOAT_EQ(SideBands[static_cast<size_t>(s)].CharWidth, 0.016f) << names[s];
    }
    SetSideText(2, "");
    EXPECT_FLOAT_EQ(SideBands[2].CharWidth, 0.016f);
}

TEST_F(SpecialTextTest, TitleSlotsAtTheReferenceBoardsWithTheRealFonts)
{
    // Slots 0 and 1 are fitted to exactly their width at 500 pixels: the
    // fitted font measures the room within a few pixels (whole character
    // widths), never more than the room plus one character width.
    struct Exact { int16_t slot; QString text; int32_t room; };
    const Exact exact[] = {{0, "QUELT", 99}, {1, "Velmora", 136}, {1, "The Great Game of Everything", 136}};
    for (const Exact& e : exact) {
        SCOPED_TRACE(e.text.toStdString());
        SpecialTexts[static_cast<size_t>(e.slot)].CharWidth = 0;
        SetSpecialText(e.slot, e.text);
        const SpecialTextSlot& slot = SpecialTexts[static_cast<size_t>(e.slot)];
        const int32_t lW = vb::CLng(slot.CharWidth * 500.0);
        EXPECT_GT(lW, 0);
        const int32_t w = RealWidth("Arial", 21, lW, false, false, e.text);
        EXPECT_LE(w, e.room + e.text.size());
        EXPECT_GE(w, e.room - e.text.size() * 2);
    }

    // Slot 2 at 2500 pixels: a subtitle within 120 % of its 898 pixels keeps
    // half its height (25); a longer one is narrowed to fit 1078 pixels.
    SetSpecialText(2, "A Game of Trading");
    EXPECT_FLOAT_EQ(SpecialTexts[2].CharWidth, 25 / 2500.0f);
    const QString longSubtitle = "The Property Trading Game of the Whole Wide Valley and the Hills Beyond";
    const int32_t natural = RealWidth("Times New Roman", 50, 25, false, true, longSubtitle);
    ASSERT_GT(natural, 1078);
    SetSpecialText(2, longSubtitle);
    EXPECT_FLOAT_EQ(SpecialTexts[2].CharWidth, static_cast<float>(std::floor(25.0 * 1078 / natural) / 2500));
    EXPECT_LE(RealWidth("Times New Roman", 50, vb::CLng(SpecialTexts[2].CharWidth * 2500.0), false, true,
                        longSubtitle),
              1078);

    // Slot 3 has no width: any text takes its natural width.
    SetSpecialText(3, "Second subtitle");
    EXPECT_FLOAT_EQ(SpecialTexts[3].CharWidth, 0.0f);
}

TEST_F(SpecialTextTest, LabelSheetCaptions)
{
    UseCharacterWidths();
    SetSpecialTextStringsForPrinting();
    const platform::Version v = platform::AppVersion();
    const QString rev = QString("(Program Rev %1.%2)").arg(v.major).arg(v.minor);
    EXPECT_EQ(SpecialTexts[6].NLines, 4);
    EXPECT_EQ(SpecialTexts[6].Text,
              "This is Green" + vbCrLf + "Game Box & Board" + vbCrLf + "Labels #1" + vbCrLf + rev);
    EXPECT_EQ(SpecialTexts[6].Lines[3], rev);
    EXPECT_EQ(SpecialTexts[7].NLines, 5);
    EXPECT_EQ(SpecialTexts[7].Lines[4], rev);
    EXPECT_EQ(SpecialTexts[8].Text, "Game Box" + vbCrLf + "Green Label Sheet");
    EXPECT_EQ(SpecialTexts[9].Text, "Game Box" + vbCrLf + "Red Label Sheet" + vbCrLf + rev);
    EXPECT_EQ(SpecialTexts[10].NLines, 2);
    EXPECT_EQ(SpecialTexts[10].Lines[0], "Labels for");
    EXPECT_EQ(SpecialTexts[10].Lines[1], "Deed Card Sheet #1");
    EXPECT_EQ(SpecialTexts[16].Text, "Labels for" + vbCrLf + "Deed Card Sheet #2");
    EXPECT_EQ(SpecialTexts[11].Text, SpecialTexts[12].Text);
    EXPECT_EQ(SpecialTexts[13].Text, SpecialTexts[14].Text);
    EXPECT_EQ(SpecialTexts[11].Text,
              "CUT ALONG THE DOTTED LINES, THEN PEEL & STICK EACH TO THE APPROPRIATE GAME BOARD SPACE");
    EXPECT_EQ(SpecialTexts[13].Text, "AFTER PRINTING, CUT ALONG THE DOTTED LINES. THEN PEEL & STICK EACH TO THE "
                                     "APPROPRIATE SPACE ON THE GAME BOX");
    EXPECT_EQ(SpecialTexts[15].Text,
              "CUT ALONG THE DOTTED LINES, THEN PEEL & STICK EACH TO THE APPROPRIATE DEED CARD SPACE");
    // No width is given to these slots: they keep their natural width.
    for (size_t s = 6; s <= 16; ++s)
        EXPECT_FLOAT_EQ(SpecialTexts[s].CharWidth, 0.0f) << s;
}

} // namespace
