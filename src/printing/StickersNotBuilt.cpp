// The stickers that are not built yet: each prints nothing. A sticker that
// is built moves out of this file into its own.

#include "printing/clsRenderDestination.h"

void clsRenderDestination::SpaceStickerUsingBMP(int16_t, double, double) {}
void clsRenderDestination::CornerStickerUsingBMP(int16_t, double, double) {}
