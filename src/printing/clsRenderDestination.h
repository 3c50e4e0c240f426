#pragma once
// The drawing object of every printed sheet and of the print-item
// generators: bound by Init to the printer or to the canvas at a scale, it
// places items given in inches from the page's top-left corner, turning
// them into device pixels with DPI(), and calibrates fonts so that a line
// meant to be N device pixels high is drawn at the fitted size N x 0.625
// and the font size fitted size x FontFactor() points on any device.
//
// One object serves one sheet (or one generated bitmap): made, Init, drawn
// with, dropped. The primitives leave the font, line width, fore colour and
// current position as they set them; later drawing on the same surface
// inherits them.
//
// Sheet-specific item renderers (stickers, deeds, the instruction sheet)
// are members too; each lives in a source file of its own
// (clsRenderDestination_<Items>.cpp) and is declared here.

#include "platform/Surface.h"
#include "printing/PrintProgress.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <span>

class PictureBox;
namespace GamePlay {
class LineReader;
}

class clsRenderDestination {
public:
    // Binds to objDest. The printer (IsPrinter) gets transparent text, pixel
    // scale and its font calibrated with "Test" in Arial at DPI x 0.25
    // points; any other surface counts 96 pixels per inch and factor 1.0
    // (transparent text too). DPI() is the device's pixels per inch times
    // dblScale.
    void Init(platform::Surface& objDest, double dblScale);
    double DPI() const { return m_dblDPI; }
    double FontFactor() const { return m_dblFontFactor; }
    platform::Surface& Dest() const { return *m_objDest; }

    // A black circle whose bounding square's top-left is (fL, fT) inches;
    // line width 1/100 inch (at least 1 pixel), left set.
    void CircleRender(double fL, double fT, double fRadius);

    // A bold Arial caption 0.1 inch high in lColor with the arrow picture
    // of sDirection ("UP", "DOWN", "LEFT", "RIGHT" or "NONE", any case):
    // arrow at (fX, fy), caption after it; "DOWN" moves both up by the
    // arrow's width; "RIGHT" puts the caption before an arrow that ends at
    // (fX, fy). Another direction ends the program (assertion).
    void Legend(float fX, float fy, const QString& sDirection, const QString& sText, int32_t lColor);

    // The picture file stretched into (fX, fT, fW, fH) inches; a missing or
    // unreadable file (or an empty path) draws nothing, silently.
    void OutputFromBMP(const QString& sBmpFilePath, double fX, double fT, double fW, double fH);

    // The lines of special-text slot Index (0 to 16, else Subscript out of
    // range) fitted into the box in inches on lBackColor (-1: none); a slot
    // without lines draws nothing, background included.
    void MultiLineBox(int16_t Index, const QString& sFamily, bool bBold, bool bItalic, double fX,
                      double fT, double fW, double fH, int32_t lTextColor, int32_t lBackColor);

    // The first NLines lines fitted into 95 % of the box (l, t, W, H device
    // pixels) and centred, each line horizontally, the block in the top 95 %.
    // The lines take the surface's current fore colour; lTextColor is not
    // used.
    void MultiLineTextAutofit(std::span<const QString> sText, int16_t NLines, const QString& sFamily,
                              bool bBold, bool bItalic, int32_t l, int32_t t, int32_t W, int32_t H,
                              int32_t lTextColor);
    // The same, the fitted size capped at lMaxFontSize (fitted units); a
    // cap that is not positive gives font size 1.
    void MultiLineTextAutofitWithSize(std::span<const QString> sText, int16_t NLines,
                                      int32_t lMaxFontSize, const QString& sFamily, bool bBold,
                                      bool bItalic, int32_t l, int32_t t, int32_t W, int32_t H,
                                      int32_t lTextColor);

    // One card of deck iGoodOrBad (0 Good News, 1 Bad News), 3.0 x 1.62
    // inches with its top-left at (xStart, yStart) device pixels: dashed
    // frame on white, the deck title as a heading picture (rendered into
    // "TempNewsBMP<deck>.temp" in the games folder), the card's text fitted
    // below, capped by its body font. lColor is not used.
    void NewsRender(int32_t xStart, int32_t yStart, int16_t iGoodOrBad, int16_t iCard, int32_t lColor);
    // The heading picture of deck iGoodOrBad that NewsRender writes.
    static QString NewsHeadingFile(int16_t iGoodOrBad);

    // The line of special-text slot Index (line breaks as blanks) stretched
    // over the inside of the box (fX, fT, fW, fH inches, fTopMargin kept
    // free on every side) on lBackColor. Slots 1 to 3 paint the line
    // pictures "TempBMP1.temp" to "TempBMP3.temp" of the games folder that
    // the sheet wrote; other slots render "TempTextBMP<n>.temp" here and
    // delete it after. The font and text colour set stay on the surface.
    // A picture that cannot be made or read leaves the filled box.
    void SingleLine(int16_t Index, const QString& sFamily, bool bBold, bool bItalic, double fX,
                    double fT, double fW, double fH, double fSize, double fTopMargin,
                    int32_t lTextColor, int32_t lBackColor);

    // One sticker printed at (fX, fy) inches on the destination (a
    // printer; placed at the printer's resolution): space Index (0 to 27)
    // at SpaceStickerWidth x SpaceStickerHeight with its dashed cut line,
    // corner Index (0 to 3) at CornerStickerSize square, whose cut line
    // (editions other than "8") is part of its picture. Each is rendered on
    // the canvas into a bitmap of the games folder ("SpaceImage.bmp",
    // "CornerImage<n>.bmp"), painted from it and the file deleted. A bitmap
    // that was not made is reported in a message box and nothing is printed.
    void SpaceStickerUsingBMP(int16_t Index, double fX, double fy);
    void CornerStickerUsingBMP(int16_t Index, double fX, double fy);

    // The parts of a space sticker whose top-left is (fX, fy) inches:
    // V5 fits the whole picture into the upper half (a one-bit bitmap on
    // GreenSheetColor), V6 paints the picture's zoom window (or plays its
    // metafile) in a square half the sticker high, centred across it at its
    // top; each True when a picture was loaded or drawn. A picture that does
    // not load is reported once per path. The text takes the lower half
    // when bPictureOK, else the whole height, no larger than its size on the
    // board allows.
    bool SpaceStickerImageV5(int16_t Index, double fX, double fy);
    bool SpaceStickerImageV6(PictureBox& picScratch, int16_t Index, double fX, double fy);
    void SpaceStickerText(int16_t Index, double fX, double fy, bool bPictureOK);

    // The parts of a corner sticker: V5 fills the square with
    // GreenSheetColor, frames it with a dashed cut line on its outermost
    // pixels and fits the whole picture into its upper half; V6 paints the
    // zoom window in a square over the upper half of the square 0.1 inch
    // smaller; the text of block 0 always takes the lower half of that
    // smaller square. CornerSticker draws a whole corner sticker directly.
    bool CornerStickerImageV5(int16_t Index, double fX, double fy);
    bool CornerStickerImageV6(PictureBox& picScratch, int16_t Index, double fX, double fy);
    void CornerStickerText(int16_t Index, double fX, double fy, bool bPictureOK);
    void CornerSticker(PictureBox& picScratch, int16_t Index, double fX, double fy);

    // The instruction sheet: the game-play file of the program folder
    // (GamePlay.h) read, its tags replaced by the game's texts and its text
    // lines printed word-wrapped in their regions. A file that cannot be
    // opened or read, or from which nothing printed, is reported
    // (information icon): false then. progress, when given, gets the share
    // of the file read.
    bool InstructionSheet(PrintProgress* progress = nullptr);
    // The lines of a game-play file's bytes printed as the instruction sheet
    // prints its file's. A line whose steps fail is passed over; a bad text
    // line is reported and ends the reading. True when any text was printed.
    bool PrintGamePlayText(const QByteArray& bytes, PrintProgress* progress = nullptr);
    // sText word-wrapped into the region that starts at x lX and is lW wide
    // (device pixels), first line at lY, each line lSize pixels high in
    // sFont, aligned by sJ ("L", "C" or "R"). Lines break at the last blank
    // that fits, or inside a word wider than the region; no line reaches
    // past the region's right edge, and a line that would reach below the
    // region's bottom lBottom or below the page is not printed, nor any text
    // in a region without width or on a line without height.
    // Advances lY by lSize a line (one line for an empty or unplaced text)
    // and leaves sText empty.
    void TextBlock(QString& sText, int32_t lX, int32_t& lY, int32_t lW, const QString& sFont, int32_t lSize,
                   bool bBold, bool bItalic, const QString& sJ,
                   int32_t lBottom = std::numeric_limits<int32_t>::max());

    // ---- Title deeds (clsRenderDestination_Deeds.cpp) ----

    // The label of space iSpace on the deed card label sheet: a dashed frame
    // on white at (xStart, yStart) inches, wInches x hInches, holding the
    // space's name as two lines (the second may be empty) fitted in bold
    // Arial in the surface's fore colour.
    void DeedCardLabel(int16_t iSpace, double xStart, double yStart, double wInches, double hInches);
    // One 2.5-inch deed card with its top-left at (xStart, yStart) device
    // pixels, in a dashed frame on white. A property deed shows the side's
    // band (the picture "Side<side>Image.bmp" of the games folder, which the
    // sheet writes), the price on the group colour (rendered into
    // "Rent<space>Image.bmp" and deleted after), the name and the rent
    // block; "Cannot draw title deeds at this time." when the price picture
    // cannot be made, the card then keeping what it has. A utility deed
    // shows the four corner decorations of the program folder inside an
    // inner frame, "UTILITY", the value line, the name, the rent block and
    // "DEED"; a decoration that cannot be loaded leaves its square empty and
    // is reported once per path for the run.
    void DeedCardProp(int32_t iSpace, int32_t xStart, int32_t yStart);
    void DeedCardTrans(int32_t iSpace, int32_t xStart, int32_t yStart);

    // The name of space iSpace as deeds and their labels show it: its lines
    // joined by single blanks, trimmed, and split at the blank nearest the
    // middle (the earlier of two as near; none that is not nearer the middle
    // than the name's start), else one line and an empty second.
    static std::array<QString, 2> DeedTitleLines(int16_t iSpace);
    // The decoration picture of corner sCorner ("ul", "ur", "ll", "lr") for
    // the edition: in "5" and "8" the program folder's "deco_<c>.dat" when it
    // exists, else "deco2_<c>.bmp" when that exists, else the ".dat" path;
    // in every other edition "deco2_<c>.bmp".
    static QString DecorationPath(const QString& sCorner);

    // The font of the fitted-pixel rule: family, bold, italic and fitted
    // size f (points = f x FontFactor(), at least 1 when not positive).
    void SetFittedFont(const QString& sFamily, bool bBold, bool bItalic, double f);

private:
    bool PrintGamePlayLines(GamePlay::LineReader& lines, PrintProgress* progress);
    // The height of a line lSize pixels high made smaller, when sText in
    // that size is wider than lW, to the largest (at least 1) in which it
    // fits on one line.
    int32_t OneLineHeight(const QString& sText, int32_t lW, const QString& sFont, int32_t lSize, bool bBold,
                          bool bItalic);
    // The most characters a line lW pixels wide is given to hold.
    static qsizetype MostCharactersOnALine(int32_t lW);

    void DrawArrow(int32_t x, int32_t y, int32_t size, const QString& sDirection);

    // A deed card's area filled white inside its dashed cutting frame; the
    // surface is left with a 1-pixel black pen.
    void DeedCardFrame(int32_t xStart, int32_t yStart);
    // The deed texts, on the surface's current colour: the rent block with
    // its top fTop inches below the card's top, the name (squeezed as a
    // picture into 1.65 x 0.5 inches when a line is wider than 1.65 inches),
    // and the utility's value line with "UTILITY" and "DEED".
    void DeedTextRent(int16_t iSpace, int32_t xStart, int32_t yStart, float fTop);
    void DeedTextTitle(int16_t iSpace, int32_t xStart, int32_t yStart);
    void DeedTextValue(int16_t iSpace, int32_t xStart, int32_t yStart);
    // Prints sText with its top-left at (x, y) device pixels; centred, its
    // left edge is x less half its width.
    void PrintAt(const QString& sText, double x, int32_t y);
    void PrintCentred(const QString& sText, int32_t xc, int32_t y);

    platform::Surface* m_objDest = nullptr;
    double m_dblDPI = 96.0;
    double m_dblFontFactor = 1.0;
    int32_t m_lLinesPrinted = 0;   // lines of text TextBlock printed
    // The arrow pictures loaded for this sheet (one image per picture, so a
    // document stores each once).
    std::map<QString, platform::Picture> m_arrows;
};
