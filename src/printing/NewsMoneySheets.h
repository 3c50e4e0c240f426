#pragma once
// The two sheets the print driver lays out itself, both portrait: ten
// copies of one money note (3.75 x 2 inches, columns at 0.3 and 4.05
// inches, rows 2 inches apart from 0.125) and the twelve cards of one news
// deck (3.0 x 1.62 inches, columns at 0.275 and 3.275 inches, rows from
// 0.275). Item k lies in column k mod 2 and row k div 2.

#include "platform/Surface.h"
#include "printing/PrintProgress.h"

#include <QString>
#include <cstdint>

namespace NewsMoneySheets {

// The note picture of a money sheet, made before the page: the portrait's
// thumbnail brought up to date, then the whole note written to
// "MoneyImage.bmp" in the games folder and loaded. A null picture when the
// file was not written.
platform::Picture PrepareMoneyImage(int16_t iMoney);

// Ten copies of the note picture, each with the note's dotted cut line, at
// the printer's resolution; progress 0, 100, ..., 900.
void MoneySheet(platform::PrinterSurface& printer, const platform::Picture& note, int16_t iMoney,
                PrintProgress& progress);

// The twelve cards of deck iGoodOrBad (0 Good News, 1 Bad News) through a
// renderer bound to the printer; progress nearest(k x 1000 / 12).
void NewsSheet(platform::PrinterSurface& printer, int16_t iGoodOrBad, PrintProgress& progress);

} // namespace NewsMoneySheets
