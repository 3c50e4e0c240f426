// The whole sample board with its pictures, drawn at 960 pixels: it draws
// without a message, shows every space, and, when VELMORA_BOARD_PNG names a
// file, is written there as a PNG picture to look at.

#include "DrawBoardFixture.h"

using namespace basPosit;

namespace boarddraw {
namespace {

TEST_F(BoardDrawTest, WholeSampleBoardWithPicturesDrawsSilently)
{
    UseSide(960);
    FillSample(true);
    Render();
    EXPECT_TRUE(boxes.shown.empty());
    for (int16_t i = 0; i <= 27; ++i)
        EXPECT_TRUE(Spaces(i).IsShowing) << i;

    const QString out = qEnvironmentVariable("VELMORA_BOARD_PNG");
    if (!out.isEmpty()) {
        EXPECT_TRUE(pixels.save(out, "PNG")) << out.toStdString();
    }
}

} // namespace
} // namespace boarddraw
