#pragma once
// The board model: the board in board units (a unit square, x to the right
// and y downward) with every space, corner, side band and centre area in its
// fixed place; the kind, colours, price caption, picture placement and text
// position of every space and corner; the rent table read from the program
// folder; the free-standing special texts and the side names with their
// fitting; and the view state through which the main window says how large
// and where the board is drawn.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace platform { class Surface; }

namespace basPosit {

// The ring of spaces in board units: a space's width along its side, the
// ring's inner edges (top/left and bottom/right) and where the sides start
// after the corners.
constexpr float kSpaceWidth = 0.0852f;
constexpr float kRingInner = 0.1705f;
constexpr float kRingInnerFar = 0.8295f;
constexpr float kSideStart = 0.2017f;

// ---------------------------------------------------------------------------
// Records

struct BoardRect {
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
};

struct SideBand {
    int32_t BandColor = 0;   // colour of the band
    int32_t TextColor = 0;   // colour of the side name
    QString Text;            // the side name (SetSideText)
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    float AnchorX = 0;       // anchor of the side name
    float AnchorY = 0;
    float TextHeight = 0;    // font height of the side name (SetSideText)
    float CharWidth = 0;     // fitted character width (SetSideText)
};

struct SpecialTextSlot {
    QString Text;                     // the whole text, CR LF included
    std::array<QString, 10> Lines;    // the text split at its line breaks
    int16_t NLines = 0;
    QString FontName;
    float Height = 0;                 // font height, board units
    float CharWidth = 0;              // fitted character width; 0 = natural
    float X = 0;                      // anchor, board units
    float Y = 0;
    QString Align;                    // "L", "C" or "R"
    bool Bold = false;
    bool Italic = false;
    // Fitting width, board units: negative fits the text to exactly |Width|,
    // positive narrows it only when wider, 0 leaves no room.
    float Width = 0;
};

struct RentRow {
    int16_t Value = 0;     // the price
    int16_t Rent1 = 0;
    int16_t Rent2 = 0;
    int16_t Rent3 = 0;
    int16_t Rent4 = 0;
    int16_t Rent5 = 0;     // read in edition "8" only, else 0
    int16_t Mortgage = 0;
    QString Label;
};

// ---------------------------------------------------------------------------
// Tables (they exist for the whole run and start as zeros)

// SpaceRects[0][i] the whole space i, SpaceRects[1][i] its colour bar.
extern std::array<std::array<BoardRect, 28>, 2> SpaceRects;
// 0 whole centre, 1 title banner, 2 subtitle box, 3 Good News deck,
// 4 Bad News deck, 5 money, 6 tokens.
extern std::array<BoardRect, 7> CentreRects;
// 0 bottom, 1 left, 2 top, 3 right.
extern std::array<SideBand, 4> SideBands;
// CornerOutlines[corner][0 = x, 1 = y][point 0 to 4].
extern std::array<std::array<std::array<float, 5>, 2>, 4> CornerOutlines;
extern std::array<int32_t, 8> GroupColors;
// Cells of the title banner's two rows; -1 for a cell without colour.
extern std::array<int32_t, 32> RibbonColors;
extern std::array<int32_t, 5> RibbonLeftBlockColors;
extern std::array<int32_t, 5> RibbonRightBlockColors;

// 0 the title word, 1 game name, 2 subtitle, 3 second subtitle, 4 and 5 the
// Good News and Bad News deck titles, 6 to 16 the label-sheet captions.
extern std::array<SpecialTextSlot, 17> SpecialTexts;
// One row per space, indexed by the space number.
extern std::array<RentRow, 28> RentTable;

// View state.
extern int32_t BoardOffsetX;     // pixel offset of the board's origin (scroll)
extern int32_t BoardOffsetY;
extern float BoardScale;         // pixels per board unit
extern int32_t BoardViewWidth;   // visible width of the board picture, pixels

// ---------------------------------------------------------------------------
// Board set-up and view state

// Rebuilds the whole board model: scale 1, the rent table and price captions,
// the colours, the centre, the spaces, the side bands and the corners.
void PosInit();
void PosInitColor();
void PosInitCenter();
void PosInitSpace();
void PosInitSide();
void PosInitCorn();

// Hands the device context to the drawing state; later board drawing goes there.
void PosSethDC(int32_t hDC);
void PosSetOffsetX(int32_t lOffset);
void PosSetOffsetY(int32_t lOffset);
void PosSetScale(float fScale);
void PosSetWidth(int32_t lWidth);
int32_t GetOffsetX();
int32_t GetOffsetY();

// ---------------------------------------------------------------------------
// Rent table

// Reads "Rents.dat" (else "Rents_US.dat") of the program folder into
// RentTable and writes the spaces' price captions. A missing, unreadable or
// misordered file is reported in a critical message and ends the program.
void ReadRents();
// Forgets what the drawing keeps between redraws: the rent table as last
// read, decoded pictures, the board's copies of the thumbnails and realised
// fonts. A redraw after it draws the same board.
void PosForgetCaches();

// How a rent table text reads: all 28 rows, a row that could not be read
// (errorNumber and errorText say why), or a row that is not where expected.
struct RentReadResult {
    enum Outcome { Complete, ReadFailed, RowMissing };
    Outcome outcome = Complete;
    int16_t row = 0;            // the row that failed; 28 when complete
    int32_t errorNumber = 0;
    QString errorText;
};

// Reads the rows of a rent table text in order, 9 fields a row when
// bFiveRents, else 8, and hands each good row to store before the next is
// read. Stops at the first bad row or after row 27.
RentReadResult ParseRentRows(const QString& text, bool bFiveRents,
                             const std::function<void(int16_t, const RentRow&)>& store);

// A price as the caption shows it: "$#,##0" with the system's grouping.
QString FormatPrice(int32_t lValue);

// ---------------------------------------------------------------------------
// Special texts, side names and text fitting

void SetSpecialText(int16_t iSlot, const QString& sText);
// The pixels a special text of slot iSlot is fitted to, lWidth being the
// pixels of its slot's |Width|: the subtitle may take 120 percent of them.
int32_t SpecialTextRoom(int16_t iSlot, int32_t lWidth);
void SetSideText(int16_t iSide, const QString& sText);
// The character width (pixels) of a font of height lHeight for which sText
// fits lMaxWidth pixels: lMaxWidth > 0 narrows only when needed, <= 0 fits
// exactly to -lMaxWidth. 0 for an empty text. Leaves the font selected.
int32_t Pos_ComputeSetWidth(const QString& sFace, int32_t lHeight, bool bBold, bool bItalic,
                            const QString& sText, int32_t lMaxWidth);
// The font height (pixels) for which nLines lines, sharing vTotalHeight
// pixels, fit lMaxWidth pixels each. Leaves the fitted font selected.
int16_t Pos_ComputeSize(const QString& sFace, bool bBold, bool bItalic, std::span<const QString> asLines,
                        int16_t nLines, int32_t lMaxWidth, double vTotalHeight);
// s with every CR LF pair replaced by one blank.
QString CRLF2Space(const QString& s);

// Stores the captions and cutting instructions of the printed label sheets
// in slots 6 to 16, three of them with the program's revision.
void SetSpecialTextStringsForPrinting();

// ---------------------------------------------------------------------------
// Board drawing

// Pixels of the board view: a board point's x and y (BoardScale times the
// board-unit value plus the scroll offset) and a board length (BoardScale
// times the value), each rounded to the nearest pixel, halves to even. The
// product is taken in single precision.
int32_t PosPixelX(float x);
int32_t PosPixelY(float y);
int32_t PosPixelLength(float v);

// The board picture that the space and corner pictures are painted on (its
// device context is the one given to PosSethDC, in pixel scale while the
// board is drawn), and the main window's visibility, which gates the corner
// pictures; an empty isWindowVisible counts as visible (a board drawn with
// no window, such as a picture of it written to a file). Drawing a picture
// with no board picture set is an internal error.
void PosSetBoardPicture(platform::Surface* picBoard, std::function<bool()> isWindowVisible);

// Draws the whole board into the drawing state's device context: the centre,
// the corner outlines, the side bands with their names, the space outlines
// and colour bars, the price captions, every space's text and picture, every
// corner's picture and text, and the two lottery boards; then releases the
// pen, brush and font it created. Sets every space's IsShowing.
// Precondition: PosInit, PosSethDC, PosSetScale and PosSetWidth (and the
// offsets) have been called; the element texts and the special texts are set.
void PosDrawAll();
// The steps of PosDrawAll. None of them releases what it created.
void DrawCorners();
void DrawSides();
void DrawSpaces();
void PosDrawCosts();
void PosDrawSpaceText(int16_t iSpace);
void PosDrawCornerText(int16_t iBlock, int16_t iCorner);
// The rules of the lottery across space 10 or 24 (any other index is a fatal
// assertion).
void DrawLotto(int16_t iSpace);
// The centre: its areas, the title banner with its ribbons and blocks, the
// deck, money and token labels and the three titles.
void Pos_DrawCenter();
// The title banner's frame in the rectangle b: the ribbon colours in the 32
// cells of its top and bottom rows (the bottom row mirrored from the right)
// and in the end blocks, then the black dividers of the rows and ends and
// the inner frame. px and py turn b's units into pixels: the board draws it
// in board units, the titles editor in its own pixels.
using PixelOf = std::function<int32_t(float)>;
void DrawBannerFrame(const BoardRect& b, const PixelOf& px, const PixelOf& py);
// The picture of a space (its thumbnail, in its picture square) and of a
// corner; in editions "8" and "5" corner 3 shows the program folder's
// fate.dat.
void PosDrawSpaceBMP(int16_t i);
void PosDrawCornerBMP(int16_t i);
// Editions "8" and "5": corner 3 (Fate!) shows its fixed picture and no text.
bool FateCornerIsFixed();

// Puts every table and value of the module back to zeros (tests).
void ResetForTest();

} // namespace basPosit
