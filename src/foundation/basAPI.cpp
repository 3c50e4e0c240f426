/*
 * Answers screen and disk queries from the platform layer, each run through Trap with the module
 * name, the routine's name and its arguments.
 */
#include "foundation/basAPI.h"

#include "foundation/basErrLog.h"
#include "platform/App.h"

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace basAPI {
namespace {
const QString kModule = QStringLiteral("basAPI!");
}

int32_t FrameBorderThicknessX()
{
    return Trap(kModule, QStringLiteral("FrameBorderThicknessX"), ErrArgs(), [] { return platform::Screen().frameX; });
}

int32_t FrameBorderThicknessY()
{
    return Trap(kModule, QStringLiteral("FrameBorderThicknessY"), ErrArgs(), [] { return platform::Screen().frameY; });
}

int32_t ScreenBitsPerPixel(int32_t hDC)
{
    // hDC only goes into the argument list passed to Trap; the depth always comes from the screen.
    return Trap(kModule, QStringLiteral("ScreenBitsPerPixel"), ErrArgs(hDC),
                [] { return platform::Screen().bitsPerPixel; });
}

double FreeSpaceOnDisk(const QString& sRootPath)
{
    return Trap(kModule, QStringLiteral("FreeSpaceOnDisk"), ErrArgs(sRootPath),
                [&] { return platform::FreeBytes(sRootPath); });
}

} // namespace basAPI
