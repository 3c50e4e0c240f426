// The ring of the board drawn on a 500-pixel board: colour bars, side bands
// with their names, the text band of a space, the lottery boards, and which
// spaces count as showing when the view is zoomed and scrolled.

#include "DrawBoardFixture.h"

using namespace basPosit;

namespace boarddraw {
namespace {

// Colour bars and the price captions on them.
TEST_F(BoardDrawTest, ColourBarOfEachGroupAndTheOtherSpaces)
{
    FillSample();
    Render();
    const int32_t back = basQRIM::BoardBackColor;
    struct Case {
        int16_t space;
        int32_t color;
    };
    const Case cases[] = {
        {0, GroupColors[0]},  {4, GroupColors[1]},  {8, GroupColors[2]},  {12, GroupColors[3]},
        {15, GroupColors[4]}, {19, GroupColors[5]}, {22, GroupColors[6]}, {27, GroupColors[7]},
        {10, 0},              {24, 0},              // the lottery bars are black
        {1, back},            {26, back},           {3, back},            {17, back},
    };
    for (const Case& c : cases) {
        // A point of the bar a tenth along the side, clear of the caption.
        const BoardRect& bar = SpaceRects[1][static_cast<size_t>(c.space)];
        const bool bAcross = c.space / 7 % 2 == 0;
        const float x = bAcross ? bar.X1 + (bar.X2 - bar.X1) / 10 : (bar.X1 + bar.X2) / 2;
        const float y = bAcross ? (bar.Y1 + bar.Y2) / 2 : bar.Y1 + (bar.Y2 - bar.Y1) / 10;
        EXPECT_EQ(AtBoard(x, y), c.color) << "space " << c.space;
    }

    // Each caption is drawn in its colour in the middle of its bar.
    for (const int16_t i : {0, 12, 15, 22, 10, 24}) {
        const QRect bar = PixelRect(SpaceRects[1][static_cast<size_t>(i)], 3);
        EXPECT_FALSE(InkBox(bar, Spaces(i).CostColor).isNull()) << "space " << i;
    }
}

// The board line is nearest(scale x 0.0031) pixels: one pixel on a small
// board, two at 500 pixels.
TEST_F(BoardDrawTest, BoardLineWidthFollowsTheScale)
{
    FillSample();
    struct Case {
        int32_t side;
        int32_t width;
    };
    for (const Case c : {Case{150, 1}, Case{500, 2}, Case{1000, 3}}) {
        UseSide(c.side);
        Render();
        // Across the outer edge of corner 0, clear of its text.
        const int32_t y = PosPixelY(0.81f);
        int32_t dark = 0;
        for (int32_t x = PosPixelX(0.96f); x < side; ++x)
            dark += At(x, y) == 0;
        EXPECT_EQ(dark, c.width) << "side " << c.side;
    }
}

// Each band in its colour with its name centred along it, in the name's
// colour, its letters hanging from the anchor toward the board's edge.
TEST_F(BoardDrawTest, SideBandsAndTheirNames)
{
    FillSample();
    Render();
    for (int s = 0; s <= 3; ++s) {
        const SideBand& band = SideBands[static_cast<size_t>(s)];
        const bool bAlongX = s % 2 == 0;
        // The band's colour near its start, clear of the name.
        const float x = bAlongX ? band.X1 + 0.02f : (band.X1 + band.X2) / 2;
        const float y = bAlongX ? (band.Y1 + band.Y2) / 2 : band.Y1 + 0.02f;
        EXPECT_EQ(AtBoard(x, y), band.BandColor) << "side " << s;

        // The name: its ink inside the band's outline.
        const QRect area = PixelRect({band.X1, band.Y1, band.X2, band.Y2}, 2);
        const QRect ink = InkBox(area, band.TextColor);
        ASSERT_FALSE(ink.isNull()) << "side " << s;
        const QPoint anchor(PosPixelX(band.AnchorX), PosPixelY(band.AnchorY));
        const int32_t along = bAlongX ? ink.center().x() - anchor.x() : ink.center().y() - anchor.y();
        EXPECT_LE(std::abs(along), 2) << "side " << s;
        const int32_t longSide = bAlongX ? ink.width() : ink.height();
        const int32_t shortSide = bAlongX ? ink.height() : ink.width();
        EXPECT_GT(longSide, 5 * shortSide) << "side " << s;
        switch (s) {
        case 0: EXPECT_GE(ink.top(), anchor.y()); break;
        case 1: EXPECT_LE(ink.right(), anchor.x()); break;
        case 2: EXPECT_LE(ink.bottom(), anchor.y()); break;
        default: EXPECT_GE(ink.left(), anchor.x()); break;
        }
    }
}

// A space's text is centred in its text zone, measured from the space's
// inner edge: 0.017 to 0.1356 of the board, or the outer half of it (from
// 0.0763) when the space has a picture; and centred along the side.
TEST_F(BoardDrawTest, SpaceTextBandWithAndWithoutPicture)
{
    FillSample(true);
    Render();
    struct Case {
        int16_t space;
        bool bPicture;
    };
    const Case cases[] = {{0, false}, {5, true},  {9, false},  {12, true},
                          {15, false}, {19, true}, {22, false}, {25, true}};
    for (const Case& c : cases) {
        ASSERT_EQ(!Spaces(c.space).Image().FullPath().isEmpty(), c.bPicture);
        const BoardRect& r = SpaceRects[0][static_cast<size_t>(c.space)];
        // The space beyond its colour bar, inside its outline.
        constexpr float kBar = 0.0208f;
        BoardRect beyond = r;
        int32_t edge = 0;   // the inner edge, pixels
        switch (c.space / 7) {
        case 0: beyond.Y1 += kBar; edge = PosPixelY(r.Y1); break;
        case 1: beyond.X2 -= kBar; edge = PosPixelX(r.X2); break;
        case 2: beyond.Y2 -= kBar; edge = PosPixelY(r.Y2); break;
        default: beyond.X1 += kBar; edge = PosPixelX(r.X1); break;
        }
        const QRect ink = InkBox(PixelRect(beyond, 3), 0);
        ASSERT_FALSE(ink.isNull()) << "space " << c.space;

        // Depth of the ink from the inner edge, and its middle along the side.
        int32_t first = 0, last = 0, along = 0, middle = 0;
        switch (c.space / 7) {
        case 0: first = ink.top() - edge; last = ink.bottom() - edge; break;
        case 1: first = edge - ink.right(); last = edge - ink.left(); break;
        case 2: first = edge - ink.bottom(); last = edge - ink.top(); break;
        default: first = ink.left() - edge; last = ink.right() - edge; break;
        }
        if (c.space / 7 % 2 == 0) {
            along = ink.center().x();
            middle = PosPixelX((r.X1 + r.X2) / 2);
        } else {
            along = ink.center().y();
            middle = PosPixelY((r.Y1 + r.Y2) / 2);
        }
        const float zoneStart = c.bPicture ? 0.0763f : 0.017f;
        const float zoneEnd = 0.1356f;
        EXPECT_GE(first, PosPixelLength(zoneStart)) << "space " << c.space;
        EXPECT_LE(last, PosPixelLength(zoneEnd)) << "space " << c.space;
        EXPECT_NEAR((first + last) / 2.0, BoardScale * (zoneStart + zoneEnd) / 2, 4.0) << "space " << c.space;
        EXPECT_NEAR(along, middle, 2) << "space " << c.space;
    }
}

// At zoom 2 the view shows a quarter of the board: the top-left quarter with
// both scroll bars at their start, the bottom-right one at their end.
TEST_F(BoardDrawTest, ShowingSpacesAtZoomTwoWithTheScrollBarsAtBothEnds)
{
    FillSample();
    struct Case {
        int32_t offset;
        std::vector<int16_t> showing;
    };
    const Case cases[] = {
        {0, {10, 11, 12, 13, 14, 15, 16, 17}},
        {-side, {0, 1, 2, 3, 24, 25, 26, 27}},
    };
    for (const Case& c : cases) {
        Render(2.0f, c.offset, c.offset);
        std::vector<int16_t> showing;
        for (int16_t i = 0; i <= 27; ++i)
            if (Spaces(i).IsShowing)
                showing.push_back(i);
        EXPECT_EQ(showing, c.showing) << "offset " << c.offset;
    }
}

// A space outside the view square gets no outline, bar or text, but its
// price caption and a lottery space's rules are drawn all the same.
TEST_F(BoardDrawTest, SpaceOutsideTheViewKeepsOnlyItsCaptionAndLotteryText)
{
    FillSample();
    Render(1.0f, 0, 0, side / 2);
    ASSERT_FALSE(Spaces(0).IsShowing);
    ASSERT_FALSE(Spaces(24).IsShowing);
    ASSERT_TRUE(Spaces(12).IsShowing);

    const QRect space0 = PixelRect(SpaceRects[0][0], 3);
    EXPECT_TRUE(InkBox(space0, 0).isNull());
    EXPECT_TRUE(InkBox(space0, GroupColors[0]).isNull());
    EXPECT_FALSE(InkBox(space0, Spaces(0).CostColor).isNull());
    EXPECT_FALSE(InkBox(PixelRect(SpaceRects[0][24], 3), 0).isNull());

    // A showing space keeps its outline and text.
    EXPECT_FALSE(InkBox(PixelRect(SpaceRects[0][12], 3), 0).isNull());
}

// The lottery board: lines along the side from the start point, following
// one another toward the board's edge; the odds end 90 percent of a space's
// width along.
TEST_F(BoardDrawTest, LotteryBoardsRunTowardTheEdge)
{
    FillSample();
    UseSide(1000);
    Render();
    struct Case {
        int16_t space;
        float x0, y0;
        int dir;
        BoardRect beyondBar;
    };
    const BoardRect& r10 = SpaceRects[0][10];
    const BoardRect& r24 = SpaceRects[0][24];
    const Case cases[] = {
        {10, 0.14138f, 0.46156f, -1, {r10.X1, r10.Y1, r10.X2 - 0.0208f, r10.Y2}},
        {24, 0.85862f, 0.53824f, 1, {r24.X1 + 0.0208f, r24.Y1, r24.X2, r24.Y2}},
    };
    for (const Case& c : cases) {
        const QRect ink = InkBox(PixelRect(c.beyondBar, 3), 0);
        ASSERT_FALSE(ink.isNull());
        const int32_t x0 = PosPixelX(c.x0);
        const int32_t y0 = PosPixelY(c.y0);
        const int32_t yR = PosPixelY(c.y0 - static_cast<float>(c.dir) * 0.9f * 0.0852f);
        // The title's top at x0; the last odds row ends six rule lines and six
        // odds lines (9 and 8 pixels at this scale) further out.
        const int32_t depth = 6 * 9 + 6 * 8;
        if (c.dir < 0) {
            EXPECT_LE(ink.right(), x0);
            EXPECT_GE(ink.left(), x0 - depth);
            EXPECT_GE(ink.top(), y0);
            EXPECT_NEAR(ink.bottom(), yR, 2);
        } else {
            EXPECT_GE(ink.left(), x0);
            EXPECT_LE(ink.right(), x0 + depth);
            EXPECT_LE(ink.bottom(), y0);
            EXPECT_NEAR(ink.top(), yR, 2);
        }
    }
}

TEST_F(BoardDrawTest, LotteryOfAnotherSpaceIsAFatalAssertion)
{
    boxes.Queue(platform::vbOK);
    EXPECT_THROW(DrawLotto(11), platform::ProgramEnded);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains("DrawLotto called with unexpected index"));
}

} // namespace
} // namespace boarddraw
