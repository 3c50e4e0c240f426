/*
 * Paints pictures on an off-screen canvas and writes 24-bit thumbnails of them. frmBMP::Default is
 * the single shared canvas and also serves clsBMP's text rendering. picDest and picOriginal are
 * the two picture boxes used for zoomed painting. Each builder checks that its picture exists,
 * sizes and paints the canvas, then deletes the old thumbnail. It then computes every output pixel
 * and hands a colour function to SaveThumbnail, which writes the rows bottom-up through
 * BmpLayout::Row. Window sizes are kept as outer twips, and ApplySize turns them into client
 * pixels.
 */
#include "model/frmBMP.h"

#include "foundation/basBMP.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "model/C_Image.h"
#include "model/ModelTables.h"
#include "model/clsBMP.h"
#include "platform/App.h"
#include "platform/SafeFile.h"
#include "platform/vbrt.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

using basErrLog::ErrArgs;
using basErrLog::Trap;
namespace gdi = platform::gdi;

namespace {

const QString kObject = QStringLiteral("frmBMP!");

// The window's design: client area 9255 x 6405 twips; picDest 1425 x 1500
// twips; picOriginal 3135 x 3135 twips (at 15 twips to the pixel).
constexpr int32_t kClientW = 617;
constexpr int32_t kClientH = 427;
// Height of the caption bar above the client area, in pixels.
constexpr int32_t kCaptionPx = 16;

// Red, green and blue of a device colour 0x00BBGGRR.
struct Rgb {
    int32_t r, g, b;
};
// For example, 0x00336699 splits into r 0x99, g 0x66 and b 0x33, and Join puts them back.
Rgb Split(int32_t c) { return {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF}; }
int32_t Join(int32_t r, int32_t g, int32_t b) { return r | (g << 8) | (b << 16); }

// A device pixel of a surface (white outside it).
int32_t PixelOf(const platform::Surface& canvas, int32_t x, int32_t y)
{
    // Only the low 24 bits (the device colour) are kept.
    return gdi::GetPixel(canvas.hDC(), x, y) & 0xFFFFFF;
}

// Writes the W x H thumbnail at sPath, whole or not at all: the headers,
// then the rows from the bottom (y = H - 1) up, pixel (x, y) in colorAt's
// device colour. A thumbnail is only a copy kept to draw faster: one that
// cannot be written (a full disk, a folder that cannot be written) is left
// out, so that the element is drawn without it, and the failure is logged
// once for each thumbnail in a run.
void SaveThumbnail(const QString& sPath, int32_t W, int32_t H, const std::function<int32_t(int32_t, int32_t)>& colorAt)
{
    platform::SafeFile file(sPath);
    const bool opened = file.open(QIODevice::WriteOnly);
    bool ok = opened;
    if (opened) {
        QBuffer head;
        head.open(QIODevice::WriteOnly);
        frmBMP::WriteFileHead(head, W, H);
        frmBMP::WriteInfoHead(head, W, H);
        // The headers are assembled in memory and written in one call. A short write stops the row
        // loop.
        ok = file.write(head.data()) == head.size();
        BmpLayout::Row row(W, 24);
        for (int32_t y = H - 1; ok && y >= 0; --y) {
            row.Clear();
            for (int32_t x = 0; x < W; ++x)
                row.AddColor(colorAt(x, y));
            const QByteArray& bytes = row.Finished();
            ok = file.write(bytes) == bytes.size();
        }
        // The file is committed only when every write succeeded, so a failed thumbnail is never
        // committed.
        ok = ok && file.commit();
    }
    // The static set lasts for the whole run, so each failing path is logged once however often it
    // is rebuilt.
    static QSet<QString> logged;
    if (!ok && !logged.contains(sPath)) {
        logged.insert(sPath);
        // The description distinguishes a file that could not be opened (path or file access) from
        // one that opened but failed to write (disk full).
        basErrLog::ErrLogToFile(QStringLiteral("The thumbnail '") + sPath + QStringLiteral("' could not be written (")
                                    + vb::DefaultDescription(opened ? vb::ErrDiskFull : vb::ErrPathFileAccess)
                                    + QStringLiteral("); the picture is drawn without it."),
                                true, 0);
    }
}

// Deletes an old thumbnail, errors ignored.
void DeleteOldThumbnail(const QString& sPath)
{
    // The result of the remove is discarded.
    if (basCommon::DoesFileExist(sPath))
        QFile::remove(basCommon::MatchExistingPath(sPath));
}

// The first steps every builder shares: a missing picture is recorded in
// BadPath and builds nothing.
bool PictureExists(C_Image& oImage)
{
    if (basCommon::DoesFileExist(oImage.FullPath()))
        return true;
    // The missing path is stored in BadPath and the caller builds nothing.
    oImage.LetBadPath(oImage.FullPath());
    return false;
}

// Plays a metafile picture onto the canvas, reported once through the
// reference's last-reported path.
void DrawMetafile(platform::Surface& canvas, const C_Image& oImage, int32_t W, int32_t H)
{
    QString sLastWarned = oImage.BadPath();
    // BMP_DrawWMF receives a local copy of BadPath as its last-warned path and draws into the W x
    // H box at the origin.
    basBMP::BMP_DrawWMF(canvas.hDC(), oImage.FullPath(), sLastWarned, 0, 0, W, H);
}

} // namespace

// ---- PictureBox ----

PictureBox::PictureBox(int32_t widthPx, int32_t heightPx, bool bAutoSize)
    : platform::Surface(widthPx, heightPx), m_bAutoSize(bAutoSize)
{
    LetScaleMode(platform::vbPixels);
}

void PictureBox::LetPicture(const platform::Picture& picture)
{
    m_picture = picture;
    // With AutoSize, the box reports the picture's size, at least 1 x 1, while the surface itself
    // keeps its size.
    if (m_bAutoSize && !picture.IsNull())
        m_pictureSize = QSize(std::max(1, picture.Width()), std::max(1, picture.Height()));
}

int32_t PictureBox::WidthPx() const { return m_pictureSize ? m_pictureSize->width() : Surface::WidthPx(); }
int32_t PictureBox::HeightPx() const { return m_pictureSize ? m_pictureSize->height() : Surface::HeightPx(); }

void PictureBox::ResizeBox(int32_t widthPx, int32_t heightPx)
{
    Resize(widthPx, heightPx);
    // After an explicit resize the surface's own size is reported again, even with AutoSize.
    m_pictureSize.reset();
}

// Twips of the screen the box stands for.
float PictureBox::Width() const { return static_cast<float>(WidthPx() * platform::Screen().twipsPerPixelX); }
float PictureBox::Height() const { return static_cast<float>(HeightPx() * platform::Screen().twipsPerPixelY); }
void PictureBox::LetWidth(float twips)
{
    // Twips are converted to pixels with rounding, at least 1. For example, 1500 twips at 15 twips
    // to the pixel is 100 pixels.
    ResizeBox(std::max(1, vb::CLng(twips / platform::Screen().twipsPerPixelX)), HeightPx());
}
void PictureBox::LetHeight(float twips)
{
    ResizeBox(WidthPx(), std::max(1, vb::CLng(twips / platform::Screen().twipsPerPixelY)));
}

// ---- frmBMP ----

frmBMP::frmBMP()
    : platform::Surface(kClientW, kClientH), picDest(95, 100, false), picOriginal(209, 209, true)
{
    const platform::ScreenInfo s = platform::Screen();
    // The stored size is the outer window: the client plus a frame on each side and, for height,
    // the caption bar.
    m_fWidth = static_cast<float>((kClientW + 2 * s.frameX) * s.twipsPerPixelX);
    m_fHeight = static_cast<float>((kClientH + 2 * s.frameY + kCaptionPx) * s.twipsPerPixelY);
}

frmBMP& frmBMP::Default()
{
    // Created on first use and never destroyed, so every caller shares one canvas and its state.
    static frmBMP* canvas = new frmBMP();
    return *canvas;
}

void frmBMP::ApplySize()
{
    const platform::ScreenInfo s = platform::Screen();
    int32_t w = 0;
    int32_t h = 0;
    // A maximised window fills the screen. Otherwise the outer twips are converted back, so 9375
    // twips at 15 twips to the pixel with 4-pixel frames gives a client width of 625 - 8 = 617.
    if (m_iWindowState == vbMaximized) {
        w = s.widthPx - 2 * s.frameX;
        h = s.heightPx - 2 * s.frameY - kCaptionPx;
    } else {
        w = vb::CLng(m_fWidth / s.twipsPerPixelX) - 2 * s.frameX;
        h = vb::CLng(m_fHeight / s.twipsPerPixelY) - 2 * s.frameY - kCaptionPx;
    }
    // The client area never drops below 1 x 1 pixels.
    Resize(std::max(1, w), std::max(1, h));
}

void frmBMP::LetWindowState(int16_t iState)
{
    m_iWindowState = iState;
    ApplySize();
}

float frmBMP::Width() const { return m_fWidth; }
float frmBMP::Height() const { return m_fHeight; }

void frmBMP::LetWidth(float twips)
{
    m_fWidth = twips;
    ApplySize();
}

void frmBMP::LetHeight(float twips)
{
    m_fHeight = twips;
    ApplySize();
}

void frmBMP::WriteFileHead(QIODevice& iFile, int32_t W, int32_t H)
{
    Trap(kObject, QStringLiteral("WriteFileHead"), ErrArgs(W, H), [&] {
        basBMP::BITMAPFILEHEADER fh;
        basBMP::BITMAPINFO bmi;
        // Only 24-bit headers are produced, so the colour arguments play no part. Both writers
        // compute the headers again from W and H.
        BmpLayout::FillHeaders(W, H, 24, 0, 0, fh, bmi);
        basBMP::WriteFileHead(iFile, fh);
    });
}

void frmBMP::WriteInfoHead(QIODevice& iFile, int32_t W, int32_t H)
{
    Trap(kObject, QStringLiteral("WriteInfoHead"), ErrArgs(W, H), [&] {
        basBMP::BITMAPFILEHEADER fh;
        basBMP::BITMAPINFO bmi;
        BmpLayout::FillHeaders(W, H, 24, 0, 0, fh, bmi);
        basBMP::WriteInfoHead(iFile, bmi.bmiHeader);
    });
}

void frmBMP::CreateThumbElliptical(C_Image& oImage, bool bGrayOnly)
{
    Trap(kObject, QStringLiteral("CreateThumbElliptical"), ErrArgs(&oImage, bGrayOnly), [&] {
        if (!PictureExists(oImage))
            return;
        // Money notes use the 164 x 190 shape of the white-ellipse mask; every other picture gets
        // 200 x 200.
        const bool bMoney = oImage.SpaceOrCorner == QLatin1String("Money");
        const int32_t W = bMoney ? 164 : 200;
        const int32_t H = bMoney ? 190 : 200;
        const int32_t background = bMoney ? basPosit::MoneyNotes(oImage.Index).BackColor : basQRIM::BoardBackColor;

        const platform::ScreenInfo s = platform::Screen();
        LetBackColor(background);
        picDest.LetBackColor(background);
        // The window state is set directly and then applied, giving an outer size of W by H pixels
        // in twips plus 480 and 600 twips.
        m_iWindowState = vbNormal;
        m_fWidth = static_cast<float>(s.twipsPerPixelX * W + 480);
        m_fHeight = static_cast<float>(s.twipsPerPixelY * H + 600);
        ApplySize();
        LetScaleMode(platform::vbPixels);
        // A metafile is played straight onto the canvas. Other pictures are zoomed through
        // picOriginal into W x H at the origin.
        if (oImage.IsWMF())
            DrawMetafile(*this, oImage, W, H);
        else
            oImage.PaintPictureZoomed(*this, picOriginal, platform::vbPixels, 0, 0, W, H, -1);
        Image();

        const QString thumb = oImage.Thumbname();
        // The old thumbnail is deleted before writing, so a failed write leaves no thumbnail at
        // all.
        DeleteOldThumbnail(thumb);
        // Each row's span is computed once instead of once per pixel.
        std::vector<int32_t> spanLeft(H), spanRight(H);
        for (int32_t y = 0; y < H; ++y)
            BmpLayout::EllipseSpan(W, H, y, spanLeft[y], spanRight[y]);
        SaveThumbnail(thumb, W, H, [&](int32_t x, int32_t y) {
            if (x < spanLeft[y] || x >= spanRight[y])
                return 0xFFFFFF;
            const int32_t c = PixelOf(*this, x, y);
            if (!bGrayOnly)
                return c;
            const Rgb p = Split(c);
            // The grey is the rounded mean. For example, 10, 11 and 13 give 34 / 3 = 11.33, which
            // rounds to 11.
            const int32_t grey = vb::CLng((p.r + p.g + p.b) / 3.0);
            return Join(grey, grey, grey);
        });
    });
}

namespace {

// Paints a space or corner picture on the canvas as the two square builders
// do, and returns the surface holding it (100 x 100 pixels at the top left).
platform::Surface& PaintSquare(frmBMP& form, C_Image& oImage)
{
    const platform::ScreenInfo s = platform::Screen();
    // Board colour on both the form and picDest, with the outer window 2400 x 2700 twips.
    form.LetBackColor(basQRIM::BoardBackColor);
    form.picDest.LetBackColor(basQRIM::BoardBackColor);
    form.LetWindowState(frmBMP::vbNormal);
    form.LetWidth(2400);
    form.LetHeight(2700);
    // A metafile is drawn on the form itself, and the form is the surface returned.
    if (oImage.IsWMF()) {
        form.LetScaleMode(platform::vbPixels);
        DrawMetafile(form, oImage, 100, 100);
        form.Image();
        return form;
    }
    // picDest is sized in twips to 100 x 100 pixels, cleared and painted. Pixel scale is restored
    // before the pixels are read.
    form.LetScaleMode(platform::vbTwips);
    form.picDest.LetWidth(static_cast<float>(s.twipsPerPixelX * 100));
    form.picDest.LetHeight(static_cast<float>(s.twipsPerPixelY * 100));
    form.picDest.Cls();
    oImage.PaintPictureZoomed(form.picDest, form.picOriginal, platform::vbTwips, 0, 0, 100, 100, -1);
    form.LetScaleMode(platform::vbPixels);
    form.picDest.Image();
    return form.picDest;
}

// The canvas pixel of a square builder: pure white of a one-bit picture
// shows the board's colour.
int32_t SquarePixel(const platform::Surface& canvas, int32_t x, int32_t y, bool bMono)
{
    const int32_t c = PixelOf(canvas, x, y);
    // In a one-bit picture only pure white turns into the board colour; every other colour passes
    // unchanged.
    return bMono && c == 0xFFFFFF ? basQRIM::BoardBackColor : c;
}

constexpr int32_t kSquare = 100;
constexpr int32_t kLast = kSquare - 1;

} // namespace

void frmBMP::CreateThumbRotatedTo90(C_Image& oImage)
{
    Trap(kObject, QStringLiteral("CreateThumbRotatedTo90"), ErrArgs(&oImage), [&] {
        if (!PictureExists(oImage))
            return;
        // Each run of 7 indexes is one side. Index 0 to 6 gives side 0, 7 to 13 side 1, and so on
        // up to 27.
        const int32_t side = static_cast<int32_t>(std::floor(oImage.Index / 7.0));
        const platform::Surface& canvas = PaintSquare(*this, oImage);
        const QString thumb = oImage.Thumbname();
        DeleteOldThumbnail(thumb);
        const bool bMono = basBMP::IsMonochromeBMP(oImage.FullPath());

        std::vector<int32_t> cells(kSquare * kSquare);
        for (int32_t x = 0; x <= kLast; ++x) {
            for (int32_t y = 0; y <= kLast; ++y) {
                int32_t X = 0;
                int32_t Y = 0;
                switch (side) {
                case 0: X = x; Y = y; break;
                // In y-down coordinates this turns clockwise by 90 degrees, so source (0, 0) goes
                // to (99, 0). Case 2 turns by 180 degrees and case 3 by 270.
                case 1: X = kLast - y; Y = x; break;
                case 2: X = kLast - x; Y = kLast - y; break;
                case 3: X = y; Y = kLast - x; break;
                default:
                    basCommon::Assert(false, QStringLiteral("Unexpected Case"), kObject + QStringLiteral("CreateThumbRotatedTo90"));
                    // Leaving here writes no thumbnail, and the old one is already deleted.
                    return;
                }
                // Cells are stored by destination so that SaveThumbnail can read them row by row.
                cells[Y * kSquare + X] = SquarePixel(canvas, x, y, bMono);
            }
        }
        SaveThumbnail(thumb, kSquare, kSquare, [&](int32_t X, int32_t Y) { return cells[Y * kSquare + X]; });
    });
}

void frmBMP::CreateThumbRotatedTo45(C_Image& oImage)
{
    Trap(kObject, QStringLiteral("CreateThumbRotatedTo45"), ErrArgs(&oImage), [&] {
        if (!PictureExists(oImage))
            return;
        // Only Index 0 to 3 is accepted (o from 4 to 7).
        const int32_t o = oImage.Index + 4;
        if (o < 4 || o > 7) {
            basCommon::Assert(false, QStringLiteral("Unexpected Case"), kObject + QStringLiteral("CreateThumbRotatedTo45"));
            return;
        }
        const platform::Surface& canvas = PaintSquare(*this, oImage);
        const QString thumb = oImage.Thumbname();
        DeleteOldThumbnail(thumb);
        const bool bMono = basBMP::IsMonochromeBMP(oImage.FullPath());

        // Four contributions per cell, in sums of red, green and blue.
        std::vector<Rgb> sum(kSquare * kSquare, Rgb{0, 0, 0});
        auto cell = [&](int32_t X, int32_t Y) -> Rgb& { return sum[Y * kSquare + X]; };
        const Rgb back = Split(basQRIM::BoardBackColor);
        const Rgb back4{back.r * 4, back.g * 4, back.b * 4};
        // back4 is even, so halving it is exact.
        const Rgb back2{back4.r / 2, back4.g / 2, back4.b / 2};
        // Outside the turned square four times the background, on its edge
        // twice.
        for (int32_t i = 0; i <= 49; ++i) {
            const int32_t ni = kLast - i;
            for (int32_t j = 0; j <= 49 - i; ++j) {
                const int32_t nj = kLast - j;
                const Rgb v = j == 49 - i ? back2 : back4;
                cell(i, j) = v;
                cell(i, nj) = v;
                cell(ni, j) = v;
                cell(ni, nj) = v;
            }
        }
        constexpr int32_t n = kLast;
        for (int32_t x = 0; x <= n; ++x) {
            for (int32_t y = 0; y <= n; ++y) {
                const Rgb p = Split(SquarePixel(canvas, x, y, bMono));
                int32_t u = 0;
                int32_t v = 0;
                switch (o) {
                // u and v run from 0 to 198. Case 4 sends source (0, 0) to u 0 and v 99, which
                // adds it to cells (0, 49) and (0, 50).
                case 4: u = x + y; v = n - x + y; break;
                case 5: u = n + x - y; v = x + y; break;
                case 6: u = 2 * n - x - y; v = n + x - y; break;
                default: u = n - x + y; v = 2 * n - x - y; break;
                }
                // Every source pixel adds to two cells: the halves of (u, v) rounded down and
                // rounded up.
                for (Rgb* c : {&cell(u / 2, v / 2), &cell((u + 1) / 2, (v + 1) / 2)}) {
                    c->r += p.r;
                    c->g += p.g;
                    c->b += p.b;
                }
            }
        }
        SaveThumbnail(thumb, kSquare, kSquare, [&](int32_t X, int32_t Y) {
            const Rgb& c = cell(X, Y);
            // Each sum is divided by 4 and rounded half to even, giving the cell's mean colour.
            return Join(vb::CLng(c.r / 4.0), vb::CLng(c.g / 4.0), vb::CLng(c.b / 4.0));
        });
    });
}
