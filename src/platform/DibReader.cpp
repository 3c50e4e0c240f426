#include "platform/DibReader.h"

#include "platform/PixelMemory.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace platform {

namespace {

enum : int32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

constexpr qint64 kFileHeadBytes = 14;
constexpr qint64 kCoreHeadBytes = 12;
constexpr qint64 kInfoHeadBytes = 40;

uint32_t Le32(const char* p) { return qFromLittleEndian<quint32>(p); }
uint16_t Le16(const char* p) { return qFromLittleEndian<quint16>(p); }

// A bit field of a pixel value, widened to 8 bits by repeating its top bits
// (a full five-bit field, 31, reads 255).
struct Field {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Field(uint32_t m = 0) : mask(m)
    {
        if (m != 0) {
            shift = std::countr_zero(m);
            bits = std::min(std::popcount(m >> shift), 32);
        }
    }
    uint32_t operator()(uint32_t v) const
    {
        if (bits == 0)
            return 0;
        const uint32_t f = (v & mask) >> shift;
        if (bits >= 8)
            return (f >> (bits - 8)) & 0xFFu;
        uint32_t out = 0;
        for (int pos = 8 - bits;; pos -= bits) {
            out |= pos >= 0 ? f << pos : f >> -pos;
            if (pos <= 0)
                break;
        }
        return out & 0xFFu;
    }
};

struct Layout {
    int32_t width = 0;
    int32_t height = 0;       // rows
    bool topDown = false;
    int32_t bits = 0;
    int32_t compression = BI_RGB;
    std::vector<QRgb> table;  // colour table (entries the data holds)
    Field r, g, b, a;
};

// Pixel rows of an image being filled: writes outside it are dropped.
class Rows {
public:
    Rows(QImage& image, bool topDown)
        : m_bits(image.bits()), m_stride(image.bytesPerLine()), m_width(image.width()), m_height(image.height()),
          m_topDown(topDown)
    {
    }
    void Put(int32_t x, int32_t row, QRgb c)
    {
        if (x < 0 || x >= m_width || row < 0 || row >= m_height)
            return;
        const int32_t y = m_topDown ? row : m_height - 1 - row;
        reinterpret_cast<QRgb*>(m_bits + m_stride * y)[x] = c;
    }
    // The pixels of a whole row, or null for a row outside the image.
    QRgb* Line(int32_t row, int32_t& width)
    {
        if (row < 0 || row >= m_height)
            return nullptr;
        width = m_width;
        return reinterpret_cast<QRgb*>(m_bits + m_stride * (m_topDown ? row : m_height - 1 - row));
    }

private:
    uchar* m_bits;
    qsizetype m_stride;
    int32_t m_width;
    int32_t m_height;
    bool m_topDown;
};

// Bytes of one pixel row, padded to whole 32-bit words.
qint64 RowBytes(const Layout& l) { return (int64_t{l.width} * l.bits + 31) / 32 * 4; }

QRgb Entry(const Layout& l, uint32_t index)
{
    return index < l.table.size() ? l.table[index] : kMissingPixel;
}

void ReadUncompressed(const Layout& l, const char* px, qint64 avail, QImage& image)
{
    const qint64 rowBytes = RowBytes(l);
    Rows rows(image, l.topDown);
    const bool alpha = l.a.bits > 0;
    for (int32_t row = 0; row < l.height; ++row) {
        const qint64 start = rowBytes * row;
        if (start >= avail)
            break;
        const char* p = px + start;
        const qint64 have = std::min(rowBytes, avail - start);
        if (l.bits == 8 || l.bits == 24) {
            // Whole bytes per pixel, the usual kinds: a row at a time.
            int32_t width = 0;
            QRgb* line = rows.Line(row, width);
            if (!line)
                continue;
            const auto* q = reinterpret_cast<const uint8_t*>(p);
            const int32_t n = static_cast<int32_t>(std::min<int64_t>(width, have * 8 / l.bits));
            if (l.bits == 24)
                for (int32_t x = 0; x < n; ++x, q += 3)
                    line[x] = qRgb(q[2], q[1], q[0]);
            else
                for (int32_t x = 0; x < n; ++x)
                    line[x] = Entry(l, q[x]);
            continue;
        }
        for (int32_t x = 0; x < l.width; ++x) {
            const qint64 bit = int64_t{x} * l.bits;
            if ((bit + l.bits + 7) / 8 > have)
                break;
            const auto* q = reinterpret_cast<const uint8_t*>(p + bit / 8);
            QRgb c;
            switch (l.bits) {
            case 1: c = Entry(l, (*q >> (7 - bit % 8)) & 1u); break;
            case 4: c = Entry(l, (*q >> (4 - bit % 8)) & 0xFu); break;
            case 8: c = Entry(l, *q); break;
            case 24: c = qRgb(q[2], q[1], q[0]); break;
            default: {
                const uint32_t v = l.bits == 16 ? Le16(p + bit / 8) : Le32(p + bit / 8);
                c = qRgba(static_cast<int>(l.r(v)), static_cast<int>(l.g(v)), static_cast<int>(l.b(v)),
                          alpha ? static_cast<int>(l.a(v)) : 255);
                break;
            }
            }
            rows.Put(x, row, c);
        }
    }
}

// Run-length rows (always bottom-up): runs of one index (two alternating at
// 4 bits), absolute runs, line ends, skips and the bitmap's end. Decoding
// stops at the bitmap's end, at the data's end or at a run that does not
// fit the data; what it did not reach stays missing.
void ReadRunLength(const Layout& l, const char* px, qint64 avail, QImage& image)
{
    Rows rows(image, false);
    const bool four = l.compression == BI_RLE4;
    const auto* d = reinterpret_cast<const uint8_t*>(px);
    qint64 i = 0;
    int64_t x = 0, row = 0;
    auto put = [&](uint32_t index) {
        if (x < l.width && row < l.height)
            rows.Put(static_cast<int32_t>(x), static_cast<int32_t>(row), Entry(l, index));
        ++x;
    };
    while (i + 2 <= avail && row < l.height) {
        const uint8_t count = d[i], value = d[i + 1];
        i += 2;
        if (count > 0) {
            for (int k = 0; k < count && x < l.width; ++k)
                put(four ? (k % 2 == 0 ? value >> 4 : value & 0xFu) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++row;
        } else if (value == 1) {  // end of bitmap
            return;
        } else if (value == 2) {  // skip right and up
            if (i + 2 > avail)
                return;
            x += d[i];
            row += d[i + 1];
            i += 2;
        } else {  // absolute run of value indexes, padded to whole words
            const qint64 bytes = four ? (value + 1) / 2 : value;
            if (i + bytes > avail)
                return;
            for (int k = 0; k < value; ++k)
                put(four ? (k % 2 == 0 ? d[i + k / 2] >> 4 : d[i + k / 2] & 0xFu) : d[i + k]);
            i += (bytes + 1) / 2 * 2;
        }
    }
}

// The fields of a bitmap's information header (core or longer) at data, of
// size bytes of which the first present are at hand (the fields read lie in
// the first 40); false when it cannot be one. A header may be longer than
// the fields read, up to the bitmap's size.
bool ReadInfoHeader(const char* data, qint64 present, qint64 size, Layout& l, int32_t& planes, int64_t& clrUsed,
                    qint64& entryBytes)
{
    if (!data || present < kCoreHeadBytes)
        return false;
    const qint64 headerBytes = Le32(data);
    if (headerBytes == kCoreHeadBytes) {
        l.width = Le16(data + 4);
        l.height = Le16(data + 6);
        planes = Le16(data + 8);
        l.bits = Le16(data + 10);
        entryBytes = 3;
        return true;
    }
    if (headerBytes < kInfoHeadBytes || headerBytes > size || present < kInfoHeadBytes)
        return false;
    l.width = static_cast<int32_t>(Le32(data + 4));
    const auto h = static_cast<int32_t>(Le32(data + 8));
    if (h == INT32_MIN)
        return false;
    l.topDown = h < 0;
    l.height = h < 0 ? -h : h;
    planes = Le16(data + 12);
    l.bits = Le16(data + 14);
    l.compression = static_cast<int32_t>(Le32(data + 16));
    clrUsed = Le32(data + 32);
    return true;
}

} // namespace

bool IsBmpFile(const QByteArray& file) { return file.startsWith("BM"); }

QSize BmpFileSize(const QByteArray& head, qint64 fileBytes)
{
    if (!IsBmpFile(head))
        return QSize();
    Layout l;
    int32_t planes = 0;
    int64_t clrUsed = 0;
    qint64 entryBytes = 4;
    if (!ReadInfoHeader(head.constData() + kFileHeadBytes, head.size() - kFileHeadBytes, fileBytes - kFileHeadBytes,
                        l, planes, clrUsed, entryBytes))
        return QSize();
    return QSize(l.width, l.height);
}

QImage DecodeBmpFile(const QByteArray& file)
{
    if (file.size() < kFileHeadBytes + kCoreHeadBytes || !IsBmpFile(file))
        return QImage();
    const char* dib = file.constData() + kFileHeadBytes;
    const qint64 size = file.size() - kFileHeadBytes;
    // The file header's offset of the rows, when it points into the data
    // past the information header; else the rows follow the colour table.
    const qint64 offBits = static_cast<qint64>(Le32(file.constData() + 10)) - kFileHeadBytes;
    const qint64 headerBytes = Le32(dib);
    const qint64 pixelOffset = offBits >= headerBytes && offBits <= size ? offBits : -1;
    return DecodeDib(dib, size, pixelOffset);
}

QImage ReadBmpFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return DecodeBmpFile(file.readAll());
}

QImage DecodeDib(const char* data, qint64 size, qint64 pixelOffset)
{
    Layout l;
    int32_t planes = 0;
    int64_t clrUsed = 0;
    qint64 entryBytes = 4;
    if (!ReadInfoHeader(data, size, size, l, planes, clrUsed, entryBytes))
        return QImage();
    const qint64 headerBytes = Le32(data);
    if (l.width <= 0 || l.height <= 0 || planes != 1 || int64_t{l.width} * l.height > kMaxDibPixels)
        return QImage();
    switch (l.bits) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return QImage();
    }
    qint64 tableAt = headerBytes;
    switch (l.compression) {
    case BI_RGB:
        if (l.bits == 16) {
            l.r = Field(0x7C00);
            l.g = Field(0x03E0);
            l.b = Field(0x001F);
        } else if (l.bits == 32) {
            l.r = Field(0xFF0000);
            l.g = Field(0x00FF00);
            l.b = Field(0x0000FF);
        }
        break;
    case BI_RLE8:
    case BI_RLE4:
        if (l.bits != (l.compression == BI_RLE8 ? 8 : 4) || l.topDown)
            return QImage();
        break;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS: {
        if (l.bits != 16 && l.bits != 32)
            return QImage();
        // The masks follow a 40-byte header, or are part of a longer one.
        const int masks = l.compression == BI_ALPHABITFIELDS ? 4 : 3;
        const qint64 at = kInfoHeadBytes;
        if (headerBytes == kInfoHeadBytes)
            tableAt += 4 * masks;
        if (at + 4 * masks > size)
            return QImage();
        l.r = Field(Le32(data + at));
        l.g = Field(Le32(data + at + 4));
        l.b = Field(Le32(data + at + 8));
        if (masks == 4 || headerBytes >= 56)
            l.a = Field(Le32(data + at + 12));
        break;
    }
    default:
        return QImage();
    }
    if (l.bits <= 8) {
        const int64_t entries = clrUsed > 0 && clrUsed < (int64_t{1} << l.bits) ? clrUsed : int64_t{1} << l.bits;
        const int64_t present = std::clamp<int64_t>((size - tableAt) / entryBytes, 0, entries);
        l.table.reserve(static_cast<size_t>(present));
        for (int64_t e = 0; e < present; ++e) {
            const auto* q = reinterpret_cast<const uint8_t*>(data + tableAt + e * entryBytes);
            l.table.push_back(qRgb(q[2], q[1], q[0]));
        }
        if (pixelOffset < 0)
            pixelOffset = tableAt + entries * entryBytes;
    } else if (pixelOffset < 0) {
        pixelOffset = tableAt + std::clamp<int64_t>(clrUsed, 0, size) * 4;
    }
    if (pixelOffset > size)
        pixelOffset = size;

    QImage image = NewImage(l.width, l.height, l.a.bits > 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    const char* px = data + pixelOffset;
    const qint64 avail = size - pixelOffset;
    // Uncompressed rows that are all there give every pixel; else the
    // pixels they do not give stay missing.
    const bool bWhole = l.compression != BI_RLE8 && l.compression != BI_RLE4
                        && avail >= RowBytes(l) * l.height;
    if (!bWhole)
        image.fill(kMissingPixel);
    if (l.compression == BI_RLE8 || l.compression == BI_RLE4)
        ReadRunLength(l, px, avail, image);
    else
        ReadUncompressed(l, px, avail, image);
    return image;
}

} // namespace platform
