#pragma once
// The drawing state and shape primitives.

#include <cstdint>

namespace basDraw {

// Swaps the red and blue bytes of a colour and drops its top byte.
inline int32_t Draw_ReverseColor(int32_t lColor)
{
    const uint32_t c = static_cast<uint32_t>(lColor);
    return static_cast<int32_t>(((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu));
}

} // namespace basDraw
