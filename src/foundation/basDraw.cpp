#include "foundation/basDraw.h"
#pragma GCC diagnostic ignored "-Wunused-parameter"
namespace basDraw {
static DrawingStateT s; const DrawingStateT& DrawingState()
{ return s;
}

void Draw_SetHdc(int32_t hDC)
{
}

void Draw_SetPen(int32_t lStyle, int32_t lWidth, int32_t lColor)
{
}

void Draw_SetBrush(int32_t lColor)
{
}

void Draw_SetFont(const QString& sFace, int32_t lHeight, int32_t lWidth, int32_t lEscapement, int32_t lOrientation, bool bBold, bool bItalic, bool bUnderline)
{
}

void Draw_ReleaseObjects()
{
}

void Draw_Line(int32_t lX1, int32_t lY1, int32_t lX2, int32_t lY2)
{
}

void Draw_Rect(int32_t lX1, int32_t lY1, int32_t lX2, int32_t lY2)
{
}

void Draw_Polygon(const POINT* ptFirst, int32_t nPoints)
{
}

int32_t Draw_GetWidth(const QString& sText)
{ return {};
}

void Draw_Text(const QString& sText, const QString& sAlign, int32_t lX, int32_t lY, int32_t lColor)
{
}

void Draw_TextArray(std::span<const QString> asLines, const QString& sAlign, int32_t lX, int32_t lY, int32_t lColor)
{
}

void Draw_TextArrayShowingSelection(std::span<const QString> asLines, const QString& sAlign, int32_t lX, int32_t lY, int32_t lColor)
{
}

void Draw_SetSelection(int16_t iChar1, int16_t iLine1, int16_t iChar2, int16_t iLine2)
{
}

void Draw_FindInsertPoint(std::span<const QString> asLines, const QString& sAlign, int32_t lX0, int32_t lY0, int32_t lX, int32_t lY, int16_t& iChar, int16_t& iLine)
{
}

void Draw_GetDPIandPrinterSizeRatio(platform::Surface& obj, double& dDPI, double& dRatio, double dZoom)
{
}

void Draw_MultiLineText(platform::Surface& obj, std::span<const QString> asLines, int16_t nLines, const QString& sFontName, bool bBold, bool bItalic, int32_t lLeft, int32_t lTop, int32_t lWidth, int32_t lHeight, int32_t lColor)
{
}

static FontRequest f; const FontRequest& CurrentFontRequest()
{ return f;
}

void SetWidthMeasurerForTest(WidthMeasurer measurer)
{
}

void ResetForTest()
{
}

}
