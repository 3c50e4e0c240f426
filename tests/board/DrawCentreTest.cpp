// The board's centre drawn on a 500-pixel board: its areas and labels, the
// title banner's strips, blocks and dividers, and the titles.

#include "DrawBoardFixture.h"

#include <cmath>
#include <string>

using namespace basPosit;
using vb::vbCrLf;

namespace boarddraw {
namespace {

// The banner's rows and columns in board units.
struct Banner {
    float X1, Y1, X2, Y2, bw, bh;
    explicit Banner(const BoardRect& r) : X1(r.X1), Y1(r.Y1), X2(r.X2), Y2(r.Y2), bw(r.X2 - r.X1), bh(r.Y2 - r.Y1) {}
    float StripTop() const { return Y1 + (0.1762f - 0.05286f / 2) * bh; }      // middle of the top strip
    float StripBottom() const { return Y2 - (0.1762f - 0.05286f / 2) * bh; }   // middle of the bottom strip
    float CellMiddle(int j) const { return (0.0392f + 0.0288f * (static_cast<float>(j) + 0.5f)) * bw; }
    float CellEdge(int j) const { return (0.0392f + 0.0288f * static_cast<float>(j)) * bw; }
};

TEST_F(BoardDrawTest, CentreAreasInTheirColours)
{
    FillSample();
    Render();
    const int32_t back = basQRIM::BoardBackColor;
    const BoardRect& banner = CentreRects[1];
    const BoardRect& subtitle = CentreRects[2];
    struct Case {
        const char* area;
        float x, y;
        int32_t color;
    };
    const Case cases[] = {
        {"centre", 0.22f, 0.47f, 0xFFB000},
        {"banner", (banner.X1 + banner.X2) / 2, banner.Y1 + 0.25f * (banner.Y2 - banner.Y1), back},
        {"subtitle", subtitle.X1 + 0.01f, (subtitle.Y1 + subtitle.Y2) / 2, back},
        {"good news", CentreRects[3].X1 + 0.01f, CentreRects[3].Y1 + 0.01f, 0xC08080},
        {"bad news", CentreRects[4].X2 - 0.01f, CentreRects[4].Y2 - 0.01f, 0xC08080},
        {"money", CentreRects[5].X1 + 0.01f, (CentreRects[5].Y1 + CentreRects[5].Y2) / 2, 0x80E080},
        {"tokens", CentreRects[6].X1 + 0.01f, (CentreRects[6].Y1 + CentreRects[6].Y2) / 2, 0x9370DB},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AtBoard(c.x, c.y), c.color) << c.area;
}

// "Good News" and "Bad News" fill their boxes in two lines; "Money" and
// "Tokens" fill most of their boxes' height in one; all centred.
TEST_F(BoardDrawTest, DeckMoneyAndTokenLabels)
{
    FillSample();
    Render();
    for (size_t i = 3; i <= 6; ++i) {
        const QRect box = PixelRect(CentreRects[i], 3);
        const QRect ink = InkBox(box, 0);
        ASSERT_FALSE(ink.isNull()) << i;
        EXPECT_NEAR(ink.center().x(), box.center().x(), 3) << i;
        if (i <= 4) {
            const QRect upper(box.topLeft(), QPoint(box.right(), box.center().y() - 2));
            const QRect lower(QPoint(box.left(), box.center().y() + 2), box.bottomRight());
            EXPECT_FALSE(InkBox(upper, 0).isNull()) << i;
            EXPECT_FALSE(InkBox(lower, 0).isNull()) << i;
        } else {
            EXPECT_GT(ink.height(), box.height() / 2) << i;
        }
    }
}

// The top row's strips from the left, the bottom row's the same colours from
// the right; a cell without colour shows the banner; the dividers are drawn
// whatever the colours; the end columns' middle cell has no block.
TEST_F(BoardDrawTest, BannerStripsBlocksAndDividers)
{
    FillSample();
    Render();
    const Banner b(CentreRects[1]);
    const int32_t back = basQRIM::BoardBackColor;
    int uncoloured = 0;
    for (int j = 0; j <= 31; ++j) {
        const int32_t expected = RibbonColors[static_cast<size_t>(j)] == -1 ? back : RibbonColors[static_cast<size_t>(j)];
        uncoloured += expected == back;
        EXPECT_EQ(AtBoard(b.X1 + b.CellMiddle(j), b.StripTop()), expected) << "top cell " << j;
        EXPECT_EQ(AtBoard(b.X2 - b.CellMiddle(j), b.StripBottom()), expected) << "bottom cell " << j;
        // Above the strip: the cell's background, and its divider on the left.
        const float above = b.Y1 + 0.06f * b.bh;
        EXPECT_EQ(AtBoard(b.X1 + b.CellMiddle(j), above), back) << "cell " << j;
        if (j > 0) {
            EXPECT_EQ(AtBoard(b.X1 + b.CellEdge(j), above), 0) << "divider " << j;
        }
    }
    EXPECT_GT(uncoloured, 0);

    for (int k = 0; k <= 4; ++k) {
        const float y = b.Y1 + (0.1762f + 0.1295f * (static_cast<float>(k) + 0.5f)) * b.bh;
        const float left = b.X1 + (0.0392f - 0.0098f / 2) * b.bw;
        const float right = b.X2 - (0.0392f - 0.0098f / 2) * b.bw;
        EXPECT_EQ(AtBoard(left, y), k == 2 ? back : RibbonLeftBlockColors[static_cast<size_t>(k)]) << "left " << k;
        EXPECT_EQ(AtBoard(right, y), k == 2 ? back : RibbonRightBlockColors[static_cast<size_t>(k)]) << "right " << k;
    }
}

// The game name stands left of the banner's middle and the title word right
// of it; the subtitle in its box; a title with line breaks is one line; an
// empty title shows nothing.
TEST_F(BoardDrawTest, TitlesOnTheBannerAndTheSubtitleBox)
{
    FillSample();
    Render();
    const Banner b(CentreRects[1]);
    const QRect banner = PixelRect({b.X1 + b.CellEdge(0), b.Y1 + 0.1762f * b.bh, b.X2 - b.CellEdge(0),
                                    b.Y2 - 0.1762f * b.bh}, 2);
    const int32_t middle = PosPixelX(CentreRects[1].X1 + 0.56f * (CentreRects[1].X2 - CentreRects[1].X1));
    const QRect nameHalf(banner.topLeft(), QPoint(middle, banner.bottom()));
    const QRect wordHalf(QPoint(middle + 1, banner.top()), banner.bottomRight());
    EXPECT_FALSE(InkBox(wordHalf, 0).isNull());
    EXPECT_FALSE(InkBox(PixelRect(CentreRects[2], 3), 0).isNull());

    const int32_t lineHeight = PosPixelLength(SpecialTexts[1].Height);
    const QRect oneLine = InkBox(nameHalf, 0);
    ASSERT_FALSE(oneLine.isNull());
    EXPECT_LE(oneLine.height(), lineHeight);

    SetSpecialText(1, "Old" + vbCrLf + "Harbour");
    Render();
    const QRect broken = InkBox(nameHalf, 0);
    ASSERT_FALSE(broken.isNull());
    EXPECT_LE(broken.height(), lineHeight);
    EXPECT_NEAR(broken.center().y(), oneLine.center().y(), 2);

    SetSpecialText(1, "");
    Render();
    EXPECT_TRUE(InkBox(nameHalf, 0).isNull());
}

// A title too long to be fitted (a game file may hold any length) is drawn
// inside its room on its line, however wide the board; the longest title the
// titles editor makes keeps its fitted width and fills its room.
TEST_F(BoardDrawTest, ATitleTooLongForItsRoomIsDrawnInsideIt)
{
    const QString words = QStringLiteral("The Grand Old Harbour Town of Velmora and Its Seven Bridges ");
    struct Case {
        const char* what;
        int16_t slot;
        QString text;
        bool fills;   // drawn at its fitted width: spans most of its room
    };
    const Case cases[] = {
        {"a game name of 206 characters", 1, words.repeated(4).left(206), false},
        {"a subtitle of 2,000 characters", 2, words.repeated(34).left(2000), false},
        {"the longest game name the titles editor makes", 1, QString(40, QLatin1Char('W')), true},
    };
    for (const int32_t lSide : {500, 960}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on a board of " + std::to_string(lSide));
            UseSide(lSide);
            FillSample();
            SetSpecialText(c.slot, QString());
            Render();
            const QImage without = pixels;
            SetSpecialText(c.slot, c.text);
            Render();
            // The title's ink: every pixel that it changed.
            QRect ink;
            for (int y = 0; y < pixels.height(); ++y)
                for (int x = 0; x < pixels.width(); ++x)
                    if (pixels.pixel(x, y) != without.pixel(x, y))
                        ink |= QRect(x, y, 1, 1);
            ASSERT_FALSE(ink.isNull());
            const SpecialTextSlot& slot = SpecialTexts[static_cast<size_t>(c.slot)];
            const int32_t room = SpecialTextRoom(c.slot, PosPixelLength(std::fabs(slot.Width)));
            const int32_t x = PosPixelX(slot.X);
            const int32_t y = PosPixelY(slot.Y);
            if (c.fills) {
                EXPECT_GT(ink.width(), room * 9 / 10);
                continue;
            }
            EXPECT_GE(ink.left(), x - room / 2 - 1);
            EXPECT_LE(ink.right(), x + room / 2 + 1);
            EXPECT_GE(ink.top(), y);
            EXPECT_LE(ink.bottom(), y + PosPixelLength(slot.Height));
        }
    }
}

} // namespace
} // namespace boarddraw
