// The board model set-up: the geometry tables against their layout, the
// kind and colours of every space, corners, side bands, the title slots and
// the view state.

#include "TestEnv.h"

#include "board/basPosit.h"
#include "foundation/basQRIM.h"
#include "model/ModelTables.h"
#include "platform/App.h"

#include <QFile>

using namespace basPosit;

namespace {

// Allows only float rounding, so the layout must produce exactly these four-decimal coordinates,
// not values near them.
constexpr float kTol = 2e-6f;

// Checks all four edge fields of any object with X1, Y1, X2 and Y2 members; the do-while(0)
// wrapper makes the macro one statement, so it can follow an unbraced if or else.
#define EXPECT_RECT(r, x1, y1, x2, y2)     \
    do {                                   \
        EXPECT_NEAR((r).X1, x1, kTol);     \
        EXPECT_NEAR((r).Y1, y1, kTol);     \
        EXPECT_NEAR((r).X2, x2, kTol);     \
        EXPECT_NEAR((r).Y2, y2, kTol);     \
    } while (0)

class GeometryTest : public testsupport::VelmoraTest {
protected:
    // Every test here calls PosInit, which reads the rent table for the current edition, so each
    // one starts from edition "8" and the shipped Rents.dat in the program folder.
    void SetUp() override
    {
        VelmoraTest::SetUp();
        // Saved before it is overwritten so TearDown can put the global back and later tests don't
        // see edition "8".
        m_savedVersion = basQRIM::GameVersion;
        basQRIM::GameVersion = "8";
        // ASSERT stops the test if the copy fails, because without Rents.dat PosInit ends the
        // program (see the last test).
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_DATA_DIR "/Rents.dat"), ProgramFolder() + "/Rents.dat"));
    }
    void TearDown() override
    {
        basQRIM::GameVersion = m_savedVersion;
        VelmoraTest::TearDown();
    }

private:
    QString m_savedVersion;
};

// SpaceRects[0] holds each whole space and SpaceRects[1] its colour bar, a strip 0.0208 deep along
// the side that faces the centre; for space 0 that is 0.8295 to 0.8503. Each space is 0.0852 wide,
// so space 3 lies 3 × 0.0852 = 0.2556 left of space 0 (0.7131 − 0.2556 = 0.4575).
TEST_F(GeometryTest, SpacesOnEachSide)
{
    PosInit();
    struct Case { int space; float x1, y1, x2, y2; float barX1, barY1, barX2, barY2; };
    const Case cases[] = {
        // bottom, right to left from the Start corner; the row ends at 0.2019
        {0, 0.7131f, 0.8295f, 0.7983f, 0.9751f, 0.7131f, 0.8295f, 0.7983f, 0.8503f},
        {3, 0.4575f, 0.8295f, 0.5427f, 0.9751f, 0.4575f, 0.8295f, 0.5427f, 0.8503f},
        {6, 0.2019f, 0.8295f, 0.2871f, 0.9751f, 0.2019f, 0.8295f, 0.2871f, 0.8503f},
        // left, upward; the row ends at 0.2019
        {7, 0.0249f, 0.7131f, 0.1705f, 0.7983f, 0.1497f, 0.7131f, 0.1705f, 0.7983f},
        {13, 0.0249f, 0.2019f, 0.1705f, 0.2871f, 0.1497f, 0.2019f, 0.1705f, 0.2871f},
        // top, left to right from 0.2017 to 0.7981
        {14, 0.2017f, 0.0249f, 0.2869f, 0.1705f, 0.2017f, 0.1497f, 0.2869f, 0.1705f},
        {20, 0.7129f, 0.0249f, 0.7981f, 0.1705f, 0.7129f, 0.1497f, 0.7981f, 0.1705f},
        // right, downward
        {21, 0.8295f, 0.2017f, 0.9751f, 0.2869f, 0.8295f, 0.2017f, 0.8503f, 0.2869f},
        {27, 0.8295f, 0.7129f, 0.9751f, 0.7981f, 0.8295f, 0.7129f, 0.8503f, 0.7981f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space);
        // The static_cast is needed because the test's space numbers are int and the table index
        // is size_t.
        EXPECT_RECT(SpaceRects[0][static_cast<size_t>(c.space)], c.x1, c.y1, c.x2, c.y2);
        EXPECT_RECT(SpaceRects[1][static_cast<size_t>(c.space)], c.barX1, c.barY1, c.barX2, c.barY2);
    }
}

// Each picture is a 0.0593 square, centred across its space ((0.0852 − 0.0593) / 2 = 0.01295) and
// set 0.0239 in from the space's inner edge, so on the left and top sides its far edge, not its
// origin, is at that distance.
TEST_F(GeometryTest, PictureSquaresOfSpaces)
{
    PosInit();
    struct Case { int space; float x, y; };
    const Case cases[] = {
        {0, 0.7131f + 0.01295f, 0.8295f + 0.0239f},
        {7, 0.1705f - 0.0239f - 0.0593f, 0.7131f + 0.01295f},
        {14, 0.2017f + 0.01295f, 0.1705f - 0.0239f - 0.0593f},
        {21, 0.8295f + 0.0239f, 0.2017f + 0.01295f},
        {27, 0.8295f + 0.0239f, 0.7129f + 0.01295f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space);
        // Spaces takes an int16_t index, hence the cast.
        const C_Image& image = basPosit::Spaces(static_cast<int16_t>(c.space)).Image();
        EXPECT_NEAR(image.X, c.x, kTol);
        EXPECT_NEAR(image.Y, c.y, kTol);
        EXPECT_FLOAT_EQ(image.W, 0.0593f);
        EXPECT_FLOAT_EQ(image.H, 0.0593f);
    }
}

TEST_F(GeometryTest, KindAndGroupOfEverySpace)
{
    constexpr int32_t W = 0xFFFFFF;
    constexpr int32_t B = 0;
    // A utility's and a News space's caption colour and a News caption are
    // never set here: they keep what they held.
    constexpr int32_t kept = 0x123456;
    // Every space is pre-filled with the marker colour and the type "?", so any type or colour
    // PosInit didn't write would fail the checks below.
    for (int16_t i = 0; i <= 27; ++i) {
        basPosit::Spaces(i).CostColor = kept;
        basPosit::Spaces(i).SpaceType = "?";
    }
    // Space 3 is a News space; its caption is planted here to show PosInit keeps it.
    basPosit::Spaces(3).Cost = "news caption";
    PosInit();

    struct Case { const char* type; int32_t spaceColor; int32_t costColor; };
    // The eight group colours, in board order.
    const int32_t G0 = 0x008000, G1 = 0x6000C0, G2 = 0x0080FF, G3 = 0x7F4600, G4 = 0x00FFFF, G5 = 0xDF13DD,
                  G6 = 0xDD9300, G7 = 0x0000FF;
    // The News spaces are 3 and 17, the "L" spaces are 10 and 24 and the utilities are 1 and 26;
    // the rest form groups of two or three. Only groups G4 and G6 get black caption text; the
    // other groups get white.
    const Case cases[28] = {
        {"P", G0, W}, {"U", -1, kept}, {"P", G0, W}, {"N", -1, kept}, {"P", G1, W}, {"P", G1, W}, {"P", G1, W},
        {"P", G2, W}, {"P", G2, W}, {"P", G2, W}, {"L", 0, 0x00FFFF}, {"P", G3, W}, {"P", G3, W}, {"P", G3, W},
        {"P", G4, B}, {"P", G4, B}, {"P", G4, B}, {"N", -1, kept}, {"P", G5, W}, {"P", G5, W}, {"P", G5, W},
        {"P", G6, B}, {"P", G6, B}, {"P", G6, B}, {"L", 0, 0x00FFFF}, {"P", G7, W}, {"U", -1, kept}, {"P", G7, W},
    };
    for (int16_t i = 0; i <= 27; ++i) {
        SCOPED_TRACE(i);
        const C_Space& s = basPosit::Spaces(i);
        EXPECT_EQ(s.SpaceType, cases[i].type);
        EXPECT_EQ(s.SpaceColor, cases[i].spaceColor);
        EXPECT_EQ(s.CostColor, cases[i].costColor);
        // "L" spaces always get "PLAY LOTTO", "N" spaces keep their prior caption, and every other
        // space, utilities included, shows its rent table price through FormatPrice.
        if (s.SpaceType == "L")
            EXPECT_EQ(s.Cost, "PLAY LOTTO");
        else if (s.SpaceType == "N")
            EXPECT_EQ(s.Cost, i == 3 ? "news caption" : "");
        else
            EXPECT_EQ(s.Cost, FormatPrice(RentTable[static_cast<size_t>(i)].Value));
    }
    // After PosInit, GroupColors lists the same eight colours in the same order.
    EXPECT_EQ(GroupColors, (std::array<int32_t, 8>{G0, G1, G2, G3, G4, G5, G6, G7}));
}

TEST_F(GeometryTest, Corners)
{
    PosInit();
    // x and y are the five points of a corner's outline; the picture is a square of the given
    // side, and textX/textY is where the corner's text goes.
    struct Case {
        std::array<float, 5> x, y;
        float pictureX, pictureY, side, textX, textY;
    };
    // The corners run bottom right (the Start corner), bottom left, top left, top right. Corner
    // 0's outline is its square with the inner corner cut off by 0.0104: (0.7983, 0.8087) to
    // (0.8087, 0.7983). In corners 0 to 2 the 0.0884 picture starts 0.0104 in from both inner
    // edges, and the text sits at the square's centre, (0.7983 + 0.9751) / 2 = 0.8867. Corner 3
    // has its own, larger picture and its own text point.
    const Case cases[4] = {
        {{0.9751f, 0.7983f, 0.7983f, 0.8087f, 0.9751f}, {0.9751f, 0.9751f, 0.8087f, 0.7983f, 0.7983f},
         0.8087f, 0.8087f, 0.0884f, 0.8867f, 0.8867f},
        {{0.0249f, 0.0249f, 0.1913f, 0.2017f, 0.2017f}, {0.9751f, 0.7983f, 0.7983f, 0.8087f, 0.9751f},
         0.1029f, 0.8087f, 0.0884f, 0.1133f, 0.8867f},
        {{0.0249f, 0.2017f, 0.2017f, 0.1913f, 0.0249f}, {0.0249f, 0.0249f, 0.1913f, 0.2017f, 0.2017f},
         0.1029f, 0.1029f, 0.0884f, 0.1133f, 0.1133f},
        {{0.9751f, 0.9751f, 0.8087f, 0.7983f, 0.7983f}, {0.0249f, 0.2017f, 0.2017f, 0.1913f, 0.0249f},
         0.8037f, 0.0279f, 0.1684f, 0.84f, 0.16f},
    };
    for (int16_t c = 0; c <= 3; ++c) {
        SCOPED_TRACE(c);
        const Case& e = cases[c];
        // EXPECT_EQ on whole std::array values compares floats exactly, with no tolerance.
        EXPECT_EQ(CornerOutlines[static_cast<size_t>(c)][0], e.x);
        EXPECT_EQ(CornerOutlines[static_cast<size_t>(c)][1], e.y);
        const C_Corner& corner = basPosit::Corners(c);
        EXPECT_FLOAT_EQ(corner.Image().X, e.pictureX);
        EXPECT_FLOAT_EQ(corner.Image().Y, e.pictureY);
        EXPECT_FLOAT_EQ(corner.Image().W, e.side);
        EXPECT_FLOAT_EQ(corner.Image().H, e.side);
        EXPECT_FLOAT_EQ(corner.X, e.textX);
        EXPECT_FLOAT_EQ(corner.Y, e.textY);
    }
}

TEST_F(GeometryTest, CentreRectsAndTitleSlots)
{
    // Values planted before the rebuild show which ones PosInit overwrites (heights of slots 3 and
    // 15) and which it keeps (slot 16's height, slot 0's CharWidth).
    SpecialTexts[3].Height = 0.5f;
    SpecialTexts[15].Height = 0.5f;
    SpecialTexts[16].Height = 0.5f;
    SpecialTexts[0].CharWidth = 0.03f;
    PosInit();

    // CentreRects[0] is the whole field inside the ring of spaces, 0.1705 to 0.8295 on both axes.
    EXPECT_RECT(CentreRects[0], 0.1705f, 0.1705f, 0.8295f, 0.8295f);
    EXPECT_RECT(CentreRects[1], 0.2204f, 0.2473f, 0.7775f, 0.3712f);
    EXPECT_RECT(CentreRects[2], 0.3015f, 0.3928f, 0.7006f, 0.4219f);
    EXPECT_RECT(CentreRects[3], 0.2287f, 0.6f, 0.4158f, 0.7061f);
    EXPECT_RECT(CentreRects[4], 0.5842f, 0.6f, 0.7713f, 0.7061f);
    EXPECT_RECT(CentreRects[5], 0.2287f, 0.73f, 0.7713f, 0.78f);
    EXPECT_RECT(CentreRects[6], 0.2287f, 0.52f, 0.7713f, 0.57f);

    const SpecialTextSlot& word = SpecialTexts[0];
    EXPECT_EQ(word.FontName, "Arial");
    EXPECT_EQ(word.Align, "C");
    // These slot values are only checked to about four decimals, hence the looser tolerance.
    EXPECT_NEAR(word.X, 0.6413f, 5e-5f);
    EXPECT_NEAR(word.Y, 0.2886f, 5e-5f);
    EXPECT_NEAR(word.Height, 0.04126f, 5e-6f);
    EXPECT_NEAR(word.Width, -0.1975f, 5e-5f);
    EXPECT_FLOAT_EQ(word.CharWidth, 0.03f);   // the fit is kept
    const SpecialTextSlot& name = SpecialTexts[1];
    EXPECT_EQ(name.FontName, "Arial");
    EXPECT_NEAR(name.X, 0.3981f, 5e-5f);
    EXPECT_NEAR(name.Y, 0.2886f, 5e-5f);
    EXPECT_NEAR(name.Width, -0.2730f, 5e-5f);
    const SpecialTextSlot& subtitle = SpecialTexts[2];
    EXPECT_EQ(subtitle.FontName, "Times New Roman");
    EXPECT_TRUE(subtitle.Italic);
    EXPECT_FLOAT_EQ(subtitle.X, 0.5f);
    EXPECT_FLOAT_EQ(subtitle.Y, 0.4f);
    EXPECT_FLOAT_EQ(subtitle.Height, 0.02f);
    EXPECT_FLOAT_EQ(subtitle.Width, 0.35919f);
    EXPECT_EQ(subtitle.Align, "C");
    // Slots 3 to 15 get the height 0.01 at every rebuild; slot 16 keeps its own.
    EXPECT_FLOAT_EQ(SpecialTexts[3].Height, 0.01f);
    EXPECT_FLOAT_EQ(SpecialTexts[15].Height, 0.01f);
    EXPECT_FLOAT_EQ(SpecialTexts[16].Height, 0.5f);
    EXPECT_EQ(SpecialTexts[3].FontName, "");
}

TEST_F(GeometryTest, RibbonAndSideBands)
{
    PosInit();
    // Reads GroupColors after PosInit, so the expected colours follow whatever that table holds.
    const auto G = [](int n) { return GroupColors[static_cast<size_t>(n)]; };
    // The ribbon has 32 entries; -1 marks entries that carry no group colour.
    const std::array<int32_t, 32> ribbon{G(7), G(7), G(0), G(0), G(0), -1,   G(1), G(1), G(1), G(4), G(4),
                                         G(4), -1,   G(2), G(2), G(3), G(3), G(3), -1,   G(2), G(2), G(2),
                                         G(5), G(5), -1,   G(4), -1,   G(4), G(4), -1,   G(3), G(3)};
    EXPECT_EQ(RibbonColors, ribbon);
    EXPECT_EQ(RibbonLeftBlockColors, (std::array<int32_t, 5>{G(4), G(4), -1, G(0), G(0)}));
    EXPECT_EQ(RibbonRightBlockColors, (std::array<int32_t, 5>{G(0), G(0), -1, G(1), G(1)}));

    struct Case { float x1, y1, x2, y2, ax, ay; int32_t band, text; };
    // The bands run bottom, left, top, right: strips 0.0208 wide just inside the spaces' inner
    // edges, running from 0.2017 to 0.7983. Each anchor is centred along its strip and 0.0011 in
    // from the strip's outer edge, for example 0.8087 + 0.0011 = 0.8098. Only the G(4) band has
    // black text, as with G4's space captions.
    const Case cases[4] = {
        {0.2017f, 0.8087f, 0.7983f, 0.8295f, 0.5f, 0.8098f, G(7), 0xFFFFFF},
        {0.1705f, 0.2017f, 0.1913f, 0.7983f, 0.1902f, 0.5f, G(4), 0},
        {0.2017f, 0.1705f, 0.7983f, 0.1913f, 0.5f, 0.1902f, G(2), 0xFFFFFF},
        {0.8087f, 0.2017f, 0.8295f, 0.7983f, 0.8098f, 0.5f, G(1), 0xFFFFFF},
    };
    for (size_t s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        const SideBand& b = SideBands[s];
        EXPECT_RECT(b, cases[s].x1, cases[s].y1, cases[s].x2, cases[s].y2);
        EXPECT_NEAR(b.AnchorX, cases[s].ax, kTol);
        EXPECT_NEAR(b.AnchorY, cases[s].ay, kTol);
        EXPECT_EQ(b.BandColor, cases[s].band);
        EXPECT_EQ(b.TextColor, cases[s].text);
    }
}

TEST_F(GeometryTest, ViewStateSurvivesRebuildExceptTheScale)
{
    // The view values are set before the rebuild, to check which ones PosInit keeps.
    PosSetOffsetX(-40);
    PosSetOffsetY(-25);
    PosSetWidth(480);
    PosSetScale(960.0f);
    PosInit();
    // The scale was 960 before the rebuild, so 1.0 shows that PosInit resets it.
    EXPECT_FLOAT_EQ(BoardScale, 1.0f);
    EXPECT_EQ(GetOffsetX(), -40);
    EXPECT_EQ(GetOffsetY(), -25);
    EXPECT_EQ(BoardViewWidth, 480);
}

TEST_F(GeometryTest, RebuildFailsWhenTheRentTableIsMissing)
{
    // Deletes the copy SetUp made, so PosInit hits the open failure that RentTableTest shows when
    // neither rent file exists.
    QFile::remove(ProgramFolder() + "/Rents.dat");
    // Queues the OK answer for the one critical box shown before the program ends.
    boxes.Queue(platform::vbOK);
    // PosInit signals the end of the program by throwing ProgramEnded instead of returning.
    EXPECT_THROW(PosInit(), platform::ProgramEnded);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.startsWith("Unable to locate the file named '"));
}

} // namespace
