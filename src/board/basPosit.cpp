// Board geometry and model set-up: the layout tables in board units, the
// kind, colours, picture placement and text position of every space and
// corner, the first layout of the title texts, and the view state.
// All board-unit arithmetic is single precision; values are stored as they
// come out.

#include "board/basPosit.h"

#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "model/ModelTables.h"

#include <cmath>

namespace basPosit {

std::array<std::array<BoardRect, 28>, 2> SpaceRects{};
std::array<BoardRect, 7> CentreRects{};
std::array<SideBand, 4> SideBands{};
std::array<std::array<std::array<float, 5>, 2>, 4> CornerOutlines{};
std::array<int32_t, 8> GroupColors{};
std::array<int32_t, 32> RibbonColors{};
std::array<int32_t, 5> RibbonLeftBlockColors{};
std::array<int32_t, 5> RibbonRightBlockColors{};
std::array<SpecialTextSlot, 17> SpecialTexts{};
std::array<RentRow, 28> RentTable{};
int32_t BoardOffsetX = 0;
int32_t BoardOffsetY = 0;
float BoardScale = 0;
int32_t BoardViewWidth = 0;

namespace {

const QString kModule = QStringLiteral("basPosit!");

template <class F> void Trapped(const char* sProcedure, F&& body)
{
    basErrLog::Trap(kModule, QString::fromLatin1(sProcedure), basErrLog::ErrArgs(), std::forward<F>(body));
}

// A setter of the view state.
template <class T> void StoreTrapped(const char* sProcedure, T& target, T value)
{
    basErrLog::Trap(kModule, QString::fromLatin1(sProcedure), basErrLog::ErrArgs(value), [&] { target = value; });
}

// Device colours (red in the low byte).
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0;
constexpr int32_t kYellow = 0x00FFFF;

// The eight colour groups: colour and the colour of their price caption.
struct GroupStyle {
    int32_t color;
    int32_t captionColor;
};
constexpr std::array<GroupStyle, 8> kGroups{{
    {0x008000, kWhite},   // 0 green
    {0x6000C0, kWhite},   // 1 crimson
    {0x0080FF, kWhite},   // 2 orange
    {0x7F4600, kWhite},   // 3 navy
    {0x00FFFF, kBlack},   // 4 yellow
    {0xDF13DD, kWhite},   // 5 violet
    {0xDD9300, kBlack},   // 6 sky blue
    {0x0000FF, kWhite},   // 7 red
}};

// The colour group of each space; -1 for the utilities, News and Lottery.
constexpr std::array<int8_t, 28> kSpaceGroup{
    0, -1, 0, -1, 1, 1, 1,      // bottom: 1 utility, 3 News
    2, 2, 2, -1, 3, 3, 3,       // left: 10 Lottery
    4, 4, 4, -1, 5, 5, 5,       // top: 17 News
    6, 6, 6, -1, 7, -1, 7,      // right: 24 Lottery, 26 utility
};

enum class Kind { Property, Utility, News, Lottery };
Kind SpaceKind(int i)
{
    switch (i) {
    case 1:
    case 26: return Kind::Utility;
    case 3:
    case 17: return Kind::News;
    case 10:
    case 24: return Kind::Lottery;
    default: return Kind::Property;
    }
}

// Ring geometry.
constexpr float kBarDepth = 0.0208f;      // the colour bar
constexpr float kRingOuter = 0.0249f;     // outer edge of the ring, top and left
constexpr float kRingOuterFar = 0.9751f;  // outer edge of the ring, bottom and right
constexpr float kSideEnd = 0.7983f;       // the sides end before the corners at 0.7983
constexpr float kBandInner = 0.1913f;     // inner edges of the side bands
constexpr float kBandInnerFar = 0.8087f;
constexpr float kPicture = 0.0593f;       // a space's picture square
constexpr float kPictureInset = 0.0239f;  // from the space's inner edge

} // namespace

void PosInit()
{
    Trapped("PosInit", [] {
        BoardScale = 1.0f;
        ReadRents();
        PosInitColor();
        PosInitCenter();
        PosInitSpace();
        PosInitSide();
        PosInitCorn();
    });
}

void PosInitColor()
{
    Trapped("PosInitColor", [] {
        for (size_t g = 0; g < kGroups.size(); ++g)
            GroupColors[g] = kGroups[g].color;
    });
}

void PosInitCenter()
{
    Trapped("PosInitCenter", [] {
        for (size_t s = 0; s <= 15; ++s)
            SpecialTexts[s].Height = 0.01f;

        CentreRects[0] = {0.1705f, 0.1705f, 0.8295f, 0.8295f};
        CentreRects[1] = {0.2204f, 0.2473f, 0.7775f, 0.3712f};
        const BoardRect& banner = CentreRects[1];
        const float w = banner.X2 - banner.X1;
        const float h = banner.Y2 - banner.Y1;

        // The title word stands right of the middle of the banner, the game
        // name left of it; both are fitted to exactly their width.
        SpecialTextSlot& word = SpecialTexts[0];
        word.FontName = QStringLiteral("Arial");
        word.X = banner.X1 + 0.7556f * w;
        word.Y = banner.Y1 + 0.333f * h;
        word.Height = 0.333f * h;
        word.Width = -0.3545f * w;
        word.Align = QStringLiteral("C");

        SpecialTextSlot& name = SpecialTexts[1];
        name.FontName = QStringLiteral("Arial");
        name.X = banner.X1 + 0.319f * w;
        name.Y = banner.Y1 + 0.333f * h;
        name.Height = 0.333f * h;
        name.Width = -0.49f * w;
        name.Align = QStringLiteral("C");

        CentreRects[2] = {0.3015f, 0.3928f, 0.7006f, 0.4219f};
        SpecialTextSlot& subtitle = SpecialTexts[2];
        subtitle.FontName = QStringLiteral("Times New Roman");
        subtitle.X = 0.5f;
        subtitle.Y = 0.4f;
        subtitle.Height = 0.02f;
        subtitle.Width = 0.35919f;
        subtitle.Italic = true;
        subtitle.Align = QStringLiteral("C");

        CentreRects[3] = {0.2287f, 0.6f, 0.4158f, 0.7061f};
        CentreRects[4] = {1 - CentreRects[3].X2, CentreRects[3].Y1, 1 - CentreRects[3].X1, CentreRects[3].Y2};
        CentreRects[5] = {0.2287f, 0.73f, 1 - 0.2287f, 0.78f};
        CentreRects[6] = {0.2287f, 0.52f, 1 - CentreRects[5].X1, 0.57f};

        // The banner's cells: G n is GroupColors(n), -1 a cell without colour.
        const auto G = [](int n) { return GroupColors[static_cast<size_t>(n)]; };
        const std::array<int32_t, 32> ribbon{
            G(7), G(7), G(0), G(0), G(0), -1,   G(1), G(1), G(1), G(4), G(4),
            G(4), -1,   G(2), G(2), G(3), G(3), G(3), -1,   G(2), G(2), G(2),
            G(5), G(5), -1,   G(4), -1,   G(4), G(4), -1,   G(3), G(3),
        };
        RibbonColors = ribbon;
        RibbonLeftBlockColors = {G(4), G(4), -1, G(0), G(0)};
        RibbonRightBlockColors = {G(0), G(0), -1, G(1), G(1)};
    });
}

void PosInitSpace()
{
    Trapped("PosInitSpace", [] {
        for (int j = 0; j <= 6; ++j) {
            const float u = static_cast<float>(j) * kSpaceWidth;
            const float v = static_cast<float>(j + 1) * kSpaceWidth;
            for (size_t k = 0; k <= 1; ++k) {
                SpaceRects[k][static_cast<size_t>(j)] = {kSideEnd - v, kRingInnerFar, kSideEnd - u, kRingOuterFar};
                SpaceRects[k][static_cast<size_t>(j + 7)] = {kRingOuter, kSideEnd - v, kRingInner, kSideEnd - u};
                SpaceRects[k][static_cast<size_t>(j + 14)] = {u + kSideStart, kRingOuter, v + kSideStart, kRingInner};
                SpaceRects[k][static_cast<size_t>(j + 21)] = {kRingInnerFar, u + kSideStart, kRingOuterFar,
                                                              v + kSideStart};
            }
            // The colour bar is the strip along the edge that faces the centre.
            SpaceRects[1][static_cast<size_t>(j)].Y2 = kRingInnerFar + kBarDepth;
            SpaceRects[1][static_cast<size_t>(j + 7)].X1 = kRingInner - kBarDepth;
            SpaceRects[1][static_cast<size_t>(j + 14)].Y1 = kRingInner - kBarDepth;
            SpaceRects[1][static_cast<size_t>(j + 21)].X2 = kRingInnerFar + kBarDepth;
        }

        for (int16_t i = 0; i <= 27; ++i) {
            C_Space& space = Spaces(i);
            space.SpaceType = QStringLiteral("P");
            switch (SpaceKind(i)) {
            case Kind::Utility:
                space.SpaceColor = -1;
                space.SpaceType = QStringLiteral("U");
                break;
            case Kind::News:
                space.SpaceColor = -1;
                space.SpaceType = QStringLiteral("N");
                break;
            case Kind::Lottery:
                space.SpaceType = QStringLiteral("L");
                space.SpaceColor = kBlack;
                space.CostColor = kYellow;
                space.Cost = QStringLiteral("PLAY LOTTO");
                break;
            case Kind::Property: {
                const GroupStyle& g = kGroups[static_cast<size_t>(kSpaceGroup[static_cast<size_t>(i)])];
                space.SpaceColor = g.color;
                space.CostColor = g.captionColor;
                break;
            }
            }
        }

        // Picture squares: placed inside from the space's inner edge and
        // centred along the side.
        const float c = (kSpaceWidth - kPicture) / 2;
        for (int16_t i = 0; i <= 27; ++i) {
            const BoardRect& r = SpaceRects[0][static_cast<size_t>(i)];
            C_Image& image = Spaces(i).Image();
            image.W = kPicture;
            image.H = kPicture;
            switch (i / 7) {
            case 0:
                image.X = r.X1 + c;
                image.Y = r.Y1 + kPictureInset;
                break;
            case 1:
                image.X = r.X2 - kPictureInset - kPicture;
                image.Y = r.Y1 + c;
                break;
            case 2:
                image.X = r.X1 + c;
                image.Y = r.Y2 - kPictureInset - kPicture;
                break;
            default:
                image.X = r.X1 + kPictureInset;
                image.Y = r.Y1 + c;
                break;
            }
        }
    });
}

void PosInitSide()
{
    Trapped("PosInitSide", [] {
        constexpr float kInset = 0.0011f;   // the anchor's distance inside the band's inner edge
        SideBand& bottom = SideBands[0];
        bottom.X1 = kSideStart;
        bottom.Y1 = kBandInnerFar;
        bottom.X2 = kSideEnd;
        bottom.Y2 = kRingInnerFar;
        bottom.AnchorX = (bottom.X1 + bottom.X2) * 0.5f;
        bottom.AnchorY = bottom.Y1 + kInset;
        bottom.BandColor = GroupColors[7];
        bottom.TextColor = kWhite;

        SideBand& left = SideBands[1];
        left.X1 = kRingInner;
        left.Y1 = kSideStart;
        left.X2 = kBandInner;
        left.Y2 = kSideEnd;
        left.AnchorX = left.X2 - kInset;
        left.AnchorY = (left.Y1 + left.Y2) * 0.5f;
        left.BandColor = GroupColors[4];
        left.TextColor = kBlack;

        SideBand& top = SideBands[2];
        top.X1 = kSideStart;
        top.Y1 = kRingInner;
        top.X2 = kSideEnd;
        top.Y2 = kBandInner;
        top.AnchorX = (top.X1 + top.X2) * 0.5f;
        top.AnchorY = top.Y2 - kInset;
        top.BandColor = GroupColors[2];
        top.TextColor = kWhite;

        SideBand& right = SideBands[3];
        right.X1 = kBandInnerFar;
        right.Y1 = kSideStart;
        right.X2 = kRingInnerFar;
        right.Y2 = kSideEnd;
        right.AnchorX = right.X1 + kInset;
        right.AnchorY = (right.Y1 + right.Y2) * 0.5f;
        right.BandColor = GroupColors[1];
        right.TextColor = kWhite;
    });
}

void PosInitCorn()
{
    Trapped("PosInitCorn", [] {
        // Each corner is the square from the side's end to the outer edge
        // with its inner tip cut off diagonally.
        struct CornerLayout {
            std::array<float, 5> x;
            std::array<float, 5> y;
            float pictureX, pictureY, pictureSide;
            float textX, textY;
        };
        static const std::array<CornerLayout, 4> layouts{{
            {{0.9751f, 0.7983f, 0.7983f, 0.8087f, 0.9751f},
             {0.9751f, 0.9751f, 0.8087f, 0.7983f, 0.7983f},
             0.8087f, 0.8087f, 0.0884f, 0.8867f, 0.8867f},
            {{0.0249f, 0.0249f, 0.1913f, 0.2017f, 0.2017f},
             {0.9751f, 0.7983f, 0.7983f, 0.8087f, 0.9751f},
             0.1029f, 0.8087f, 0.0884f, 0.1133f, 0.8867f},
            {{0.0249f, 0.2017f, 0.2017f, 0.1913f, 0.0249f},
             {0.0249f, 0.0249f, 0.1913f, 0.2017f, 0.2017f},
             0.1029f, 0.1029f, 0.0884f, 0.1133f, 0.1133f},
            // The Fate! corner's fixed picture nearly fills the corner.
            {{0.9751f, 0.9751f, 0.8087f, 0.7983f, 0.7983f},
             {0.0249f, 0.2017f, 0.2017f, 0.1913f, 0.0249f},
             0.8037f, 0.0279f, 0.1684f, 0.84f, 0.16f},
        }};
        for (int16_t c = 0; c <= 3; ++c) {
            const CornerLayout& l = layouts[static_cast<size_t>(c)];
            CornerOutlines[static_cast<size_t>(c)][0] = l.x;
            CornerOutlines[static_cast<size_t>(c)][1] = l.y;
            C_Corner& corner = Corners(c);
            C_Image& image = corner.Image();
            image.X = l.pictureX;
            image.Y = l.pictureY;
            image.W = l.pictureSide;
            image.H = l.pictureSide;
            corner.X = l.textX;
            corner.Y = l.textY;
        }
    });
}

void PosSethDC(int32_t hDC)
{
    basErrLog::Trap(kModule, QStringLiteral("PosSethDC"), basErrLog::ErrArgs(hDC),
                    [&] { basDraw::Draw_SetHdc(hDC); });
}

void PosSetOffsetX(int32_t lOffset) { StoreTrapped("PosSetOffsetX", BoardOffsetX, lOffset); }
void PosSetOffsetY(int32_t lOffset) { StoreTrapped("PosSetOffsetY", BoardOffsetY, lOffset); }
void PosSetScale(float fScale) { StoreTrapped("PosSetScale", BoardScale, fScale); }
void PosSetWidth(int32_t lWidth) { StoreTrapped("PosSetWidth", BoardViewWidth, lWidth); }

int32_t GetOffsetX()
{
    return basErrLog::Trap(kModule, QStringLiteral("GetOffsetX"), basErrLog::ErrArgs(), [] { return BoardOffsetX; });
}

int32_t GetOffsetY()
{
    return basErrLog::Trap(kModule, QStringLiteral("GetOffsetY"), basErrLog::ErrArgs(), [] { return BoardOffsetY; });
}

void ResetForTest()
{
    SpaceRects = {};
    CentreRects = {};
    SideBands = {};
    CornerOutlines = {};
    GroupColors = {};
    RibbonColors = {};
    RibbonLeftBlockColors = {};
    RibbonRightBlockColors = {};
    SpecialTexts = {};
    RentTable = {};
    BoardOffsetX = 0;
    BoardOffsetY = 0;
    BoardScale = 0;
    BoardViewWidth = 0;
}

} // namespace basPosit
