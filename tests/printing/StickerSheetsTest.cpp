// The sticker sheets of edition "8" on a 600-dpi recording printer: the
// space mapping of both board halves, the full spaces' columns and rows,
// the titles or corner stickers below them, the box labels and the token
// stickers with their circles, the progress reported, and the temporary
// files.

#include "PrintingFixture.h"

#include "board/basPosit.h"
#include "foundation/basQRIM.h"
#include "platform/SafeFile.h"
#include "printing/SheetLayouts.h"

#include <QDir>
#include <QFileInfo>

namespace {

using namespace printingtest;

// A rectangle in inches, compared with recorded items after rounding.
struct Box {
    double x, y, w, h;
};

// A recorded item's rectangle in 600-dpi pixels.
std::vector<int32_t> Rect(const PrintedItem& it) { return {Dots(it.x), Dots(it.y), Dots(it.w), Dots(it.h)}; }
// Inches to 600-dpi pixels as the sheets round them (halves to even).
int32_t Nearest600(double inches) { return static_cast<int32_t>(std::nearbyint(inches * 600)); }
// Each side is rounded separately. For example, row 1's top of 2.8625 inches is 1717.5 pixels,
// which rounds to the even 1718.
std::vector<int32_t> Rect(const Box& b) { return {Nearest600(b.x), Nearest600(b.y), Nearest600(b.w), Nearest600(b.h)}; }

// The red byte of a picture's pixel.
int Red(const QImage& img, int x, int y) { return qRed(img.pixel(x, y)); }

class StickerSheetsTest : public PrintingTest {
protected:
    // Configures the green sheet colour, the two special texts and the 28 spaces and 6 tokens. It
    // also sets the sticker size, 1.36 by 2.125 inches, used by the sheets.
    void SetUp() override
    {
        PrintingTest::SetUp();
        basQRIM::GreenSheetColor = 0x00C0A0;
        basPosit::SpecialTexts[1].Text = QStringLiteral("Velmora");
        basPosit::SpecialTexts[2].Text = QStringLiteral("The Game of\r\nOld Harbour Town");
        // Each space and token tells its number by the red of its band or
        // disc (device colours hold red in the low byte).
        for (int16_t i = 0; i < 28; ++i) {
            C_Space& s = basPosit::Spaces(i);
            s.Font().Load(QStringLiteral("Arial"), false, true, 20);
            s.LetTextAll(QStringLiteral("Space %1").arg(i));
            s.LetTextSize(0.02f);
            // `i * 9` is at most 243, so it fits the low byte. The red of the band then tells
            // which space was drawn.
            s.SpaceColor = 0x325000 | (i * 9);
        }
        for (int16_t t = 0; t < 6; ++t)
            basPosit::Tokens(t).BackColor = 0x00A000 | (t * 40);
        basQRIM::LayoutDimensions.SpaceStickerWidth = 1.36;
        basQRIM::LayoutDimensions.SpaceStickerHeight = 2.125;
    }
    void TearDown() override
    {
        // Removing the hook keeps an injected file fault from reaching later tests.
        platform::SetFileFaultHook(nullptr);
        PrintingTest::TearDown();
    }
    // Pictures other than the legends' arrows (68 pixels square).
    std::vector<PrintedItem> Pictures() const
    {
        // Arrows are recognised by size alone, so any other picture 68 pixels square would be
        // dropped as well.
        std::vector<PrintedItem> out;
        for (const PrintedItem& p : printer->Items(Kind::Picture))
            if (!(Dots(p.w) == 68 && Dots(p.h) == 68))
                out.push_back(p);
        return out;
    }
    QStringList Temps() const
    {
        // Leftover `.temp` files in the games folder would mean a sheet failed to clean up its
        // intermediate pictures.
        return QDir(GamesFolder()).entryList({QStringLiteral("*.temp")}, QDir::Files);
    }
};

TEST_F(StickerSheetsTest, SheetCellsMapToTheBoardsSpaces)
{
    struct Case {
        int16_t side, row;
        std::vector<int16_t> spaces;   // columns 0 to 5
    };
    // Side 0 row 0 runs from 13 down to 7, skipping 10. Row 1 runs from 6 down to 0, skipping 3.
    // Side 1 gives the same pattern shifted by 14. Row 5 maps like row 1.
    for (const Case& c : {Case{0, 0, {13, 12, 11, 9, 8, 7}}, Case{0, 1, {6, 5, 4, 2, 1, 0}},
                          Case{1, 0, {27, 26, 25, 23, 22, 21}}, Case{1, 1, {20, 19, 18, 16, 15, 14}},
                          Case{0, 5, {6, 5, 4, 2, 1, 0}}}) {
        for (int16_t col = 0; col < 6; ++col)
            EXPECT_EQ(SheetLayouts::GetSpaceFromArrayCoordinates(c.side, c.row, col), c.spaces[col])
                << c.side << " " << c.row << " " << col;
    }
    // Out-of-range columns still return a space: column 6 gives 0, and column −1 on side 1, row 1
    // gives 14.
    EXPECT_EQ(SheetLayouts::GetSpaceFromArrayCoordinates(0, 0, 6), 0);
    EXPECT_EQ(SheetLayouts::GetSpaceFromArrayCoordinates(1, 1, -1), 14);
}

TEST_F(StickerSheetsTest, SpaceSheetsPrintTwelveFullSpacesThenCornersOrTitles)
{
    struct Case {
        int16_t half;
        bool corners, titles;
        std::vector<int16_t> spaces;
        std::vector<Box> below;   // what follows the spaces
        std::vector<int32_t> progress;
        QStringList legends;
    };
    // One progress step of 50 per full space, 50 through 650. `with` appends each case's tail.
    const std::vector<int32_t> cells = {50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650};
    auto with = [&](std::vector<int32_t> tail) {
        std::vector<int32_t> v = cells;
        v.insert(v.end(), tail.begin(), tail.end());
        return v;
    };
    // Half 0 prints three 2.125-inch corner squares at 5.85 inches down. Half 1 prints a title and
    // a subtitle box instead. Each progress list ends in −1.
    const std::vector<Case> cases = {
        {0, true, false, {13, 12, 11, 9, 8, 7, 6, 5, 4, 2, 1, 0},
         {{0.05, 5.85, 2.125, 2.125}, {2.55, 5.85, 2.125, 2.125}, {5.075, 5.85, 2.125, 2.125}},
         with({700, 800, 900, -1}),
         {QStringLiteral("'Start' Board Corner"), QStringLiteral("'Lose A Turn' Board Corner"),
          QStringLiteral("'Free Space' Board Corner")}},
        {1, false, true, {27, 26, 25, 23, 22, 21, 20, 19, 18, 16, 15, 14},
         {{0.05, 5.85, 5.6, 1.054}, {0.05, 7.1, 7.275, 0.49}},
         with({800, 900, 950, -1}),
         {QStringLiteral("Game Board Title"), QStringLiteral("Game Board Subtitle")}},
    };
    // Left edges in inches of the six sticker columns.
    const double columns[] = {0.02, 1.67, 3.32, 5.03, 6.68, 8.33};
    for (const Case& c : cases) {
        printer->items.clear();
        // The recorder is reset so each case's progress is compared from the start.
        progress.values.clear();
        progress.current = 0;
        SheetLayouts::StickerSpaceSheet(progress, c.half, c.corners, c.titles);
        EXPECT_EQ(progress.values, c.progress) << c.half;
        const auto pics = Pictures();
        ASSERT_EQ(pics.size(), 12 + c.below.size()) << c.half;
        for (size_t k = 0; k < 12; ++k) {
            // `k % 6` picks the column and `k / 6` the row, so cells 6 to 11 start 2.8625 inches
            // down.
            const Box cell{columns[k % 6], 2.8625 * (k / 6), 1.65, 2.8125};
            EXPECT_EQ(Rect(pics[k]), Rect(cell)) << c.half << " cell " << k;
            // The band's colour tells the space.
            EXPECT_EQ(Red(pics[k].picture, 20, 60), c.spaces[k] * 9) << c.half << " cell " << k;
            EXPECT_EQ(pics[k].picture.size(), QSize(436, 744));
        }
        for (size_t i = 0; i < c.below.size(); ++i)
            EXPECT_EQ(Rect(pics[12 + i]), Rect(c.below[i])) << c.half << " item " << i;
        EXPECT_TRUE(Temps().isEmpty()) << Temps().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(QFileInfo::exists(Games(QStringLiteral("BmpOneFullSpace.bmp"))));
        // Only the legends containing "Board" are compared, in printing order.
        EXPECT_EQ(printer->Texts().filter(QStringLiteral("Board")), c.legends);
    }
}

TEST_F(StickerSheetsTest, BoxAndTokenSheetPlacesItsLabelsAndTwoStickersOfEachToken)
{
    ASSERT_TRUE(SheetLayouts::StickerBoxAndTokenSheet(progress));
    EXPECT_EQ(progress.values, (std::vector<int32_t>{10, 300, 450, 575, 680, 700, 720, 740, 760, 780, 800, 820, 840,
                                                     860, 880, 900, 920, 940, 960, 980, 1000, -1}));
    // The box labels (T = 0.25, 1.75, 2.75, 3.75), then the tokens from 5.0.
    const Box labels[] = {
        {0.05, 0.25, 6.125, 1.125}, {8.25, 0.25, 1.75, 0.5625},  {0.1, 1.75, 7.125, 0.49},
        {8.25, 1.75, 1.75, 0.5625}, {0.1, 2.75, 3.6, 0.625},     {3.85, 2.75, 3.35, 0.5625},
        {7.375, 2.75, 2.625, 0.625}, {0.1, 3.75, 3.6, 0.625},    {3.85, 3.75, 3.35, 0.5625},
        {7.375, 3.75, 2.625, 0.625},
    };
    const auto pics = Pictures();
    // The ten labels are followed by two stickers for each of the six tokens.
    ASSERT_EQ(pics.size(), std::size(labels) + 12);
    for (size_t i = 0; i < std::size(labels); ++i)
        EXPECT_EQ(Rect(pics[i]), Rect(labels[i])) << i;
    // Title, red subtitle and multi-line subtitle: the same picture wherever
    // each is used.
    EXPECT_TRUE(pics[0].picture == pics[4].picture && pics[0].picture == pics[8].picture);
    EXPECT_TRUE(pics[1].picture == pics[3].picture && pics[1].picture == pics[9].picture);
    EXPECT_EQ(qRed(pics[2].picture.pixel(1, 1)), 255);   // on PrintRedColor

    const auto circles = printer->Items(Kind::Circle);
    ASSERT_EQ(circles.size(), 12u);
    // Token t's two stickers share the column 1.325 × t + 0.15 inches, at 5.0 and 6.325 inches
    // down. Each circle is centred 0.4375 inch, half the 0.875-inch side, from the sticker's
    // corner, and its recorded width is that same 0.4375.
    for (int t = 0; t < 6; ++t)
        for (int k = 0; k < 2; ++k) {
            const size_t i = static_cast<size_t>(2 * t + k);
            const Box sticker{1.325 * t + 0.15, 5.0 + 1.325 * k, 0.875, 0.875};
            const PrintedItem& pic = pics[std::size(labels) + i];
            EXPECT_EQ(Rect(pic), Rect(sticker)) << t << " " << k;
            EXPECT_EQ(pic.picture.size(), QSize(266, 266));
            // The disc centre's red must equal that token's `t * 40`.
            EXPECT_EQ(Red(pic.picture, 133, 133), t * 40) << "token " << t;
            EXPECT_EQ(Dots(circles[i].x), Nearest600(sticker.x + 0.4375)) << i;
            EXPECT_EQ(Dots(circles[i].y), Nearest600(sticker.y + 0.4375)) << i;
            EXPECT_EQ(Dots(circles[i].w), Nearest600(0.4375));
        }
    EXPECT_TRUE(printer->Texts().contains(QStringLiteral("Game Token Stickers")));
    EXPECT_EQ(printer->Texts().filter(QStringLiteral("Box Top")).size(), 8);
    EXPECT_TRUE(Temps().isEmpty()) << Temps().join(QLatin1Char(' ')).toStdString();
    for (int t = 0; t < 6; ++t)
        EXPECT_TRUE(QFileInfo::exists(Games(QStringLiteral("TokenBMP%1.bmp").arg(t))));
}

TEST_F(StickerSheetsTest, ATokenThatCannotBeWrittenNeverPrintsAnOlderToken)
{
    // An older sticker of another game lies in the games folder; the new one
    // cannot be written.
    QImage old(266, 266, QImage::Format_RGB32);
    old.fill(Qt::blue);
    ASSERT_TRUE(old.save(Games(QStringLiteral("TokenBMP3.bmp")), "BMP"));
    // The hook answers true only when opening a path that contains TokenBMP3, which the test
    // treats as a failed write.
    platform::SetFileFaultHook([](platform::FileStep step, const QString& path) {
        return step == platform::FileStep::Open && path.contains(QLatin1String("TokenBMP3"));
    });
    try {
        SheetLayouts::StickerBoxAndTokenSheet(progress);
        ADD_FAILURE() << "the sheet went on";
    } catch (const vb::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("frmBMP!GenerateTokenImage")));
    }
    // The stale blue file must be gone, not left to be printed as token 3.
    EXPECT_FALSE(QFileInfo::exists(Games(QStringLiteral("TokenBMP3.bmp"))));
    const auto pics = Pictures();
    // Printing stops at token 3, leaving the ten labels and two stickers each for tokens 0 to 2.
    EXPECT_EQ(pics.size(), 10u + 6u);   // the labels and tokens 0 to 2
    // No printed picture may have the older sticker's blue at its centre.
    for (const PrintedItem& p : pics)
        EXPECT_NE(p.picture.pixel(p.picture.width() / 2, p.picture.height() / 2) | 0xFF000000u,
                  qRgb(0, 0, 255) | 0xFF000000u);
}

TEST_F(StickerSheetsTest, ATitlePictureThatCannotBeWrittenEndsTheSheet)
{
    // A folder in the way of a picture: the error reaches the print driver
    // with the sheet's entry; the box sheet has printed nothing, the space
    // sheet its spaces only.
    struct Case {
        const char* blocked;
        bool boxSheet;
        size_t pictures;
    };
    for (const Case& c : {Case{"BmpTitle.temp", true, 0}, Case{"BmpSubtitleML.temp", true, 0},
                          Case{"BmpSubtitle.temp", false, 12}}) {
        printer->items.clear();
        // Removes a picture the previous case may have left at this path, so `mkdir` can create
        // the blocking folder.
        QFile::remove(Games(QLatin1String(c.blocked)));   // a picture left by the case before
        ASSERT_TRUE(QDir(GamesFolder()).mkdir(QLatin1String(c.blocked))) << c.blocked;
        try {
            // The `void` cast gives both branches of the conditional the same type.
            c.boxSheet ? void(SheetLayouts::StickerBoxAndTokenSheet(progress))
                       : SheetLayouts::StickerSpaceSheet(progress, 1, false, true);
            ADD_FAILURE() << c.blocked;
        } catch (const vb::Error& e) {
            EXPECT_TRUE(e.Description().contains(c.boxSheet ? QStringLiteral("frmQrimPrint!StickerBoxAndTokenSheet")
                                                            : QStringLiteral("frmQrimPrint!StickerSpaceSheet(1, False, True)")))
                << e.Description().toStdString();
        }
        // The box sheet fails before printing any picture. The space sheet has printed its 12
        // spaces when the subtitle fails.
        EXPECT_EQ(Pictures().size(), c.pictures) << c.blocked;
        // Removing the folder keeps it from blocking the next case.
        ASSERT_TRUE(QDir(GamesFolder()).rmdir(QLatin1String(c.blocked)));
    }
}

} // namespace
