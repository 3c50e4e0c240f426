// The sticker sheets of edition "8", three landscape pages of white label
// paper: the box-top titles with the token stickers, and the two halves of
// the board as full spaces, with the corner stickers or the board's titles.
// Every item is placed in inches from the page's top-left corner through a
// renderer bound to the run's printer.

#include "printing/SheetLayouts.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "model/ModelTables.h"
#include "platform/MsgBox.h"
#include "platform/Surface.h"
#include "printing/CanvasGenerators.h"
#include "printing/ScratchPictures.h"
#include "printing/clsRenderDestination.h"

#include <QFile>

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace SheetLayouts {
namespace {

const QString kArial = QStringLiteral("Arial");
const QString kTimes = QStringLiteral("Times New Roman");

// The text of special-text slot iSlot; the callers in this file use only slots 1 and 2.
const QString& SlotText(int16_t iSlot) { return basPosit::SpecialTexts[static_cast<size_t>(iSlot)].Text; }

// The board's title line: slot 1 as wide as its text, 1.436 inches high.
bool MakeTitle(const QString& sPath)
{
    // Black Arial, neither bold nor italic, on the green sheet colour.
    return CanvasGenerators::GenerateSingleLineImage(sPath, 0, 1.436, SlotText(1), kArial, false, false,
                                                     basQRIM::PrintBlackColor, basQRIM::GreenSheetColor);
}

// The subtitle line (slot 2) on lBackColor, 7.375 x 0.49 inches.
bool MakeSubtitle(const QString& sPath, int32_t lBackColor)
{
    // Bold italic Times New Roman in black, so the green and red subtitles differ only in
    // lBackColor.
    return CanvasGenerators::GenerateSingleLineImage(sPath, 7.375, 0.49, SlotText(2), kTimes, true, true,
                                                     basQRIM::PrintBlackColor, lBackColor);
}

// A failed title picture: its message (plain box) and false.
bool Refused(const QString& sMessage)
{
    platform::MsgBox(sMessage);
    return false;
}

} // namespace

int16_t GetSpaceFromArrayCoordinates(int16_t iSide, int16_t iRow, int16_t iCol)
{
    return Trap(kPrintObject, QStringLiteral("GetSpaceFromArrayCoordinates"), ErrArgs(iSide, iRow, iCol), [&] {
        static constexpr int16_t kTop[6] = {13, 12, 11, 9, 8, 7};
        static constexpr int16_t kBottom[6] = {6, 5, 4, 2, 1, 0};
        // The column is checked first, so a column outside 0 to 5 gives 0 on any row. Any row
        // other than 0 takes kBottom; e.g. half 1, row 1, column 2 gives kBottom[2] = 4, and 4 +
        // 14 = 18.
        const int16_t space = iCol < 0 || iCol > 5 ? 0 : (iRow == 0 ? kTop : kBottom)[iCol];
        // Any positive iSide counts as half 1.
        return static_cast<int16_t>(iSide > 0 ? space + 14 : space);
    });
}

bool StickerBoxAndTokenSheet(PrintProgress& progress)
{
    return Trap(kPrintObject, QStringLiteral("StickerBoxAndTokenSheet"), QString(), [&] {
        // GetThumbnail is called on each of the six tokens and its result is discarded.
        for (int16_t t = 0; t < 6; ++t)
            basPosit::Tokens(t).Image().GetThumbnail(false);
        clsRenderDestination dest;
        // Scale 1.0, so one inch is the printer's own dots per inch.
        dest.Init(platform::Printer(), 1.0);
        const int32_t black = basQRIM::PrintBlackColor;

        const QString title = GamesFile(QStringLiteral("BmpTitle.temp"));
        const QString subtitle = GamesFile(QStringLiteral("BmpSubtitle.temp"));
        const QString red = GamesFile(QStringLiteral("BmpSubtitleRed.temp"));
        const QString multi = GamesFile(QStringLiteral("BmpSubtitleML.temp"));
        // Deletes the four pictures only if an exception leaves this lambda; on the normal path
        // they are removed near the end.
        const ScratchPictures scratch({title, subtitle, red, multi});
        progress.LetProgress(10);
        if (!MakeTitle(title))
            return Refused(QStringLiteral("Cannot create Title Image"));
        progress.LetProgress(300);
        if (!MakeSubtitle(subtitle, basQRIM::GreenSheetColor))
            return Refused(QStringLiteral("Cannot create Subtitle Image"));
        progress.LetProgress(450);
        if (!MakeSubtitle(red, basQRIM::PrintRedColor))
            return Refused(QStringLiteral("Cannot create RedSubtitle Image"));
        progress.LetProgress(575);
        // A multiline version of slot 2 in black on the red colour, 1.75 x 0.571 inches.
        if (!CanvasGenerators::GenerateTextImage(multi, 1.75, 0.571, SlotText(2), kTimes, true, true, 0.2, black,
                                                 basQRIM::PrintRedColor))
            return Refused(QStringLiteral("Cannot create Multiline Subtitle"));

        progress.LetProgress(680);
        // With direction "none" no arrow is painted, but Legend still starts the text one arrow
        // width right of the anchor.
        dest.Legend(0.155f, 7.875f, QStringLiteral("none"),
                    QStringLiteral("CUT ALONG THE LINES. THEN PEEL AND STICK EACH LABEL TO THE APPROPRIATE GAME BOX "
                                   "SPACE OR TOKEN SIDE."),
                    black);

        // The box labels, row by row, each named below its left end.
        struct Item {
            // The row picks the item's top from kRowTop (row 1 is index 0).
            int16_t row;        // 1 to 4
            // Each value is higher than the one before, so the bar only moves forward.
            int32_t progress;   // set before the item; 0: none
            // Several items paint the same picture at different sizes.
            const QString* file;
            double left, w, h;
            const char* legend;
        };
        // The first row-3 item has progress 0, so the bar keeps 760 until the short side title of
        // row 3 sets 780.
        const Item items[] = {
            {1, 700, &title, 0.05, 6.125, 1.125, "Box Top Title"},
            {1, 720, &multi, 8.25, 1.75, 0.5625, "Short Side Subtitle"},
            {2, 740, &red, 0.1, 7.125, 0.49, "Box Top Subtitle"},
            {2, 760, &multi, 8.25, 1.75, 0.5625, "Short Side Subtitle"},
            {3, 0, &title, 0.1, 3.6, 0.625, "Box Top Long Side Title"},
            {3, 780, &title, 3.85, 3.35, 0.5625, "Box Top Short Side Title"},
            {3, 800, &multi, 10 - 2.625, 2.625, 0.625, "Box Top Long Side Subtitle"},
            {4, 820, &title, 0.1, 3.6, 0.625, "Box Top Long Side Title"},
            {4, 840, &title, 3.85, 3.35, 0.5625, "Box Top Short Side Title"},
            {4, 860, &multi, 10 - 2.625, 2.625, 0.625, "Box Top Long Side Subtitle"},
        };
        // Row tops: 0.25, then 1.5, 1.0, 1.0 and 1.25 inches further.
        static constexpr double kRowTop[] = {0.25, 1.75, 2.75, 3.75, 5.0};
        for (const Item& it : items) {
            if (it.progress > 0)
                progress.LetProgress(it.progress);
            // E.g. row 3 gives kRowTop[2] = 2.75 inches.
            const double T = kRowTop[it.row - 1];
            dest.OutputFromBMP(*it.file, it.left, T, it.w, it.h);
            // The label sits 0.02 inch below the item's bottom edge; e.g. the box top title gives
            // 0.25 + 1.125 + 0.02 = 1.395 inches.
            dest.Legend(static_cast<float>(it.left), static_cast<float>(T + it.h + 0.02), QStringLiteral("up"),
                        QLatin1String(it.legend), black);
        }
        progress.LetProgress(880);

        // Two stickers of each token, each in its circle.
        const double T = kRowTop[4];
        // The sticker's side in inches, the same for the picture and its circle.
        const double S = 0.875;
        for (int16_t t = 0; t < 6; ++t) {
            // The picture keeps the .bmp name and is not in the scratch list, so it stays on disk
            // after the sheet.
            const QString token = GamesFile(QStringLiteral("TokenBMP%1.bmp").arg(t));
            // Painted only when made now: a file left from before may be
            // another game's token.
            const bool made = CanvasGenerators::GenerateTokenImage(token, t);
            for (int16_t k = 0; k < 2; ++k) {
                // Columns are 1.325 inches apart; token 5 starts at 6.775 and ends at 7.65 inches.
                const double left = (S + 0.45) * t + 0.15;
                // The second sticker of a token lies 1.325 inches below the first, at 6.325
                // inches.
                const double top = T + (S + 0.45) * k;
                if (made)
                    dest.OutputFromBMP(token, left, top, S, S);
                // Radius S / 2 from the same top-left corner draws the circle inscribed in the
                // sticker square, and it is drawn even when the picture was not made.
                dest.CircleRender(left, top, S / 2);
            }
            // The six tokens move the bar from 900 to 1000.
            progress.LetProgress(900 + 20 * t);
        }
        // Placed at x 8.0, right of the last token, at 6.0 inches down.
        dest.Legend(8.0f, static_cast<float>(T + 1.0), QStringLiteral("left"), QStringLiteral("Game Token Stickers"),
                    black);

        // Each removal runs on its own, so a file that cannot be removed does not stop the others.
        for (const QString* f : {&title, &subtitle, &red, &multi})
            basErrLog::ResumeNext([&] { QFile::remove(*f); });
        // A negative value hides the bar.
        progress.LetProgress(-1);
        return true;
    });
}

void StickerSpaceSheet(PrintProgress& progress, int16_t iHalf, bool bCorners, bool bTitles)
{
    Trap(kPrintObject, QStringLiteral("StickerSpaceSheet"), ErrArgs(iHalf, bCorners, bTitles), [&] {
        // The full space width and height used for every cell below.
        const basQRIM::LayoutDimensionsT& L = basQRIM::LayoutDimensions;
        const int32_t black = basQRIM::PrintBlackColor;
        clsRenderDestination dest;
        dest.Init(platform::Printer(), 1.0);
        progress.LetProgress(50);

        // Two rows of six full spaces, three and three with a gap between.
        const QString full = GamesFile(QStringLiteral("BmpOneFullSpace.bmp"));
        for (int16_t iRow = 0; iRow < 2; ++iRow)
            for (int16_t iCol = 0; iCol < 6; ++iCol) {
                const int16_t space = GetSpaceFromArrayCoordinates(iHalf, iRow, iCol);
                // Columns 0 to 2 start 0.02 inch from the left edge; columns 3 to 5 are packed
                // against 9.98 inches, so column 5 ends at 9.98 and column 3 starts at 9.98 - 3 *
                // FullSpaceWidth.
                const double left = iCol < 3 ? iCol * L.FullSpaceWidth + 0.02 : 9.98 - (6 - iCol) * L.FullSpaceWidth;
                // Row 1 starts one space height plus 0.05 inch below row 0.
                const double top = (L.FullSpaceHeight + 0.05) * iRow;
                // A space whose picture cannot be made is left blank, but the bar still advances.
                if (CanvasGenerators::GenerateSpaceFullImage(full, space))
                    dest.OutputFromBMP(full, left, top, L.FullSpaceWidth, L.FullSpaceHeight);
                // Relative steps: 50 plus twelve steps of 50 leaves the bar at 650 after the grid.
                progress.LetProgress(progress.Progress() + 50);
            }

        if (bTitles) {
            const QString title = GamesFile(QStringLiteral("BmpTitle.temp"));
            const QString subtitle = GamesFile(QStringLiteral("BmpSubtitle.temp"));
            const ScratchPictures scratch({title, subtitle});
            // Refused's false is not used here; the return ends the sheet.
            if (!MakeTitle(title)) {
                Refused(QStringLiteral("Cannot create Title Image"));
                return;
            }
            progress.LetProgress(800);
            if (!MakeSubtitle(subtitle, basQRIM::GreenSheetColor)) {
                Refused(QStringLiteral("Cannot Subtitle Image"));
                return;
            }
            progress.LetProgress(900);
            dest.OutputFromBMP(title, 0.05, 5.85, 5.6, 1.054);
            // 0.02 inch below the title: 5.85 + 1.054 + 0.02 = 6.924.
            dest.Legend(0.05f, 6.924f, QStringLiteral("UP"), QStringLiteral("Game Board Title"), black);
            progress.LetProgress(950);
            dest.OutputFromBMP(subtitle, 0.05, 7.1, 7.275, 0.49);
            // 7.1 + 0.49 + 0.02 = 7.61.
            dest.Legend(0.05f, 7.61f, QStringLiteral("up"), QStringLiteral("Game Board Subtitle"), black);
            // The normal path removes both pictures here; the guard only acts on an exception.
            QFile::remove(title);
            QFile::remove(subtitle);
        }

        if (bCorners) {
            struct Corner {
                int32_t progress;
                double left;
                float legendTop;
                const char* legend;
            };
            // The three corners are drawn at the same top, 5.85, with their legends stacked 0.5
            // inch apart at x 7.5.
            static const Corner corners[] = {
                {700, 0.05, 6.5f, "'Start' Board Corner"},
                {800, 2.55, 7.0f, "'Lose A Turn' Board Corner"},
                {900, 5.075, 7.5f, "'Free Space' Board Corner"},
            };
            for (int16_t i = 0; i < 3; ++i) {
                progress.LetProgress(corners[i].progress);
                dest.CornerStickerUsingBMP(i, corners[i].left, 5.85);
                // A left arrow at x 7.5 points back toward the stickers.
                dest.Legend(7.5f, corners[i].legendTop, QStringLiteral("left"), QLatin1String(corners[i].legend),
                            black);
            }
        }
        // Hides the bar once the page is drawn.
        progress.LetProgress(-1);
    });
}

} // namespace SheetLayouts
