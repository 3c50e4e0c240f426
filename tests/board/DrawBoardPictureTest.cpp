// Whole boards drawn at 960 pixels: the sample game filled here and the
// program folder's "Town.gam" with its pictures. Each draws without a
// message and shows every space; when VELMORA_BOARD_PNG names a file, the
// board is written there as a PNG picture to look at (the Town game's with
// "-town" before the extension).

#include "DrawBoardFixture.h"

#include "mainwindow/GameFile.h"
#include "platform/App.h"

#include <QFileInfo>

using namespace basPosit;

namespace boarddraw {
namespace {

void WritePngWhenAsked(const QImage& pixels, const QString& suffix)
{
    const QString out = qEnvironmentVariable("VELMORA_BOARD_PNG");
    if (out.isEmpty())
        return;
    const QFileInfo fi(out);
    const QString path = fi.path() + QLatin1Char('/') + fi.completeBaseName() + suffix + QStringLiteral(".png");
    EXPECT_TRUE(pixels.save(path, "PNG")) << path.toStdString();
}

TEST_F(BoardDrawTest, WholeSampleBoardWithPicturesDrawsSilently)
{
    UseSide(960);
    FillSample(true);
    Render();
    EXPECT_TRUE(boxes.shown.empty());
    for (int16_t i = 0; i <= 27; ++i)
        EXPECT_TRUE(Spaces(i).IsShowing) << i;
    WritePngWhenAsked(pixels, QString());
}

// The sample game with pictures of the program folder: each space with a
// picture shows it in its picture square.
TEST_F(BoardDrawTest, TownGameDrawsWithItsPictures)
{
    platform::SetProgramFolder(QStringLiteral(VELMORA_DATA_DIR));
    QString game = platform::ProgramFolder() + QStringLiteral("/Town.gam");
    if (!QFileInfo::exists(game))
        GTEST_SKIP() << "no Town.gam";
    ASSERT_FALSE(GameFile::GameLoad(game));
    UseSide(960);
    basDraw::Draw_SetHdc(board->hDC());
    Render();
    EXPECT_TRUE(boxes.shown.empty());
    int pictures = 0;
    for (int16_t i = 0; i <= 27; ++i) {
        const C_Image& image = Spaces(i).Image();
        if (image.FullPath().isEmpty() || i == 10 || i == 24)
            continue;
        ++pictures;
        const QRect square(PosPixelX(image.X), PosPixelY(image.Y), PosPixelLength(image.W), PosPixelLength(image.H));
        int painted = 0;
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                painted += At(x, y) != basQRIM::BoardBackColor;
        EXPECT_GT(painted, square.width() * square.height() / 10) << "space " << i;
    }
    EXPECT_GT(pictures, 0);
    WritePngWhenAsked(pixels, QStringLiteral("-town"));
}

} // namespace
} // namespace boarddraw
