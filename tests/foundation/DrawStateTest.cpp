// The drawing state: the sequence protocol, what the release restores, the
// brush and font rules, the shape primitives and the colour byte swap.

#include "foundation/basDraw.h"

#include "TestEnv.h"
#include "platform/App.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace basDraw;
using namespace platform::gdi;

namespace {

// Registers basDraw::ResetForTest as a reset hook during static initialisation; the bool exists
// only so the call runs.
const bool kResetHook = (testsupport::AddResetHook(&basDraw::ResetForTest), true);

// Colours are 0x00BBGGRR, so red is in the low byte.
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;

class DrawState : public testsupport::VelmoraTest {
protected:
    // The context's own pen, brush and font and the live-object count are recorded right after it
    // is created, so tests can check what a release puts back and frees.
    void SetUp() override
    {
        VelmoraTest::SetUp();
        image = QImage(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        dc = CreateImageDC(&image);
        ownPen = GetCurrentObject(dc, OBJ_PEN);
        ownBrush = GetCurrentObject(dc, OBJ_BRUSH);
        ownFont = GetCurrentObject(dc, OBJ_FONT);
        liveAtStart = LiveObjectCount();
    }
    void TearDown() override
    {
        // Ends any sequence left open before its context is deleted.
        Draw_ReleaseObjects();
        DeleteDC(dc);
        VelmoraTest::TearDown();
    }
    void ExpectContextsOwnObjects(HDC h) const
    {
        EXPECT_EQ(GetCurrentObject(h, OBJ_PEN), ownPen);
        EXPECT_EQ(GetCurrentObject(h, OBJ_BRUSH), ownBrush);
        EXPECT_EQ(GetCurrentObject(h, OBJ_FONT), ownFont);
    }
    QImage image;
    HDC dc = 0;
    HGDIOBJ ownPen = 0, ownBrush = 0, ownFont = 0;
    int32_t liveAtStart = 0;
};

} // namespace

// The sequence creates three objects (pen, brush and font), and Draw_Text sets the text colour
// while keeping the old one. The release puts all of them back, deletes the three objects and
// resets the remembered colours to -2.
TEST_F(DrawState, ReleasePutsBackPenBrushFontAndTextColour)
{
    SetTextColor(dc, 0x123456);
    Draw_SetHdc(dc);
    Draw_SetPen(0, 1, kRed);
    Draw_SetBrush(kGreen);
    Draw_SetFont(QStringLiteral("Arial"), 20, 0, 0, 0, false, false, false);
    Draw_Text(QStringLiteral("x"), QStringLiteral("L"), 0, 0, kRed);
    EXPECT_EQ(GetTextColor(dc), kRed);
    EXPECT_EQ(DrawingState().m_lOrigTextColor, 0x123456);
    EXPECT_EQ(LiveObjectCount(), liveAtStart + 3);
    Draw_ReleaseObjects();
    ExpectContextsOwnObjects(dc);
    EXPECT_EQ(GetTextColor(dc), 0x123456);
    EXPECT_EQ(LiveObjectCount(), liveAtStart);
    const DrawingStateT& s = DrawingState();
    EXPECT_EQ(s.m_hOrigPen, 0);
    EXPECT_EQ(s.m_hOrigBrush, 0);
    EXPECT_EQ(s.m_hOrigFont, 0);
    EXPECT_EQ(s.m_lBrushColor, -2);
    EXPECT_EQ(s.m_lTextColor, -2);
    EXPECT_EQ(s.m_lOrigTextColor, -2);
    // What survives a release.
    EXPECT_EQ(s.m_hDC, dc);
    EXPECT_EQ(s.m_lLineHeight, 20);
    // A release with nothing set does nothing.
    Draw_ReleaseObjects();
    ExpectContextsOwnObjects(dc);
    EXPECT_EQ(GetTextColor(dc), 0x123456);
}

// A brush is created only when the colour changes, and a replaced brush is deleted. The release
// resets the remembered colour, so the same colour is created again afterwards.
TEST_F(DrawState, BrushOfTheSameColourIsCreatedOnce)
{
    Draw_SetHdc(dc);
    Draw_SetBrush(kRed);
    const int32_t brush = DrawingState().m_hBrush;
    Draw_SetBrush(kRed);
    EXPECT_EQ(DrawingState().m_hBrush, brush);
    EXPECT_EQ(LiveObjectCount(), liveAtStart + 1);
    Draw_SetBrush(kGreen);   // replaces (and deletes) the red one
    EXPECT_EQ(LiveObjectCount(), liveAtStart + 1);
    Draw_ReleaseObjects();
    Draw_SetBrush(kGreen);   // after a release the same colour is made again
    EXPECT_EQ(LiveObjectCount(), liveAtStart + 1);
    EXPECT_EQ(DrawingState().m_lBrushColor, kGreen);
}

// Colour -1 selects the stock hollow brush, so shapes are outlined and their insides keep the
// green background. Being a stock object, it is never deleted and does not add to the live count.
TEST_F(DrawState, HollowBrushOutlinesOnlyAndIsNeverDeleted)
{
    image.fill(QColor(0, 255, 0));
    Draw_SetHdc(dc);
    Draw_SetPen(0, 0, kBlack);
    Draw_SetBrush(-1);
    EXPECT_EQ(DrawingState().m_hBrush, GetStockObject(HOLLOW_BRUSH));
    Draw_Rect(10, 10, 30, 30);
    POINT tri[] = {{50, 50}, {90, 50}, {70, 90}};
    Draw_Polygon(tri, 3);
    EXPECT_EQ(GetPixel(dc, 10, 10), kBlack);
    EXPECT_EQ(GetPixel(dc, 20, 20), kGreen);
    EXPECT_EQ(GetPixel(dc, 70, 60), kGreen);
    EXPECT_EQ(GetPixel(dc, 70, 50), kBlack);
    Draw_SetBrush(kRed);   // displaces the stock brush, which stays
    Draw_Rect(10, 40, 30, 50);
    EXPECT_EQ(GetPixel(dc, 20, 45), kRed);
    Draw_SetBrush(-1);
    Draw_ReleaseObjects();
    EXPECT_TRUE(IsStockObject(GetStockObject(HOLLOW_BRUSH)));
    EXPECT_EQ(LiveObjectCount(), liveAtStart);
    ExpectContextsOwnObjects(dc);
}

// The line height is the font height but at least 2: 1, 0 and -5 all give 2. Each new font
// replaces and deletes the previous one, so only one stays alive.
TEST_F(DrawState, FontRecordsEscapementAndALineHeightOfAtLeastTwo)
{
    Draw_SetHdc(dc);
    struct Case {
        int32_t height;
        int32_t lineHeight;
    };
    for (const Case k : {Case{1, 2}, Case{0, 2}, Case{-5, 2}, Case{2, 2}, Case{17, 17}}) {
        Draw_SetFont(QStringLiteral("Arial"), k.height, 0, 900, 900, false, false, false);
        EXPECT_EQ(DrawingState().m_lLineHeight, k.lineHeight) << k.height;
        EXPECT_EQ(DrawingState().m_lEscapement, 900);
    }
    // Five fonts in one sequence: one is alive, and the release frees it.
    EXPECT_EQ(LiveObjectCount(), liveAtStart + 1);
    LOGFONT lf;
    ASSERT_TRUE(GetFontRequest(GetCurrentObject(dc, OBJ_FONT), lf));
    EXPECT_EQ(lf.lfHeight, 17);
    // A non-bold font asks for weight 400; a bold one asks for 700.
    EXPECT_EQ(lf.lfWeight, 400);
    Draw_SetFont(QStringLiteral("Times New Roman"), 30, 12, 0, 0, true, true, true);
    ASSERT_TRUE(GetFontRequest(GetCurrentObject(dc, OBJ_FONT), lf));
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfWidth, 12);
    EXPECT_EQ(lf.lfFaceName, QStringLiteral("Times New Roman"));
    Draw_ReleaseObjects();
    EXPECT_EQ(LiveObjectCount(), liveAtStart);
    ExpectContextsOwnObjects(dc);
}

// A 40-character face name cannot be created. The error box is answered with OK and ends the
// program, and its text names the function.
TEST_F(DrawState, AFontThatCannotBeCreatedEndsTheProgram)
{
    Draw_SetHdc(dc);
    boxes.Queue(platform::vbOK);
    EXPECT_THROW(Draw_SetFont(QString(40, QLatin1Char('F')), 12, 0, 0, 0, false, false, false),
                 platform::ProgramEnded);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains(QStringLiteral("Unable to create font")));
    EXPECT_TRUE(boxes.shown[0].prompt.contains(QStringLiteral("basDraw!Draw_SetFont")));
}

// The line stops short of its end point (x = 19 is red, x = 20 is white). The rectangle's outline
// is at 19, and its right and bottom edges at 20 are not drawn.
TEST_F(DrawState, LineAndRectangleFollowThePixelRules)
{
    Draw_SetHdc(dc);
    Draw_SetPen(0, 0, kRed);
    Draw_SetBrush(kGreen);
    Draw_Line(10, 5, 20, 5);
    EXPECT_EQ(GetPixel(dc, 10, 5), kRed);
    EXPECT_EQ(GetPixel(dc, 19, 5), kRed);
    EXPECT_EQ(GetPixel(dc, 20, 5), kWhite);
    Draw_Rect(10, 10, 20, 20);
    EXPECT_EQ(GetPixel(dc, 19, 19), kRed);
    EXPECT_EQ(GetPixel(dc, 15, 15), kGreen);
    EXPECT_EQ(GetPixel(dc, 20, 15), kWhite);
    EXPECT_EQ(GetPixel(dc, 15, 20), kWhite);
}

// A sequence begun on a second context while the first still holds its
// objects must not restore the first one's objects into the second.
TEST_F(DrawState, ANewSequenceNeverRestoresIntoTheWrongContext)
{
#ifdef QT_NO_DEBUG
    QImage other(50, 50, QImage::Format_RGB32);
    const HDC second = CreateImageDC(&other);
    const HGDIOBJ secondPen = GetCurrentObject(second, OBJ_PEN);
    SetTextColor(second, kGreen);
    Draw_SetHdc(dc);
    Draw_SetPen(0, 3, kRed);
    Draw_SetFont(QStringLiteral("Arial"), 20, 0, 0, 0, false, false, false);
    Draw_Text(QStringLiteral("a"), QStringLiteral("L"), 0, 0, kRed);
    // Ending the first sequence puts back its objects and text colour (black, since dc's colour
    // was never set) and frees the objects before the second context is used.
    Draw_SetHdc(second);   // the first sequence is ended on its own context
    ExpectContextsOwnObjects(dc);
    EXPECT_EQ(GetTextColor(dc), kBlack);
    EXPECT_EQ(LiveObjectCount(), liveAtStart);
    Draw_SetPen(0, 1, kBlack);
    Draw_ReleaseObjects();
    EXPECT_EQ(GetCurrentObject(second, OBJ_PEN), secondPen);
    EXPECT_EQ(GetTextColor(second), kGreen);
    DeleteDC(second);
#else
    QImage other(50, 50, QImage::Format_RGB32);
    const HDC second = CreateImageDC(&other);
    Draw_SetHdc(dc);
    Draw_SetPen(0, 3, kRed);
    EXPECT_DEATH(Draw_SetHdc(second), "not released");
    DeleteDC(second);
#endif
}

// Deleting the context before the release still leaves no object alive and clears the saved pen.
TEST_F(DrawState, AContextDeletedBeforeTheReleaseLeavesNoObjectBehind)
{
    QImage other(20, 20, QImage::Format_RGB32);
    const HDC gone = CreateImageDC(&other);
    Draw_SetHdc(gone);
    Draw_SetPen(0, 2, kRed);
    Draw_SetBrush(kGreen);
    Draw_SetFont(QStringLiteral("Arial"), 12, 0, 0, 0, false, false, false);
    DeleteDC(gone);
    Draw_ReleaseObjects();
    EXPECT_EQ(LiveObjectCount(), liveAtStart);
    EXPECT_EQ(DrawingState().m_hOrigPen, 0);
}

// Bytes 0 and 2 are swapped and the top byte is cleared: 0xFF123456 gives 0x563412.
TEST(DrawReverseColor, SwapsRedAndBlueAndDropsTheTopByte)
{
    struct Case {
        uint32_t in;
        int32_t out;
    };
    const Case cases[] = {{0x00B6DDC7u, 0x00C7DDB6}, {0xFF123456u, 0x00563412}, {0x00000000u, 0},
                          {0x00FFFFFFu, 0x00FFFFFF}, {0x000000FFu, 0x00FF0000}};
    for (const Case& k : cases)
        EXPECT_EQ(Draw_ReverseColor(static_cast<int32_t>(k.in)), k.out) << std::hex << k.in;
}
