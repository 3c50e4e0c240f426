// The instruction sheet: the game-play text printed by a render destination
// bound to the printer.

#include "printing/SheetLayouts.h"

#include "foundation/basErrLog.h"
#include "platform/Surface.h"
#include "printing/clsRenderDestination.h"

namespace SheetLayouts {

bool InstructionSheet(PrintProgress& progress)
{
    return basErrLog::Trap(kPrintObject, QStringLiteral("InstructionSheet"), QString(), [&] {
        clsRenderDestination dest;
        dest.Init(platform::Printer(), 1.0);
        return dest.InstructionSheet(&progress);
    });
}

} // namespace SheetLayouts
