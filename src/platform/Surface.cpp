// Temporary bodies; replaced by the implementation.
#include "platform/Surface.h"
#include "platform/CommonDialog.h"
#include <QPrinter>
#pragma GCC diagnostic ignored "-Wunused-parameter"
namespace platform {
Picture::Picture(QImage image) : m_image(std::move(image)) {}
Picture::Picture(Player player, int32_t width, int32_t height) : m_player(std::move(player)), m_width(width), m_height(height) {}
int32_t Picture::Width() const { return m_player ? m_width : m_image.width(); }
int32_t Picture::Height() const { return m_player ? m_height : m_image.height(); }
QImage Picture::Image() const { return m_image; }
bool Picture::Play(gdi::HDC, int32_t, int32_t, int32_t, int32_t) const { return false; }
Picture LoadPicture(const QString&) { return {}; }
void SetMetafileLoader(MetafileLoader) {}
Surface::Surface(int32_t w, int32_t h) : m_image(std::make_unique<QImage>(w, h, QImage::Format_RGB32)) {}
Surface::Surface(PrinterTag, QPrinter* p) : m_printer(p) {}
Surface::~Surface() = default;
const QImage& Surface::Image() { return *m_image; }
void Surface::Resize(int32_t, int32_t) {}
int32_t Surface::WidthPx() const { return 0; }
int32_t Surface::HeightPx() const { return 0; }
double Surface::DotsPerInch() const { return 96; }
double Surface::TwipsPerPixelX() const { return 15; }
double Surface::TwipsPerPixelY() const { return 15; }
void Surface::LetScaleMode(int16_t m) { m_scaleMode = m; }
float Surface::ScaleWidth() const { return 0; }
float Surface::ScaleHeight() const { return 0; }
void Surface::LetForeColor(int32_t c) { m_foreColor = c; }
void Surface::LetBackColor(int32_t c) { m_backColor = c; }
void Surface::LetDrawWidth(int16_t w) { m_drawWidth = w; }
void Surface::LetDrawStyle(int16_t s) { m_drawStyle = s; }
void Surface::LetFontName(const QString& n) { m_fontName = n; }
void Surface::LetFontSize(float p) { m_fontSize = p; }
void Surface::LetFontBold(bool b) { m_fontBold = b; }
void Surface::LetFontItalic(bool b) { m_fontItalic = b; }
void Surface::LetFontUnderline(bool b) { m_fontUnderline = b; }
void Surface::LetFontTransparent(bool b) { m_fontTransparent = b; }
float Surface::TextWidth(const QString&) { return 0; }
float Surface::TextHeight(const QString&) { return 0; }
void Surface::Print(const QString&, bool) {}
void Surface::Line(float, float, float, float, int32_t, LineShape) {}
void Surface::Circle(float, float, float, int32_t) {}
void Surface::Cls() {}
void Surface::PaintPicture(const Picture&, float, float, float, float, std::optional<SourceRect>, int32_t) {}
int32_t Surface::Point(float, float) { return -1; }
double Surface::ToPixelsX(double v) const { return v; }
double Surface::ToPixelsY(double v) const { return v; }
double Surface::FromPixelsX(double v) const { return v; }
double Surface::FromPixelsY(double v) const { return v; }
void Surface::ApplyFont() {}
void Surface::DrawTextAt(int32_t, int32_t, const QString&) {}
PrinterSurface::PrinterSurface(QPrinter& p) : Surface(PrinterTag{}, &p) {}
PrinterSurface::~PrinterSurface() = default;
int16_t PrinterSurface::Orientation() const { return 1; }
void PrinterSurface::LetOrientation(int16_t) {}
void PrinterSurface::LetBackColor(int32_t c) { m_backColor = c; }
void PrinterSurface::Cls() {}
void PrinterSurface::NewPage() {}
void PrinterSurface::EndDoc() {}
void PrinterSurface::KillDoc() {}
PrinterSurface& Printer() { static PrinterSurface* p = new PrinterSurface(SystemPrinter()); return *p; }
}
