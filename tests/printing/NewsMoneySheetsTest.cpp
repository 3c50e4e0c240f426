// The news card sheet and the money sheet on a 600-dpi recording printer:
// cell positions, heading pictures, fitted text capped by the body font,
// the ten notes with their cut lines, and the progress reported.

#include "PrintingFixture.h"

#include "board/basPosit.h"
#include "foundation/basQRIM.h"
#include "printing/NewsMoneySheets.h"

#include <QFileInfo>

namespace {

using namespace printingtest;

int32_t Nearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

class NewsMoneySheetsTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        basPosit::SpecialTexts[4].Text = QStringLiteral("GOOD NEWS");
        basPosit::SpecialTexts[5].Text = QStringLiteral("BAD NEWS");
        basQRIM::PrintBlackColor = 0x0A0A0A;
    }
    // The recorded items of one kind whose corner lies in the card at (x, y).
    static std::vector<PrintedItem> InCard(const std::vector<PrintedItem>& items, int32_t x, int32_t y)
    {
        std::vector<PrintedItem> out;
        for (const PrintedItem& it : items)
            if (Dots(it.x) >= x && Dots(it.x) < x + 1800 && Dots(it.y) >= y && Dots(it.y) < y + 972)
                out.push_back(it);
        return out;
    }
};

TEST_F(NewsMoneySheetsTest, NewsCardsFillTheGridWithHeadingAndCappedText)
{
    for (int16_t k = 0; k < 12; ++k)
        basPosit::NewsCards(1, k).LetText(QStringLiteral("Pay %1").arg(k));
    basPosit::NewsCards(1, 5).LetText(QStringLiteral("   "));
    basPosit::NewsCards(1, 7).LetText(QStringLiteral("Your house needs a new roof.\r\nPay the builder $50 for each "
                                                     "house\r\nand $100 for each hotel you own."));
    NewsMoneySheets::NewsSheet(*printer, 1, progress);

    EXPECT_EQ(progress.values, (std::vector<int32_t>{0, 83, 167, 250, 333, 417, 500, 583, 667, 750, 833, 917}));
    const double factor = [&] {
        // The printer's calibration, as the sheet's renderer made it.
        platform::Surface& p = *printer;
        p.LetFontName(QStringLiteral("Arial"));
        p.LetFontSize(150);
        return 150 / (p.TextHeight(QStringLiteral("Test")) * 0.625);
    }();
    const auto fills = printer->Items(Kind::FilledBox);
    const auto pics = printer->Items(Kind::Picture);
    const auto texts = printer->Items(Kind::Text);
    ASSERT_EQ(pics.size(), 12u);
    for (int32_t k = 0; k < 12; ++k) {
        const int32_t x = k % 2 == 0 ? 165 : 1965;
        const int32_t y = 165 + 972 * (k / 2);
        const int32_t y1 = Nearest(600 * 0.0675 + y);
        // White card, then the black band under the heading picture.
        const auto cardFills = InCard(fills, x, y);
        ASSERT_EQ(cardFills.size(), 2u) << k;
        EXPECT_EQ(Dots(cardFills[0].x), x);
        EXPECT_EQ(Dots(cardFills[0].y), y);
        EXPECT_EQ(Dots(cardFills[0].x + cardFills[0].w), x + 1800);
        EXPECT_EQ(Dots(cardFills[0].y + cardFills[0].h), y + 972);
        EXPECT_EQ(cardFills[0].color, 0xFFFFFF);
        EXPECT_EQ(Dots(cardFills[1].x), Nearest(37.5 + x));
        EXPECT_EQ(Dots(cardFills[1].y), y1);
        EXPECT_EQ(Dots(cardFills[1].w), 1725);
        EXPECT_EQ(Dots(cardFills[1].h), 225);
        EXPECT_EQ(cardFills[1].color, 0x0A0A0A);

        const PrintedItem& head = pics[static_cast<size_t>(k)];
        EXPECT_EQ(std::vector<int32_t>({Dots(head.x), Dots(head.y), Dots(head.w), Dots(head.h)}),
                  std::vector<int32_t>({x + 75, y1, 1650, 225}))
            << k;
        // White heading text on the band's colour.
        EXPECT_EQ(head.picture.pixel(0, 0) & 0xFFFFFFu, 0x0A0A0Au);
        EXPECT_EQ(head.picture.height(), Nearest(0.375 * 300));

        const auto cardTexts = InCard(texts, x, y);
        if (k == 5) {
            EXPECT_TRUE(cardTexts.empty());
        } else if (k == 7) {
            ASSERT_EQ(cardTexts.size(), 3u);
            EXPECT_LT(cardTexts[0].fontSize, 85 * factor);
            for (const PrintedItem& t : cardTexts)
                EXPECT_LE(t.w * 600, Nearest(1650 * 0.95) + 1);
        } else {
            ASSERT_EQ(cardTexts.size(), 1u) << k;
            EXPECT_EQ(cardTexts[0].text, QStringLiteral("Pay %1").arg(k));
            // 12 points of body font cap the line at nearest(12 x 0.0118 x 600) = 85.
            EXPECT_NEAR(cardTexts[0].fontSize, 85 * factor, 0.01);
            EXPECT_EQ(cardTexts[0].color, 0);
            EXPECT_NEAR((cardTexts[0].x + cardTexts[0].w / 2) * 600, x + 75 + 825, 1);
        }
    }
}

TEST_F(NewsMoneySheetsTest, GoodNewsHeadingIsOutlinedOnWhite)
{
    NewsMoneySheets::NewsSheet(*printer, 0, progress);
    const auto boxes = printer->Items(Kind::Box);
    const auto pics = printer->Items(Kind::Picture);
    ASSERT_EQ(boxes.size(), 12u);
    ASSERT_EQ(pics.size(), 12u);
    EXPECT_EQ(printer->Items(Kind::FilledBox).size(), 12u);   // the cards alone
    EXPECT_EQ(Dots(boxes[0].x), Nearest(37.5 + 165));
    EXPECT_EQ(Dots(boxes[0].w), 1725);
    EXPECT_EQ(boxes[0].drawWidth, Nearest(600 / 32.0));
    EXPECT_EQ(boxes[0].color, 0x0A0A0A);
    // The heading made 2.875 inches wide is painted 2.75 inches wide.
    EXPECT_EQ(pics[0].picture.width(), Nearest(2.875 * 300));
    EXPECT_EQ(Dots(pics[0].w), 1650);
    EXPECT_EQ(pics[0].picture.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(NewsMoneySheetsTest, MoneySheetPrintsTenNotesWithTheirCutLines)
{
    boxes.allowUnexpected = true;   // no blank note frame in this program folder
    basPosit::MoneyNotes(2).BackColor = 0xFFC0C0;
    const platform::Picture note = NewsMoneySheets::PrepareMoneyImage(2);
    ASSERT_FALSE(note.IsNull());
    EXPECT_TRUE(QFileInfo::exists(Games(QStringLiteral("MoneyImage.bmp"))));
    NewsMoneySheets::MoneySheet(*printer, note, 2, progress);

    EXPECT_EQ(progress.values, (std::vector<int32_t>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900}));
    const auto pics = printer->Items(Kind::Picture);
    ASSERT_EQ(pics.size(), 10u);
    for (int32_t k = 0; k < 10; ++k) {
        const PrintedItem& p = pics[static_cast<size_t>(k)];
        EXPECT_EQ(std::vector<int32_t>({Dots(p.x), Dots(p.y), Dots(p.w), Dots(p.h)}),
                  std::vector<int32_t>({k % 2 == 0 ? 180 : 2430, 75 + 1200 * (k / 2), 2250, 1200}))
            << k;
        EXPECT_EQ(p.picture.size(), QSize(720, 384));
    }
    // Only dashed cut lines besides the pictures: black lines around each note.
    const auto lines = printer->Items(Kind::Line);
    EXPECT_FALSE(lines.empty());
    for (const PrintedItem& l : lines) {
        EXPECT_EQ(l.color, 0);
        EXPECT_TRUE(l.w == 0 || l.h == 0);
    }
    EXPECT_TRUE(printer->Texts().isEmpty());
}

} // namespace
