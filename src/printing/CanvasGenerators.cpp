// The generator frame, the text image, the single-line image and the money
// note image.

#include "printing/CanvasGenerators.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "model/ModelTables.h"
#include "model/clsBMP.h"
#include "model/frmBMP.h"
#include "platform/App.h"
#include "platform/vbrt.h"
#include "printing/clsRenderDestination.h"

#include <QFile>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace CanvasGenerators {
namespace {

const QString kObject = QStringLiteral("frmBMP!");

int32_t Floor(double v) { return static_cast<int32_t>(std::floor(v)); }

double TppX() { return platform::Screen().twipsPerPixelX; }
double TppY() { return platform::Screen().twipsPerPixelY; }

// The font size of the canvas, never below one point.
void LetSize(frmBMP& c, double size) { c.LetFontSize(static_cast<float>(std::max(1.0, size))); }

// Where the text and single-line images print line i of n: its cell's
// top-left, the line centred across W and the block of cells th high
// centred down H.
QPointF LineOrigin(frmBMP& c, const QString& line, int32_t i, int32_t n, int32_t W, int32_t H, int32_t th)
{
    const int32_t top = vb::CLng((H - static_cast<double>(n) * th) / 2);
    return {static_cast<float>((W - c.TextWidth(line)) / 2), static_cast<double>(top) + static_cast<double>(i) * th};
}

// The ink of the lines as LineOrigin places them, in canvas pixels.
QRectF BlockInk(frmBMP& c, const QStringList& lines, int32_t W, int32_t H, int32_t th)
{
    const int32_t n = static_cast<int32_t>(lines.size());
    QRectF ink;
    for (int32_t i = 0; i < n; ++i) {
        const QString& line = lines[i];
        const QPointF at = LineOrigin(c, line, i, n, W, H, th);
        const QRectF glyphs = c.TextInk(line);
        if (!glyphs.isNull())   // printed from the nearest whole pixel
            ink |= glyphs.translated(std::nearbyint(at.x()), at.y());
    }
    return ink;
}

// How many times farther the ink reaches from the centre of a W x H image
// than the image allows when it keeps margin free on every side: 1 when
// the ink fits, when there is no ink, or no room inside the margin.
double InkOverflow(const QRectF& ink, double W, double H, double margin)
{
    const double cx = W / 2, cy = H / 2;
    if (ink.isNull() || cx <= margin || cy <= margin)
        return 1.0;
    const double reachX = std::max(cx - ink.left(), ink.right() - cx);
    const double reachY = std::max(cy - ink.top(), ink.bottom() - cy);
    return std::max({1.0, reachX / (cx - margin), reachY / (cy - margin)});
}

// Whether lines whose ink reaches past the picture are shrunk; tests turn
// it off to compare with the lines drawn as fitted.
bool keepInkInside = true;

// Lines whose ink, as LineOrigin places them, lies inside the W x H image
// keep the canvas font's size. Lines whose ink reaches past its edge are
// shrunk, until their ink keeps margin free on every side; size and the
// lines' cell height th follow the font.
void KeepInkInside(frmBMP& c, const QStringList& lines, int32_t W, int32_t H, double margin, double& size,
                   int32_t& th)
{
    if (!keepInkInside || InkOverflow(BlockInk(c, lines, W, H, th), W, H, 0) <= 1)
        return;
    for (;;) {
        const double over = InkOverflow(BlockInk(c, lines, W, H, th), W, H, margin);
        if (over <= 1 || size <= 1)
            return;
        size = std::min(size - 1, static_cast<double>(Floor(size / over)));
        LetSize(c, size);
        th = std::max(1, vb::CLng(c.TextHeight(lines[0])));
    }
}

} // namespace

void LetKeepInkInsideForTest(bool keep) { keepInkInside = keep; }

frmBMP& BeginCanvas(const QString& sFullPathDest)
{
    if (basCommon::DoesFileExist(sFullPathDest))
        QFile::remove(basCommon::MatchExistingPath(sFullPathDest));
    frmBMP& c = frmBMP::Default();
    c.LetScaleMode(platform::vbPixels);
    c.LetWindowState(frmBMP::vbMaximized);
    c.Cls();
    return c;
}

int32_t ScreenLimitW()
{
    const platform::ScreenInfo s = platform::Screen();
    return vb::CLng((s.widthPx * TppX() - 120) / TppX());
}

int32_t ScreenLimitH()
{
    const platform::ScreenInfo s = platform::Screen();
    return vb::CLng((s.heightPx * TppY() - 360) / TppY());
}

double LimitToScreen(double scale, double sizePx, int32_t limitPx)
{
    return sizePx > limitPx ? limitPx * scale / sizePx : scale;
}

bool FinishCanvas(const QString& sFullPathDest, int32_t W, int32_t H)
{
    frmBMP& c = frmBMP::Default();
    clsBMP bmp;
    bmp.LetScratch(true);
    const bool ok = bmp.CreateFileHoldingImage(sFullPathDest, c.hDC(), W, H, W, H, 24);
    c.LetWindowState(frmBMP::vbNormal);
    return ok;
}

bool GenerateTextImage(const QString& sFullPathDest, double dblwInches, double dblhInches, const QString& sText,
                       const QString& sFamily, bool bBold, bool bItalic, double dblSize, int32_t lForeColor,
                       int32_t lBackColor)
{
    return Trap(kObject, QStringLiteral("GenerateTextImage"),
                ErrArgs(sFullPathDest, dblwInches, dblhInches, sText, sFamily, bBold, bItalic, dblSize,
                        lForeColor, lBackColor),
                [&] {
                    frmBMP& c = BeginCanvas(sFullPathDest);
                    const double tppx = TppX(), tppy = TppY();
                    double scale = 3;
                    int32_t W = vb::CLng(scale * dblwInches * 1440 / tppx);
                    scale = LimitToScreen(scale, W, ScreenLimitW());
                    int32_t H = vb::CLng(scale * dblhInches * 1440 / tppy);
                    scale = LimitToScreen(scale, H, ScreenLimitH());
                    clsRenderDestination dest;
                    dest.Init(c, scale);
                    W = vb::CLng(scale * dblwInches * 1440 / tppx);
                    H = vb::CLng(scale * dblhInches * 1440 / tppy);

                    c.LetBackColor(lBackColor);
                    if (sText.isEmpty())
                        return FinishCanvas(sFullPathDest, W, H);
                    const QStringList lines = sText.split(vb::vbCrLf);
                    const int32_t n = static_cast<int32_t>(lines.size());
                    c.LetFontName(sFamily);
                    c.LetFontBold(bBold);
                    c.LetFontItalic(bItalic);

                    // A font of p points gives lines th pixels high; the
                    // corrected size gives lines about p pixels high.
                    const int32_t p = vb::CLng(scale * dblSize * 1440 / tppx);
                    LetSize(c, p);
                    int32_t th = std::max(1, vb::CLng(c.TextHeight(lines[0])));
                    double size = Floor(static_cast<double>(p) * p / th);
                    LetSize(c, size);
                    th = std::max(1, vb::CLng(c.TextHeight(lines[0])));
                    if (static_cast<double>(n) * th > H) {
                        size = Floor(size * H / (static_cast<double>(n) * th));
                        LetSize(c, size);
                        th = std::max(1, vb::CLng(c.TextHeight(lines[0])));
                    }
                    int32_t widest = 0;
                    for (const QString& line : lines)
                        widest = std::max(widest, vb::CLng(c.TextWidth(line)));
                    if (W * 0.95 < widest) {
                        size = vb::CLng(W * 0.95 * size / widest);
                        LetSize(c, size);
                        th = std::max(1, vb::CLng(c.TextHeight(lines[0])));
                    }

                    // Glyphs reach past their cells (italic overhangs,
                    // tails below the descent), and the height fit fills
                    // the image with cells. A block whose ink reaches past
                    // the image's edge, where it would be cut, shrinks
                    // until its ink keeps the share of the height that the
                    // width fit keeps of the width free on every side,
                    // 2.5 %; a block whose ink lies inside is drawn as
                    // fitted.
                    KeepInkInside(c, lines, W, H, H * 0.025, size, th);

                    c.LetForeColor(lForeColor);
                    for (int32_t i = 0; i < n; ++i) {
                        const QPointF at = LineOrigin(c, lines[i], i, n, W, H, th);
                        c.LetCurrentX(static_cast<float>(at.x()));
                        c.LetCurrentY(static_cast<float>(at.y()));
                        c.Print(lines[i]);
                    }
                    const bool ok = FinishCanvas(sFullPathDest, W, H);
                    c.LetForeColor(0);
                    return ok;
                });
}

bool GenerateSingleLineImage(const QString& sFullPathDest, double dblwInches, double dblhInches,
                             const QString& sText, const QString& sFamily, bool bBold, bool bItalic,
                             int32_t lForeColor, int32_t lBackColor)
{
    return Trap(kObject, QStringLiteral("GenerateSingleLineImage"),
                ErrArgs(sFullPathDest, dblwInches, dblhInches, sText, sFamily, bBold, bItalic, lForeColor,
                        lBackColor),
                [&] {
                    const QString line = basPosit::CRLF2Space(sText);
                    frmBMP& c = BeginCanvas(sFullPathDest);
                    c.LetBackColor(lBackColor);
                    c.LetFontName(sFamily);
                    c.LetFontBold(bBold);
                    c.LetFontItalic(bItalic);
                    c.LetForeColor(lForeColor);
                    c.Cls();

                    const int32_t maxW = ScreenLimitW();
                    const int32_t maxH = ScreenLimitH();
                    int32_t n = 2;
                    double r = 300;
                    int32_t hp = vb::CLng(dblhInches * 300);
                    if (2 * hp > maxH) {
                        hp = Floor(maxH / 2.0);
                        r = hp / dblhInches;
                    }
                    int32_t th = 1, tw = 1, k = 1;
                    for (;;) {
                        LetSize(c, hp);
                        th = std::max(1, vb::CLng(c.TextHeight(line)));
                        hp = vb::CLng(static_cast<double>(hp) * hp / th);
                        LetSize(c, hp);
                        th = std::max(1, vb::CLng(c.TextHeight(line)));
                        tw = vb::CLng(c.TextWidth(line));
                        if (bItalic)
                            tw = vb::CLng(tw * 1.05);
                        if (r * dblwInches > tw)
                            tw = vb::CLng(r * dblwInches);
                        // A line with no width still makes a picture.
                        tw = std::max(1, tw);
                        k = vb::CLng(Floor(static_cast<double>(tw) / maxW) + 1);
                        // Each further band lowers the line; at one pixel
                        // per band the canvas holds no more.
                        if (k <= n || Floor(static_cast<double>(maxH) / (n + 1)) < 1)
                            break;
                        ++n;
                        hp = Floor(static_cast<double>(maxH) / n);
                        r = hp / dblhInches;
                    }
                    // The picture is one fitted cell high and as wide as
                    // the line's advance (with a twentieth more for a
                    // slant), and glyphs reach past both: tails below the
                    // descent, an italic f's hook past the allowance. A
                    // line whose ink reaches past the picture's edge, where
                    // it would be cut, shrinks, its cell centred in the
                    // tw x h picture, until its ink keeps off the outermost
                    // rows and columns (this fit keeps no margin of its
                    // own). A line whose ink lies inside is drawn as fitted.
                    const int32_t h = th;
                    double size = hp;
                    KeepInkInside(c, {line}, tw, h, 1, size, th);
                    const QPointF at = LineOrigin(c, line, 0, 1, tw, h, th);
                    for (int32_t i = 0; i < k; ++i) {
                        c.LetCurrentX(static_cast<float>(at.x() - static_cast<double>(i) * maxW));
                        c.LetCurrentY(static_cast<float>(at.y() + static_cast<double>(i) * h));
                        c.Print(line);
                    }
                    clsBMP bmp;
                    bmp.LetScratch(true);
                    const bool ok = bmp.CreateFileHoldingImage(sFullPathDest, c.hDC(), tw, h, maxW, h, 24);
                    c.LetForeColor(0);
                    c.LetWindowState(frmBMP::vbNormal);
                    return ok;
                });
}

bool GenerateMoneyImage(const QString& sFullPathDest, int16_t iMoney)
{
    return Trap(kObject, QStringLiteral("GenerateMoneyImage"), ErrArgs(sFullPathDest, iMoney), [&] {
        frmBMP& c = BeginCanvas(sFullPathDest);
        const int32_t maxW = ScreenLimitW();
        const double scale = LimitToScreen(2, 720, maxW);
        double dpi = 0, ratio = 0;
        basDraw::Draw_GetDPIandPrinterSizeRatio(c, dpi, ratio, scale);
        const int32_t W = vb::CLng(scale * 360);
        const int32_t H = vb::CLng(scale * 192);
        basPosit::MoneyNotes(iMoney).DrawMoney(c, dpi, 0, 0, true, true, false);
        return FinishCanvas(sFullPathDest, W, H);
    });
}

} // namespace CanvasGenerators
