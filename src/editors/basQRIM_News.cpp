/*
 * Draws the three parts of a news card through basDraw's shared drawing state, each inside
 * basErrLog::Trap with this module's name, the function's name and its arguments. Every function
 * binds the state to hDC, sets its pen, brush or font, draws and then releases what it made, so
 * the calls can come in any order. The title's font width comes from Pos_ComputeSetWidth for the
 * fixed title width. The body's height comes from Pos_ComputeSize for the body area, is clamped,
 * and sets a width of half the height.
 */
#include "editors/basQRIM_News.h"

#include "board/basPosit.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "model/C_FontInfo.h"
#include "model/C_News.h"
#include "platform/App.h"
#include "platform/vbrt.h"

#include <QStringList>

namespace basQRIM {

namespace {

const QString kModule = QStringLiteral("basQRIM!");
const QString kCentred = QStringLiteral("C");
constexpr int32_t kBlack = 0;
constexpr int32_t kWhite = 0xFFFFFF;

// The title bar and its text.
constexpr int32_t kBarMargin = 8;
// The bar runs from (X + 8, Y + 8) to (X + 232, Y + 36); its right edge is the card width less the
// margin.
constexpr int32_t kBarBottom = 36;
constexpr int32_t kTitleTop = 10;
constexpr int32_t kTitleHeight = 24;
constexpr int32_t kTitleWidth = 180;

// The body area: (X + 8, Y + 48) to (X + 232, Y + 128).
constexpr int32_t kBodyTop = 48;
constexpr int32_t kBodyWidth = 224;
constexpr int32_t kBodyHeight = 80;

} // namespace

void NewsDrawBackgroundToScreen(int32_t hDC, int32_t X, int32_t Y)
{
    basErrLog::Trap(kModule, QStringLiteral("NewsDrawBackgroundToScreen"), basErrLog::ErrArgs(hDC, X, Y), [&] {
        basDraw::Draw_SetHdc(hDC);
        basDraw::Draw_SetPen(0, 1, kBlack);
        basDraw::Draw_SetBrush(kWhite);
        basDraw::Draw_Rect(X, Y, X + kNewsCardWidth, Y + kNewsCardHeight);
        basDraw::Draw_ReleaseObjects();
    });
}

void NewsDrawTitleToScreen(int32_t hDC, int32_t X, int32_t Y, int16_t iGoodOrBad, QString sTitle,
                           const C_FontInfo& oFont)
{
    basErrLog::Trap(kModule, QStringLiteral("NewsDrawTitleToScreen"),
                    basErrLog::ErrArgs(hDC, X, Y, iGoodOrBad, sTitle), [&] {
        basDraw::Draw_SetHdc(hDC);
        basDraw::Draw_SetPen(0, 2, kBlack);
        basDraw::Draw_SetBrush(kWhite);
        basDraw::Draw_Rect(X + kBarMargin, Y + kBarMargin, X + kNewsCardWidth - kBarMargin, Y + kBarBottom);
        const QStringList lines{sTitle};
        const int32_t w = basPosit::Pos_ComputeSetWidth(oFont.Family(), kTitleHeight, oFont.Bold(), oFont.Italic(),
                                                        sTitle, -kTitleWidth);
        basDraw::Draw_SetFont(oFont.Family(), kTitleHeight, w, 0, 0, oFont.Bold(), oFont.Italic(), false);
        // The one title line is anchored at the card's horizontal centre, X + 120, with its top at
        // Y + 10, inside the bar.
        basDraw::Draw_TextArrayShowingSelection(lines, kCentred, X + kNewsCardWidth / 2, Y + kTitleTop, kBlack);
        basDraw::Draw_ReleaseObjects();
    });
}

void NewsDrawTextToScreen(int32_t hDC, int32_t X, int32_t Y, int16_t iGoodOrBad, const C_News& oCard)
{
    basErrLog::Trap(kModule, QStringLiteral("NewsDrawTextToScreen"), basErrLog::ErrArgs(hDC, X, Y, iGoodOrBad), [&] {
        basDraw::Draw_SetHdc(hDC);
        const C_FontInfo& font = oCard.FontBody();
        const QStringList lines = oCard.Text().split(vb::vbCrLf);
        const auto n = static_cast<int16_t>(lines.size());

        // Never larger than the font's size in points on this screen.
        const double pixelsPerInch = 1440.0 / platform::Screen().twipsPerPixelX;
        const int32_t maxH = vb::CLng(static_cast<double>(font.Size()) * pixelsPerInch / 72.0);
        int32_t h = basPosit::Pos_ComputeSize(font.Family(), font.Bold(), font.Italic(), basDraw::LinesOf(lines), n,
                                              kBodyWidth, kBodyHeight);
        if (h > maxH)
            h = maxH;
        // The floor of 2 keeps the width, h / 2, at 1 or more.
        if (h < 2)
            h = 2;
        const int32_t w = vb::CLng(h / 2.0);
        basDraw::Draw_SetFont(font.Family(), h, w, 0, 0, font.Bold(), font.Italic(), false);
        // Centres the block of n lines vertically: 3 lines of 16 pixels leave (80 - 48) / 2 = 16,
        // so the top is Y + 64.
        const int32_t top = vb::CLng((kBodyHeight - static_cast<double>(n) * h) / 2.0 + (Y + kBodyTop));
        basDraw::Draw_TextArrayShowingSelection(lines, kCentred, X + kNewsCardWidth / 2, top, kBlack);
        basDraw::Draw_ReleaseObjects();
    });
}

} // namespace basQRIM
