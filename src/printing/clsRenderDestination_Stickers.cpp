// The render destination's stickers: a space sticker and a corner sticker,
// each drawn on the canvas, painted on the page from its bitmap, and the
// parts they are drawn from (picture fitted or zoomed, text fitted below).

#include "printing/clsRenderDestination.h"

#include "board/basPosit.h"
#include "foundation/basBMP.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "foundation/basQRIM_Draw.h"
#include "model/ModelTables.h"
#include "model/frmBMP.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"
#include "printing/CanvasGenerators.h"
#include "printing/ScratchPictures.h"

#include <QFile>

using basErrLog::ErrArgs;
using basErrLog::ResumeNext;
using basErrLog::Trap;

namespace {

const QString kObject = QStringLiteral("clsRenderDestination!");

int32_t Nearest(double v) { return vb::CLng(v); }

// Pixels per inch of the printer the sticker bitmaps are placed on: the
// destination when it is a printer, else the run's printer.
double PrinterDpi(platform::Surface& dest)
{
    platform::Surface& p = dest.IsPrinter() ? dest : platform::Printer();
    return 1440.0 / p.TwipsPerPixelX();
}

// Paints the sticker bitmap at sPath stretched into (x, y, w, h) and deletes
// the file.
void PaintAndDelete(platform::Surface& dest, const QString& sPath, int32_t x, int32_t y, int32_t w, int32_t h)
{
    const ScratchPictures scratch({sPath});
    const platform::Picture pic = platform::LoadPicture(sPath);
    dest.PaintPicture(pic, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                      static_cast<float>(h));
    QFile::remove(sPath);
}

// The whole picture of image fitted into an area of areaW x areaH pixels
// below a border of 0.02 inch at the sticker's top, centred between left and
// right and moved 0.02 inch to the right; a one-bit bitmap on
// GreenSheetColor. Every step after the path is read is in resume-next mode.
// True when the picture was loaded; one that does not load is reported once
// per path (SetBadPath).
bool FitWholePicture(platform::Surface& dest, C_Image& image, double dpi, int32_t left, int32_t top,
                     int32_t right, double areaW, double areaH)
{
    const int32_t border = Nearest(0.02 * dpi);
    const QString path = image.FullPath();
    if (path.isEmpty())
        return false;
    const QString found = basCommon::MatchExistingPath(path);
    const QString file = found.isEmpty() ? path : found;
    platform::Picture pic;
    QString sError;
    if (!ResumeNext([&] { pic = platform::LoadPicture(file); }, &sError)) {
        ResumeNext([&] { image.SetBadPath(sError); });
        return false;
    }
    int32_t x = 0, y = 0, w = 0, h = 0;
    ResumeNext([&] {
        const double sx = areaW / pic.Width();
        const double sy = areaH / pic.Height();
        if (sx < sy) {
            w = Nearest(areaW);
            h = Nearest(areaH * sx / sy);
        } else {
            w = Nearest(areaW * sy / sx);
            h = Nearest(areaH);
        }
        x = Nearest(left + 0.02 * dpi + (right - left - w) / 2.0);
        y = Nearest(top + border + (areaH - h) / 2);
    });
    ResumeNext([&] {
        platform::Picture recoloured;
        if (basBMP::IsMonochromeBMP(file) && C_Image::RecolouredCopy(file, basQRIM::GreenSheetColor, recoloured))
            pic = recoloured;
    });
    ResumeNext([&] {
        dest.PaintPicture(pic, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                          static_cast<float>(h));
    });
    return true;
}

// The zoom window of image painted into the square (x, y, side) (a metafile
// is played into it; a missing one is reported by the player and still
// counts as drawn). True when drawn.
bool ZoomedSquare(platform::Surface& dest, PictureBox& picScratch, C_Image& image, int32_t x, int32_t y,
                  int32_t side)
{
    if (image.IsWMF()) {
        return ResumeNext([&] {
            QString sLastWarned = image.BadPath();
            basBMP::BMP_DrawWMF(dest.hDC(), image.FullPath(), sLastWarned, x, y, side, side);
        });
    }
    return image.PaintPictureZoomed(dest, picScratch, platform::vbPixels, x, y, x + side, y + side, -1);
}

// The corner sticker's square of side nearest(size) pixels at (left, top)
// filled with GreenSheetColor, with the dashed cut line on its outermost
// pixels (the dotted box draws one pixel outside the box it is given), so
// that the line is seen on all four sides of a sticker drawn on the canvas.
void CornerFrame(platform::Surface& dest, double dpi, double size, int32_t left, int32_t top)
{
    const int32_t last = Nearest(size) - 1;
    basQRIM::DrawDottedBox(dest, left + 1, top + 1, left + last - 1, top + last - 1, Nearest(0.05 * dpi),
                           basQRIM::GreenSheetColor);
}

// Block 0 of the corner's text in the lower half of the square of side S
// inches at (left, top) pixels, capped by its size on the board.
void CornerText(clsRenderDestination& rd, C_Corner& corner, double S, int32_t left, int32_t top)
{
    const double dpi = rd.DPI();
    const int32_t border = Nearest(dpi * 0.02);
    const QStringList lines = corner.TextArray(0);
    const C_FontInfo& font = corner.Font();
    rd.MultiLineTextAutofitWithSize(std::span<const QString>(lines.constData(), lines.size()), corner.NLines(0),
                                    Nearest(corner.TextSize(0) * 9.7656 * dpi), font.Family(), font.Bold(),
                                    font.Italic(), left + border, Nearest(S / 2 * dpi + top),
                                    Nearest(S * dpi - 2 * border), Nearest(S / 2 * dpi - border),
                                    basQRIM::PrintBlackColor);
}

} // namespace

// ---- Space stickers ----

void clsRenderDestination::SpaceStickerUsingBMP(int16_t Index, double fX, double fy)
{
    Trap(kObject, QStringLiteral("SpaceStickerUsingBMP"), ErrArgs(Index, fX, fy), [&] {
        const QString path = basCommon::GetMyGamesDirectory() + QStringLiteral("/SpaceImage.bmp");
        if (!CanvasGenerators::GenerateSpaceStickerImage(path, Index)) {
            platform::MsgBox(QStringLiteral("Unable to create the image of space sticker %1. It will not be printed.")
                                 .arg(Index));
            return;
        }
        const basQRIM::LayoutDimensionsT& L = basQRIM::LayoutDimensions;
        const double dpi = PrinterDpi(Dest());
        const int32_t x = Nearest(dpi * fX), y = Nearest(dpi * fy);
        const int32_t w = Nearest(L.SpaceStickerWidth * dpi), h = Nearest(L.SpaceStickerHeight * dpi);
        PaintAndDelete(Dest(), path, x, y, w, h);
        basQRIM::DrawDottedBox(Dest(), x, y, x + w, y + h, Nearest(dpi * 0.05), -1);
    });
}

bool clsRenderDestination::SpaceStickerImageV5(int16_t Index, double fX, double fy)
{
    return Trap(kObject, QStringLiteral("SpaceStickerImageV5"), ErrArgs(Index, fX, fy), [&] {
        C_Image& image = basPosit::Spaces(Index).Image();
        const basQRIM::LayoutDimensionsT& L = basQRIM::LayoutDimensions;
        const double dpi = m_dblDPI;
        const int32_t left = Nearest(fX * dpi), top = Nearest(fy * dpi);
        const int32_t right = Nearest(L.SpaceStickerWidth * dpi + (left + 1));
        return FitWholePicture(Dest(), image, dpi, left, top, right, (L.SpaceStickerWidth - 0.04) * dpi,
                               (L.SpaceStickerHeight - 0.04) * dpi / 2);
    });
}

bool clsRenderDestination::SpaceStickerImageV6(PictureBox& picScratch, int16_t Index, double fX, double fy)
{
    return Trap(kObject, QStringLiteral("SpaceStickerImageV6"), ErrArgs(&picScratch, Index, fX, fy), [&] {
        const basQRIM::LayoutDimensionsT& L = basQRIM::LayoutDimensions;
        const double dpi = m_dblDPI;
        const int32_t left = Nearest(fX * dpi), top = Nearest(fy * dpi);
        const int32_t side = Nearest(L.SpaceStickerHeight * dpi / 2);
        const int32_t x = Nearest(left + (L.SpaceStickerWidth * dpi - side) / 2);
        return ZoomedSquare(Dest(), picScratch, basPosit::Spaces(Index).Image(), x, top, side);
    });
}

void clsRenderDestination::SpaceStickerText(int16_t Index, double fX, double fy, bool bPictureOK)
{
    Trap(kObject, QStringLiteral("SpaceStickerText"), ErrArgs(Index, fX, fy, bPictureOK), [&] {
        const basQRIM::LayoutDimensionsT& L = basQRIM::LayoutDimensions;
        const double dpi = m_dblDPI;
        C_Space& space = basPosit::Spaces(Index);
        const int32_t border = Nearest(dpi * 0.02);
        const int32_t left = Nearest(fX * dpi), top = Nearest(fy * dpi);
        const int32_t w = Nearest(L.SpaceStickerWidth * dpi - 2 * border);
        const int32_t x = left + border;
        const double half = L.SpaceStickerHeight * dpi / 2;
        const int32_t h = bPictureOK ? Nearest(half - border) : Nearest(L.SpaceStickerHeight * dpi - border);
        const int32_t y = bPictureOK ? Nearest(half + top + border) : top;
        QStringList lines;
        for (int16_t i = 0; i < space.NLines(); ++i)
            lines.append(space.Text(i));
        const C_FontInfo& font = space.Font();
        MultiLineTextAutofitWithSize(std::span<const QString>(lines.constData(), lines.size()), space.NLines(),
                                     Nearest(space.TextSize() * 15.91435 * dpi), font.Family(), font.Bold(),
                                     font.Italic(), x, y, w, h, basQRIM::PrintBlackColor);
    });
}

// ---- Corner stickers ----

void clsRenderDestination::CornerStickerUsingBMP(int16_t Index, double fX, double fy)
{
    Trap(kObject, QStringLiteral("CornerStickerUsingBMP"), ErrArgs(Index, fX, fy), [&] {
        const QString path =
            basCommon::GetMyGamesDirectory() + QStringLiteral("/CornerImage%1.bmp").arg(Index);
        if (!CanvasGenerators::GenerateCornerImage(path, Index)) {
            platform::MsgBox(QStringLiteral("Unable to create the image of corner sticker %1. It will not be printed.")
                                 .arg(Index));
            return;
        }
        const double dpi = PrinterDpi(Dest());
        const int32_t side = Nearest(basQRIM::LayoutDimensions.CornerStickerSize * dpi);
        PaintAndDelete(Dest(), path, Nearest(dpi * fX), Nearest(dpi * fy), side, side);
    });
}

bool clsRenderDestination::CornerStickerImageV5(int16_t Index, double fX, double fy)
{
    return Trap(kObject, QStringLiteral("CornerStickerImageV5"), ErrArgs(Index, fX, fy), [&] {
        C_Image& image = basPosit::Corners(Index).Image();
        const double dpi = m_dblDPI;
        const double size = basQRIM::LayoutDimensions.CornerStickerSize * dpi;
        const int32_t left = Nearest(fX * dpi), top = Nearest(fy * dpi);
        const int32_t right = Nearest(size + (left + 1));
        CornerFrame(Dest(), dpi, size, left, top);
        const double area = (2.25 - 0.04) * dpi;
        return FitWholePicture(Dest(), image, dpi, left, top, right, area, area / 2);
    });
}

bool clsRenderDestination::CornerStickerImageV6(PictureBox& picScratch, int16_t Index, double fX, double fy)
{
    return Trap(kObject, QStringLiteral("CornerStickerImageV6"), ErrArgs(&picScratch, Index, fX, fy), [&] {
        const double dpi = m_dblDPI;
        const double S = basQRIM::LayoutDimensions.CornerStickerSize - 0.1;
        const int32_t left = Nearest(fX * dpi), top = Nearest(fy * dpi);
        const int32_t side = Nearest(S * dpi / 2);
        const int32_t x = Nearest(left + S * dpi / 4);
        return ZoomedSquare(Dest(), picScratch, basPosit::Corners(Index).Image(), x, top, side);
    });
}

void clsRenderDestination::CornerStickerText(int16_t Index, double fX, double fy, bool bPictureOK)
{
    Trap(kObject, QStringLiteral("CornerStickerText"), ErrArgs(Index, fX, fy, bPictureOK), [&] {
        CornerText(*this, basPosit::Corners(Index), basQRIM::LayoutDimensions.CornerStickerSize - 0.1,
                   Nearest(fX * m_dblDPI), Nearest(fy * m_dblDPI));
    });
}

void clsRenderDestination::CornerSticker(PictureBox& picScratch, int16_t Index, double fX, double fy)
{
    Trap(kObject, QStringLiteral("CornerSticker"), ErrArgs(&picScratch, Index, fX, fy), [&] {
        C_Corner& corner = basPosit::Corners(Index);
        const double dpi = m_dblDPI;
        const double size = basQRIM::LayoutDimensions.CornerStickerSize;
        const int32_t left = Nearest(fX * dpi), top = Nearest(fy * dpi);
        CornerFrame(Dest(), dpi, size * dpi, left, top);
        if (basQRIM::GameVersion == QLatin1String("8")) {
            CornerStickerImageV6(picScratch, Index, fX, fy);
        } else {
            const double area = (2.25 - 0.04) * dpi;
            FitWholePicture(Dest(), corner.Image(), dpi, left, top, Nearest(size * dpi + (left + 1)), area, area / 2);
        }
        Dest().LetDrawWidth(1);
        CornerText(*this, corner, size, left, top);
    });
}
