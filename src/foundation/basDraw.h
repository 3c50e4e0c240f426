#pragma once
// The drawing state and shape primitives, rotated text, text arrays with a
// selection or caret, and text fitting on a surface.
//
// One drawing state serves the whole program. Every drawing (or measuring)
// sequence binds a device context (Draw_SetHdc), creates and selects its pen,
// brush and font, draws, and ends with Draw_ReleaseObjects, which puts the
// context's own pen, brush, font and text colour back and frees what the
// sequence created.

#include "platform/Gdi.h"
#include "platform/Surface.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <span>

namespace basDraw {

using platform::gdi::POINT;

// The module's drawing state (read-only view for callers and tests).
struct DrawingStateT {
    int32_t m_hDC = 0;
    int32_t m_hPen = 0;
    int32_t m_hBrush = 0;
    int32_t m_hFont = 0;
    int32_t m_lBrushColor = -2;     // -2: no brush set
    int32_t m_hOrigPen = 0;         // 0: none saved
    int32_t m_hOrigBrush = 0;
    int32_t m_hOrigFont = 0;
    int32_t m_lTextColor = -2;      // -2: untouched
    int32_t m_lOrigTextColor = -2;  // -2: none saved
    int32_t m_lEscapement = 0;      // tenths of a degree, counter-clockwise
    int32_t m_lLineHeight = 2;      // at least 2
    int16_t m_iSelStartChar = -1;   // all four -1: no selection, no caret
    int16_t m_iSelStartLine = -1;
    int16_t m_iSelEndChar = -1;
    int16_t m_iSelEndLine = -1;
    // The context the saved objects and text colour belong to (0: none).
    int32_t m_hSequenceDC = 0;
};
const DrawingStateT& DrawingState();

// ---- Drawing state and shapes ----

void Draw_SetHdc(int32_t hDC);
void Draw_SetPen(int32_t lStyle, int32_t lWidth, int32_t lColor);
void Draw_SetBrush(int32_t lColor);
void Draw_SetFont(const QString& sFace, int32_t lHeight, int32_t lWidth, int32_t lEscapement,
                  int32_t lOrientation, bool bBold, bool bItalic, bool bUnderline);
void Draw_ReleaseObjects();
void Draw_Line(int32_t lX1, int32_t lY1, int32_t lX2, int32_t lY2);
void Draw_Rect(int32_t lX1, int32_t lY1, int32_t lX2, int32_t lY2);
void Draw_Polygon(const POINT* ptFirst, int32_t nPoints);

// Swaps the red and blue bytes of a colour and drops its top byte.
inline int32_t Draw_ReverseColor(int32_t lColor)
{
    const uint32_t c = static_cast<uint32_t>(lColor);
    return static_cast<int32_t>(((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu));
}

// ---- Rotated text, text arrays, caret and selection ----

int32_t Draw_GetWidth(const QString& sText);
void Draw_Text(const QString& sText, const QString& sAlign, int32_t lX, int32_t lY, int32_t lColor);
void Draw_TextArray(std::span<const QString> asLines, const QString& sAlign, int32_t lX,
                    int32_t lY, int32_t lColor);
void Draw_TextArrayShowingSelection(std::span<const QString> asLines, const QString& sAlign,
                                    int32_t lX, int32_t lY, int32_t lColor);
void Draw_SetSelection(int16_t iChar1, int16_t iLine1, int16_t iChar2, int16_t iLine2);
void Draw_FindInsertPoint(std::span<const QString> asLines, const QString& sAlign, int32_t lX0,
                          int32_t lY0, int32_t lX, int32_t lY, int16_t& iChar, int16_t& iLine);

inline std::span<const QString> LinesOf(const QStringList& lines)
{
    return {lines.constData(), static_cast<size_t>(lines.size())};
}
inline void Draw_TextArray(const QStringList& asLines, const QString& sAlign, int32_t lX,
                           int32_t lY, int32_t lColor)
{
    Draw_TextArray(LinesOf(asLines), sAlign, lX, lY, lColor);
}
inline void Draw_TextArrayShowingSelection(const QStringList& asLines, const QString& sAlign,
                                           int32_t lX, int32_t lY, int32_t lColor)
{
    Draw_TextArrayShowingSelection(LinesOf(asLines), sAlign, lX, lY, lColor);
}
inline void Draw_FindInsertPoint(const QStringList& asLines, const QString& sAlign, int32_t lX0,
                                 int32_t lY0, int32_t lX, int32_t lY, int16_t& iChar,
                                 int16_t& iLine)
{
    Draw_FindInsertPoint(LinesOf(asLines), sAlign, lX0, lY0, lX, lY, iChar, iLine);
}

// ---- Device resolution and multi-line text fitting ----

void Draw_GetDPIandPrinterSizeRatio(platform::Surface& obj, double& dDPI, double& dRatio,
                                    double dZoom);
void Draw_MultiLineText(platform::Surface& obj, std::span<const QString> asLines, int16_t nLines,
                        const QString& sFontName, bool bBold, bool bItalic, int32_t lLeft,
                        int32_t lTop, int32_t lWidth, int32_t lHeight, int32_t lColor);
inline void Draw_MultiLineText(platform::Surface& obj, const QStringList& asLines, int16_t nLines,
                               const QString& sFontName, bool bBold, bool bItalic, int32_t lLeft,
                               int32_t lTop, int32_t lWidth, int32_t lHeight, int32_t lColor)
{
    Draw_MultiLineText(obj, LinesOf(asLines), nLines, sFontName, bBold, bItalic, lLeft, lTop,
                       lWidth, lHeight, lColor);
}

// ---- Tests ----

// The font last passed to Draw_SetFont (what a stand-in measurer needs).
struct FontRequest {
    QString face;
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};
const FontRequest& CurrentFontRequest();

// Replaces the measuring of Draw_GetWidth (and so of every width the text
// operations use) by measurer; an empty function restores the device's own.
using WidthMeasurer = std::function<int32_t(const QString& sText, const FontRequest& font)>;
void SetWidthMeasurerForTest(WidthMeasurer measurer);

// Puts the drawing state back to its start values (nothing is released).
void ResetForTest();

} // namespace basDraw
