// The dotted box, drawn with the surface's own lines in its own units.

#include "foundation/basQRIM_Draw.h"

#include "foundation/basErrLog.h"

namespace basQRIM {

using basErrLog::ErrArgs;
using Shape = platform::Surface::LineShape;

void DrawDottedBox(platform::Surface& obj, int32_t lX1, int32_t lY1, int32_t lX2, int32_t lY2,
                   int32_t lDash, int32_t lFillColor)
{
    basErrLog::Trap(QStringLiteral("basQRIM!"), QStringLiteral("DrawDottedBox"),
                    ErrArgs(&obj, lX1, lY1, lX2, lY2, lDash, lFillColor), [&] {
        if (lFillColor != -1)
            obj.Line(lX1, lY1, lX2, lY2, lFillColor, Shape::BoxFilled);
        const int32_t d = lDash;
        // A dash that is not positive would never reach the far corner.
        if (d <= 0)
            return;
        obj.LetDrawStyle(platform::vbSolid);
        obj.LetDrawWidth(1);
        obj.LetForeColor(0);
        auto line = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
            obj.Line(x1, y1, x2, y2, 0);
        };

        // Top and bottom edges: the first dash starts at the corner, each
        // further one 4 dashes after the one before.
        const int32_t yTop = lY1 - 1, yBottom = lY2 + 1;
        int32_t xs = lX1 - 1, xe = lX1 + d;
        while (xe < lX2 - 2 * d) {
            line(xs, yTop, xe, yTop);
            line(xs, yBottom, xe, yBottom);
            xs += 4 * d;
            xe = xs + d;
        }
        line(lX2 - d, yTop, lX2, yTop);
        line(lX2 - d, yBottom, lX2, yBottom);

        // Left and right edges.
        const int32_t xLeft = lX1 - 1, xRight = lX2 + 1;
        int32_t ys = lY1 - 1, ye = lY1 - 1 + d;
        while (ye < lY2 - 2 * d) {
            line(xLeft, ys, xLeft, ye);
            line(xRight, ys, xRight, ye);
            ys += 4 * d;
            ye = ys + d;
        }
        line(xLeft, lY2 - d, xLeft, lY2 + 1);
        line(xRight, lY2 - d, xRight, lY2 + 1);
    });
}

} // namespace basQRIM
