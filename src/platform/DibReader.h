#pragma once
// Reads device-independent bitmaps: BMP files and the bitmaps that metafile
// records carry (an information header, a colour table and the pixel rows).
//
// Headers of 12 (core), 40, 52, 56, 64, 108 and 124 bytes; 1, 4, 8, 16, 24
// and 32 bits per pixel; uncompressed, run-length (8 and 4 bits) and
// bit-field rows. Bit fields are widened to 8 bits by repeating their top
// bits, so that a full field reads 255.
//
// Bitmaps come from outside files. The image is made in full before any
// pixel is read: a pixel the data does not give (rows cut short, run-length
// data that ends early, skips or is invalid, indexes past the colour table)
// is kMissingPixel, so the same bytes give the same pixels on every run.
// Headers that cannot describe an image give a null image.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <cstdint>

namespace platform {

// The colour of every pixel a bitmap's data does not give.
inline constexpr QRgb kMissingPixel = 0xFF000000u;  // opaque black

// Larger bitmaps are refused.
inline constexpr int64_t kMaxDibPixels = int64_t{1} << 26;

// True when the data starts with a BMP file's "BM" type.
bool IsBmpFile(const QByteArray& file);

// The bytes of a BMP file that hold its size: the file header and the
// fields of the information header that give it (a header may be longer).
inline constexpr qint64 kBmpHeadBytes = 14 + 40;
// The width and height (rows) a BMP file of fileBytes bytes gives in its
// headers, read from its first bytes (kBmpHeadBytes or fewer): the size of
// every header the reader decodes; an empty size when they give none.
QSize BmpFileSize(const QByteArray& head, qint64 fileBytes);

// The largest BMP file read: the pixel rows of the largest bitmap at 32
// bits a pixel (no row of fewer bits, nor run-length data that fits the
// bitmap, takes more), with a megabyte for its headers, colour table and
// what some files carry after the rows (a colour profile). A longer file
// holds more than any bitmap the reader accepts needs.
inline constexpr qint64 kMaxBmpFileBytes = kMaxDibPixels * 4 + (qint64{1} << 20);

// The image of a BMP file (its 14-byte file header, then the bitmap); null
// when refused.
QImage DecodeBmpFile(const QByteArray& file);
// The image of the BMP file at path; null when it cannot be read or is
// refused.
QImage ReadBmpFile(const QString& path);

// The image of a bitmap of size bytes at data, whose pixel rows start at
// pixelOffset from data (-1: right after the colour table); null when
// refused.
QImage DecodeDib(const char* data, qint64 size, qint64 pixelOffset = -1);

} // namespace platform
