// The run time: its numeric test and conversions, and the font list read beside the start-up.

#include "platform/App.h"
#include "platform/vbrt.h"

#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(Runtime, IsNumeric)
{
    struct Case { const char* text; bool numeric; double value; };
    const Case cases[] = {
        {"10", true, 10},
        {" 255 ", true, 255},
        {"-3", true, -3},
        {"+4", true, 4},
        {"12.5", true, 12.5},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"1E3", true, 1000},
        {"2d2", true, 200},
        {"&H0A0A0A", true, 657930},
        {"&h1e140a", true, 0x1E140A},
        {"&HFFFF", true, -1},          // four digits: a 16-bit value
        {"&H0FFFF", true, 65535},
        {"&HFFFFFFFF", true, -1},
        {"&O17", true, 15},
        {"657930", true, 657930},
        {"", false, 0},
        {"abc", false, 0},
        {"1a", false, 0},
        {"&H", false, 0},
        {"&HG1", false, 0},
        {"&H123456789", false, 0},
        {"&O8", false, 0},
        {"0x10", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"1e999", false, 0},
        {"1 2", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double v = 0;
        EXPECT_EQ(vb::IsNumeric(c.text, &v), c.numeric);
        if (c.numeric) {
            EXPECT_EQ(v, c.value);
        }
    }
}

TEST(Runtime, WholeNumberConversionsRoundHalfToEvenAndOverflow)
{
    EXPECT_EQ(vb::CInt(2.5), 2);
    EXPECT_EQ(vb::CInt(3.5), 4);
    EXPECT_EQ(vb::CInt(-32768.4), -32768);
    EXPECT_THROW(vb::CInt(32767.5), vb::Error);
    EXPECT_EQ(vb::CLng(-2.5), -2);
    try {
        vb::CLng(3e9);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrOverflow);
        EXPECT_EQ(e.Description(), "Overflow");
    }
}

} // namespace

// The font list's reading ends whether or not the application object was
// said to be made, and may be waited for more than once.
TEST(Runtime, FontListReadingEndsMadeOrNot)
{
    {
        const platform::FontListReading neverMade;
    }
    platform::FontListReading reading;
    reading.ApplicationMade();
    reading.Wait();
    reading.Wait();
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}
