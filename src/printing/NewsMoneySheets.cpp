/*
 * Lays out the money and news sheets on a printer surface, each function running its body through
 * basErrLog::Trap under the print object's name. PrepareMoneyImage writes the whole note to
 * MoneyImage.bmp in the games folder and loads it, so it runs before MoneySheet. MoneySheet paints
 * that one picture ten times and has the note draw its own marks over each copy. NewsSheet binds a
 * clsRenderDestination to the printer and has it render each of the twelve cards at its slot.
 */
#include "printing/NewsMoneySheets.h"

#include "foundation/basCommon.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "model/ModelTables.h"
#include "platform/vbrt.h"
#include "printing/CanvasGenerators.h"
#include "printing/SheetLayouts.h"
#include "printing/ScratchPictures.h"
#include "printing/clsRenderDestination.h"

#include <cmath>

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace NewsMoneySheets {

platform::Picture PrepareMoneyImage(int16_t iMoney)
{
    return Trap(SheetLayouts::kPrintObject, QStringLiteral("PrepareMoneyImage"), ErrArgs(iMoney), [&] {
        const QString path = basCommon::GetMyGamesDirectory() + QStringLiteral("/MoneyImage.bmp");
        basPosit::MoneyNotes(iMoney).FaceImage().GetThumbnail(false);
        if (!CanvasGenerators::GenerateMoneyImage(path, iMoney))
            return platform::Picture();
        return platform::LoadPicture(path);
    });
}

void MoneySheet(platform::PrinterSurface& printer, const platform::Picture& note, int16_t iMoney,
                PrintProgress& progress)
{
    Trap(SheetLayouts::kPrintObject, QStringLiteral("MoneySheet"), ErrArgs(iMoney), [&] {
        double dpi = 0, ratio = 0;
        basDraw::Draw_GetDPIandPrinterSizeRatio(printer, dpi, ratio, 1.0);
        const int32_t W = vb::CLng(3.75 * dpi);
        const int32_t H = vb::CLng(2.0 * dpi);
        C_Money& money = basPosit::MoneyNotes(iMoney);
        for (int32_t k = 0; k < 10; ++k) {
            // Item k goes to column k mod 2 and row k div 2; at 600 dpi, k = 3 gives x = CLng(4.05
            // × 600) = 2430 and y = CLng(2.125 × 600) = 1275 pixels.
            const int32_t x = vb::CLng(((k % 2) * 3.75 + 0.3) * dpi);
            const int32_t y = vb::CLng(((k / 2) * 2 + 0.125) * dpi);
            progress.LetProgress(k * 100);
            printer.PaintPicture(note, static_cast<float>(x), static_cast<float>(y), static_cast<float>(W),
                                 static_cast<float>(H));
            money.DrawMoney(printer, dpi, x, y, false, false, true);
        }
    });
}

void NewsSheet(platform::PrinterSurface& printer, int16_t iGoodOrBad, PrintProgress& progress)
{
    Trap(SheetLayouts::kPrintObject, QStringLiteral("NewsSheet"), ErrArgs(iGoodOrBad), [&] {
        clsRenderDestination dest;
        dest.Init(printer, 1.0);
        const double dpi = dest.DPI();
        // The deck's heading picture is made again for every card and left
        // in place when the sheet is done.
        const ScratchPictures scratch({clsRenderDestination::NewsHeadingFile(iGoodOrBad)});
        for (int16_t k = 0; k < 12; ++k) {
            const int32_t x = vb::CLng(((k % 2) * 3.0 + 0.275) * dpi);
            const int32_t y = vb::CLng(((k / 2) * 1.62 + 0.275) * dpi);
            // Progress for card k is rounded from k × 1000 / 12, so k = 5 reports 417 and the last
            // card reports 917.
            progress.LetProgress(vb::CLng(k * 1000.0 / 12));
            dest.NewsRender(x, y, iGoodOrBad, k, 0);
        }
    });
}

} // namespace NewsMoneySheets
