// Text along the font's escapement: where aligned text and text arrays land,
// the selection shown inverted, the caret, the stored selection, and mapping
// a point back to a character boundary.

#include "foundation/basDraw.h"

#include "TestEnv.h"
#include "platform/App.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace basDraw;
using namespace platform::gdi;

namespace {

const bool kResetHook = (testsupport::AddResetHook(&basDraw::ResetForTest), true);

constexpr int32_t kBlack = 0;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;

// Each test draws on a fresh 300 by 300 white image through a device context that basDraw is told
// to use, so pixel checks see only that test's drawing.
class DrawText : public testsupport::VelmoraTest {
protected:
    // The base set-up runs first, and the image must exist before CreateImageDC wraps it, so this
    // order is needed.
    void SetUp() override
    {
        VelmoraTest::SetUp();
        image = QImage(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        dc = CreateImageDC(&image);
        Draw_SetHdc(dc);
    }
    // Objects are released while the context still exists, and then the context is deleted.
    // Clearing the width measurer keeps a fake measurer set by one test from reaching the next.
    void TearDown() override
    {
        Draw_ReleaseObjects();
        SetWidthMeasurerForTest(nullptr);
        DeleteDC(dc);
        VelmoraTest::TearDown();
    }
    // Bounding box of the pixels that are not white, within an area.
    QRect Inked(QRect area = QRect(0, 0, 300, 300))
    {
        // The context is flushed before pixels are read, so the box reflects what was drawn.
        // QRect's bottom and right are inclusive, so the loops cover the whole area.
        FlushDC(dc);
        // Uniting one-pixel rectangles into a default QRect grows the box. When no pixel in the
        // area differs from white, the result stays empty and isEmpty() is true.
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    // Counts only pixels exactly equal to the colour. An area built as QRect(x, y, w, h) covers
    // rows y to y + h - 1.
    int Count(QRect area, QRgb colour)
    {
        FlushDC(dc);
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    }
    // Returns the current font's full cell height (tmHeight), which the tests use to predict how
    // far each drawn text reaches across its lines.
    int32_t Cell()
    {
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        return tm.tmHeight;
    }
    // Opaque cells in red show where each text lands.
    void ShowCells()
    {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, kRed);
    }
    void Clear() { image.fill(Qt::white); }

    QImage image;
    HDC dc = 0;
};

// Widths of a fake font: a 10, b 20, c 10, d 30, anything else 10.
int32_t FakeWidth(const QString& text, const FontRequest&)
{
    int32_t w = 0;
    for (QChar ch : text)
        w += ch == QLatin1Char('b') ? 20 : ch == QLatin1Char('d') ? 30 : 10;
    return w;
}

// nearbyint follows the current rounding mode, which by default sends halves to the even
// neighbour, for example 147.5 to 148.
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

} // namespace

// For each escapement and each alignment, the inked box is predicted from the anchor, the text
// width and the cell height. Example at escapement 0 with "C", w = 50 and cell = 27: p = (125,
// 150), q = (175, 177), so the expected box runs from (125, 150) to (174, 176).
TEST_F(DrawText, AlignedTextStartsWhereTheAnchorRulePutsIt)
{
    struct Dir {
        int escapement;
        int runX, runY;     // along the text
        int downX, downY;   // from the text's top to its bottom
    };
    // Escapement is in tenths of a degree. At 900 the text runs up the image (runY -1) and its
    // bottom lies to the right (downX 1). At 1800 it runs left, with its bottom above.
    const Dir dirs[] = {{0, 1, 0, 0, 1}, {900, 0, -1, 1, 0}, {1800, -1, 0, 0, -1}, {2700, 0, 1, -1, 0}};
    const QString text = QStringLiteral("Board");
    for (const Dir& d : dirs) {
        Draw_SetFont(QStringLiteral("Arial"), 24, 0, d.escapement, d.escapement, false, false, false);
        const int32_t w = Draw_GetWidth(text);
        const int32_t cell = Cell();
        for (const char* align : {"L", "C", "R"}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(d.escapement).arg(align).toStdString());
            Clear();
            ShowCells();
            Draw_Text(text, QString::fromLatin1(align), 150, 150, kBlack);
            // k is how far along the text the anchor sits: 0 at the start, half the width for "C",
            // the whole width for "R".
            const double k = align[0] == 'L' ? 0.0 : align[0] == 'C' ? 0.5 : 1.0;
            // The start corner p is the anchor moved back along the run by k times the width.
            const int px = Round(150 - d.runX * w * k), py = Round(150 - d.runY * w * k);
            // The opposite corner q lies one width along the run and one cell down from p.
            const int qx = px + d.runX * w + d.downX * cell, qy = py + d.runY * w + d.downY * cell;
            // The min and max make the box correct when the run or the down direction is negative.
            // The - 1 applies because QRect's two-point form is inclusive.
            const QRect expected(QPoint(std::min(px, qx), std::min(py, qy)),
                                 QPoint(std::max(px, qx) - 1, std::max(py, qy) - 1));
            EXPECT_EQ(Inked(), expected);
        }
    }
}

TEST_F(DrawText, EscapementZeroCentredOnTheAnchor)
{
    // Every string measures 40 under this measurer, whatever the font, so centring moves the start
    // by exactly half of that.
    SetWidthMeasurerForTest([](const QString&, const FontRequest&) { return 40; });
    Draw_SetFont(QStringLiteral("Arial"), 20, 0, 0, 0, false, false, false);
    Draw_Text(QStringLiteral("x"), QStringLiteral("C"), 100, 50, kBlack);
    const QRect ink = Inked();
    EXPECT_GE(ink.left(), 80);     // starts at 100 - 40 / 2
    EXPECT_LE(ink.left(), 82);
    // The anchor's y is the top of the text, so no ink lies above it.
    EXPECT_GE(ink.top(), 50);
}

// Lines step by the font size, 20, not by the cell height: they start at y 10, 30 and 50. The
// empty middle line still takes its step but paints no cell, so the band between the first cell
// and y 50 stays white, while the third cell is a full cell high.
TEST_F(DrawText, TextArraysStepByTheLineHeightAndEmptyLinesStillAdvance)
{
    Draw_SetFont(QStringLiteral("Arial"), 20, 0, 0, 0, false, false, false);
    ShowCells();
    const QStringList lines{QStringLiteral("Ab"), QString(), QStringLiteral("Cd")};
    Draw_TextArray(lines, QStringLiteral("L"), 10, 10, kBlack);
    const int32_t cell = Cell();
    EXPECT_EQ(Inked(QRect(0, 0, 300, 10 + 20)).top(), 10);
    EXPECT_TRUE(Inked(QRect(0, 10 + cell, 300, 50 - 10 - cell)).isEmpty());
    const QRect third = Inked(QRect(0, 50, 300, 100));
    EXPECT_EQ(third.top(), 50);
    EXPECT_EQ(third.bottom(), 50 + cell - 1);

    // Escapement 900: the lines stand side by side, each a line height to
    // the right of the one before.
    Clear();
    // At escapement 900 each later line moves one font size, 12, to the right. The empty first
    // line sits at x 10, so "def" begins at 22. Its text runs up from y 200, so its lowest row is
    // 199, and its extent up the image equals its width. The opaque red background set earlier is
    // still in force.
    Draw_SetFont(QStringLiteral("Arial"), 12, 0, 900, 900, false, false, false);
    Draw_TextArray(QStringList{QString(), QStringLiteral("def")}, QStringLiteral("L"), 10, 200, kBlack);
    const QRect second = Inked();
    EXPECT_EQ(second.left(), 22);
    EXPECT_EQ(second.bottom(), 199);
    EXPECT_EQ(second.height(), Draw_GetWidth(QStringLiteral("def")));
}

// Green is set on the context before basDraw draws anything. It is kept as the original colour,
// while each Draw_Text call sets the current colour. Releasing the objects puts green back on the
// context.
TEST_F(DrawText, TextColourRuleKeepsTheContextsOwnColourForTheRelease)
{
    SetTextColor(dc, kGreen);
    Draw_SetFont(QStringLiteral("Arial"), 20, 0, 0, 0, false, false, false);
    Draw_Text(QStringLiteral("a"), QStringLiteral("L"), 0, 0, kRed);
    Draw_Text(QStringLiteral("b"), QStringLiteral("L"), 0, 30, kBlack);
    EXPECT_EQ(GetTextColor(dc), kBlack);
    EXPECT_EQ(DrawingState().m_lTextColor, kBlack);
    EXPECT_EQ(DrawingState().m_lOrigTextColor, kGreen);
    Draw_ReleaseObjects();
    EXPECT_EQ(GetTextColor(dc), kGreen);
}

// Lowercase "l" is also rejected, so alignment letters must match case exactly. Each call shows
// one box, answered from the queue, and then ends the program by throwing ProgramEnded. The box
// names the failing procedure after "basDraw!".
TEST_F(DrawText, AnUnknownAlignmentEndsTheProgram)
{
    Draw_SetFont(QStringLiteral("Arial"), 20, 0, 0, 0, false, false, false);
    for (const char* proc : {"Draw_Text", "Draw_TextArray", "Draw_FindInsertPoint"}) {
        boxes.Queue(platform::vbOK);
        const QStringList lines{QStringLiteral("abc")};
        int16_t ch = 0, ln = 0;
        EXPECT_THROW(
            {
                if (QLatin1String(proc) == QLatin1String("Draw_Text"))
                    Draw_Text(QStringLiteral("abc"), QStringLiteral("l"), 0, 0, kBlack);
                else if (QLatin1String(proc) == QLatin1String("Draw_TextArray"))
                    Draw_TextArray(lines, QStringLiteral("X"), 0, 0, kBlack);
                else
                    Draw_FindInsertPoint(lines, QStringLiteral("X"), 0, 0, 5, 5, ch, ln);
            },
            platform::ProgramEnded);
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_TRUE(boxes.shown.back().prompt.contains(QStringLiteral("Unexpected Alignment")));
        EXPECT_TRUE(boxes.shown.back().prompt.contains(QStringLiteral("basDraw!") + QLatin1String(proc)));
    }
}

// An empty string measures 0, and any other width equals the context's own text extent.
TEST_F(DrawText, WidthOfTextAndAContextThatCannotMeasure)
{
    Draw_SetFont(QStringLiteral("Arial"), 20, 0, 0, 0, false, false, false);
    EXPECT_EQ(Draw_GetWidth(QString()), 0);
    SIZE s;
    GetTextExtentPoint32(dc, QStringLiteral("Measure"), &s);
    EXPECT_EQ(Draw_GetWidth(QStringLiteral("Measure")), s.cx);
    // Objects are released from the real context before basDraw is pointed at a handle that was
    // never created, where measuring fails. The failure message names clsFontString!ComputeWidth.
    Draw_ReleaseObjects();
    Draw_SetHdc(987654);
    boxes.Queue(platform::vbOK);
    EXPECT_THROW(Draw_GetWidth(QStringLiteral("abc")), platform::ProgramEnded);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt,
              QStringLiteral("Unable to Compute Width of 'abc' in 'clsFontString!ComputeWidth'"));
}

TEST_F(DrawText, SelectionIsStoredEarlierBoundaryFirst)
{
    struct Case {
        int16_t in[4];
        int16_t out[4];
    };
    const Case cases[] = {{{3, 1, 0, 1}, {0, 1, 3, 1}},
                          {{0, 2, 5, 0}, {5, 0, 0, 2}},
                          {{1, 0, 4, 2}, {1, 0, 4, 2}},
                          {{2, 3, 2, 3}, {2, 3, 2, 3}},
                          {{-1, -1, -1, -1}, {-1, -1, -1, -1}}};
    for (const Case& k : cases) {
        Draw_SetSelection(k.in[0], k.in[1], k.in[2], k.in[3]);
        const DrawingStateT& s = DrawingState();
        EXPECT_EQ(s.m_iSelStartChar, k.out[0]);
        EXPECT_EQ(s.m_iSelStartLine, k.out[1]);
        EXPECT_EQ(s.m_iSelEndChar, k.out[2]);
        EXPECT_EQ(s.m_iSelEndLine, k.out[3]);
    }
}

TEST_F(DrawText, SelectionAcrossLinesIsInvertedAndTheBackgroundComesBack)
{
    Draw_SetFont(QStringLiteral("Arial"), 30, 0, 0, 0, false, false, false);
    SetBkColor(dc, kGreen);
    SetBkMode(dc, TRANSPARENT);
    Draw_SetSelection(1, 0, 1, 1);
    const QStringList lines{QStringLiteral("ab"), QStringLiteral("cd")};
    Draw_TextArrayShowingSelection(lines, QStringLiteral("L"), 20, 20, kBlack);
    EXPECT_EQ(GetBkColor(dc), kGreen);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetTextColor(dc), kBlack);
    const int32_t cell = Cell();
    const int32_t wa = Draw_GetWidth(QStringLiteral("a")), wb = Draw_GetWidth(QStringLiteral("b"));
    const int32_t wc = Draw_GetWidth(QStringLiteral("c")), wd = Draw_GetWidth(QStringLiteral("d"));
    const QRgb black = qRgb(0, 0, 0);
    // Inverse pieces are black boxes with white letters; normal ones the other way round.
    auto mostlyBlack = [&](QRect r) { return Count(r, black) * 2 > r.width() * r.height(); };
    EXPECT_FALSE(mostlyBlack(QRect(20, 20, wa, cell)));
    EXPECT_TRUE(mostlyBlack(QRect(20 + wa, 20, wb, cell)));
    EXPECT_TRUE(mostlyBlack(QRect(20, 20 + 30, wc, cell)));
    EXPECT_FALSE(mostlyBlack(QRect(20 + wc, 20 + 30, wd, cell)));
    // White pixels inside the inverted "b" box show the letter drawn in white on black.
    EXPECT_EQ(Count(QRect(20 + wa, 20, wb, cell), qRgb(255, 255, 255)) > 0, true);

    // A selection within one line, and one running past the last line.
    Clear();
    Draw_SetSelection(1, 0, 3, 0);
    Draw_TextArrayShowingSelection(QStringList{QStringLiteral("abcd")}, QStringLiteral("L"), 20, 20, kBlack);
    EXPECT_FALSE(mostlyBlack(QRect(20, 20, wa, cell)));
    EXPECT_TRUE(mostlyBlack(QRect(20 + wa, 20, Draw_GetWidth(QStringLiteral("bc")), cell)));
    EXPECT_FALSE(mostlyBlack(QRect(20 + Draw_GetWidth(QStringLiteral("abc")), 20, wd, cell)));
    Draw_SetSelection(1, 0, 0, 5);
    Draw_TextArrayShowingSelection(lines, QStringLiteral("L"), 20, 120, kBlack);
    EXPECT_EQ(GetBkColor(dc), kGreen);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetTextColor(dc), kBlack);
}

// An empty selection at char 2 draws a caret. It is a black column at x = 10 + width("ab"),
// covering rows 10 to 33, one font size high rather than one cell high, with row 34 left white.
TEST_F(DrawText, CaretStandsAfterTheSelectedBoundaryOneLineHigh)
{
    Draw_SetFont(QStringLiteral("Arial"), 24, 0, 0, 0, false, false, false);
    Draw_SetSelection(2, 0, 2, 0);
    Draw_TextArrayShowingSelection(QStringList{QStringLiteral("abc")}, QStringLiteral("L"), 10, 10, kBlack);
    const int x = 10 + Draw_GetWidth(QStringLiteral("ab"));
    FlushDC(dc);
    for (int y = 10; y < 10 + 24; ++y)
        EXPECT_EQ(image.pixel(x, y), qRgb(0, 0, 0)) << y;
    EXPECT_EQ(image.pixel(x, 10 + 24), qRgb(255, 255, 255));
    // Drawn whole and normal: no inverse box.
    EXPECT_LT(Count(QRect(10, 10, Draw_GetWidth(QStringLiteral("abc")), 24), qRgb(0, 0, 0)), 24 * 20);
}

TEST_F(DrawText, FindInsertPointGoesToTheNearerBoundaryAndLeftOnATie)
{
    SetWidthMeasurerForTest(&FakeWidth);   // abcd: boundaries at 0, 10, 30, 40, 70
    const QStringList lines{QStringLiteral("abcd"), QStringLiteral("ab")};
    struct Case {
        int escapement;
        const char* align;
        int x, y;
        int16_t ch, line;
    };
    const Case cases[] = {
        {0, "L", 90, 55, 0, 0},     // left of the anchor
        {0, "L", 100, 40, 0, 0},    // above the text
        {0, "L", 105, 55, 0, 0},    // halfway through a: the left boundary
        {0, "L", 106, 55, 1, 0},
        {0, "L", 115, 55, 1, 0},
        {0, "L", 120, 55, 1, 0},    // halfway through b
        {0, "L", 125, 55, 2, 0},
        {0, "L", 185, 55, 4, 0},    // right of the line
        {0, "L", 110, 70, 1, 1},    // exactly on line 1's top
        {0, "L", 135, 75, 2, 1},
        {0, "L", 100, 200, 2, 1},   // below the text: end of the last line
        {0, "C", 100, 55, 2, 0},    // u = 35: halfway through c
        {0, "C", 101, 55, 3, 0},
        {0, "R", 100, 55, 4, 0},
        {0, "R", 30, 55, 0, 0},
        {0, "R", 60, 55, 2, 0},     // u = 30 from the start: on the boundary after b
        {900, "L", 105, 40, 1, 0},  // 10 up the baseline
        {900, "L", 125, 0, 2, 1},
        {1800, "L", 95, 45, 0, 0},  // 5 along, runs left: nearer the start
        {1800, "L", 94, 45, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 (%3, %4)").arg(k.escapement).arg(k.align).arg(k.x).arg(k.y).toStdString());
        Draw_SetFont(QStringLiteral("Arial"), 20, 0, k.escapement, k.escapement, false, false, false);
        // The -7 sentinels show that both outputs are written in every case.
        int16_t ch = -7, ln = -7;
        Draw_FindInsertPoint(lines, QString::fromLatin1(k.align), 100, 50, k.x, k.y, ch, ln);
        EXPECT_EQ(ch, k.ch);
        EXPECT_EQ(ln, k.line);
    }
}

TEST_F(DrawText, FindInsertPointMatchesWhatWasDrawn)
{
    Draw_SetFont(QStringLiteral("Times New Roman"), 28, 0, 0, 0, false, false, false);
    const QStringList lines{QStringLiteral("Insert"), QStringLiteral("here")};
    const int32_t x0 = 150, y0 = 40;
    const int32_t w = Draw_GetWidth(lines[1]);
    const int32_t start = Round(x0 - w / 2.0);
    int16_t ch = 0, ln = 0;
    for (int k = 0; k <= 4; ++k) {
        const int32_t boundary = start + Draw_GetWidth(lines[1].left(k));
        Draw_FindInsertPoint(lines, QStringLiteral("C"), x0, y0, boundary, y0 + 28 + 5, ch, ln);
        EXPECT_EQ(ln, 1);
        EXPECT_EQ(ch, k) << "boundary " << k;
    }
}
