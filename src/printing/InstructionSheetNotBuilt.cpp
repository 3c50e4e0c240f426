// The sheet layouts that are not built yet: each draws nothing, so its job
// ends empty and prints nothing. A layout that is built moves out of this
// file into its own.

#include "printing/SheetLayouts.h"

namespace SheetLayouts {

void InstructionSheet(PrintProgress&) {}

} // namespace SheetLayouts
