#pragma once
// A Good News or Bad News card drawn on a screen device context, its top-left
// corner at (X, Y) pixels: the white card, the framed title bar with the
// deck's title stretched to a fixed width, and the card's text fitted into
// the body area. The card browser draws its twelve cards with them and the
// card editor its preview.
//
// Each call binds the drawing state to hDC, draws and releases what it
// created. Texts are drawn with the selection stored in the drawing state;
// callers store an empty one first.

#include <QString>
#include <cstdint>

class C_FontInfo;
class C_News;

namespace basQRIM {

// A card preview's size in pixels.
constexpr int32_t kNewsCardWidth = 240;
constexpr int32_t kNewsCardHeight = 140;

// The card: white, framed in black one pixel wide.
void NewsDrawBackgroundToScreen(int32_t hDC, int32_t X, int32_t Y);
// The title bar and sTitle on one line in oFont's family, bold and italic,
// 24 pixels high and exactly 180 pixels wide. iGoodOrBad is not used.
void NewsDrawTitleToScreen(int32_t hDC, int32_t X, int32_t Y, int16_t iGoodOrBad, QString sTitle,
                           const C_FontInfo& oFont);
// The card's text, its lines centred in the body area at the largest height
// that fits it, never above the body font's size on the screen nor below 2
// pixels. iGoodOrBad is not used.
void NewsDrawTextToScreen(int32_t hDC, int32_t X, int32_t Y, int16_t iGoodOrBad, const C_News& oCard);

} // namespace basQRIM
