#pragma once
// BMP file records: the file and information headers and the colour table,
// read and written field by field (little-endian, no gaps); the test for a
// one-bit BMP; and the copy of a one-bit BMP with its background colour
// (colour table entry 1) replaced.

#include "platform/Gdi.h"
#include "platform/Metafile.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class QIODevice;

namespace basBMP {

struct BITMAPFILEHEADER {
    int16_t bfType = 0;       // 19778, "BM"
    int32_t bfSize = 0;       // size of the file
    int16_t bfReserved1 = 0;
    int16_t bfReserved2 = 0;
    int32_t bfOffBits = 0;    // file offset of the first pixel row
};

struct BITMAPINFOHEADER {
    int32_t biSize = 0;       // 40; larger for the later header versions
    int32_t biWidth = 0;
    int32_t biHeight = 0;     // positive: rows bottom-up; negative: top-down
    int16_t biPlanes = 0;
    int16_t biBitCount = 0;
    int32_t biCompression = 0;
    int32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    int32_t biClrUsed = 0;    // 0 = all 2^biBitCount entries
    int32_t biClrImportant = 0;
};

struct RGBQUAD {
    uint8_t rgbBlue = 0;
    uint8_t rgbGreen = 0;
    uint8_t rgbRed = 0;
    uint8_t rgbReserved = 0;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    std::array<RGBQUAD, 256> bmiColors{};
};

inline constexpr int16_t kBmpType = 19778;
inline constexpr int32_t kFileHeadBytes = 14;
inline constexpr int32_t kInfoHeadBytes = 40;

// Results of the readers.
enum : int16_t {
    BmpOk = 0,
    BmpNotBmp = -2,       // not a BMP (or a header this program does not read)
    BmpBadPlanes = -3,
    BmpBadDepth = -4,
    BmpCompressed = -5,
};

// Bytes of one pixel row: whole 32-bit words.
int64_t BmpRowBytes(int64_t width, int32_t bitsPerPixel);
// Entries of the colour table the header describes: biClrUsed, or
// 2^biBitCount when that is 0; none above 8 bits per pixel.
int32_t ColorTableEntries(const BITMAPINFOHEADER& bi);

// Record readers and writers on an open file. Reading past the end of the
// file raises "Input past end of file".
// Reads the 14 bytes at offset 0: -2 when the type is not "BM", else 0.
int16_t ReadFileHead(QIODevice& iFile, const QString& sPath, BITMAPFILEHEADER& fh);
// Reads the information header at offset 14 and leaves the file just after
// it (the header's own size tells where that is); checks planes, depth and
// compression, showing the reason in a warning box (-3, -4, -5). A header
// shorter than 40 bytes gives -2 without a box.
int16_t ReadInfoHead(QIODevice& iFile, const QString& sPath, BITMAPINFOHEADER& bi);
// Reads the colour table from the current position; pure black entries
// (all four bytes 0) become lBlack (red * 65536 + green * 256 + blue). More
// than 256 entries raises "Subscript out of range". bKeep has no effect.
int16_t ReadColorTable(QIODevice& iFile, const QString& sPath, BITMAPINFO& bi, int32_t lBlack, bool bKeep);
int16_t WriteFileHead(QIODevice& iFile, const BITMAPFILEHEADER& fh);
int16_t WriteInfoHead(QIODevice& iFile, const BITMAPINFOHEADER& bi);
// Writes the table's entries at the current position (blue, green, red, 0).
int16_t WriteColorTable(QIODevice& iFile, const BITMAPINFO& bi, int32_t lUnused);

// True for a file named "*.bmp" (any case) whose headers read and pass the
// checks with 1 bit per pixel. A silent test: a missing, unreadable or
// unsupported file is False, logged once per path, never shown in a box.
bool IsMonochromeBMP(const QString& sPath);

// Writes to sDest (whole or not at all) a copy of the one-bit BMP sSource
// with colour table entry 1 set to lColor, taken as red * 65536 +
// green * 256 + blue: a caller holding a device colour passes it through
// basDraw::Draw_ReverseColor first. The copy has a plain 40-byte header and
// bottom-up rows. False when sSource is not a one-bit BMP.
bool ChangeMonoBmpBackColor(const QString& sSource, const QString& sDest, int32_t lColor);

// Metafiles. True when the last four characters of the name, in any case,
// are ".wmf".
bool IsWMF(const QString& sPath);
// The metafile of a file, with or without the placeable header (only its
// key is read); nullptr when the file cannot be opened or its records are
// refused.
std::unique_ptr<platform::Metafile> LoadTheMetafile(const QString& sPath);
// Plays the metafile sPath scaled into (lX, lY, lWidth, lHeight) device
// units of hDC. A missing file, or one that cannot be read or played, is
// reported once per path: vLastWarned keeps the path last reported.
void BMP_DrawWMF(platform::gdi::HDC hDC, const QString& sPath, QString& vLastWarned, int32_t lX, int32_t lY,
                 int32_t lWidth, int32_t lHeight);

// Settings kept for callers that set them; no operation reads them.
void BMP_SetHDC(platform::gdi::HDC hDC);
void BMP_SetBackColor(int32_t lColor);
void BMP_SetMagicColor(int32_t lColor);

// Forgets which paths were logged (tests).
void ResetForTest();

} // namespace basBMP
