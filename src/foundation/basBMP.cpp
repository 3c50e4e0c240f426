/*
 * Reads and writes the headers and colour table of uncompressed BMP files, field by field in
 * little-endian order, and rewrites a one-bit BMP with a new colour in the second entry of its
 * colour table. The read routines work in file order: ReadFileHead reads at offset 0, and
 * ReadInfoHead reads after it. ReadInfoHead leaves the file at the end of the whole information
 * header, so ReadColorTable reads from the current position; the write routines keep the same
 * order. IsMonochromeBMP checks a file without raising or showing anything, and it logs each
 * failing path once, in a set that ResetForTest clears.
 */
#include "foundation/basBMP.h"

#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "platform/MsgBox.h"
#include "platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <cstdlib>
#include <limits>

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace basBMP {

namespace {

const QString kModule = QStringLiteral("basBMP!");

// Module settings that nothing reads.
platform::gdi::HDC m_hDC = 0;
int32_t m_lBackColor = 0;
int32_t m_lMagicColor = 0;

// Paths whose failed examination was logged already.
QSet<QString> m_loggedPaths;

// Little-endian field access over a byte buffer.
int16_t I16(const char* p) { return qFromLittleEndian<qint16>(p); }
int32_t I32(const char* p) { return qFromLittleEndian<qint32>(p); }
void Put16(QByteArray& out, int16_t v)
{
    char b[2];
    qToLittleEndian<qint16>(v, b);
    out.append(b, 2);
}
void Put32(QByteArray& out, int32_t v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    out.append(b, 4);
}

// Reads exactly n bytes at pos; false when the file is shorter.
bool ReadAt(QIODevice& f, qint64 pos, char* buf, qint64 n)
{
    return f.seek(pos) && f.read(buf, n) == n;
}

// Each field is taken at its offset in the 14-byte file header, so the result depends neither on
// the struct's layout in memory nor on the machine's byte order.
BITMAPFILEHEADER FileHeadFrom(const char* p)
{
    BITMAPFILEHEADER fh;
    fh.bfType = I16(p);
    fh.bfSize = I32(p + 2);
    fh.bfReserved1 = I16(p + 6);
    fh.bfReserved2 = I16(p + 8);
    fh.bfOffBits = I32(p + 10);
    return fh;
}

// The same field-by-field reading over the 40 bytes of the information header, offsets 0 to 36.
BITMAPINFOHEADER InfoHeadFrom(const char* p)
{
    BITMAPINFOHEADER bi;
    bi.biSize = I32(p);
    bi.biWidth = I32(p + 4);
    bi.biHeight = I32(p + 8);
    bi.biPlanes = I16(p + 12);
    bi.biBitCount = I16(p + 14);
    bi.biCompression = I32(p + 16);
    bi.biSizeImage = I32(p + 20);
    bi.biXPelsPerMeter = I32(p + 24);
    bi.biYPelsPerMeter = I32(p + 28);
    bi.biClrUsed = I32(p + 32);
    bi.biClrImportant = I32(p + 36);
    return bi;
}

QByteArray FileHeadBytes(const BITMAPFILEHEADER& fh)
{
    QByteArray out;
    Put16(out, fh.bfType);
    Put32(out, fh.bfSize);
    Put16(out, fh.bfReserved1);
    Put16(out, fh.bfReserved2);
    Put32(out, fh.bfOffBits);
    return out;
}

QByteArray InfoHeadBytes(const BITMAPINFOHEADER& bi)
{
    QByteArray out;
    Put32(out, bi.biSize);
    Put32(out, bi.biWidth);
    Put32(out, bi.biHeight);
    Put16(out, bi.biPlanes);
    Put16(out, bi.biBitCount);
    Put32(out, bi.biCompression);
    Put32(out, bi.biSizeImage);
    Put32(out, bi.biXPelsPerMeter);
    Put32(out, bi.biYPelsPerMeter);
    Put32(out, bi.biClrUsed);
    Put32(out, bi.biClrImportant);
    return out;
}

QString InterpretMessage(const QString& sPath)
{
    return QStringLiteral("Sorry, but Velmora is unable to interpret the file named '") + sPath + QStringLiteral("'. ");
}

// The check of a read information header: its result, and for -3, -4 and -5
// the reason that follows the message naming the file.
int16_t CheckInfoHead(const BITMAPINFOHEADER& bi, QString& sReason)
{
    sReason.clear();
    // The checks run in this order and the first failure wins; a header shorter than the one read
    // here is not taken for a BMP, and only that result leaves sReason empty.
    if (bi.biSize < kInfoHeadBytes)
        return BmpNotBmp;
    if (bi.biPlanes != 1) {
        sReason = QStringLiteral("Planes not set to 1");
        return BmpBadPlanes;
    }
    switch (bi.biBitCount) {
    // Only these depths pass; a 16-bit file, for example, gives BmpBadDepth with the depth in the
    // reason.
    case 1: case 4: case 8: case 24: case 32: break;
    default:
        sReason = QStringLiteral("Pits per pixel = ") + QString::number(bi.biBitCount) + QStringLiteral(". ");
        return BmpBadDepth;
    }
    if (bi.biCompression != 0) {
        sReason = QStringLiteral("Compression is turned on.");
        return BmpCompressed;
    }
    return BmpOk;
}

// Both headers of a BMP file, read without raising or showing anything.
// Returns the readers' result, or 1 with sReason set when the file is too
// short for its headers.
int16_t ReadHeadersQuietly(QIODevice& f, BITMAPFILEHEADER& fh, BITMAPINFOHEADER& bi, QString& sReason)
{
    char buf[kInfoHeadBytes];
    if (!ReadAt(f, 0, buf, kFileHeadBytes)) {
        sReason = QStringLiteral("The file is too short for a BMP file.");
        // 1 stands for a file too short for its headers; IsMonochromeBMP treats it like any other
        // result that is not BmpOk.
        return 1;
    }
    fh = FileHeadFrom(buf);
    if (fh.bfType != kBmpType) {
        sReason = QStringLiteral("The file is not a BMP file.");
        return BmpNotBmp;
    }
    if (!ReadAt(f, kFileHeadBytes, buf, kInfoHeadBytes)) {
        sReason = QStringLiteral("The file is too short for a BMP file.");
        return 1;
    }
    bi = InfoHeadFrom(buf);
    const int16_t r = CheckInfoHead(bi, sReason);
    // CheckInfoHead gives no reason for a short header, so one is supplied here for the log.
    if (r == BmpNotBmp)
        sReason = QStringLiteral("Its information header is of an unknown kind.");
    return r;
}

void LogOnce(const QString& sPath, const QString& sReason)
{
    // The key is the path as the caller gave it, so one file named with a different case is logged
    // once for each spelling.
    if (m_loggedPaths.contains(sPath))
        return;
    m_loggedPaths.insert(sPath);
    basErrLog::ErrLogToFile(InterpretMessage(sPath) + sReason, true, 0);
}

[[noreturn]] void RaisePastEnd() { vb::Raise(vb::ErrInputPastEnd); }

// Opens an existing file for reading, by exact name or else without regard
// to case; raises "File not found" or "Path/File access error".
void OpenForReading(QFile& f, const QString& sPath)
{
    const QString found = basCommon::MatchExistingPath(sPath);
    if (found.isEmpty())
        vb::Raise(vb::ErrFileNotFound);
    f.setFileName(found);
    if (!f.open(QIODevice::ReadOnly))
        vb::Raise(vb::ErrPathFileAccess);
}

} // namespace

int64_t BmpRowBytes(int64_t width, int32_t bitsPerPixel)
{
    // Rows are padded to whole 32-bit words: width 10 at 1 bit gives (10 + 31) / 32 * 4 = 4 bytes,
    // and width 33 gives 8.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

int32_t ColorTableEntries(const BITMAPINFOHEADER& bi)
{
    // Only depths up to 8 have a table; a biClrUsed that is set overrides the full count, which is
    // 2 entries for a 1-bit file and 256 for an 8-bit one.
    if (bi.biBitCount > 8)
        return 0;
    if (bi.biClrUsed != 0)
        return bi.biClrUsed;
    return bi.biBitCount < 1 ? 0 : (1 << bi.biBitCount);
}

int16_t ReadFileHead(QIODevice& iFile, const QString& sPath, BITMAPFILEHEADER& fh)
{
    return Trap(kModule, QStringLiteral("ReadFileHead"), ErrArgs(sPath), [&]() -> int16_t {
        char buf[kFileHeadBytes];
        // A file shorter than the file header raises the input-past-end error instead of returning
        // a code.
        if (!ReadAt(iFile, 0, buf, kFileHeadBytes))
            RaisePastEnd();
        fh = FileHeadFrom(buf);
        return fh.bfType == kBmpType ? BmpOk : BmpNotBmp;
    });
}

int16_t ReadInfoHead(QIODevice& iFile, const QString& sPath, BITMAPINFOHEADER& bi)
{
    return Trap(kModule, QStringLiteral("ReadInfoHead"), ErrArgs(sPath), [&]() -> int16_t {
        char buf[kInfoHeadBytes];
        if (!ReadAt(iFile, kFileHeadBytes, buf, kInfoHeadBytes))
            RaisePastEnd();
        bi = InfoHeadFrom(buf);
        QString reason;
        const int16_t r = CheckInfoHead(bi, reason);
        // Only the plane, depth and compression checks set a reason, so only those are shown to
        // the user; a header that is too short returns without any message.
        if (!reason.isEmpty())
            platform::MsgBox(InterpretMessage(sPath) + reason, platform::vbExclamation | platform::vbOKOnly);
        if (r == BmpNotBmp)
            return r;
        // The colour table (or the pixels) follow the whole header, whose
        // later versions are longer than the 40 bytes read here.
        const qint64 end = kFileHeadBytes + static_cast<qint64>(bi.biSize);
        // With biSize 40 the file is left right after the 40 bytes read; a bad-plane, bad-depth or
        // compressed result is still returned after this seek.
        if (end > iFile.size() || !iFile.seek(end))
            RaisePastEnd();
        return r;
    });
}

int16_t ReadColorTable(QIODevice& iFile, const QString& sPath, BITMAPINFO& bi, int32_t lBlack, bool bKeep)
{
    return Trap(kModule, QStringLiteral("ReadColorTable"), ErrArgs(sPath, lBlack, bKeep), [&]() -> int16_t {
        const int32_t n = ColorTableEntries(bi.bmiHeader);
        // A count below zero or beyond the bmiColors array raises a subscript error before any
        // byte is read.
        if (n < 0 || n > static_cast<int32_t>(bi.bmiColors.size()))
            vb::Raise(vb::ErrSubscript);
        QByteArray raw(n * 4, '\0');
        if (n > 0 && iFile.read(raw.data(), raw.size()) != raw.size())
            RaisePastEnd();
        const RGBQUAD black{static_cast<uint8_t>(lBlack & 0xFF), static_cast<uint8_t>((lBlack >> 8) & 0xFF),
                            static_cast<uint8_t>((lBlack >> 16) & 0xFF), 0};
        for (int32_t i = 0; i < n; ++i) {
            const auto* p = reinterpret_cast<const uint8_t*>(raw.constData()) + 4 * i;
            RGBQUAD q{p[0], p[1], p[2], p[3]};
            // An entry whose four bytes are all zero is replaced by lBlack split into its low,
            // middle and high bytes, with the fourth byte 0.
            if (q.rgbBlue == 0 && q.rgbGreen == 0 && q.rgbRed == 0 && q.rgbReserved == 0)
                q = black;
            bi.bmiColors[i] = q;
        }
        return BmpOk;
    });
}

int16_t WriteFileHead(QIODevice& iFile, const BITMAPFILEHEADER& fh)
{
    return Trap(kModule, QStringLiteral("WriteFileHead"), ErrArgs(), [&]() -> int16_t {
        const QByteArray b = FileHeadBytes(fh);
        // Always writes at offset 0, whatever the current position; a short write raises a device
        // I/O error.
        if (!iFile.seek(0) || iFile.write(b) != b.size())
            vb::Raise(vb::ErrDeviceIO);
        return BmpOk;
    });
}

int16_t WriteInfoHead(QIODevice& iFile, const BITMAPINFOHEADER& bi)
{
    return Trap(kModule, QStringLiteral("WriteInfoHead"), ErrArgs(), [&]() -> int16_t {
        const QByteArray b = InfoHeadBytes(bi);
        // Written right after the file header, so WriteColorTable, which writes at the current
        // position, follows it.
        if (!iFile.seek(kFileHeadBytes) || iFile.write(b) != b.size())
            vb::Raise(vb::ErrDeviceIO);
        return BmpOk;
    });
}

int16_t WriteColorTable(QIODevice& iFile, const BITMAPINFO& bi, int32_t lUnused)
{
    return Trap(kModule, QStringLiteral("WriteColorTable"), ErrArgs(lUnused), [&]() -> int16_t {
        const int32_t n = ColorTableEntries(bi.bmiHeader);
        if (n < 0 || n > static_cast<int32_t>(bi.bmiColors.size()))
            vb::Raise(vb::ErrSubscript);
        QByteArray out;
        out.reserve(n * 4);
        for (int32_t i = 0; i < n; ++i) {
            const RGBQUAD& q = bi.bmiColors[i];
            out.append(static_cast<char>(q.rgbBlue));
            out.append(static_cast<char>(q.rgbGreen));
            out.append(static_cast<char>(q.rgbRed));
            // The fourth byte of every entry is written as 0, whatever the table holds.
            out.append('\0');
        }
        if (iFile.write(out) != out.size())
            vb::Raise(vb::ErrDeviceIO);
        return BmpOk;
    });
}

bool IsMonochromeBMP(const QString& sPath)
{
    // Only names ending in .bmp, in any case, are examined; any other name gives false with
    // nothing logged.
    if (sPath.right(4).toLower() != QStringLiteral(".bmp"))
        return false;
    QString reason;
    bool mono = false;
    const QString found = basCommon::MatchExistingPath(sPath);
    QFile f(found);
    // Each failure leaves a reason that is logged once; a readable BMP of another depth gives
    // false with no reason and no log.
    if (found.isEmpty() || !QFileInfo(found).isFile()) {
        reason = QStringLiteral("The file was not found.");
    } else if (!f.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("The file could not be opened.");
    } else {
        BITMAPFILEHEADER fh;
        BITMAPINFOHEADER bi;
        const int16_t r = ReadHeadersQuietly(f, fh, bi, reason);
        mono = r == BmpOk && bi.biBitCount == 1;
    }
    if (!reason.isEmpty())
        LogOnce(sPath, reason);
    return mono;
}

bool ChangeMonoBmpBackColor(const QString& sSource, const QString& sDest, int32_t lColor)
{
    return Trap(kModule, QStringLiteral("ChangeMonoBmpBackColor"), ErrArgs(sSource, sDest, lColor), [&]() -> bool {
        QFile src;
        OpenForReading(src, sSource);
        BITMAPFILEHEADER fh;
        BITMAPINFO bmi;
        if (ReadFileHead(src, sSource, fh) != BmpOk)
            return false;
        if (ReadInfoHead(src, sSource, bmi.bmiHeader) != BmpOk)
            return false;
        BITMAPINFOHEADER& bi = bmi.bmiHeader;
        // Only 1-bit files with a width of 0 or more go on; the smallest int32 height is refused
        // because its row count, 2^31, would not fit the positive 32-bit height written out.
        if (bi.biBitCount != 1 || bi.biWidth < 0 || bi.biHeight == std::numeric_limits<int32_t>::min())
            return false;
        // Leaves the position at the end of the table, which is where the rows start when the file
        // header gives no offset.
        ReadColorTable(src, sSource, bmi, 0, false);
        const qint64 tableEnd = src.pos();

        // Entry 1 is the colour of the pixels whose bit is 1; entry 0 keeps the value read.
        bmi.bmiColors[1] = RGBQUAD{static_cast<uint8_t>(lColor & 0xFF), static_cast<uint8_t>((lColor >> 8) & 0xFF),
                                   static_cast<uint8_t>((lColor >> 16) & 0xFF), 0};

        // The rows start where the file header says (right after the colour
        // table when it says nothing); top-down files are turned bottom-up.
        const bool topDown = bi.biHeight < 0;
        const int64_t rows = std::abs(static_cast<int64_t>(bi.biHeight));
        const int64_t rowBytes = BmpRowBytes(bi.biWidth, 1);
        const int64_t pixelBytes = rows * rowBytes;
        // A bfOffBits of 0 or less counts as no offset, and then the rows are taken from the end
        // of the table.
        const qint64 start = fh.bfOffBits > 0 ? fh.bfOffBits : tableEnd;
        if (start + pixelBytes > src.size())
            RaisePastEnd();
        // The output holds the two headers and two four-byte colour entries before the pixels; a
        // 10 by 3 picture, for example, has 4-byte rows and 12 pixel bytes, so bfSize is that
        // header length plus 12.
        const int64_t outHead = kFileHeadBytes + kInfoHeadBytes + 2 * 4;
        // bfSize and biSizeImage are 32-bit, so a larger total raises an overflow error before
        // anything is written.
        if (outHead + pixelBytes > std::numeric_limits<int32_t>::max())
            vb::Raise(vb::ErrOverflow);
        if (!src.seek(start))
            RaisePastEnd();
        const QByteArray pixels = src.read(pixelBytes);
        if (pixels.size() != pixelBytes)
            RaisePastEnd();
        src.close();

        BITMAPFILEHEADER ofh = fh;
        ofh.bfType = kBmpType;
        ofh.bfOffBits = static_cast<int32_t>(outHead);
        ofh.bfSize = static_cast<int32_t>(outHead + pixelBytes);
        BITMAPINFO obmi = bmi;
        BITMAPINFOHEADER& obi = obmi.bmiHeader;
        // The output always uses the 40-byte header, whatever the source's biSize, and a positive
        // height for bottom-up rows.
        obi.biSize = kInfoHeadBytes;
        obi.biHeight = static_cast<int32_t>(rows);
        obi.biSizeImage = static_cast<int32_t>(pixelBytes);
        // A count given by the source becomes 2, to match the two entries written; a count of 0
        // still means the full count, which is 2 at 1 bit.
        if (obi.biClrUsed != 0)
            obi.biClrUsed = 2;

        platform::SafeFile dst(sDest);
        if (!dst.open(QIODevice::WriteOnly))
            platform::RaiseNotWritten(vb::ErrPathFileAccess, dst);
        WriteFileHead(dst, ofh);
        WriteInfoHead(dst, obi);
        // With 1 bit per pixel and a biClrUsed of 0 or 2, this writes 2 entries, the 8 bytes
        // counted in outHead.
        WriteColorTable(dst, obmi, 0);
        // Rows of no bytes (a picture of no width) copy nothing, however
        // many the header counts.
        for (int64_t r = 0; rowBytes > 0 && r < rows; ++r) {
            // A top-down source is written last row first: with 3 rows, source rows 2, 1 and 0 go
            // out in that order.
            const int64_t from = topDown ? rows - 1 - r : r;
            if (dst.write(pixels.constData() + from * rowBytes, rowBytes) != rowBytes)
                platform::RaiseNotWritten(vb::ErrDiskFull, dst);
        }
        // commit ends the write; when it fails, RaiseNotWritten raises a path/file access error
        // for the destination.
        if (!dst.commit())
            platform::RaiseNotWritten(vb::ErrPathFileAccess, dst);
        return true;
    });
}

void BMP_SetHDC(platform::gdi::HDC hDC) { m_hDC = hDC; }
void BMP_SetBackColor(int32_t lColor) { m_lBackColor = lColor; }
void BMP_SetMagicColor(int32_t lColor) { m_lMagicColor = lColor; }

void ResetForTest()
{
    // Emptying the set lets IsMonochromeBMP log a path again in a later test; the stored settings
    // go back to 0.
    m_loggedPaths.clear();
    m_hDC = 0;
    m_lBackColor = 0;
    m_lMagicColor = 0;
}

} // namespace basBMP
