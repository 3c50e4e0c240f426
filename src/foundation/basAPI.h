#pragma once
// Small queries of the screen, the window frame and the disk.

#include <QString>
#include <cstdint>

namespace basAPI {

// Width and height in pixels of a sizable window's frame.
int32_t FrameBorderThicknessX();
int32_t FrameBorderThicknessY();
// Colour bits per pixel of the device behind hDC (the screen).
int32_t ScreenBitsPerPixel(int32_t hDC);
// Free bytes on the file system that holds sRootPath; 0 when it cannot be
// asked (a missing path).
double FreeSpaceOnDisk(const QString& sRootPath);

} // namespace basAPI
