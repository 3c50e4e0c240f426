#pragma once
// Pixels of large images (a board, a decoded picture of millions of pixels)
// taken in huge pages where the system gives them, so that touching them the
// first time costs a fault for each 2 MiB rather than for each 4 KiB.

#include <QImage>
#include <cstdint>

namespace platform {

// A 32-bit image of widthPx x heightPx (RGB32 or ARGB32), its pixels not
// cleared. Images under 1 MiB, or where the system gives no such memory,
// take the usual kind.
QImage NewImage(int32_t widthPx, int32_t heightPx, QImage::Format format);

} // namespace platform
