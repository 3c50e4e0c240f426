#pragma once
// The BMP writer: uncompressed BMP files of 1 or 24 bits per pixel, made
// from a rectangle of a device context (which may hold the picture in
// bands), from lines of text rendered here on an off-screen bitmap, or from
// the fixed white-ellipse mask of the money notes (WhiteEllipse.dat).
//
// Every file is written whole or not at all: the rows are assembled and the
// file is committed only when the last row is written, so a failed write
// never leaves a truncated file behind. Callers make a fresh instance for
// every file.

#include "foundation/basBMP.h"
#include "platform/Gdi.h"
#include "platform/SafeFile.h"
#include "platform/Surface.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>


// The layout of the uncompressed BMP files this program writes (shared by
// the BMP writer and the thumbnail builders).
namespace BmpLayout {

// Bytes of one pixel row at 1 or 24 bits per pixel, padded to whole words.
int32_t RowBytes(int32_t W, int32_t lBitsPerPixel);
// Both headers of a W x H file, bottom-up rows, 3780 pixels per metre; at
// 1 bit the two colour entries: 0 = lForeColor, 1 = lBackColor (device
// colours). Sizes beyond a 32-bit file raise Overflow (6); a depth other
// than 1 or 24 raises the unexpected-value error for "lBitsPerPixel".
void FillHeaders(int32_t W, int32_t H, int32_t lBitsPerPixel, int32_t lBackColor,
                 int32_t lForeColor, basBMP::BITMAPFILEHEADER& fh, basBMP::BITMAPINFO& bmi);
// The header bytes (and colour table) FillHeaders describes, as written.
QByteArray HeaderBytes(const basBMP::BITMAPFILEHEADER& fh, const basBMP::BITMAPINFO& bmi);

// Assembles one pixel row from the left: 24-bit pixels (blue, green, red of
// a device colour) or 1-bit pixels (the leftmost in a byte's top bit); what
// follows the last pixel stays zero up to the row's padded length.
class Row {
public:
    explicit Row(int32_t W, int32_t lBitsPerPixel);
    // Starts the row again, all zero.
    void Clear();
    void AddColor(int32_t lColor);      // 24 bits
    void AddBit(bool bSet);             // 1 bit
    // The whole row, padding included.
    const QByteArray& Finished() const { return m_bytes; }

private:
    QByteArray m_bytes;
    int32_t m_pos = 0;   // bytes (24 bits) or bits (1 bit) added
};

// The span of white pixels x1 <= x < x2 on row y of the ellipse inscribed in
// a W x H box: half-width a x sqrt(1 - dy^2 / b^2), dy = |b - y|, the ends
// rounded half to even.
void EllipseSpan(int32_t W, int32_t H, int32_t y, int32_t& x1, int32_t& x2);

} // namespace BmpLayout

class clsBMP {
public:
    clsBMP();
    ~clsBMP();
    clsBMP(const clsBMP&) = delete;
    clsBMP& operator=(const clsBMP&) = delete;

    // ---- Properties (a Let that changes the value marks the object changed) ----
    int32_t BackColor() const { return m_lBackColor; }
    void LetBackColor(int32_t v);
    int32_t BitsPerPixel() const { return m_lBitsPerPixel; }
    void LetBitsPerPixel(int32_t v);
    int32_t DestHeight() const { return m_lDestHeight; }
    void LetDestHeight(int32_t v);
    int32_t DestWidth() const { return m_lDestWidth; }
    void LetDestWidth(int32_t v);
    bool FontBold() const { return m_bFontBold; }
    void LetFontBold(bool v);
    bool FontItalic() const { return m_bFontItalic; }
    void LetFontItalic(bool v);
    const QString& FontName() const { return m_sFontName; }
    void LetFontName(const QString& v);
    int32_t FontSize() const { return m_lFontSize; }
    void LetFontSize(int32_t v);
    int32_t ForeColor() const { return m_lForeColor; }
    void LetForeColor(int32_t v);
    const QString& FullPathToBmpFile() const { return m_sFullPathToBmpFile; }
    void LetFullPathToBmpFile(const QString& v);
    const QString& FullPathToSrceFile() const { return m_sFullPathToSrcFile; }
    void LetFullPathToSrcFile(const QString& v);
    // A scratch bitmap (made to be painted, then deleted) is written without
    // syncing it to disk.
    void LetScratch(bool v) { m_bScratch = v; }
    int32_t Margin() const { return m_lMargin; }
    void LetMargin(int32_t v);

    // Writes the lWidth x lHeight picture held by hDCSrce to sFullPathDest at
    // 1 or 24 bits per pixel (1 bit: exactly black pixels black, all else
    // white). The picture's columns may be drawn in bands of lwRow columns,
    // band k at rows k * lhRow onward; an unbanded picture passes lwRow =
    // lWidth and lhRow = lHeight. False when an old file of that name cannot
    // be deleted.
    bool CreateFileHoldingImage(const QString& sFullPathDest, platform::gdi::HDC hDCSrce,
                                int32_t lWidth, int32_t lHeight, int32_t lwRow, int32_t lhRow,
                                int32_t lBitsPerPixel);

    // Renders sText (lines separated by the character 0) centred in the font
    // of SetFontInfo and writes it to FullPathToBmpFile at BitsPerPixel:
    // exactly black text pixels in lForeColor, all else in lBackColor. A
    // block wider than the screen is scaled down to the screen's width. False
    // when an old file of that name cannot be deleted.
    bool CreateFileHoldingText(QString sText, int32_t lForeColor, int32_t lBackColor);

    // The white-ellipse mask of the money notes, 164 x 190 pixels, from
    // WhiteEllipse.dat in the games folder, which is written first when it is
    // missing or is not a file of that size and header. Null when the file
    // could not be written. Sets FullPathToBmpFile to the mask's path.
    platform::Picture GetEllipticalWhite();

    // Deletes an existing file at FullPathToBmpFile, then opens the file and
    // writes the headers (at 1 bit the colour entries 0 = lForeColor and
    // 1 = lBackColor) for the row writer. False when the old file cannot be
    // deleted (shown in a message box).
    bool OpenFileAndSaveHeaders(int32_t W, int32_t H, int32_t lBitsPerPixel, int32_t lBackColor,
                                int32_t lForeColor);

    // The font of CreateFileHoldingText; lFontSize is the text height in
    // pixels and the line pitch.
    void SetFontInfo(const QString& sFontName, int32_t lFontSize, bool bFontBold, bool bFontItalic);

    // The picture last loaded by GetEllipticalWhite, and its release.
    const platform::Picture& Picture() const { return m_picPicture; }
    void ClearPicture() { m_picPicture = platform::Picture(); }

private:
    // Writes one finished row behind the previous one.
    void WriteRow(const QByteArray& row);
    // Commits the file opened by OpenFileAndSaveHeaders.
    void CloseFile();
    template <class T> void LetField(T& field, const T& v);

    platform::Picture m_picPicture;
    std::unique_ptr<platform::SafeFile> m_file;
    int32_t m_lBackColor = 0;
    int32_t m_lForeColor = 0;
    int32_t m_lBitsPerPixel = 0;
    QString m_sFullPathToBmpFile;
    QString m_sFullPathToSrcFile;
    QString m_sFontName;
    int32_t m_lFontSize = 0;
    bool m_bFontBold = false;
    bool m_bFontItalic = false;
    int32_t m_lMargin = 0;
    bool m_bScratch = false;
    int32_t m_lDestWidth = 0;
    int32_t m_lDestHeight = 0;
    bool m_bChanged = false;
    basBMP::BITMAPFILEHEADER m_bmfh;
    basBMP::BITMAPINFO m_bmi;
};
