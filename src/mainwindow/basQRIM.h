#pragma once
// The main window's start-up helpers: the games folder kept to this copy of
// the program, its size and place, and the sample games copied into the
// games folder.

#include "foundation/basCommon.h"
#include "foundation/basQRIM.h"

#include <cstdint>

namespace basQRIM {

// The lock file in the games folder that keeps the folder to one running
// copy of the program, whichever paper kit it runs as: the kits share the
// folder and its autosave files.
inline constexpr char kGamesFolderLockName[] = "~Velmora.lock";

// Keeps the games folder (made when missing) to this copy for the whole run;
// start-up calls it before any file in the folder is touched. When another
// running copy holds the folder, a message says so, naming the folder, and
// the program ends, having touched no file. A folder on which no lock file
// can be made (a read-only one) does not stop the program: it starts without
// the lock.
void LockGamesFolder();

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
