// The title areas of the titles editor: the banner with its ribbons, the
// title word and the game name (area 1), the subtitle (area 2) and the
// second subtitle (area 3), drawn as the board's centre shows them, and the
// hit test that maps a point to an area and a character boundary in its
// text with the same fonts, alignments and origins as the painters.

#include "editors/frmEditCenter.h"

#include "board/basPosit.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "platform/Gdi.h"
#include "platform/vbrt.h"

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace {

// Module prefix for this half of the editor's error reports.
const QString kForm = QStringLiteral("frmEditCenter!");
// Arial draws the title word and the game name; Times New Roman italic draws the subtitles.
const QString kArial = QStringLiteral("Arial");
const QString kTimes = QStringLiteral("Times New Roman");

constexpr int32_t kBlack = 0;
constexpr int32_t kLightGreen = 0xE0FFE0;   // red 224, green 255, blue 224
constexpr int32_t kRed = 0x0000FF;

// Fractions of area 1 (of its width across, of its height down).
constexpr double kSideMargin = 0.0392;
// Worked example at 15 twips per pixel: area 1 is 429 by 96 px at x 16. The inner box is inset 17
// px from the top and bottom, the text is 48 px high and starts 24 px down, and the name box is
// 212 px wide with its centre at 152.
constexpr double kBannerMargin = 0.1762;
constexpr double kWordWidth = 0.35;
constexpr double kWordCentre = 0.7619;
constexpr double kNameWidth = 0.4952;
constexpr double kNameCentre = 0.3167;
constexpr double kTextTop = 0.25;
constexpr double kTextHeight = 0.5;

// Rounds a pixel value to a whole number through vb::CLng.
int32_t Px(double v) { return vb::CLng(v); }

// The font of a subtitle box: the largest italic height at which the slot's
// lines fit lWidth - 4 across and lHeight - 2 down; returns that height.
int32_t SetSubtitleFont(int16_t iSlot, int32_t lWidth, int32_t lHeight)
{
    const basPosit::SpecialTextSlot& slot = basPosit::SpecialTexts[static_cast<size_t>(iSlot)];
    const int32_t s = basPosit::Pos_ComputeSize(kTimes, false, true, slot.Lines, slot.NLines, lWidth - 4, lHeight - 2);
    // The third font value is derived from the height: a height of 20 gives 9, and it never goes
    // below 1.
    const int32_t c = std::max(1, Px(s / 2.0 - 1));
    basDraw::Draw_SetFont(kTimes, s, c, 0, 0, false, true, false);
    return s;
}

} // namespace

frmEditCenter::PixelArea frmEditCenter::AreaPixels(int16_t iArea) const
{
    // Left and top are converted on their own, and X2 and Y2 come from the size plus the rounded
    // origin, so W and H are whole pixels. For example, a left of 240 and a width of 3100 give X1
    // 16, X2 223 and W 207.
    const TitleArea& a = m_aAreas.at(static_cast<size_t>(iArea));
    PixelArea p{};
    p.X1 = Px(a.Left / m_fTwipsPerPixelX);
    p.Y1 = Px(a.Top / m_fTwipsPerPixelY);
    p.X2 = Px(a.Width / m_fTwipsPerPixelX + p.X1);
    p.Y2 = Px(a.Height / m_fTwipsPerPixelY + p.Y1);
    p.W = p.X2 - p.X1;
    p.H = p.Y2 - p.Y1;
    return p;
}

QStringList frmEditCenter::SlotLines(int16_t iSlot)
{
    const basPosit::SpecialTextSlot& slot = basPosit::SpecialTexts[static_cast<size_t>(iSlot)];
    QStringList lines;
    for (int16_t i = 0; i < slot.NLines; ++i)
        lines << slot.Lines[static_cast<size_t>(i)];
    // A slot with no lines yields one empty line, so the caret and the hit test still have a line
    // to use.
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

void frmEditCenter::DrawLogo()
{
    Trap(kForm, QStringLiteral("DrawLogo"), ErrArgs(), [&] {
        const PixelArea a = AreaPixels(1);
        basDraw::Draw_SetPen(0, 0, kBlack);
        basDraw::Draw_SetBrush(kLightGreen);
        basDraw::Draw_Rect(a.X1, a.Y1, a.X2, a.Y2);
        // The ribbons and end blocks as the board's banner has them, here in
        // the dialog's pixels.
        const basPosit::BoardRect r{static_cast<float>(a.X1), static_cast<float>(a.Y1), static_cast<float>(a.X2),
                                    static_cast<float>(a.Y2)};
        const basPosit::PixelOf nearest = [](float v) { return Px(v); };
        // The banner frame's corners are rounded to the nearest pixel on both axes.
        basPosit::DrawBannerFrame(r, nearest, nearest);
    });
}

void frmEditCenter::DrawName()
{
    Trap(kForm, QStringLiteral("DrawName"), ErrArgs(), [&] {
        const PixelArea a = AreaPixels(1);
        basDraw::Draw_SetPen(0, 0, kBlack);
        basDraw::Draw_SetBrush(kLightGreen);
        basDraw::Draw_Rect(Px(a.X1 + kSideMargin * a.W), Px(a.Y1 + kBannerMargin * a.H),
                           Px(a.X2 - kSideMargin * a.W), Px(a.Y2 - kBannerMargin * a.H));

        const int32_t h = Px(kTextHeight * a.H);
        const int32_t top = Px(kTextTop * a.H + a.Y1);
        // Slot 0 holds the title word, shown with its line breaks turned into spaces.
        const QString sWord = basPosit::CRLF2Space(basPosit::SpecialTexts[0].Text);
        if (!sWord.isEmpty()) {
            const int32_t w = basPosit::Pos_ComputeSetWidth(kArial, h, false, false, sWord, -Px(kWordWidth * a.W));
            basDraw::Draw_SetFont(kArial, h, w, 0, 0, false, false, false);
            basDraw::Draw_Text(sWord, QStringLiteral("C"), Px(kWordCentre * a.W + a.X1), top, kBlack);
        }

        // m_asLines is scratch shared by the painters, the hit test and the keys. TakeLines fills
        // it again before every key, so this overwrite does no harm.
        m_asLines = QStringList{basPosit::CRLF2Space(basPosit::SpecialTexts[1].Text)};
        if (!m_asLines[0].isEmpty()) {
            const int32_t lNameWidth = Px(kNameWidth * a.W);
            const int32_t w = basPosit::Pos_ComputeSetWidth(kArial, h, false, false, m_asLines[0], -lNameWidth);
            basDraw::Draw_SetFont(kArial, h, w, 0, 0, false, false, false);
            if (m_iTextArea == 1)
                basDraw::Draw_SetSelection(m_iCaretChar, m_iCaretLine, m_iAnchorChar, m_iAnchorLine);
            else
                basDraw::Draw_SetSelection(-1, -1, -1, -1);
            // The name is right-aligned at its box's right edge, which is its centre plus half its
            // width (258 px in the example above). The hit test uses the same edge.
            const int32_t xr = Px(lNameWidth / 2.0 + Px(kNameCentre * a.W + a.X1));
            basDraw::Draw_TextArrayShowingSelection(m_asLines, QStringLiteral("R"), xr, top, kBlack);
        }
    });
}

void frmEditCenter::DrawTextBox(int16_t iArea, int32_t lBrushColor)
{
    const PixelArea a = AreaPixels(iArea);
    basDraw::Draw_SetPen(0, 0, kBlack);
    basDraw::Draw_SetBrush(lBrushColor);
    basDraw::Draw_Rect(a.X1, a.Y1, a.X2, a.Y2);
    const int32_t s = SetSubtitleFont(iArea, a.W, a.H);
    const basPosit::SpecialTextSlot& slot = basPosit::SpecialTexts[static_cast<size_t>(iArea)];
    m_asLines = SlotLines(iArea);
    // The block of lines is centred down the box: with H 80, two lines and s 20, the top is Y1
    // plus 20. A slot with no lines starts at Y1.
    const int32_t top = slot.NLines == 0 ? a.Y1 : Px((a.H - static_cast<double>(slot.NLines) * s) / 2.0 + a.Y1);
    if (m_iTextArea == iArea)
        basDraw::Draw_SetSelection(m_iCaretChar, m_iCaretLine, m_iAnchorChar, m_iAnchorLine);
    else
        basDraw::Draw_SetSelection(-1, -1, -1, -1);
    basDraw::Draw_TextArrayShowingSelection(m_asLines, QStringLiteral("C"), Px((a.X1 + a.X2) / 2.0), top, kBlack);
}

void frmEditCenter::DrawSubtitle()
{
    Trap(kForm, QStringLiteral("DrawSubtitle"), ErrArgs(), [&] { DrawTextBox(2, kRed); });
}

void frmEditCenter::DrawOccasion()
{
    Trap(kForm, QStringLiteral("DrawOccasion"), ErrArgs(), [&] { DrawTextBox(3, kLightGreen); });
}

void frmEditCenter::WhereIsMouse(float X, float Y, int16_t& iLine, int16_t& iChar, std::array<bool, 4>& abInArea)
{
    Trap(kForm, QStringLiteral("WhereIsMouse"), ErrArgs(X, Y, iLine, iChar), [&] {
        // At most one entry is set, because the search returns at the first area that is hit.
        abInArea = {};
        // While a drag runs, the pointer maps into the dragged area only, so
        // that the drag never moves into another title.
        int16_t iDragged = 0;
        for (int16_t i = 1; i <= 3 && iDragged == 0; ++i)
            if (m_abDragging[static_cast<size_t>(i)])
                iDragged = i;

        if (iDragged == 0 || iDragged == 1) {
            const PixelArea a = AreaPixels(1);
            const int32_t lWidth = Px(kNameWidth * a.W);
            // The name box matches DrawName: the left is the centre minus half the width, so the
            // left plus the width is the painter's right edge.
            const int32_t lLeft = Px(kNameCentre * a.W + a.X1 - lWidth / 2.0);
            m_asLines = QStringList{basPosit::CRLF2Space(basPosit::SpecialTexts[1].Text)};
            abInArea[1] = CheckMouseInArea(1, m_asLines, X, Y, iLine, iChar, lLeft, Px(kTextTop * a.H + a.Y1),
                                           lWidth, Px(kTextHeight * a.H));
            if (abInArea[1] || iDragged == 1)
                return;
        }
        for (int16_t i = 2; i <= 3; ++i) {
            if (iDragged != 0 && iDragged != i)
                continue;
            const PixelArea a = AreaPixels(i);
            m_asLines = SlotLines(i);
            // Boxes 2 and 3 are tested whole, with the same origin as DrawTextBox.
            abInArea[static_cast<size_t>(i)] = CheckMouseInArea(i, m_asLines, X, Y, iLine, iChar, a.X1, a.Y1, a.W, a.H);
            if (abInArea[static_cast<size_t>(i)])
                return;
        }
    });
}

bool frmEditCenter::CheckMouseInArea(int16_t iArea, const QStringList& asLines, float X, float Y, int16_t& iLine,
                                     int16_t& iChar, int32_t lLeft, int32_t lTop, int32_t lWidth, int32_t lHeight)
{
    return Trap(kForm, QStringLiteral("CheckMouseInArea"),
                ErrArgs(iArea, X, Y, iLine, iChar, lLeft, lTop, lWidth, lHeight), [&]() -> bool {
        // Twips are turned back into pixels of the drawing to compare with the box.
        const int16_t ix = vb::CInt(X / m_fTwipsPerPixelX);
        const int16_t iy = vb::CInt(Y / m_fTwipsPerPixelY);
        // A dragged area counts as hit wherever the pointer is, so a drag past the box's edge
        // still moves the boundary.
        const bool hit = m_abDragging.at(static_cast<size_t>(iArea))
                         || (lLeft <= ix && ix <= lLeft + lWidth && lTop <= iy && iy <= lTop + lHeight);
        if (!hit)
            return false;

        // The measuring fonts are set inside a saved DC state, so the picture's drawing state is
        // unchanged afterwards.
        const int32_t hDC = m_picture.hDC();
        const int32_t saved = platform::gdi::SaveDC(hDC);
        basDraw::Draw_SetHdc(hDC);
        if (iArea == 1) {
            if (asLines.value(0).isEmpty()) {
                iChar = 0;
                iLine = 0;
            } else {
                const int32_t w = basPosit::Pos_ComputeSetWidth(kArial, lHeight, false, false, asLines[0], -lWidth);
                basDraw::Draw_SetFont(kArial, lHeight, w, 0, 0, false, false, false);
                // The same font, right alignment and right edge as DrawName, so the boundary found
                // matches the characters drawn.
                basDraw::Draw_FindInsertPoint(asLines, QStringLiteral("R"), lLeft + lWidth, lTop, ix, iy, iChar, iLine);
            }
        } else if (asLines.size() == 1 && asLines[0].isEmpty()) {
            iChar = 0;
            iLine = 0;
        } else {
            const int32_t s = SetSubtitleFont(iArea, lWidth, lHeight);
            // The vertical origin follows DrawTextBox; asLines comes from SlotLines, so its size
            // equals NLines whenever NLines is positive.
            basDraw::Draw_FindInsertPoint(asLines, QStringLiteral("C"), Px(lWidth / 2.0 + lLeft),
                                          Px((lHeight - static_cast<double>(asLines.size()) * s) / 2.0 + lTop), ix,
                                          iy, iChar, iLine);
        }
        basDraw::Draw_ReleaseObjects();
        platform::gdi::RestoreDC(hDC, saved);
        return true;
    });
}
