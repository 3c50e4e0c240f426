// The drawing state and its primitives, the text operations along the
// current font's escapement, and text fitting on a surface.

#include "foundation/basDraw.h"

#include "foundation/basErrLog.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"

#include <QtGlobal>
#include <cmath>

namespace basDraw {

using namespace platform::gdi;
using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace {

// Prefix of the location text handed to Trap and to basCommon::Assert; the procedure name is
// appended to it.
const QString kObject = QStringLiteral("basDraw!");

// The single drawing state every Draw_ operation reads and writes; DrawingState exposes it
// read-only and ResetForTest puts it back to its start values.
DrawingStateT g_state;
// Filled by Draw_SetFont and handed to the test measurer, so a measurer sees the font of the last
// Draw_SetFont call even when creating that font failed.
FontRequest g_font;
// Empty unless set by SetWidthMeasurerForTest; while it is set, Width never asks the device
// context.
WidthMeasurer g_measurer;

// Every point derived from the baseline direction goes through here, turning the double result
// into the integer coordinate the device calls take.
int32_t Nearest(double v) { return vb::CLng(v); }

// Puts a created pen, brush or font into the context: the first of its kind
// in a sequence displaces the context's own object, which is kept for the
// release; a later one displaces (and deletes) the one created before it.
void SelectCreated(HGDIOBJ created, int32_t& orig)
{
    // A null result means the selection failed: the new object is dropped (stock objects are never
    // deleted) and orig stays as it was.
    const HGDIOBJ displaced = SelectObject(g_state.m_hDC, created);
    if (!displaced) {
        if (!IsStockObject(created))
            DeleteObject(created);
        return;
    }
    // An orig of 0 marks the first object of this kind in the sequence, so the displaced object is
    // the context's own; it is kept for Release, and the context is recorded as the one the
    // sequence belongs to.
    if (orig == 0) {
        orig = displaced;
        g_state.m_hSequenceDC = g_state.m_hDC;
    } else if (!IsStockObject(displaced)) {
        DeleteObject(displaced);
    }
}

bool SequenceHoldsObjects()
{
    // A sequence holds something once any original object was saved or the text colour was changed
    // (-2 is the untouched value).
    return g_state.m_hOrigPen || g_state.m_hOrigBrush || g_state.m_hOrigFont
           || g_state.m_lTextColor != -2;
}

void Release()
{
    // Everything goes back into the context the sequence was set up on. A
    // context deleted meanwhile took nothing with it: the objects the
    // sequence made are freed all the same.
    const HDC hdc = g_state.m_hSequenceDC ? g_state.m_hSequenceDC : g_state.m_hDC;
    // On a context that no longer exists, the created pen, brush and font are deleted here, so
    // they are freed even though the selects below cannot hand them back.
    if (!IsValidDC(hdc)) {
        for (const int32_t made : {g_state.m_hPen, g_state.m_hBrush, g_state.m_hFont})
            if (made && !IsStockObject(made))
                DeleteObject(made);
    }
    // Selecting the saved pen back returns the sequence's pen, which is deleted; clearing both
    // handles lets the next Draw_SetPen save the context's pen again.
    if (g_state.m_hOrigPen) {
        DeleteObject(SelectObject(hdc, g_state.m_hOrigPen));
        g_state.m_hOrigPen = 0;
        g_state.m_hPen = 0;
    }
    if (g_state.m_hOrigBrush) {
        const HGDIOBJ brush = SelectObject(hdc, g_state.m_hOrigBrush);
        // The hollow stock brush from Draw_SetBrush can come back here, and stock objects are not
        // deleted.
        if (!IsStockObject(brush))
            DeleteObject(brush);
        g_state.m_hOrigBrush = 0;
        g_state.m_hBrush = 0;
        // Resetting the remembered colour makes the next Draw_SetBrush create a brush even for the
        // colour used last time.
        g_state.m_lBrushColor = -2;
    }
    if (g_state.m_hOrigFont) {
        DeleteObject(SelectObject(hdc, g_state.m_hOrigFont));
        g_state.m_hOrigFont = 0;
        g_state.m_hFont = 0;
    }
    // A value of -2 means UseTextColor never ran in this sequence, so there is no colour to put
    // back.
    if (g_state.m_lTextColor != -2) {
        SetTextColor(hdc, g_state.m_lOrigTextColor);
        g_state.m_lTextColor = -2;
        g_state.m_lOrigTextColor = -2;
    }
    // With nothing held, the sequence belongs to no context, which is what Draw_SetHdc checks.
    g_state.m_hSequenceDC = 0;
}

// The text colour rule: the context's colour changes only when the colour
// asked for differs from the one last set; the first change keeps the
// context's own colour for the release.
void UseTextColor(int32_t lColor)
{
    // Example: two Draw_Text calls in red set the context's colour once; the second call returns
    // here.
    if (lColor == g_state.m_lTextColor)
        return;
    const int32_t previous = SetTextColor(g_state.m_hDC, lColor);
    // Only the first change saves, so the saved colour is the context's own and not one this
    // module set.
    if (g_state.m_lOrigTextColor == -2) {
        g_state.m_lOrigTextColor = previous;
        // A colour change can be the first thing a sequence does, before any pen, brush or font
        // has tied it to a context.
        if (!g_state.m_hSequenceDC)
            g_state.m_hSequenceDC = g_state.m_hDC;
    }
    g_state.m_lTextColor = lColor;
}

int32_t Width(const QString& sText)
{
    // The test measurer replaces the device measurement for every width used here, including the
    // prefix widths of the caret and insert point code.
    if (g_measurer)
        return g_measurer(sText, g_font);
    SIZE size;
    // A failed measurement is never returned: a box names the text and the program is ended.
    if (!GetTextExtentPoint32(g_state.m_hDC, sText, &size)) {
        platform::MsgBox(QStringLiteral("Unable to Compute Width of '") + sText
                         + QStringLiteral("' in 'clsFontString!ComputeWidth'"));
        platform::EndProgram();
    }
    return size.cx;
}

// The direction of the baseline, (c, s) in device coordinates (y down).
struct Direction {
    // c and s are the unit steps along the baseline in x and y.
    float c;
    float s;
};

Direction CurrentDirection()
{
    // Escapement is in tenths of a degree, so 900 gives a = pi/2.
    const float a = static_cast<float>(g_state.m_lEscapement * 3.14159 / 1800.0);
    // The sine is negated because device y grows downward: at 900, (c, s) is about (0, -1), a
    // baseline running up the screen.
    return {static_cast<float>(std::cos(static_cast<double>(a))),
            static_cast<float>(-std::sin(static_cast<double>(a)))};
}

// An integer device point, used for anchors and for the start points of lines.
struct Pt {
    int32_t x;
    int32_t y;
};

void AssertAlignment(const QString& sAlign, const char* procedure)
{
    // Only the single letters L, C and R are accepted; anything else goes to basCommon::Assert,
    // which shows a box and ends the program.
    if (sAlign != QLatin1String("L") && sAlign != QLatin1String("C") && sAlign != QLatin1String("R"))
        basCommon::Assert(false, QStringLiteral("Unexpected Alignment"),
                          kObject + QLatin1String(procedure));
}

// The start point of a line of width w at the anchor.
Pt StartPoint(Pt anchor, int32_t w, const QString& sAlign, Direction d, const char* procedure)
{
    AssertAlignment(sAlign, procedure);
    if (sAlign == QLatin1String("L"))
        return anchor;
    // Centred lines step back half their width along the baseline, right-aligned ones their full
    // width. Example: anchor (50, 20), width 100, no escapement: C gives (0, 20) and R gives (-50,
    // 20).
    const double k = sAlign == QLatin1String("C") ? w / 2.0 : w;
    return {Nearest(anchor.x - static_cast<double>(d.c) * k),
            Nearest(anchor.y - static_cast<double>(d.s) * k)};
}

Pt NextAnchor(Pt anchor, Direction d)
{
    // The next line lies one line height across the baseline: without escapement (c 1, s 0) the
    // anchor (10, 10) with height 20 moves to (10, 30); at 900 it moves to (30, 10) instead.
    const int32_t h = g_state.m_lLineHeight;
    return {Nearest(anchor.x - static_cast<double>(d.s) * h),
            Nearest(anchor.y + static_cast<double>(d.c) * h)};
}

Pt Along(Pt p, Direction d, int32_t w)
{
    // Moves p by w pixels along the baseline.
    return {Nearest(p.x + static_cast<double>(d.c) * w), Nearest(p.y + static_cast<double>(d.s) * w)};
}

// Draws one piece of a line at p and moves p past it when more follows.
void DrawPiece(Pt& p, const QString& piece, Direction d, bool moreFollows)
{
    // Empty pieces draw nothing and leave p where it is, so a selection bound at the start or end
    // of a line adds no output.
    if (piece.isEmpty())
        return;
    TextOut(g_state.m_hDC, p.x, p.y, piece);
    // The last piece of a line is not measured, since nothing is drawn after it.
    if (moreFollows)
        p = Along(p, d, Width(piece));
}

void TextArray(std::span<const QString> asLines, const QString& sAlign, int32_t lX, int32_t lY,
               int32_t lColor, const char* procedure)
{
    // The colour is set once for the whole array; each line is then measured and aligned about its
    // own anchor, so lines of different widths line up on their left, centre or right.
    UseTextColor(lColor);
    const Direction d = CurrentDirection();
    Pt anchor{lX, lY};
    for (const QString& line : asLines) {
        const Pt p = StartPoint(anchor, Width(line), sAlign, d, procedure);
        TextOut(g_state.m_hDC, p.x, p.y, line);
        // The anchor, not the start point, steps to the next line, so one line's alignment offset
        // is not carried into the next.
        anchor = NextAnchor(anchor, d);
    }
}

} // namespace

// Read-only views for callers and tests; the state changes only through the Draw_ operations.
const DrawingStateT& DrawingState() { return g_state; }
const FontRequest& CurrentFontRequest() { return g_font; }
void SetWidthMeasurerForTest(WidthMeasurer measurer) { g_measurer = std::move(measurer); }

// Handles held in the state are forgotten here, not released.
void ResetForTest()
{
    g_state = DrawingStateT{};
    g_font = FontRequest{};
    g_measurer = nullptr;
}

// ==== Drawing state and shapes ====

void Draw_SetHdc(int32_t hDC)
{
    Trap(kObject, QStringLiteral("Draw_SetHdc"), ErrArgs(hDC), [&] {
        // A sequence still holding objects on another context would later
        // restore them into this one: end it on its own context first.
        if (SequenceHoldsObjects() && g_state.m_hSequenceDC && g_state.m_hSequenceDC != hDC) {
            // Q_ASSERT_X acts only in debug builds; release builds release and go on without a
            // message.
            Q_ASSERT_X(false, "basDraw::Draw_SetHdc",
                       "a drawing sequence was not released before a new one began");
            Release();
        }
        // Nothing is saved for the new context here; the next Draw_SetPen, Draw_SetBrush or
        // Draw_SetFont saves its own objects.
        g_state.m_hDC = hDC;
    });
}

void Draw_SetPen(int32_t lStyle, int32_t lWidth, int32_t lColor)
{
    Trap(kObject, QStringLiteral("Draw_SetPen"), ErrArgs(lStyle, lWidth, lColor), [&] {
        // Each call creates a new pen even for the same style, width and colour; SelectCreated
        // deletes the one it displaces.
        g_state.m_hPen = CreatePen(lStyle, lWidth, lColor);
        SelectCreated(g_state.m_hPen, g_state.m_hOrigPen);
    });
}

void Draw_SetBrush(int32_t lColor)
{
    Trap(kObject, QStringLiteral("Draw_SetBrush"), ErrArgs(lColor), [&] {
        // The same colour as last time keeps the selected brush, so no brush is created.
        if (lColor == g_state.m_lBrushColor)
            return;
        g_state.m_lBrushColor = lColor;
        // A colour of -1 asks for the hollow stock brush, which leaves shapes unfilled and is
        // never deleted.
        g_state.m_hBrush = lColor == -1 ? GetStockObject(HOLLOW_BRUSH) : CreateSolidBrush(lColor);
        SelectCreated(g_state.m_hBrush, g_state.m_hOrigBrush);
    });
}

void Draw_SetFont(const QString& sFace, int32_t lHeight, int32_t lWidth, int32_t lEscapement,
                  int32_t lOrientation, bool bBold, bool bItalic, bool bUnderline)
{
    Trap(kObject, QStringLiteral("Draw_SetFont"),
         ErrArgs(sFace, lHeight, lWidth, lEscapement, lOrientation, bBold, bItalic, bUnderline), [&] {
             // Escapement and line height are recorded before the font is made, so text placement
             // follows the request even when creation fails.
             g_state.m_lEscapement = lEscapement;
             // Heights below 2 are raised to 2; Draw_FindInsertPoint divides by this value, so it
             // never becomes 0.
             g_state.m_lLineHeight = lHeight < 2 ? 2 : lHeight;
             // lOrientation is not part of the request the test measurer sees.
             g_font = FontRequest{sFace, lHeight, lWidth, lEscapement, bBold, bItalic, bUnderline};
             const HFONT font = CreateFontA(lHeight, lWidth, lEscapement, lOrientation,
                                            bBold ? FW_BOLD : FW_NORMAL, bItalic, bUnderline, 0, 0,
                                            0, 0, 0, 0, sFace);
             // A null font goes to basCommon::Assert, which ends the program after its box.
             if (!font)
                 basCommon::Assert(false, QStringLiteral("Unable to create font"),
                                   kObject + QStringLiteral("Draw_SetFont"));
             g_state.m_hFont = font;
             SelectCreated(font, g_state.m_hOrigFont);
         });
}

void Draw_ReleaseObjects()
{
    // Ends a sequence; with nothing held it only clears the sequence context.
    Trap(kObject, QStringLiteral("Draw_ReleaseObjects"), ErrArgs(), [&] { Release(); });
}

void Draw_Line(int32_t lX1, int32_t lY1, int32_t lX2, int32_t lY2)
{
    Trap(kObject, QStringLiteral("Draw_Line"), ErrArgs(lX1, lY1, lX2, lY2), [&] {
        // The current position is moved first, so the line starts at (lX1, lY1) whatever was drawn
        // before.
        MoveToEx(g_state.m_hDC, lX1, lY1);
        LineTo(g_state.m_hDC, lX2, lY2);
    });
}

void Draw_Rect(int32_t lX1, int32_t lY1, int32_t lX2, int32_t lY2)
{
    // Drawn with the selected pen for the outline and the selected brush for the inside.
    Trap(kObject, QStringLiteral("Draw_Rect"), ErrArgs(lX1, lY1, lX2, lY2),
         [&] { Rectangle(g_state.m_hDC, lX1, lY1, lX2, lY2); });
}

void Draw_Polygon(const POINT* ptFirst, int32_t nPoints)
{
    // ptFirst must point to nPoints points; only the count is passed to Trap for the log.
    Trap(kObject, QStringLiteral("Draw_Polygon"), ErrArgs(nPoints),
         [&] { Polygon(g_state.m_hDC, ptFirst, nPoints); });
}

// ==== Rotated text, text arrays, caret and selection ====

int32_t Draw_GetWidth(const QString& sText)
{
    // Trap passes back the width from Width, so with a test measurer set this reports the
    // measurer's value.
    return Trap(kObject, QStringLiteral("Draw_GetWidth"), ErrArgs(sText), [&] { return Width(sText); });
}

void Draw_Text(const QString& sText, const QString& sAlign, int32_t lX, int32_t lY, int32_t lColor)
{
    Trap(kObject, QStringLiteral("Draw_Text"), ErrArgs(sText, sAlign, lX, lY, lColor), [&] {
        UseTextColor(lColor);
        // The start point comes from the whole text's width, so C centres the text on (lX, lY)
        // along the rotated baseline and R ends it there.
        const Pt p = StartPoint({lX, lY}, Width(sText), sAlign, CurrentDirection(), "Draw_Text");
        TextOut(g_state.m_hDC, p.x, p.y, sText);
    });
}

void Draw_TextArray(std::span<const QString> asLines, const QString& sAlign, int32_t lX,
                    int32_t lY, int32_t lColor)
{
    // Only the layout arguments go to Trap, not the lines themselves.
    Trap(kObject, QStringLiteral("Draw_TextArray"), ErrArgs(sAlign, lX, lY, lColor),
         [&] { TextArray(asLines, sAlign, lX, lY, lColor, "Draw_TextArray"); });
}

void Draw_TextArrayShowingSelection(std::span<const QString> asLines, const QString& sAlign,
                                    int32_t lX, int32_t lY, int32_t lColor)
{
    Trap(kObject, QStringLiteral("Draw_TextArrayShowingSelection"), ErrArgs(sAlign, lX, lY, lColor), [&] {
        static const char* const kProc = "Draw_TextArrayShowingSelection";
        const HDC hdc = g_state.m_hDC;
        // The selection bounds come from Draw_SetSelection and are already ordered, start before
        // end; with all four at -1 no line matches, so every line is drawn plainly.
        const int32_t c1 = g_state.m_iSelStartChar, l1 = g_state.m_iSelStartLine;
        const int32_t c2 = g_state.m_iSelEndChar, l2 = g_state.m_iSelEndLine;
        UseTextColor(lColor);
        const Direction d = CurrentDirection();
        const int32_t h = g_state.m_lLineHeight;

        int32_t keptBkColor = 0, keptBkMode = 0;
        // Inverse video: the text takes the 24-bit complement of lColor over an opaque lColor
        // background. Example: lColor 0x0000FF draws 0xFFFF00 text on 0x0000FF.
        auto toInverse = [&] {
            SetTextColor(hdc, ~lColor & 0xFFFFFF);
            keptBkColor = SetBkColor(hdc, lColor);
            keptBkMode = SetBkMode(hdc, OPAQUE);
        };
        // Puts back the background colour and mode saved by the last toInverse; the text colour
        // returns straight to lColor, which UseTextColor already recorded.
        auto toNormal = [&] {
            SetTextColor(hdc, lColor);
            SetBkColor(hdc, keptBkColor);
            SetBkMode(hdc, keptBkMode);
        };

        const int32_t last = static_cast<int32_t>(asLines.size()) - 1;
        Pt anchor{lX, lY};
        for (int32_t i = 0; i <= last; ++i) {
            const QString& line = asLines[static_cast<size_t>(i)];
            Pt p = StartPoint(anchor, Width(line), sAlign, d, kProc);
            // Caret: the line is drawn whole, then a stroke one line height long is drawn across
            // the baseline at the width of the first c1 characters, with the current pen.
            if (i == l1 && i == l2 && c1 == c2) {
                DrawPiece(p, line, d, false);
                const Pt t = Along(p, d, Width(line.left(c1)));
                MoveToEx(hdc, t.x, t.y);
                LineTo(hdc, Nearest(t.x - static_cast<double>(d.s) * h),
                       Nearest(t.y + static_cast<double>(d.c) * h));
            } else if (i == l1 && i != l2) {
                const QString rest = line.mid(c1);
                DrawPiece(p, line.left(c1), d, !rest.isEmpty());
                toInverse();
                DrawPiece(p, rest, d, false);
            } else if (i == l2 && i != l1) {
                const QString rest = line.mid(c2);
                DrawPiece(p, line.left(c2), d, !rest.isEmpty());
                toNormal();
                DrawPiece(p, rest, d, false);
            } else if (i == l1 && i == l2) {
                const QString inside = line.mid(c1, c2 - c1);
                const QString rest = line.mid(c2);
                DrawPiece(p, line.left(c1), d, !inside.isEmpty() || !rest.isEmpty());
                toInverse();
                DrawPiece(p, inside, d, !rest.isEmpty());
                toNormal();
                DrawPiece(p, rest, d, false);
            } else {
                DrawPiece(p, line, d, false);
            }
            anchor = NextAnchor(anchor, d);
        }
        // A selection that starts on a shown line but ends past the last one would leave the
        // context inverted, so it is switched back here.
        if (l2 > last && l1 <= last && l1 >= 0)
            toNormal();
    });
}

void Draw_SetSelection(int16_t iChar1, int16_t iLine1, int16_t iChar2, int16_t iLine2)
{
    Trap(kObject, QStringLiteral("Draw_SetSelection"), ErrArgs(iChar1, iLine1, iChar2, iLine2), [&] {
        const bool inOrder = iLine1 < iLine2 || (iLine1 == iLine2 && iChar1 <= iChar2);
        g_state.m_iSelStartChar = inOrder ? iChar1 : iChar2;
        g_state.m_iSelStartLine = inOrder ? iLine1 : iLine2;
        g_state.m_iSelEndChar = inOrder ? iChar2 : iChar1;
        g_state.m_iSelEndLine = inOrder ? iLine2 : iLine1;
    });
}

void Draw_FindInsertPoint(std::span<const QString> asLines, const QString& sAlign, int32_t lX0,
                          int32_t lY0, int32_t lX, int32_t lY, int16_t& iChar, int16_t& iLine)
{
    Trap(kObject, QStringLiteral("Draw_FindInsertPoint"), ErrArgs(sAlign, lX0, lY0, lX, lY, iChar, iLine), [&] {
        const Direction d = CurrentDirection();
        const double dx = lX - lX0, dy = lY - lY0;
        // The click offset is turned into baseline coordinates: u along the baseline from the
        // anchor, v across it. Without escapement u is dx and v is dy.
        int32_t u = Nearest(d.c * dx + d.s * dy);
        const int32_t v = Nearest(-d.s * dx + d.c * dy);
        const int32_t last = static_cast<int32_t>(asLines.size()) - 1;
        // The line under the point; floor keeps points just above the first line at -1 rather than
        // 0.
        const int32_t line = static_cast<int32_t>(std::floor(static_cast<double>(v) / g_state.m_lLineHeight));
        // Above the first line, or with no lines at all, the insert point is the very start.
        if (line < 0 || last < 0) {
            iLine = 0;
            iChar = 0;
            return;
        }
        // Below the last line it is the end of the last line.
        if (line > last) {
            iLine = static_cast<int16_t>(last);
            iChar = vb::CInt(static_cast<double>(asLines[static_cast<size_t>(last)].size()));
            return;
        }
        iLine = static_cast<int16_t>(line);
        const QString& text = asLines[static_cast<size_t>(line)];
        const int32_t w = Width(text);
        AssertAlignment(sAlign, "Draw_FindInsertPoint");
        // u is shifted to count from the line's start point instead of its anchor, matching
        // StartPoint: half the width for C, the full width for R.
        if (sAlign == QLatin1String("C"))
            u = Nearest(u + w / 2.0);
        else if (sAlign == QLatin1String("R"))
            u = u + w;
        // Points before the line's start or past its end clamp to its first or last position.
        if (u <= 0) {
            iChar = 0;
            return;
        }
        if (u >= w) {
            iChar = vb::CInt(static_cast<double>(text.size()));
            return;
        }
        // Widens the prefix one character at a time until it reaches u, then picks the nearer
        // boundary, the left one on a tie. Example: prefix widths 10, 20, 30 and u 14 stop at k 2
        // with before 10 and upTo 20; 4 to the left is less than 6 to the right, so iChar is 1.
        int32_t k = 1;
        int32_t before = 0;
        int32_t upTo = Width(text.left(1));
        while (upTo < u && k < text.size()) {
            ++k;
            before = upTo;
            upTo = Width(text.left(k));
        }
        const int32_t dLeft = u - before;
        const int32_t dRight = upTo - u;
        iChar = static_cast<int16_t>(dLeft > dRight ? k : k - 1);
    });
}

// ==== Device resolution and multi-line text fitting ====

void Draw_GetDPIandPrinterSizeRatio(platform::Surface& obj, double& dDPI, double& dRatio, double dZoom)
{
    Trap(kObject, QStringLiteral("Draw_GetDPIandPrinterSizeRatio"), ErrArgs(&obj, dDPI, dRatio, dZoom), [&] {
        // On a printer the surface is switched to pixels and given Arial at a quarter of its DPI,
        // and the ratio compares that size with 0.625 times the width of "Test". These font
        // settings stay on the surface.
        if (obj.IsPrinter()) {
            dDPI = obj.DotsPerInch();
            obj.LetScaleMode(platform::vbPixels);
            obj.LetFontName(QStringLiteral("Arial"));
            obj.LetFontSize(static_cast<float>(dDPI * 0.25));
            dRatio = (dDPI * 0.25) / (0.625 * obj.TextWidth(QStringLiteral("Test")));
        } else {
            // Any other surface reports 96 and a ratio of 1.
            dDPI = 1440.0 / 15.0;
            dRatio = 1.0;
        }
        // The zoom scales only the DPI, not the ratio.
        dDPI = dDPI * dZoom;
    });
}

void Draw_MultiLineText(platform::Surface& obj, std::span<const QString> asLines, int16_t nLines,
                        const QString& sFontName, bool bBold, bool bItalic, int32_t lLeft,
                        int32_t lTop, int32_t lWidth, int32_t lHeight, int32_t lColor)
{
    Trap(kObject, QStringLiteral("Draw_MultiLineText"),
         ErrArgs(&obj, nLines, sFontName, bBold, bItalic, lLeft, lTop, lWidth, lHeight, lColor), [&] {
             // Zero or negative line counts draw nothing; more lines than asLines holds raises a
             // subscript error before the surface is touched.
             if (nLines <= 0)
                 return;
             if (static_cast<size_t>(nLines) > asLines.size())
                 vb::Raise(vb::ErrSubscript);
             double dDPI = 0, dRatio = 0;
             // Called before the font is set, because on a printer it changes the surface's scale
             // mode and font.
             Draw_GetDPIandPrinterSizeRatio(obj, dDPI, dRatio, 1.0);
             // Text is fitted to 95% of the box. Example: lHeight 200 and 4 lines give H 190,
             // lineH 47 and size Nearest(29.375), which is 29.
             const int32_t H = Nearest(lHeight * 0.95);
             const int32_t W = Nearest(lWidth * 0.95);
             int32_t lineH = static_cast<int32_t>(std::floor(static_cast<double>(H) / nLines));
             int32_t size = Nearest(lineH * 0.625);
             // A font size below 1 cannot be set: a box with more lines than
             // pixels gets the smallest size instead.
             auto letSize = [&] { obj.LetFontSize(static_cast<float>(std::max(size * dRatio, 1.0))); };
             obj.LetFontName(sFontName);
             obj.LetFontBold(bBold);
             obj.LetFontItalic(bItalic);
             letSize();
             int32_t widest = 0;
             for (int16_t i = 0; i < nLines; ++i)
                 widest = std::max(widest, Nearest(obj.TextWidth(asLines[static_cast<size_t>(i)])));
             // A line wider than W shrinks the size in proportion and the line height with it.
             // Example: widest 300 and W 190 give size floor(18.37), which is 18, and lineH
             // Nearest(28.8), which is 29.
             if (widest > W) {
                 size = static_cast<int32_t>(std::floor(static_cast<double>(size) * W / widest));
                 lineH = Nearest(size / 0.625);
                 letSize();
             }
             // The block of lines is centred vertically in H below lTop; with H 190 and 4 lines of
             // 29 it starts 37 below lTop.
             double y = Nearest((H - nLines * lineH) / 2.0 + lTop);
             // Each line is centred on the middle of the full box width, not of W.
             const int32_t xc = Nearest(lWidth / 2.0 + lLeft);
             for (int16_t i = 0; i < nLines; ++i) {
                 const QString& line = asLines[static_cast<size_t>(i)];
                 const int32_t w = Nearest(obj.TextWidth(line));
                 obj.LetCurrentY(static_cast<float>(y));
                 obj.LetCurrentX(static_cast<float>(xc - w / 2.0));
                 // Set for each line, so the surface's background shows behind the printed text.
                 obj.LetFontTransparent(true);
                 obj.Print(line);
                 y += lineH;
             }
         });
}

} // namespace basDraw
