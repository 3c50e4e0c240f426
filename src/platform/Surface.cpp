// Drawing surfaces on an image or a printer, drawn through their device
// context.

#include "platform/Surface.h"

#include "platform/CommonDialog.h"
#include "platform/DibReader.h"
#include "platform/Metafile.h"
#include "platform/PixelMemory.h"
#include "platform/SafeFile.h"
#include "platform/vbrt.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QTemporaryFile>
#include <QDir>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace platform {

using namespace gdi;

namespace {

QImage NewRgbImage(int32_t widthPx, int32_t heightPx) { return NewImage(widthPx, heightPx, QImage::Format_RGB32); }

MetafileLoader& Loader()
{
    static MetafileLoader loader = DefaultMetafileLoader();
    return loader;
}

int32_t Px(double v) { return static_cast<int32_t>(vb::Nearest(v)); }

const QLocale& English()
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english;
}

// Refuses the picture file open in file, whose first bytes are head, when
// its header gives a size of more pixels than the readers decode, before
// its pixels are read: Invalid picture (481), the description naming the
// size and the largest read. The file is left at its start.
void RefuseTooLarge(QFile& file, const QByteArray& head)
{
    QSize size;
    if (IsBmpFile(head)) {
        size = BmpFileSize(head, file.size());
    } else {
        QImageReader reader(&file);
        size = reader.size();
        file.seek(0);
    }
    const int64_t pixels = int64_t{std::abs(size.width())} * std::abs(size.height());
    if (pixels <= kMaxDibPixels)
        return;
    vb::Raise(vb::ErrInvalidPicture,
              QStringLiteral("Picture too large: %1 x %2 pixels (the largest picture read has %3 pixels)")
                  .arg(std::abs(size.width()))
                  .arg(std::abs(size.height()))
                  .arg(English().toString(static_cast<qlonglong>(kMaxDibPixels))));
}

// Refuses a file of a kind that is read whole (a BMP file or a metafile)
// when it is longer than the largest of its kind read, before it is read:
// whatever follows the picture, no file takes more memory than the largest
// picture accepted. Invalid picture (481), naming the file's length.
void RefuseTooLong(const QFile& file, const QByteArray& head)
{
    const bool bmp = IsBmpFile(head);
    if (!bmp && !IsMetafileHead(head))
        return;
    const qint64 largest = bmp ? kMaxBmpFileBytes : kMaxMetafileFileBytes;
    if (file.size() <= largest)
        return;
    vb::Raise(vb::ErrInvalidPicture,
              QStringLiteral("Picture file too large: %1 bytes (the largest %2 file read has %3 bytes)")
                  .arg(English().toString(file.size()))
                  .arg(bmp ? QStringLiteral("BMP") : QStringLiteral("metafile"))
                  .arg(English().toString(largest)));
}

// The picture a reader of Qt's decodes from device. The pixel count was
// checked from the header; a picture of 16 bits a channel is decoded at 8
// bytes a pixel, so the allocation allowed follows the pixel size of the
// format the header gives (the Picture made of it is 8 bits a channel).
QImage ReadWithQt(QIODevice& device)
{
    QImageReader reader(&device);
    const QImage::Format format = reader.imageFormat();
    const int64_t bytesPerPixel =
        format == QImage::Format_Invalid ? 4 : std::max(4, QImage::toPixelFormat(format).bitsPerPixel() / 8);
    reader.setAllocationLimit(static_cast<int>(kMaxDibPixels * bytesPerPixel / (1024 * 1024)));
    return reader.read();
}

// Twips in one unit of a scale mode (pixels: 0, they depend on the device).
double TwipsPerUnit(int16_t mode)
{
    switch (mode) {
    case vbTwips: return 1.0;
    case 2: return 20.0;      // points
    case 5: return 1440.0;    // inches
    case 6: return 56.7;      // millimetres
    case 7: return 567.0;     // centimetres
    default: return 0.0;
    }
}

QColor ToQColorForFill(int32_t color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QStringList SplitLines(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

} // namespace

// ==== Pictures ====

Picture::Picture(QImage image) : m_image(std::move(image))
{
    // Converted in place where Qt can: a picture of 16 bits a channel then
    // never needs its own pixels and a converted copy at once.
    if (!m_image.isNull() && m_image.format() != QImage::Format_RGB32
        && m_image.format() != QImage::Format_ARGB32)
        m_image.convertTo(m_image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

Picture::Picture(Player player, int32_t width, int32_t height, qsizetype heldBytes)
    : m_player(std::move(player)), m_width(width), m_height(height), m_heldBytes(heldBytes)
{
}

int32_t Picture::Width() const { return m_player ? m_width : m_image.width(); }
int32_t Picture::Height() const { return m_player ? m_height : m_image.height(); }

QImage Picture::Image() const
{
    if (!m_player)
        return m_image;
    QImage img(std::max(1, m_width), std::max(1, m_height), QImage::Format_RGB32);
    img.fill(Qt::white);
    const HDC dc = CreateImageDC(&img);
    m_player(dc, 0, 0, m_width, m_height);
    FlushDC(dc);
    DeleteDC(dc);
    return img;
}

bool Picture::Play(HDC hdc, int32_t x, int32_t y, int32_t width, int32_t height) const
{
    if (m_player)
        return m_player(hdc, x, y, width, height);
    if (m_image.isNull())
        return false;
    return StretchImage(hdc, x, y, width, height, m_image, 0, 0, m_image.width(), m_image.height(),
                        SRCCOPY);
}

Picture LoadPicture(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        vb::Raise(vb::ErrFileNotFound);
    if (!file.open(QIODevice::ReadOnly))
        vb::Raise(vb::ErrPathFileAccess);
    const QByteArray head = file.peek(std::max<qint64>(kBmpHeadBytes, kPlaceableHeaderBytes));
    RefuseTooLarge(file, head);
    RefuseTooLong(file, head);
    QImage img;
    if (file.size() > kMaxMetafileFileBytes && !IsBmpFile(head)) {
        // Longer than any metafile: read by Qt's readers from the file, which
        // read what the picture needs, not what follows it.
        img = ReadWithQt(file);
    } else {
        const QByteArray bytes = file.readAll();
        if (Loader()) {
            if (std::optional<Picture> pic = Loader()(path, bytes))
                return *pic;
        }
        // BMP files are read by our own reader, which gives defined pixels
        // for damaged data; other formats by Qt's, up to the same size.
        if (IsBmpFile(bytes)) {
            img = DecodeBmpFile(bytes);
        } else {
            QBuffer buffer;
            buffer.setData(bytes);
            img = ReadWithQt(buffer);
        }
    }
    if (img.isNull())
        vb::Raise(vb::ErrInvalidPicture);
    return Picture(std::move(img));
}

void SetMetafileLoader(MetafileLoader loader) { Loader() = std::move(loader); }

// ==== Surface ====

Surface::Surface(int32_t widthPx, int32_t heightPx)
    : m_image(std::make_unique<QImage>(NewRgbImage(widthPx, heightPx)))
{
    m_image->fill(Qt::white);
    m_hdc = CreateImageDC(m_image.get());
    ResetDrawingState();
    RealisedFont();
}

Surface::Surface(PrinterTag, QPrinter* printer) : m_printer(printer)
{
    m_hdc = CreatePrinterDC(printer);
    ResetDrawingState();
    RealisedFont();
}

Surface::~Surface()
{
    SelectObject(m_hdc, GetStockObject(SYSTEM_FONT));
    DeleteDC(m_hdc);
    DeleteObject(m_hFont);
    for (const HFONT font : m_retiredFonts)
        DeleteObject(font);
}

const QImage& Surface::Image()
{
    static const QImage none;
    if (!m_image)
        return none;
    FlushDC(m_hdc);
    return *m_image;
}

void Surface::Resize(int32_t widthPx, int32_t heightPx)
{
    if (!m_image)
        return;
    FlushDC(m_hdc);
    QImage next = NewRgbImage(widthPx, heightPx);
    next.fill(ToQColorForFill(m_backColor));
    if (!next.isNull() && !m_image->isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, *m_image);
    }
    *m_image = next;
}

int32_t Surface::WidthPx() const
{
    return m_image ? m_image->width() : GetDeviceCaps(m_hdc, HORZRES);
}

int32_t Surface::HeightPx() const
{
    return m_image ? m_image->height() : GetDeviceCaps(m_hdc, VERTRES);
}

double Surface::DotsPerInch() const
{
    return m_printer ? static_cast<double>(m_printer->resolution()) : 96.0;
}

double Surface::TwipsPerPixelX() const { return 1440.0 / DotsPerInch(); }
double Surface::TwipsPerPixelY() const { return 1440.0 / DotsPerInch(); }

void Surface::LetScaleMode(int16_t mode)
{
    if (mode == vbPixels || TwipsPerUnit(mode) > 0)
        m_scaleMode = mode;
}

double Surface::ToPixelsX(double v) const
{
    return m_scaleMode == vbPixels ? v : v * TwipsPerUnit(m_scaleMode) / TwipsPerPixelX();
}
double Surface::ToPixelsY(double v) const
{
    return m_scaleMode == vbPixels ? v : v * TwipsPerUnit(m_scaleMode) / TwipsPerPixelY();
}
double Surface::FromPixelsX(double px) const
{
    return m_scaleMode == vbPixels ? px : px * TwipsPerPixelX() / TwipsPerUnit(m_scaleMode);
}
double Surface::FromPixelsY(double px) const
{
    return m_scaleMode == vbPixels ? px : px * TwipsPerPixelY() / TwipsPerUnit(m_scaleMode);
}

float Surface::ScaleWidth() const { return static_cast<float>(FromPixelsX(WidthPx())); }
float Surface::ScaleHeight() const { return static_cast<float>(FromPixelsY(HeightPx())); }

void Surface::LetForeColor(int32_t color)
{
    m_foreColor = color & 0xFFFFFF;
    SetTextColor(m_hdc, m_foreColor);
}

void Surface::LetBackColor(int32_t color)
{
    m_backColor = color & 0xFFFFFF;
    Cls();
}

void Surface::LetDrawWidth(int16_t width) { m_drawWidth = std::max<int16_t>(1, width); }

void Surface::LetDrawStyle(int16_t style)
{
    if (style >= vbSolid && style <= vbInsideSolid)
        m_drawStyle = style;
}

void Surface::LetFontName(const QString& name) { ChangeFont(m_fontName, name); }

void Surface::LetFontSize(float points) { ChangeFont(m_fontSize, points); }

void Surface::LetFontBold(bool bold) { ChangeFont(m_fontBold, bold); }

void Surface::LetFontItalic(bool italic) { ChangeFont(m_fontItalic, italic); }

void Surface::LetFontUnderline(bool underline) { ChangeFont(m_fontUnderline, underline); }

void Surface::LetFontTransparent(bool transparent) { m_fontTransparent = transparent; }

void Surface::ResetDrawingState()
{
    m_scaleMode = vbTwips;
    m_backColor = 0xFFFFFF;
    LetForeColor(0);
    m_drawWidth = 1;
    m_drawStyle = vbSolid;
    m_fontName = QStringLiteral("Arial");
    m_fontSize = 8.25f;
    m_fontBold = false;
    m_fontItalic = false;
    m_fontUnderline = false;
    m_fontDirty = true;
    m_fontTransparent = true;
    m_currentX = 0;
    m_currentY = 0;
    SetBkMode(m_hdc, TRANSPARENT);
}

gdi::HFONT Surface::RealisedFont()
{
    // A drawing sequence that held the context has put back a font that the
    // surface had replaced meanwhile: the surface's current font takes its
    // place and the old one goes.
    const HGDIOBJ current = GetCurrentObject(m_hdc, OBJ_FONT);
    const auto retired = std::find(m_retiredFonts.begin(), m_retiredFonts.end(), current);
    if (retired != m_retiredFonts.end() && m_hFont) {
        SelectObject(m_hdc, m_hFont);
        DeleteObject(current);
        m_retiredFonts.erase(retired);
    }
    if (!m_fontDirty && m_hFont)
        return m_hFont;
    // The em height in device pixels, as a point size turns into pixels.
    const int32_t em = std::max(1, Px(m_fontSize * DotsPerInch() / 72.0));
    const HFONT font = CreateFontA(-em, 0, 0, 0, m_fontBold ? FW_BOLD : FW_NORMAL, m_fontItalic,
                                   m_fontUnderline, 0, 0, 0, 0, 0, 0, m_fontName);
    m_fontDirty = false;
    if (!font)
        return m_hFont;
    const HFONT old = m_hFont;
    m_hFont = font;
    // The surface's font is its context's own font. While a drawing
    // sequence has its own font in the context, the old one is kept for the
    // sequence to put back (and replaced then, above).
    const HGDIOBJ inContext = GetCurrentObject(m_hdc, OBJ_FONT);
    if (old && inContext != old && !IsStockObject(inContext)) {
        m_retiredFonts.push_back(old);
    } else {
        SelectObject(m_hdc, font);
        if (old && !DeleteObject(old))
            m_retiredFonts.push_back(old);
    }
    return m_hFont;
}

Surface::FontInContext::FontInContext(Surface& s)
    : m_hdc(s.m_hdc), m_previous(SelectObject(s.m_hdc, s.RealisedFont()))
{
}

Surface::FontInContext::~FontInContext()
{
    if (m_previous)
        SelectObject(m_hdc, m_previous);
}

float Surface::TextWidth(const QString& text)
{
    const FontInContext font(*this);
    int32_t widest = 0;
    for (const QString& line : SplitLines(text)) {
        SIZE s;
        GetTextExtentPoint32(m_hdc, line, &s);
        widest = std::max(widest, s.cx);
    }
    return static_cast<float>(FromPixelsX(widest));
}

float Surface::TextHeight(const QString& text)
{
    const FontInContext font(*this);
    TEXTMETRIC tm;
    GetTextMetrics(m_hdc, &tm);
    return static_cast<float>(FromPixelsY(static_cast<double>(tm.tmHeight) * SplitLines(text).size()));
}

QRectF Surface::TextInk(const QString& line)
{
    const FontInContext font(*this);
    RECT ink;
    if (!GetTextInkExtent(m_hdc, line, &ink) || ink.right <= ink.left || ink.bottom <= ink.top)
        return {};
    return QRectF(QPointF(FromPixelsX(ink.left), FromPixelsY(ink.top)),
                  QPointF(FromPixelsX(ink.right), FromPixelsY(ink.bottom)));
}

void Surface::DrawTextAt(int32_t xPx, int32_t yPx, const QString& text)
{
    SetTextAlign(m_hdc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    SetTextColor(m_hdc, m_foreColor);
    SetBkColor(m_hdc, m_backColor);
    SetBkMode(m_hdc, m_fontTransparent ? TRANSPARENT : OPAQUE);
    TextOut(m_hdc, xPx, yPx, text);
}

void Surface::Print(const QString& text, bool newLine)
{
    const FontInContext font(*this);
    TEXTMETRIC tm;
    GetTextMetrics(m_hdc, &tm);
    const QStringList lines = SplitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        DrawTextAt(Px(ToPixelsX(m_currentX)), Px(ToPixelsY(m_currentY)), lines[i]);
        if (i + 1 < lines.size() || newLine) {
            m_currentX = 0;
            m_currentY += static_cast<float>(FromPixelsY(tm.tmHeight));
        } else {
            SIZE s;
            GetTextExtentPoint32(m_hdc, lines[i], &s);
            m_currentX += static_cast<float>(FromPixelsX(s.cx));
        }
    }
}

void Surface::Line(float x1, float y1, float x2, float y2, int32_t color, LineShape shape)
{
    const int32_t c = ResolvedColor(color);
    const int32_t ax = Px(ToPixelsX(x1)), ay = Px(ToPixelsY(y1));
    const int32_t bx = Px(ToPixelsX(x2)), by = Px(ToPixelsY(y2));
    m_currentX = x2;
    m_currentY = y2;
    const HPEN pen = CreatePen(m_drawStyle, m_drawWidth, c);
    const HGDIOBJ oldPen = SelectObject(m_hdc, pen);
    if (shape == LineShape::Line) {
        MoveToEx(m_hdc, ax, ay);
        LineTo(m_hdc, bx, by);
    } else {
        const HBRUSH brush = shape == LineShape::BoxFilled ? CreateSolidBrush(c)
                                                           : GetStockObject(NULL_BRUSH);
        const HGDIOBJ oldBrush = SelectObject(m_hdc, brush);
        Rectangle(m_hdc, std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1,
                  std::max(ay, by) + 1);
        SelectObject(m_hdc, oldBrush);
        DeleteObject(brush);
    }
    SelectObject(m_hdc, oldPen);
    DeleteObject(pen);
}

void Surface::Circle(float x, float y, float radius, int32_t color)
{
    const int32_t cx = Px(ToPixelsX(x)), cy = Px(ToPixelsY(y));
    const int32_t r = Px(ToPixelsX(radius));
    m_currentX = x;
    m_currentY = y;
    const HPEN pen = CreatePen(m_drawStyle, m_drawWidth, ResolvedColor(color));
    const HGDIOBJ oldPen = SelectObject(m_hdc, pen);
    const HGDIOBJ oldBrush = SelectObject(m_hdc, GetStockObject(NULL_BRUSH));
    Ellipse(m_hdc, cx - r, cy - r, cx + r + 1, cy + r + 1);
    SelectObject(m_hdc, oldBrush);
    SelectObject(m_hdc, oldPen);
    DeleteObject(pen);
}

void Surface::Cls()
{
    m_currentX = 0;
    m_currentY = 0;
    if (!m_image)
        return;
    FlushDC(m_hdc);
    m_image->fill(ToQColorForFill(m_backColor));
}

void Surface::PaintPicture(const Picture& picture, float x, float y, float width, float height,
                           std::optional<SourceRect> source, int32_t rop)
{
    if (picture.IsNull())
        return;
    const int32_t px = Px(ToPixelsX(x)), py = Px(ToPixelsY(y));
    const int32_t pw = Px(ToPixelsX(width)), ph = Px(ToPixelsY(height));
    // The source rectangle in picture pixels (a picture counts 15 twips to
    // the pixel whatever the device).
    double sx = 0, sy = 0, sw = picture.Width(), sh = picture.Height();
    if (source) {
        const double k = m_scaleMode == vbPixels ? 1.0 : TwipsPerUnit(m_scaleMode) / 15.0;
        sx = source->x * k;
        sy = source->y * k;
        sw = source->width * k;
        sh = source->height * k;
    }
    if (pw == 0 || ph == 0 || sw == 0 || sh == 0)
        return;
    const uint32_t op = static_cast<uint32_t>(rop);
    if (picture.IsMetafile() && op == SRCCOPY) {
        // Played at the scale that puts the source rectangle on the target.
        const double kx = pw / sw, ky = ph / sh;
        const int32_t fx = Px(px - sx * kx), fy = Px(py - sy * ky);
        const int32_t fw = Px(picture.Width() * kx), fh = Px(picture.Height() * ky);
        const int32_t saved = SaveDC(m_hdc);
        IntersectClipRect(m_hdc, std::min(px, px + pw), std::min(py, py + ph),
                          std::max(px, px + pw), std::max(py, py + ph));
        picture.Play(m_hdc, fx, fy, fw, fh);
        RestoreDC(m_hdc, saved);
        return;
    }
    StretchImage(m_hdc, px, py, pw, ph, picture.Image(), Px(sx), Px(sy), Px(sw), Px(sh), op);
}

int32_t Surface::Point(float x, float y)
{
    return GetPixel(m_hdc, Px(ToPixelsX(x)), Px(ToPixelsY(y)));
}

// ==== Printer ====

PrinterSurface::PrinterSurface(QPrinter& printer) : Surface(PrinterTag{}, &printer) {}

PrinterSurface::~PrinterSurface() = default;

int16_t PrinterSurface::Orientation() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void PrinterSurface::LetOrientation(int16_t orientation)
{
    m_printer->setPageOrientation(orientation == 2 ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait);
}

void PrinterSurface::LetBackColor(int32_t color) { m_backColor = color & 0xFFFFFF; }

void PrinterSurface::Cls()
{
    m_currentX = 0;
    m_currentY = 0;
}

namespace {

// The print service's own calls, looked up in its library at run time (all
// null where the service is not installed): queueing a file for a printer
// answers the job's number, 0 when the queue refused the job.
struct PrintService {
    struct Option {
        char* name;
        char* value;
    };
    using PrintFileFn = int (*)(const char* queue, const char* file, const char* title, int nOptions,
                                Option* options);
    using AddOptionFn = int (*)(const char* name, const char* value, int nOptions, Option** options);
    using FreeOptionsFn = void (*)(int nOptions, Option* options);
    using LastErrorFn = const char* (*)();
    PrintFileFn printFile = nullptr;
    AddOptionFn addOption = nullptr;
    FreeOptionsFn freeOptions = nullptr;
    LastErrorFn lastError = nullptr;

    bool Present() const { return printFile && addOption && freeOptions && lastError; }
};

const PrintService& ThePrintService()
{
    static const PrintService service = [] {
        PrintService s;
        if (void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL)) {
            s.printFile = reinterpret_cast<PrintService::PrintFileFn>(dlsym(lib, "cupsPrintFile"));
            s.addOption = reinterpret_cast<PrintService::AddOptionFn>(dlsym(lib, "cupsAddOption"));
            s.freeOptions = reinterpret_cast<PrintService::FreeOptionsFn>(dlsym(lib, "cupsFreeOptions"));
            s.lastError = reinterpret_cast<PrintService::LastErrorFn>(dlsym(lib, "cupsLastErrorString"));
        }
        return s;
    }();
    return service;
}

} // namespace

void PrinterSurface::BackToQueue()
{
    if (!m_sSpoolFile.isEmpty())
        QFile::remove(m_sSpoolFile);
    m_sSpoolFile.clear();
    if (m_sQueue.isEmpty())
        return;
    m_printer->setOutputFormat(QPrinter::NativeFormat);
    m_printer->setPrinterName(m_sQueue);
    m_printer->setCopyCount(m_iQueueCopies);
    m_printer->setDuplex(static_cast<QPrinter::DuplexMode>(m_iQueueDuplex));
    m_sQueue.clear();
}

bool PrinterSurface::SendToQueue()
{
    const PrintService& cups = ThePrintService();
    PrintService::Option* options = nullptr;
    int n = 0;
    if (m_iQueueCopies > 1)
        n = cups.addOption("copies", QByteArray::number(m_iQueueCopies).constData(), n, &options);
    const char* sides = m_iQueueDuplex == QPrinter::DuplexLongSide    ? "two-sided-long-edge"
                        : m_iQueueDuplex == QPrinter::DuplexShortSide ? "two-sided-short-edge"
                        : m_iQueueDuplex == QPrinter::DuplexNone      ? "one-sided"
                                                                       : nullptr;
    if (sides)
        n = cups.addOption("sides", sides, n, &options);
    const QByteArray queue = m_sQueue.toLocal8Bit();
    const QByteArray file = QFile::encodeName(m_sSpoolFile);
    const QByteArray title = m_printer->docName().toUtf8();
    const int job = cups.printFile(queue.constData(), file.constData(), title.constData(), n, options);
    cups.freeOptions(n, options);
    if (job > 0)
        return true;
    m_sLastError = QString::fromLocal8Bit(cups.lastError());
    return false;
}

namespace {

// A PDF the PDF writer finished: it begins with the format's mark and its
// last bytes hold the end-of-file mark.
bool PdfIsWhole(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 16 || f.read(5) != "%PDF-")
        return false;
    f.seek(std::max<qint64>(0, f.size() - 64));
    return f.read(64).contains("%%EOF");
}

// Why a file that was cut short could not grow: the system's answer when
// room for more is asked for (a full disk answers so).
QString WhyCutShort(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return SystemReason(errno);
    const int err = ::posix_fallocate(fd, ::lseek(fd, 0, SEEK_END), 1 << 20);
    ::close(fd);
    return SystemReason(err == 0 ? EIO : err);
}

// The file name base + suffix. A job is named "<game> - <sheet>": when the
// name is longer than a file name may be, the game's part (before the last
// " - ") is cut short and the sheet's part and the suffix are kept whole.
QString PdfName(const QString& base, const QString& suffix)
{
    const qsizetype dash = base.lastIndexOf(QStringLiteral(" - "));
    if (dash > 0) {
        const QString tail = base.mid(dash) + suffix;
        const QString name = FitFileName(base.left(dash), tail);
        if (name.size() > tail.size())
            return name;
    }
    return FitFileName(base, suffix);
}

// The first name of base.pdf, "base (2).pdf", "base (3).pdf", ... in folder
// that no file has.
QString FreePdfName(const QString& folder, const QString& base)
{
    QString path = folder + QLatin1Char('/') + PdfName(base, QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + QLatin1Char('/') + PdfName(base, QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

} // namespace

void PrinterSurface::DropWorkFile()
{
    if (!m_sWorkFile.isEmpty())
        ::unlink(QFile::encodeName(m_sWorkFile).constData());
    m_sWorkFile.clear();
}

void PrinterSurface::PrepareJob(const QString& sDocName, const QString& sFileFolder)
{
    BackToQueue();
    DropWorkFile();
    m_sLastError.clear();
    m_printer->setDocName(sDocName);
    const bool toPrinter = m_printer->outputFormat() == QPrinter::NativeFormat
                           && !m_printer->printerName().isEmpty();
    if (toPrinter && ThePrintService().Present()) {
        // A job for a print queue is drawn into a file of its own and handed
        // to the queue when it ends, so that a refused job is reported.
        QTemporaryFile spool(QDir(QDir::tempPath()).filePath(QStringLiteral("velmora-job-XXXXXX.pdf")));
        spool.setAutoRemove(false);
        if (spool.open()) {
            m_sOutputFile.clear();
            m_sSpoolFile = spool.fileName();
            m_sQueue = m_printer->printerName();
            m_iQueueCopies = m_printer->copyCount();
            m_iQueueDuplex = m_printer->duplex();
            const QPageLayout layout = m_printer->pageLayout();
            const int dpi = m_printer->resolution();
            m_printer->setOutputFormat(QPrinter::PdfFormat);
            m_printer->setPageLayout(layout);
            m_printer->setResolution(dpi);
            m_printer->setCopyCount(1);
            m_printer->setOutputFileName(m_sSpoolFile);
            return;
        }
    }
    if (toPrinter) {
        m_sOutputFile.clear();
        return;
    }
    QString base = sDocName;
    static const QString kBad = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : base)
        if (kBad.contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    base = base.trimmed();
    if (base.isEmpty())
        base = QStringLiteral("Sheet");
    m_sFileFolder = sFileFolder;
    m_sFileBase = base;
    m_sOutputFile = FreePdfName(sFileFolder, base);
    // The job is written under a temporary name of the program's own and
    // takes the sheet's name only when it ended well, so that a job that
    // fails, is abandoned or is cut short by the end of the program leaves
    // no broken file under the sheet's name (start-up removes what a killed
    // run left).
    const int fd = CreateTemporaryFor(m_sOutputFile, m_sWorkFile);
    m_sWorkError.clear();
    if (fd < 0) {
        m_sWorkError = SystemReason(errno);
        // The writer's own attempt fails as well, and the job with it.
        m_sWorkFile = TemporaryNameFor(m_sOutputFile);
    } else
        ::close(fd);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setResolution(600);
    m_printer->setPageSize(QPageSize(QPageSize::Letter));
    m_printer->setFullPage(true);
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
    m_printer->setOutputFileName(m_sWorkFile);
}

void PrinterSurface::NewPage()
{
    NewPrinterPage(m_hdc);
    m_currentX = 0;
    m_currentY = 0;
}

bool PrinterSurface::FinishFileJob(bool bStarted, bool bEnded)
{
    QString reason;
    if (!bStarted && bEnded) {
        DropWorkFile();   // nothing was drawn: no file
        return true;
    }
    if (!m_sWorkError.isEmpty())
        reason = m_sWorkError;
    else if (!bEnded)
        reason = SystemReason(EIO);
    else if (!PdfIsWhole(m_sWorkFile))
        reason = WhyCutShort(m_sWorkFile);
    else {
        // A file that took the name meanwhile is kept: the next free name.
        if (QFileInfo::exists(m_sOutputFile))
            m_sOutputFile = FreePdfName(m_sFileFolder, m_sFileBase);
        if (PutInPlace(m_sWorkFile, m_sOutputFile, &reason)) {
            m_sWorkFile.clear();
            return true;
        }
    }
    DropWorkFile();
    m_sLastError = FileNotWrittenText(m_sOutputFile, reason);
    return false;
}

bool PrinterSurface::EndDoc()
{
    m_sLastError.clear();
    const bool started = PrinterJobStarted(m_hdc);
    bool ok = EndPrinterJob(m_hdc);
    // An empty job left the spool file empty: nothing is sent.
    if (!m_sQueue.isEmpty() && ok && QFileInfo(m_sSpoolFile).size() > 0)
        ok = SendToQueue();
    if (!m_sWorkFile.isEmpty())
        ok = FinishFileJob(started, ok);
    BackToQueue();
    m_currentX = 0;
    m_currentY = 0;
    return ok;
}

void PrinterSurface::KillDoc()
{
    AbortPrinterJob(m_hdc);
    // A file job leaves no half-drawn file behind.
    DropWorkFile();
    BackToQueue();
    m_currentX = 0;
    m_currentY = 0;
}

namespace {
PrinterSurface* g_printerForTest = nullptr;
}

PrinterSurface& Printer()
{
    if (g_printerForTest)
        return *g_printerForTest;
    static PrinterSurface* printer = new PrinterSurface(SystemPrinter());
    return *printer;
}

void SetPrinterForTest(PrinterSurface* printer) { g_printerForTest = printer; }

} // namespace platform
