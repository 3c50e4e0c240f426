// The title deed sheets: the two sheets of twelve deed cards and the deed
// card label sheet.

#include "printing/SheetLayouts.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "platform/MsgBox.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"
#include "printing/CanvasGenerators.h"
#include "printing/ScratchPictures.h"
#include "printing/clsRenderDestination.h"

#include <QFile>

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace SheetLayouts {
namespace {


// The spaces of the deed cards by sheet and cell: cell c lies in column
// c mod 3 and row c div 3, one colour group a row in descending order.
constexpr int16_t kDeedCells[2][12] = {{2, 1, 0, 6, 5, 4, 9, 8, 7, 13, 12, 11},
                                       {16, 15, 14, 20, 19, 18, 23, 22, 21, 27, 26, 25}};

// The deed card labels by row (top in inches) and column (0 at the left):
// the upper three rows hold deed card sheet #1, the lower three sheet #2.
constexpr double kLabelRowTops[6] = {1.5, 2.75, 4.0, 6.0, 7.25, 8.5};
constexpr int16_t kLabelGrid[6][4] = {{4, 2, 1, 0},     {8, 7, 6, 5},     {13, 12, 11, 9},
                                      {18, 16, 15, 14}, {22, 21, 20, 19}, {27, 26, 25, 23}};

QString SidePicture(int16_t iSide)
{
    return basCommon::GetMyGamesDirectory() + QStringLiteral("/Side") + QString::number(iSide)
           + QStringLiteral("Image.bmp");
}

} // namespace

void PrintDeeds(PrintProgress& progress, int16_t iSheet)
{
    Trap(kPrintObject, QStringLiteral("PrintDeeds"), ErrArgs(iSheet), [&] {
        clsRenderDestination dest;
        dest.Init(platform::Printer(), 1.0);
        const double dpi = dest.DPI();

        // The band pictures of the sheet's two board sides.
        const int16_t firstSide = iSheet == 1 ? 0 : 2;
        const ScratchPictures scratch({SidePicture(firstSide), SidePicture(static_cast<int16_t>(firstSide + 1))});
        for (int16_t k = firstSide; k < firstSide + 2; ++k) {
            const basPosit::SideBand& band = basPosit::SideBands[static_cast<size_t>(k)];
            if (!CanvasGenerators::GenerateTextImage(SidePicture(k), 2.5, 0.125, band.Text, QStringLiteral("Arial"),
                                                     true, false, 0.1, band.TextColor, band.BandColor)) {
                platform::MsgBox(QStringLiteral("Cannot draw title deeds at this time."));
                return;
            }
        }

        const int16_t* cells = kDeedCells[iSheet == 1 ? 0 : 1];
        for (int32_t c = 0; c < 12; ++c) {
            const int32_t x = vb::CLng(((c % 3) * 2.5 + 0.25) * dpi);
            const int32_t y = vb::CLng(((c / 3) * 2.5 + 0.375) * dpi);
            progress.LetProgress(vb::CLng(c * 1000.0 / 12 + 40));
            const int16_t space = cells[c];
            if (space == 1 || space == 26)
                dest.DeedCardTrans(space, x, y);
            else
                dest.DeedCardProp(space, x, y);
        }

        for (int16_t k = firstSide; k < firstSide + 2; ++k)
            QFile::remove(basCommon::MatchExistingPath(SidePicture(k)));
        progress.LetProgress(-1);
    });
}

void DeedCardLabelSheet(PrintProgress& progress)
{
    Trap(kPrintObject, QStringLiteral("DeedCardLabelSheet"), QString(), [&] {
        clsRenderDestination dest;
        dest.Init(platform::Printer(), 1.0);
        auto left = [](int32_t k) { return 0.468 + 1.83 * k; };

        // The labels, each row from the right.
        for (int32_t r = 0; r < 6; ++r) {
            progress.LetProgress(40 + 80 * r);
            for (int32_t k = 3; k >= 0; --k)
                dest.DeedCardLabel(kLabelGrid[r][k], left(k), kLabelRowTops[r], 1.83, 0.64);
        }

        // A caption over each label: its price, or the utility's name.
        for (int32_t r = 0; r < 6; ++r) {
            progress.LetProgress(520 + 80 * r);
            for (int32_t k = 0; k < 4; ++k) {
                const int16_t space = kLabelGrid[r][k];
                const QString caption =
                    space == 1    ? QStringLiteral("Utility Co.")
                    : space == 26 ? QStringLiteral("Transportation Co.")
                                  : basQRIM::CurrencySign
                                        + QString::number(basPosit::RentTable[static_cast<size_t>(space)].Value);
                dest.Legend(static_cast<float>(0.75 + 1.83 * k), static_cast<float>(kLabelRowTops[r] - 0.02),
                            QStringLiteral("down"), caption, basQRIM::PrintBlackColor);
            }
        }

        // The identification boxes of the two halves, and the cutting text.
        progress.LetProgress(960);
        dest.MultiLineBox(10, QStringLiteral("Arial"), true, false, 3.25, 0.5, 1.5, 0.4375, basQRIM::PrintBlackColor,
                          basQRIM::PrintRedColor);
        dest.MultiLineBox(16, QStringLiteral("Arial"), true, false, 3.25, 5.175, 1.5, 0.4375,
                          basQRIM::PrintBlackColor, basQRIM::PrintRedColor);
        dest.Legend(1.25f, 9.25f, QStringLiteral("None"),
                    QStringLiteral("CUT ALONG THE DOTTED LINES, THEN PEEL & STICK TO THE APPROPRIATE DEED CARD SPACE"),
                    basQRIM::PrintBlackColor);
        progress.LetProgress(-1);
    });
}

} // namespace SheetLayouts
