// The token's preview: a disc of the token's colour holding its picture or
// its text lines, optionally with the caret or selection of in-place
// editing, cut to a circle by a thick ring of the caller's background.

#include "model/C_Token.h"

#include "foundation/basBMP.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "model/DrawingExits.h"
#include "model/frmBMP.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"

#include <QStringList>

namespace gdi = platform::gdi;

namespace {

int32_t Nearest(double v) { return vb::CLng(v); }

// The side of the square inscribed in the disc, and the margin on both
// sides of it, as parts of the box.
constexpr double kInscribed = 0.707;
constexpr double kMargins = 0.293;
// Drawn line height per pixel of box height per unit of text size: a box
// b - t pixels high stands for 500 / 6.329 units of the token's fitting
// frame.
constexpr float kLineHeightPerPixel = 6.329f;

} // namespace

void C_Token::Redraw(int32_t l, int32_t t, int32_t r, int32_t b, bool bWithSelection, platform::Surface& picDest,
                     PictureBox& picScratch, int16_t iColStart, int16_t iRowStart, int16_t iColEnd,
                     int16_t iRowEnd, int32_t lBackColor)
{
    basErrLog::Trap(QStringLiteral("C_Token"), QStringLiteral("Redraw"), QString(), [&] {
        platform::SetBusyPointer(true);
        const gdi::HDC hdc = picDest.hDC();
        const int32_t iSaved = gdi::SaveDC(hdc);
        const int16_t iScaleMode = picDest.ScaleMode();
        DrawingExits::RunThenFinish(
            [&] {
                picDest.Cls();
                const int32_t xc = Nearest((l + r) / 2.0);
                picDest.Line(static_cast<float>(l), static_cast<float>(t), static_cast<float>(r),
                             static_cast<float>(b), BackColor, platform::Surface::LineShape::BoxFilled);
                const int32_t sqH = Nearest((b - t) * kInscribed);
                const int32_t yOff = Nearest(((b - t) - sqH) / 2.0);

                basDraw::Draw_SetHdc(hdc);
                const float h6 = static_cast<float>(b - t) * kLineHeightPerPixel;
                const int32_t lineH = Nearest(TextSize() * h6);
                const int32_t fontW = Nearest(lineH * 0.5);
                basDraw::Draw_SetFont(Font().Family(), lineH, fontW, 0, 0, Font().Bold(), Font().Italic(), false);

                QStringList asLines;
                for (int16_t i = 0; i < NLines(); ++i)
                    asLines.append(Text(i));
                if (asLines.isEmpty())
                    asLines.append(QString());

                C_Image& oImage = Image();
                if (!oImage.FullPath().isEmpty()) {
                    QString sBadPath = oImage.BadPath();
                    if (oImage.IsWMF()) {
                        picDest.LetScaleMode(platform::vbPixels);
                        basBMP::BMP_DrawWMF(hdc, oImage.FullPath(), sBadPath,
                                            Nearest((r - l) * kMargins / 2 + l),
                                            Nearest((b - t) * kMargins / 2 + t),
                                            Nearest((r - l) * kInscribed), Nearest((b - t) * kInscribed));
                        picDest.LetScaleMode(iScaleMode);
                    } else {
                        oImage.PaintPictureZoomed(picDest, picScratch, 1, l, t, r, b, -1);
                    }
                    oImage.RestoreBadPath(sBadPath);
                } else {
                    oImage.LetBadPath(QString());
                }

                basDraw::Draw_SetSelection(iColStart, iRowStart, iColEnd, iRowEnd);
                const int32_t yText = Nearest((sqH - NLines() * lineH) / 2.0 + (t + yOff));
                if (bWithSelection)
                    basDraw::Draw_TextArrayShowingSelection(asLines, QStringLiteral("C"), xc, yText, 0);
                else
                    basDraw::Draw_TextArray(asLines, QStringLiteral("C"), xc, yText, 0);

                // The ring: its inner edge on the disc, its width reaching
                // past the box's corners.
                const int32_t pw = Nearest(xc * 0.5);
                basDraw::Draw_SetPen(0, pw, lBackColor);
                basDraw::Draw_SetBrush(-1);
                gdi::Ellipse(hdc, Nearest(l - pw / 2.0 + 1), Nearest(t - pw / 2.0 + 1), Nearest(r + pw / 2.0 - 1),
                             Nearest(b + pw / 2.0 - 1));
            },
            [&] {
                picDest.LetScaleMode(iScaleMode);
                basDraw::Draw_ReleaseObjects();
                if (iSaved > 0)
                    gdi::RestoreDC(hdc, iSaved);
                platform::SetBusyPointer(false);
            });
    });
}
