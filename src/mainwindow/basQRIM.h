#pragma once
// The main window's start-up helpers: its size and place, and the sample
// games copied into the games folder.

#include "foundation/basCommon.h"
#include "foundation/basQRIM.h"

#include <cstdint>

namespace basQRIM {

// A square window of 800 pixels (960 on a screen 1024 pixels high or more),
// frame included, made smaller where the part of the screen left to windows
// is smaller, and centred; a screen under 600 pixels high keeps the designed
// size; a minimised window is left alone.
void SizeMainWindow(basCommon::FormFrame& frm);

// Copies "Blank", "Family", "Generic", "Person" and "Town" (<name>.gam, else
// <name>_US.gam of the program folder) and MoneyBg_US.bmp (as MoneyBg.bmp)
// into the games folder; an existing file there is never overwritten.
void CopySampleGames(int32_t hWnd);

} // namespace basQRIM
