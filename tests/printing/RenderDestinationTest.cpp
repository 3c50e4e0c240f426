// The render destination on a 600-dpi recording printer and on the canvas:
// font calibration, fitted text, labelled boxes, legends with their arrows,
// pictures and circles.

#include "PrintingFixture.h"

#include "board/basPosit.h"
#include "model/frmBMP.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"
#include "printing/clsRenderDestination.h"

namespace {

using namespace printingtest;

class RenderDestinationTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        // The base set-up runs first because `dest` binds here to `*printer` at scale 1.0, and
        // every test on `dest` draws onto that recording printer.
        dest.Init(*printer, 1.0);
    }
    // Chooses the call by `cap`. The default `INT32_MAX` runs the uncapped `MultiLineTextAutofit`,
    // and any other value is passed on to `MultiLineTextAutofitWithSize`. Both calls draw in Arial
    // with colour 0x0000FF, and the line count is the list's size narrowed to `int16_t`.
    void Fit(const QStringList& lines, int32_t l, int32_t t, int32_t W, int32_t H, int32_t cap = INT32_MAX)
    {
        // The span views the list's own storage, so `lines` must outlive the call.
        const std::span<const QString> span(lines.constData(), lines.size());
        if (cap == INT32_MAX)
            dest.MultiLineTextAutofit(span, static_cast<int16_t>(lines.size()), QStringLiteral("Arial"), false,
                                      false, l, t, W, H, 0x0000FF);
        else
            dest.MultiLineTextAutofitWithSize(span, static_cast<int16_t>(lines.size()), cap,
                                              QStringLiteral("Arial"), false, false, l, t, W, H, 0x0000FF);
    }
    // The destination under test, bound to the recording printer by `SetUp`.
    clsRenderDestination dest;
};

TEST_F(RenderDestinationTest, PrinterFontsAreCalibratedSoThatTheFittedSizeGivesLinesOfKnownHeight)
{
    EXPECT_DOUBLE_EQ(dest.DPI(), 600.0);
    EXPECT_EQ(printer->ScaleMode(), platform::vbPixels);
    EXPECT_TRUE(printer->FontTransparent());
    // Each target height is requested as `pixels * 0.625` points, so 60 asks for 37.5. The
    // measured height of "Xg" must then fall within 2% plus one pixel, which is ±2.2 for 60 and ±7
    // for 300.
    for (int32_t pixels : {60, 120, 300}) {
        dest.SetFittedFont(QStringLiteral("Times New Roman"), true, false, pixels * 0.625);
        EXPECT_NEAR(printer->TextHeight(QStringLiteral("Xg")), pixels, pixels * 0.02 + 1) << pixels;
    }

    // The canvas counts 96 pixels per inch times the scale, factor 1.
    clsRenderDestination canvas;
    canvas.Init(frmBMP::Default(), 3.0);
    EXPECT_DOUBLE_EQ(canvas.DPI(), 288.0);
    EXPECT_DOUBLE_EQ(canvas.FontFactor(), 1.0);
}

TEST_F(RenderDestinationTest, FittedLinesAreCentredInTheTopOfTheBoxInTheSurfacesColour)
{
    printer->LetForeColor(0x123456);
    // The box spans x 600 to 1800 and y 600 to 1200 in printer pixels. Its centre across is
    // therefore 600 + 1200 / 2 = 1200.
    Fit({"A", "BB", "CCC"}, 600, 600, 1200, 600);
    // H95 = 570, three lines of 190 pixels at fitted size 119.
    const auto texts = printer->Items(Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Each line starts 190 pixels below the one before: 600, 790, 980.
        EXPECT_EQ(Dots(texts[i].y), 600 + 190 * static_cast<int32_t>(i));
        // Recorded x and w are in inches, so multiplying by 600 gives pixels. The line's midpoint
        // must sit within one pixel of 1200.
        EXPECT_NEAR((texts[i].x + texts[i].w / 2) * 600, 1200, 1);
        // The recorded point size is the fitted size times the destination's font factor.
        EXPECT_FLOAT_EQ(texts[i].fontSize, static_cast<float>(119 * dest.FontFactor()));
        EXPECT_EQ(texts[i].color, 0x123456);
    }

    // The canvas at scale 3: a 1-inch box of three lines gives size 57.
    frmBMP& c = frmBMP::Default();
    c.LetScaleMode(platform::vbPixels);
    clsRenderDestination canvas;
    canvas.Init(c, 3.0);
    const QStringList lines{"a", "b", "c"};
    // The box is 400 by 288 pixels, which is one inch high at 288 dpi.
    canvas.MultiLineTextAutofit(lines, 3, QStringLiteral("Arial"), false, false, 0, 0, 400, 288, 0);
    EXPECT_FLOAT_EQ(c.FontSize(), 57.0f);
}

TEST_F(RenderDestinationTest, AWideLineShrinksTheWholeBlockAndACapLimitsTheSize)
{
    Fit({"short", "a much longer line of text than the box allows"}, 0, 0, 600, 600);
    auto texts = printer->Items(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    // The long line decides the size for the whole block, so both lines share it.
    EXPECT_FLOAT_EQ(texts[0].fontSize, texts[1].fontSize);
    EXPECT_LT(texts[0].fontSize, 178 * dest.FontFactor());
    // The long line's width must stay within 95% of the 600-pixel box, which is 570, with one
    // pixel of slack.
    EXPECT_LE(texts[1].w * 600, 570 + 1);

    struct Case {
        int32_t cap;
        float size;
        int32_t pitch;   // pixels between the lines
    };
    for (const Case& c : {Case{50, static_cast<float>(50 * dest.FontFactor()), 80}, Case{0, 1.0f, 0}}) {
        // The items are cleared so that each case counts only its own two texts.
        printer->items.clear();
        Fit({"one", "two"}, 0, 0, 1200, 600, c.cap);
        texts = printer->Items(Kind::Text);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_FLOAT_EQ(texts[0].fontSize, c.size) << c.cap;
        EXPECT_EQ(Dots(texts[1].y) - Dots(texts[0].y), c.pitch) << c.cap;
    }
}

TEST_F(RenderDestinationTest, LabelledBoxFillsExactlyItsRectangleAndAnEmptySlotDrawsNothing)
{
    // An empty slot draws nothing, not even its green fill.
    SetSlot(6, {});
    dest.MultiLineBox(6, QStringLiteral("Arial"), true, false, 1, 1, 2, 0.5, 0, 0x00FF00);
    EXPECT_TRUE(printer->items.empty());

    SetSlot(6, {"Labels for", "Sheet #1"});
    // A fill colour of -1 draws the texts without any filled box.
    dest.MultiLineBox(6, QStringLiteral("Arial"), true, false, 1, 1, 2, 0.5, 0, -1);
    EXPECT_TRUE(printer->Items(Kind::FilledBox).empty());
    EXPECT_EQ(printer->Texts(), (QStringList{"Labels for", "Sheet #1"}));

    printer->items.clear();
    // The box at (1, 1) inches of size 2 by 0.5 covers pixels 600 to 1800 across and 600 to 900
    // down.
    dest.MultiLineBox(6, QStringLiteral("Arial"), true, false, 1, 1, 2, 0.5, 0, 0x00FF00);
    const auto fills = printer->Items(Kind::FilledBox);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(Dots(fills[0].x), 600);
    EXPECT_EQ(Dots(fills[0].y), 600);
    EXPECT_EQ(Dots(fills[0].x + fills[0].w), 1800);
    EXPECT_EQ(Dots(fills[0].y + fills[0].h), 900);
    EXPECT_EQ(fills[0].color, 0x00FF00);

    // Slot 17 is rejected with a `vb::Error`.
    EXPECT_THROW(dest.MultiLineBox(17, QStringLiteral("Arial"), true, false, 1, 1, 2, 0.5, 0, -1), vb::Error);
}

TEST_F(RenderDestinationTest, LegendPlacesArrowAndCaptionByDirection)
{
    // At 600 dpi: caption 60 pixels high (size 38), arrow step 90, arrow
    // square 68; anchor (600, 1200).
    struct Case {
        const char* direction;
        const char* picture;   // "" for none
        int32_t ax, ay;        // arrow's corner
        int32_t tx, ty;        // caption's corner (-1: ends at the arrow)
    };
    // The anchor (1.0, 2.0) inches is pixel (600, 1200). Down moves both arrow and caption up by
    // the 90-pixel step, to 1110. Right places the arrow at 600 − 90 = 510 and ends the caption at
    // the arrow's left edge.
    const Case cases[] = {
        {"UP", "uparrow.bmp", 600, 1200, 690, 1200},
        {"down", "downarrow.bmp", 600, 1110, 690, 1110},
        {"Left", "leftarrow.bmp", 600, 1200, 690, 1200},
        {"NONE", "", 0, 0, 690, 1200},
        {"RIGHT", "rightarrow.bmp", 510, 1200, -1, 1200},
    };
    for (const Case& c : cases) {
        printer->items.clear();
        dest.Legend(1.0f, 2.0f, QString::fromLatin1(c.direction), QStringLiteral("Cut here"), 0x0000FF);
        const auto pics = printer->Items(Kind::Picture);
        const auto texts = printer->Items(Kind::Text);
        ASSERT_EQ(texts.size(), 1u) << c.direction;
        // An empty picture name marks a direction that draws no arrow.
        if (*c.picture) {
            ASSERT_EQ(pics.size(), 1u) << c.direction;
            EXPECT_EQ(Dots(pics[0].x), c.ax) << c.direction;
            EXPECT_EQ(Dots(pics[0].y), c.ay) << c.direction;
            EXPECT_EQ(Dots(pics[0].w), 68);
            EXPECT_EQ(Dots(pics[0].h), 68);
            // The arrow must match its data-folder bitmap pixel for pixel once both are converted
            // to RGB32.
            EXPECT_EQ(pics[0].picture.convertToFormat(QImage::Format_RGB32),
                      QImage(QStringLiteral(VELMORA_DATA_DIR "/") + QLatin1String(c.picture))
                          .convertToFormat(QImage::Format_RGB32))
                << c.direction;
        } else {
            EXPECT_TRUE(pics.empty());
        }
        // A negative `tx` switches the check to the caption's right edge, which must lie within
        // one pixel of the arrow's x.
        if (c.tx >= 0)
            EXPECT_EQ(Dots(texts[0].x), c.tx) << c.direction;
        else
            EXPECT_NEAR((texts[0].x + texts[0].w) * 600, c.ax, 1) << c.direction;
        EXPECT_EQ(Dots(texts[0].y), c.ty) << c.direction;
        EXPECT_TRUE(texts[0].bold);
        EXPECT_EQ(texts[0].fontName, "Arial");
        EXPECT_FLOAT_EQ(texts[0].fontSize, static_cast<float>(38 * dest.FontFactor()));
        EXPECT_EQ(texts[0].color, 0x0000FF);
    }

    // A missing arrow picture leaves the caption alone; an unknown
    // direction ends the program.
    QFile::remove(ProgramFolder() + QStringLiteral("/uparrow.bmp"));
    clsRenderDestination fresh;
    fresh.Init(*printer, 1.0);
    printer->items.clear();
    fresh.Legend(1.0f, 2.0f, QStringLiteral("UP"), QStringLiteral("Fold"), 0);
    EXPECT_TRUE(printer->Items(Kind::Picture).empty());
    EXPECT_EQ(printer->Texts(), QStringList{"Fold"});
    // The queued OK answers the message box shown before `ProgramEnded` is thrown.
    boxes.Queue(platform::vbOK);
    EXPECT_THROW(fresh.Legend(1.0f, 2.0f, QStringLiteral("Sideways"), QStringLiteral("x"), 0), platform::ProgramEnded);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains(QStringLiteral("Unexpected Direction")));
}

TEST_F(RenderDestinationTest, PicturesAndCirclesTakeTheirPlaceInInches)
{
    // An empty path and a missing file are both skipped without drawing anything.
    dest.OutputFromBMP(QString(), 1, 1, 1, 1);
    dest.OutputFromBMP(Games(QStringLiteral("missing.bmp")), 1, 1, 1, 1);
    EXPECT_TRUE(printer->items.empty());

    const QString arrow = ProgramFolder() + QStringLiteral("/uparrow.bmp");
    // At 600 dpi, (0.5, 0.25) inches and size 2 by 1.5 become 300, 150, 1200 and 900 pixels.
    dest.OutputFromBMP(arrow, 0.5, 0.25, 2, 1.5);
    dest.CircleRender(1, 1, 0.5);
    const auto pics = printer->Items(Kind::Picture);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(std::vector<int32_t>({Dots(pics[0].x), Dots(pics[0].y), Dots(pics[0].w), Dots(pics[0].h)}),
              std::vector<int32_t>({300, 150, 1200, 900}));
    const auto circles = printer->Items(Kind::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(std::vector<int32_t>({Dots(circles[0].x), Dots(circles[0].y), Dots(circles[0].w)}),
              std::vector<int32_t>({900, 900, 300}));
    EXPECT_EQ(circles[0].drawWidth, 6);
    EXPECT_EQ(circles[0].color, 0);
}

} // namespace
