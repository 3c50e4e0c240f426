#include "foundation/basQRIM_Draw.h"
#pragma GCC diagnostic ignored "-Wunused-parameter"
namespace basQRIM {
void DrawDottedBox(platform::Surface& obj, int32_t lX1, int32_t lY1, int32_t lX2, int32_t lY2,
                   int32_t lDash, int32_t lFillColor)
{
}
}
