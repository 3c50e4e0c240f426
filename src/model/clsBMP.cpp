/*
 * Writes uncompressed BMP files of 1 or 24 bits per pixel. BmpLayout derives the headers, the
 * padded row size and the ellipse spans, and Row assembles each row. A clsBMP builder first calls
 * OpenFileAndSaveHeaders, which deletes any old file, fills m_bmfh and m_bmi, opens m_file and
 * writes the headers. It then passes rows from the bottom up through WriteRow and ends with
 * CloseFile, which commits the file and empties m_file. All three builders (device context, text,
 * ellipse mask) run inside Trap and keep that order.
 */
#include "model/clsBMP.h"

#include "foundation/basCommon.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "model/frmBMP.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using vb::vbCrLf;
namespace gdi = platform::gdi;

namespace BmpLayout {

int32_t RowBytes(int32_t W, int32_t lBitsPerPixel)
{
    // The size comes back as 64 bits, so a width whose padded row would not fit an int32_t raises
    // Overflow here instead of wrapping.
    const int64_t n = basBMP::BmpRowBytes(W, lBitsPerPixel);
    if (n < 0 || n > std::numeric_limits<int32_t>::max())
        vb::Raise(vb::ErrOverflow);
    return static_cast<int32_t>(n);
}

void FillHeaders(int32_t W, int32_t H, int32_t lBitsPerPixel, int32_t lBackColor,
                 int32_t lForeColor, basBMP::BITMAPFILEHEADER& fh, basBMP::BITMAPINFO& bmi)
{
    int32_t offBits = 0;
    switch (lBitsPerPixel) {
    // A 1-bit file has two 4-byte colour entries between the info header and the pixels. A 24-bit
    // file has no colour table, so its pixels start right after the two headers.
    case 1: offBits = basBMP::kFileHeadBytes + basBMP::kInfoHeadBytes + 2 * 4; break;
    case 24: offBits = basBMP::kFileHeadBytes + basBMP::kInfoHeadBytes; break;
    default: basErrLog::ErrUnexVal(QStringLiteral("lBitsPerPixel"), lBitsPerPixel);
    }
    // The product is taken in 64 bits so that a large row size times H cannot wrap before the
    // check. Negative sizes also raise Overflow.
    const int64_t image = static_cast<int64_t>(RowBytes(W, lBitsPerPixel)) * H;
    if (W < 0 || H < 0 || image + offBits > std::numeric_limits<int32_t>::max())
        vb::Raise(vb::ErrOverflow);

    // Value-initialising both structures zeroes every field not set below.
    fh = basBMP::BITMAPFILEHEADER{};
    fh.bfType = basBMP::kBmpType;
    fh.bfSize = static_cast<int32_t>(image + offBits);
    fh.bfOffBits = offBits;

    bmi = basBMP::BITMAPINFO{};
    basBMP::BITMAPINFOHEADER& bi = bmi.bmiHeader;
    bi.biSize = basBMP::kInfoHeadBytes;
    bi.biWidth = W;
    bi.biHeight = H;
    bi.biPlanes = 1;
    bi.biBitCount = static_cast<int16_t>(lBitsPerPixel);
    bi.biCompression = 0;
    bi.biSizeImage = static_cast<int32_t>(image);
    // 3780 pixels per metre is about 96 dots per inch.
    bi.biXPelsPerMeter = 3780;
    bi.biYPelsPerMeter = 3780;
    if (lBitsPerPixel == 1) {
        // An RGBQUAD holds blue, green, red and a reserved byte. A device colour is 0x00BBGGRR, so
        // bits 16 to 23 give blue. For example, 0x0000FF (red) gives the entry {0, 0, 255, 0}.
        auto entry = [](int32_t c) {
            return basBMP::RGBQUAD{static_cast<uint8_t>((c >> 16) & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                                   static_cast<uint8_t>(c & 0xFF), 0};
        };
        // A clear bit in a row shows entry 0 (lForeColor) and a set bit shows entry 1
        // (lBackColor), which is why the builders set a bit for background pixels.
        bmi.bmiColors[0] = entry(lForeColor);
        bmi.bmiColors[1] = entry(lBackColor);
    }
}

QByteArray HeaderBytes(const basBMP::BITMAPFILEHEADER& fh, const basBMP::BITMAPINFO& bmi)
{
    // The headers are written to memory with the same writers the file uses, so IsMaskFile can
    // compare them byte for byte with what is on disk.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    basBMP::WriteFileHead(buffer, fh);
    basBMP::WriteInfoHead(buffer, bmi.bmiHeader);
    basBMP::WriteColorTable(buffer, bmi, 0);
    return bytes;
}

// The row starts zero-filled at its full padded length. The padding bytes are never written to and
// stay zero.
Row::Row(int32_t W, int32_t lBitsPerPixel) : m_bytes(RowBytes(W, lBitsPerPixel), '\0') {}

void Row::Clear()
{
    m_bytes.fill('\0');
    m_pos = 0;
}

void Row::AddColor(int32_t lColor)
{
    // A precondition: after Clear, callers add at most W pixels. Each pixel takes three bytes in
    // blue, green, red order from 0x00BBGGRR.
    char* p = m_bytes.data() + m_pos;
    p[0] = static_cast<char>((lColor >> 16) & 0xFF);
    p[1] = static_cast<char>((lColor >> 8) & 0xFF);
    p[2] = static_cast<char>(lColor & 0xFF);
    m_pos += 3;
}

void Row::AddBit(bool bSet)
{
    if (bSet)
        m_bytes[m_pos / 8] = static_cast<char>(m_bytes[m_pos / 8] | (0x80 >> (m_pos % 8)));
    ++m_pos;
}

void EllipseSpan(int32_t W, int32_t H, int32_t y, int32_t& x1, int32_t& x2)
{
    const double a = W / 2.0;
    const double b = H / 2.0;
    const double dy = std::abs(b - y);
    // The max keeps the root real for rows outside the box. For the 164 x 190 mask, a = 82 and b =
    // 95. Row 95 gives half = 82, so the span is 0..164 (the whole row). Row 0 gives half = 0, so
    // x1 = x2 = 82 and the span is empty.
    const double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy / (b * b)));
    x1 = vb::CLng(a - half);
    x2 = vb::CLng(a + half);
}

} // namespace BmpLayout

namespace {

// Prefixes the procedure names that Trap and Assert report.
const QString kObject = QStringLiteral("clsBMP!");

// The mask of the money notes: a white ellipse on black, 164 x 190 pixels.
constexpr int32_t kMaskW = 164;
constexpr int32_t kMaskH = 190;

// Whether the file at sPath has exactly the size and headers of a mask this
// writer makes (its pixels are not examined).
bool IsMaskFile(const QString& sPath)
{
    basBMP::BITMAPFILEHEADER fh;
    basBMP::BITMAPINFO bmi;
    // The expected headers are built with exactly the arguments GetEllipticalWhite uses to write
    // the mask (24 bits, colours 0).
    BmpLayout::FillHeaders(kMaskW, kMaskH, 24, 0, 0, fh, bmi);
    const QByteArray expected = BmpLayout::HeaderBytes(fh, bmi);
    QFile f(basCommon::MatchExistingPath(sPath));
    // The size test rejects a file with matching headers whose pixel data is too short or too
    // long.
    if (!f.open(QIODevice::ReadOnly) || f.size() != fh.bfSize)
        return false;
    return f.read(expected.size()) == expected;
}

} // namespace

clsBMP::clsBMP() = default;
clsBMP::~clsBMP() = default;

template <class T> void clsBMP::LetField(T& field, const T& v)
{
    // Assigning an equal value leaves m_bChanged as it was.
    if (field == v)
        return;
    field = v;
    m_bChanged = true;
}

void clsBMP::LetBackColor(int32_t v) { LetField(m_lBackColor, v); }
void clsBMP::LetBitsPerPixel(int32_t v) { LetField(m_lBitsPerPixel, v); }
void clsBMP::LetDestHeight(int32_t v) { LetField(m_lDestHeight, v); }
void clsBMP::LetDestWidth(int32_t v) { LetField(m_lDestWidth, v); }
void clsBMP::LetFontBold(bool v) { LetField(m_bFontBold, v); }
void clsBMP::LetFontItalic(bool v) { LetField(m_bFontItalic, v); }
void clsBMP::LetFontName(const QString& v) { LetField(m_sFontName, v); }
void clsBMP::LetFontSize(int32_t v) { LetField(m_lFontSize, v); }
void clsBMP::LetForeColor(int32_t v) { LetField(m_lForeColor, v); }
void clsBMP::LetFullPathToBmpFile(const QString& v) { LetField(m_sFullPathToBmpFile, v); }
void clsBMP::LetFullPathToSrcFile(const QString& v) { LetField(m_sFullPathToSrcFile, v); }
void clsBMP::LetMargin(int32_t v) { LetField(m_lMargin, v); }

void clsBMP::SetFontInfo(const QString& sFontName, int32_t lFontSize, bool bFontBold, bool bFontItalic)
{
    // The fields are assigned directly rather than through LetField, so this call never sets
    // m_bChanged.
    m_sFontName = sFontName;
    m_lFontSize = lFontSize;
    m_bFontBold = bFontBold;
    m_bFontItalic = bFontItalic;
}

bool clsBMP::OpenFileAndSaveHeaders(int32_t W, int32_t H, int32_t lBitsPerPixel, int32_t lBackColor,
                                    int32_t lForeColor)
{
    return Trap(kObject, QStringLiteral("OpenFileAndSaveHeaders"), ErrArgs(W, H, lBitsPerPixel, lBackColor, lForeColor),
                [&] {
        const QString path = m_sFullPathToBmpFile;
        // The old file is deleted before anything is opened. If it cannot be deleted, the user
        // sees the error text and the caller gets false with no file held.
        if (basCommon::DoesFileExist(path)) {
            QFile old(basCommon::MatchExistingPath(path));
            if (!old.remove()) {
                platform::MsgBox(QStringLiteral("Unable to delete file named '") + path + QStringLiteral("'.") + vbCrLf
                                     + vbCrLf + QStringLiteral("The following error was reported: ") + vbCrLf + vbCrLf
                                     + old.errorString(),
                                 platform::vbOKOnly);
                return false;
            }
        }
        // The headers are kept in m_bmfh and m_bmi and are also written out below.
        BmpLayout::FillHeaders(W, H, lBitsPerPixel, lBackColor, lForeColor, m_bmfh, m_bmi);

        // LetScratch chooses whether the committed file is synced to disk.
        m_file = std::make_unique<platform::SafeFile>(
            path, m_bScratch ? platform::SafeFile::Durability::Scratch : platform::SafeFile::Durability::Synced);
        if (!m_file->open(QIODevice::WriteOnly)) {
            // m_file is emptied before raising, so no builder can write to the failed file. The
            // local pointer destroys it as the error unwinds.
            const std::unique_ptr<platform::SafeFile> failed = std::move(m_file);
            platform::RaiseNotWritten(vb::ErrPathFileAccess, *failed);
        }
        // File header, info header and colour table go out in that order, so the first row lands
        // at bfOffBits.
        basBMP::WriteFileHead(*m_file, m_bmfh);
        basBMP::WriteInfoHead(*m_file, m_bmi.bmiHeader);
        basBMP::WriteColorTable(*m_file, m_bmi, 0);
        return true;
    });
}

void clsBMP::WriteRow(const QByteArray& row)
{
    // A short write raises the disk-full error, naming the file. Needs a file opened by
    // OpenFileAndSaveHeaders.
    if (m_file->write(row) != row.size())
        platform::RaiseNotWritten(vb::ErrDiskFull, *m_file);
}

void clsBMP::CloseFile()
{
    // m_file is emptied whether the commit succeeds or raises, so a second CloseFile has no file
    // to commit.
    const std::unique_ptr<platform::SafeFile> file = std::move(m_file);
    if (!file->commit())
        platform::RaiseNotWritten(vb::ErrPathFileAccess, *file);
}

bool clsBMP::CreateFileHoldingImage(const QString& sFullPathDest, gdi::HDC hDCSrce, int32_t lWidth, int32_t lHeight,
                                    int32_t lwRow, int32_t lhRow, int32_t lBitsPerPixel)
{
    return Trap(kObject, QStringLiteral("CreateFileHoldingImage"),
                ErrArgs(sFullPathDest, hDCSrce, lWidth, lHeight, lwRow, lhRow, lBitsPerPixel), [&] {
        // Drops any file still held from an earlier build that stopped between opening and
        // committing, so that file is never committed.
        m_file.reset();
        LetFullPathToBmpFile(sFullPathDest);
        LetBitsPerPixel(lBitsPerPixel);
        QString msg = QStringLiteral("Bits per pixel must be 1 or 24");
        basErrLog::ErrAssert(lBitsPerPixel == 24 || lBitsPerPixel == 1, msg);
        // With lwRow of 0 or less, the band loop below would never advance x0.
        if (lwRow <= 0 && lWidth > 0)
            vb::Raise(vb::ErrDivByZero);

        // White background and black foreground mean a 1-bit file shows clear bits (exactly black
        // pixels) as black and set bits as white.
        if (!OpenFileAndSaveHeaders(lWidth, lHeight, lBitsPerPixel, 0xFFFFFF, 0))
            return false;
        BmpLayout::Row row(lWidth, lBitsPerPixel);
        // The buffer holds the widest segment that one band can supply.
        std::vector<int32_t> run(static_cast<size_t>(std::max(0, std::min(lWidth, lwRow))));
        for (int32_t y = lHeight - 1; y >= 0; --y) {
            row.Clear();
            // Band k holds columns k * lwRow onward, at rows k * lhRow onward.
            for (int32_t x0 = 0, k = 0; x0 < lWidth; x0 += lwRow, ++k) {
                // The last band may be narrower. For example, lWidth 250 and lwRow 100 give
                // segments of 100, 100 and 50 columns, and the third is read at rows 2 * lhRow +
                // y.
                const int32_t n = std::min(lwRow, lWidth - x0);
                // Every band is read from column 0 of the source.
                gdi::GetPixelRun(hDCSrce, 0, k * lhRow + y, n, run.data());
                for (int32_t i = 0; i < n; ++i) {
                    if (lBitsPerPixel == 24)
                        row.AddColor(run[static_cast<size_t>(i)]);
                    else
                        row.AddBit(run[static_cast<size_t>(i)] != 0);
                }
            }
            WriteRow(row.Finished());
        }
        // The file is committed only after all lHeight rows are written.
        CloseFile();
        return true;
    });
}

bool clsBMP::CreateFileHoldingText(QString sText, int32_t lForeColor, int32_t lBackColor)
{
    return Trap(kObject, QStringLiteral("CreateFileHoldingText"), ErrArgs(sText, lForeColor, lBackColor), [&] {
        m_file.reset();
        // Empty text gives no lines and so a height of 0. Otherwise every character 0 separates
        // two lines.
        const QStringList lines = sText.isEmpty() ? QStringList() : sText.split(QChar(0));
        const auto n = static_cast<int32_t>(lines.size());
        // The line pitch equals the font size until the block is scaled down.
        int32_t lineH = m_lFontSize;
        int32_t H = n * lineH;

        // Measured and drawn on a memory context like the canvas's.
        const gdi::HDC hCanvas = frmBMP::Default().hDC();
        const gdi::HDC hdc = gdi::CreateCompatibleDC(hCanvas);
        gdi::HBITMAP hbm = 0;
        gdi::HGDIOBJ hOldBitmap = 0;
        bool bReleased = false;
        // Runs on every way out (failed open, error or success), restoring the DC's old bitmap
        // before the bitmap and DC are deleted. bReleased keeps the draw objects from being
        // released twice.
        auto cleanUp = [&] {
            if (!bReleased)
                basDraw::Draw_ReleaseObjects();
            if (hOldBitmap)
                gdi::SelectObject(hdc, hOldBitmap);
            if (hbm)
                gdi::DeleteObject(hbm);
            gdi::DeleteDC(hdc);
        };
        QByteArray pixelsDone;
        int32_t W = 0;
        try {
            basDraw::Draw_SetHdc(hdc);
            auto selectFont = [&] {
                basDraw::Draw_SetFont(m_sFontName, lineH, 0, 0, 0, m_bFontBold, m_bFontItalic, false);
            };
            selectFont();
            int32_t maxW = 0;
            // The block width is that of the widest line in the selected font.
            for (const QString& line : lines)
                maxW = std::max(maxW, basDraw::Draw_GetWidth(line));
            const int32_t limit = platform::Screen().widthPx;
            // The width is rounded up to a multiple of 8, so 301 becomes 304.
            W = (maxW + 7) / 8 * 8;
            // For example, a limit of 1024 and a W of 2048 give a ratio of 0.5, so lineH becomes
            // floor(lFontSize * 0.5) and W becomes 1024. The font is selected again at the smaller
            // height, and the lines are not measured again.
            if (W > limit) {
                const double ratio = static_cast<double>(limit) / W;
                lineH = static_cast<int32_t>(std::floor(m_lFontSize * ratio));
                H = n * lineH;
                W = limit;
                selectFont();
            }
            // After scaling, W equals the screen width, which may not be a multiple of 8. At 1 bit
            // it is rounded up again (1366 becomes 1368).
            if (m_lBitsPerPixel == 1)
                W = (W + 7) / 8 * 8;

            hbm = gdi::CreateCompatibleBitmap(hCanvas, W, H);
            hOldBitmap = gdi::SelectObject(hdc, hbm);
            // A white brush with a white pen paints the whole bitmap white, so only text pixels
            // can be exactly black.
            basDraw::Draw_SetBrush(0xFFFFFF);
            basDraw::Draw_SetPen(0, 0, 0xFFFFFF);
            basDraw::Draw_Rect(0, 0, W, H);
            // Each line is drawn centred on x, with its top at i * lineH.
            const int32_t x = vb::CLng(W / 2.0);
            for (int32_t i = 0; i < n; ++i)
                basDraw::Draw_Text(lines[i], QStringLiteral("C"), x, i * lineH, 0);
            // The drawing objects are released and the DC flushed before any pixel is read back.
            basDraw::Draw_ReleaseObjects();
            bReleased = true;
            gdi::FlushDC(hdc);

            // The file is opened only after the text is drawn. On failure the GDI objects are
            // freed before returning false.
            if (!OpenFileAndSaveHeaders(W, H, m_lBitsPerPixel, lBackColor, lForeColor)) {
                cleanUp();
                return false;
            }
            BmpLayout::Row row(W, m_lBitsPerPixel);
            for (int32_t y = H - 1; y >= 0; --y) {
                row.Clear();
                for (int32_t px = 0; px < W; ++px) {
                    // Only exact black (0) counts as text. At 1 bit, text is a clear bit (entry 0
                    // = lForeColor) and everything else a set bit (lBackColor).
                    const bool black = gdi::GetPixel(hdc, px, y) == 0;
                    if (m_lBitsPerPixel == 1)
                        row.AddBit(!black);
                    else
                        row.AddColor(black ? lForeColor : lBackColor);
                }
                WriteRow(row.Finished());
            }
        } catch (...) {
            cleanUp();
            throw;
        }
        // The GDI objects are freed before the commit, so a failing commit cannot leave them held.
        cleanUp();
        CloseFile();
        return true;
    });
}

platform::Picture clsBMP::GetEllipticalWhite()
{
    return Trap(kObject, QStringLiteral("GetEllipticalWhite"), QString(), [&] {
        m_file.reset();
        // The mask's path becomes FullPathToBmpFile for the open, the check and the load.
        LetFullPathToBmpFile(basCommon::GetMyGamesDirectory(0) + QStringLiteral("/WhiteEllipse.dat"));
        // A mask of another size or header (a damaged or foreign file) is
        // made again; a mask of the right shape is never rewritten.
        if (!basCommon::DoesFileExist(m_sFullPathToBmpFile) || !IsMaskFile(m_sFullPathToBmpFile)) {
            // The colour arguments only matter at 1 bit, so 0 is passed for both.
            if (!OpenFileAndSaveHeaders(kMaskW, kMaskH, 24, 0, 0))
                return platform::Picture();
            BmpLayout::Row row(kMaskW, 24);
            for (int32_t y = kMaskH - 1; y >= 0; --y) {
                int32_t left = 0;
                int32_t right = 0;
                BmpLayout::EllipseSpan(kMaskW, kMaskH, y, left, right);
                row.Clear();
                for (int32_t x = 0; x < kMaskW; ++x)
                    row.AddColor(x >= left && x < right ? 0xFFFFFF : 0);
                WriteRow(row.Finished());
            }
            CloseFile();
        }
        // Loaded from disk whether the file was just written or already there, and kept for
        // Picture().
        m_picPicture = platform::LoadPicture(basCommon::MatchExistingPath(m_sFullPathToBmpFile));
        return m_picPicture;
    });
}
