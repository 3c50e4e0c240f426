// The board's centre: its coloured areas with the deck, money and token
// labels, the title banner drawn as a small board (a frame of 32 cells along
// its top and bottom and 5 at each end, with colour strips on the inner
// side), and the title word, game name and subtitle.

#include "board/basPosit.h"

#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "platform/vbrt.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

namespace basPosit {

namespace {

// Device colours (red in the low byte).
constexpr int32_t kCentreColor = 0xFFB000;
constexpr int32_t kDeckColor = 0xC08080;
constexpr int32_t kMoneyColor = 0x80E080;
constexpr int32_t kTokensColor = 0x9370DB;

// The thick black line of the areas' outlines.
constexpr float kBoardLine = 0.0031f;

// The banner's proportions, as fractions of its width (bw) and height (bh).
constexpr float kRowDepth = 0.1762f;    // the frame's top and bottom rows
constexpr float kStrip = 0.05286f;      // a row's colour strip
constexpr float kEndWidth = 0.0392f;    // the frame's end columns
constexpr float kBlock = 0.0098f;       // an end column's colour block
constexpr float kCellWidth = 0.0288f;   // one of the 32 cells of a row
constexpr float kCellHeight = 0.1295f;  // one of the 5 cells of an end column

struct Label {
    const char* line1;
    const char* line2;
    double heightOfBox;   // the line height as a part of the box's height
};
// Labels of areas 3 to 6.
constexpr std::array<Label, 4> kLabels{{
    {"Good", "News", 0.5},
    {"Bad", "News", 0.5},
    {"Money", "", 0.9},
    {"Tokens", "", 0.9},
}};

void DrawAreas()
{
    for (size_t i = 0; i < CentreRects.size(); ++i) {
        switch (i) {
        case 1: basDraw::Draw_SetBrush(basQRIM::BoardBackColor); break;
        case 3: basDraw::Draw_SetBrush(kDeckColor); break;
        case 5: basDraw::Draw_SetBrush(kMoneyColor); break;
        case 6: basDraw::Draw_SetBrush(kTokensColor); break;
        default: break;
        }
        const BoardRect& r = CentreRects[i];
        const int32_t x1 = PosPixelX(r.X1);
        const int32_t y1 = PosPixelY(r.Y1);
        const int32_t x2 = PosPixelX(r.X2);
        const int32_t y2 = PosPixelY(r.Y2);
        basDraw::Draw_Rect(x1, y1, x2, y2);
        if (i < 3)
            continue;
        const Label& label = kLabels[i - 3];
        const int32_t h = vb::CLng((y2 - y1) * label.heightOfBox);
        basDraw::Draw_SetFont(QStringLiteral("Arial"), h, 0, 0, 0, false, true, false);
        const QStringList lines{QString::fromLatin1(label.line1), QString::fromLatin1(label.line2)};
        basDraw::Draw_TextArray(lines, QStringLiteral("C"), vb::CLng((x1 + x2) / 2.0), y1, 0);
    }
}

} // namespace

void DrawBannerFrame(const BoardRect& b, const PixelOf& px, const PixelOf& py)
{
    // A cell filled with its colour and outlined in it (one-pixel pen).
    const auto DrawCell = [&](int32_t lColor, float x1, float y1, float x2, float y2) {
        basDraw::Draw_SetPen(0, 0, lColor);
        basDraw::Draw_SetBrush(lColor);
        basDraw::Draw_Rect(px(x1), py(y1), px(x2), py(y2));
    };
    const float bw = b.X2 - b.X1;
    const float bh = b.Y2 - b.Y1;
    const float yA = b.Y1 + kRowDepth * bh;   // bottom of the top row's strip
    const float yB = yA - kStrip * bh;         // its top
    const float yC = b.Y2 - kRowDepth * bh;   // top of the bottom row's strip
    const float yD = yC + kStrip * bh;         // its bottom
    const float xL1 = b.X1 + kEndWidth * bw;  // inner edge of the left column
    const float xL0 = xL1 - kBlock * bw;
    const float xR0 = b.X2 - kEndWidth * bw;  // inner edge of the right column
    const float xR1 = xR0 + kBlock * bw;

    // The bottom row repeats the top row's colours from the right end.
    for (size_t j = 0; j < RibbonColors.size(); ++j) {
        const int32_t lColor = RibbonColors[j];
        if (lColor == -1)
            continue;
        const float offset = (kEndWidth + kCellWidth * static_cast<float>(j)) * bw;
        const float a = b.X1 + offset;
        DrawCell(lColor, a, yB, a + kCellWidth * bw, yA);
        const float a2 = b.X2 - offset;
        DrawCell(lColor, a2 - kCellWidth * bw, yC, a2, yD);
    }

    // The middle cell of each end column has no block.
    for (size_t k = 0; k < RibbonLeftBlockColors.size(); ++k) {
        if (k == 2)
            continue;
        const float t = b.Y1 + (kRowDepth + kCellHeight * static_cast<float>(k)) * bh;
        const float u = t + kCellHeight * bh;
        DrawCell(RibbonLeftBlockColors[k], xL0, t, xL1, u);
        DrawCell(RibbonRightBlockColors[k], xR0, t, xR1, u);
    }

    // The cell dividers and the inner frame.
    basDraw::Draw_SetPen(0, 0, 0);
    const int32_t top = py(b.Y1);
    const int32_t bottom = py(b.Y2);
    const int32_t left = px(b.X1);
    const int32_t right = px(b.X2);
    for (int j = 1; j <= 31; ++j) {
        const int32_t x = px(b.X1 + (kEndWidth + kCellWidth * static_cast<float>(j)) * bw);
        basDraw::Draw_Line(x, top, x, py(yA));
        basDraw::Draw_Line(x, py(yC), x, bottom);
    }
    for (int k = 1; k <= 4; ++k) {
        const int32_t y = py(b.Y1 + (kRowDepth + kCellHeight * static_cast<float>(k)) * bh);
        basDraw::Draw_Line(left, y, px(xL1), y);
        basDraw::Draw_Line(px(xR0), y, right, y);
    }
    basDraw::Draw_Line(left, py(yA), right, py(yA));
    basDraw::Draw_Line(left, py(yC), right, py(yC));
    basDraw::Draw_Line(px(xL1), top, px(xL1), bottom);
    basDraw::Draw_Line(px(xR0), top, px(xR0), bottom);
}

namespace {

void SetTitleFont(const SpecialTextSlot& slot, int32_t lHeight, int32_t lWidth)
{
    basDraw::Draw_SetFont(slot.FontName, lHeight, lWidth, 0, 0, slot.Bold, slot.Italic, false);
}

// A title whose fit left it no character width (too long to fit its room
// even at the narrowest, or on a board too small for the width it got) takes
// its font's natural width, and a long one would run past its room, over the
// side spaces and off the board. Such a title is drawn smaller, in the
// middle of its line: at the largest height at which it fits its room, but
// not below half its height, so that it stays readable; one that does not
// fit at half its height is cut at the room's end. A title that has a
// character width is drawn as it was fitted. Answers the text to draw and
// moves lY by what the line lost in height; the font is selected.
QString FitTitleToRoom(size_t s, const QString& sText, int32_t& lY)
{
    const SpecialTextSlot& slot = SpecialTexts[s];
    const int32_t lHeight = PosPixelLength(slot.Height);
    const int32_t lWidth = PosPixelLength(slot.CharWidth);
    SetTitleFont(slot, lHeight, lWidth);
    if (lWidth != 0 || sText.isEmpty())
        return sText;
    const int32_t lRoom = SpecialTextRoom(static_cast<int16_t>(s), PosPixelLength(std::fabs(slot.Width)));
    int32_t w = basDraw::Draw_GetWidth(sText);
    if (w <= lRoom)
        return sText;
    const int32_t lLeast = std::max(1, lHeight / 2);
    int32_t h = std::max(lLeast, vb::CLng(std::floor(static_cast<double>(lHeight) * lRoom / w)));
    for (;; --h) {
        SetTitleFont(slot, h, 0);
        w = basDraw::Draw_GetWidth(sText);
        if (w <= lRoom || h == lLeast)
            break;
    }
    lY += (lHeight - h) / 2;
    if (w <= lRoom)
        return sText;
    // The longest start of the text that fits, never half a surrogate pair.
    qsizetype fits = 0;
    qsizetype over = sText.size();
    while (over - fits > 1) {
        const qsizetype mid = (fits + over) / 2;
        if (basDraw::Draw_GetWidth(sText.left(mid)) <= lRoom)
            fits = mid;
        else
            over = mid;
    }
    if (fits > 0 && sText.at(fits - 1).isHighSurrogate())
        --fits;
    return sText.left(fits);
}

// The title word, the game name and the subtitle, each on one line.
void DrawTitles()
{
    for (size_t s = 0; s <= 2; ++s) {
        const SpecialTextSlot& slot = SpecialTexts[s];
        int32_t y = PosPixelY(slot.Y);
        const QString sText = FitTitleToRoom(s, CRLF2Space(slot.Text), y);
        basDraw::Draw_Text(sText, slot.Align, PosPixelX(slot.X), y, 0);
    }
}

} // namespace

void Pos_DrawCenter()
{
    basErrLog::Trap(QStringLiteral("basPosit!"), QStringLiteral("Pos_DrawCenter"), QString(), [] {
        basDraw::Draw_SetPen(0, PosPixelLength(kBoardLine), 0);
        basDraw::Draw_SetBrush(kCentreColor);
        DrawAreas();
        DrawBannerFrame(CentreRects[1], PosPixelX, PosPixelY);
        DrawTitles();
    });
}

} // namespace basPosit
