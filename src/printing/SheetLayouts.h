#pragma once
// The sheet layouts the print driver hands a page to, by button and
// edition. Each draws one page on the run's printer (platform::Printer()),
// in inches from the page's top-left corner through a clsRenderDestination
// bound to it, and reports its progress in per mille. The news card and
// money sheets are in NewsMoneySheets.h.

#include "foundation/basCommon.h"
#include "printing/PrintProgress.h"

#include <QString>
#include <cstdint>

namespace SheetLayouts {

// The name the print dialog and its sheets report their errors under.
inline const QString kPrintObject = QStringLiteral("frmQrimPrint!");

// The path of a file (a sheet's temporary picture) in the games folder.
inline QString GamesFile(const QString& sName)
{
    return basCommon::GetMyGamesDirectory() + QLatin1Char('/') + sName;
}

// Label sheets of editions "2" and "5" (green sheet 2 serves every edition
// but "8"). The first green sheet and the red sheet render their title
// pictures before the page and answer false, after a message, when one
// cannot be made (nothing is printed then).
bool GreenSheet1(PrintProgress& progress);
void GreenSheet2(PrintProgress& progress);
bool RedSheet(PrintProgress& progress);
// Label sheets of edition "2A", whose title labels take their sizes from
// the settings file.
void GreenSheet1a(PrintProgress& progress);
void RedSheetA(PrintProgress& progress);
// A label size of the settings file, "<width>x<height>" in inches (an
// upper-case "X" too; sText is lowered in place), split into W and H. Text
// that is not two numbers, or a number that is not above 0 and at most 11
// inches, gives the numbers of sDefault instead.
void FactorDimensionString(QString& sText, double& W, double& H, const QString& sDefault);
// Sticker sheets of edition "8" (landscape). The box and token sheet
// renders its title pictures before the page and answers false, after a
// message, when one cannot be made (nothing is printed then). The space
// sheet prints the twelve full spaces of board half iHalf (0 or 1), then
// the board's titles (bTitles) or the corner stickers 0 to 2 (bCorners); a
// title picture that cannot be made is reported and leaves the titles out.
bool StickerBoxAndTokenSheet(PrintProgress& progress);
void StickerSpaceSheet(PrintProgress& progress, int16_t iHalf, bool bCorners, bool bTitles);
// The board space in cell (iRow, iCol) of the space sheet of half iSide:
// row 0 holds spaces 13, 12, 11, 9, 8, 7, any other row 6, 5, 4, 2, 1, 0
// (a column outside 0 to 5: 0), plus 14 for half 1.
int16_t GetSpaceFromArrayCoordinates(int16_t iSide, int16_t iRow, int16_t iCol);
// Title deeds: the deed card label sheet (editions "2" and "2A") and deed
// sheets 1 and 2.
void DeedCardLabelSheet(PrintProgress& progress);
void PrintDeeds(PrintProgress& progress, int16_t iSheet);
// The instruction sheet with the game-play text. False when the game-play
// file could not be read or nothing was printed from it: that was reported.
bool InstructionSheet(PrintProgress& progress);

} // namespace SheetLayouts
