// Temporary bodies; replaced by the implementation.
#include "platform/Gdi.h"
#include <QImage>
#pragma GCC diagnostic ignored "-Wunused-parameter"
namespace platform::gdi {
HDC CreateImageDC(QImage* image)
{ return {};
}

HDC CreatePrinterDC(QPrinter* printer)
{ return {};
}

HDC CreateCompatibleDC(HDC hdc)
{ return {};
}

bool DeleteDC(HDC hdc)
{ return {};
}

bool IsValidDC(HDC hdc)
{ return {};
}

bool IsPrinterDC(HDC hdc)
{ return {};
}

void FlushDC(HDC hdc)
{
}

QPrinter* PrinterOfDC(HDC hdc)
{ return {};
}

bool EndPrinterJob(HDC hdc)
{ return {};
}

bool NewPrinterPage(HDC hdc)
{ return {};
}

bool AbortPrinterJob(HDC hdc)
{ return {};
}

bool PrinterJobStarted(HDC hdc)
{ return {};
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int32_t width, int32_t height)
{ return {};
}

HBITMAP CreateBitmap(int32_t width, int32_t height, uint32_t planes, uint32_t bitsPerPixel, const void* bits)
{ return {};
}

HBITMAP CreateBitmapFromImage(const QImage& image)
{ return {};
}

QImage BitmapImage(HBITMAP hbm)
{ return {};
}

SIZE BitmapSize(HBITMAP hbm)
{ return {};
}

int32_t BitmapBitsPerPixel(HBITMAP hbm)
{ return {};
}

HPEN CreatePen(int32_t style, int32_t width, int32_t color)
{ return {};
}

HBRUSH CreateSolidBrush(int32_t color)
{ return {};
}

HBRUSH CreateHatchBrush(int32_t hatch, int32_t color)
{ return {};
}

HFONT CreateFontA(int32_t height, int32_t width, int32_t escapement, int32_t orientation, int32_t weight, uint32_t italic, uint32_t underline, uint32_t strikeOut, uint32_t charSet, uint32_t outPrecision, uint32_t clipPrecision, uint32_t quality, uint32_t pitchAndFamily, const QString& face)
{ return {};
}

HFONT CreateFontIndirect(const LOGFONT& lf)
{ return {};
}

bool GetFontRequest(HFONT hfont, LOGFONT& lf)
{ return {};
}

HGDIOBJ GetStockObject(int32_t which)
{ return {};
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj)
{ return {};
}

bool DeleteObject(HGDIOBJ obj)
{ return {};
}

HGDIOBJ GetCurrentObject(HDC hdc, int32_t kind)
{ return {};
}

int32_t GetObjectType(HGDIOBJ obj)
{ return {};
}

bool IsStockObject(HGDIOBJ obj)
{ return {};
}

int32_t LiveObjectCount()
{ return {};
}

int32_t SetTextColor(HDC hdc, int32_t color)
{ return {};
}

int32_t GetTextColor(HDC hdc)
{ return {};
}

int32_t SetBkColor(HDC hdc, int32_t color)
{ return {};
}

int32_t GetBkColor(HDC hdc)
{ return {};
}

int32_t SetBkMode(HDC hdc, int32_t mode)
{ return {};
}

int32_t GetBkMode(HDC hdc)
{ return {};
}

uint32_t SetTextAlign(HDC hdc, uint32_t align)
{ return {};
}

uint32_t GetTextAlign(HDC hdc)
{ return {};
}

int32_t SetPolyFillMode(HDC hdc, int32_t mode)
{ return {};
}

int32_t GetPolyFillMode(HDC hdc)
{ return {};
}

int32_t SetROP2(HDC hdc, int32_t mode)
{ return {};
}

int32_t GetROP2(HDC hdc)
{ return {};
}

int32_t SetMapMode(HDC hdc, int32_t mode)
{ return {};
}

int32_t GetMapMode(HDC hdc)
{ return {};
}

bool SetWindowOrgEx(HDC hdc, int32_t x, int32_t y, POINT* old)
{ return {};
}

bool SetWindowExtEx(HDC hdc, int32_t cx, int32_t cy, SIZE* old)
{ return {};
}

bool SetViewportOrgEx(HDC hdc, int32_t x, int32_t y, POINT* old)
{ return {};
}

bool SetViewportExtEx(HDC hdc, int32_t cx, int32_t cy, SIZE* old)
{ return {};
}

bool OffsetWindowOrgEx(HDC hdc, int32_t dx, int32_t dy, POINT* old)
{ return {};
}

bool OffsetViewportOrgEx(HDC hdc, int32_t dx, int32_t dy, POINT* old)
{ return {};
}

bool ScaleWindowExtEx(HDC hdc, int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom, SIZE* old)
{ return {};
}

bool ScaleViewportExtEx(HDC hdc, int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom, SIZE* old)
{ return {};
}

bool GetWindowOrgEx(HDC hdc, POINT* p)
{ return {};
}

bool GetWindowExtEx(HDC hdc, SIZE* s)
{ return {};
}

bool GetViewportOrgEx(HDC hdc, POINT* p)
{ return {};
}

bool GetViewportExtEx(HDC hdc, SIZE* s)
{ return {};
}

bool LPtoDP(HDC hdc, POINT* points, int32_t count)
{ return {};
}

bool DPtoLP(HDC hdc, POINT* points, int32_t count)
{ return {};
}

int32_t SaveDC(HDC hdc)
{ return {};
}

bool RestoreDC(HDC hdc, int32_t level)
{ return {};
}

bool MoveToEx(HDC hdc, int32_t x, int32_t y, POINT* old)
{ return {};
}

bool GetCurrentPositionEx(HDC hdc, POINT* p)
{ return {};
}

bool LineTo(HDC hdc, int32_t x, int32_t y)
{ return {};
}

bool Polyline(HDC hdc, const POINT* points, int32_t count)
{ return {};
}

bool Rectangle(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{ return {};
}

bool RoundRect(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, int32_t height)
{ return {};
}

bool Ellipse(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{ return {};
}

bool Arc(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd)
{ return {};
}

bool Pie(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd)
{ return {};
}

bool Chord(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd)
{ return {};
}

bool Polygon(HDC hdc, const POINT* points, int32_t count)
{ return {};
}

bool PolyPolygon(HDC hdc, const POINT* points, const int32_t* counts, int32_t polygons)
{ return {};
}

bool FillRect(HDC hdc, const RECT& rect, HBRUSH brush)
{ return {};
}

int32_t SetPixel(HDC hdc, int32_t x, int32_t y, int32_t color)
{ return {};
}

int32_t GetPixel(HDC hdc, int32_t x, int32_t y)
{ return {};
}

int32_t IntersectClipRect(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{ return {};
}

bool TextOut(HDC hdc, int32_t x, int32_t y, const QString& text)
{ return {};
}

bool ExtTextOut(HDC hdc, int32_t x, int32_t y, uint32_t options, const RECT* rect, const QString& text, const int32_t* dx)
{ return {};
}

bool GetTextExtentPoint32(HDC hdc, const QString& text, SIZE* size)
{ return {};
}

bool GetTextMetrics(HDC hdc, TEXTMETRIC* tm)
{ return {};
}

QString GetTextFace(HDC hdc)
{ return {};
}

bool BitBlt(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, HDC src, int32_t xSrc, int32_t ySrc, uint32_t rop)
{ return {};
}

bool StretchBlt(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, HDC src, int32_t xSrc, int32_t ySrc, int32_t widthSrc, int32_t heightSrc, uint32_t rop)
{ return {};
}

bool StretchImage(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, const QImage& src, int32_t xSrc, int32_t ySrc, int32_t widthSrc, int32_t heightSrc, uint32_t rop)
{ return {};
}

bool PatBlt(HDC hdc, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop)
{ return {};
}

int32_t GetDeviceCaps(HDC hdc, int32_t index)
{ return {};
}

void ResetForTest()
{
}

}
