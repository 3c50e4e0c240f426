// Screen, frame and disk queries, and the dialog placement rule.

#include "FakeFrame.h"
#include "TestEnv.h"

#include "foundation/basAPI.h"
#include "foundation/basCommon.h"
#include "platform/App.h"

using testsupport::FakeFrame;
using testsupport::VelmoraTest;

namespace {

using APITest = VelmoraTest;

// The cases fit 15 units to a pixel: a 1024 x 768 screen is 15360 x 11520, so left = (15360 -
// 6000) / 4 = 2340 and top = (11520 - 4500) / 3 = 2340.
TEST_F(APITest, ShowEntireFormPlacesAThirdDownAndAQuarterAcross)
{
    struct Case { int screenW, screenH; float w, h, left, top; };
    const Case cases[] = {
        {1024, 768, 6000, 4500, 2340, 2340},
        {1024, 768, 6001, 4501, 2339.75f, 2339.6667f},   // kept unrounded
        {1024, 768, 15360, 11520, 0, 0},
        {1024, 768, 20000, 13000, 0, 0},                 // larger than the screen: held at the edge
        {800, 600, 3000, 3000, 2250, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        platform::ScreenInfo s;
        s.widthPx = c.screenW;
        s.heightPx = c.screenH;
        platform::SetScreen(s);
        FakeFrame f;
        f.width = c.w;
        f.height = c.h;
        basCommon::ShowEntireForm(f);
        EXPECT_FLOAT_EQ(f.left, c.left);
        EXPECT_FLOAT_EQ(f.top, c.top);
    }
}

// Each value given to SetScreen comes back unchanged from the matching basAPI query.
TEST_F(APITest, ScreenQueriesGiveThePlatformsAnswer)
{
    platform::ScreenInfo s;
    s.bitsPerPixel = 8;
    s.frameX = 3;
    s.frameY = 5;
    platform::SetScreen(s);
    EXPECT_EQ(basAPI::ScreenBitsPerPixel(0), 8);
    EXPECT_EQ(basAPI::FrameBorderThicknessX(), 3);
    EXPECT_EQ(basAPI::FrameBorderThicknessY(), 5);
}

TEST_F(APITest, FreeSpaceOnDisk)
{
    // An existing folder reports positive free space, while a missing folder or an unknown drive
    // path gives 0 rather than raising.
    EXPECT_GT(basAPI::FreeSpaceOnDisk(GamesFolder()), 0.0);
    EXPECT_EQ(basAPI::FreeSpaceOnDisk(GamesFolder() + "/no/such/folder"), 0.0);
    EXPECT_EQ(basAPI::FreeSpaceOnDisk("Q:\\"), 0.0);
}

} // namespace
