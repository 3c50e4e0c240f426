#pragma once
// What the picture-painting, thumbnail and BMP-writer tests share: test
// pictures made byte by byte, and a reader of the BMP files the program
// writes (header fields and pixels, checked against the file's length).

#include "ModelTestSupport.h"

#include "../foundation/BmpFixtures.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <cstdint>
#include <functional>

namespace painttest {

// Device colours (0x00BBGGRR) of the four-coloured test picture.
inline constexpr int32_t kRed = 0x0000FF;
inline constexpr int32_t kGreen = 0x00FF00;
inline constexpr int32_t kBlue = 0xFF0000;
inline constexpr int32_t kYellow = 0x00FFFF;
inline constexpr int32_t kWhite = 0xFFFFFF;

// The device colour 0x00BBGGRR as the fixture's 0x00RRGGBB.
inline uint32_t FixtureColor(int32_t c)
{
    return static_cast<uint32_t>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

// A 24-bit BMP of w x h whose pixel (x, y) has the device colour color(x, y).
inline QByteArray Bmp24(int32_t w, int32_t h, std::function<int32_t(int32_t, int32_t)> color)
{
    bmpfixture::Dib dib;
    dib.width = w;
    dib.height = h;
    dib.bits = 24;
    dib.palette.clear();
    dib.pixel = [color](int32_t x, int32_t y) { return FixtureColor(color(x, y)); };
    return dib.File();
}

// The four-coloured picture: red top left, green top right, blue bottom
// left, yellow bottom right.
inline int32_t Quadrant(int32_t w, int32_t h, int32_t x, int32_t y)
{
    if (y < h / 2)
        return x < w / 2 ? kRed : kGreen;
    return x < w / 2 ? kBlue : kYellow;
}
inline QByteArray FourColours(int32_t w, int32_t h)
{
    return Bmp24(w, h, [w, h](int32_t x, int32_t y) { return Quadrant(w, h, x, y); });
}

// A 1-bit BMP (black = colour 0, white = colour 1) whose pixel is white
// where white(x, y).
inline QByteArray Bmp1(int32_t w, int32_t h, std::function<bool(int32_t, int32_t)> white)
{
    bmpfixture::Dib dib;
    dib.width = w;
    dib.height = h;
    dib.bits = 1;
    dib.pixel = [white](int32_t x, int32_t y) { return white(x, y) ? 1u : 0u; };
    return dib.File();
}

// A BMP file as this program writes them: the fields at their offsets and
// the pixels of its bottom-up rows.
struct BmpFile {
    QByteArray bytes;

    static BmpFile Read(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return BmpFile{f.readAll()};
    }

    int32_t I16(int32_t at) const { return qFromLittleEndian<qint16>(bytes.constData() + at); }
    int32_t I32(int32_t at) const { return qFromLittleEndian<qint32>(bytes.constData() + at); }
    int32_t Width() const { return I32(18); }
    int32_t Height() const { return I32(22); }
    int32_t Bits() const { return I16(28); }
    int32_t RowBytes() const { return (Width() * Bits() + 31) / 32 * 4; }
    // Row y of the picture (0 = top) as stored.
    QByteArray Row(int32_t y) const
    {
        return bytes.mid(I32(10) + (Height() - 1 - y) * RowBytes(), RowBytes());
    }
    // Device colour of pixel (x, y) of a 24-bit file.
    int32_t Pixel(int32_t x, int32_t y) const
    {
        const QByteArray r = Row(y);
        const auto* p = reinterpret_cast<const uint8_t*>(r.constData()) + 3 * x;
        return p[2] | (p[1] << 8) | (p[0] << 16);
    }
    // Bit of pixel (x, y) of a 1-bit file.
    int32_t Bit(int32_t x, int32_t y) const
    {
        const QByteArray r = Row(y);
        return (static_cast<uint8_t>(r[x / 8]) >> (7 - x % 8)) & 1;
    }
};

// Checks the fixed fields of a file written by this program.
inline void ExpectHeaders(const BmpFile& f, int32_t w, int32_t h, int32_t bits)
{
    const int32_t rowBytes = (w * bits + 31) / 32 * 4;
    const int32_t off = bits == 1 ? 62 : 54;
    ASSERT_GE(f.bytes.size(), off);
    EXPECT_EQ(f.bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(f.I32(2), rowBytes * h + off);
    EXPECT_EQ(f.bytes.size(), rowBytes * h + off);
    EXPECT_EQ(f.I16(6), 0);
    EXPECT_EQ(f.I16(8), 0);
    EXPECT_EQ(f.I32(10), off);
    EXPECT_EQ(f.I32(14), 40);
    EXPECT_EQ(f.I32(18), w);
    EXPECT_EQ(f.I32(22), h);
    EXPECT_EQ(f.I16(26), 1);
    EXPECT_EQ(f.I16(28), bits);
    EXPECT_EQ(f.I32(30), 0);
    EXPECT_EQ(f.I32(34), rowBytes * h);
    EXPECT_EQ(f.I32(38), 3780);
    EXPECT_EQ(f.I32(42), 3780);
    EXPECT_EQ(f.I32(46), 0);
    EXPECT_EQ(f.I32(50), 0);
}

// The white span [x1, x2) of row y of the ellipse inscribed in W x H, as
// the worked examples of the oval give it.
inline std::pair<int32_t, int32_t> OvalSpan(int32_t W, int32_t H, int32_t y)
{
    const double a = W / 2.0, b = H / 2.0, dy = std::abs(b - y);
    const double half = a * std::sqrt(1.0 - dy * dy / (b * b));
    return {static_cast<int32_t>(std::nearbyint(a - half)), static_cast<int32_t>(std::nearbyint(a + half))};
}

} // namespace painttest
