// The title deeds on a 600-dpi recording printer: the two deed sheets (grid,
// cards by cell, side and price bands, progress), the deed names (split and
// squeezed), the rent block of a property and of a utility, the utility
// decorations by edition and their missing pictures, the failures of the
// band pictures, and the deed card label sheet.

#include "PrintingFixture.h"

#include "board/basPosit.h"
#include "foundation/basQRIM.h"
#include "platform/SafeFile.h"
#include "platform/vbrt.h"
#include "printing/SheetLayouts.h"
#include "printing/clsRenderDestination.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace {

using namespace printingtest;

// Rounds to the nearest whole number in the current rounding mode, which by default sends halves
// to the even neighbour; for example, a label top of 2.75 inches gives 2.75 × 600 = 1650.
int32_t Nearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

class DeedSheetsTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        // Edition "8" is the default for every test, because both the choice of decoration file
        // and the rent block's rows depend on the edition.
        basQRIM::GameVersion = QStringLiteral("8");
        // Names the 28 spaces "P00" to "P27", zero-padded to two digits, so a title can be matched
        // exactly and told apart from every other printed text, none of which starts with 'P'.
        for (int16_t i = 0; i < 28; ++i) {
            Name(i, {QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'))});
            basPosit::Spaces(i).Font().LetFamily(QStringLiteral("Arial"));
            basPosit::Spaces(i).SpaceColor = 0x00A000;
            basPosit::Spaces(i).CostColor = 0xFFFFFF;
            // The first field, 100 + i, is the price that the label sheet captions as "$" followed
            // by that number, for example "$105" for space 5.
            basPosit::RentTable[static_cast<size_t>(i)] = {static_cast<int16_t>(100 + i), 10, 20, 30, 40, 0, 50, {}};
        }
        for (size_t k = 0; k < 4; ++k)
            basPosit::SideBands[k] = {0x804000, 0xFFFFFF, QStringLiteral("SIDE %1").arg(k)};
        // Blue "deco2_" pictures for all four corners are the fallback a utility card uses when no
        // ".dat" decoration exists.
        for (const char* c : {"ul", "ur", "ll", "lr"})
            Decoration(QStringLiteral("deco2_%1.bmp").arg(QLatin1String(c)), Qt::blue);
    }
    void TearDown() override
    {
        basPosit::ResetForTest();
        PrintingTest::TearDown();
    }
    static void Name(int16_t i, const QStringList& lines)
    {
        // The line count is set before the texts, so an empty list leaves a name with no lines at
        // all, which DeedTitleLines turns into two empty strings.
        C_Space& s = basPosit::Spaces(i);
        s.LetNLines(static_cast<int16_t>(lines.size()));
        for (int16_t j = 0; j < lines.size(); ++j)
            s.LetText(j, lines[j]);
    }
    // An 8 x 8 picture of one colour in the program folder.
    void Decoration(const QString& name, Qt::GlobalColor color)
    {
        // A fatal ASSERT inside a void helper returns only from the helper; the calling test keeps
        // running, with the failure recorded.
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(color);
        ASSERT_TRUE(img.save(ProgramFolder() + QLatin1Char('/') + name, "BMP"));
    }
    // The texts printed, those with a top between y0 and y1 pixels.
    std::vector<PrintedItem> TextsBetween(int32_t y0, int32_t y1) const
    {
        std::vector<PrintedItem> out;
        // Item positions are in inches and Dots turns them into 600-dpi pixels; y0 is included and
        // y1 excluded, so a window such as (525, 526) catches only the texts whose top rounds to
        // exactly 525.
        for (const PrintedItem& t : printer->Items(Kind::Text))
            if (!t.text.isEmpty() && Dots(t.y) >= y0 && Dots(t.y) < y1)
                out.push_back(t);
        return out;
    }
    // Draws one card at the page's corner with its side picture in place.
    void Card(int16_t iSpace)
    {
        // Each card reads the side picture of its side, whose number is iSpace / 7; for example,
        // space 5 uses Side0 and space 26 uses Side3. The picture is written to the games folder
        // just before the card is drawn.
        QImage side(16, 4, QImage::Format_RGB32);
        side.fill(Qt::gray);
        ASSERT_TRUE(side.save(Games(QStringLiteral("Side%1Image.bmp").arg(iSpace / 7)), "BMP"));
        clsRenderDestination dest;
        dest.Init(*printer, 1.0);
        // Spaces 1 and 26 are the utilities and take the other card layout.
        if (iSpace == 1 || iSpace == 26)
            dest.DeedCardTrans(iSpace, 0, 0);
        else
            dest.DeedCardProp(iSpace, 0, 0);
    }
};

TEST_F(DeedSheetsTest, SheetsLayTwelveCardsThreeByFourWithTheirSpacesAndBands)
{
    // Spaces 3, 10, 17 and 24 get no card, which leaves 12 per sheet. Each row of three is laid
    // out from its highest space down.
    const int16_t expected[2][12] = {{2, 1, 0, 6, 5, 4, 9, 8, 7, 13, 12, 11},
                                     {16, 15, 14, 20, 19, 18, 23, 22, 21, 27, 26, 25}};
    for (int16_t sheet = 1; sheet <= 2; ++sheet) {
        // The recording printer and the progress recorder both accumulate, so they are emptied
        // before each sheet.
        printer->items.clear();
        progress.values.clear();
        SheetLayouts::PrintDeeds(progress, sheet);
        // The values are 40 + 1000·k / 12, rounded, for k = 0 to 11, followed by -1; for example,
        // k = 11 gives 956.67, which rounds to 957.
        EXPECT_EQ(progress.values, (std::vector<int32_t>{40, 123, 207, 290, 373, 457, 540, 623, 707, 790, 873, 957, -1}));

        std::vector<PrintedItem> cards;
        // Cards are recognised as white filled boxes that are 1500 dots, or 2.5 inches, wide.
        for (const PrintedItem& f : printer->Items(Kind::FilledBox))
            if (f.color == 0xFFFFFF && Dots(f.w) == 1500)
                cards.push_back(f);
        ASSERT_EQ(cards.size(), 12u);
        const auto pics = printer->Items(Kind::Picture);
        for (int32_t c = 0; c < 12; ++c) {
            // The grid starts at (150, 225) dots, that is 0.25 by 0.375 inch, with cells of 1500
            // dots; card c = 4, for example, lies at (1650, 1725).
            const int32_t x = 150 + 1500 * (c % 3), y = 225 + 1500 * (c / 3);
            const int16_t space = expected[sheet - 1][c];
            const bool utility = space == 1 || space == 26;
            EXPECT_EQ(std::vector<int32_t>({Dots(cards[c].x), Dots(cards[c].y), Dots(cards[c].h)}),
                      std::vector<int32_t>({x, y, 1500}))
                << sheet << " " << c;
            // The name, centred on the card under its bands (higher on a utility).
            std::vector<PrintedItem> title;
            // The name's top is 525 dots below the card's top on a property and 450 dots below it
            // on a utility; t.x is in inches, so it is multiplied by 600 before the comparison.
            for (const PrintedItem& t : TextsBetween(y + (utility ? 450 : 525), y + (utility ? 451 : 526)))
                if (t.x * 600 >= x && t.x * 600 < x + 1500)
                    title.push_back(t);
            ASSERT_EQ(title.size(), 1u) << sheet << " " << c;
            EXPECT_EQ(title[0].text, QStringLiteral("P%1").arg(space, 2, 10, QLatin1Char('0')));
            EXPECT_NEAR((title[0].x + title[0].w / 2) * 600, x + 750, 1);
            EXPECT_EQ(title[0].bold, true);

            // Property: the side band and the price band touching under it;
            // utility: four decorations.
            std::vector<PrintedItem> inCard;
            // A picture belongs to a card when its top-left corner lies inside that card's
            // 1500-dot square.
            for (const PrintedItem& p : pics)
                if (Dots(p.x) >= x && Dots(p.x) < x + 1500 && Dots(p.y) >= y && Dots(p.y) < y + 1500)
                    inCard.push_back(p);
            if (utility) {
                EXPECT_EQ(inCard.size(), 4u);
                continue;
            }
            ASSERT_EQ(inCard.size(), 2u) << sheet << " " << c;
            // The side band is inset 75 dots and is 75 dots high, so it ends at y + 150, exactly
            // where the 300-dot price band begins.
            EXPECT_EQ(std::vector<int32_t>({Dots(inCard[0].x), Dots(inCard[0].y), Dots(inCard[0].w), Dots(inCard[0].h)}),
                      std::vector<int32_t>({x + 75, y + 75, 1350, 75}));
            EXPECT_EQ(std::vector<int32_t>({Dots(inCard[1].x), Dots(inCard[1].y), Dots(inCard[1].w), Dots(inCard[1].h)}),
                      std::vector<int32_t>({x + 75, y + 150, 1350, 300}));
            // The side's band colour, and the group colour behind the price.
            EXPECT_EQ(inCard[0].picture.pixel(1, 1) & 0xFFFFFFu, 0x004080u);
            EXPECT_EQ(inCard[1].picture.pixel(1, 1) & 0xFFFFFFu, 0x00A000u);
        }
        // The band pictures are gone with the sheet.
        EXPECT_EQ(QDir(GamesFolder()).entryList({QStringLiteral("*Image.bmp")}, QDir::Files), QStringList());
    }
}

TEST_F(DeedSheetsTest, NamesAreJoinedAndSplitAtTheBlankNearestTheMiddle)
{
    struct Case {
        QStringList lines;
        QString line1, line2;
    };
    const Case cases[] = {
        {{"Bell Tower Square"}, "Bell", "Tower Square"},          // a tie keeps the earlier blank
        {{"Maple Street Market"}, "Maple Street", "Market"},      // the nearer blank
        {{"Abc d"}, "Abc d", ""},                                 // no nearer the middle than the start
        {{"  Old ", "", "Mill  ", "  Road "}, "Old", "Mill Road"},  // lines joined by single blanks
        {{"Lighthouse"}, "Lighthouse", ""},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        Name(7, c.lines);
        // The cases show the name's lines trimmed, the empty lines dropped and the remaining lines
        // joined with single blanks before the two-line split.
        const std::array<QString, 2> got = clsRenderDestination::DeedTitleLines(7);
        EXPECT_EQ(got[0], c.line1) << c.lines.join('|').toStdString();
        EXPECT_EQ(got[1], c.line2) << c.lines.join('|').toStdString();
    }
}

TEST_F(DeedSheetsTest, ANameTooWideIsSqueezedAsAPictureCentredOnTheCard)
{
    // A single unbroken word in Times New Roman is too wide for the card, so the name is drawn as
    // a picture rather than as text.
    Name(5, {QStringLiteral("Grandpromenadeboulevard")});
    basPosit::Spaces(5).Font().LetFamily(QStringLiteral("Times New Roman"));
    Card(5);
    // No text of the name; a black-on-white picture in the box 1.65 x 0.5
    // inches from 0.875 inch down, centred on the card's middle.
    EXPECT_TRUE(TextsBetween(525, 526).empty());
    const auto pics = printer->Items(Kind::Picture);
    // The two pictures before the name's picture are the side band and the price band, so the name
    // comes third.
    ASSERT_EQ(pics.size(), 3u);
    const PrintedItem& title = pics[2];
    // 990 × 300 dots is 1.65 × 0.5 inch, and the top at 525 is 0.875 inch; 255 + 990 / 2 = 750
    // puts the picture's middle at the card's middle.
    EXPECT_EQ(std::vector<int32_t>({Dots(title.x), Dots(title.y), Dots(title.w), Dots(title.h)}),
              std::vector<int32_t>({255, 525, 990, 300}));
    EXPECT_NEAR((title.x + title.w / 2) * 600, 750, 1);
    const QImage img = title.picture.convertToFormat(QImage::Format_RGB32);
    // Every black pixel must fall in the upper half of the picture, which shows the name was drawn
    // as one line at the top of the box, and the white corner shows the background.
    int black = 0, upper = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFFu) == 0) {
                ++black;
                upper += y < img.height() / 2;
            }
    EXPECT_GT(black, 0);
    EXPECT_EQ(upper, black);   // one line: in the upper half
    EXPECT_EQ((img.pixel(0, 0) & 0xFFFFFFu), 0xFFFFFFu);
    // Neither working file of the squeezed name may be left behind in the games folder.
    EXPECT_FALSE(QFileInfo::exists(Games(QStringLiteral("TempDeedBMP5.temp"))));
    EXPECT_FALSE(QFileInfo::exists(Games(QStringLiteral("Rent5Image.bmp"))));
}

TEST_F(DeedSheetsTest, RentBlocksOfAPropertyAndAUtility)
{
    // "#" makes the currency sign on the mortgage line distinguishable from the "$" of the row
    // pattern.
    basQRIM::CurrencySign = QStringLiteral("#");
    // The mortgage value is grouped with the system locale's separator, so the expected "1,500" is
    // built from it; the utility's "Value" line is not grouped.
    const QString sep = QLocale::system().groupSeparator();
    enum Align { Left, Right, Centre };
    struct Line {
        QString text;
        int32_t y;
        Align align;
        bool bold, italic;
    };
    struct Case {
        const char* edition;
        int16_t space;
        basPosit::RentRow rent;
        std::vector<Line> lines;   // the rent block and, on a utility, its captions
    };
    const QString heading = QStringLiteral("----  RENT  ----");
    // Rent rows step 76 dots from 933 below a heading at 825 (1.375 inches). On a utility the
    // whole block starts at 1.3125 × 600 = 787.5, which rounds to 788, and every row sits 37 dots
    // higher.
    const Case cases[] = {
        // Edition 8 with every row: the worked positions, "$" of the
        // pattern on row A, the currency sign on the mortgage line.
        {"8", 5, {350, 35, 70, 175, 500, 900, 1500, {}},
         {{heading, 825, Centre, true, false},
          {"Single Property", 933, Left, false, false}, {"$35", 933, Right, false, false},
          {"Entire Color Group", 1009, Left, false, false}, {"70", 1009, Right, false, false},
          {"One Story Building", 1085, Left, false, false}, {"175", 1085, Right, false, false},
          {"Two Story Building", 1161, Left, false, false}, {"500", 1161, Right, false, false},
          {"Add a Building Story", 1237, Left, false, true}, {"@ 900", 1237, Right, false, true},
          {"Entire color side doubles all rents.", 1313, Centre, true, true},
          {"Mortgage Value = # 1" + sep + "500", 1389, Centre, true, false}}},
        // Edition 5 without Rent2: rows C and D move up, the building line
        // and the note still keep their rows.
        {"5", 5, {350, 2500, 0, 175, 500, 0, 60, {}},
         {{heading, 825, Centre, true, false},
          {"Single Property", 933, Left, false, false}, {"$2" + sep + "500", 933, Right, false, false},
          {"Entire Color Group", 1009, Left, false, false}, {"175", 1009, Right, false, false},
          {"Entire Color Side", 1085, Left, false, false}, {"500", 1085, Right, false, false},
          {"Mortgage Value = # 60", 1313, Centre, true, false}}},
        // A utility: its own labels, the block 1.3125 inches down, the value
        // line and the captions.
        {"8", 26, {1500, 4, 10, 0, 0, 0, 75, {}},
         {{"UTILITY", 75, Centre, true, false},
          {"Value = #1500", 225, Centre, true, false},
          {heading, 788, Centre, true, false},
          {"One Utility", 896, Left, false, false}, {"$4", 896, Right, false, false},
          {"Two Utilities", 972, Left, false, false}, {"10", 972, Right, false, false},
          {"Mortgage Value = # 75", 1200, Centre, true, false},
          {"DEED", 1350, Centre, true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.space));
        printer->items.clear();
        basQRIM::GameVersion = QString::fromLatin1(c.edition);
        basPosit::RentTable[static_cast<size_t>(c.space)] = c.rent;
        Card(c.space);
        std::vector<PrintedItem> texts;
        // The 'P' filter drops the card's title, which leaves only the rent block and the
        // captions.
        for (const PrintedItem& t : printer->Items(Kind::Text))
            if (!t.text.startsWith(QLatin1Char('P')))
                texts.push_back(t);
        std::sort(texts.begin(), texts.end(), [](const PrintedItem& a, const PrintedItem& b) { return a.y < b.y; });
        ASSERT_EQ(texts.size(), c.lines.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            const PrintedItem& t = texts[i];
            const Line& e = c.lines[i];
            EXPECT_EQ(t.text, e.text);
            EXPECT_EQ(Dots(t.y), e.y) << e.text.toStdString();
            // A line is checked by its left edge, right edge or middle against 300, 1200 or 750
            // dots, that is 0.5, 2.0 or 1.25 inches from the card's left.
            const double edge = e.align == Left ? t.x : e.align == Right ? t.x + t.w : t.x + t.w / 2;
            EXPECT_NEAR(edge * 600, e.align == Left ? 300 : e.align == Right ? 1200 : 750, 1) << e.text.toStdString();
            EXPECT_EQ(t.bold, e.bold) << e.text.toStdString();
            EXPECT_EQ(t.italic, e.italic) << e.text.toStdString();
            EXPECT_EQ(t.color, 0);
            // Only the heading uses Times New Roman; every other line takes the space's font,
            // which SetUp set to Arial.
            EXPECT_EQ(t.fontName, e.text == heading ? QStringLiteral("Times New Roman") : QStringLiteral("Arial"));
        }
    }
}

TEST_F(DeedSheetsTest, DecorationsFollowTheEditionAndAMissingOneLeavesItsSquareEmpty)
{
    // Editions 5 and 8 take the ".dat" decoration when it exists, else the
    // ".bmp"; every other edition the ".bmp" alone.
    Decoration(QStringLiteral("deco_ul.dat"), Qt::red);
    struct Case {
        const char* edition;
        QRgb ul, ur;
    };
    for (const Case& c : {Case{"8", 0xFF0000, 0x0000FF}, Case{"5", 0xFF0000, 0x0000FF}, Case{"Q", 0x0000FF, 0x0000FF}}) {
        printer->items.clear();
        basQRIM::GameVersion = QString::fromLatin1(c.edition);
        Card(1);
        const auto pics = printer->Items(Kind::Picture);
        ASSERT_EQ(pics.size(), 4u) << c.edition;
        EXPECT_EQ(pics[0].picture.pixel(0, 0) & 0xFFFFFFu, c.ul) << c.edition;
        EXPECT_EQ(pics[1].picture.pixel(0, 0) & 0xFFFFFFu, c.ur) << c.edition;
        // 0.0625 × 600 = 37.5 rounds to 38, and 1162.5 rounds to 1162, both halves going to the
        // even neighbour; each square is 0.5 inch, or 300 dots.
        const int32_t at[4][2] = {{38, 38}, {1162, 38}, {38, 1162}, {1162, 1162}};   // 1162.5 to even
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(std::vector<int32_t>({Dots(pics[k].x), Dots(pics[k].y), Dots(pics[k].w), Dots(pics[k].h)}),
                      std::vector<int32_t>({at[k][0], at[k][1], 300, 300}));
        // The inner frame over them.
        const auto frames = printer->Items(Kind::Box);
        ASSERT_FALSE(frames.empty());
        // The inner frame is the last plain box drawn, so it lies over the decorations.
        EXPECT_EQ(std::vector<int32_t>({Dots(frames.back().x), Dots(frames.back().y), Dots(frames.back().w)}),
                  std::vector<int32_t>({150, 150, 1200}));
    }
    EXPECT_TRUE(boxes.shown.empty());

    // A missing picture (here in edition 5, with neither file of the upper
    // right) and an unreadable one: both squares stay empty, each path is
    // reported once for both sheets, and the sheets go on.
    basQRIM::GameVersion = QStringLiteral("5");
    // In edition 5 the upper right now has neither "deco_ur.dat" nor "deco2_ur.bmp", and the
    // message names the ".dat" path.
    ASSERT_TRUE(QFile::remove(ProgramFolder() + QStringLiteral("/deco2_ur.bmp")));
    WriteFile(ProgramFolder() + QStringLiteral("/deco2_lr.bmp"), "not a picture");
    boxes.allowUnexpected = true;
    for (int16_t sheet = 1; sheet <= 2; ++sheet) {
        printer->items.clear();
        SheetLayouts::PrintDeeds(progress, sheet);
        // Each sheet holds 11 property cards with 2 bands each, plus one utility (space 1 on sheet
        // 1, space 26 on sheet 2) that keeps its 2 readable decorations.
        EXPECT_EQ(printer->Items(Kind::Picture).size(), 11u * 2 + 2) << sheet;
        const QStringList titles = printer->Texts().filter(QRegularExpression(QStringLiteral("^P\\d\\d$")));
        EXPECT_EQ(titles.size(), 12) << sheet;
    }
    // Two messages across both sheets means each bad path is reported only on the first sheet.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains(ProgramFolder() + QStringLiteral("/deco_ur.dat")));
    EXPECT_TRUE(boxes.shown[1].prompt.contains(ProgramFolder() + QStringLiteral("/deco2_lr.bmp")));
    for (const auto& b : boxes.shown)
        EXPECT_TRUE(b.prompt.contains(QStringLiteral("Area will be left empty."))) << b.prompt.toStdString();
}

TEST_F(DeedSheetsTest, ASidePictureThatCannotBeWrittenStopsTheSheetBeforeItsFirstCard)
{
    // Only opening a file whose name starts with "Side3Image" fails. Since nothing may be printed
    // at all, the side picture has to be written before the sheet's first card is drawn.
    platform::SetFileFaultHook([&](platform::FileStep step, const QString& path) {
        return step == platform::FileStep::Open && QFileInfo(path).fileName().startsWith(QStringLiteral("Side3Image"));
    });
    try {
        SheetLayouts::PrintDeeds(progress, 2);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrPathFileAccess);
        // The description carries the routine and its sheet number.
        EXPECT_TRUE(e.Description().contains(QStringLiteral("frmQrimPrint!PrintDeeds(2)")));
    }
    EXPECT_TRUE(printer->items.empty());
    // The hook is cleared after the expectations, which are all non-fatal, so later tests open
    // their files normally.
    platform::SetFileFaultHook(nullptr);
}

TEST_F(DeedSheetsTest, LabelSheetPrintsTwentyFourLabelsWithCaptionsAndIdentificationBoxes)
{
    basQRIM::GameVersion = QStringLiteral("2");
    // The identification boxes are found by this red.
    basQRIM::PrintRedColor = 0x2020C0;
    SetSlot(10, {QStringLiteral("Labels for"), QStringLiteral("Deed Card Sheet #1")});
    SetSlot(16, {QStringLiteral("Labels for"), QStringLiteral("Deed Card Sheet #2")});
    // Space 4's caption comes out as "$1200", with no group separator.
    basPosit::RentTable[4].Value = 1200;
    Name(12, {QStringLiteral("Bell Tower Square")});
    SheetLayouts::DeedCardLabelSheet(progress);

    // The values are 40 + 80·k for the 12 label rows drawn, then 960, then -1.
    EXPECT_EQ(progress.values, (std::vector<int32_t>{40, 120, 200, 280, 360, 440, 520, 600, 680, 760, 840, 920, 960, -1}));
    // The jump from 4.0 to 6.0 inches leaves room for the second identification box at 3105 dots,
    // which is 5.175 inches.
    const double tops[6] = {1.5, 2.75, 4.0, 6.0, 7.25, 8.5};
    // The 24 spaces are the 28 minus 3, 10, 17 and 24. The grid is listed by column from 0 to 3,
    // but each row is drawn from column 3 down to 0, so space 0 is the rightmost label and is
    // drawn first.
    const int16_t grid[6][4] = {{4, 2, 1, 0}, {8, 7, 6, 5}, {13, 12, 11, 9}, {18, 16, 15, 14}, {22, 21, 20, 19}, {27, 26, 25, 23}};
    // The columns are 1098 dots apart, which is 1.83 inches; for example, 281 + 1098 = 1379.
    const int32_t lefts[4] = {281, 1379, 2477, 3575};

    // The labels, each row drawn from column 3 to column 0.
    std::vector<PrintedItem> labels;
    for (const PrintedItem& f : printer->Items(Kind::FilledBox))
        if (f.color == 0xFFFFFF)
            labels.push_back(f);
    ASSERT_EQ(labels.size(), 24u);
    for (int32_t r = 0; r < 6; ++r)
        for (int32_t k = 3; k >= 0; --k) {
            // For r = 0 and k = 3 the index is 0, the first white box drawn.
            const PrintedItem& l = labels[static_cast<size_t>(r * 4 + 3 - k)];
            EXPECT_EQ(std::vector<int32_t>({Dots(l.x), Dots(l.y), Dots(l.w), Dots(l.h)}),
                      std::vector<int32_t>({lefts[k], Nearest(tops[r] * 600), 1098, 384}))
                << r << " " << k;
            // The name, fitted in bold Arial in the label's upper line slot.
            const int16_t space = grid[r][k];
            const auto names = TextsBetween(Dots(l.y), Dots(l.y) + 384);
            auto it = std::find_if(names.begin(), names.end(), [&](const PrintedItem& t) {
                return t.x * 600 >= lefts[k] && t.x * 600 < lefts[k] + 1098
                       && t.text == (space == 12 ? QStringLiteral("Bell") : QStringLiteral("P%1").arg(space, 2, 10, QLatin1Char('0')));
            });
            ASSERT_NE(it, names.end()) << space;
            EXPECT_TRUE(it->bold);
            EXPECT_EQ(it->fontName, QStringLiteral("Arial"));
            // The name's middle lies above the label's middle, which is 384 / 2 = 192 dots down.
            EXPECT_LT(Dots(it->y + it->h / 2), Dots(l.y) + 192) << space;
            EXPECT_NEAR((it->x + it->w / 2) * 600, lefts[k] + 549, 1);
        }
    EXPECT_EQ(printer->Texts().count(QStringLiteral("Tower Square")), 1);

    // The captions: a price (no grouping), or the utilities' names, over the
    // left of each label with a down arrow.
    const QStringList texts = printer->Texts();
    for (int32_t r = 0; r < 6; ++r)
        for (int32_t k = 0; k < 4; ++k) {
            const int16_t space = grid[r][k];
            const QString caption = space == 1    ? QStringLiteral("Utility Co.")
                                    : space == 26 ? QStringLiteral("Transportation Co.")
                                    : space == 4  ? QStringLiteral("$1200")
                                                  : QStringLiteral("$%1").arg(100 + space);
            const auto found = std::find_if(printer->items.begin(), printer->items.end(),
                                            [&](const PrintedItem& t) { return t.kind == Kind::Text && t.text == caption; });
            ASSERT_NE(found, printer->items.end()) << caption.toStdString();
            // For k = 1, (0.75 + 1.83) × 600 = 1548 gives a caption x of 1638; for r = 0, (1.5 −
            // 0.02) × 600 = 888 gives a caption y of 798.
            EXPECT_NEAR(found->x * 600, Nearest((0.75 + 1.83 * k) * 600) + 90, 1) << caption.toStdString();
            EXPECT_NEAR(found->y * 600, Nearest((tops[r] - 0.02) * 600) - 90, 1) << caption.toStdString();
        }

    // The identification boxes in red with their two lines, and the cutting text.
    std::vector<PrintedItem> red;
    for (const PrintedItem& f : printer->Items(Kind::FilledBox))
        if (f.color == 0x2020C0)
            red.push_back(f);
    ASSERT_EQ(red.size(), 2u);
    // Both boxes start at x = 1950 and are 900 dots wide; the first is at 300 dots and the second
    // at 3105, in the gap between label rows 3 and 4.
    EXPECT_EQ(std::vector<int32_t>({Dots(red[0].x), Dots(red[0].y), Dots(red[0].w)}), std::vector<int32_t>({1950, 300, 900}));
    EXPECT_EQ(std::vector<int32_t>({Dots(red[1].x), Dots(red[1].y), Dots(red[1].w)}), std::vector<int32_t>({1950, 3105, 900}));
    for (int half = 0; half < 2; ++half) {
        const auto inBox = TextsBetween(Dots(red[half].y), Dots(red[half].y + red[half].h));
        QStringList lines;
        for (const PrintedItem& t : inBox)
            if (t.x * 600 >= 1950 && t.x * 600 < 2850)
                lines << t.text;
        EXPECT_EQ(lines, QStringList({QStringLiteral("Labels for"), QStringLiteral("Deed Card Sheet #%1").arg(half + 1)}));
    }
    // The cutting text is the last text printed.
    const PrintedItem cut = printer->Items(Kind::Text).back();
    EXPECT_EQ(cut.text, QStringLiteral("CUT ALONG THE DOTTED LINES, THEN PEEL & STICK TO THE APPROPRIATE DEED CARD SPACE"));
    EXPECT_EQ(std::vector<int32_t>({Dots(cut.x), Dots(cut.y)}), std::vector<int32_t>({840, 5550}));
}

} // namespace
