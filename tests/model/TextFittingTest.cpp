// Text fitting of spaces, corner blocks and tokens: the arithmetic with a
// stand-in measurer, and a few fits measured with the Liberation fonts.

#include "ModelTestSupport.h"

#include "model/C_Corner.h"
#include "model/C_Space.h"
#include "model/C_Token.h"
#include "platform/MsgBox.h"

#include <cmath>

namespace {

const QString CRLF = QStringLiteral("\r\n");

class TextFitting : public modeltest::ModelTest {
protected:
    // Gives an element a picture path; in the cases below a space with one fits its lines to 25
    // pixels of height instead of 51. The file holds only two bytes.
    QString Picture() const { return WriteFile(GamesFolder() + QStringLiteral("/pic.bmp"), "BM"); }
};

// A stand-in measurer: each character is as wide as the font's character
// width (a "W" twice as wide).
class FakeFitting : public TextFitting {
protected:
    void SetUp() override
    {
        TextFitting::SetUp();
        UseFakeMeasurer();
    }
};

struct FitCase {
    const char* name;
    const char* element;  // "space", "space+picture", "token", "corner"
    QString text;
    float fontSize;
    float stored;  // the fitted size stored
    float capped;  // TextSize
};

// Each FitCase becomes its own test, named by its name field through the lambda at the end of the
// instantiation.
class FittingRule : public FakeFitting, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FittingRule, GivesTheLineHeight)
{
    const FitCase& c = GetParam();
    const QString element = QString::fromLatin1(c.element);
    float stored = 0;
    float capped = 0;
    // The element string picks the class; for a corner, block 1 is set and read, so block 0
    // staying at zero shows that the blocks are fitted apart.
    if (element.startsWith(QLatin1String("space"))) {
        C_Space s;
        if (element.endsWith(QLatin1String("picture")))
            s.Image().LetFullPath(Picture());
        s.Font().Load(QStringLiteral("Arial"), false, false, c.fontSize);
        s.SetText(c.text);
        stored = s.m_fTextSize;
        capped = s.TextSize();
    } else if (element == QLatin1String("token")) {
        C_Token t;
        t.Font().Load(QStringLiteral("Arial"), false, false, c.fontSize);
        t.SetText(c.text);
        stored = t.m_fTextSize;
        capped = t.TextSize();
    } else {
        C_Corner k;
        k.Font().Load(QStringLiteral("Arial"), false, false, c.fontSize);
        k.SetText(1, c.text);
        stored = k.m_fTextSize1;
        capped = k.TextSize(1);
        EXPECT_EQ(k.m_fTextSize0, 0.0f) << "the other block keeps its size";
    }
    // stored is the fitted line height in pixels divided by 500, and capped, in every case below,
    // is the smaller of that and fontSize / 1000: "SpaceEmpty" stores 51 / 500 = 0.102 and caps it
    // at 12 / 1000 = 0.012.
    EXPECT_FLOAT_EQ(stored, c.stored);
    EXPECT_FLOAT_EQ(capped, c.capped);
}

// Heights here are 51 pixels for a space, 25 for a space with a picture, 84 for a token and 32 for
// a corner block, each shared among the lines, so 51 / 2 = 25 gives 0.05 and 84 / 4 = 21 gives
// 0.042. A line wider than the 34-pixel area shrinks to floor(34 * lineH / width) instead, and 40
// "W" give floor(1734 / 2080) = 0, raised to one pixel, which is 0.002.
INSTANTIATE_TEST_SUITE_P(
    Fitting, FittingRule,
    ::testing::Values(
        FitCase{"SpaceEmpty", "space", "", 12, 0.102f, 0.012f},
        FitCase{"SpaceEmptyWithPicture", "space+picture", "", 12, 0.05f, 0.012f},
        FitCase{"SpaceTwoShortLines", "space", "ab\r\ncd", 12, 0.05f, 0.012f},
        FitCase{"SpaceTwoShortLinesLargeFont", "space", "ab\r\ncd", 100, 0.05f, 0.05f},
        // lineH 51, character width 26: "abc" is 78 wide, floor(34 * 51 / 78) = 22.
        FitCase{"SpaceWideLine", "space", "abc", 100, 0.044f, 0.044f},
        // 15 "W" at lineH 51 are 780 wide: floor(34 * 51 / 780) = 2.
        FitCase{"SpaceVeryWideLine", "space", QString(15, QLatin1Char('W')), 100, 0.004f, 0.004f},
        FitCase{"SpaceNeverBelowOne", "space", QString(40, QLatin1Char('W')), 100, 0.002f, 0.002f},
        FitCase{"TokenOneShortLine", "token", "a", 12, 0.168f, 0.012f},
        FitCase{"TokenOneShortLine48", "token", "a", 48, 0.168f, 0.048f},
        FitCase{"TokenFourShortLines", "token", "a\r\nb\r\nc\r\nd", 100, 0.042f, 0.042f},
        FitCase{"CornerTwoShortLines", "corner", "a\r\nb", 100, 0.032f, 0.032f},
        FitCase{"CornerOneShortLine", "corner", "a", 100, 0.064f, 0.064f},
        FitCase{"CornerOneShortLineCapped", "corner", "a", 12, 0.064f, 0.012f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FakeFitting, MeasuresInTheElementsFontAtHalfTheLineHeight)
{
    std::vector<basDraw::FontRequest> seen;
    // The measurer records each font request and returns the text length times the requested
    // character width, so the calls can be counted and inspected.
    basDraw::SetWidthMeasurerForTest([&](const QString& text, const basDraw::FontRequest& font) {
        seen.push_back(font);
        return static_cast<int32_t>(text.size()) * font.width;
    });
    C_Space s;
    s.Font().Load(QStringLiteral("Times New Roman"), true, true, 12);
    s.SetText(QStringLiteral("ab\r\ncd"));
    // Two lines give two measurements, one per line.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].face, "Times New Roman");
    // At font size 12 the space's two lines are 25 pixels high each (51 / 2), and the character
    // width asked for is half of that, rounded.
    EXPECT_EQ(seen[0].height, 25);
    EXPECT_EQ(seen[0].width, 12);  // nearest(12.5), half to even
    EXPECT_EQ(seen[0].escapement, 0);
    EXPECT_TRUE(seen[0].bold);
    EXPECT_TRUE(seen[0].italic);
    EXPECT_FALSE(seen[0].underline);
}

TEST_F(FakeFitting, UseExistingStringRefitsTheStoredLines)
{
    C_Space s;
    s.SetText(QStringLiteral("UseExistingString"));
    EXPECT_EQ(s.NLines(), 0);
    EXPECT_EQ(s.m_fTextSize, 51.0f) << "a new space with no lines";

    C_Space p;
    p.Image().LetFullPath(Picture());
    p.SetText(QStringLiteral("UseExistingString"));
    EXPECT_EQ(p.m_fTextSize, 25.0f);

    C_Token t;
    t.SetText(QStringLiteral("UseExistingString"));
    EXPECT_EQ(t.m_fTextSize, 84.0f);

    C_Corner k;
    k.SetText(0, QStringLiteral("UseExistingString"));
    EXPECT_FLOAT_EQ(k.m_fTextSize0, 0.064f) << "a block with no lines takes the whole height";

    // Three lines re-fitted after the picture comes and goes.
    C_Space three;
    // Three lines share 51 pixels at 17 each, which is 0.034; with a picture they share 25 pixels
    // at 8 each, which is 0.016; clearing the path brings back 0.034.
    three.Font().LetSize(100);
    three.SetText(QStringLiteral("a\r\nb\r\nc"));
    EXPECT_FLOAT_EQ(three.m_fTextSize, 0.034f);
    three.SetImagePath(Picture());
    EXPECT_EQ(three.NLines(), 3);
    EXPECT_FLOAT_EQ(three.m_fTextSize, 0.016f);
    three.SetImagePath(QString());
    EXPECT_FLOAT_EQ(three.m_fTextSize, 0.034f);
}

TEST_F(FakeFitting, CornerBlocksFitIndependently)
{
    C_Corner k;
    // Block 0 holds two lines and block 1 holds one, so they fit to 32 / 2 = 16 and 32 pixels,
    // which is 0.032 and 0.064; giving block 1 two lines later leaves block 0 as it was.
    QString line = QStringLiteral("0, \"a\\nb\", \"c\", \"\",0,0,0, \"Arial\",R,100");
    k.SetQuotedString(line);
    EXPECT_FLOAT_EQ(k.TextSize(0), 0.032f);
    EXPECT_FLOAT_EQ(k.TextSize(1), 0.064f);
    k.SetText(1, QStringLiteral("x\r\ny"));
    EXPECT_FLOAT_EQ(k.TextSize(0), 0.032f);
    EXPECT_FLOAT_EQ(k.TextSize(1), 0.032f);
}

TEST_F(FakeFitting, ASizeOfZeroFromAGameFileCannotEndTheProgram)
{
    // A zero, a negative and a tiny size read from a record each give a positive TextSize, for a
    // space and for a token alike.
    for (const char* record : {"1, \"A\", \"\",0,0,0, \"Arial\",R,0", "1, \"A\", \"\",0,0,0, \"Arial\",R,-2",
                               "1, \"A\", \"\",0,0,0, \"Arial\",R,1E-40"}) {
        C_Space s;
        QString line = QString::fromLatin1(record);
        s.SetQuotedString(line);
        EXPECT_GT(s.TextSize(), 0.0f) << record;
        C_Token t;
        line = QString::fromLatin1(record);
        t.SetQuotedString(line);
        EXPECT_GT(t.TextSize(), 0.0f) << record;
    }
    // A zero size set by the program itself still fails the check.
    C_Space s;
    // Set through the font rather than read from a record, a zero size makes SetText show one
    // message box, answered by the queued OK, and end by throwing ProgramEnded.
    s.Font().LetSize(0);
    boxes.Queue(platform::vbOK);
    EXPECT_THROW(s.SetText(QStringLiteral("A")), platform::ProgramEnded);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains(QStringLiteral("Size set to zero in C_SpaceSetText")));
}

// ---- measured with the Liberation fonts on an image context ----

// The width of text in the fitting's font at line height lineH.
int32_t MeasuredWidth(const C_FontInfo& font, int32_t lineH, const QString& text)
{
    // Makes the same request as the fitting: line height lineH, a character width of half that
    // rounded, and no escapement or underline. The font objects are released again after the width
    // is read.
    basDraw::Draw_SetFont(font.Family(), lineH, static_cast<int32_t>(std::nearbyint(lineH * 0.5)), 0, 0, font.Bold(),
                          font.Italic(), false);
    const int32_t w = basDraw::Draw_GetWidth(text);
    basDraw::Draw_ReleaseObjects();
    return w;
}

TEST_F(TextFitting, ShortLinesKeepTheirShareOfTheHeight)
{
    C_Space s;
    s.Font().Load(QStringLiteral("Arial"), false, false, 100);
    // Measured with the real fonts, "1", "2" and "I" are narrower than the area, so each line
    // keeps its equal share: 25 of 51 pixels for the space, and 21 of 84 for the token's four
    // lines.
    s.SetText(QStringLiteral("1\r\n2"));
    EXPECT_FLOAT_EQ(s.m_fTextSize, 0.05f);
    C_Token t;
    t.Font().Load(QStringLiteral("Arial"), false, false, 100);
    t.SetText(QStringLiteral("I\r\nI\r\nI\r\nI"));
    EXPECT_FLOAT_EQ(t.m_fTextSize, 0.042f);
}

TEST_F(TextFitting, ALongLineShrinksInProportionToItsMeasuredWidth)
{
    struct Case {
        const char* family;
        bool bold;
        const char* text;
    } cases[] = {{"Arial", false, "Boardwalk"},
                 {"Arial", true, "Boardwalk"},
                 {"Times New Roman", false, "Mediterranean"},
                 {"Courier New", false, "Boardwalk"}};
    for (const Case& c : cases) {
        C_Space s;
        s.Font().Load(QString::fromLatin1(c.family), false, c.bold, 100);
        const QString text = QString::fromLatin1(c.text);
        s.SetText(text);
        // The width is measured at 51 pixels, the space's full line height, so the fit should be
        // floor(34 * 51 / full) pixels; it is compared after multiplying the stored size back by
        // 500.
        const int32_t full = MeasuredWidth(s.Font(), 51, text);
        ASSERT_GT(full, 34) << c.family;
        const int32_t expected = static_cast<int32_t>(std::floor(34.0f * 51.0f / static_cast<float>(full)));
        EXPECT_EQ(std::lround(s.m_fTextSize * 500), expected) << c.family << (c.bold ? " bold" : "");
        // At the fitted height the line about fills the area.
        const int32_t fitted = MeasuredWidth(s.Font(), expected, text);
        // Text width does not scale exactly with height, so the line measured at the fitted height
        // may miss the 34-pixel area by up to 4 pixels.
        EXPECT_LE(std::abs(fitted - 34), 4) << c.family << " measures " << fitted;
    }
}

TEST_F(TextFitting, WideLettersGetSmallerTextInAProportionalFontOnly)
{
    const auto fitted = [](const char* family, const char* text) {
        C_Token t;
        t.Font().Load(QString::fromLatin1(family), false, false, 100);
        t.SetText(QString::fromLatin1(text));
        return t.m_fTextSize;
    };
    // In a proportional font "WMWMWMWM" is wider than "ilililil" and so gets the smaller size; in
    // the fixed-width Courier New both strings measure alike and get the same size.
    EXPECT_LT(fitted("Arial", "WMWMWMWM"), fitted("Arial", "ilililil"));
    EXPECT_EQ(fitted("Courier New", "WMWMWMWM"), fitted("Courier New", "ilililil"));
    // "Arial" is measured with the font that stands in for it.
    EXPECT_EQ(fitted("Arial", "Racing Car"), fitted("Liberation Sans", "Racing Car"));
}

} // namespace
