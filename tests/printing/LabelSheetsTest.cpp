// The label sheets of editions "2", "5" and "2A" on a 600-dpi recording
// printer: where every title picture, labelled box, legend and sticker
// lands, the progress reported, the temporary title pictures (made fresh,
// gone afterwards) and the label sizes of the settings file.

#include "PrintingFixture.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basQRIM.h"
#include "platform/vbrt.h"
#include "printing/SheetLayouts.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <limits>

namespace {

using namespace printingtest;

// Converts inches to 600-dpi printer dots, rounded to the nearest whole dot, so every position in
// these tests is compared in whole dots; for example Px(0.155) is 93 and Px(1.65) is 990.
int32_t Px(double inches) { return static_cast<int32_t>(std::nearbyint(inches * 600)); }

// Device colours keep red in the low byte, the order HasColour reads them in, so kGreen shows up
// in a painted picture as the pixel value 0xB6DDC7.
constexpr int32_t kBlack = 0x0A0A0A;
constexpr int32_t kGreen = 0xC7DDB6;
constexpr int32_t kRed = 0x2020E0;

// A legend as the sheet names it: the anchor in inches, single precision.
struct Leg {
    QString text;
    // The anchor is held in single precision so that the expected caption position rounds the same
    // way as the sheet's own float coordinates.
    float x, y;
    // When set, the caption is expected 90 dots above the anchor instead of level with it.
    bool down = false;
};

// A box in inches: (x, y) and its size.
struct Box {
    double x, y, w, h;
};

// Fixes the colours, the title slots and the rent values the sheets read, then gives helpers that
// sort the printer's items into pictures, corner stickers and legends and compare them in dots.
class LabelSheetsTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        // Fixed colours let the tests look for exact pixel values in the painted pictures and
        // exact fill colours.
        basQRIM::PrintBlackColor = kBlack;
        basQRIM::GreenSheetColor = kGreen;
        basQRIM::PrintRedColor = kRed;
        // Slot 1 holds two lines; edition "2A" prints them as one line (checked in the
        // settings-file test).
        SetSlot(1, {"River", "Town"});
        SetSlot(2, {"The Trading Game"});
        SetSlot(3, {"Family Edition"});
        SetSlot(6, {"Sheet One"});
        SetSlot(7, {"Sheet Two"});
        SetSlot(9, {"Red Sheet"});
        // Sets each rent to 60 + 10 × index, so the space legend for space 5 reads "$110".
        for (size_t i = 0; i < basPosit::RentTable.size(); ++i)
            basPosit::RentTable[i].Value = static_cast<int16_t>(60 + 10 * i);
    }

    // Pictures painted by the sheet, the legends' arrows (68-pixel squares)
    // left out.
    // The pictures painted, without the legends' arrows and the corner
    // stickers (CornerStickers()).
    std::vector<PrintedItem> Pictures() const
    {
        // Items are returned in printing order, so tests can pair them with expected lists by
        // index.
        std::vector<PrintedItem> out;
        for (const PrintedItem& p : printer->Items(Kind::Picture))
            if (!(Dots(p.w) == 68 && Dots(p.h) == 68) && !IsCornerSticker(p))
                out.push_back(p);
        return out;
    }
    std::vector<PrintedItem> CornerStickers() const
    {
        std::vector<PrintedItem> out;
        for (const PrintedItem& p : printer->Items(Kind::Picture))
            if (IsCornerSticker(p))
                out.push_back(p);
        return out;
    }
    // A 1275-dot square is 2.125 inches on a side at 600 dpi; only corner stickers are matched by
    // this size.
    static bool IsCornerSticker(const PrintedItem& p) { return Dots(p.w) == 1275 && Dots(p.h) == 1275; }
    // The corner stickers 0, 1 and 2 along the foot of both green sheets.
    void ExpectCornerStickers() const
    {
        // Exactly three stickers are required before their positions are checked, so a missing
        // sticker stops the helper instead of indexing past the end.
        const auto corners = CornerStickers();
        ASSERT_EQ(corners.size(), 3u);
        // The stickers are set 2.336 inches apart, and all of them sit on the same line at 7.8125
        // inches.
        const double x[3] = {0.6496, 2.9856, 5.3216};
        for (size_t i = 0; i < corners.size(); ++i)
            EXPECT_EQ(std::vector<int32_t>({Dots(corners[i].x), Dots(corners[i].y)}),
                      std::vector<int32_t>({Px(x[i]), Px(7.8125)}))
                << i;
    }

    // The legends printed, in order, against the expected ones: caption 90
    // pixels right of the anchor ("down": and 90 pixels above it). Texts of
    // the labelled boxes are left out.
    void ExpectLegends(const std::vector<Leg>& expected) const
    {
        // The texts printed inside labelled boxes are dropped here, so only legend captions are
        // left to compare in order.
        const QStringList boxTexts{"Sheet One", "Sheet Two", "Red Sheet", "Family Edition", "The Trading Game"};
        std::vector<PrintedItem> legends;
        for (const PrintedItem& t : printer->Items(Kind::Text))
            if (!boxTexts.contains(t.text))
                legends.push_back(t);
        // The count must match first; the loop below compares by index and depends on the printing
        // order.
        ASSERT_EQ(legends.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const Leg& e = expected[i];
            EXPECT_EQ(legends[i].text, e.text) << i;
            // A legend anchored at 0.155 inches is expected at 93 + 90 = 183 dots.
            EXPECT_EQ(Dots(legends[i].x), Px(e.x) + 90) << i << " " << e.text.toStdString();
            EXPECT_EQ(Dots(legends[i].y), Px(e.y) - (e.down ? 90 : 0)) << i << " " << e.text.toStdString();
            EXPECT_TRUE(legends[i].bold);
            EXPECT_EQ(legends[i].color, kBlack);
        }
    }

    // The right and bottom edges are expected at Px(x) + Px(w), with each part rounded on its own,
    // rather than at Px(x + w); the two can differ by one dot.
    static void ExpectAt(const PrintedItem& it, const Box& b, const std::string& what)
    {
        // Comparing all four edges as one vector reports every edge of a misplaced item in a
        // single failure.
        EXPECT_EQ(std::vector<int32_t>({Dots(it.x), Dots(it.y), Dots(it.x + it.w), Dots(it.y + it.h)}),
                  std::vector<int32_t>({Px(b.x), Px(b.y), Px(b.x) + Px(b.w), Px(b.y) + Px(b.h)}))
            << what;
    }

    // Nothing printed beyond the page (Letter, portrait or landscape).
    void ExpectOnPage(double pageW, double pageH) const
    {
        // Covers every printed item, texts and fills included, not only pictures.
        for (const PrintedItem& it : printer->items) {
            EXPECT_GE(it.x, 0) << it.text.toStdString();
            EXPECT_GE(it.y, 0) << it.text.toStdString();
            // The small tolerance allows an edge computed in floating point to land exactly on the
            // page border.
            EXPECT_LE(it.x + it.w, pageW + 1e-9) << it.text.toStdString();
            EXPECT_LE(it.y + it.h, pageH + 1e-9) << it.text.toStdString();
        }
    }

    QStringList TempFiles() const
    {
        // Picks up the temporary title pictures of both green and red sheets. QDir sorts by name
        // by default, so the list is alphabetical, not in the order the files were made.
        return QDir(GamesFolder()).entryList({"*.temp", "Red*.bmp"}, QDir::Files);
    }

    // A stale picture of another game: a blue square.
    void PlaceStale(const QString& name) const
    {
        // Blue appears on none of the sheets' own colours, so any blue pixel in a printed picture
        // means a stale file was used.
        QImage blue(8, 8, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        ASSERT_TRUE(blue.save(Games(name), "BMP"));
    }

    static bool HasColour(const QImage& img, int32_t deviceColour)
    {
        // Reorders the device colour into a Qt pixel: kRed 0x2020E0 becomes qRgb(0xE0, 0x20,
        // 0x20). Only the low 24 bits are compared, so alpha is ignored.
        const QRgb want = qRgb(deviceColour & 0xFF, (deviceColour >> 8) & 0xFF, (deviceColour >> 16) & 0xFF);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF))
                    return true;
        return false;
    }

    // The corner stickers' legends of both green sheets.
    static std::vector<Leg> CornerLegends()
    {
        // The caption line sits below the stickers, one sticker size lower than their top at
        // 7.8125 inches.
        const float y = static_cast<float>(7.8125 + basQRIM::LayoutDimensions.CornerStickerSize);
        return {{"'Start' Board Corner", 0.6496f, y},
                {"'Lose A Turn' Board Corner", 2.9856f, y},
                {"'Free Space' Board Corner", 5.3216f, y}};
    }
};

const QString kCut = QStringLiteral(
    "CUT ALONG THE LINES & PEEL AND STICK EACH TO THE APPROPRIATE GAME BOX OR BOARD SPACE.");
const QString kCutRed =
    QStringLiteral("CUT ALONG THE LINES. THEN PEEL & STICK EACH TO THE APPROPRIATE SPACE ON THE GAME BOX");

TEST_F(LabelSheetsTest, GreenSheetOnePaintsItsFourTitlePicturesAtTheirBoxes)
{
    // Takes a snapshot of the games folder when the first item prints, which shows which temporary
    // pictures exist while the sheet is printing.
    QStringList during;
    printer->onItem = [&](const PrintedItem&) {
        if (during.isEmpty())
            during = TempFiles();
    };
    ASSERT_TRUE(SheetLayouts::GreenSheet1(progress));

    EXPECT_EQ(progress.values, (std::vector<int32_t>{50, 300, 400, 500, 525, 550, 575, 475, 500, 525, 550, 575, 600,
                                                     625, 700, 725, 750, 850, 900, 950, -1}));
    // B1 game name, B2 subtitle, B3 second subtitle, ML its block.
    struct Expected {
        char source;
        Box box;
    };
    // Twelve pictures in printing order, made from four sources: title slots 1, 2 and 3 and the
    // block made from slot 3 ('M').
    const Expected expected[] = {
        {'1', {0.155, 0.5, 7.69, 1.436}},     {'3', {0.2795, 2.125, 7.441, 0.319}},
        {'1', {0.2795, 2.625, 3.57, 0.723}},  {'1', {4.1505, 2.625, 3.57, 0.723}},
        {'3', {0.2795, 3.5625, 5.43, 0.238}}, {'3', {0.2795, 4.0625, 5.43, 0.238}},
        {'M', {5.9645, 3.5625, 1.756, 0.571}}, {'M', {5.9645, 4.3, 1.756, 0.571}},
        {'1', {0.2795, 5.01, 3.336, 0.667}},  {'1', {4.3845, 5.01, 3.336, 0.667}},
        {'1', {0.3625, 5.8501, 5.6, 1.054}},  {'2', {0.3625, 7.0125, 7.275, 0.49}},
    };
    const auto pics = Pictures();
    ASSERT_EQ(pics.size(), std::size(expected));
    // Keeps the first image seen for each source; every later picture from that source must be
    // identical to it.
    std::map<char, QImage> sources;
    for (size_t i = 0; i < pics.size(); ++i) {
        ExpectAt(pics[i], expected[i].box, std::to_string(i));
        // emplace keeps the existing entry, so it->second is always the first picture seen for
        // that source.
        auto [it, first] = sources.emplace(expected[i].source, pics[i].picture);
        EXPECT_TRUE(it->second == pics[i].picture) << i;   // the same file each time
    }
    // Exactly four distinct source images, which matches the four temporary files seen while
    // printing.
    ASSERT_EQ(sources.size(), 4u);
    ExpectCornerStickers();
    // The block at the item's proportions; all black on the sheet's green.
    EXPECT_NEAR(sources['M'].width() / double(sources['M'].height()), 1.75 / 0.571, 0.02);
    for (auto& [source, img] : sources) {
        EXPECT_TRUE(HasColour(img, kBlack)) << source;
        // The top-left pixel is background, and 0xB6DDC7 is kGreen after HasColour's reordering.
        EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFFu, 0xB6DDC7u) << source;
    }

    // The identification box is the sheet's only filled box, painted in the sheet's green.
    const auto fills = printer->Items(Kind::FilledBox);
    ASSERT_EQ(fills.size(), 1u);
    ExpectAt(fills[0], {3.01, 4.375, 1.625, 0.5}, "identification box");
    EXPECT_EQ(fills[0].color, kGreen);

    std::vector<Leg> legends = {
        {kCut, 0.155f, 0.25f},
        {"Box Top Title", 0.155f, 1.956f},
        {"Box Top Second Subtitle", 0.2975f, 2.474f},
        {"Box Top Long Side Title", 0.2975f, 3.368f},
        {"Box Top Long Side Title", 4.1505f, 3.368f},
        {"Box Top Long Side Second Subtitle", 0.2795f, 3.8205f},
        {"Box Top Long Side Second Subtitle", 0.2795f, 4.3205f},
        {"Box Short Side 2nd Subtitle", 5.9645f, 4.1545f},
        {"Box Short Side 2nd Subtitle", 5.9645f, 4.892f},
        {"Box Top Short Side Title", 0.2795f, 5.697f},
        {"Box Top Short Side Title", 4.3845f, 5.697f},
        {"Game Board Title", 5.9825f, 6.4876f},
        {"Game Board Subtitle", 0.3625f, 7.5225f},
    };
    for (const Leg& l : CornerLegends())
        legends.push_back(l);
    ExpectLegends(legends);
    EXPECT_TRUE(printer->Texts().contains("Sheet One"));
    ExpectOnPage(8.5, 11);

    // All four pictures exist together once printing starts, and none remain once the sheet
    // returns.
    EXPECT_EQ(during, (QStringList{"TempBMP1.temp", "TempBMP2.temp", "TempBMP3.temp", "TempBMP3ML.temp"}));
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(LabelSheetsTest, ATitlePictureThatCannotBeWrittenEndsTheSheetBeforeItPrints)
{
    struct Case {
        // A folder with the picture's file name makes saving that file fail.
        const char* blocked;   // a folder in the way of this picture
        const char* entry;
        std::vector<int32_t> progress;
        bool red;
    };
    const Case cases[] = {
        {"TempBMP1.temp", "frmQrimPrint!GreenSheet1", {50}, false},
        {"TempBMP3ML.temp", "frmQrimPrint!GreenSheet1", {50, 300, 400, 500}, false},
        {"RedSingle.bmp", "frmQrimPrint!RedSheet", {}, true},
        {"RedMulti.bmp", "frmQrimPrint!RedSheet", {250}, true},
    };
    for (const Case& c : cases) {
        // The folder is made fresh for each case and removed at its end, so each case blocks
        // exactly one picture.
        ASSERT_TRUE(QDir(GamesFolder()).mkdir(c.blocked));
        progress.values.clear();
        // A failed write must throw vb::Error naming the routine; a normal return is reported as a
        // failure.
        try {
            c.red ? SheetLayouts::RedSheet(progress) : SheetLayouts::GreenSheet1(progress);
            ADD_FAILURE() << c.blocked;
        } catch (const vb::Error& e) {
            EXPECT_TRUE(e.Description().contains(c.entry)) << c.blocked;
        }
        // Progress stops at the last step reached before the failed write; for the red sheet's
        // first picture no step is reported at all.
        EXPECT_EQ(progress.values, c.progress) << c.blocked;
        // Nothing at all reaches the printer, so a failure never leaves a half-printed sheet.
        EXPECT_TRUE(printer->items.empty()) << c.blocked;
        ASSERT_TRUE(QDir(GamesFolder()).rmdir(c.blocked));
    }
}

TEST_F(LabelSheetsTest, GreenSheetTwoLaysTheSpacesOutRightToLeftAroundTheIdentificationBox)
{
    // The program's own sizes, and the edition-"8" sizes of a program set to
    // another edition. Five columns of 1.65 inches from 0.4005 would end
    // past the Letter page's 8.5 inches, so that grid is centred instead.
    struct Case {
        double W, H, left;
    };
    // With 1.65-inch columns, five columns from 0.125 end at 8.375 inches, inside the page; with
    // 1.36-inch columns from 0.4005 they end at 7.2005.
    for (const Case c : {Case{1.65, 1.83, 0.125}, Case{1.36, 2.125, 0.4005}}) {
        SCOPED_TRACE(c.W);
        // Clears the printer and the progress record so the second case is checked on its own
        // output.
        printer->items.clear();
        progress.values.clear();
        basQRIM::LayoutDimensions.SpaceStickerWidth = c.W;
        basQRIM::LayoutDimensions.SpaceStickerHeight = c.H;
        SheetLayouts::GreenSheet2(progress);

        // The expected positions are built from the sizes rounded to float, as the sheet's legend
        // anchors are.
        const float W = static_cast<float>(c.W), H = static_cast<float>(c.H);
        std::vector<int32_t> steps;
        // This gives 26 steps of 30, from 20 to 770, followed by the closing steps and a final -1.
        for (int32_t p = 20; p <= 770; p += 30)
            steps.push_back(p);
        for (int32_t p : {800, 825, 850, 875, 900, -1})
            steps.push_back(p);
        EXPECT_EQ(progress.values, steps);

        // The extra 0.2 inch between rows 0 and 1, and between rows 2 and 3, leaves room for the
        // two legend rows placed in each of those gaps.
        const double rowY[5] = {0.275, H + 0.475, 2 * H + 0.475, 3 * H + 0.675, 4 * H + 0.675};
        // Column 0 is the leftmost; stickers are counted from column 4, on the right.
        auto col = [&](int column) { return column * double(W) + c.left; };
        const auto fills = printer->Items(Kind::FilledBox);
        ASSERT_EQ(fills.size(), 1u);
        // The identification box sits inside the middle cell of row 1, inset 0.1 inch on each side
        // and 0.5 inch down from the row's top, with a height of 0.75 inch.
        ExpectAt(fills[0], {col(2) + 0.1, rowY[1] + 0.5, W - 0.2, 0.75}, "identification box");
        EXPECT_EQ(fills[0].color, kGreen);

        // The 24 space stickers, W x H each, row by row from the right, the
        // identification box's cell left out.
        const auto stickers = Pictures();
        // 5 rows × 5 columns minus the identification box's cell gives 24 stickers.
        ASSERT_EQ(stickers.size(), 24u);
        size_t n = 0;
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 5; ++k)
                if (!(r == 1 && k == 2)) {
                    // The k-th sticker of a row goes in column 4 - k, so the first sticker printed
                    // in each row is the rightmost.
                    ExpectAt(stickers[n], {col(4 - k), rowY[r], c.W, c.H}, std::to_string(n));
                    ++n;
                }

        // Columns 4 to 0 of each legend row; 3, 10, 17 and 24 have none.
        struct Row {
            double y;
            bool centred, down;
            std::array<int, 5> spaces;   // -1: none in that column
        };
        // Each entry lists the space numbers for columns 4 down to 0; centred rows place the
        // caption at the middle of the column, the others at its left edge.
        const Row rows[] = {
            {H + 0.32, true, false, {0, 1, 2, 4, 5}},
            {H + 0.43, false, true, {6, 7, -1, 8, 9}},
            {3 * H + 0.52, true, false, {11, 12, 13, 14, 15}},
            {3 * H + 0.63, false, true, {16, 18, 19, 20, 21}},
            {5 * H + 0.72, false, false, {22, 23, 25, 26, 27}},
        };
        std::vector<Leg> legends;
        for (const Row& r : rows)
            for (int k = 0; k < 5; ++k) {
                const int s = r.spaces[static_cast<size_t>(k)];
                if (s < 0)
                    continue;
                // Spaces 1 and 26 are named; every other space is labelled with its rent from
                // SetUp, so space 13 reads "$190".
                const QString text = s == 1    ? QStringLiteral("Utility Co.")
                                     : s == 26 ? QStringLiteral("Transportation Co.")
                                               : QStringLiteral("$%1").arg(60 + 10 * s);
                legends.push_back({text, static_cast<float>(col(4 - k) + (r.centred ? W / 2.0 : 0)),
                                   static_cast<float>(r.y), r.down});
            }
        ExpectLegends(legends);
        // (Only the program's own sizes are printed on this sheet: edition
        // "8" prints its own sticker sheets.)
        if (c.W == 1.65)
            ExpectOnPage(8.5, 11);
    }
}

TEST_F(LabelSheetsTest, RedSheetPaintsTheSubtitleOnRedWhileItsPicturesLieInTheGamesFolder)
{
    QStringList during;
    printer->onItem = [&](const PrintedItem&) {
        if (during.isEmpty())
            during = TempFiles();
    };
    // Orientation 2 is checked below as an 11 × 8.5-inch page.
    printer->LetOrientation(2);
    ASSERT_TRUE(SheetLayouts::RedSheet(progress));

    // The red sheet starts its progress at 250, and no step comes before it, unlike the green
    // sheets.
    EXPECT_EQ(progress.values, (std::vector<int32_t>{250, 500, 600, 650, 700, 750, 800, 850, -1}));
    const Box boxes[] = {{0.3, 3.5, 9.753, 0.618},
                         {1.25, 4.5, 3.583, 0.936},
                         {6.0, 4.5, 3.583, 0.936},
                         {2.0, 6.0, 1.852, 0.627},
                         {6.5, 6.0, 1.852, 0.627}};
    const auto pics = Pictures();
    ASSERT_EQ(pics.size(), std::size(boxes));
    for (size_t i = 0; i < pics.size(); ++i) {
        ExpectAt(pics[i], boxes[i], std::to_string(i));
        // Picture 0 comes from one file, and pictures 1 to 4 all share a second file.
        EXPECT_TRUE(pics[i].picture == pics[i == 0 ? 0 : 1].picture) << i;
        EXPECT_TRUE(HasColour(pics[i].picture, kBlack)) << i;
        // 0xE02020 is kRed after HasColour's reordering, so every picture is painted on red.
        EXPECT_EQ(pics[i].picture.pixel(0, 0) & 0xFFFFFFu, 0xE02020u) << i;
    }
    const auto fills = printer->Items(Kind::FilledBox);
    ASSERT_EQ(fills.size(), 1u);
    ExpectAt(fills[0], {4.5, 2.25, 1.625, 0.5}, "identification box");
    EXPECT_EQ(fills[0].color, kRed);
    ExpectLegends({{"Box Top Subtitle", 0.3f, 4.168f},
                   {"Box Long Side Subtitle", 1.25f, 5.486f},
                   {"Box Long Side Subtitle", 6.0f, 5.486f},
                   {"Box Short Side Subtitle", 2.0f, 6.677f},
                   {"Box Short Side Subtitle", 6.5f, 6.677f},
                   {kCutRed, 2.5f, 7.5f}});
    ExpectOnPage(11, 8.5);

    // Both red pictures exist while printing. The list is alphabetical, not in the order the files
    // were made.
    EXPECT_EQ(during, (QStringList{"RedMulti.bmp", "RedSingle.bmp"}));
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(LabelSheetsTest, LabelSizeSettingsAreTwoNumbersOfAtMostElevenInchesElseTheDefault)
{
    // NaN in a case marks input that must fall back to the default size.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* text;
        const char* lowered;
        double w, h;   // nan: the default 4.78 x 0.78
    };
    const Case cases[] = {
        {"5X1", "5x1", 5, 1},
        {" 2.5 x 0.25 ", " 2.5 x 0.25 ", 2.5, 0.25},
        {"11x11", "11x11", 11, 11},
        {"5x", "5x", nan, nan},
        {"x1", "x1", nan, nan},
        {"big", "big", nan, nan},
        {"4.78 by 0.78", "4.78 by 0.78", nan, nan},
        {"1x2x3", "1x2x3", nan, nan},
        {"0x1", "0x1", nan, nan},
        {"-2x1", "-2x1", nan, nan},
        {"12x1", "12x1", nan, nan},
        {"1x1e300", "1x1e300", nan, nan},
        {"inf x 1", "inf x 1", nan, nan},
        {"1 x NaN", "1 x nan", nan, nan},
        {"", "", nan, nan},
    };
    for (const Case& c : cases) {
        QString text = QString::fromLatin1(c.text);
        // Starting from -1 shows that both values are always written, whether the text is accepted
        // or the default is used.
        double w = -1, h = -1;
        // Only a positive pair of numbers joined by one "x", each at most 11 inches, is accepted;
        // "11x11" passes, while zero, negatives, 12, 1e300, inf, NaN, a third number or a missing
        // number all give 4.78 × 0.78.
        SheetLayouts::FactorDimensionString(text, w, h, QStringLiteral("4.78x0.78"));
        // The text is lowercased in place even when it is rejected, and surrounding spaces are
        // kept, as the " 2.5 x 0.25 " case shows.
        EXPECT_EQ(text, QString::fromLatin1(c.lowered));
        EXPECT_DOUBLE_EQ(w, std::isnan(c.w) ? 4.78 : c.w) << c.text;
        EXPECT_DOUBLE_EQ(h, std::isnan(c.h) ? 0.78 : c.h) << c.text;
    }
}

TEST_F(LabelSheetsTest, EditionTwoAGreenSheetSizesItsLabelsFromTheSettingsFile)
{
    // One usable setting, one that is not a number and one wider than 11 inches; BoxSide2ndSub is
    // left unset.
    basCommon::WriteIniString("BoxTopTitle", "5X1");
    basCommon::WriteIniString("BoxTop2ndSubtitle", "nan x 1");
    basCommon::WriteIniString("BoxSideTitle", "12x0.5");
    SheetLayouts::GreenSheet1a(progress);

    // A usable setting is used; a bad one gives the default and stays; a
    // missing one gives the default, which is written.
    EXPECT_EQ(basCommon::GetIniString("BoxTopTitle"), "5X1");
    EXPECT_EQ(basCommon::GetIniString("BoxTop2ndSubtitle"), "nan x 1");
    EXPECT_EQ(basCommon::GetIniString("BoxSideTitle"), "12x0.5");
    // The missing setting is written back with its default, while the two bad settings keep their
    // text.
    EXPECT_EQ(basCommon::GetIniString("BoxSide2ndSub"), "1.74x0.53");
    // The two rejected settings fall back to defaults: 4.46 × 0.195 for the subtitle and 3.337 ×
    // 0.66 for the side title.
    const double W1 = 5, H1 = 1, W2 = 4.46, H2 = 0.195, W3 = 3.337, H3 = 0.66, W4 = 1.74, H4 = 0.53;

    EXPECT_EQ(progress.values, (std::vector<int32_t>{50, 300, 400, 425, 475, 500, 525, 550, 575, 600, 625, 650, 675,
                                                     700, 725, 850, 900, 950, -1}));
    // Single lines: the box filled, the slot's line picture over its inside
    // (margin kept free); multi-line boxes filled under their text.
    struct Label {
        char slot;   // the line picture painted; ' ' for a multi-line box
        Box box;
        double margin;
    };
    // Thirteen filled boxes in printing order; each box with a line picture is followed by that
    // picture, inset by its margin.
    const Label labels[] = {
        {'1', {0.155, 0.5, W1, H1}, 0},          {'3', {0.2795, 2.125, W2, H2}, 0},
        {'1', {0.2795, 2.625, W3, H3}, 0.02},    {'1', {4.1505, 2.625, W3, H3}, 0.02},
        {'1', {0.2795, 5.01, W3, H3}, 0.02},     {'1', {4.3845, 5.01, W3, H3}, 0.02},
        {' ', {0.2795, 3.5625, W4, H4}, 0},      {' ', {0.2795, 4.3, W4, H4}, 0},
        {' ', {5.9645, 3.5625, W4, H4}, 0},      {' ', {5.9645, 4.3, W4, H4}, 0},
        {' ', {3.01, 4.375, 1.625, 0.5}, 0},     {'1', {0.3625, 5.8501, 5.6, 1.054}, 0.05},
        {'2', {0.3625, 7.0125, 7.275, 0.49}, 0.05},
    };
    const auto fills = printer->Items(Kind::FilledBox);
    const auto pics = Pictures();
    // Pictures are counted only for the non-blank slots, using their own index p, because
    // multi-line boxes print text and no picture.
    ASSERT_EQ(fills.size(), std::size(labels));
    std::map<char, QImage> lines;
    size_t p = 0;
    for (size_t i = 0; i < std::size(labels); ++i) {
        const Label& l = labels[i];
        ExpectAt(fills[i], l.box, std::to_string(i));
        EXPECT_EQ(fills[i].color, kGreen);
        if (l.slot == ' ')
            continue;
        ASSERT_LT(p, pics.size());
        // With a 0.02-inch margin, m is 12 dots, so a 3.337-inch box (2002 dots) holds a picture
        // 1978 dots wide.
        const int32_t m = Px(l.margin);
        EXPECT_EQ(std::vector<int32_t>({Dots(pics[p].x), Dots(pics[p].y), Dots(pics[p].w), Dots(pics[p].h)}),
                  std::vector<int32_t>({Px(l.box.x) + m, Px(l.box.y) + m, Px(l.box.w) - 2 * m, Px(l.box.h) - 2 * m}))
            << i;
        auto [it, first] = lines.emplace(l.slot, pics[p].picture);
        EXPECT_TRUE(it->second == pics[p].picture) << i;
        ++p;
    }
    // Every picture must match a labelled box; an extra picture would leave p short of the total.
    EXPECT_EQ(p, pics.size());
    // Every title line printed, the subtitle's too, black on green; the game
    // name's line break is a blank (one line of text, as wide as it is).
    ASSERT_EQ(lines.size(), 3u);
    for (auto& [slot, img] : lines) {
        EXPECT_TRUE(HasColour(img, kBlack)) << slot;
        EXPECT_TRUE(HasColour(img, kGreen)) << slot;
    }
    // The two lines of slot 1 produce a picture only 200 dots tall, the height of a single line.
    EXPECT_EQ(lines['1'].height(), 200);

    std::vector<Leg> legends = {
        {kCut, 0.155f, 0.25f},
        {"Box Top Title", 0.155f, 1.52f},
        {"Box Top Second Subtitle", 0.2975f, float(2.155 + H2)},
        {"Box Side Title", 0.2975f, float(2.645 + H3)},
        {"Box Side Title", 4.1505f, float(2.645 + H3)},
        {"Box Side Title", 0.2795f, float(5.03 + H3)},
        {"Box Side Title", 4.3845f, float(5.03 + H3)},
        {"Box Side 2nd Subtitle", 0.2795f, float(3.5825 + H4)},
        {"Box Side 2nd Subtitle", 0.2795f, float(4.32 + H4)},
        {"Box Side 2nd Subtitle", 5.9645f, float(3.5825 + H4)},
        {"Box Side 2nd Subtitle", 5.9645f, float(4.32 + H4)},
        {"Game Board Title", 5.9825f, 6.4876f},
        {"Game Board Subtitle", 0.3625f, 7.5225f},
    };
    for (const Leg& l : CornerLegends())
        legends.push_back(l);
    ExpectLegends(legends);
    ExpectCornerStickers();
    ExpectOnPage(8.5, 11);
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(LabelSheetsTest, EditionTwoARedSheetSizesItsLabelsAndPrintsTheSubtitleLine)
{
    // Only the side label size is set; the box-top size is left unset so that its default gets
    // written.
    basCommon::WriteIniString("BoxTop2ndSubTitleRed", "2x0.75");
    printer->LetOrientation(2);
    SheetLayouts::RedSheetA(progress);

    // The missing box-top setting is written back with its default.
    EXPECT_EQ(basCommon::GetIniString("BoxTopSubTitleRed"), "5.91x0.36");
    EXPECT_EQ(progress.values, (std::vector<int32_t>{50, 150, 300, 450, 600, 800, -1}));
    // Four side labels of the configured 2 × 0.75 inches, then the identification box, all filled
    // in red.
    const Box boxes[] = {{2.1, 3.5, 5.91, 0.36}, {2.0, 4.5, 2, 0.75}, {6.5, 4.5, 2, 0.75},
                         {2.0, 6.0, 2, 0.75},    {6.5, 6.0, 2, 0.75}, {4.5, 2.25, 1.625, 0.5}};
    const auto fills = printer->Items(Kind::FilledBox);
    ASSERT_EQ(fills.size(), std::size(boxes));
    for (size_t i = 0; i < fills.size(); ++i) {
        ExpectAt(fills[i], boxes[i], std::to_string(i));
        EXPECT_EQ(fills[i].color, kRed);
    }
    // The subtitle's line over the box-top label, black on red.
    const auto pics = Pictures();
    ASSERT_EQ(pics.size(), 1u);
    // The subtitle line is inset 0.02 inch within the 5.91 × 0.36-inch box-top label.
    ExpectAt(pics[0], {2.12, 3.52, 5.87, 0.32}, "box-top subtitle");
    EXPECT_TRUE(HasColour(pics[0].picture, kBlack));
    EXPECT_TRUE(HasColour(pics[0].picture, kRed));
    // The side labels in italic Times, the subtitle's one line each.
    int sides = 0;
    // The side labels are excluded from the legends by ExpectLegends, so their font is checked
    // here on its own.
    for (const PrintedItem& t : printer->Items(Kind::Text))
        if (t.text == "The Trading Game") {
            ++sides;
            EXPECT_TRUE(t.italic);
            EXPECT_FALSE(t.bold);
        }
    EXPECT_EQ(sides, 4);
    ExpectLegends({{"Box Top Subtitle", 2.1f, float(3.55 + 0.36)},
                   {"Box Side Subtitle", 2.0f, 5.3f},
                   {"Box Side Subtitle", 6.5f, 5.3f},
                   {"Box Side Subtitle", 2.0f, 6.8f},
                   {"Box Side Subtitle", 6.5f, 6.8f},
                   {kCutRed, 2.5f, 7.5f}});
    ExpectOnPage(11, 8.5);
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(LabelSheetsTest, EditionTwoATitleLinesAreMadeFreshSoNoLabelPrintsAnOlderPicture)
{
    // Pictures left from another game, one under another case of its name;
    // this game has no subtitle.
    for (const char* name : {"TempBMP1.temp", "tempbmp2.temp", "TempBMP3.temp"})
        PlaceStale(QLatin1String(name));
    // With no subtitle, slot 2 has nothing to render, so a picture under its name could only come
    // from a stale file.
    SetSlot(2, {});
    SheetLayouts::GreenSheet1a(progress);
    // A stale file is placed again between the two sheets, so the red sheet faces one too.
    PlaceStale(QStringLiteral("TEMPBMP2.TEMP"));
    printer->LetOrientation(2);
    SheetLayouts::RedSheetA(progress);

    const auto pics = Pictures();
    ASSERT_FALSE(pics.empty());
    // HasColour(…, 0xFF0000) looks for qRgb(0, 0, 255), the blue of PlaceStale's squares.
    for (const PrintedItem& p : pics)
        EXPECT_FALSE(HasColour(p.picture, 0xFF0000)) << p.x << ", " << p.y;
    // The name filter "*.temp" matches without regard to case, so an empty list means the stale
    // files are gone as well.
    EXPECT_TRUE(TempFiles().isEmpty());
}

} // namespace
