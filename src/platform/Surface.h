#pragma once
// The drawing surface of forms, picture boxes, the canvas window and the
// printer: scale mode, colours, line width and style, font, current position,
// text measuring and printing, lines, boxes, circles, clearing, painting
// pictures, and the device context underneath.
//
// Coordinates are in the surface's scale units: twips (1) or pixels (3).
// Twips are 15 to the pixel on an image surface (96 dots per inch) and
// 1440 / dpi on a printer. Positions are turned into device pixels by
// rounding to the nearest pixel (halves to even).

#include "platform/Gdi.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;

namespace platform {

enum : int16_t {
    vbTwips = 1,
    vbPixels = 3,
};

// Line styles (DrawStyle).
enum : int16_t {
    vbSolid = 0,
    vbDash = 1,
    vbDot = 2,
    vbDashDot = 3,
    vbDashDotDot = 4,
    vbInvisible = 5,
    vbInsideSolid = 6,
};

// Raster operations of PaintPicture.
enum : int32_t {
    vbSrcCopy = 0x00CC0020,
    vbSrcAnd = 0x008800C6,
    vbSrcPaint = 0x00EE0086,
};

// A loaded picture: the pixels of a bitmap (BMP, JPEG, GIF, PNG), or a
// metafile with its player. Width and height are in pixels.
class Picture {
public:
    // Plays the picture stretched onto (x, y, width, height) device units of
    // hdc; false when playing failed.
    using Player = std::function<bool(gdi::HDC hdc, int32_t x, int32_t y, int32_t width,
                                      int32_t height)>;

    Picture() = default;
    explicit Picture(QImage image);
    // A metafile's player, which holds heldBytes of the file's data.
    Picture(Player player, int32_t width, int32_t height, qsizetype heldBytes = 0);

    bool IsNull() const { return m_image.isNull() && !m_player; }
    bool IsMetafile() const { return static_cast<bool>(m_player); }
    int32_t Width() const;
    int32_t Height() const;
    // The pixels (a metafile is played onto a white image of its size).
    QImage Image() const;
    bool Play(gdi::HDC hdc, int32_t x, int32_t y, int32_t width, int32_t height) const;
    // The memory the picture holds: its pixels, or the metafile's data.
    qsizetype HeldBytes() const { return m_player ? m_heldBytes : m_image.sizeInBytes(); }

private:
    QImage m_image;
    Player m_player;
    int32_t m_width = 0;
    int32_t m_height = 0;
    qsizetype m_heldBytes = 0;
};

// Loads a picture by its content (BMP, JPEG, GIF, PNG; metafiles through the
// metafile module's reader). A missing file raises 53 (File not found), one
// that cannot be read 481 (Invalid picture).
Picture LoadPicture(const QString& path);

// The metafile reader: given the path and the file's bytes, a picture, or
// nothing when the bytes are no metafile. The metafile module's reader is the
// default; tests may replace it.
using MetafileLoader = std::function<std::optional<Picture>(const QString& path,
                                                            const QByteArray& bytes)>;
void SetMetafileLoader(MetafileLoader loader);

class Surface {
public:
    // An image surface of width x height pixels, cleared to white.
    explicit Surface(int32_t widthPx = 1, int32_t heightPx = 1);
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    virtual bool IsPrinter() const { return false; }

    // The device context of the surface (its painter opens on demand).
    gdi::HDC hDC() const { return m_hdc; }

    // Image surfaces: the pixels (the painter is ended first, so the image
    // may be copied), and a new size in pixels that keeps the drawing at the
    // top-left and fills new area with the back colour.
    const QImage& Image();
    void Resize(int32_t widthPx, int32_t heightPx);
    virtual int32_t WidthPx() const;
    virtual int32_t HeightPx() const;

    // Device pixels per inch and twips per device pixel.
    double DotsPerInch() const;
    double TwipsPerPixelX() const;
    double TwipsPerPixelY() const;

    // ---- Properties ----
    int16_t ScaleMode() const { return m_scaleMode; }
    void LetScaleMode(int16_t mode);                 // 1 twips, 3 pixels
    float ScaleWidth() const;                        // drawable size in scale units
    float ScaleHeight() const;

    int32_t ForeColor() const { return m_foreColor; }
    void LetForeColor(int32_t color);
    int32_t BackColor() const { return m_backColor; }
    virtual void LetBackColor(int32_t color);        // clears the surface (not a printer)

    int16_t DrawWidth() const { return m_drawWidth; }
    void LetDrawWidth(int16_t width);                // pixels, at least 1
    int16_t DrawStyle() const { return m_drawStyle; }
    void LetDrawStyle(int16_t style);

    QString FontName() const { return m_fontName; }
    void LetFontName(const QString& name);
    float FontSize() const { return m_fontSize; }     // points
    void LetFontSize(float points);
    bool FontBold() const { return m_fontBold; }
    void LetFontBold(bool bold);
    bool FontItalic() const { return m_fontItalic; }
    void LetFontItalic(bool italic);
    bool FontUnderline() const { return m_fontUnderline; }
    void LetFontUnderline(bool underline);
    bool FontTransparent() const { return m_fontTransparent; }
    void LetFontTransparent(bool transparent);

    // Puts every drawing property back as the surface was made: twips,
    // black on white, solid lines 1 pixel wide, Arial 8.25 points regular,
    // transparent text, the position at (0, 0). Nothing is drawn or cleared.
    void ResetDrawingState();

    float CurrentX() const { return m_currentX; }
    void LetCurrentX(float x) { m_currentX = x; }
    float CurrentY() const { return m_currentY; }
    void LetCurrentY(float y) { m_currentY = y; }

    // ---- Methods ----
    // Width of the longest line and height of all lines (CR LF or LF
    // separated) in the current font, in scale units; the line height is the
    // font's cell height.
    virtual float TextWidth(const QString& text);
    virtual float TextHeight(const QString& text);
    // The smallest box that holds the pixels one line printed at (0, 0)
    // colours, in scale units (a null box for a line with no ink). Glyphs
    // reach past the line's TextWidth and TextHeight: italic overhangs,
    // tails below the descent.
    QRectF TextInk(const QString& line);

    // Prints text with its cell's top-left at the current position, in the
    // fore colour (on a back-colour box unless FontTransparent). Each line
    // break starts a new line at x = 0. With newLine the current position
    // moves to the start of the next line; without it, to the end of the
    // text.
    virtual void Print(const QString& text, bool newLine = true);

    // A line from (x1, y1) to (x2, y2) leaving out its end point, an outlined
    // box or a box filled with the colour; boxes include all four corners.
    // color -1 draws in the fore colour. The current position moves to
    // (x2, y2).
    enum class LineShape { Line, Box, BoxFilled };
    virtual void Line(float x1, float y1, float x2, float y2, int32_t color = -1,
                      LineShape shape = LineShape::Line);

    // An unfilled circle about (x, y); radius in horizontal scale units.
    virtual void Circle(float x, float y, float radius, int32_t color = -1);

    // Fills the surface with the back colour and puts the current position
    // at (0, 0). On a printer only the position is reset.
    virtual void Cls();

    // Paints the picture stretched onto (x, y, width, height), from the
    // source rectangle (default the whole picture; it may reach outside the
    // picture, whose outside leaves the surface unchanged) with copy, AND
    // (vbSrcAnd) or OR (vbSrcPaint). The source rectangle is in the scale
    // units, read in picture pixels of 15 twips (in pixel mode: pixels).
    struct SourceRect {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };
    virtual void PaintPicture(const Picture& picture, float x, float y, float width,
                              float height, std::optional<SourceRect> source = std::nullopt,
                              int32_t rop = vbSrcCopy);
    void PaintPicture(const Picture& picture, float x, float y, float width, float height,
                      int32_t rop)
    {
        PaintPicture(picture, x, y, width, height, std::nullopt, rop);
    }

    // Colour of the pixel at (x, y); -1 outside the surface or on a printer.
    int32_t Point(float x, float y);

    // Scale units to device pixels and back.
    double ToPixelsX(double v) const;
    double ToPixelsY(double v) const;
    double FromPixelsX(double px) const;
    double FromPixelsY(double px) const;

protected:
    struct PrinterTag {};
    Surface(PrinterTag, QPrinter* printer);

    // The surface's font as its properties say (made anew after a change).
    gdi::HFONT RealisedFont();
    // Puts the surface's font into its context for a scope, and back after,
    // so that a drawing sequence running on the context keeps its own font.
    class FontInContext {
    public:
        explicit FontInContext(Surface& s);
        ~FontInContext();
        FontInContext(const FontInContext&) = delete;
        FontInContext& operator=(const FontInContext&) = delete;

    private:
        gdi::HDC m_hdc;
        gdi::HGDIOBJ m_previous;
    };
    template <class T> void ChangeFont(T& field, const T& value)
    {
        field = value;
        m_fontDirty = true;
    }
    // Draws one line of text at the given device position in the font in
    // the context.
    void DrawTextAt(int32_t xPx, int32_t yPx, const QString& text);
    int32_t ResolvedColor(int32_t color) const { return color == -1 ? m_foreColor : color; }

    std::unique_ptr<QImage> m_image;
    QPrinter* m_printer = nullptr;
    gdi::HDC m_hdc = 0;
    gdi::HFONT m_hFont = 0;
    std::vector<gdi::HFONT> m_retiredFonts;
    bool m_fontDirty = true;

    // The drawing properties; their first values are ResetDrawingState's.
    int16_t m_scaleMode;
    int32_t m_foreColor;
    int32_t m_backColor;
    int16_t m_drawWidth;
    int16_t m_drawStyle;
    QString m_fontName;
    float m_fontSize;
    bool m_fontBold;
    bool m_fontItalic;
    bool m_fontUnderline;
    bool m_fontTransparent;
    float m_currentX;
    float m_currentY;
};

// A surface on a printer: coordinates on the printable area, twips of
// 1440 / the printer's resolution. The job opens at the first drawing;
// AND and OR paintings of black-and-white pictures go through masks so that
// the page shows what an image would.
class PrinterSurface : public Surface {
public:
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override;

    bool IsPrinter() const override { return true; }
    QPrinter& Device() { return *m_printer; }

    // Page orientation: 1 portrait, 2 landscape (set before the job opens).
    int16_t Orientation() const;
    void LetOrientation(int16_t orientation);

    void LetBackColor(int32_t color) override;
    void Cls() override;

    // Names the next job (the spooler's title). When no printer is installed
    // or chosen, the job is written as a PDF file in sFileFolder named after
    // the job (characters a file name cannot hold become "_"), a number
    // added when the name is taken, the game's part of a name "<game> -
    // <sheet>" cut short when the name is longer than a file name may be
    // (FitFileName), on US Letter paper at 600 dots per inch
    // with the page's corner as origin. The file is written under the
    // program's temporary name (TemporaryNameFor) and takes its own name
    // only when the job ended well. Call before the job's first drawing.
    virtual void PrepareJob(const QString& sDocName, const QString& sFileFolder);
    // The PDF file of the prepared job; "" when the job goes to a printer.
    QString OutputFile() const { return m_sOutputFile; }

    // Ends the page and starts the next one (opening the job if needed).
    virtual void NewPage();
    // Ends the job and sends it; nothing is sent when nothing was drawn.
    // False when the job failed: its output could not be opened or written,
    // or the printer reported an error.
    virtual bool EndDoc();
    // Why the last job failed at its end: the print queue's answer, or the
    // PDF file that could not be written and the system's reason ("" when
    // it did not fail, or no reason is known).
    QString LastError() const { return m_sLastError; }
    // Abandons the job: nothing of it is sent or kept.
    virtual void KillDoc();

private:
    // A job for a print queue is written to a file of its own and handed to
    // the spooler when it ends, so that a job the queue refuses is reported.
    void BackToQueue();
    bool SendToQueue();
    // Ends a job written to a file: its work file takes the PDF's name when
    // the job drew something and ended well (bEnded) with a whole file;
    // else the work file is removed. False, with LastError set, on failure.
    bool FinishFileJob(bool bStarted, bool bEnded);
    void DropWorkFile();
    QString m_sOutputFile;
    QString m_sFileFolder;
    QString m_sFileBase;
    QString m_sWorkFile;
    QString m_sWorkError;   // why the work file could not be made
    QString m_sQueue;
    QString m_sSpoolFile;
    int m_iQueueCopies = 1;
    int m_iQueueDuplex = 0;
    QString m_sLastError;
};

// The surface of the system printer, one for the whole run (or the one a
// test put in its place).
PrinterSurface& Printer();
// Puts a surface in the system printer's place (nullptr: the system
// printer again). Not owned.
void SetPrinterForTest(PrinterSurface* printer);

} // namespace platform
