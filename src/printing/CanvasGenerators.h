#pragma once
// The print-item generators: an item is drawn enlarged on the hidden canvas
// (frmBMP::Default()), read back into a 24-bit BMP file and later painted
// stretched onto the page. Every generator answers True when the file was
// written; errors are raised to the caller with the generator's entry
// ("frmBMP!<name>") added to the call stack.
//
// The frame every generator shares (BeginCanvas, LimitToScreen,
// FinishCanvas):
//   1. the old file is deleted first (so a failed render never leaves an
//      older picture to be printed), the canvas goes to pixel scale,
//      maximised (its drawing area is then the screen's size less the
//      window frame), and is cleared;
//   2. the scale starts at the generator's own value and shrinks so that
//      the item fits the limits of the screen it tests;
//   3. a renderer bound to the canvas (clsRenderDestination::Init with
//      frmBMP::Default() and the scale) draws at 96 x scale pixels per inch;
//   4. the canvas's W x H pixels are written (clsBMP::CreateFileHoldingImage,
//      24 bits) and the window goes back to its normal state.

#include <QString>
#include <cstdint>

class frmBMP;

namespace CanvasGenerators {

// ---- The frame ----

// Step 1: deletes sFullPathDest, readies and clears the canvas, returns it.
frmBMP& BeginCanvas(const QString& sFullPathDest);
// The screen's drawing limits in canvas pixels: width less 8 pixels and
// height less 24 pixels (the screen's twips turned into pixels across).
int32_t ScreenLimitW();
int32_t ScreenLimitH();
// Step 2: the scale at which an item of sizePx pixels (at this scale) fits
// limitPx: scale x limitPx / sizePx when it does not, else scale.
double LimitToScreen(double scale, double sizePx, int32_t limitPx);
// Step 4: writes W x H pixels of the canvas to the file at 24 bits and puts
// the window back to normal; the write's result.
bool FinishCanvas(const QString& sFullPathDest, int32_t W, int32_t H);

// ---- Generators ----

// The lines of sText (CR LF separated) centred on lBackColor at the item's
// printed size dblwInches x dblhInches, each line dblSize inches high when
// the box allows: the block shrinks to fit the height, then to 95 % of the
// width. Scale 3, both screen limits. A block whose ink (italic overhangs,
// tails below the descent) then reaches past the picture's edge shrinks
// until its ink keeps 2.5 % of the height free on every side. An empty text
// gives the background alone.
bool GenerateTextImage(const QString& sFullPathDest, double dblwInches, double dblhInches, const QString& sText,
                       const QString& sFamily, bool bBold, bool bItalic, double dblSize, int32_t lForeColor,
                       int32_t lBackColor);

// One line of text (line breaks as blanks), dblhInches high at 300 pixels
// per inch (less when the screen is too low for two bands), at least
// dblwInches wide (0: as wide as the text, 5 % more in italic, at least one
// pixel) with the line centred. A line whose ink reaches past that picture
// shrinks, centred, until its ink keeps off the outermost rows and columns;
// the picture keeps its size. A line wider than the screen is drawn on the
// canvas in bands stacked downward and joined back into one row in the file.
bool GenerateSingleLineImage(const QString& sFullPathDest, double dblwInches, double dblhInches,
                             const QString& sText, const QString& sFamily, bool bBold, bool bItalic,
                             int32_t lForeColor, int32_t lBackColor);

// Tests only: false has the text and single-line images draw their lines
// as fitted even where their ink reaches past the picture; true (as the
// program runs) shrinks those lines until their ink lies inside.
void LetKeepInkInsideForTest(bool keep);

// The whole money note iMoney (0 to 3: frame picture, portrait and texts, no
// cut line) at 192 pixels per inch, less on a screen narrower than 728
// pixels: 720 x 384 pixels at scale 2.
bool GenerateMoneyImage(const QString& sFullPathDest, int16_t iMoney);

// The stickers. Each is drawn at 288 pixels per inch (scale 3), less when
// it would be taller than the screen allows.
//
// Space sticker iSpace (0 to 27) as the label sheets print it:
// SpaceStickerWidth x SpaceStickerHeight on GreenSheetColor, the whole
// picture fitted into the upper half and the text below it (475 x 527
// pixels for 1.65 x 1.83 inches).
bool GenerateSpaceStickerImage(const QString& sFullPathDest, int16_t iSpace);
// Corner sticker iCorner (0 to 3): a CornerStickerSize square on
// GreenSheetColor (612 x 612 pixels), the picture's zoom window and block 0
// of the text in edition "8"; in every other edition the dashed cut line
// along its edges and the whole picture fitted into the upper half.
bool GenerateCornerImage(const QString& sFullPathDest, int16_t iCorner);
// The full space iSpace of the edition "8" space sheets: FullSpaceWidth x
// FullSpaceHeight on GreenSheetColor in a black frame, the group colour band
// with the price caption at its top, and the space sticker's zoom window and
// text centred below the band (475 x 810 pixels at scale 3).
bool GenerateSpaceFullImage(const QString& sFullPathDest, int16_t iSpace);
// Token iToken (0 to 5) as a round sticker, always 266 x 266 pixels: the
// token's disc (its picture and text as in the token preview) on white.
bool GenerateTokenImage(const QString& sFullPathDest, int16_t iToken);

} // namespace CanvasGenerators
