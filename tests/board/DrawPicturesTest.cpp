// The board's pictures on a 500-pixel board: space thumbnails, corner 3's
// fixed picture by edition, the spaces that never or not now show their
// picture, a missing picture's messages, and the hidden main window.

#include "DrawBoardFixture.h"

using namespace basPosit;

namespace boarddraw {
namespace {

constexpr int32_t kGreen = 0x00FF00;

class BoardPicturesTest : public BoardDrawTest {
protected:
    // The pixel square of an element's picture.
    static QRect Square(const C_Image& image)
    {
        return QRect(PosPixelX(image.X), PosPixelY(image.Y), PosPixelLength(image.W), PosPixelLength(image.H));
    }

    // A plain green picture in the games folder (named apart from the
    // thumbnails kept there).
    QString GreenPicture(const QString& name)
    {
        QImage image(80, 80, QImage::Format_RGB32);
        image.fill(QColor(0, 255, 0));
        const QString path = GamesFolder() + QStringLiteral("/green-") + name;
        image.save(path, "BMP");
        return path;
    }

    // The edition with its kit's rent table (the row shape depends on it).
    void UseEdition(const QString& sEdition)
    {
        basQRIM::GameVersion = sEdition;
        const QString kit = sEdition == QLatin1String("8") ? QString() : QStringLiteral("/Bordane") + sEdition;
        const QString rents = ProgramFolder() + QStringLiteral("/Rents.dat");
        QFile::remove(rents);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_DATA_DIR) + kit + QStringLiteral("/Rents.dat"), rents));
    }

    // How many pixels of the area have the colour, or pass the test.
    int Count(const QRect& area, const std::function<bool(int32_t)>& test) const
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += test(At(x, y));
        return n;
    }
    // The night blue of the Fate picture's background.
    static bool FateBlue(int32_t c)
    {
        const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        return b >= 0x30 && b <= 0x60 && r < 0x30 && g < 0x28;
    }
};

// Every edition shows the Fate picture in corner 3 when the corner has a
// picture: "8" and "5" paint the program folder's fate.dat themselves (and
// the corner's path becomes it) with no text; "2" and "2A" go through the
// thumbnail painter, keep the corner's own path and write its text.
TEST_F(BoardPicturesTest, CornerThreeByEdition)
{
    struct Case {
        const char* edition;
        bool bOwnPicture;   // the corner holds a picture path
        bool bFixedPath;    // the path is fate.dat afterwards
        bool bText;
    };
    const Case cases[] = {
        {"8", true, true, false}, {"5", true, true, false}, {"2", true, false, true},
        {"2A", true, false, true}, {"8", false, false, false},
    };
    for (const Case& c : cases) {
        UseEdition(QString::fromLatin1(c.edition));
        FillSample();
        const QString own = c.bOwnPicture ? GreenPicture(QStringLiteral("fate-own.bmp")) : QString();
        Corners(3).Image().LetFullPath(own);
        Render();

        const C_Image& image = Corners(3).Image();
        const QRect square = Square(image).adjusted(2, 2, -2, -2);
        const QString expectedPath = c.bFixedPath ? ProgramFolder() + QStringLiteral("/fate.dat") : own;
        EXPECT_EQ(image.FullPath(), expectedPath) << c.edition;
        const int fate = Count(square, FateBlue);
        if (c.bOwnPicture)
            EXPECT_GT(fate, square.width() * square.height() / 3) << c.edition;
        else
            EXPECT_EQ(fate, 0) << c.edition;
        EXPECT_EQ(Count(square, [](int32_t v) { return v == kGreen; }), 0) << c.edition;
        EXPECT_EQ(!InkBox(square, 0).isNull(), c.bText) << c.edition;
        EXPECT_TRUE(boxes.shown.empty()) << c.edition;
    }
}

// A space shows its thumbnail in its picture square; the lottery spaces
// never do, whatever their records hold.
TEST_F(BoardPicturesTest, SpacePicturesButNeverOnTheLotterySpaces)
{
    FillSample();
    for (const int16_t i : {6, 10, 24})
        Spaces(i).Image().LetFullPath(GreenPicture(QStringLiteral("space%1.bmp").arg(i)));
    Render();
    const auto green = [](int32_t v) { return v == kGreen; };
    const QRect square6 = Square(Spaces(6).Image());
    EXPECT_GT(Count(square6, green), square6.width() * square6.height() / 2);
    for (const int16_t i : {10, 24})
        EXPECT_EQ(Count(PixelRect(SpaceRects[0][static_cast<size_t>(i)]), green), 0) << i;
    EXPECT_TRUE(boxes.shown.empty());
}

// A picture that went missing after it was set is reported at the first
// drawing that shows its space, and later drawings stay silent; while the
// space is scrolled out of view it is skipped, its bad path untouched.
TEST_F(BoardPicturesTest, MissingPictureIsReportedOnceAndNotWhileOutOfView)
{
    FillSample();
    const QString vanishing = GreenPicture(QStringLiteral("vanishing.bmp"));
    C_Image& image = Spaces(0).Image();
    image.LetFullPath(vanishing);
    Render();
    ASSERT_TRUE(boxes.shown.empty());
    ASSERT_TRUE(QFile::remove(vanishing));
    boxes.allowUnexpected = true;

    // At zoom 2 with the view in the top-left quarter space 0 is out of view.
    Render(2.0f);
    ASSERT_FALSE(Spaces(0).IsShowing);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(image.BadPath(), QString());

    Render();
    EXPECT_FALSE(boxes.shown.empty());
    for (const testsupport::ShownBox& box : boxes.shown)
        EXPECT_TRUE(box.prompt.contains(vanishing)) << box.prompt.toStdString();
    EXPECT_EQ(image.BadPath(), vanishing);

    boxes.shown.clear();
    Render();
    EXPECT_TRUE(boxes.shown.empty());

    // No picture: the recorded bad path is cleared by the drawing.
    image.LetFullPath(QString());
    Render();
    EXPECT_EQ(image.BadPath(), QString());
    EXPECT_TRUE(boxes.shown.empty());
}

// While the main window is hidden no corner picture is painted; the spaces'
// pictures are.
TEST_F(BoardPicturesTest, HiddenWindowPaintsNoCornerPictures)
{
    FillSample();
    Corners(1).Image().LetFullPath(GreenPicture(QStringLiteral("corner1.bmp")));
    Spaces(6).Image().LetFullPath(GreenPicture(QStringLiteral("space6.bmp")));
    bool bVisible = false;
    windowVisible = [&] { return bVisible; };
    const auto green = [](int32_t v) { return v == kGreen; };

    Render();
    EXPECT_EQ(Count(Square(Corners(1).Image()), green), 0);
    EXPECT_EQ(Count(Square(Corners(3).Image()), FateBlue), 0);
    EXPECT_GT(Count(Square(Spaces(6).Image()), green), 0);

    bVisible = true;
    Render();
    EXPECT_GT(Count(Square(Corners(1).Image()), green), 0);
    EXPECT_GT(Count(Square(Corners(3).Image()), FateBlue), 0);
}

// Pictures need the board picture to paint on.
TEST_F(BoardPicturesTest, DrawingPicturesWithoutABoardPictureIsAnError)
{
    FillSample();
    Render();
    PosSetBoardPicture(nullptr, {});
    try {
        PosDrawCornerBMP(3);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrAssertion);
    }
    basErrLog::ErrSettled();
    basDraw::Draw_ReleaseObjects();
}

} // namespace
} // namespace boarddraw
