// The sticker generators: space sticker, corner sticker, full space and
// token, each drawn on the canvas and written as a 24-bit BMP file.

#include "printing/CanvasGenerators.h"

#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "model/ModelTables.h"
#include "model/frmBMP.h"
#include "platform/App.h"
#include "platform/vbrt.h"
#include "printing/clsRenderDestination.h"

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace CanvasGenerators {
namespace {

const QString kObject = QStringLiteral("frmBMP!");

int32_t Nearest(double v) { return vb::CLng(v); }

// The scale (3 at most) at which an item dInches high fits the height of
// the maximised canvas.
double StickerScale(double dInches) { return LimitToScreen(3, Nearest(dInches * 96 * 3), ScreenLimitH()); }

// The size in canvas pixels of dInches at the scale.
int32_t Px(double dInches, double scale) { return Nearest(dInches * 96 * scale); }

} // namespace

bool GenerateSpaceStickerImage(const QString& sFullPathDest, int16_t iSpace)
{
    return Trap(kObject, QStringLiteral("GenerateSpaceStickerImage"), ErrArgs(sFullPathDest, iSpace), [&] {
        const basQRIM::LayoutDimensionsT& L = basQRIM::LayoutDimensions;
        frmBMP& c = BeginCanvas(sFullPathDest);
        // The sticker's own background, the colour a one-bit picture gets.
        c.LetBackColor(basQRIM::GreenSheetColor);
        c.LetForeColor(0);
        const double scale = StickerScale(L.SpaceStickerHeight);
        clsRenderDestination dest;
        dest.Init(c, scale);
        const bool ok = dest.SpaceStickerImageV5(iSpace, 0, 0);
        dest.SpaceStickerText(iSpace, 0, 0, ok);
        return FinishCanvas(sFullPathDest, Px(L.SpaceStickerWidth, scale), Px(L.SpaceStickerHeight, scale));
    });
}

bool GenerateCornerImage(const QString& sFullPathDest, int16_t iCorner)
{
    return Trap(kObject, QStringLiteral("GenerateCornerImage"), ErrArgs(sFullPathDest, iCorner), [&] {
        const double size = basQRIM::LayoutDimensions.CornerStickerSize;
        frmBMP& c = BeginCanvas(sFullPathDest);
        c.LetForeColor(0);
        const double scale = StickerScale(size);
        clsRenderDestination dest;
        dest.Init(c, scale);
        const int32_t W = Px(size, scale);
        c.Line(0, 0, static_cast<float>(W), static_cast<float>(W), basQRIM::GreenSheetColor,
               platform::Surface::LineShape::BoxFilled);
        const bool ok = basQRIM::GameVersion == QLatin1String("8")
                            ? dest.CornerStickerImageV6(c.picOriginal, iCorner, 0.05, 0.05)
                            : dest.CornerStickerImageV5(iCorner, 0, 0);
        dest.CornerStickerText(iCorner, 0.05, 0.05, ok);
        return FinishCanvas(sFullPathDest, W, W);
    });
}

bool GenerateSpaceFullImage(const QString& sFullPathDest, int16_t iSpace)
{
    return Trap(kObject, QStringLiteral("GenerateSpaceFullImage"), ErrArgs(sFullPathDest, iSpace), [&] {
        const basQRIM::LayoutDimensionsT& L = basQRIM::LayoutDimensions;
        frmBMP& c = BeginCanvas(sFullPathDest);
        C_Space& space = basPosit::Spaces(iSpace);
        const double scale = StickerScale(L.FullSpaceHeight);
        const int32_t W = Px(L.FullSpaceWidth, scale), H = Px(L.FullSpaceHeight, scale);
        const int32_t B = Px(L.FullSpaceBandHeight, scale), F = Px(L.FullSpaceBandTextHeight, scale);

        // The card and its band, each outlined in black.
        using Shape = platform::Surface::LineShape;
        const int16_t iDrawWidth = c.DrawWidth();
        c.LetDrawWidth(static_cast<int16_t>(Px(L.FullSpaceBorderWidth, scale)));
        c.LetForeColor(0);
        const float w = static_cast<float>(W);
        c.Line(0, 0, w, static_cast<float>(H), basQRIM::GreenSheetColor, Shape::BoxFilled);
        c.Line(0, 0, w, static_cast<float>(H), 0, Shape::Box);
        if (space.SpaceColor >= 0) {
            c.Line(0, 0, w, static_cast<float>(B), space.SpaceColor, Shape::BoxFilled);
            c.Line(0, 0, w, static_cast<float>(B), 0, Shape::Box);
        }
        c.LetDrawWidth(iDrawWidth);

        // The price caption in the band.
        basDraw::Draw_SetHdc(c.hDC());
        basDraw::Draw_SetFont(QStringLiteral("Arial"), F, Nearest(F / 2.0), 0, 0, true, false, false);
        basDraw::Draw_Text(space.Cost, QStringLiteral("C"), Nearest(W / 2.0), Nearest(B * 0.25), space.CostColor);
        basDraw::Draw_ReleaseObjects();

        // The sticker's picture and text, centred below the band.
        clsRenderDestination dest;
        dest.Init(c, scale);
        const double left = (L.FullSpaceWidth - L.SpaceStickerWidth) / 2;
        const double top = (L.FullSpaceHeight - L.FullSpaceBandHeight - L.SpaceStickerHeight) / 2
                           + L.FullSpaceBandHeight;
        const bool ok = dest.SpaceStickerImageV6(c.picOriginal, iSpace, left, top);
        dest.SpaceStickerText(iSpace, left, top, ok);
        return FinishCanvas(sFullPathDest, W, H);
    });
}

bool GenerateTokenImage(const QString& sFullPathDest, int16_t iToken)
{
    return Trap(kObject, QStringLiteral("GenerateTokenImage"), ErrArgs(sFullPathDest, iToken), [&] {
        constexpr int32_t kSide = 266;
        frmBMP& c = BeginCanvas(sFullPathDest);
        // The token's preview at the sticker's size, no selection, white
        // around the disc.
        basPosit::Tokens(iToken).Redraw(0, 0, kSide, kSide, false, c, c.picOriginal, 0, 0, 0, 0, 0xFFFFFF);
        const bool ok = FinishCanvas(sFullPathDest, kSide, kSide);
        platform::LetScreenMousePointer(platform::vbDefault);
        return ok;
    });
}

} // namespace CanvasGenerators
