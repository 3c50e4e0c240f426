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
// Loads the program folder's "Town.gam" and binds the drawing to a board of
// that side; false when there is no such game.
bool LoadTown(BoardDrawTest& test, int32_t lSide)
{
    platform::SetProgramFolder(QStringLiteral(VELMORA_DATA_DIR));
    QString game = platform::ProgramFolder() + QStringLiteral("/Town.gam");
    if (!QFileInfo::exists(game))
        return false;
    EXPECT_FALSE(GameFile::GameLoad(game));
    test.BindBoard(lSide);
    return true;
}

TEST_F(BoardDrawTest, TownGameDrawsWithItsPictures)
{
    if (!LoadTown(*this, 960))
        GTEST_SKIP() << "no Town.gam";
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

// What redraws keep (the rent table as read, decoded pictures, the board's
// copies of the thumbnails, realised fonts) changes no pixel: the Town board
// drawn with it equals the board drawn with it all forgotten, at zoom 1 and
// zoomed in; and a picture whose zoom window changes between two redraws
// shows its new crop at once.
TEST_F(BoardDrawTest, TheBoardDrawnWithWhatRedrawsKeepEqualsTheBoardDrawnAfresh)
{
    if (!LoadTown(*this, 480))
        GTEST_SKIP() << "no Town.gam";
    struct View {
        float fZoom;
        int32_t lOffset;
    } views[] = {{1.0f, 0}, {4.0f, 0}, {4.0f, -700}};
    for (const View& v : views) {
        PosForgetCaches();
        Render(v.fZoom, v.lOffset, v.lOffset);
        const QImage fresh = pixels;
        Render(v.fZoom, v.lOffset, v.lOffset);
        EXPECT_EQ(pixels, fresh) << "zoom " << v.fZoom << " offset " << v.lOffset;
        Render(v.fZoom, v.lOffset, v.lOffset);
        EXPECT_EQ(pixels, fresh) << "zoom " << v.fZoom << " offset " << v.lOffset;
    }
    EXPECT_TRUE(boxes.shown.empty());

    Render();
    const QImage before = pixels;
    int16_t changed = -1;
    for (int16_t i = 0; i <= 27 && changed < 0; ++i)
        if (!Spaces(i).Image().FullPath().isEmpty() && i != 10 && i != 24)
            changed = i;
    ASSERT_GE(changed, 0);
    C_Image& image = Spaces(changed).Image();
    image.LetZoom(static_cast<int16_t>(image.Zoom() + 10));
    Render();
    const QImage kept = pixels;
    PosForgetCaches();
    Render();
    EXPECT_EQ(kept, pixels);
    EXPECT_NE(kept, before);
}

} // namespace
} // namespace boarddraw
