// The pictures of the program folder: formats, sizes, and the white areas of
// the note frames where the note drawing puts the portrait and the texts.

#include "TestEnv.h"

#include "foundation/basBMP.h"

#include <QFile>
#include <QImage>
#include <QRectF>

using namespace basBMP;

namespace {

const QString kData = QStringLiteral(VELMORA_DATA_DIR);

// The headers of a BMP file, whatever its name.
BITMAPINFOHEADER Headers(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    BITMAPFILEHEADER fh;
    BITMAPINFOHEADER bi;
    EXPECT_EQ(ReadFileHead(f, path, fh), BmpOk);
    EXPECT_EQ(ReadInfoHead(f, path, bi), BmpOk);
    return bi;
}

// Pixels of img inside the ellipse inscribed in r that are not white.
int DarkInEllipse(const QImage& img, const QRectF& r)
{
    int dark = 0;
    const QPointF c = r.center();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double dx = (x + 0.5 - c.x()) / (r.width() / 2);
            const double dy = (y + 0.5 - c.y()) / (r.height() / 2);
            if (dx * dx + dy * dy <= 1.0 && (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++dark;
        }
    return dark;
}

int DarkInRect(const QImage& img, const QRectF& r)
{
    int dark = 0;
    for (int y = static_cast<int>(r.top()); y < r.bottom(); ++y)
        for (int x = static_cast<int>(r.left()); x < r.right(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++dark;
    return dark;
}

class BmpDataTest : public testsupport::VelmoraTest {};

TEST_F(BmpDataTest, NoteFramesAreOneBitAndWhiteWhereThePortraitAndTextsGo)
{
    // The frame is painted at (0.125, 0.123) inches into the note, 3.5 x 1.75
    // inches; the frame files hold 200 pixels an inch.
    const double dpi = 200;
    auto frame = [dpi](double l, double t, double w, double h) {
        return QRectF((l - 0.125) * dpi, (t - 0.123) * dpi, w * dpi, h * dpi);
    };
    const QRectF oval = frame(1.43, 0.52, 0.82, 0.95);
    const QRectF left = frame(0.85 - 0.4375, 0.75, 0.875, 0.5);
    const QRectF right = frame(2.8375 - 0.4375, 0.75, 0.875, 0.5);
    for (const char* value : {"100", "500", "1000", "5000"}) {
        const QString path = kData + "/BLNK" + value + ".bmp";
        EXPECT_TRUE(IsMonochromeBMP(path)) << value;
        const QImage img(path);
        ASSERT_EQ(img.size(), QSize(700, 350)) << value;
        EXPECT_EQ(DarkInEllipse(img, oval), 0) << value;
        EXPECT_EQ(DarkInRect(img, left), 0) << value;
        EXPECT_EQ(DarkInRect(img, right), 0) << value;
        EXPECT_GT(DarkInRect(img, QRectF(0, 0, 700, 350)), 700 * 350 / 20) << value << ": a frame is drawn";
    }
}

TEST_F(BmpDataTest, PortraitPlaceholderIsOneBitAtTheOvalMaskSizeAndWhiteOutsideItsOval)
{
    const QString path = kData + "/$$$ellipse.dat";
    const BITMAPINFOHEADER bi = Headers(path);
    EXPECT_EQ(bi.biBitCount, 1);
    const QImage img(path, "BMP");
    ASSERT_EQ(img.size(), QSize(164, 190));
    // The corners outside the oval let the frame and the note show.
    for (const QPoint p : {QPoint(0, 0), QPoint(163, 0), QPoint(0, 189), QPoint(163, 189), QPoint(15, 20)})
        EXPECT_EQ(img.pixel(p) & 0xFFFFFF, 0xFFFFFFu) << p.x() << "," << p.y();
    EXPECT_GT(DarkInRect(img, QRectF(0, 0, 164, 190)), 0);
}

TEST_F(BmpDataTest, FateCornerIsASquareColourPicture)
{
    const QString path = kData + "/fate.dat";
    const BITMAPINFOHEADER bi = Headers(path);
    EXPECT_EQ(bi.biBitCount, 24);
    EXPECT_EQ(bi.biWidth, bi.biHeight);
    EXPECT_FALSE(QImage(path, "BMP").isNull());
}

} // namespace
