// The render destination's title deeds: the deed card label, the property
// and utility deed cards, and the texts printed on them (name, rent block,
// value line).

#include "printing/clsRenderDestination.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "foundation/basQRIM_Draw.h"
#include "model/C_Image.h"
#include "model/DrawingExits.h"
#include "model/ModelTables.h"
#include "model/clsBMP.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"
#include "printing/CanvasGenerators.h"
#include "printing/ScratchPictures.h"

#include <QFile>
#include <cmath>

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace {

// Handed to Trap together with each method's name and arguments.
const QString kObject = QStringLiteral("clsRenderDestination!");
using Shape = platform::Surface::LineShape;

// Spaces 1 and 26 alone take the utility wording in the rent block and the higher title position
// (0.75 inch instead of 0.875).
bool IsUtility(int32_t iSpace) { return iSpace == 1 || iSpace == 26; }

const basPosit::RentRow& Rents(int32_t iSpace)
{
    // A space outside the rent table raises a subscript error instead of indexing past the table;
    // the caller's Trap receives it.
    if (iSpace < 0 || iSpace >= static_cast<int32_t>(basPosit::RentTable.size()))
        vb::Raise(vb::ErrSubscript);
    return basPosit::RentTable[static_cast<size_t>(iSpace)];
}

// Loads a picture file, its name matched without regard to case.
platform::Picture Load(const QString& sPath)
{
    // An empty match means no file answers to the name in any case. The path is then loaded as
    // given, so a failure names the path that was asked for.
    const QString found = basCommon::MatchExistingPath(sPath);
    return platform::LoadPicture(found.isEmpty() ? sPath : found);
}

// The decorations of the utility deeds as the run knows them: one image
// reference per corner, whose bad path keeps a missing or unreadable
// picture from being reported more than once.
std::array<C_Image, 4>& Decorations()
{
    // Created on first use and kept for the run. Slot k belongs to the corner at kCorners[k] in
    // DeedCardTrans (ul, ur, ll, lr).
    static std::array<C_Image, 4> decorations;
    return decorations;
}

// Blanks at either end removed (only blanks, as the name is built of them).
QString TrimBlanks(QString s)
{
    while (s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

} // namespace

std::array<QString, 2> clsRenderDestination::DeedTitleLines(int16_t iSpace)
{
    const C_Space& space = basPosit::Spaces(iSpace);
    QString s;
    for (int16_t j = 0; j < space.NLines(); ++j)
        s += space.Text(j) + QLatin1Char(' ');
    // Each line was given a trailing blank, so the joined name always ends in one. Empty lines
    // leave runs of blanks, which the loop below reduces to single blanks.
    s = TrimBlanks(s);
    const QString pair = QStringLiteral("  ");
    // Removes one blank of the first pair and searches again from the start, so a run of any
    // length ends as one blank.
    for (qsizetype at = s.indexOf(pair); at >= 0; at = s.indexOf(pair))
        s.remove(at, 1);

    // The blank nearest the middle, the earlier of two as near; one no
    // nearer the middle than the start is not taken.
    const int32_t half = vb::CLng(s.size() / 2.0);
    // best is a 1-based position, and 0 means no blank was found; then the whole name is the first
    // line and the second is empty.
    int32_t best = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const int32_t p = static_cast<int32_t>(i) + 1;
        if (s[i] == QLatin1Char(' ') && std::abs(p - half) < std::abs(half - best))
            best = p;
    }
    if (best == 0)
        return {s, QString()};
    // Example: "Park Place" has 10 characters, so half is 5. Its blank is at position 5, and |5 -
    // 5| = 0 < |5 - 0| = 5, so best = 5. left(4) gives "Park" and mid(5) gives "Place", the blank
    // itself dropped.
    return {s.left(best - 1), s.mid(best)};
}

QString clsRenderDestination::DecorationPath(const QString& sCorner)
{
    const QString folder = platform::ProgramFolder();
    const QString bmp = folder + QStringLiteral("/deco2_") + sCorner + QStringLiteral(".bmp");
    // Editions other than "8" and "5" always get the .bmp path, whether or not that file exists.
    if (basQRIM::GameVersion != QLatin1String("8") && basQRIM::GameVersion != QLatin1String("5"))
        return bmp;
    const QString dat = folder + QStringLiteral("/deco_") + sCorner + QStringLiteral(".dat");
    // The .dat path also wins when neither file exists, so a failed load then names the .dat file.
    if (basCommon::DoesFileExist(dat) || !basCommon::DoesFileExist(bmp))
        return dat;
    return bmp;
}

void clsRenderDestination::PrintAt(const QString& sText, double x, int32_t y)
{
    platform::Surface& d = Dest();
    d.LetCurrentX(static_cast<float>(x));
    d.LetCurrentY(static_cast<float>(y));
    d.Print(sText);
}

void clsRenderDestination::PrintCentred(const QString& sText, int32_t xc, int32_t y)
{
    // Example: a text 100 pixels wide centred on xc = 240 starts at x = 190.
    PrintAt(sText, xc - Dest().TextWidth(sText) / 2.0, y);
}

void clsRenderDestination::DeedCardLabel(int16_t iSpace, double xStart, double yStart, double wInches,
                                         double hInches)
{
    Trap(kObject, QStringLiteral("DeedCardLabel"), ErrArgs(iSpace, xStart, yStart, wInches, hInches), [&] {
        // Inches become device pixels with DPI, each value rounded on its own. At 300 DPI a label
        // at 0.5 inch that is 2 inches wide runs from pixel 150 to 750.
        const int32_t l = vb::CLng(xStart * m_dblDPI), t = vb::CLng(yStart * m_dblDPI);
        const int32_t w = vb::CLng(wInches * m_dblDPI), h = vb::CLng(hInches * m_dblDPI);
        // The box gets 0.05 inch in pixels (15 at 300 DPI) and the fill 0xFFFFFF. It is drawn
        // before the name so that its white fill lies under the text.
        basQRIM::DrawDottedBox(Dest(), l, t, l + w, t + h, vb::CLng(m_dblDPI * 0.05), 0xFFFFFF);
        const std::array<QString, 2> lines = DeedTitleLines(iSpace);
        MultiLineTextAutofit(lines, 2, QStringLiteral("Arial"), true, false, l, t, w, h,
                             basQRIM::PrintBlackColor);
    });
}

void clsRenderDestination::DeedCardFrame(int32_t xStart, int32_t yStart)
{
    const double dpi = m_dblDPI;
    // The line width is 1/32 inch: at 300 DPI, CLng(9.375) gives 9 pixels. The box is a 2.5-inch
    // square from the card's top-left.
    Dest().LetDrawWidth(static_cast<int16_t>(vb::CLng(dpi / 32)));
    basQRIM::DrawDottedBox(Dest(), xStart, yStart, vb::CLng(2.5 * dpi + xStart), vb::CLng(2.5 * dpi + yStart),
                           vb::CLng(dpi * 0.05), 0xFFFFFF);
}

void clsRenderDestination::DeedCardProp(int32_t iSpace, int32_t xStart, int32_t yStart)
{
    Trap(kObject, QStringLiteral("DeedCardProp"), ErrArgs(iSpace, xStart, yStart), [&] {
        const double dpi = m_dblDPI;
        platform::Surface& d = Dest();
        // The frame comes first, because its white fill would cover anything drawn earlier on the
        // card.
        DeedCardFrame(xStart, yStart);

        // The side band, then the price band right under it, each framed.
        const QString folder = basCommon::GetMyGamesDirectory();
        // Bands are inset 0.125 inch on each side of the 2.5-inch card, hence 2.25 inches wide. At
        // 200 DPI, l = xStart + 25 and w = 450.
        const int32_t l = vb::CLng(0.125 * dpi + xStart);
        const int32_t w = vb::CLng(2.25 * dpi);
        // Each picture is stretched to exactly w x h and then outlined by a black box along its
        // edge.
        auto band = [&](const QString& sPath, double fTop, double fHeight) {
            const int32_t t = vb::CLng(fTop * dpi + yStart);
            const int32_t h = vb::CLng(fHeight * dpi);
            d.PaintPicture(Load(sPath), static_cast<float>(l), static_cast<float>(t), static_cast<float>(w),
                           static_cast<float>(h));
            d.Line(static_cast<float>(l), static_cast<float>(t), static_cast<float>(l + w),
                   static_cast<float>(t + h), basQRIM::PrintBlackColor, Shape::Box);
        };
        // Integer division picks the side: spaces 0 to 6 use Side0Image.bmp, 7 to 13 use
        // Side1Image.bmp, and so on. The band starts 0.125 inch from the top and is 0.125 inch
        // high.
        band(folder + QStringLiteral("/Side") + QString::number(iSpace / 7) + QStringLiteral("Image.bmp"), 0.125,
             0.125);

        const C_Space& space = basPosit::Spaces(iSpace);
        const QString price = folder + QStringLiteral("/Rent") + QString::number(iSpace) + QStringLiteral("Image.bmp");
        const ScratchPictures scratch({price});
        // The price picture is made 2.5 x 0.5 inches with CostColor and SpaceColor. It is then
        // painted right under the side band (0.25 = 0.125 + 0.125), squeezed to 2.25 inches wide.
        if (!CanvasGenerators::GenerateTextImage(price, 2.5, 0.5,
                                                 basQRIM::CurrencySign + QString::number(Rents(iSpace).Value),
                                                 QStringLiteral("Arial"), true, false, 0.3, space.CostColor,
                                                 space.SpaceColor)) {
            // On failure the card keeps its frame and side band; neither rent nor title is drawn,
            // and the removal at the end is skipped.
            platform::MsgBox(QStringLiteral("Cannot draw title deeds at this time."));
            return;
        }
        band(price, 0.25, 0.5);

        // The rent block starts at 1.375 inches, below the price band (which ends at 0.75) and the
        // two title rows from 0.875.
        DeedTextRent(static_cast<int16_t>(iSpace), xStart, yStart, 1.375f);
        DeedTextTitle(static_cast<int16_t>(iSpace), xStart, yStart);
        // The price picture is looked up again by name, without regard to case, before it is
        // deleted.
        QFile::remove(basCommon::MatchExistingPath(price));
    });
}

void clsRenderDestination::DeedCardTrans(int32_t iSpace, int32_t xStart, int32_t yStart)
{
    Trap(kObject, QStringLiteral("DeedCardTrans"), ErrArgs(iSpace, xStart, yStart), [&] {
        const double dpi = m_dblDPI;
        platform::Surface& d = Dest();
        DeedCardFrame(xStart, yStart);

        // The four corner decorations. One that cannot be loaded leaves its
        // square empty; it is reported once per path (its image reference
        // remembers the bad path for the rest of the run).
        struct Corner {
            const char* name;
            double x, y;
        };
        // Decorations are 0.5-inch squares set 0.0625 inch in from each card edge. Since 1.9375 +
        // 0.5 = 2.4375, the right and bottom get the same margin.
        static constexpr Corner kCorners[] = {
            {"ul", 0.0625, 0.0625}, {"ur", 1.9375, 0.0625}, {"ll", 0.0625, 1.9375}, {"lr", 1.9375, 1.9375}};
        const int32_t s = vb::CLng(0.5 * dpi);
        for (size_t k = 0; k < 4; ++k) {
            const Corner& c = kCorners[k];
            C_Image& decoration = Decorations()[k];
            decoration.LetFullPath(DecorationPath(QLatin1String(c.name)));
            platform::Picture picture;
            QString sError;
            // PassOver yields false when the load throws. The catch records the error text first
            // and rethrows, so PassOver still sees the failure. The text then goes to SetBadPath
            // and the corner is skipped.
            const bool loaded = DrawingExits::PassOver([&] {
                try {
                    picture = Load(decoration.FullPath());
                } catch (...) {
                    sError = vb::CurrentAsError().Description();
                    throw;
                }
            });
            if (!loaded) {
                decoration.SetBadPath(sError);
                continue;
            }
            d.PaintPicture(picture, static_cast<float>(vb::CLng(c.x * dpi + xStart)),
                           static_cast<float>(vb::CLng(c.y * dpi + yStart)), static_cast<float>(s),
                           static_cast<float>(s));
        }

        // The inner frame, a 2-inch square over the decorations' corners.
        const int32_t l = vb::CLng(0.25 * dpi + xStart), t = vb::CLng(0.25 * dpi + yStart);
        // Two inches from 0.25 inch puts the frame's right and bottom at 2.25 inches, 0.25 inch
        // inside the card on every side.
        const int32_t side = vb::CLng(2 * dpi);
        d.Line(static_cast<float>(l), static_cast<float>(t), static_cast<float>(l + side),
               static_cast<float>(t + side), basQRIM::PrintBlackColor, Shape::Box);

        // The utility's rent block starts 1/16 inch higher than a property's (1.3125 against 1.375
        // inches).
        DeedTextRent(static_cast<int16_t>(iSpace), xStart, yStart, 1.3125f);
        DeedTextValue(static_cast<int16_t>(iSpace), xStart, yStart);
        DeedTextTitle(static_cast<int16_t>(iSpace), xStart, yStart);
    });
}

void clsRenderDestination::DeedTextTitle(int16_t iSpace, int32_t xStart, int32_t yStart)
{
    Trap(kObject, QStringLiteral("DeedTextTitle"), ErrArgs(iSpace, xStart, yStart), [&] {
        const double dpi = m_dblDPI;
        platform::Surface& d = Dest();
        int32_t yT = vb::CLng((IsUtility(iSpace) ? 0.75 : 0.875) * dpi + yStart);
        const QString family = basPosit::Spaces(iSpace).Font().Family();
        const std::array<QString, 2> lines = DeedTitleLines(iSpace);
        const int32_t lh = vb::CLng(0.25 * dpi);
        // The fitted size is 0.625 of the 0.25-inch line height. At 200 DPI, lh = 50, the fitted
        // size is CLng(31.25) = 31, and the points are 31 x FontFactor().
        SetFittedFont(family, true, false, vb::CLng(lh * 0.625));

        const int32_t boxW = vb::CLng(1.65 * dpi);
        // Measured in the fitted font just set. If either line is wider than 1.65 inches (330
        // pixels at 200 DPI), both lines go to the picture path.
        if (d.TextWidth(lines[0]) > boxW || d.TextWidth(lines[1]) > boxW) {
            // Too wide: both lines rendered large in black on white and
            // squeezed into a box 1.65 x 0.5 inches centred on the card.
            const QString path = basCommon::GetMyGamesDirectory() + QStringLiteral("/TempDeedBMP")
                                 + QString::number(iSpace) + QStringLiteral(".temp");
            const ScratchPictures scratch({path});
            clsBMP bmp;
            bmp.LetBitsPerPixel(1);
            bmp.SetFontInfo(family, 100, true, false);
            bmp.LetFullPathToBmpFile(path);
            bmp.CreateFileHoldingText(lines[0] + QChar(0) + lines[1], basQRIM::PrintBlackColor, 0xFFFFFF);
            const platform::Picture picture = Load(path);
            // The picture is stretched to exactly 1.65 x 0.5 inches whatever its proportions. Its
            // left edge at (1.25 - 0.825) inch centres it on the card's middle at 1.25 inches.
            d.PaintPicture(picture, static_cast<float>(vb::CLng((1.25 - 1.65 / 2) * dpi + xStart)),
                           static_cast<float>(yT), static_cast<float>(boxW), static_cast<float>(vb::CLng(0.5 * dpi)));
            QFile::remove(basCommon::MatchExistingPath(path));
            // The picture path ends here, so the lines are not printed a second time as text.
            return;
        }
        const int32_t xc = vb::CLng(1.25 * dpi + xStart);
        for (const QString& line : lines) {
            // An empty second line prints nothing but still takes its 0.25-inch row.
            if (!line.isEmpty())
                PrintCentred(line, xc, yT);
            yT += lh;
        }
    });
}

void clsRenderDestination::DeedTextRent(int16_t iSpace, int32_t xStart, int32_t yStart, float fTop)
{
    Trap(kObject, QStringLiteral("DeedTextRent"), ErrArgs(iSpace, xStart, yStart, fTop), [&] {
        const double dpi = m_dblDPI;
        platform::Surface& d = Dest();
        const basPosit::RentRow& rent = Rents(iSpace);
        const bool utility = IsUtility(iSpace);
        const bool eight = basQRIM::GameVersion == QLatin1String("8");

        int32_t y = vb::CLng(fTop * dpi + yStart);
        // The heading is 0.18 inch high and each row 70 % of that: at 200 DPI, L = 36 and R =
        // CLng(25.2) = 25. Labels start 0.5 inch into the card, and amounts end 2 inches in.
        const int32_t L = vb::CLng(0.18 * dpi);
        const int32_t R = vb::CLng(L * 0.7);
        const int32_t xL = vb::CLng(0.5 * dpi + xStart);
        const int32_t xR = vb::CLng(2 * dpi + xStart);
        const int32_t xc = vb::CLng(1.25 * dpi + xStart);

        SetFittedFont(QStringLiteral("Times New Roman"), true, false, L * 0.625);
        PrintCentred(QStringLiteral("----  RENT  ----"), xc, y);
        y += L;

        // A row: its label at the left, its amount ending at the right.
        SetFittedFont(QStringLiteral("Arial"), false, false, R * 0.625);
        // The lambda reads y by reference, so each call prints at the row that y has reached.
        auto row = [&](const QString& sLabel, const QString& sAmount) {
            PrintAt(sLabel, xL, y);
            PrintAt(sAmount, xR - d.TextWidth(sAmount), y);
        };
        row(utility ? QStringLiteral("One Utility") : QStringLiteral("Single Property"),
            vb::FormatGrouped(rent.Rent1, QStringLiteral("$")));
        y += R;
        struct More {
            int16_t amount;
            QString label;
        };
        const More more[] = {
            {rent.Rent2, utility ? QStringLiteral("Two Utilities")
                         : eight ? QStringLiteral("Entire Color Group")
                                 : QStringLiteral("Two Properties")},
            {rent.Rent3, eight ? QStringLiteral("One Story Building") : QStringLiteral("Entire Color Group")},
            {rent.Rent4, eight ? QStringLiteral("Two Story Building") : QStringLiteral("Entire Color Side")},
        };
        for (const More& m : more) {
            // A row whose amount is not positive is left out together with its height, so the rows
            // after it move up.
            if (m.amount <= 0)
                continue;
            row(m.label, vb::FormatGrouped(m.amount));
            y += R;
        }

        // The building line and the note keep their rows even when empty,
        // so the mortgage line stands at a fixed height.
        d.LetFontItalic(true);
        // Italic is set before the building row and bold is added for the note. Italic is cleared
        // for the mortgage line, which stays bold, and bold remains set on the surface after
        // return.
        if (rent.Rent5 > 0)
            row(QStringLiteral("Add a Building Story"), QStringLiteral("@ ") + vb::FormatGrouped(rent.Rent5));
        y += R;
        d.LetFontBold(true);
        if (rent.Rent5 > 0)
            PrintCentred(QStringLiteral("Entire color side doubles all rents."), xc, y);
        y += R;
        d.LetFontItalic(false);
        // Traced at 200 DPI with every row present: the mortgage line is L + 6R = 36 + 150 = 186
        // pixels below the rent block's top. Each skipped optional row takes 25 pixels off that.
        PrintCentred(QStringLiteral("Mortgage Value = ") + basQRIM::CurrencySign + QLatin1Char(' ')
                         + vb::FormatGrouped(rent.Mortgage),
                     xc, y);
    });
}

void clsRenderDestination::DeedTextValue(int16_t iSpace, int32_t xStart, int32_t yStart)
{
    Trap(kObject, QStringLiteral("DeedTextValue"), ErrArgs(iSpace, xStart, yStart), [&] {
        const double dpi = m_dblDPI;
        const int32_t xc = vb::CLng(1.25 * dpi + xStart);
        // The value line is 0.18 inch high at 0.375 inch from the top. UTILITY and DEED are 0.125
        // inch high: UTILITY at 0.125 inch, above the inner frame, and DEED at 2.25 inches,
        // starting on the frame's bottom edge.
        const int32_t V = vb::CLng(0.18 * dpi);
        SetFittedFont(QStringLiteral("Arial"), true, false, V * 0.625);
        PrintCentred(QStringLiteral("Value = ") + basQRIM::CurrencySign + QString::number(Rents(iSpace).Value), xc,
                     vb::CLng(0.375 * dpi + yStart));
        const int32_t U = vb::CLng(0.125 * dpi);
        SetFittedFont(QStringLiteral("Arial"), true, false, U * 0.625);
        PrintCentred(QStringLiteral("UTILITY"), xc, vb::CLng(0.125 * dpi + yStart));
        PrintCentred(QStringLiteral("DEED"), xc, vb::CLng(2.25 * dpi + yStart));
    });
}
