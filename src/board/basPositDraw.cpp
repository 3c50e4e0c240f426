// Board drawing: the whole board in its order (centre, corner outlines,
// side bands with their names, space outlines and colour bars, price
// captions, space texts and pictures, corner pictures and texts, lottery
// boards), every position a board-unit value turned into pixels of the
// current view. Every text is turned so that its letters' tops face the
// board's centre.

#include "board/basPosit.h"

#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "model/ModelTables.h"
#include "platform/vbrt.h"

#include <QStringList>
#include <array>
#include <cmath>

namespace basPosit {

namespace {

using basDraw::POINT;

const QString kModule = QStringLiteral("basPosit!");
const QString kArial = QStringLiteral("Arial");
const QString kCentred = QStringLiteral("C");
const QString kLeft = QStringLiteral("L");
const QString kRight = QStringLiteral("R");

template <class F> void Trapped(const char* sProcedure, const QString& sArgs, F&& body)
{
    basErrLog::Trap(kModule, QString::fromLatin1(sProcedure), sArgs, std::forward<F>(body));
}

// Escapements (tenths of a degree) that turn the letters' tops toward the
// centre: by side (bottom, left, top, right) and by corner.
constexpr std::array<int32_t, 4> kSideEscapement{0, 2700, 1800, 900};
constexpr std::array<int32_t, 4> kCornerEscapement{450, 3150, 2250, 1350};

// The board line: black, nearest(BoardScale x 0.0031) pixels wide.
constexpr float kBoardLine = 0.0031f;

// A pixel edge one pixel past a board value: the right and bottom edges of
// a space, so that neighbouring outlines overlap.
int32_t PixelEdgeX(float x) { return vb::CLng(static_cast<double>(BoardScale * x) + BoardOffsetX + 1); }
int32_t PixelEdgeY(float y) { return vb::CLng(static_cast<double>(BoardScale * y) + BoardOffsetY + 1); }

// A text height from a fitted line height (board units): 95 percent of the
// line, rounded down.
int32_t TextHeightOf(float fTextSize)
{
    return static_cast<int32_t>(std::floor(static_cast<double>(fTextSize * BoardScale) * 0.95));
}

// A rounded-down length of the view in pixels.
int32_t FloorLength(float v) { return static_cast<int32_t>(std::floor(static_cast<double>(BoardScale * v))); }

// The space rectangle in pixels, right and bottom one pixel further; whether
// any of it lies in the visible square of side BoardViewWidth.
struct PixelBox {
    int32_t x1, y1, x2, y2;
    bool Showing() const { return x2 >= 0 && y2 >= 0 && x1 <= BoardViewWidth && y1 <= BoardViewWidth; }
};
PixelBox SpacePixels(const BoardRect& r)
{
    return {PosPixelX(r.X1), PosPixelY(r.Y1), PixelEdgeX(r.X2), PixelEdgeY(r.Y2)};
}

// A text block of lines drawn one below the other from the anchor, black.
void DrawBlock(const QStringList& lines, int32_t x, int32_t y)
{
    if (!lines.isEmpty())
        basDraw::Draw_TextArray(lines, kCentred, x, y, 0);
}

} // namespace

int32_t PosPixelX(float x) { return vb::CLng(static_cast<double>(BoardScale * x) + BoardOffsetX); }
int32_t PosPixelY(float y) { return vb::CLng(static_cast<double>(BoardScale * y) + BoardOffsetY); }
int32_t PosPixelLength(float v) { return vb::CLng(BoardScale * v); }

void PosDrawAll()
{
    Trapped("PosDrawAll", QString(), [] {
        Pos_DrawCenter();
        basDraw::Draw_SetPen(0, PosPixelLength(kBoardLine), 0);
        basDraw::Draw_SetBrush(basQRIM::BoardBackColor);
        DrawCorners();
        DrawSides();
        DrawSpaces();
        PosDrawCosts();
        for (int16_t i = 0; i <= 27; ++i) {
            PosDrawSpaceText(i);
            PosDrawSpaceBMP(i);
        }
        for (int16_t c = 0; c <= 3; ++c) {
            PosDrawCornerBMP(c);
            if (c != 3 || !FateCornerIsFixed())
                PosDrawCornerText(0, c);
        }
        DrawLotto(10);
        DrawLotto(24);
        basDraw::Draw_ReleaseObjects();
    });
}

void DrawCorners()
{
    Trapped("DrawCorners", QString(), [] {
        for (const auto& outline : CornerOutlines) {
            std::array<POINT, 5> points;
            for (size_t k = 0; k < points.size(); ++k)
                points[k] = {PosPixelX(outline[0][k]), PosPixelY(outline[1][k])};
            basDraw::Draw_Polygon(points.data(), static_cast<int32_t>(points.size()));
        }
    });
}

void DrawSides()
{
    Trapped("DrawSides", QString(), [] {
        for (size_t s = 0; s < SideBands.size(); ++s) {
            const SideBand& band = SideBands[s];
            basDraw::Draw_SetBrush(band.BandColor);
            basDraw::Draw_Rect(PosPixelX(band.X1), PosPixelY(band.Y1), PosPixelX(band.X2), PosPixelY(band.Y2));
            basDraw::Draw_SetFont(kArial, PosPixelLength(band.TextHeight), PosPixelLength(band.CharWidth),
                                  kSideEscapement[s], 0, true, false, false);
            basDraw::Draw_Text(band.Text, kCentred, PosPixelX(band.AnchorX), PosPixelY(band.AnchorY), band.TextColor);
        }
    });
}

void DrawSpaces()
{
    Trapped("DrawSpaces", QString(), [] {
        basDraw::Draw_SetBrush(basQRIM::BoardBackColor);
        for (int16_t i = 0; i <= 27; ++i) {
            const PixelBox box = SpacePixels(SpaceRects[0][static_cast<size_t>(i)]);
            C_Space& space = Spaces(i);
            space.IsShowing = box.Showing();
            if (space.IsShowing)
                basDraw::Draw_Rect(box.x1, box.y1, box.x2, box.y2);
        }
        for (int16_t i = 0; i <= 27; ++i) {
            const C_Space& space = Spaces(i);
            if (!space.IsShowing || space.SpaceColor == -1)
                continue;
            const PixelBox bar = SpacePixels(SpaceRects[1][static_cast<size_t>(i)]);
            basDraw::Draw_SetBrush(space.SpaceColor);
            basDraw::Draw_Rect(bar.x1, bar.y1, bar.x2, bar.y2);
        }
    });
}

void PosDrawCosts()
{
    Trapped("PosDrawCosts", QString(), [] {
        // The caption's top lies 0.005 inside the space's inner edge.
        constexpr float kDepth = 0.005f;
        const int32_t h = PosPixelLength(0.012f);
        const int32_t w = vb::CLng(h * 0.5);
        for (int s = 0; s <= 3; ++s) {
            const BoardRect& first = SpaceRects[0][static_cast<size_t>(7 * s)];
            int32_t across = 0;
            switch (s) {
            case 0: across = PosPixelY(first.Y1 + kDepth); break;
            case 1: across = PosPixelX(first.X2 - kDepth); break;
            case 2: across = PosPixelY(first.Y2 - kDepth); break;
            default: across = PosPixelX(first.X1 + kDepth); break;
            }
            basDraw::Draw_SetFont(kArial, h, w, kSideEscapement[static_cast<size_t>(s)], 0, false, false, false);
            for (int j = 0; j <= 6; ++j) {
                const int16_t i = static_cast<int16_t>(7 * s + j);
                const BoardRect& r = SpaceRects[0][static_cast<size_t>(i)];
                const C_Space& space = Spaces(i);
                if (s % 2 == 0)
                    basDraw::Draw_Text(space.Cost, kCentred, PosPixelX((r.X1 + r.X2) / 2), across, space.CostColor);
                else
                    basDraw::Draw_Text(space.Cost, kCentred, across, PosPixelY((r.Y1 + r.Y2) / 2), space.CostColor);
            }
        }
    });
}

void PosDrawSpaceText(int16_t iSpace)
{
    Trapped("PosDrawSpaceText", basErrLog::ErrArgs(iSpace), [&] {
        C_Space& space = Spaces(iSpace);
        if (!space.IsShowing || iSpace == 10 || iSpace == 24)
            return;
        const float t = space.TextSize();
        const int32_t h = TextHeightOf(t);
        const int32_t w = vb::CLng(h * 0.5);

        // The text zone, inward from the space's inner edge; a picture takes
        // its inner half.
        float a = 0.017f;
        float d = 0.1186f;
        if (!space.Image().FullPath().isEmpty()) {
            d = 0.0593f;
            a = 0.0593f + 0.017f;
        }
        const float o = (d - static_cast<float>(space.NLines()) * t) * 0.5f + a;

        const BoardRect& r = SpaceRects[0][static_cast<size_t>(iSpace)];
        int32_t x = 0;
        int32_t y = 0;
        switch (iSpace / 7) {
        case 0:
            x = PosPixelX((r.X1 + r.X2) / 2);
            y = PosPixelY(r.Y1 + o);
            break;
        case 1:
            x = PosPixelX(r.X2 - o);
            y = PosPixelY((r.Y1 + r.Y2) / 2);
            break;
        case 2:
            x = PosPixelX((r.X1 + r.X2) / 2);
            y = PosPixelY(r.Y2 - o);
            break;
        default:
            x = PosPixelX(r.X1 + o);
            y = PosPixelY((r.Y1 + r.Y2) / 2);
            break;
        }
        const C_FontInfo& font = space.Font();
        basDraw::Draw_SetFont(font.Family(), h, w, kSideEscapement[static_cast<size_t>(iSpace / 7)], 0, font.Bold(),
                              font.Italic(), false);
        QStringList lines;
        for (int16_t k = 0; k < space.NLines(); ++k)
            lines << space.Text(k);
        DrawBlock(lines, x, y);
    });
}

void PosDrawCornerText(int16_t iBlock, int16_t iCorner)
{
    Trapped("PosDrawCornerText", basErrLog::ErrArgs(iBlock, iCorner), [&] {
        const C_Corner& corner = Corners(iCorner);
        const int32_t h = TextHeightOf(corner.TextSize(0));
        const int32_t w = vb::CLng(h * 0.5);
        const C_FontInfo& font = corner.Font();
        basDraw::Draw_SetFont(font.Family(), h, w, kCornerEscapement[static_cast<size_t>(iCorner)], 0, font.Bold(),
                              font.Italic(), false);
        QStringList lines;
        for (int16_t k = 0; k < corner.NLines(iBlock); ++k)
            lines << corner.TextLine(iBlock, k);
        DrawBlock(lines, PosPixelX(corner.X), PosPixelY(corner.Y));
    });
}

void DrawLotto(int16_t iSpace)
{
    Trapped("DrawLotto", basErrLog::ErrArgs(iSpace), [&] {
        // Lines run along the side and follow one another toward the board's
        // edge: leftward on space 10, rightward on space 24.
        int32_t x0 = 0;
        int32_t y0 = 0;
        int32_t lEscapement = 0;
        int32_t dir = 0;
        if (iSpace == 10) {
            x0 = PosPixelX(0.14138f);
            y0 = PosPixelY(0.46156f);
            lEscapement = 2700;
            dir = -1;
        } else if (iSpace == 24) {
            x0 = PosPixelX(0.85862f);
            y0 = PosPixelY(0.53824f);
            lEscapement = 900;
            dir = 1;
        } else {
            basCommon::Assert(false, QStringLiteral("DrawLotto called with unexpected index"),
                              kModule + QStringLiteral("DrawLotto"));
            return;
        }

        basDraw::Draw_SetFont(kArial, FloorLength(0.012f), FloorLength(0.004f), lEscapement, 0, true, false, false);
        basDraw::Draw_Text(QStringLiteral("PLACE YOUR BET"), kLeft, x0, y0, 0);

        const int32_t hRule = FloorLength(0.009f);
        basDraw::Draw_SetFont(kArial, hRule, FloorLength(0.0029f), lEscapement, 0, false, false, false);
        const int32_t x1 = x0 + 2 * dir * hRule;
        static constexpr std::array<const char*, 3> kRules{"You have one chance to", "roll the same number you",
                                                           "just rolled to win..."};
        for (size_t k = 0; k < kRules.size(); ++k)
            basDraw::Draw_Text(QString::fromLatin1(kRules[k]), kLeft, x1 + static_cast<int32_t>(k) * dir * hRule, y0, 0);

        // The odds: each label at the line's start, its odds ending 90 percent
        // of a space's width further along.
        const int32_t xr = x1 + 4 * dir * hRule;
        const int32_t hOdds = FloorLength(0.008f);
        const int32_t yR = vb::CLng(y0 - dir * static_cast<double>(0.9f * kSpaceWidth * BoardScale));
        basDraw::Draw_SetFont(kArial, hOdds, FloorLength(0.0035f), lEscapement, 0, true, false, false);
        struct Odds {
            const char* label;
            const char* odds;
        };
        static constexpr std::array<Odds, 6> kOdds{{
            {"#2 or #12 pays", "30 to 1"},
            {"#3 or #11 pays", "18 to 1"},
            {"#4 or #10 pays", "8 to 1"},
            {"#5 or #9 pays", "8 to 1"},
            {"#6 or #8 pays", "6 to 1"},
            {"#7 pays", "5 to 1"},
        }};
        for (size_t k = 0; k < kOdds.size(); ++k) {
            const int32_t xk = xr + static_cast<int32_t>(k) * dir * hOdds;
            basDraw::Draw_Text(QString::fromLatin1(kOdds[k].label), kLeft, xk, y0, 0);
            basDraw::Draw_Text(QString::fromLatin1(kOdds[k].odds), kRight, xk, yR, 0);
        }
    });
}

} // namespace basPosit
