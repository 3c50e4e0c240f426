#pragma once
// The dotted box of the sheets and notes, drawn with a surface's own lines.

#include "platform/Surface.h"

#include <cstdint>

namespace basQRIM {

// Optionally fills (lX1, lY1)-(lX2, lY2) with lFillColor (-1: no fill), then,
// when lDash is not 0, frames it one unit outside with black dashes of
// lDash units and gaps of three dashes, anchored at the top-left and closed
// by a dash at the far end of each edge. Leaves the surface with a solid
// line style, line width 1 and fore colour black.
void DrawDottedBox(platform::Surface& obj, int32_t lX1, int32_t lY1, int32_t lX2, int32_t lY2,
                   int32_t lDash, int32_t lFillColor);

} // namespace basQRIM
