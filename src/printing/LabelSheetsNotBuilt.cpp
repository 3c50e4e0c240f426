// The sheet layouts that are not built yet: each draws nothing, so its job
// ends empty and prints nothing. A layout that is built moves out of this
// file into its own.

#include "printing/SheetLayouts.h"

namespace SheetLayouts {

void GreenSheet1(PrintProgress&) {}
void GreenSheet2(PrintProgress&) {}
void RedSheet(PrintProgress&) {}
void GreenSheet1a(PrintProgress&) {}
void RedSheetA(PrintProgress&) {}

} // namespace SheetLayouts
