// The label sheets of editions "2", "5" and "2A": the green sheets with the
// box and board titles, the corner stickers and the space stickers, and the
// red sheets with the box subtitles. Every item is placed in inches from the
// page's top-left corner through a renderer bound to the run's printer.

#include "printing/SheetLayouts.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "model/clsBMP.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"
#include "printing/CanvasGenerators.h"
#include "printing/ScratchPictures.h"
#include "printing/clsRenderDestination.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <span>

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace SheetLayouts {
namespace {

// Font families shared by the label tables; Label.family holds a reference to one of these, so
// they must outlive every table that names them.
const QString kArial = QStringLiteral("Arial");
const QString kTimes = QStringLiteral("Times New Roman");
const QString kUp = QStringLiteral("up");

// The largest label size the settings may give, in inches.
constexpr double kMaxLabelInches = 11.0;

// Deletes a temporary file of the games folder, whatever the case of its
// name; a file that cannot be deleted is left.
void DeleteTemp(const QString& sPath)
{
    // MatchExistingPath gives the name as it is on disk, so a file whose name differs only in
    // letter case is still removed; the result of QFile::remove is not looked at.
    if (basCommon::DoesFileExist(sPath))
        QFile::remove(basCommon::MatchExistingPath(sPath));
}

// iSlot is used directly as an index of basPosit::SpecialTexts, so it must be a valid slot; this
// file passes 1, 2 and 3.
const QString& SlotText(int16_t iSlot) { return basPosit::SpecialTexts[static_cast<size_t>(iSlot)].Text; }

// The renderer of a sheet, bound to the run's printer at scale 1.
void InitOnPrinter(clsRenderDestination& dest) { dest.Init(platform::Printer(), 1.0); }

// The legend that heads both green sheets.
void CutAndStickLegend(clsRenderDestination& dest)
{
    // Placed at (0.155, 0.25) inches, above the first item of both green sheets, which starts at
    // 0.5 inch.
    dest.Legend(0.155f, 0.25f, QStringLiteral("none"),
                QStringLiteral("CUT ALONG THE LINES & PEEL AND STICK EACH TO THE APPROPRIATE GAME BOX OR BOARD SPACE."),
                basQRIM::PrintBlackColor);
}

// The three corner stickers along the foot of both green sheets, each named
// below itself.
void CornerStickerRow(clsRenderDestination& dest, PrintProgress& progress)
{
    struct Corner {
        int32_t progress;
        double x;
        const char* legend;
    };
    // Corner i of the renderer is drawn at x; the three x positions are 2.336 inches apart, and
    // progress steps 850, 900 and 950 follow the order of the row.
    static const Corner corners[] = {
        {850, 0.6496, "'Start' Board Corner"},
        {900, 2.9856, "'Lose A Turn' Board Corner"},
        {950, 5.3216, "'Free Space' Board Corner"},
    };
    const double y = 7.8125;
    for (int16_t i = 0; i < 3; ++i) {
        const Corner& c = corners[i];
        progress.LetProgress(c.progress);
        dest.CornerStickerUsingBMP(i, c.x, y);
        // Each legend starts at its sticker's left edge and at its bottom, y plus
        // CornerStickerSize, reading upward.
        dest.Legend(static_cast<float>(c.x), static_cast<float>(y + basQRIM::LayoutDimensions.CornerStickerSize),
                    kUp, QLatin1String(c.legend), basQRIM::PrintBlackColor);
    }
}

// The identification box and the cutting legend of both red sheets.
void RedSheetFoot(clsRenderDestination& dest, PrintProgress& progress, int32_t lProgress)
{
    progress.LetProgress(lProgress);
    // Slot 9 is printed as a 1.625 x 0.5 inch multi-line box at (4.5, 2.25) on the red sheet
    // colour; the cutting legend then sits near the foot at (2.5, 7.5).
    dest.MultiLineBox(9, kArial, true, false, 4.5, 2.25, 1.625, 0.5, basQRIM::PrintBlackColor,
                      basQRIM::PrintRedColor);
    dest.Legend(2.5f, 7.5f, QStringLiteral("None"),
                QStringLiteral("CUT ALONG THE LINES. THEN PEEL & STICK EACH TO THE APPROPRIATE SPACE ON THE GAME BOX"),
                basQRIM::PrintBlackColor);
}

// A picture of the label sheets: where it is painted and the legend below
// (or beside) it.
struct PictureItem {
    // A reference: a table of items must be used inside the scope that holds the path strings it
    // names, as GreenSheet1 and RedSheet do with their local paths.
    const QString& path;
    int32_t progress;
    // The box in inches that the picture is stretched into; one picture file may fill boxes of
    // different sizes.
    double x, y, w, h;
    float legendX, legendY;
    const char* direction;
    const char* legend;
};

void PaintItems(clsRenderDestination& dest, PrintProgress& progress, std::span<const PictureItem> items)
{
    // Items are painted in table order, each reporting its own progress value before its picture
    // and legend are drawn.
    for (const PictureItem& it : items) {
        progress.LetProgress(it.progress);
        dest.OutputFromBMP(it.path, it.x, it.y, it.w, it.h);
        dest.Legend(it.legendX, it.legendY, QLatin1String(it.direction), QLatin1String(it.legend),
                    basQRIM::PrintBlackColor);
    }
}

// ---- Edition "2A" ----

// The line picture of title slot iSlot (1, 2 or 3) that SingleLine stretches
// into its boxes: "TempBMP<slot>.temp" of the games folder, the slot's text
// with line breaks as blanks in Arial 200 pixels high, PrintBlackColor on
// lBackColor. The old file goes first, so a line that cannot be written
// leaves none to be painted.
QString TitleLinePath(int16_t iSlot)
{
    // GamesFile joins the name to the games folder; slot 2 gives "TempBMP2.temp", the same name
    // GreenSheet1 uses for its slot-2 picture.
    return GamesFile(QStringLiteral("TempBMP") + QString::number(iSlot) + QStringLiteral(".temp"));
}

QString WriteTitleLine(int16_t iSlot, int32_t lBackColor)
{
    const QString path = TitleLinePath(iSlot);
    DeleteTemp(path);
    clsBMP bmp;
    bmp.LetBitsPerPixel(24);
    bmp.SetFontInfo(kArial, 200, false, false);
    bmp.LetFullPathToBmpFile(path);
    // CRLF2Space turns the slot's line breaks into blanks, so the whole text becomes one line of
    // the picture.
    bmp.CreateFileHoldingText(basPosit::CRLF2Space(SlotText(iSlot)), basQRIM::PrintBlackColor, lBackColor);
    return path;
}

// A label size of the settings file, its default written when the key is
// empty.
struct LabelSize {
    double w = 0, h = 0;
};
LabelSize ReadLabelSize(const QString& sKey, const QString& sDefault)
{
    // The stored text is read with sDefault as its fallback. FactorDimensionString lower-cases it
    // and, when it is not two usable sizes, factors sDefault instead. For example, a stored
    // "5X0.8" gives 5 x 0.8, while "big" or "12x1" (over 11 inches) gives the default.
    QString text = basCommon::GetIniStringWithDefault(sKey, sDefault);
    LabelSize s;
    FactorDimensionString(text, s.w, s.h, sDefault);
    return s;
}

// A label of the edition-"2A" sheets: a single line or a multi-line box of
// a slot in a box, with its legend.
struct Label {
    int32_t progress;
    bool singleLine;
    int16_t slot;
    // Bound to kArial or kTimes, which live for the whole program.
    const QString& family;
    bool bold, italic;
    double x, y, w, h;
    // A multi-line label ignores these, which is why those rows hold 0.
    double size, margin;   // single lines only
    float legendX, legendY;
    const char* direction;
    const char* legend;    // null: none
};

void DrawLabel(clsRenderDestination& dest, PrintProgress& progress, const Label& l, int32_t lBackColor)
{
    progress.LetProgress(l.progress);
    // A single line goes through SingleLine, which stretches the slot's line picture written by
    // WriteTitleLine, so that picture is written before the label is drawn. A box is laid out by
    // MultiLineBox from the slot alone.
    if (l.singleLine)
        dest.SingleLine(l.slot, l.family, l.bold, l.italic, l.x, l.y, l.w, l.h, l.size, l.margin,
                        basQRIM::PrintBlackColor, lBackColor);
    else
        dest.MultiLineBox(l.slot, l.family, l.bold, l.italic, l.x, l.y, l.w, l.h, basQRIM::PrintBlackColor,
                          lBackColor);
    // A null legend draws none; direction is then not read.
    if (l.legend)
        dest.Legend(l.legendX, l.legendY, QLatin1String(l.direction), QLatin1String(l.legend),
                    basQRIM::PrintBlackColor);
}

double GreenSheet2GridLeft(double dblPageWidth, float W)
{
    // Five columns from 0.4005 inch; a grid too wide for that is centred on
    // the page instead, so that no sticker is cut off at its right edge.
    const double room = (dblPageWidth - 5.0 * W) / 2;
    // With an 8.5-inch page, W = 1.6 gives room (8.5 − 8) / 2 = 0.25, kept as is. W = 1.5 gives
    // 0.5, cut to 0.4005. W = 1.8 gives a negative room, raised to 0.
    return std::clamp(room, 0.0, 0.4005);
}

} // namespace

void FactorDimensionString(QString& sText, double& W, double& H, const QString& sDefault)
{
    Trap(kPrintObject, QStringLiteral("FactorDimensionString"),
         ErrArgs(sText, W, H, sDefault), [&] {
             // Lower-cased in place, so an upper-case "X" separates the numbers too, and the
             // caller's text comes back lower-cased.
             sText = sText.toLower();
             // Two numbers around the first "x", each finite and a size a
             // sheet can hold.
             auto factor = [](const QString& s, double& w, double& h) {
                 // Only the first "x" splits: "2x3x4" leaves "3x4" as the height, which does not
                 // convert, so the text is refused.
                 const qsizetype at = s.indexOf(QLatin1Char('x'));
                 if (at < 0)
                     return false;
                 bool okW = false, okH = false;
                 const double vw = s.left(at).trimmed().toDouble(&okW);
                 const double vh = s.mid(at + 1).trimmed().toDouble(&okH);
                 // A size must be finite, above 0 and at most kMaxLabelInches, so "0x1" and "12x1"
                 // are refused.
                 auto fits = [](double v) { return std::isfinite(v) && v > 0 && v <= kMaxLabelInches; };
                 if (!okW || !okH || !fits(vw) || !fits(vh))
                     return false;
                 // W and H are written only after both checks pass, so a refused text leaves them
                 // as they were.
                 w = vw;
                 h = vh;
                 return true;
             };
             // The default is tried only when sText fails; when both fail, ErrTypeMismatch is
             // raised inside the Trap body and W and H keep their values.
             if (!factor(sText, W, H) && !factor(sDefault, W, H))
                 vb::Raise(vb::ErrTypeMismatch);
         });
}

bool GreenSheet1(PrintProgress& progress)
{
    return Trap(kPrintObject, QStringLiteral("GreenSheet1"), ErrArgs(), [&] {
        clsRenderDestination dest;
        InitOnPrinter(dest);
        const int32_t black = basQRIM::PrintBlackColor, green = basQRIM::GreenSheetColor;
        const QString b1 = GamesFile(QStringLiteral("TempBMP1.temp"));
        const QString b2 = GamesFile(QStringLiteral("TempBMP2.temp"));
        const QString b3 = GamesFile(QStringLiteral("TempBMP3.temp"));
        const QString ml = GamesFile(QStringLiteral("TempBMP3ML.temp"));
        // The four scratch picture files are the slot 1, 2 and 3 titles on one line each, and slot
        // 3 as a multi-line text picture.
        const ScratchPictures scratch({b1, b2, b3, ml});

        // Shows the message and passes on the result, so a picture that was not made stops the
        // sheet with false before any picture or legend is drawn.
        auto made = [](bool ok, const char* sMessage) {
            if (!ok)
                platform::MsgBox(QLatin1String(sMessage));
            return ok;
        };
        progress.LetProgress(50);
        // Slot 1 is rendered 1.436 inches high, the height of the largest box it fills (7.69 x
        // 1.436); the smaller title boxes below stretch the same picture.
        if (!made(CanvasGenerators::GenerateSingleLineImage(b1, 0, 1.436, SlotText(1), kArial, false, false, black,
                                                            green),
                  "Cannot create Image Text number 1"))
            return false;
        progress.LetProgress(300);
        if (!made(CanvasGenerators::GenerateSingleLineImage(b3, 8.0, 0.375, SlotText(3), kArial, true, true, black,
                                                            green),
                  "Cannot create Image Text number 3"))
            return false;
        progress.LetProgress(400);
        if (!made(CanvasGenerators::GenerateSingleLineImage(b2, 7.375, 0.49, SlotText(2), kTimes, true, true, black,
                                                            green),
                  "Cannot create Image Text"))
            return false;
        progress.LetProgress(500);
        // The multi-line picture of slot 3 is 1.75 x 0.571 inches, close to the 1.756 x 0.571
        // boxes it fills.
        if (!made(CanvasGenerators::GenerateTextImage(ml, 1.75, 0.571, SlotText(3), kTimes, true, true, 0.2, black,
                                                      green),
                  "Cannot create Image Text"))
            return false;

        CutAndStickLegend(dest);
        // Each legend sits at or near the left of its box, just below its bottom. For example, the
        // box-top title ends at 0.5 + 1.436 = 1.936, and its legend is at 1.956.
        const PictureItem before[] = {
            {b1, 525, 0.155, 0.5, 7.69, 1.436, 0.155f, 1.956f, "up", "Box Top Title"},
            {b3, 550, 0.2795, 2.125, 7.441, 0.319, 0.2975f, 2.474f, "UP", "Box Top Second Subtitle"},
            {b1, 575, 0.2795, 2.625, 3.57, 0.723, 0.2975f, 3.368f, "up", "Box Top Long Side Title"},
            {b1, 475, 4.1505, 2.625, 3.57, 0.723, 4.1505f, 3.368f, "up", "Box Top Long Side Title"},
            {b3, 500, 0.2795, 3.5625, 5.43, 0.238, 0.2795f, 3.8205f, "up", "Box Top Long Side Second Subtitle"},
            {b3, 525, 0.2795, 4.0625, 5.43, 0.238, 0.2795f, 4.3205f, "up", "Box Top Long Side Second Subtitle"},
            {ml, 550, 5.9645, 3.5625, 1.756, 0.571, 5.9645f, 4.1545f, "up", "Box Short Side 2nd Subtitle"},
            {ml, 575, 5.9645, 4.3, 1.756, 0.571, 5.9645f, 4.892f, "up", "Box Short Side 2nd Subtitle"},
        };
        PaintItems(dest, progress, before);
        progress.LetProgress(600);
        // The identification box of slot 6 is drawn between the two tables, on the green sheet
        // colour.
        dest.MultiLineBox(6, kArial, true, false, 3.01, 4.375, 1.625, 0.5, black, green);
        const PictureItem after[] = {
            {b1, 625, 0.2795, 5.01, 3.336, 0.667, 0.2795f, 5.697f, "up", "Box Top Short Side Title"},
            {b1, 700, 4.3845, 5.01, 3.336, 0.667, 4.3845f, 5.697f, "up", "Box Top Short Side Title"},
            {b1, 725, 0.3625, 5.8501, 5.6, 1.054, 5.9825f, 6.4876f, "left", "Game Board Title"},
            {b2, 750, 0.3625, 7.0125, 7.275, 0.49, 0.3625f, 7.5225f, "up", "Game Board Subtitle"},
        };
        PaintItems(dest, progress, after);
        CornerStickerRow(dest, progress);

        // The scratch pictures are deleted only on the path that drew the whole sheet.
        for (const QString& path : {b1, b2, b3, ml})
            DeleteTemp(path);
        progress.LetProgress(-1);
        return true;
    });
}

void GreenSheet2(PrintProgress& progress)
{
    Trap(kPrintObject, QStringLiteral("GreenSheet2"), ErrArgs(), [&] {
        clsRenderDestination dest;
        InitOnPrinter(dest);
        basDraw::Draw_SetBrush(0xFFFFFF);
        const float W = static_cast<float>(basQRIM::LayoutDimensions.SpaceStickerWidth);
        const float H = static_cast<float>(basQRIM::LayoutDimensions.SpaceStickerHeight);
        // The page width in inches is its width in pixels divided by dots per inch.
        const double left = GreenSheet2GridLeft(dest.Dest().WidthPx() / dest.DPI(), W);
        // The left edge of column c, with column 0 at the left.
        auto column = [&](int c) { return c * static_cast<double>(W) + left; };
        // Rows 0 and 1, and rows 2 and 3, are 0.2 inch apart, leaving room for the legends printed
        // between them; rows 1 and 2, and rows 3 and 4, touch.
        const double rowY[5] = {0.275, H + 0.475, 2 * H + 0.475, 3 * H + 0.675, 4 * H + 0.675};
        // Right to left along each row; -1 is the identification box.
        // The News spaces 3 and 17 and the Lottery spaces 10 and 24 have no
        // sticker.
        static const int16_t grid[5][5] = {
            {0, 1, 2, 4, 5}, {6, 7, -1, 8, 9}, {11, 12, 13, 14, 15}, {16, 18, 19, 20, 21}, {22, 23, 25, 26, 27},
        };
        // Progress runs 20, 50, …, 740 over the 25 cells, then 770 once the grid is done.
        int32_t step = 20;
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 5; ++k) {
                // k counts from the right: grid[r][0] is painted in column 4.
                const int c = 4 - k;
                progress.LetProgress(step);
                // DoEvents lets pending events run between stickers.
                platform::DoEvents();
                step += 30;
                // The single −1, grid[1][2], falls in the middle column; the slot 7 box is inset
                // 0.1 inch on each side and starts 0.5 inch down the cell.
                if (grid[r][k] < 0)
                    dest.MultiLineBox(7, kArial, true, false, column(c) + 0.1, rowY[r] + 0.5, W - 0.2, 0.75,
                                      basQRIM::PrintBlackColor, basQRIM::GreenSheetColor);
                else
                    dest.SpaceStickerUsingBMP(grid[r][k], column(c), rowY[r]);
            }
        progress.LetProgress(step);
        platform::DoEvents();

        // The price of each sticker below or above its row; the utility and
        // transport spaces are named instead.
        auto legendText = [](int16_t iSpace) {
            if (iSpace == 1)
                return QStringLiteral("Utility Co.");
            if (iSpace == 26)
                return QStringLiteral("Transportation Co.");
            // Any other space prints the currency sign followed by its rent, for example
            // RentTable[5].Value for space 5.
            return basQRIM::CurrencySign + QString::number(basPosit::RentTable[static_cast<size_t>(iSpace)].Value);
        };
        struct LegendRow {
            int32_t progress;
            double y;
            bool centred;
            const char* direction;
            int row;
        };
        // Rows 0 and 2 are labelled in the gap below them, centred and reading up. Rows 1 and 3
        // are labelled in the same gaps from each sticker's left edge, reading down. Row 4 is
        // labelled at 5H + 0.72, 0.045 inch under the grid's bottom at 5H + 0.675.
        const LegendRow rows[] = {
            {800, H + 0.32, true, "up", 0},
            {825, H + 0.43, false, "down", 1},
            {850, 3 * H + 0.52, true, "up", 2},
            {875, 3 * H + 0.63, false, "down", 3},
            {900, 5 * H + 0.72, false, "up", 4},
        };
        for (const LegendRow& lr : rows) {
            progress.LetProgress(lr.progress);
            for (int k = 0; k < 5; ++k) {
                const int16_t iSpace = grid[lr.row][k];
                if (iSpace < 0)
                    continue;
                // Uses the same right-to-left column mapping as the grid, so each price lands
                // under or over its own sticker.
                const double x = column(4 - k) + (lr.centred ? W / 2.0 : 0.0);
                dest.Legend(static_cast<float>(x), static_cast<float>(lr.y), QLatin1String(lr.direction),
                            legendText(iSpace), basQRIM::PrintBlackColor);
            }
        }
        progress.LetProgress(-1);
    });
}

bool RedSheet(PrintProgress& progress)
{
    return Trap(kPrintObject, QStringLiteral("RedSheet"), ErrArgs(), [&] {
        const int32_t black = basQRIM::PrintBlackColor, red = basQRIM::PrintRedColor;
        const QString single = GamesFile(QStringLiteral("RedSingle.bmp"));
        const QString multi = GamesFile(QStringLiteral("RedMulti.bmp"));
        const ScratchPictures scratch({single, multi});
        // Both pictures are made before the renderer is bound; a failure shows its message and
        // returns false with nothing drawn.
        if (!CanvasGenerators::GenerateSingleLineImage(single, 9.753, 0.618, SlotText(2), kTimes, true, true, black,
                                                       red)) {
            platform::MsgBox(QStringLiteral("Cannot create single line red bitmap."));
            return false;
        }
        progress.LetProgress(250);
        // The multi-line picture is made 3.6 x 0.9 inches and stretched into the 3.583 x 0.936 and
        // 1.852 x 0.627 boxes below.
        if (!CanvasGenerators::GenerateTextImage(multi, 3.6, 0.9, SlotText(2), kTimes, true, true, 0.9, black, red)) {
            platform::MsgBox(QStringLiteral("Cannot create multi-line red bitmap."));
            return false;
        }
        progress.LetProgress(500);

        clsRenderDestination dest;
        InitOnPrinter(dest);
        basDraw::Draw_SetBrush(0xFFFFFF);
        const PictureItem items[] = {
            {single, 600, 0.3, 3.5, 9.753, 0.618, 0.3f, 4.168f, "UP", "Box Top Subtitle"},
            {multi, 650, 1.25, 4.5, 3.583, 0.936, 1.25f, 5.486f, "UP", "Box Long Side Subtitle"},
            {multi, 700, 6.0, 4.5, 3.583, 0.936, 6.0f, 5.486f, "UP", "Box Long Side Subtitle"},
            {multi, 750, 2.0, 6.0, 1.852, 0.627, 2.0f, 6.677f, "Up", "Box Short Side Subtitle"},
            {multi, 800, 6.5, 6.0, 1.852, 0.627, 6.5f, 6.677f, "Up", "Box Short Side Subtitle"},
        };
        PaintItems(dest, progress, items);
        RedSheetFoot(dest, progress, 850);

        DeleteTemp(single);
        DeleteTemp(multi);
        progress.LetProgress(-1);
        return true;
    });
}

void GreenSheet1a(PrintProgress& progress)
{
    Trap(kPrintObject, QStringLiteral("GreenSheet1a"), ErrArgs(), [&] {
        clsRenderDestination dest;
        InitOnPrinter(dest);
        const int32_t green = basQRIM::GreenSheetColor;
        // The line pictures of slots 1 to 3 are written on the green sheet colour before any
        // label, because the single-line labels in the table read them.
        const ScratchPictures scratch({TitleLinePath(1), TitleLinePath(2), TitleLinePath(3)});
        progress.LetProgress(50);
        const QString b1 = WriteTitleLine(1, green);
        const QString b2 = WriteTitleLine(2, green);
        progress.LetProgress(300);
        const QString b3 = WriteTitleLine(3, green);
        CutAndStickLegend(dest);

        // Each size comes from a settings key, falling back to its default. With the default
        // 4.78x0.78, the box-top title ends at 0.5 + 0.78 = 1.28, and its legend is at 0.52 + 0.78
        // = 1.30.
        const LabelSize s1 = ReadLabelSize(QStringLiteral("BoxTopTitle"), QStringLiteral("4.78x0.78"));
        const LabelSize s2 = ReadLabelSize(QStringLiteral("BoxTop2ndSubtitle"), QStringLiteral("4.46x0.195"));
        const LabelSize s3 = ReadLabelSize(QStringLiteral("BoxSideTitle"), QStringLiteral("3.337x0.66"));
        const LabelSize s4 = ReadLabelSize(QStringLiteral("BoxSide2ndSub"), QStringLiteral("1.74x0.53"));
        auto f = [](double v) { return static_cast<float>(v); };
        // All four side titles share s3 and all four side subtitles share s4; the identification
        // box and the two board labels keep fixed sizes.
        const Label labels[] = {
            {400, true, 1, kArial, false, false, 0.155, 0.5, s1.w, s1.h, 0.85, 0, 0.155f, f(0.52 + s1.h), "up",
             "Box Top Title"},
            {425, true, 3, kTimes, true, true, 0.2795, 2.125, s2.w, s2.h, 0.24, 0, 0.2975f, f(2.155 + s2.h), "UP",
             "Box Top Second Subtitle"},
            {475, true, 1, kArial, false, false, 0.2795, 2.625, s3.w, s3.h, 0.54, 0.02, 0.2975f, f(2.645 + s3.h),
             "up", "Box Side Title"},
            {500, true, 1, kArial, false, false, 4.1505, 2.625, s3.w, s3.h, 0.54, 0.02, 4.1505f, f(2.645 + s3.h),
             "up", "Box Side Title"},
            {525, true, 1, kArial, false, false, 0.2795, 5.01, s3.w, s3.h, 0.54, 0.02, 0.2795f, f(5.03 + s3.h), "up",
             "Box Side Title"},
            {550, true, 1, kArial, false, false, 4.3845, 5.01, s3.w, s3.h, 0.54, 0.02, 4.3845f, f(5.03 + s3.h), "up",
             "Box Side Title"},
            {575, false, 3, kTimes, true, true, 0.2795, 3.5625, s4.w, s4.h, 0, 0, 0.2795f, f(3.5825 + s4.h), "up",
             "Box Side 2nd Subtitle"},
            {600, false, 3, kTimes, true, true, 0.2795, 4.3, s4.w, s4.h, 0, 0, 0.2795f, f(4.32 + s4.h), "up",
             "Box Side 2nd Subtitle"},
            {625, false, 3, kTimes, true, true, 5.9645, 3.5625, s4.w, s4.h, 0, 0, 5.9645f, f(3.5825 + s4.h), "up",
             "Box Side 2nd Subtitle"},
            {650, false, 3, kTimes, true, true, 5.9645, 4.3, s4.w, s4.h, 0, 0, 5.9645f, f(4.32 + s4.h), "up",
             "Box Side 2nd Subtitle"},
            {675, false, 6, kArial, true, false, 3.01, 4.375, 1.625, 0.5, 0, 0, 0, 0, nullptr, nullptr},
            {700, true, 1, kArial, false, false, 0.3625, 5.8501, 5.6, 1.054, 1.0, 0.05, 5.9825f, 6.4876f, "left",
             "Game Board Title"},
            {725, true, 2, kTimes, true, true, 0.3625, 7.0125, 7.275, 0.49, 0.45, 0.05, 0.3625f, 7.5225f, "up",
             "Game Board Subtitle"},
        };
        for (const Label& l : labels)
            DrawLabel(dest, progress, l, green);
        CornerStickerRow(dest, progress);

        for (const QString& path : {b1, b2, b3})
            DeleteTemp(path);
        progress.LetProgress(-1);
    });
}

void RedSheetA(PrintProgress& progress)
{
    Trap(kPrintObject, QStringLiteral("RedSheetA"), ErrArgs(), [&] {
        clsRenderDestination dest;
        InitOnPrinter(dest);
        basDraw::Draw_SetBrush(0xFFFFFF);
        const int32_t red = basQRIM::PrintRedColor;
        // The box-top subtitle is a single line of slot 2; its picture is
        // written here like the titles of the green sheet.
        const ScratchPictures scratch({TitleLinePath(2)});
        // Written on the red sheet colour before the single-line label that stretches it.
        const QString b2 = WriteTitleLine(2, red);
        // With the default 5.91x0.36, the label ends at 3.5 + 0.36 = 3.86, and its legend sits at
        // 3.55 + 0.36 = 3.91.
        const LabelSize s5 = ReadLabelSize(QStringLiteral("BoxTopSubTitleRed"), QStringLiteral("5.91x0.36"));
        DrawLabel(dest, progress,
                  {50, true, 2, kTimes, true, true, 2.1, 3.5, s5.w, s5.h, 0.35, 0.02, 2.1f,
                   static_cast<float>(3.55 + s5.h), "UP", "Box Top Subtitle"},
                  red);
        const LabelSize s6 = ReadLabelSize(QStringLiteral("BoxTop2ndSubTitleRed"), QStringLiteral("1.83x0.59"));
        struct Side {
            int32_t progress;
            double x, y;
            const char* direction;
        };
        // Four multi-line boxes of slot 2, italic but not bold, with each legend 0.05 inch under
        // its box. With the default 1.83x0.59, the first legend is at 4.5 + 0.05 + 0.59 = 5.14.
        static const Side sides[] = {{150, 2.0, 4.5, "UP"}, {300, 6.5, 4.5, "UP"}, {450, 2.0, 6.0, "Up"},
                                     {600, 6.5, 6.0, "Up"}};
        for (const Side& s : sides)
            DrawLabel(dest, progress,
                      {s.progress, false, 2, kTimes, false, true, s.x, s.y, s6.w, s6.h, 0, 0,
                       static_cast<float>(s.x), static_cast<float>(s.y + 0.05 + s6.h), s.direction,
                       "Box Side Subtitle"},
                      red);
        RedSheetFoot(dest, progress, 800);

        DeleteTemp(b2);
        progress.LetProgress(-1);
    });
}

} // namespace SheetLayouts
