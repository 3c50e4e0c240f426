// Device contexts: fonts as requested, text placement by escapement, the
// pixel rules of the shapes, object selection and deletion, attributes,
// mapping, saved states, memory contexts and block transfers.

#include "platform/Gdi.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QPrinter>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform::gdi;

namespace {

// Colours are kept in 0x00BBGGRR order, with red in the lowest byte, as the Canvas constructor and
// Inked unpack them; so kRed is 0x0000FF, and kGrey reads the same in either order.
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGrey = 0x808080;

// An image with its context, cleared to a colour.
struct Canvas {
    // By default this is a 200 x 200 white surface. Format_RGB32 gives every pixel full alpha, so
    // pixel() compares equal to qRgb values built from the same three channels.
    explicit Canvas(int w = 200, int h = 200, int32_t back = kWhite) : image(w, h, QImage::Format_RGB32)
    {
        // The low byte of back becomes red and the high byte blue, so kRed fills the image with
        // pure red.
        image.fill(QColor(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF));
        // The context draws into this image, so the image must outlive dc. image is declared
        // before dc, so it is built first and destroyed only after the destructor has deleted the
        // context.
        dc = CreateImageDC(&image);
    }
    // Deleting the context here lets a test build a fresh Canvas on each pass of a loop without
    // leaving contexts behind.
    ~Canvas() { DeleteDC(dc); }
    // Reads through the context rather than the QImage, so the value comes back in the same
    // 0x00BBGGRR order as the colour constants.
    int32_t At(int x, int y) const { return GetPixel(dc, x, y); }
    // Bounding box of the device pixels that differ from the background.
    QRect Inked(int32_t back = kWhite) const
    {
        // Builds the background in the image's own pixel form so the comparison below is exact; a
        // pixel that differs in any one channel counts as ink.
        const QRgb b = qRgb(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF);
        // A default QRect is null, and uniting a null rectangle with a 1 x 1 one yields that 1 x 1
        // rectangle, so the box grows from the first inked pixel. With no ink it stays null, which
        // callers check with isEmpty or isNull.
        QRect box;
        // Scans every pixel, so the cost is width times height: the 3000 x 500 canvases of the ink
        // extent test mean 1.5 million reads per call.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != b)
                    box |= QRect(x, y, 1, 1);
        // right() and bottom() of the result are inclusive, one less than left plus width; that is
        // why a cell ending above row 60 is expected to have bottom() 59.
        return box;
    }
    // Tests read this directly, either through Inked or by comparing whole images, without going
    // through the context.
    QImage image;
    HDC dc;
};

// Selects a created object for the life of a scope and deletes it after.
struct Selected {
    // Members are initialised in declaration order, so dc and obj are set before SelectObject
    // runs, and old receives whatever object it displaced.
    Selected(HDC dc, HGDIOBJ obj) : dc(dc), obj(obj), old(SelectObject(dc, obj)) {}
    // The order matters: old is selected back first because, as the object tests show,
    // DeleteObject fails while an object is still selected. Swapping the two calls would leave obj
    // alive.
    ~Selected()
    {
        SelectObject(dc, old);
        DeleteObject(obj);
    }
    HDC dc;
    HGDIOBJ obj;
    // This can be a stock object or the object of an earlier Selected in the same scope, so nested
    // Selected values must be undone in reverse order, which C++ destruction order provides.
    HGDIOBJ old;
};

// The escapement is passed as the orientation too, and every field after the weight is zero, so
// italic, underline and the rest stay at their defaults. A width of 0 asks for no particular
// average width.
HFONT Font(const QString& face, int height, int width = 0, int escapement = 0, bool bold = false)
{
    // bold selects FW_BOLD, which the weight test expects to read back as 700.
    return CreateFontA(height, width, escapement, escapement, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                       0, 0, 0, 0, 0, face);
}

} // namespace

// Each case asks for a cell height and sometimes an average width; the metrics must match within
// one pixel.
TEST(GdiFont, CellHeightAndAverageWidthAreWhatWasAsked)
{
    Canvas c;
    struct Case {
        const char* face;
        int height;
        int width;
    };
    // Cases with a width of 0 request none, and the width check below is skipped for them.
    const Case cases[] = {{"Arial", 12, 0},           {"Arial", 40, 0},
                          {"Arial", 25, 9},           {"Times New Roman", 18, 0},
                          {"Times New Roman", 60, 22}, {"Courier New", 30, 0},
                          {"Courier New", 16, 4},     {"Arial", 100, 40}};
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(k.face).arg(k.height).arg(k.width).toStdString());
        // The Selected value lives for one pass, so each font is deselected and deleted before the
        // next case selects its own.
        Selected font(c.dc, Font(k.face, k.height, k.width));
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
        EXPECT_NEAR(tm.tmHeight, k.height, 1);
        // The cell height must split exactly into ascent plus descent, with nothing added.
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        if (k.width) {
            EXPECT_NEAR(tm.tmAveCharWidth, k.width, 1);
        }
        SIZE s;
        GetTextExtentPoint32(c.dc, QStringLiteral("Text"), &s);
        // The extent's height is the whole cell height, not the height of the letters drawn.
        EXPECT_EQ(s.cy, tm.tmHeight);
    }
}

TEST(GdiFont, WidthStretchesMeasuredAndDrawnTextAlike)
{
    const QString text = QStringLiteral("Narrow and wide");
    // The average width of the unstretched font, read in the first pass and used to predict the
    // second.
    int32_t naturalAvg = 0;
    int32_t measured[2] = {0, 0};
    int inked[2] = {0, 0};
    // Pass 0 leaves the width to the face; pass 1 asks for an average width of 18 at the same
    // height of 40.
    for (int i = 0; i < 2; ++i) {
        Canvas c(600, 100);
        // 2 * 9 = 18 is the requested width that the expectation below divides by naturalAvg.
        HFONT f = Font(QStringLiteral("Arial"), 40, i == 0 ? 0 : 2 * 9);
        Selected font(c.dc, f);
        TEXTMETRIC tm;
        GetTextMetrics(c.dc, &tm);
        if (i == 0)
            naturalAvg = tm.tmAveCharWidth;
        SIZE s;
        GetTextExtentPoint32(c.dc, text, &s);
        measured[i] = s.cx;
        SetBkMode(c.dc, TRANSPARENT);
        TextOut(c.dc, 10, 10, text);
        // The width of the ink in this pass, compared after the loop with the ratio of the two
        // measured widths.
        inked[i] = c.Inked().width();
        // What is drawn stays within what is measured.
        EXPECT_LE(c.Inked().right(), 10 + s.cx + 1);
    }
    // Narrower by about the ratio of the widths asked for, and drawn as
    // much narrower as measured.
    EXPECT_NEAR(measured[1], measured[0] * 18.0 / naturalAvg, measured[0] * 0.05);
    // Worked example: if the natural text measures 300 and inks 290, and the stretched text
    // measures 240, the stretched ink must be 290 × 240 / 300 = 232, within 3 pixels.
    EXPECT_NEAR(inked[1], inked[0] * double(measured[1]) / measured[0], 3.0);
}

// Text is measured as the font system lays it out (shaped, kerning off),
// whether the width is summed from the face's own advances or laid out:
// for the metric twins of the game faces, in every style and at small and
// large sizes, for plain words, ligature candidates, accented letters and
// characters shaping treats apart (a soft hyphen, a combining mark), and
// for an installed face that does substitute ligatures.
TEST(GdiFont, TextIsMeasuredAsTheFontSystemLaysItOut)
{
    Canvas c;
    struct Face {
        const char* request;
        const char* family;
    };
    // Each entry pairs the face asked for with the family expected to be laid out in its place;
    // the last two ask for an installed family by its own name.
    const Face faces[] = {{"Arial", "Liberation Sans"},
                          {"Times New Roman", "Liberation Serif"},
                          {"Courier New", "Liberation Mono"},
                          {"DejaVu Sans", "DejaVu Sans"},
                          {"Nimbus Roman", "Nimbus Roman"}};
    const QString texts[] = {QStringLiteral("Free Parking"),     QStringLiteral("office waffle fjord"),
                             QStringLiteral("AVAWAY To. Ty 1,250"), QString::fromUtf8("Caf\u00e9 \u00c6r\u00f8 \u00df"),
                             QString::fromUtf8("soft\u00adhyphen"), QString::fromUtf8("e\u0301t\u00e9"),
                             QString::fromUtf8("\u0431\u0433\u0434 \u043f\u0442\u0448 \u0413\u043e\u0440\u043e\u0434")};
    // A family that is not installed is skipped rather than failed, so the test checks only the
    // faces present on the machine.
    for (const Face& face : faces) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(face.family)))
            continue;
        // Five heights, two weights and two italic values give 20 fonts per face, each measured on
        // every text.
        for (int height : {9, 16, 23, 40, 97})
            for (int weight : {FW_NORMAL, FW_BOLD})
                for (int italic : {0, 1}) {
                    // The height asked for is the cell height. The reference font below is sized
                    // from the metrics this font reports, not from the height asked for.
                    HFONT h = CreateFontA(height, 0, 0, 0, weight, italic, 0, 0, 0, 0, 0, 0, 0,
                                          QString::fromLatin1(face.request));
                    Selected font(c.dc, h);
                    TEXTMETRIC tm;
                    ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
                    // The reference font is set up the way the layout is expected to be done:
                    // kerning off, no hinting, no antialiasing, and the same weight and slant.
                    QFont laidOut(QString::fromLatin1(face.family));
                    laidOut.setKerning(false);
                    laidOut.setHintingPreference(QFont::PreferNoHinting);
                    laidOut.setStyleStrategy(QFont::NoAntialias);
                    // FW_NORMAL and FW_BOLD are cast straight to QFont::Weight, so the reference
                    // weight is the same number the font was created with.
                    laidOut.setWeight(static_cast<QFont::Weight>(weight));
                    laidOut.setItalic(italic != 0);
                    // The pixel size is the cell height less its internal leading; for example, a
                    // cell of 40 with 4 of leading is laid out at 36 pixels.
                    laidOut.setPixelSize(tm.tmHeight - tm.tmInternalLeading);
                    const QFontMetricsF metrics(laidOut);
                    for (const QString& text : texts) {
                        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 \"%5\"")
                                         .arg(face.request).arg(height).arg(weight).arg(italic).arg(text)
                                         .toStdString());
                        SIZE s;
                        ASSERT_TRUE(GetTextExtentPoint32(c.dc, text, &s));
                        // The extent must equal the laid-out advance rounded to the nearest whole
                        // pixel; lrint rounds halves to even under the default rounding mode.
                        EXPECT_EQ(s.cx, std::lrint(metrics.horizontalAdvance(text)));
                    }
                }
    }
}

TEST(GdiFont, WeightItalicAndEmptyText)
{
    Canvas c;
    HFONT bold = Font(QStringLiteral("Arial"), 30, 0, 0, true);
    LOGFONT lf;
    // Reads back the request held by the handle before it has been selected anywhere.
    ASSERT_TRUE(GetFontRequest(bold, lf));
    EXPECT_EQ(lf.lfWeight, 700);
    Selected font(c.dc, bold);
    TEXTMETRIC tm;
    GetTextMetrics(c.dc, &tm);
    EXPECT_EQ(tm.tmWeight, 700);
    // s starts at 5 x 5, so a call that left it untouched would fail the zero check.
    SIZE s{5, 5};
    GetTextExtentPoint32(c.dc, QString(), &s);
    EXPECT_EQ(s.cx, 0);
    // The face reported is the name that was requested, even where another family is laid out in
    // its place.
    EXPECT_EQ(GetTextFace(c.dc), QStringLiteral("Arial"));
}

// Text turns about its top-left reference point: escapement 0 runs right
// with the cell below, 900 up with the cell to the right, 1800 left with the
// cell above, 2700 down with the cell to the left.
TEST(GdiText, EscapementTurnsTextAboutItsTopLeftCorner)
{
    struct Case {
        int escapement;
        int runX, runY;     // direction of the text
        int cellX, cellY;   // direction from the baseline's top to its bottom
    };
    // Worked example: escapement 900 runs up (runY is −1) with the cell to the right (cellX is 1).
    // Escapements count tenths of a degree anticlockwise on a surface whose y grows downward.
    const Case cases[] = {{0, 1, 0, 0, 1}, {900, 0, -1, 1, 0}, {1800, -1, 0, 0, -1}, {2700, 0, 1, -1, 0}};
    const QString text = QStringLiteral("MWMW");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.escapement);
        Canvas c(300, 300);
        Selected font(c.dc, Font(QStringLiteral("Arial"), 40, 0, k.escapement));
        SIZE s;
        GetTextExtentPoint32(c.dc, text, &s);
        SetBkMode(c.dc, TRANSPARENT);
        // Drawing from the middle of a 300 x 300 canvas leaves room for the text in each of the
        // four directions.
        TextOut(c.dc, 150, 150, text);
        const QRect ink = c.Inked();
        ASSERT_FALSE(ink.isEmpty());
        // The box that the turned cell covers.
        const int x0 = 150, y0 = 150;
        // The far corner of the turned cell lies s.cx along the run and s.cy across it. For 900
        // with an extent of 120 x 40, xa = 150 + 40 = 190 and ya = 150 − 120 = 30.
        const int xa = x0 + k.runX * s.cx + k.cellX * s.cy, ya = y0 + k.runY * s.cx + k.cellY * s.cy;
        // Orders the two corners so the box is valid whatever signs the case has.
        const QRect cell(QPoint(std::min(x0, xa), std::min(y0, ya)), QPoint(std::max(x0, xa), std::max(y0, ya)));
        // One pixel of slack on each side allows for the inclusive edges of the box and for
        // rounding of the turned glyphs.
        EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(ink))
            << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        // The text fills most of its length.
        const int along = k.runX ? ink.width() : ink.height();
        // Along a horizontal run the length is the ink's width, along a vertical one its height;
        // it must exceed 80% of the extent, for example 97 of 120.
        EXPECT_GT(along, s.cx * 8 / 10);
    }
}

// Text turned by quarter turns is drawn pixel for pixel as the font system
// draws the laid-out text with the same font, turned about the same point:
// small and large, upright and italic, unmapped and through a mapping that
// shrinks or enlarges, and a text with a character the face lacks.
TEST(GdiText, TurnedTextIsDrawnAsLaidOutText)
{
    // The second text holds a snowman, a character the face is taken to lack.
    const QString texts[] = {QStringLiteral("Free Parking $250"), QString::fromUtf8("Caf\u00e9 \u2603 Row")};
    // 3 scales × 3 escapements × 6 heights × 2 slants × 2 texts give 216 exact image comparisons.
    for (double scale : {1.0, 0.5, 3.0})
        for (int escapement : {900, 1800, 2700})
            for (int height : {11, 17, 26, 40, 90, 200})
                for (int italic : {0, 1})
                    for (const QString& text : texts) {
                        SCOPED_TRACE(QStringLiteral("x%1 %2 %3 %4 \"%5\"")
                                         .arg(scale).arg(escapement).arg(height).arg(italic).arg(text)
                                         .toStdString());
                        Canvas c(900, 900);
                        // A window extent of 1000 against a viewport of 1000 × scale makes one
                        // logical unit worth scale device pixels: 0.5 shrinks and 3.0 enlarges.
                        SetMapMode(c.dc, MM_ANISOTROPIC);
                        SetWindowExtEx(c.dc, 1000, 1000);
                        SetViewportExtEx(c.dc, static_cast<int>(1000 * scale), static_cast<int>(1000 * scale));
                        // The height is logical, so the metrics read below are logical too, which
                        // is why the reference painter applies the same scale.
                        HFONT h = CreateFontA(height, 0, escapement, escapement, FW_BOLD, italic, 0, 0, 0, 0, 0, 0, 0,
                                              QStringLiteral("Arial"));
                        Selected font(c.dc, h);
                        TEXTMETRIC tm;
                        ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
                        SetBkMode(c.dc, TRANSPARENT);
                        // 450 / scale logical units map to device pixel 450 at every scale: 900 at
                        // 0.5, 150 at 3.0.
                        TextOut(c.dc, static_cast<int>(450 / scale), static_cast<int>(450 / scale), text);
                        // This makes c.image hold the finished text before it is compared with the
                        // reference.
                        GetPixel(c.dc, 0, 0);  // ends the drawing

                        // The reference image is drawn by QPainter with the same font and the same
                        // turn about the same point.
                        QImage laidOut(900, 900, QImage::Format_RGB32);
                        laidOut.fill(Qt::white);
                        {
                            // Liberation Sans is the family that Arial is expected to be laid out
                            // as in the measuring test.
                            QFont f(QStringLiteral("Liberation Sans"));
                            f.setKerning(false);
                            f.setHintingPreference(QFont::PreferNoHinting);
                            f.setStyleStrategy(QFont::NoAntialias);
                            f.setWeight(QFont::Bold);
                            f.setItalic(italic != 0);
                            f.setPixelSize(tm.tmHeight - tm.tmInternalLeading);
                            QPainter p(&laidOut);
                            p.setRenderHint(QPainter::Antialiasing, false);
                            p.setRenderHint(QPainter::TextAntialiasing, false);
                            // The order of the transforms: move to the device point, turn, scale,
                            // then drop by the ascent. drawText places its point on the baseline,
                            // so this puts the cell's top-left corner at the reference point.
                            p.translate(450, 450);
                            // The angle is negated because QPainter turns clockwise for positive
                            // degrees on a y-down surface, while escapement turns anticlockwise:
                            // 900 becomes −90.
                            p.rotate(-escapement / 10.0);
                            p.scale(scale, scale);
                            p.translate(0, tm.tmAscent);
                            p.setPen(Qt::black);
                            p.setFont(f);
                            p.drawText(QPointF(0, 0), text);
                        }
                        // QImage equality compares every pixel, so one differing pixel fails the
                        // case.
                        EXPECT_EQ(c.image, laidOut);
                    }
}

TEST(GdiText, OpaqueModeFillsTheCellAndTextIsPureColour)
{
    Canvas c(300, 100);
    Selected font(c.dc, Font(QStringLiteral("Times New Roman"), 30));
    SetBkMode(c.dc, OPAQUE);
    // A red background makes the opaque cell distinct from both the white canvas and the black
    // glyphs.
    SetBkColor(c.dc, kRed);
    SetTextColor(c.dc, kBlack);
    TextOut(c.dc, 20, 30, QStringLiteral("Hello"));
    SIZE s;
    GetTextExtentPoint32(c.dc, QStringLiteral("Hello"), &s);
    // The opaque fill covers exactly the measured extent from the reference point, and no ink
    // falls outside it.
    EXPECT_EQ(c.Inked(), QRect(20, 30, s.cx, s.cy));
    int black = 0;
    // Every pixel of the cell must be exactly the background or exactly the text colour, so any
    // blended edge pixel fails.
    for (int y = 30; y < 30 + s.cy; ++y)
        for (int x = 20; x < 20 + s.cx; ++x) {
            const int32_t p = c.At(x, y);
            ASSERT_TRUE(p == kRed || p == kBlack) << x << "," << y << " " << std::hex << p;
            black += p == kBlack;
        }
    // More than 50 black pixels shows that glyphs were drawn over the fill.
    EXPECT_GT(black, 50);
}

// The ink extent is exactly the box of the pixels the text colours, wherever
// it is drawn: glyphs reach past the advance and the cell (italic hooks and
// tails, descenders), and ink that stops short of the cell's edge is not
// counted past it.
TEST(GdiText, InkExtentIsTheBoxOfTheDrawnPixels)
{
    struct Case {
        const char* face;
        bool bold, italic;
        int height;
        const char* text;
        bool pastCell;   // some ink left of 0, right of the advance or below the cell
    };
    // Some cases keep their ink inside the cell, so the check after the loop tests both outcomes.
    const Case cases[] = {
        {"Times New Roman", true, true, 120, "f", true},         {"Times New Roman", true, true, 90, "jeff", true},
        {"Times New Roman", true, true, 60, "für Élise", false}, {"Times New Roman", false, false, 60, "Quay", false},
        {"Arial", false, true, 75, "Wolf", true},                {"Arial", true, false, 18, "gjpqy", true},
        {"Courier New", false, true, 50, "jiff", true},          {"Arial", false, false, 40, "a\u0301\u0327", false},
        {"Times New Roman", true, true, 148, "Around the Streets of Millbrook", true},
    };
    for (const Case& k : cases) {
        const QString text = QString::fromUtf8(k.text);
        RECT ink{};
        SIZE s{};
        // Drawing at two points, the second moved by 1,3, checks that the extent does not depend
        // on where the glyphs fall on the pixel grid. ink and s keep the second pass's values for
        // the check after the loop.
        for (const QPoint at : {QPoint(300, 150), QPoint(301, 153)}) {
            const std::string what = std::string(k.face) + " " + k.text + " at " + std::to_string(at.x());
            Canvas c(3000, 500);
            Selected font(c.dc, CreateFontA(k.height, 0, 0, 0, k.bold ? FW_BOLD : FW_NORMAL, k.italic, 0, 0, 0, 0, 0,
                                            0, 0, QString::fromLatin1(k.face)));
            SetBkMode(c.dc, TRANSPARENT);
            SetTextColor(c.dc, kBlack);
            TextOut(c.dc, at.x(), at.y(), text);
            ASSERT_TRUE(GetTextInkExtent(c.dc, text, &ink)) << what;
            // The extent is relative to the reference point, with right and bottom exclusive, so
            // one is taken off for QRect's inclusive corners. Ink from 2,5 to 40,60 drawn at
            // 300,150 gives 302,155 to 339,209.
            const QRect measured(at + QPoint(ink.left, ink.top), at + QPoint(ink.right - 1, ink.bottom - 1));
            const QRect drawn = c.Inked();
            ASSERT_FALSE(drawn.isNull()) << what;
            EXPECT_EQ(measured, drawn) << what;
            GetTextExtentPoint32(c.dc, text, &s);
        }
        // Ink past the cell means ink left of the reference point, past the advance, or below the
        // cell height; ink above the top is not part of this check.
        EXPECT_EQ(ink.left < 0 || ink.right > s.cx || ink.bottom > s.cy, k.pastCell)
            << k.text << ": " << ink.left << "," << ink.top << " to " << ink.right << "," << ink.bottom << " in "
            << s.cx << " x " << s.cy;
    }
    Canvas c;
    Selected font(c.dc, Font(QStringLiteral("Times New Roman"), 40));
    // Starts non-empty, so the call must write an empty extent itself.
    RECT none{1, 2, 3, 4};
    // A text of spaces succeeds but has an extent of zero width.
    ASSERT_TRUE(GetTextInkExtent(c.dc, QStringLiteral("   "), &none));
    EXPECT_EQ(none.right - none.left, 0);
    // A null context makes the call fail.
    EXPECT_FALSE(GetTextInkExtent(0, QStringLiteral("x"), &none));
}

TEST(GdiText, AlignmentFlagsAndCurrentPosition)
{
    Canvas c(300, 100);
    Selected font(c.dc, Font(QStringLiteral("Arial"), 20));
    SIZE s;
    GetTextExtentPoint32(c.dc, QStringLiteral("Mid"), &s);
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, kRed);
    SetTextAlign(c.dc, TA_CENTER | TA_BOTTOM);
    TextOut(c.dc, 150, 60, QStringLiteral("Mid"));
    // TA_CENTER puts the middle of the text at x. With an odd extent such as 41 the left edge is
    // 150 − 21 = 129, within one pixel.
    const int left = 150 - (s.cx + 1) / 2;
    EXPECT_NEAR(c.Inked().left(), left, 1);
    // TA_BOTTOM puts the bottom of the cell at y 60, exclusive, so the last opaque row is 59.
    EXPECT_EQ(c.Inked().bottom(), 59);

    Canvas d(300, 100);
    Selected font2(d.dc, Font(QStringLiteral("Arial"), 20));
    // With TA_UPDATECP the x and y given to TextOut are ignored. The text starts at the current
    // position, which then moves on by the extent.
    SetTextAlign(d.dc, TA_UPDATECP);
    MoveToEx(d.dc, 10, 10);
    TextOut(d.dc, 0, 0, QStringLiteral("Mid"));
    POINT p;
    GetCurrentPositionEx(d.dc, &p);
    // s was measured with the same face and height on the other canvas.
    EXPECT_EQ(p.x, 10 + s.cx);
    EXPECT_EQ(p.y, 10);
}

TEST(GdiShapes, RectangleLeavesOutRightAndBottomEdges)
{
    // A grey background lets both the white fill and the black outline show as ink.
    Canvas c(40, 40, kGrey);
    // A pen of width 0 draws a one-pixel outline.
    Selected pen(c.dc, CreatePen(PS_SOLID, 0, kBlack));
    Selected brush(c.dc, CreateSolidBrush(kWhite));
    // The box 10,10 to 20,15 covers columns 10 to 19 and rows 10 to 14, 10 x 5 pixels.
    Rectangle(c.dc, 10, 10, 20, 15);
    EXPECT_EQ(c.Inked(kGrey), QRect(10, 10, 10, 5));
    // The four corners and points on the top and left edges all belong to the outline.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{10, 10}, {19, 10}, {10, 14}, {19, 14}, {15, 10}, {10, 12}})
        EXPECT_EQ(c.At(x, y), kBlack) << x << "," << y;
    EXPECT_EQ(c.At(15, 12), kWhite);

    // The hollow brush outlines only; the null pen fills only.
    SelectObject(c.dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(c.dc, 25, 25, 35, 35);
    EXPECT_EQ(c.At(30, 30), kGrey);
    EXPECT_EQ(c.At(34, 34), kBlack);
    SelectObject(c.dc, brush.obj);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    // With the null pen the fill covers columns 0 to 4 and rows 30 to 34; column 5 stays grey.
    Rectangle(c.dc, 0, 30, 5, 35);
    EXPECT_EQ(c.At(0, 30), kWhite);
    EXPECT_EQ(c.At(4, 34), kWhite);
    EXPECT_EQ(c.At(5, 34), kGrey);
    // Putting the pen back means the pen's Selected finds its own pen selected when it restores
    // the one it displaced.
    SelectObject(c.dc, pen.obj);
}

TEST(GdiShapes, LineToLeavesOutItsEndPoint)
{
    struct Case {
        int x1, y1, x2, y2;
    };
    // The cases are horizontal, vertical, a reversed diagonal, a rising diagonal and a shallow
    // line of 14 by 5.
    const Case cases[] = {{5, 5, 15, 5}, {5, 5, 5, 15}, {15, 15, 5, 5}, {5, 15, 15, 5}, {3, 4, 17, 9}};
    for (const Case& k : cases) {
        Canvas c(30, 30);
        // The context's default pen, the stock black pen, draws these lines.
        MoveToEx(c.dc, k.x1, k.y1);
        LineTo(c.dc, k.x2, k.y2);
        EXPECT_EQ(c.At(k.x1, k.y1), kBlack);
        EXPECT_EQ(c.At(k.x2, k.y2), kWhite);
        // A line colours one pixel per step of its longer axis; 3,4 to 17,9 takes 14 steps.
        const int steps = std::max(std::abs(k.x2 - k.x1), std::abs(k.y2 - k.y1));
        int inked = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                inked += c.At(x, y) == kBlack;
        EXPECT_EQ(inked, steps);   // one pixel per step, end left out
        POINT p;
        // The current position moves to the end point even though that pixel is left undrawn.
        GetCurrentPositionEx(c.dc, &p);
        EXPECT_EQ(p.x, k.x2);
        EXPECT_EQ(p.y, k.y2);
    }
}

TEST(GdiShapes, PenWidthsAndThickEllipseCentredOnOutline)
{
    Canvas c(100, 100);
    {
        // A width-0 pen is one pixel wide, so the pixels just above and below stay white.
        Selected pen(c.dc, CreatePen(PS_SOLID, 0, kBlack));
        MoveToEx(c.dc, 10, 10);
        LineTo(c.dc, 30, 10);
        EXPECT_EQ(c.At(20, 9), kWhite);
        EXPECT_EQ(c.At(20, 11), kWhite);
    }
    {
        Selected pen(c.dc, CreatePen(PS_SOLID, 5, kBlack));
        // The stock hollow brush goes through Selected, whose destructor deletes it; the object
        // test shows deleting a stock object succeeds and leaves it in use.
        Selected brush(c.dc, GetStockObject(HOLLOW_BRUSH));
        // A 5-pixel pen centred on the outline reaches two pixels either side, covering columns 28
        // to 32 on the left and 68 to 72 on the right.
        Ellipse(c.dc, 30, 30, 71, 71);   // outline through 30 .. 70
        EXPECT_EQ(c.At(50, 50), kWhite);
        EXPECT_EQ(c.At(28, 50), kBlack);   // two pixels outside the box
        EXPECT_EQ(c.At(32, 50), kBlack);   // two pixels inside
        EXPECT_EQ(c.At(26, 50), kWhite);
        EXPECT_EQ(c.At(72, 50), kBlack);
        EXPECT_EQ(c.At(74, 50), kWhite);
    }
}

TEST(GdiShapes, PolygonFillsOddEvenByDefault)
{
    // A five-pointed star: its middle is inside twice.
    const POINT star[] = {{50, 5}, {76, 90}, {5, 37}, {95, 37}, {24, 90}};
    // ALTERNATE is checked as the default through the value SetPolyFillMode returns.
    for (int mode : {ALTERNATE, WINDING}) {
        Canvas c(100, 100);
        Selected pen(c.dc, CreatePen(PS_SOLID, 0, kBlack));
        Selected brush(c.dc, CreateSolidBrush(kRed));
        if (mode == WINDING) {
            EXPECT_EQ(SetPolyFillMode(c.dc, WINDING), ALTERNATE);
        }
        Polygon(c.dc, star, 5);
        // 50,52 lies in the central pentagon, which the edges enclose twice; odd-even leaves it
        // unfilled and winding fills it.
        EXPECT_EQ(c.At(50, 52), mode == ALTERNATE ? kWhite : kRed);
        EXPECT_EQ(c.At(50, 20), kRed);   // a point of the star
        EXPECT_EQ(c.At(50, 5), kBlack);  // outline through the vertex
    }
}

TEST(GdiObjects, SelectReturnsWhatItDisplacedAndStockObjectsSurviveDeletion)
{
    Canvas c;
    // A new context starts with the stock black pen and the stock white brush.
    const HGDIOBJ stockPen = GetCurrentObject(c.dc, OBJ_PEN);
    EXPECT_EQ(stockPen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    // Counting from a baseline keeps the check independent of objects still alive from elsewhere.
    const int32_t live = LiveObjectCount();
    const HPEN a = CreatePen(PS_SOLID, 1, kRed);
    const HPEN b = CreatePen(PS_SOLID, 1, kBlack);
    EXPECT_EQ(LiveObjectCount(), live + 2);
    EXPECT_EQ(SelectObject(c.dc, a), stockPen);
    EXPECT_EQ(SelectObject(c.dc, b), a);
    // b is still selected, so deleting it fails and it stays alive.
    EXPECT_FALSE(DeleteObject(b));          // still selected
    // b displaced a, so a is no longer selected and can be deleted.
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_EQ(SelectObject(c.dc, stockPen), b);
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_EQ(LiveObjectCount(), live);
    // Deleting a stock object reports success, but it stays a stock brush.
    EXPECT_TRUE(DeleteObject(GetStockObject(HOLLOW_BRUSH)));
    EXPECT_TRUE(IsStockObject(GetStockObject(HOLLOW_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(HOLLOW_BRUSH)), OBJ_BRUSH);
    // An unknown handle is refused and 0 comes back.
    EXPECT_EQ(SelectObject(c.dc, 12345678), 0);
    // A bitmap can be selected only into a memory context; this image context refuses it.
    EXPECT_EQ(SelectObject(c.dc, CreateCompatibleBitmap(c.dc, 4, 4)), 0);  // not a memory context
}

TEST(GdiAttributes, EachSetterReturnsTheOldValue)
{
    Canvas c;
    // Defaults: black text, white background, opaque mode, MM_TEXT, top-left alignment and
    // copy-pen mixing.
    EXPECT_EQ(SetTextColor(c.dc, kRed), kBlack);
    EXPECT_EQ(SetTextColor(c.dc, 0x123456), kRed);
    EXPECT_EQ(SetBkColor(c.dc, kGrey), kWhite);
    EXPECT_EQ(SetBkMode(c.dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(c.dc, OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetMapMode(c.dc, MM_ANISOTROPIC), MM_TEXT);
    EXPECT_EQ(SetTextAlign(c.dc, TA_BASELINE), TA_TOP | TA_LEFT);
    EXPECT_EQ(SetROP2(c.dc, R2_NOP), R2_COPYPEN);
    EXPECT_EQ(GetTextColor(c.dc), 0x123456);
    // An invalid handle returns CLR_INVALID.
    EXPECT_EQ(SetTextColor(999999, kRed), CLR_INVALID);
}

TEST(GdiMapping, AnisotropicWindowAndViewport)
{
    Canvas c(200, 200, kWhite);
    SetMapMode(c.dc, MM_ANISOTROPIC);
    // Worked mapping: device x = (x − 100) × 100 / 1000 + 10 and device y = (y − 100) × 50 / 1000
    // + 20.
    SetWindowOrgEx(c.dc, 100, 100);
    SetWindowExtEx(c.dc, 1000, 1000);
    SetViewportOrgEx(c.dc, 10, 20);
    SetViewportExtEx(c.dc, 100, 50);
    Selected pen(c.dc, CreatePen(PS_SOLID, 0, kBlack));
    Selected brush(c.dc, CreateSolidBrush(kRed));
    // Logical 100 to 1100 maps to device columns 10 to 110 and rows 20 to 70.
    Rectangle(c.dc, 100, 100, 1100, 1100);
    const QRect ink = c.Inked();
    EXPECT_EQ(ink, QRect(10, 20, 100, 50)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    POINT p{600, 300};
    // 600,300 becomes 500 × 0.1 + 10 = 60 and 200 × 0.05 + 20 = 30.
    LPtoDP(c.dc, &p, 1);
    EXPECT_EQ(p.x, 60);
    EXPECT_EQ(p.y, 30);
    DPtoLP(c.dc, &p, 1);
    EXPECT_EQ(p.x, 600);
    EXPECT_EQ(p.y, 300);
    // In the text mode the extents stay 1:1 but the origins still move.
    SetMapMode(c.dc, MM_TEXT);
    POINT q{100, 100};
    LPtoDP(c.dc, &q, 1);
    EXPECT_EQ(q.x, 10);
    EXPECT_EQ(q.y, 20);
}

TEST(GdiState, RestoreDCPutsBackTheWholeState)
{
    Canvas c;
    const HPEN pen = CreatePen(PS_SOLID, 3, kRed);
    const HBRUSH brush = CreateSolidBrush(kRed);
    const HFONT font = Font(QStringLiteral("Arial"), 20);
    SelectObject(c.dc, pen);
    SetTextColor(c.dc, kGrey);
    MoveToEx(c.dc, 7, 8);
    // The first save returns level 1.
    const int level = SaveDC(c.dc);
    EXPECT_EQ(level, 1);
    SelectObject(c.dc, brush);
    SelectObject(c.dc, font);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    SetTextColor(c.dc, kWhite);
    SetBkMode(c.dc, TRANSPARENT);
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetViewportOrgEx(c.dc, 50, 50);
    MoveToEx(c.dc, 1, 2);
    EXPECT_EQ(SaveDC(c.dc), 2);
    // The expression is −1, a relative level naming the latest saved state, level 2.
    EXPECT_TRUE(RestoreDC(c.dc, -2 + 1 - 1 + 1));  // the latest (level 2)
    // Restoring level 1 drops it and every level above it, putting back the pen, text colour,
    // position and mapping saved there.
    EXPECT_TRUE(RestoreDC(c.dc, level));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), pen);
    // The brush and font were selected only after the save, so the stock ones come back.
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetTextColor(c.dc), kGrey);
    EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
    EXPECT_EQ(GetMapMode(c.dc), MM_TEXT);
    POINT p, org;
    GetCurrentPositionEx(c.dc, &p);
    GetViewportOrgEx(c.dc, &org);
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(org.x, 0);
    // Restoring level 1 emptied the stack, so no level 1 is left.
    EXPECT_FALSE(RestoreDC(c.dc, 1));  // nothing saved any more
    // The pen is deselected first, since a selected object cannot be deleted.
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(font));
}

TEST(GdiState, AnObjectOfASavedStateMayBeDeletedAndComesBackAsStock)
{
    Canvas c;
    const HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    SelectObject(c.dc, pen);
    SaveDC(c.dc);
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    // The pen is no longer selected in the current state, so deleting it succeeds even though the
    // saved state holds it.
    EXPECT_TRUE(DeleteObject(pen));
    // Restoring gives the stock black pen in place of the deleted one, and drawing with it still
    // works.
    RestoreDC(c.dc, -1);
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    MoveToEx(c.dc, 0, 0);
    EXPECT_TRUE(LineTo(c.dc, 5, 0));
    EXPECT_EQ(c.At(2, 0), kBlack);
}

TEST(GdiMemory, MemoryContextsAndOneBitBitmaps)
{
    Canvas screen;
    // A new memory context holds a 1 x 1 one-bit bitmap.
    const HDC mem = CreateCompatibleDC(screen.dc);
    EXPECT_EQ(GetDeviceCaps(mem, BITSPIXEL), 1);   // its 1 x 1 one-bit bitmap
    // A bitmap compatible with a memory context is one bit deep; one compatible with the image
    // context is 32 bits.
    const HBITMAP mono = CreateCompatibleBitmap(mem, 20, 10);
    EXPECT_EQ(BitmapBitsPerPixel(mono), 1);
    const HBITMAP color = CreateCompatibleBitmap(screen.dc, 20, 10);
    EXPECT_EQ(BitmapBitsPerPixel(color), 32);

    // original is that 1 x 1 bitmap, kept so it can be selected back before DeleteDC.
    const HGDIOBJ original = SelectObject(mem, mono);
    EXPECT_NE(original, 0);
    // WHITENESS clears the bitmap to white before the line is drawn.
    PatBlt(mem, 0, 0, 20, 10, WHITENESS);
    Selected pen(mem, CreatePen(PS_SOLID, 0, 0x404040));   // dark: black on one bit
    MoveToEx(mem, 0, 5);
    LineTo(mem, 20, 5);
    EXPECT_EQ(GetPixel(mem, 3, 5), kBlack);
    EXPECT_EQ(GetPixel(mem, 3, 4), kWhite);
    // Column 20 is outside the 20-pixel-wide bitmap, so the read returns CLR_INVALID.
    EXPECT_EQ(GetPixel(mem, 20, 5), CLR_INVALID);
    EXPECT_EQ(GetDeviceCaps(mem, LOGPIXELSX), 96);
    // HORZRES of a memory context is the width of its selected bitmap.
    EXPECT_EQ(GetDeviceCaps(mem, HORZRES), 20);

    // A bitmap is in one memory context at a time and cannot be deleted there.
    EXPECT_FALSE(DeleteObject(mono));
    // Selecting the colour bitmap displaces mono; reads now come from the colour bitmap.
    EXPECT_EQ(SelectObject(mem, color), mono);
    EXPECT_EQ(GetPixel(mem, 3, 5), kBlack);   // a new colour bitmap starts black
    // mono still holds the black line drawn on row 5.
    EXPECT_EQ(BitmapImage(mono).pixel(3, 5) & 0xFFFFFF, 0u);
    SelectObject(mem, original);
    DeleteDC(mem);
    // mono has been displaced and the context deleted, so it can now be deleted.
    EXPECT_TRUE(DeleteObject(mono));
    EXPECT_TRUE(DeleteObject(color));
}

TEST(GdiBlit, StretchWithCopyAndAndOr)
{
    // A 2 x 2 black-and-white picture: black at top-left and bottom-right.
    QImage pic(2, 2, QImage::Format_RGB32);
    pic.fill(Qt::white);
    pic.setPixel(0, 0, qRgb(0, 0, 0));
    pic.setPixel(1, 1, qRgb(0, 0, 0));
    struct Case {
        uint32_t rop;
        int32_t blackPart;   // what a black picture pixel leaves
        int32_t whitePart;   // what a white picture pixel leaves
    };
    // SRCAND on red: black ANDs to black and white leaves red. SRCPAINT ORs: black leaves red and
    // white makes white.
    const Case cases[] = {{SRCCOPY, kBlack, kWhite}, {SRCAND, kBlack, kRed}, {SRCPAINT, kRed, kWhite}};
    for (const Case& k : cases) {
        Canvas c(40, 40, kRed);
        // Each picture pixel stretches to 10 x 10: columns 10 to 19 show picture column 0, 20 to
        // 29 column 1, and columns 9 and 30 fall outside.
        StretchImage(c.dc, 10, 10, 20, 20, pic, 0, 0, 2, 2, k.rop);
        EXPECT_EQ(c.At(10, 10), k.blackPart);
        EXPECT_EQ(c.At(19, 19), k.blackPart);
        EXPECT_EQ(c.At(20, 10), k.whitePart);
        EXPECT_EQ(c.At(29, 29), k.blackPart);
        EXPECT_EQ(c.At(30, 30), kRed);
        EXPECT_EQ(c.At(9, 9), kRed);
    }
    // A source reaching outside the picture leaves the surface there.
    Canvas c(40, 40, kRed);
    // The source runs from −2 to 2 over 40 pixels, 10 pixels per unit, so the picture starts at 20
    // and everything above and left of that stays red.
    StretchImage(c.dc, 0, 0, 40, 40, pic, -2, -2, 4, 4, SRCCOPY);
    EXPECT_EQ(c.At(5, 5), kRed);
    EXPECT_EQ(c.At(5, 35), kRed);
    EXPECT_EQ(c.At(20, 20), kBlack);
    EXPECT_EQ(c.At(35, 25), kWhite);
    EXPECT_EQ(c.At(25, 35), kWhite);
    EXPECT_EQ(c.At(35, 35), kBlack);
    // Negative widths mirror.
    Canvas m(4, 2, kRed);
    // A destination at x 2 with width −2 covers columns 0 and 1 mirrored, so picture column 0,
    // black at the top, lands in column 1.
    StretchImage(m.dc, 2, 0, -2, 2, pic, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(m.At(1, 0), kBlack);
    EXPECT_EQ(m.At(0, 0), kWhite);
}

TEST(GdiBlit, PrinterMasksGiveTheImageResultForBlackAndWhitePictures)
{
    QImage pic(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pic.setPixel(x, y, (x + y) % 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    for (uint32_t rop : {SRCCOPY, SRCAND, SRCPAINT}) {
        SCOPED_TRACE(rop);
        Canvas image(64, 64, kRed);
        QImage page(64, 64, QImage::Format_RGB32);
        page.fill(QColor(255, 0, 0));
        // The page starts red like the canvas, so the two results can be compared pixel for pixel.
        const HDC printer = CreatePrinterLikeDCForTest(&page, 96);
        // The source starts at −1 and is 9 wide, so one column lies outside the picture in both
        // drawings.
        StretchImage(image.dc, 4, 4, 48, 48, pic, -1, 0, 9, 8, rop);
        StretchImage(printer, 4, 4, 48, 48, pic, -1, 0, 9, 8, rop);
        // Both contexts are flushed before their pixels are read.
        FlushDC(printer);
        DeleteDC(printer);
        FlushDC(image.dc);
        int differ = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                differ += image.image.pixel(x, y) != page.pixel(x, y);
        EXPECT_LE(differ, 64);   // at most a seam of rounding between the two ways
    }
}

TEST(GdiPrinter, JobOpensAtTheFirstDrawingAndResolutionIsThePrinters)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // At 600 dots per inch.
    printer.setResolution(600);
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    printer.setOutputFileName(path);
    const HDC dc = CreatePrinterDC(&printer);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
    // The page must be more than 4 inches wide: over 2400 pixels at 600 dots per inch.
    EXPECT_GT(GetDeviceCaps(dc, HORZRES), 8 * 600 / 2);
    // Pixels cannot be read back from a printer context.
    EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);
    // Measuring and setting up draw nothing.
    const HFONT font = Font(QStringLiteral("Arial"), 100);
    SelectObject(dc, font);
    SIZE s;
    EXPECT_TRUE(GetTextExtentPoint32(dc, QStringLiteral("Test"), &s));
    EXPECT_GT(s.cx, 100);
    EXPECT_FALSE(PrinterJobStarted(dc));
    // Ending a job that never started writes no file.
    EndPrinterJob(dc);
    EXPECT_FALSE(QFile::exists(path));
    // The first drawing starts the job.
    TextOut(dc, 100, 100, QStringLiteral("Test"));
    EXPECT_TRUE(PrinterJobStarted(dc));
    EndPrinterJob(dc);
    EXPECT_TRUE(QFile::exists(path));
    // The font is deselected before it is deleted.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    DeleteDC(dc);
}
