// The render destination: Init, DPI, the shared primitives, the news card and
// single-line titles.

#include "printing/clsRenderDestination.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "foundation/basQRIM_Draw.h"
#include "model/ModelTables.h"
#include "model/clsBMP.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"
#include "printing/CanvasGenerators.h"

#include <QFile>
#include <algorithm>
#include <cmath>

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace {

// The name errors of this class are reported under.
const QString kObject = QStringLiteral("clsRenderDestination!");


// The special-text slot Index, or Subscript out of range.
const basPosit::SpecialTextSlot& Slot(int16_t Index)
{
    // Raises Subscript out of range, which the calling method's Trap handles.
    if (Index < 0 || Index >= static_cast<int16_t>(basPosit::SpecialTexts.size()))
        vb::Raise(vb::ErrSubscript);
    return basPosit::SpecialTexts[static_cast<size_t>(Index)];
}

// Loads a picture file; a null picture when it cannot be read.
platform::Picture TryLoad(const QString& sPath)
{
    // Only vb::Error is turned into a null picture; any other exception propagates.
    try {
        const QString found = basCommon::MatchExistingPath(sPath);
        if (found.isEmpty())
            return {};
        // MatchExistingPath's result is loaded, not sPath as given.
        return platform::LoadPicture(found);
    } catch (const vb::Error&) {
        return {};
    }
}

} // namespace

// Sets the font factor and dots per inch that every later conversion from inches uses, so it must
// run before any drawing call.
void clsRenderDestination::Init(platform::Surface& objDest, double dblScale)
{
    Trap(kObject, QStringLiteral("Init"), ErrArgs(&objDest, dblScale), [&] {
        double dpi = 0;
        objDest.LetFontTransparent(true);
        if (objDest.IsPrinter()) {
            // E.g. 2.4 twips per pixel gives 1440 / 2.4 = 600 dots per inch.
            dpi = 1440.0 / objDest.TwipsPerPixelX();
            // From here every coordinate on the printer is in device pixels.
            objDest.LetScaleMode(platform::vbPixels);
            objDest.LetFontName(QStringLiteral("Arial"));
            objDest.LetFontSize(static_cast<float>(dpi * 0.25));
            const double h = objDest.TextHeight(QStringLiteral("Test"));
            // Measures how tall a font of size dpi / 4 really draws: a font size times this factor
            // gives text whose height matches what the 0.625 ratio assumes. E.g. 600 dpi sets size
            // 150; a measured height of 240 gives 150 / 150 = 1.0.
            m_dblFontFactor = (dpi * 0.25) / (h * 0.625);
        } else {
            // Any other surface is taken as 96 dots per inch with no font correction, and its
            // scale mode is not changed.
            dpi = 1440.0 / 15.0;
            m_dblFontFactor = 1.0;
        }
        // Set only after the measurements, so a failure above leaves the previous surface and DPI
        // in place.
        m_objDest = &objDest;
        // dblScale multiplies the DPI, so every size given in inches is scaled with it.
        m_dblDPI = dpi * dblScale;
    });
}

void clsRenderDestination::SetFittedFont(const QString& sFamily, bool bBold, bool bItalic, double f)
{
    platform::Surface& d = Dest();
    d.LetFontName(sFamily);
    d.LetFontBold(bBold);
    d.LetFontItalic(bItalic);
    // The size is corrected by the factor Init measured; a size that is not above 0 becomes 1
    // point.
    const double points = f * m_dblFontFactor;
    d.LetFontSize(static_cast<float>(points > 0 ? points : 1.0));
}

void clsRenderDestination::CircleRender(double fL, double fT, double fRadius)
{
    Trap(kObject, QStringLiteral("CircleRender"), ErrArgs(fL, fT, fRadius), [&] {
        // fL and fT are the top-left corner of the circle's bounding square, so the centre is one
        // radius in from each; e.g. at 96 dpi a 0.4375 inch radius is 42 pixels.
        const int32_t r = vb::CLng(fRadius * m_dblDPI);
        const int32_t cx = vb::CLng((fL + fRadius) * m_dblDPI);
        const int32_t cy = vb::CLng((fT + fRadius) * m_dblDPI);
        // One hundredth of an inch wide, but at least one pixel.
        Dest().LetDrawWidth(static_cast<int16_t>(std::max(1, vb::CLng(m_dblDPI * 0.01))));
        Dest().Circle(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r), 0);
    });
}

void clsRenderDestination::Legend(float fX, float fy, const QString& sDirection, const QString& sText,
                                  int32_t lColor)
{
    Trap(kObject, QStringLiteral("Legend"), ErrArgs(fX, fy, sDirection, sText, lColor), [&] {
        // A tenth of an inch of text: at 600 dpi h = 60, f = 38 and the arrow box w = 90
        // (DrawArrow paints it 68 pixels square).
        const int32_t h = vb::CLng(m_dblDPI * 0.1);
        const int32_t f = vb::CLng(h * 0.625);
        const int32_t w = vb::CLng(h * 1.5);
        const int32_t x = vb::CLng(fX * m_dblDPI);
        const int32_t y = vb::CLng(fy * m_dblDPI);
        platform::Surface& d = Dest();
        d.LetFontName(QStringLiteral("Arial"));
        d.LetFontSize(static_cast<float>(f * m_dblFontFactor));
        d.LetFontBold(true);
        // Directions are compared in upper case here, but DrawArrow receives sDirection as given.
        const QString dir = sDirection.toUpper();
        // By default the arrow sits at the anchor and the text starts one arrow width to its
        // right; "UP", "LEFT", "NONE" and any other text take this path.
        int32_t tx = x + w, ty = y;
        if (dir == QLatin1String("DOWN")) {
            DrawArrow(x, y - w, w, sDirection);
            // The arrow and the text both move up one arrow width.
            ty = y - w;
        } else if (dir == QLatin1String("RIGHT")) {
            // The arrow ends at the anchor; the caption ends where it begins.
            DrawArrow(x - w, y, w, sDirection);
            // Measured with the legend font set just above.
            tx = x - w - vb::CLng(d.TextWidth(sText));
        } else {
            DrawArrow(x, y, w, sDirection);
        }
        d.LetForeColor(lColor);
        d.LetCurrentX(static_cast<float>(tx));
        d.LetCurrentY(static_cast<float>(ty));
        d.Print(sText);
    });
}

void clsRenderDestination::DrawArrow(int32_t x, int32_t y, int32_t size, const QString& sDirection)
{
    // "NONE" returns before the check, so no arrow is drawn and no file is looked up.
    const QString dir = sDirection.toUpper();
    if (dir == QLatin1String("NONE"))
        return;
    const int32_t s = vb::CLng(0.75 * size);
    const bool known = dir == QLatin1String("UP") || dir == QLatin1String("DOWN")
                       || dir == QLatin1String("LEFT") || dir == QLatin1String("RIGHT");
    basCommon::Assert(known, QStringLiteral("Unexpected Direction"),
                      QStringLiteral("clsRenderDestination!DrawArrow"));
    // The file name uses sDirection as passed, so "up" and "UP" name different files and different
    // cache entries.
    const QString path = platform::ProgramFolder() + QLatin1Char('/') + sDirection
                         + QStringLiteral("arrow.bmp");
    auto it = m_arrows.find(path);
    if (it == m_arrows.end())
        it = m_arrows.emplace(path, TryLoad(path)).first;
    if (it->second.IsNull())
        return;
    // A painting error is dropped, so the caption is still printed.
    try {
        Dest().PaintPicture(it->second, static_cast<float>(x), static_cast<float>(y),
                            static_cast<float>(s), static_cast<float>(s));
    } catch (const vb::Error&) {
    }
}

void clsRenderDestination::OutputFromBMP(const QString& sBmpFilePath, double fX, double fT, double fW,
                                         double fH)
{
    Trap(kObject, QStringLiteral("OutputFromBMP"), ErrArgs(sBmpFilePath, fX, fT, fW, fH), [&] {
        // Inches become pixels before the file is checked; the picture is stretched to w x h.
        const int32_t l = vb::CLng(fX * m_dblDPI), t = vb::CLng(fT * m_dblDPI);
        const int32_t w = vb::CLng(fW * m_dblDPI), h = vb::CLng(fH * m_dblDPI);
        // A missing file or an empty path paints nothing and raises nothing.
        if (sBmpFilePath.isEmpty() || !basCommon::DoesFileExist(sBmpFilePath))
            return;
        const platform::Picture pic = TryLoad(sBmpFilePath);
        if (pic.IsNull())
            return;
        Dest().PaintPicture(pic, static_cast<float>(l), static_cast<float>(t), static_cast<float>(w),
                            static_cast<float>(h));
    });
}

void clsRenderDestination::MultiLineBox(int16_t Index, const QString& sFamily, bool bBold, bool bItalic,
                                        double fX, double fT, double fW, double fH, int32_t lTextColor,
                                        int32_t lBackColor)
{
    Trap(kObject, QStringLiteral("MultiLineBox"),
         ErrArgs(Index, sFamily, bBold, bItalic, fX, fT, fW, fH, lTextColor, lBackColor), [&] {
             const basPosit::SpecialTextSlot& slot = Slot(Index);
             // A slot with no lines draws neither the box nor any text.
             if (slot.NLines == 0)
                 return;
             const int32_t l = vb::CLng(fX * m_dblDPI);
             const int32_t t = vb::CLng(fT * m_dblDPI);
             // The right and bottom edges come from the unrounded product plus l and t, so they
             // may differ by a pixel from l + w and t + h.
             const int32_t r = vb::CLng(fW * m_dblDPI + l);
             const int32_t b = vb::CLng(fH * m_dblDPI + t);
             const int32_t w = vb::CLng(fW * m_dblDPI);
             const int32_t h = vb::CLng(fH * m_dblDPI);
             basQRIM::DrawDottedBox(Dest(), l, t, r, b, 0, lBackColor);
             // The text is fitted inside the same box, in pixels.
             MultiLineTextAutofit(std::span<const QString>(slot.Lines), slot.NLines, sFamily, bBold, bItalic, l,
                                  t, w, h, lTextColor);
         });
}

void clsRenderDestination::MultiLineTextAutofit(std::span<const QString> sText, int16_t NLines,
                                                const QString& sFamily, bool bBold, bool bItalic, int32_t l,
                                                int32_t t, int32_t W, int32_t H, int32_t lTextColor)
{
    // INT32_MAX means no cap, which also picks the name errors are reported under.
    MultiLineTextAutofitWithSize(sText, NLines, INT32_MAX, sFamily, bBold, bItalic, l, t, W, H, lTextColor);
}

void clsRenderDestination::MultiLineTextAutofitWithSize(std::span<const QString> sText, int16_t NLines,
                                                        int32_t lMaxFontSize, const QString& sFamily,
                                                        bool bBold, bool bItalic, int32_t l, int32_t t,
                                                        int32_t W, int32_t H, int32_t lTextColor)
{
    const bool capped = lMaxFontSize != INT32_MAX;
    Trap(kObject,
         capped ? QStringLiteral("MultiLineTextAutofitWithSize") : QStringLiteral("MultiLineTextAutofit"),
         capped ? ErrArgs(NLines, lMaxFontSize, sFamily, bBold, bItalic, l, t, W, H, lTextColor)
                : ErrArgs(NLines, sFamily, bBold, bItalic, l, t, W, H, lTextColor),
         [&] {
             const int16_t n = NLines;
             // No lines draws nothing.
             if (n <= 0)
                 return;
             // More lines requested than given raises Subscript out of range.
             if (static_cast<size_t>(n) > sText.size())
                 vb::Raise(vb::ErrSubscript);
             platform::Surface& d = Dest();
             // The text fills at most 95 percent of the box height and width.
             const int32_t H95 = vb::CLng(H * 0.95);
             const int32_t W95 = vb::CLng(W * 0.95);
             // E.g. H = 600 and three lines: H95 = 570, lineH = 190, f = 119.
             int32_t lineH = static_cast<int32_t>(std::floor(static_cast<double>(H95) / n));
             int32_t f = vb::CLng(lineH * 0.625);
             SetFittedFont(sFamily, bBold, bItalic, f);
             int32_t widest = 0;
             for (int16_t i = 0; i < n; ++i)
                 widest = std::max(widest, vb::CLng(d.TextWidth(sText[static_cast<size_t>(i)])));
             if (widest > W95) {
                 // The size shrinks in proportion to the widest line; e.g. widest 1000 against W95
                 // = 950 gives floor(119 * 950 / 1000) = 113, so lineH = 181.
                 f = static_cast<int32_t>(std::floor(static_cast<double>(f) * W95 / widest));
                 lineH = vb::CLng(f / 0.625);
                 SetFittedFont(sFamily, bBold, bItalic, f);
             }
             if (capped && f > lMaxFontSize) {
                 f = lMaxFontSize;
                 lineH = vb::CLng(f / 0.625);
                 // When the cap times the factor is not above 0, 0 is passed and SetFittedFont
                 // uses 1 point.
                 SetFittedFont(sFamily, bBold, bItalic, lMaxFontSize * m_dblFontFactor > 0 ? f : 0);
             }
             // The lines are centred within the top 95 percent of the box; e.g. (570 - 3 * 181) /
             // 2 = 13.5 rounds to 14 pixels below t.
             int32_t y = vb::CLng((H95 - static_cast<double>(n) * lineH) / 2 + t);
             // The horizontal centre uses the full width W, not W95.
             const int32_t xc = vb::CLng(W / 2.0 + l);
             for (int16_t i = 0; i < n; ++i) {
                 const QString& line = sText[static_cast<size_t>(i)];
                 const int32_t tw = vb::CLng(d.TextWidth(line));
                 d.LetCurrentY(static_cast<float>(y));
                 // Each line is centred on xc by its own measured width.
                 d.LetCurrentX(static_cast<float>(xc - tw / 2.0));
                 d.LetFontTransparent(true);
                 d.Print(line);
                 y += lineH;
             }
         });
}

QString clsRenderDestination::NewsHeadingFile(int16_t iGoodOrBad)
{
    // One file each for good (0) and bad (1), in the games folder.
    return basCommon::GetMyGamesDirectory() + QStringLiteral("/TempNewsBMP") + QString::number(iGoodOrBad)
           + QStringLiteral(".temp");
}

void clsRenderDestination::NewsRender(int32_t xStart, int32_t yStart, int16_t iGoodOrBad, int16_t iCard,
                                      int32_t lColor)
{
    // xStart and yStart are already in pixels; the card box is 3 x 1.62 inches on white.
    Trap(kObject, QStringLiteral("NewsRender"), ErrArgs(xStart, yStart, iGoodOrBad, iCard, lColor), [&] {
        const double dpi = m_dblDPI;
        C_News& card = basPosit::NewsCards(iGoodOrBad, iCard);
        platform::Surface& d = Dest();
        basQRIM::DrawDottedBox(d, xStart, yStart, vb::CLng(dpi * 3.0 + xStart), vb::CLng(dpi * 1.62 + yStart),
                               vb::CLng(dpi * 0.05), 0xFFFFFF);
        d.LetDrawWidth(static_cast<int16_t>(vb::CLng(dpi / 32)));

        // Slot 4 holds the good heading, slot 5 the bad one.
        const QString title = Slot(static_cast<int16_t>(iGoodOrBad + 4)).Text;
        const QString path = NewsHeadingFile(iGoodOrBad);
        const bool good = iGoodOrBad == 0;
        const C_FontInfo& head = card.FontHead();
        // Good news is black on white and 2.875 inches wide; bad news is white on black and 2.75
        // wide.
        const bool made = CanvasGenerators::GenerateSingleLineImage(
            path, good ? 2.875 : 2.75, 0.375, title, head.Family(), head.Bold(), head.Italic(),
            good ? basQRIM::PrintBlackColor : 0xFFFFFF, good ? 0xFFFFFF : basQRIM::PrintBlackColor);
        // On failure the dotted card box stays drawn without heading or text.
        if (!made) {
            platform::MsgBox(good ? QStringLiteral("Cannot create good news card bitmap.")
                                  : QStringLiteral("Cannot create bad news card bitmap."));
            return;
        }
        const int32_t x1 = vb::CLng(dpi * 0.0625 + xStart);
        const int32_t bw = vb::CLng(dpi * 2.875);
        const int32_t y1 = vb::CLng(dpi * 0.0675 + yStart);
        const int32_t bh = vb::CLng(dpi * 0.375);
        using Shape = platform::Surface::LineShape;
        if (!good)
            d.Line(x1, y1, x1 + bw, y1 + bh, basQRIM::PrintBlackColor, Shape::BoxFilled);
        // Loaded directly, so a read error is handled by the Trap rather than skipped.
        const platform::Picture heading = platform::LoadPicture(path);
        d.PaintPicture(heading, vb::CLng(dpi * 0.125 + xStart), y1, vb::CLng(dpi * 2.75), bh);
        if (good)
            d.Line(x1, y1, x1 + bw, y1 + bh, basQRIM::PrintBlackColor, Shape::Box);

        // The text without blanks around it; an empty text has no lines.
        QString text = card.Text();
        // Only spaces are trimmed, so leading or trailing line breaks still give empty lines.
        while (text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        // Each part between CRLF pairs is one printed line.
        const QStringList lines = text.isEmpty() ? QStringList() : text.split(vb::vbCrLf);
        const C_FontInfo& body = card.FontBody();
        // The body size, scaled to pixels, caps the fitted size; e.g. size 10 at 600 dpi gives
        // 70.8, which rounds to 71.
        const int32_t maxSize = vb::CLng(body.Size() * 0.0118 * dpi);
        // The text box starts 0.52 inch down, 2.75 inches wide and 1 inch high.
        MultiLineTextAutofitWithSize(std::span<const QString>(lines.constData(), lines.size()),
                                     static_cast<int16_t>(lines.size()), maxSize, body.Family(), body.Bold(),
                                     body.Italic(), vb::CLng(dpi * 0.125 + xStart), vb::CLng(dpi * 0.52 + yStart),
                                     vb::CLng(dpi * 2.75), vb::CLng(dpi), basQRIM::PrintBlackColor);
    });
}

void clsRenderDestination::SingleLine(int16_t Index, const QString& sFamily, bool bBold, bool bItalic, double fX,
                                      double fT, double fW, double fH, double fSize, double fTopMargin,
                                      int32_t lTextColor, int32_t lBackColor)
{
    // Declared outside the Trap so the steps below can use them; if the Trap catches an error,
    // they keep the values set before it.
    int32_t x = 0, y = 0, w = 0, h = 0, m = 0, s = 0;
    QString text;
    Trap(kObject, QStringLiteral("SingleLine"), QString(), [&] {
        x = vb::CLng(fX * m_dblDPI);
        y = vb::CLng(fT * m_dblDPI);
        w = vb::CLng(fW * m_dblDPI);
        h = vb::CLng(fH * m_dblDPI);
        const basPosit::SpecialTextSlot& slot = Slot(Index);
        basQRIM::DrawDottedBox(Dest(), x, y, x + w, y + h, 0, lBackColor);
        m = vb::CLng(fTopMargin * m_dblDPI);
        text = basPosit::CRLF2Space(slot.Text);
        // fSize is in inches; e.g. 0.5 inch at 600 dpi gives p = 300 and a font size of 188.
        const int32_t p = vb::CLng(fSize * m_dblDPI);
        s = vb::CLng(0.625 * p);
        SetFittedFont(sFamily, bBold, bItalic, s);
        Dest().LetForeColor(lTextColor);
    });

    // From here a failing step is skipped and the next one runs.
    auto step = [](auto&& body) { basErrLog::ResumeNext(body); };
    // Slots 1 to 3 use pictures already written as TempBMP<Index>.temp; they are only read here
    // and not deleted.
    const bool preRendered = Index >= 1 && Index <= 3;
    QString path;
    step([&] {
        const QString folder = basCommon::GetMyGamesDirectory();
        path = folder + (preRendered ? QStringLiteral("/TempBMP") : QStringLiteral("/TempTextBMP"))
               + QString::number(Index) + QStringLiteral(".temp");
        if (preRendered)
            return;
        // Other slots render the text into TempTextBMP<Index>.temp here, in the fitted font size
        // and colours.
        clsBMP bmp;
        bmp.LetScratch(true);
        bmp.LetBitsPerPixel(24);
        bmp.SetFontInfo(sFamily, s, bBold, bItalic);
        bmp.LetFullPathToBmpFile(path);
        bmp.CreateFileHoldingText(text, lTextColor, lBackColor);
    });
    step([&] {
        if (path.isEmpty() || !basCommon::DoesFileExist(path))
            return;
        const platform::Picture pic = platform::LoadPicture(basCommon::MatchExistingPath(path));
        // The picture is inset by the top margin m on every side.
        Dest().PaintPicture(pic, static_cast<float>(x + m), static_cast<float>(y + m),
                            static_cast<float>(w - 2 * m), static_cast<float>(h - 2 * m), platform::vbSrcCopy);
    });
    step([&] {
        // Only the picture this call made is removed.
        if (!preRendered && !path.isEmpty())
            QFile::remove(path);
    });
}
