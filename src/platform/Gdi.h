#pragma once
// Device contexts and drawing objects on QPainter, with the handles, calls
// and geometry the drawing code of the program is written against.
//
// A device context draws on a QImage (96 dots per inch, no anti-aliasing, so
// that pixels can be tested for exact colours), on a printer (its own
// resolution; the painter opens at the first drawing), or on the bitmap
// selected into a memory context. Handles are small integers; 0 is "none".
//
// Geometry:
// - Rectangle(l, t, r, b) covers columns l .. r - 1 and rows t .. b - 1;
//   LineTo leaves out its end point; Polygon fills odd-even by default;
//   Ellipse centres a thick pen on its outline. A pen of width 0 or 1 draws
//   one device pixel.
// - A face that is not installed is substituted by the request's family
//   and pitch (swiss, decorative and others: Liberation Sans; roman:
//   Liberation Serif; modern or fixed pitch: Liberation Mono); "Arial",
//   "Times New Roman" and "Courier New" are drawn in those three.
// - A font's positive height is its cell height (ascent + descent), a
//   negative one its em height; a non-zero width is the average character
//   width (the glyphs are stretched horizontally, for drawing and measuring
//   alike); the escapement (tenths of a degree, counter-clockwise) turns the
//   text about its reference point. Kerning is off; extents are whole pixels
//   measured along the unrotated text.
// - Map modes MM_TEXT, MM_ISOTROPIC and MM_ANISOTROPIC: device = (logical -
//   window origin) * viewport extent / window extent + viewport origin.
//
// Colours are device colours 0x00BBGGRR.

#include <QString>
#include <cstdint>

class QImage;
class QPrinter;
class QPaintDevice;

namespace platform::gdi {

using HDC = int32_t;
using HGDIOBJ = int32_t;
using HPEN = int32_t;
using HBRUSH = int32_t;
using HFONT = int32_t;
using HBITMAP = int32_t;

struct POINT {
    int32_t x = 0;
    int32_t y = 0;
};
struct SIZE {
    int32_t cx = 0;
    int32_t cy = 0;
};
struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// A font request, field for field what CreateFontA takes.
struct LOGFONT {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 400;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    QString lfFaceName;
};

// The metrics of the font selected into a context, in logical units.
struct TEXTMETRIC {
    int32_t tmHeight = 0;           // ascent + descent
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmInternalLeading = 0;  // cell height - em height
    int32_t tmExternalLeading = 0;
    int32_t tmAveCharWidth = 0;
    int32_t tmMaxCharWidth = 0;
    int32_t tmWeight = 400;
    uint8_t tmItalic = 0;
    uint8_t tmUnderlined = 0;
    uint8_t tmStruckOut = 0;
};

enum : int32_t {
    // Pen styles.
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
    // Hatch styles.
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
    // Stock objects.
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    HOLLOW_BRUSH = NULL_BRUSH,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    SYSTEM_FONT = 13,
    DEFAULT_GUI_FONT = 17,
    // Object kinds (GetCurrentObject, GetObjectType).
    OBJ_PEN = 1,
    OBJ_BRUSH = 2,
    OBJ_DC = 3,
    OBJ_FONT = 6,
    OBJ_BITMAP = 7,
    OBJ_MEMDC = 10,
    // Background modes.
    TRANSPARENT = 1,
    OPAQUE = 2,
    // Map modes.
    MM_TEXT = 1,
    MM_ISOTROPIC = 7,
    MM_ANISOTROPIC = 8,
    // Polygon fill modes.
    ALTERNATE = 1,
    WINDING = 2,
    // Mixing of pens and brushes with the surface (SetROP2).
    R2_BLACK = 1,
    R2_NOT = 6,
    R2_XORPEN = 7,
    R2_NOP = 11,
    R2_COPYPEN = 13,
    R2_WHITE = 16,
    // Text alignment flags.
    TA_NOUPDATECP = 0,
    TA_UPDATECP = 1,
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
    // ExtTextOut options.
    ETO_OPAQUE = 2,
    ETO_CLIPPED = 4,
    // Character sets, pitches and families of a font request.
    SYMBOL_CHARSET = 2,
    DEFAULT_PITCH = 0,
    FIXED_PITCH = 1,
    VARIABLE_PITCH = 2,
    FF_DONTCARE = 0x00,
    FF_ROMAN = 0x10,
    FF_SWISS = 0x20,
    FF_MODERN = 0x30,
    FF_SCRIPT = 0x40,
    FF_DECORATIVE = 0x50,
    // Font weights.
    FW_NORMAL = 400,
    FW_BOLD = 700,
    // Device caps indexes.
    HORZSIZE = 4,
    VERTSIZE = 6,
    HORZRES = 8,
    VERTRES = 10,
    BITSPIXEL = 12,
    PLANES = 14,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,
    PHYSICALOFFSETY = 113,
    // Clip results.
    ERROR_REGION = 0,
    NULLREGION = 1,
    SIMPLEREGION = 2,
};

// Raster operations of the block transfers.
enum : uint32_t {
    SRCCOPY = 0x00CC0020u,
    SRCPAINT = 0x00EE0086u,    // source OR destination
    SRCAND = 0x008800C6u,      // source AND destination
    SRCINVERT = 0x00660046u,   // source XOR destination
    NOTSRCCOPY = 0x00330008u,
    DSTINVERT = 0x00550009u,
    PATCOPY = 0x00F00021u,
    BLACKNESS = 0x00000042u,
    WHITENESS = 0x00FF0062u,
};

inline constexpr int32_t CLR_INVALID = -1;   // 0xFFFFFFFF

// ---- Device contexts ----

// A context drawing on image (not owned; it must outlive the context). The
// context reports 96 dots per inch.
HDC CreateImageDC(QImage* image);
// A context drawing on printer (not owned). The painter is opened at the
// first drawing call, so that a job with nothing drawn prints nothing.
HDC CreatePrinterDC(QPrinter* printer);
// A context that draws as on a printer (through the painter alone, AND and
// OR through masks) onto image at dpi: lets tests compare the two ways.
HDC CreatePrinterLikeDCForTest(QImage* image, int32_t dpi);
// A memory context like hdc (0: like the screen) with a 1 x 1 one-bit
// bitmap selected; select a bitmap to draw on it.
HDC CreateCompatibleDC(HDC hdc);
// Frees the context; its selected objects stay alive (delete them after).
bool DeleteDC(HDC hdc);
bool IsValidDC(HDC hdc);
bool IsPrinterDC(HDC hdc);
// Ends the context's painter, if open, so that its image may be copied or
// its printer page finished; the next drawing call opens it again.
void FlushDC(HDC hdc);
// The printer of a printer context (nullptr for others); its painter, opened
// on demand, for the printer's own page calls.
QPrinter* PrinterOfDC(HDC hdc);
// Ends the printer job of a printer context (no page when nothing was drawn;
// false when its output could not be opened or the printer reported an error)
// or starts a new page (the job opens when it has not yet).
bool EndPrinterJob(HDC hdc);
bool NewPrinterPage(HDC hdc);
// Abandons a printer job (the painter is ended, nothing more is sent).
bool AbortPrinterJob(HDC hdc);
// Whether anything was drawn since the job began (printer contexts).
bool PrinterJobStarted(HDC hdc);

// ---- Bitmaps ----

// A bitmap of the format of hdc's surface (one bit when hdc is a memory
// context holding a one-bit bitmap; 32 bits otherwise); 0 x 0 gives 1 x 1.
HBITMAP CreateCompatibleBitmap(HDC hdc, int32_t width, int32_t height);
// A bitmap of 1 or 32 bits per pixel, white (1 bit) or black (32 bits) when
// bits is nullptr; bits are rows of words (1 bit: 16-bit aligned rows,
// leftmost pixel in the top bit, 1 = white; 32 bits: 0x00RRGGBB).
HBITMAP CreateBitmap(int32_t width, int32_t height, uint32_t planes, uint32_t bitsPerPixel,
                     const void* bits);
// A 32-bit bitmap holding a copy of image.
HBITMAP CreateBitmapFromImage(const QImage& image);
// The pixels of a bitmap (a copy; one-bit bitmaps come back black and white).
QImage BitmapImage(HBITMAP hbm);
SIZE BitmapSize(HBITMAP hbm);
int32_t BitmapBitsPerPixel(HBITMAP hbm);

// ---- Drawing objects ----

HPEN CreatePen(int32_t style, int32_t width, int32_t color);
HBRUSH CreateSolidBrush(int32_t color);
HBRUSH CreateHatchBrush(int32_t hatch, int32_t color);
// A brush tiling a copy of the bitmap from the device origin; a one-bit
// bitmap draws its black in the text colour and its white in the background
// colour of the context it fills in.
HBRUSH CreatePatternBrush(HBITMAP hbm);
HFONT CreateFontA(int32_t height, int32_t width, int32_t escapement, int32_t orientation,
                  int32_t weight, uint32_t italic, uint32_t underline, uint32_t strikeOut,
                  uint32_t charSet, uint32_t outPrecision, uint32_t clipPrecision,
                  uint32_t quality, uint32_t pitchAndFamily, const QString& face);
HFONT CreateFontIndirect(const LOGFONT& lf);
bool GetFontRequest(HFONT hfont, LOGFONT& lf);
// The installed family a face is drawn in when it is one of the faces with
// a metric-compatible twin ("Arial", "Times New Roman", "Courier New"); any
// other face as it is. Windows of the program name their fonts through it,
// so that the font system need not search for a stand-in.
QString DrawnFamily(const QString& face);
HGDIOBJ GetStockObject(int32_t which);
// Selects obj into hdc and returns the object of its kind that it displaced
// (0 on failure: bad handle, or a bitmap into a non-memory context).
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
// Deletes a created object. Stock objects are left alone (true); an object
// still selected into a context is not deleted (false).
bool DeleteObject(HGDIOBJ obj);
HGDIOBJ GetCurrentObject(HDC hdc, int32_t kind);
int32_t GetObjectType(HGDIOBJ obj);
bool IsStockObject(HGDIOBJ obj);
// Created objects still alive (diagnostics and tests).
int32_t LiveObjectCount();
// Forgets the fonts realised for earlier requests (they are realised again
// when asked for).
void ForgetRealisedFonts();

// ---- Attributes (each setter returns the old value) ----

int32_t SetTextColor(HDC hdc, int32_t color);
int32_t GetTextColor(HDC hdc);
int32_t SetBkColor(HDC hdc, int32_t color);
int32_t GetBkColor(HDC hdc);
int32_t SetBkMode(HDC hdc, int32_t mode);
int32_t GetBkMode(HDC hdc);
uint32_t SetTextAlign(HDC hdc, uint32_t align);
uint32_t GetTextAlign(HDC hdc);
int32_t SetPolyFillMode(HDC hdc, int32_t mode);
int32_t GetPolyFillMode(HDC hdc);
int32_t SetROP2(HDC hdc, int32_t mode);
int32_t GetROP2(HDC hdc);

// ---- Mapping ----

int32_t SetMapMode(HDC hdc, int32_t mode);
int32_t GetMapMode(HDC hdc);
bool SetWindowOrgEx(HDC hdc, int32_t x, int32_t y, POINT* old = nullptr);
bool SetWindowExtEx(HDC hdc, int32_t cx, int32_t cy, SIZE* old = nullptr);
bool SetViewportOrgEx(HDC hdc, int32_t x, int32_t y, POINT* old = nullptr);
bool SetViewportExtEx(HDC hdc, int32_t cx, int32_t cy, SIZE* old = nullptr);
bool OffsetWindowOrgEx(HDC hdc, int32_t dx, int32_t dy, POINT* old = nullptr);
bool OffsetViewportOrgEx(HDC hdc, int32_t dx, int32_t dy, POINT* old = nullptr);
bool ScaleWindowExtEx(HDC hdc, int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom,
                      SIZE* old = nullptr);
bool ScaleViewportExtEx(HDC hdc, int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom,
                        SIZE* old = nullptr);
bool GetWindowOrgEx(HDC hdc, POINT* p);
bool GetWindowExtEx(HDC hdc, SIZE* s);
bool GetViewportOrgEx(HDC hdc, POINT* p);
bool GetViewportExtEx(HDC hdc, SIZE* s);
bool LPtoDP(HDC hdc, POINT* points, int32_t count);
bool DPtoLP(HDC hdc, POINT* points, int32_t count);

// ---- Saved states ----

// Saves the whole state (selected objects, colours, modes, mapping, current
// position, clipping); returns its level (1, 2, ...) or 0.
int32_t SaveDC(HDC hdc);
// Restores level n (n > 0) or the n-th latest (n < 0); later levels are
// dropped.
bool RestoreDC(HDC hdc, int32_t level);

// ---- Shapes ----

bool MoveToEx(HDC hdc, int32_t x, int32_t y, POINT* old = nullptr);
bool GetCurrentPositionEx(HDC hdc, POINT* p);
bool LineTo(HDC hdc, int32_t x, int32_t y);
bool Polyline(HDC hdc, const POINT* points, int32_t count);
bool Rectangle(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom);
bool RoundRect(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width,
               int32_t height);
bool Ellipse(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom);
bool Arc(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart,
         int32_t yStart, int32_t xEnd, int32_t yEnd);
bool Pie(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart,
         int32_t yStart, int32_t xEnd, int32_t yEnd);
bool Chord(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart,
           int32_t yStart, int32_t xEnd, int32_t yEnd);
bool Polygon(HDC hdc, const POINT* points, int32_t count);
bool PolyPolygon(HDC hdc, const POINT* points, const int32_t* counts, int32_t polygons);
// Fills left .. right - 1, top .. bottom - 1 with a brush, no outline.
bool FillRect(HDC hdc, const RECT& rect, HBRUSH brush);
int32_t SetPixel(HDC hdc, int32_t x, int32_t y, int32_t color);
// The colour of a pixel (logical point) of an image or memory context;
// CLR_INVALID outside the surface or on a printer.
int32_t GetPixel(HDC hdc, int32_t x, int32_t y);
// GetPixel of the count points (x, y) .. (x + count - 1, y) into colours.
void GetPixelRun(HDC hdc, int32_t x, int32_t y, int32_t count, int32_t* colours);
// Clipping to a rectangle (logical units), intersected with any earlier one.
int32_t IntersectClipRect(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom);

// ---- Text ----

// Draws text with its reference point (by the text alignment: the top-left
// of the cell by default) at (x, y), along the font's escapement; in
// opaque mode the (turned) cell is filled with the background colour first.
bool TextOut(HDC hdc, int32_t x, int32_t y, const QString& text);
// As TextOut; ETO_OPAQUE fills rect with the background colour, ETO_CLIPPED
// clips to it; dx (optional, one entry per character) gives each character's
// advance.
bool ExtTextOut(HDC hdc, int32_t x, int32_t y, uint32_t options, const RECT* rect,
                const QString& text, const int32_t* dx = nullptr);
// Width and height of text in the selected font: whole logical units,
// measured unrotated; false for an invalid context.
bool GetTextExtentPoint32(HDC hdc, const QString& text, SIZE* size);
// The smallest box (left, top inclusive; right, bottom exclusive) that
// holds every pixel text drawn by TextOut at (0, 0) with the top-left
// alignment colours on pixels, in logical units of an unscaled context:
// the cell's top-left is (0, 0), and glyphs reaching past their advance or
// below the descent (italic overhangs, tails) reach past the text's
// extent. All zero for text with no ink; false for an invalid context.
bool GetTextInkExtent(HDC hdc, const QString& text, RECT* ink);
bool GetTextMetrics(HDC hdc, TEXTMETRIC* tm);
QString GetTextFace(HDC hdc);

// ---- Block transfers (raster operations above) ----

bool BitBlt(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, HDC src, int32_t xSrc,
            int32_t ySrc, uint32_t rop);
// Stretches the source rectangle onto the destination rectangle (nearest
// pixel; negative sizes mirror). Source pixels outside the source surface
// leave the destination unchanged.
bool StretchBlt(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, HDC src,
                int32_t xSrc, int32_t ySrc, int32_t widthSrc, int32_t heightSrc, uint32_t rop);
// The same with a source image instead of a context.
bool StretchImage(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height,
                  const QImage& src, int32_t xSrc, int32_t ySrc, int32_t widthSrc,
                  int32_t heightSrc, uint32_t rop);
// Fills a rectangle by the brush and a pattern raster operation (PATCOPY,
// BLACKNESS, WHITENESS, DSTINVERT).
bool PatBlt(HDC hdc, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop);

// ---- Device caps ----

// BITSPIXEL, PLANES, LOGPIXELSX/Y, HORZRES/VERTRES (pixels), HORZSIZE/
// VERTSIZE (mm), PHYSICALWIDTH/HEIGHT and PHYSICALOFFSETX/Y (printers).
int32_t GetDeviceCaps(HDC hdc, int32_t index);

} // namespace platform::gdi
