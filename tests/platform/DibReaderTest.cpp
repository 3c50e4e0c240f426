// Pixel rows of uncompressed bitmaps: row order, padding, colour tables and
// rows the data cuts short, for the depths read a row at a time and one that
// is read a pixel at a time.

#include "platform/DibReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace platform;

namespace {

void Put32(QByteArray& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(QByteArray& b, uint16_t v)
{
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
}

// A 40-byte information header, the colour table (0x00RRGGBB entries) and
// the rows as given.
QByteArray Dib(int32_t width, int32_t height, uint16_t bits, const std::vector<uint32_t>& table,
               const QByteArray& rows)
{
    QByteArray b;
    Put32(b, 40);
    Put32(b, static_cast<uint32_t>(width));
    Put32(b, static_cast<uint32_t>(height));
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, 0);  // uncompressed
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, static_cast<uint32_t>(table.size()));
    Put32(b, 0);
    for (const uint32_t e : table)
        Put32(b, e);
    return b + rows;
}

QByteArray Bytes(std::initializer_list<int> v)
{
    QByteArray b;
    for (const int x : v)
        b.append(static_cast<char>(x));
    return b;
}

} // namespace

TEST(DibReader, UncompressedRowsLandInOrderAndWhatTheDataLacksIsMissing)
{
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), grey = qRgb(9, 8, 7);
    const QRgb none = kMissingPixel;
    struct Case {
        const char* name;
        QByteArray dib;
        std::vector<std::vector<QRgb>> image;  // top row first
    };
    // 24 bits, 3 x 2: rows of 9 bytes padded to 12, stored bottom row first.
    const QByteArray rows24 = Bytes({0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0,   // bottom: red green blue
                                     7, 8, 9, 255, 0, 0, 0, 0, 255, 0, 0, 0});   // top: grey blue red
    // 8 bits, 3 x 2 with a table of 2: index 5 is past it.
    const QByteArray rows8 = Bytes({1, 0, 5, 0, 0, 1, 1, 0});
    const std::vector<uint32_t> table = {0xFF0000, 0x0000FF};
    // 32 bits, 2 x 1, read a pixel at a time.
    const QByteArray rows32 = Bytes({255, 0, 0, 0, 0, 255, 0, 0});
    const Case cases[] = {
        {"24 bits bottom-up", Dib(3, 2, 24, {}, rows24), {{grey, blue, red}, {red, green, blue}}},
        {"24 bits top-down", Dib(3, -2, 24, {}, rows24), {{red, green, blue}, {grey, blue, red}}},
        {"24 bits, the second row cut inside its third pixel", Dib(3, 2, 24, {}, rows24.left(12 + 8)),
         {{grey, blue, none}, {red, green, blue}}},
        {"24 bits, the first row cut inside its first pixel", Dib(3, 2, 24, {}, rows24.left(2)),
         {{none, none, none}, {none, none, none}}},
        {"8 bits through the table, an index past it missing", Dib(3, 2, 8, table, rows8),
         {{red, blue, blue}, {blue, red, none}}},
        {"8 bits cut after the first row and one pixel", Dib(3, 2, 8, table, rows8.left(5)),
         {{red, none, none}, {blue, red, none}}},
        {"32 bits", Dib(2, 1, 32, {}, rows32), {{blue, green}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = DecodeDib(c.dib.constData(), c.dib.size());
        ASSERT_EQ(image.height(), static_cast<int>(c.image.size()));
        for (int y = 0; y < image.height(); ++y) {
            ASSERT_EQ(image.width(), static_cast<int>(c.image[static_cast<size_t>(y)].size()));
            for (int x = 0; x < image.width(); ++x)
                EXPECT_EQ(image.pixel(x, y), c.image[static_cast<size_t>(y)][static_cast<size_t>(x)])
                    << "at " << x << "," << y;
        }
    }
}
