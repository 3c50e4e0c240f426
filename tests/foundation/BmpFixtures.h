#pragma once
// Builds BMP files and device-independent bitmaps byte by byte, so that a
// test can make exactly the header, colour table and row layout it needs.

#include <QByteArray>
#include <QtEndian>
#include <cstdint>
#include <functional>
#include <vector>

namespace bmpfixture {

inline void Put16(QByteArray& b, int32_t v)
{
    char c[2];
    qToLittleEndian<quint16>(static_cast<quint16>(v), c);
    b.append(c, 2);
}
inline void Put32(QByteArray& b, int64_t v)
{
    char c[4];
    qToLittleEndian<quint32>(static_cast<quint32>(v), c);
    b.append(c, 4);
}

struct Dib {
    int32_t headerSize = 40;
    int32_t width = 8;
    int32_t height = 8;        // rows of the picture; stored top-down when topDown
    bool topDown = false;
    int32_t bits = 1;
    int32_t planes = 1;
    int32_t compression = 0;
    int32_t clrUsed = 0;
    std::vector<uint32_t> palette{0x000000, 0xFFFFFF};  // 0x00RRGGBB
    // Colour index (or 0x00RRGGBB at 24 bits) of the pixel at x, y (y = 0 top).
    std::function<uint32_t(int32_t, int32_t)> pixel = [](int32_t, int32_t) { return 0u; };
    QByteArray rawPixels;      // used instead of pixel() when not empty

    int64_t RowBytes() const { return (static_cast<int64_t>(width) * bits + 31) / 32 * 4; }

    QByteArray Header() const
    {
        QByteArray b;
        Put32(b, headerSize);
        Put32(b, width);
        Put32(b, topDown ? -height : height);
        Put16(b, planes);
        Put16(b, bits);
        Put32(b, compression);
        Put32(b, RowBytes() * height);
        Put32(b, 3780);
        Put32(b, 3780);
        Put32(b, clrUsed);
        Put32(b, 0);
        b.append(QByteArray(headerSize - 40 > 0 ? headerSize - 40 : 0, '\0'));
        return b;
    }

    QByteArray Table() const
    {
        QByteArray b;
        for (uint32_t c : palette) {
            b.append(static_cast<char>(c & 0xFF));
            b.append(static_cast<char>((c >> 8) & 0xFF));
            b.append(static_cast<char>((c >> 16) & 0xFF));
            b.append('\0');
        }
        return b;
    }

    QByteArray Pixels() const
    {
        if (!rawPixels.isEmpty())
            return rawPixels;
        QByteArray out;
        for (int32_t r = 0; r < height; ++r) {
            const int32_t y = topDown ? r : height - 1 - r;
            QByteArray row(RowBytes(), '\0');
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t v = pixel(x, y);
                if (bits == 24) {
                    row[3 * x] = static_cast<char>(v & 0xFF);
                    row[3 * x + 1] = static_cast<char>((v >> 8) & 0xFF);
                    row[3 * x + 2] = static_cast<char>((v >> 16) & 0xFF);
                } else if (bits == 1) {
                    if (v & 1)
                        row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
                } else if (bits == 8) {
                    row[x] = static_cast<char>(v);
                } else if (bits == 4) {
                    row[x / 2] = static_cast<char>(row[x / 2] | ((v & 0xF) << ((x % 2) ? 0 : 4)));
                }
            }
            out.append(row);
        }
        return out;
    }

    // The information header, colour table and rows, as a DIB record holds them.
    QByteArray Bytes() const { return Header() + Table() + Pixels(); }

    // A whole BMP file; gap puts bytes between the colour table and the rows
    // (the file header's pixel offset points past them).
    QByteArray File(int32_t gap = 0) const
    {
        const QByteArray head = Header() + Table() + QByteArray(gap, '\x5A');
        const QByteArray px = Pixels();
        QByteArray b("BM");
        Put32(b, 14 + head.size() + px.size());
        Put16(b, 0);
        Put16(b, 0);
        Put32(b, 14 + head.size());
        return b + head + px;
    }
};

} // namespace bmpfixture
