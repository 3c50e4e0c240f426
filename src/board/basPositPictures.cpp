// Board pictures: each side space's thumbnail in its picture square and each
// corner's in its placement square, painted on the board picture. The image
// reference does the fitting, rotation and transparency; nothing is turned
// here. In editions "8" and "5" the Fate corner shows the program folder's
// fixed picture itself.

#include "board/basPosit.h"

#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/Surface.h"

namespace basPosit {

namespace {

const QString kModule = QStringLiteral("basPosit!");

platform::Surface* g_picBoard = nullptr;
std::function<bool()> g_isWindowVisible;

platform::Surface& BoardPicture()
{
    if (!g_picBoard) {
        QString sMessage = QStringLiteral("No board picture to paint on");
        basErrLog::ErrAssert(false, sMessage);
    }
    return *g_picBoard;
}

bool WindowVisible() { return !g_isWindowVisible || g_isWindowVisible(); }

// The pixel square of an image's placement.
struct PixelSquare {
    int32_t l, t, w, h;
};
PixelSquare PlacementPixels(const C_Image& image)
{
    return {PosPixelX(image.X), PosPixelY(image.Y), PosPixelLength(image.W), PosPixelLength(image.H)};
}

} // namespace

void PosSetBoardPicture(platform::Surface* picBoard, std::function<bool()> isWindowVisible)
{
    g_picBoard = picBoard;
    g_isWindowVisible = std::move(isWindowVisible);
}

bool FateCornerIsFixed()
{
    return basQRIM::GameVersion == QLatin1String("8") || basQRIM::GameVersion == QLatin1String("5");
}

void PosDrawSpaceBMP(int16_t i)
{
    basErrLog::Trap(kModule, QStringLiteral("PosDrawSpaceBMP"), basErrLog::ErrArgs(i), [&] {
        C_Space& space = Spaces(i);
        if (!space.IsShowing || i == 10 || i == 24)
            return;
        C_Image& image = space.Image();
        if (image.FullPath().isEmpty()) {
            image.LetBadPath(QString());
            return;
        }
        // The painting reports a picture it cannot show and remembers it;
        // the value written back keeps it remembered without a second
        // report, and later drawings stay silent.
        const QString sKeptBadPath = image.BadPath();
        const PixelSquare p = PlacementPixels(image);
        image.DrawBitmapToScreen(BoardPicture(), p.l, p.t, p.w, p.h);
        image.RestoreBadPath(sKeptBadPath);
    });
}

void PosDrawCornerBMP(int16_t i)
{
    basErrLog::Trap(kModule, QStringLiteral("PosDrawCornerBMP"), basErrLog::ErrArgs(i), [&] {
        C_Image& image = Corners(i).Image();
        if (image.FullPath().isEmpty()) {
            image.LetBadPath(QString());
            return;
        }
        const QString sKeptBadPath = image.BadPath();
        const PixelSquare p = PlacementPixels(image);
        if (WindowVisible()) {
            if (i == 3 && FateCornerIsFixed()) {
                image.LetFullPath(platform::ProgramFolder() + QStringLiteral("/fate.dat"));
                image.PaintPictureCentered(BoardPicture(), p.l, p.t, p.l + p.w, p.t + p.h, -1);
            } else {
                image.DrawBitmapToScreen(BoardPicture(), p.l, p.t, p.w, p.h);
            }
        }
        image.RestoreBadPath(sKeptBadPath);
    });
}

} // namespace basPosit
