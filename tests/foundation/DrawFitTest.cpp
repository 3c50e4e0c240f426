// Device resolution, multi-line text fitting and the dotted box.

#include "foundation/basDraw.h"
#include "foundation/basQRIM_Draw.h"

#include "TestEnv.h"
#include "foundation/basErrLog.h"
#include "platform/vbrt.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace basDraw;
using platform::Surface;

namespace {

// A surface whose text widths come from a table (per line) and which
// records every printed line with the font and position it got.
class FakeSurface : public Surface {
public:
    // Pixel scale mode, so recorded positions and sizes can be compared directly as pixels.
    FakeSurface() : Surface(10, 10) { LetScaleMode(platform::vbPixels); }
    struct Printed {
        QString text;
        float x, y, fontSize;
        QString fontName;
        bool bold, italic, transparent;
    };
    // Width of each text at size 29; TextWidth scales it by size / 29, and text not in the table
    // measures 0.
    std::map<QString, float> widthAtSize29;   // widths scale with the size
    std::vector<Printed> printed;
    // The font size at each TextWidth call, so tests can count measurements and check that no size
    // falls below one.
    std::vector<float> measuredAt;

    float TextWidth(const QString& text) override
    {
        measuredAt.push_back(FontSize());
        const auto it = widthAtSize29.find(text);
        const float w = it == widthAtSize29.end() ? 0.0f : it->second;
        return w * FontSize() / 29.0f;
    }
    // Records the line with the surface's position and font instead of drawing it; the bool
    // argument is ignored.
    void Print(const QString& text, bool) override
    {
        printed.push_back({text, CurrentX(), CurrentY(), FontSize(), FontName(), FontBold(),
                           FontItalic(), FontTransparent()});
    }
};

// The alpha byte is masked off so pixels compare as plain 0xRRGGBB values.
QRgb At(Surface& s, int x, int y) { return s.Image().pixel(x, y) & 0xFFFFFFu; }

// Errors on their way out are logged: every test runs in its own folders.
class DrawFit : public testsupport::VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        basErrLog::ErrInit(0, 60000);
    }
};
// These fixtures do not initialise the error log, because their tests expect no errors.
class DrawDpi : public testsupport::VelmoraTest {};
class DrawDottedBox : public testsupport::VelmoraTest {};

} // namespace

// Both lines fit at size 29, so the height decides the size. Lines are 47 apart, so the block is
// 94 high, and (95 - 94) / 2 = 0.5 rounds to the even 0. Each line is centred on x = 0 + 200 / 2 =
// 100.
TEST_F(DrawFit, TwoNarrowLinesTakeTheHeightFit)
{
    FakeSurface s;
    s.widthAtSize29 = {{QStringLiteral("One"), 60.0f}, {QStringLiteral("Three"), 101.0f}};
    const QStringList lines{QStringLiteral("One"), QStringLiteral("Three")};
    Draw_MultiLineText(s, lines, 2, QStringLiteral("Times New Roman"), true, false, 0, 0, 200, 100, 0x0000FF);
    ASSERT_EQ(s.printed.size(), 2u);
    EXPECT_FLOAT_EQ(s.FontSize(), 29.0f);
    EXPECT_EQ(s.printed[0].fontName, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(s.printed[0].bold);
    EXPECT_FALSE(s.printed[0].italic);
    EXPECT_TRUE(s.printed[0].transparent);
    EXPECT_FLOAT_EQ(s.printed[0].y, 0.0f);      // half of 95 - 94, 0.5, rounds to 0
    EXPECT_FLOAT_EQ(s.printed[1].y, 47.0f);
    EXPECT_FLOAT_EQ(s.printed[0].x, 100.0f - 30.0f);
    EXPECT_FLOAT_EQ(s.printed[1].x, 100.0f - 50.5f);   // not rounded
    EXPECT_EQ(s.printed[1].text, QStringLiteral("Three"));
}

// The widest line, 380 at size 29, decides the size: 29 * 190 / 380 = 14.5 gives 14. The line step
// is 22, so the block is 44 high, and (95 - 44) / 2 = 25.5 rounds to the even 26.
TEST_F(DrawFit, AWideLineShrinksTheWholeBlock)
{
    FakeSurface s;
    s.widthAtSize29 = {{QStringLiteral("A line three hundred eighty wide"), 380.0f}, {QStringLiteral("short"), 50.0f}};
    const QStringList lines{QStringLiteral("A line three hundred eighty wide"), QStringLiteral("short")};
    Draw_MultiLineText(s, lines, 2, QStringLiteral("Arial"), false, true, 0, 0, 200, 100, 0);
    ASSERT_EQ(s.printed.size(), 2u);
    EXPECT_FLOAT_EQ(s.printed[0].fontSize, 14.0f);   // 29 * 190 / 380 = 14.5, rounded down
    EXPECT_FLOAT_EQ(s.printed[0].y, 26.0f);          // half of 95 - 44 is 25.5: to the even 26
    EXPECT_FLOAT_EQ(s.printed[1].y, 26.0f + 22.0f);  // 14 / 0.625 = 22.4
    EXPECT_FLOAT_EQ(s.printed[0].x, 100.0f - 91.5f); // 380 * 14 / 29 = 183.4 -> 183
    // Each line measured once to find the widest and once to centre it.
    EXPECT_EQ(s.measuredAt.size(), 4u);
}

// A count of 0 prints nothing and leaves the surface's font, bold flag and position as they were,
// even though bold is asked for.
TEST_F(DrawFit, NoLinesChangesNothing)
{
    FakeSurface s;
    s.LetFontName(QStringLiteral("Courier New"));
    s.LetFontSize(11.0f);
    s.LetCurrentX(3);
    Draw_MultiLineText(s, QStringList{QStringLiteral("x")}, 0, QStringLiteral("Arial"), true, true, 0, 0, 200, 100, 0);
    EXPECT_TRUE(s.printed.empty());
    EXPECT_EQ(s.FontName(), QStringLiteral("Courier New"));
    EXPECT_FLOAT_EQ(s.FontSize(), 11.0f);
    EXPECT_FALSE(s.FontBold());
    EXPECT_FLOAT_EQ(s.CurrentX(), 3.0f);
}

// Twenty lines in a box 10 high; the fitted size is kept at one or more for every measurement and
// every printed line.
TEST_F(DrawFit, MoreLinesThanPixelsNeverSetsAFontSizeBelowOne)
{
    FakeSurface s;
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("line");
    s.widthAtSize29 = {{QStringLiteral("line"), 1000.0f}};
    Draw_MultiLineText(s, lines, 20, QStringLiteral("Arial"), false, false, 0, 0, 50, 10, 0);
    ASSERT_EQ(s.printed.size(), 20u);
    for (float size : s.measuredAt)
        EXPECT_GE(size, 1.0f);
    for (const auto& p : s.printed)
        EXPECT_GE(p.fontSize, 1.0f);
}

// Asking for two lines when one is given raises ErrSubscript before any line is printed.
TEST_F(DrawFit, MoreLinesAskedForThanGivenIsAnError)
{
    FakeSurface s;
    try {
        Draw_MultiLineText(s, QStringList{QStringLiteral("one")}, 2, QStringLiteral("Arial"), false, false, 0, 0, 50, 10, 0);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrSubscript);
    }
    EXPECT_TRUE(s.printed.empty());
}

// On a real surface the inked area is centred on 50 + 200 / 2 = 150 and stays between y = 40 and
// the block height of 95 below it.
TEST_F(DrawFit, RealTextIsCentredInTheBox)
{
    Surface s(300, 200);
    s.LetScaleMode(platform::vbPixels);
    const QStringList lines{QStringLiteral("Fifty"), QStringLiteral("Dollars")};
    Draw_MultiLineText(s, lines, 2, QStringLiteral("Times New Roman"), true, false, 50, 40, 200, 100, 0);
    const QImage& img = s.Image();
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 150, 3);
    EXPECT_GE(ink.top(), 40);
    EXPECT_LE(ink.bottom(), 40 + 95);
    EXPECT_GT(ink.width(), 100);   // the wider line fills much of the box
    EXPECT_LE(ink.width(), 190);
}

// A screen surface counts as 96 dpi, so a factor of 2.5 gives 240, with a ratio of 1 and its scale
// mode left alone.
TEST_F(DrawDpi, ScreenSurfacesAre96AndPrintersAreCalibrated)
{
    Surface screen(10, 10);
    double dpi = 0, ratio = 0;
    Draw_GetDPIandPrinterSizeRatio(screen, dpi, ratio, 2.5);
    EXPECT_DOUBLE_EQ(dpi, 240.0);
    EXPECT_DOUBLE_EQ(ratio, 1.0);
    EXPECT_EQ(screen.ScaleMode(), platform::vbTwips);   // untouched

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setOutputFileName(dir.filePath(QStringLiteral("dpi.pdf")));
    platform::PrinterSurface p(printer);
    // A 600-dpi printer with factor 2 gives 1200. The printer surface is left in pixels with Arial
    // at size 150, and the ratio is 150 over 0.625 times the width of "Test".
    Draw_GetDPIandPrinterSizeRatio(p, dpi, ratio, 2.0);
    EXPECT_DOUBLE_EQ(dpi, 1200.0);
    EXPECT_EQ(p.ScaleMode(), platform::vbPixels);
    EXPECT_EQ(p.FontName(), QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(p.FontSize(), 150.0f);
    EXPECT_DOUBLE_EQ(ratio, 150.0 / (0.625 * p.TextWidth(QStringLiteral("Test"))));
    // Calibrated by width: at the fitted size N * 0.625, "Test" is N pixels wide.
    p.LetFontSize(static_cast<float>(100 * 0.625 * ratio));
    EXPECT_NEAR(p.TextWidth(QStringLiteral("Test")), 100, 2);
}

// The dashes lie one pixel outside the rectangle (10, 10) to (40, 30), on x = 9 and 41 and y = 9
// and 31. They are drawn in black regardless of the red ForeColor. The surface is then left black,
// one pixel wide and solid, not as the caller set it.
TEST_F(DrawDottedBox, WorkedExamplePixelByPixel)
{
    Surface s(60, 50);
    s.LetScaleMode(platform::vbPixels);
    s.LetForeColor(0x0000FF);
    s.LetDrawWidth(3);
    basQRIM::DrawDottedBox(s, 10, 10, 40, 30, 2, -1);
    // The top edge (y = 9) and bottom edge (y = 31) dashes, the left edge
    // (x = 9) and right edge (x = 41) dashes, and nothing else.
    std::set<std::pair<int, int>> expected;
    for (int x : {9, 10, 11, 17, 18, 25, 26, 33, 34, 38, 39})
        for (int y : {9, 31})
            expected.insert({x, y});
    for (int y : {9, 10, 17, 18, 28, 29, 30})
        for (int x : {9, 41})
            expected.insert({x, y});
    std::set<std::pair<int, int>> black;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x)
            if (At(s, x, y) == 0)
                black.insert({x, y});
    EXPECT_EQ(black, expected);
    EXPECT_EQ(s.ForeColor(), 0);
    EXPECT_EQ(s.DrawWidth(), 1);
    EXPECT_EQ(s.DrawStyle(), platform::vbSolid);
}

// A dash argument of 0 or below draws no dashes and leaves ForeColor unchanged. A fill colour
// other than -1 fills the rectangle including both corners.
TEST_F(DrawDottedBox, FillOnlyAndNothing)
{
    Surface s(60, 50);
    s.LetScaleMode(platform::vbPixels);
    s.LetForeColor(0x0000FF);
    basQRIM::DrawDottedBox(s, 10, 10, 40, 30, 0, -1);
    basQRIM::DrawDottedBox(s, 10, 10, 40, 30, -3, -1);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(At(s, x, y), 0xFFFFFFu);
    EXPECT_EQ(s.ForeColor(), 0x0000FF);   // a box without dashes leaves the surface's colour
    basQRIM::DrawDottedBox(s, 10, 10, 40, 30, 0, 0x00FF00);
    EXPECT_EQ(At(s, 10, 10), 0x00FF00u);   // (10, 10) to (40, 30), both corners included
    EXPECT_EQ(At(s, 40, 30), 0x00FF00u);
    EXPECT_EQ(At(s, 41, 30), 0xFFFFFFu);
    EXPECT_EQ(At(s, 40, 31), 0xFFFFFFu);
    EXPECT_EQ(At(s, 9, 10), 0xFFFFFFu);
}

// A drawing sequence on a surface's context and the surface's own text do
// not disturb each other's fonts, and nothing is left behind.
TEST_F(DrawFit, SurfaceTextAndADrawingSequenceShareTheContext)
{
    // Taken first so that the final check shows every object from the surface and from the
    // sequence is freed.
    const int32_t live = platform::gdi::LiveObjectCount();
    {
        Surface s(200, 100);
        s.LetScaleMode(platform::vbPixels);
        s.LetFontSize(30.0f);
        const float big = s.TextWidth(QStringLiteral("Width"));
        // The drawing sequence runs on the surface's own context.
        Draw_SetHdc(s.hDC());
        Draw_SetFont(QStringLiteral("Arial"), 10, 0, 0, 0, false, false, false);
        const int32_t small = Draw_GetWidth(QStringLiteral("Width"));
        s.Print(QStringLiteral("Width"));
        EXPECT_FLOAT_EQ(s.TextWidth(QStringLiteral("Width")), big);
        EXPECT_EQ(Draw_GetWidth(QStringLiteral("Width")), small);
        // Changing the surface font while the sequence holds the context affects only the
        // surface's own measurement.
        s.LetFontSize(15.0f);   // a new surface font while the sequence holds the context
        EXPECT_LT(s.TextWidth(QStringLiteral("Width")), big);
        EXPECT_EQ(Draw_GetWidth(QStringLiteral("Width")), small);
        Draw_ReleaseObjects();
        // After the release, the surface's size of 15 measures about half of its width at size 30.
        EXPECT_NEAR(s.TextWidth(QStringLiteral("Width")), big / 2, 2.0);
    }
    EXPECT_EQ(platform::gdi::LiveObjectCount(), live);
}
