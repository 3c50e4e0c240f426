// The token preview: the disc of the token's colour cut out by a ring of the
// caller's background, the line height the token's text was fitted with,
// pictures (a metafile in the inscribed square, others over the whole box)
// under the text, the caret and selection, bad pictures, and the pointer,
// context and drawing state every drawing leaves, failed or not.

#include "PaintTestSupport.h"

#include "../foundation/WmfFixtures.h"

#include "foundation/basDraw.h"
#include "model/C_Token.h"
#include "model/ModelTables.h"
#include "model/frmBMP.h"
#include "platform/App.h"
#include "platform/Gdi.h"

#include <QFile>
#include <cmath>
#include <functional>

namespace {

using namespace painttest;
namespace gdi = platform::gdi;

constexpr int32_t kDisc = 0x40C080;
constexpr int32_t kBack = 0xF0F0F0;
constexpr int32_t kBlack = 0x000000;

class TokenDrawTest : public modeltest::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Token().Init(0);
        Token().BackColor = kDisc;
        Token().SetText(QString());
    }

    static C_Token& Token() { return basPosit::Tokens(0); }

    // Draws the token into the whole of a picture box side x side pixels.
    void Draw(bool bWithSelection = false, int16_t c1 = -1, int16_t l1 = -1, int16_t c2 = -1, int16_t l2 = -1)
    {
        Token().Redraw(0, 0, m_side, m_side, bWithSelection, *m_dest, m_scratch, c1, l1, c2, l2, kBack);
        m_dest->Image();
    }
    // A new picture box to draw on; the drawing state, which the last
    // drawing left bound to the old one, measures on it.
    void UseBox(int32_t side)
    {
        m_side = side;
        m_dest = std::make_unique<PictureBox>(side, side, false);
        basDraw::Draw_SetHdc(m_dest->hDC());
    }

    int32_t At(int32_t x, int32_t y) const { return gdi::GetPixel(m_dest->hDC(), x, y); }
    int32_t Count(int32_t colour) const
    {
        int32_t n = 0;
        for (int32_t y = 0; y < m_side; ++y)
            for (int32_t x = 0; x < m_side; ++x)
                n += At(x, y) == colour;
        return n;
    }
    // Checks every pixel well inside the disc with inside(x, y) and every
    // pixel of the box well outside it for the background.
    void ExpectDisc(const std::function<void(int32_t, int32_t)>& inside) const
    {
        const double c = m_side / 2.0;
        for (int32_t y = 0; y < m_side; ++y)
            for (int32_t x = 0; x < m_side; ++x) {
                const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
                if (d > c + 2)
                    ASSERT_EQ(At(x, y), kBack) << "pixel (" << x << ", " << y << ")";
                else if (d < c - 4)
                    inside(x, y);
            }
    }

    // After a drawing: the default pointer; the drawing state bound to the
    // picture box holding no objects of its own; as many drawing objects as
    // before; the context as it was (its background mode was set opaque
    // before the drawing), with no state left saved; the box in pixels.
    void ExpectPutBack(int32_t objects) const
    {
        EXPECT_FALSE(platform::BusyPointer());
        const basDraw::DrawingStateT& st = basDraw::DrawingState();
        EXPECT_EQ(st.m_hDC, m_dest->hDC());
        EXPECT_EQ(st.m_hOrigPen, 0);
        EXPECT_EQ(st.m_hOrigBrush, 0);
        EXPECT_EQ(st.m_hOrigFont, 0);
        EXPECT_EQ(st.m_lTextColor, -2);
        EXPECT_EQ(gdi::LiveObjectCount(), objects);
        EXPECT_EQ(gdi::GetBkMode(m_dest->hDC()), gdi::OPAQUE);
        EXPECT_EQ(gdi::SaveDC(m_dest->hDC()), 1);
        gdi::RestoreDC(m_dest->hDC(), 1);
        EXPECT_EQ(m_dest->ScaleMode(), platform::vbPixels);
    }

    QString Picture(const QString& name, const QByteArray& bytes) const
    {
        return WriteFile(GamesFolder() + QLatin1Char('/') + name, bytes);
    }
    // A metafile painting its whole extent red.
    QString RedMetafile() const
    {
        wmffixture::Wmf wmf;
        wmf.Window(0, 0, 100, 100)
            .Brush(0, kRed)
            .Select(0)
            .Pen(0, 0, kRed)
            .Select(1)
            .Rect(wmffixture::RECTANGLE, 0, 0, 100, 100);
        return Picture(QStringLiteral("red.wmf"), wmf.Placeable(0, 0, 100, 100));
    }

    int32_t m_side = 100;
    std::unique_ptr<PictureBox> m_dest = std::make_unique<PictureBox>(100, 100, false);
    PictureBox m_scratch{10, 10, true};
};

TEST_F(TokenDrawTest, DiscOfTheTokensColourInARingCoveringTheCorners)
{
    for (const int32_t side : {100, 61}) {
        SCOPED_TRACE(side);
        UseBox(side);
        Draw();
        ExpectDisc([&](int32_t x, int32_t y) { ASSERT_EQ(At(x, y), kDisc) << "pixel (" << x << ", " << y << ")"; });
        for (auto [x, y] : {std::pair{0, 0}, {side - 1, 0}, {0, side - 1}, {side - 1, side - 1}})
            EXPECT_EQ(At(x, y), kBack);
    }
}

TEST_F(TokenDrawTest, LinesAreAsHighAsTheirFittedSizeMakesThemInTheBox)
{
    struct Case {
        int32_t side;
        float fontSize;
        int32_t lineH, charW;
    };
    const Case cases[] = {
        {100, 48, 30, 15},   // 0.048 x 632.9
        {200, 48, 61, 30},   // 60.76, and half of 61 to the even 30
        {100, 12, 8, 4},     // 0.012 x 632.9 = 7.59
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " pixels, " << c.fontSize << " points");
        UseBox(c.side);
        Token().Font().LetSize(c.fontSize);
        Token().SetText(QStringLiteral("II"));
        Draw();
        const basDraw::FontRequest& font = basDraw::CurrentFontRequest();
        EXPECT_EQ(font.height, c.lineH);
        EXPECT_EQ(font.width, c.charW);
        EXPECT_EQ(font.face, QStringLiteral("Arial"));
        // The one line's cell is centred in the inscribed square: it starts
        // at nearest((sqH - lineH) / 2 + yOff).
        const int32_t sqH = static_cast<int32_t>(std::nearbyint(c.side * 0.707));
        const int32_t yOff = static_cast<int32_t>(std::nearbyint((c.side - sqH) / 2.0));
        const int32_t top = static_cast<int32_t>(std::nearbyint((sqH - c.lineH) / 2.0 + yOff));
        int32_t inkTop = c.side, inkBottom = -1, inkLeft = c.side, inkRight = -1;
        for (int32_t y = 0; y < c.side; ++y)
            for (int32_t x = 0; x < c.side; ++x)
                if (At(x, y) == kBlack) {
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y);
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
        EXPECT_GE(inkTop, top);
        EXPECT_LT(inkBottom, top + c.lineH);
        // Capitals of a cell lineH high are at least half of it high.
        EXPECT_GE(inkBottom - inkTop + 1, c.lineH / 2);
        EXPECT_NEAR((inkLeft + inkRight + 1) / 2.0, c.side / 2.0, 1.5);
    }
}

TEST_F(TokenDrawTest, PictureOrTextOrBothFillTheDisc)
{
    const QString four = Picture(QStringLiteral("four.bmp"), FourColours(100, 100));
    const QString wmf = RedMetafile();
    enum Picture { None, Bitmap, Metafile };
    struct Case {
        Picture picture;
        bool text;
    };
    const Case cases[] = {{None, true}, {Bitmap, false}, {Bitmap, true}, {Metafile, false}, {Metafile, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "picture " << c.picture << ", text " << c.text);
        Token().Font().LetSize(48);
        Token().SetText(c.text ? QStringLiteral("XX") : QString());
        Token().Image().LetFullPath(c.picture == None ? QString() : c.picture == Bitmap ? four : wmf);
        Draw();
        // The text in black over whatever is beneath.
        EXPECT_EQ(Count(kBlack) > 0, c.text);
        switch (c.picture) {
        case None:
            EXPECT_EQ(At(50, 20), kDisc);
            break;
        case Bitmap:
            // The picture over the whole box, cut to the disc.
            EXPECT_EQ(At(25, 25), kRed);
            EXPECT_EQ(At(75, 25), kGreen);
            EXPECT_EQ(At(25, 75), kBlue);
            EXPECT_EQ(At(75, 75), kYellow);
            EXPECT_EQ(Count(kDisc), 0);
            EXPECT_EQ(At(0, 0), kBack);
            break;
        case Metafile:
            // The metafile in the inscribed square: 71 x 71 from (15, 15).
            for (auto [x, y, colour] : {std::tuple{15, 50, kRed}, {85, 50, kRed}, {50, 15, kRed}, {50, 85, kRed},
                                        {20, 20, kRed}, {14, 50, kDisc}, {86, 50, kDisc}, {50, 14, kDisc},
                                        {50, 86, kDisc}})
                EXPECT_EQ(At(x, y), colour) << "pixel (" << x << ", " << y << ")";
            break;
        }
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(TokenDrawTest, CaretOrSelectionShowOnlyWhenAskedForAndAreStoredAlways)
{
    struct Case {
        const char* text;
        bool withSelection;
        int16_t c1, l1, c2, l2;
        bool caret;      // the centre column, from the middle of the disc
        bool selection;  // a block of the text's colour behind the letters
    };
    const Case cases[] = {
        {"", true, 0, 0, 0, 0, true, false},
        {"", false, 0, 0, 0, 0, false, false},
        {"WW", true, 0, 0, 2, 0, false, true},
        {"WW", false, 0, 0, 2, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\", with selection " << c.withSelection);
        Token().Font().LetSize(12);
        if (*c.text) {
            Token().SetText(QString::fromLatin1(c.text));
        } else {
            // No lines at all: the fitted size is the whole text area, capped
            // by the font at 0.012, so lines are 8 pixels high.
            Token().LetNLines(0);
            Token().SetText(ElementParts::kUseExistingString);
        }
        Draw(c.withSelection, c.c1, c.l1, c.c2, c.l2);
        const basDraw::DrawingStateT& st = basDraw::DrawingState();
        EXPECT_EQ(st.m_iSelStartChar, c.c1);
        EXPECT_EQ(st.m_iSelStartLine, c.l1);
        EXPECT_EQ(st.m_iSelEndChar, c.c2);
        EXPECT_EQ(st.m_iSelEndLine, c.l2);
        if (c.caret) {
            for (int32_t y = 48; y < 60; ++y)
                EXPECT_EQ(At(50, y) == kBlack, y >= 50 && y < 58) << "row " << y;
            EXPECT_EQ(Count(kBlack), 8);
        } else if (!*c.text) {
            EXPECT_EQ(Count(kBlack), 0);
        }
        // Selected letters are drawn in the reverse colour on a black cell.
        EXPECT_EQ(Count(0xFFFFFF) > 0, c.selection);
        if (c.selection) {
            EXPECT_GT(Count(kBlack), 40);
        }
    }
}

TEST_F(TokenDrawTest, DrawingLeavesTheStateBoundAndPutsEverythingElseBack)
{
    Token().SetText(QStringLiteral("Hat"));
    Token().Image().LetFullPath(RedMetafile());
    gdi::SetBkMode(m_dest->hDC(), gdi::OPAQUE);
    const int32_t objects = gdi::LiveObjectCount();
    bool busyWhileDrawing = false;
    basDraw::SetWidthMeasurerForTest([&](const QString& text, const basDraw::FontRequest& font) {
        busyWhileDrawing = platform::BusyPointer();
        return static_cast<int32_t>(text.size()) * font.width;
    });
    Draw(true, 1, 0, 2, 0);
    EXPECT_TRUE(busyWhileDrawing);
    ExpectPutBack(objects);
}

TEST_F(TokenDrawTest, FailedDrawingPutsThePointerContextAndObjectsBack)
{
    Token().SetText(QStringLiteral("Hat"));
    gdi::SetBkMode(m_dest->hDC(), gdi::OPAQUE);
    const int32_t objects = gdi::LiveObjectCount();
    basDraw::SetWidthMeasurerForTest([](const QString&, const basDraw::FontRequest&) -> int32_t {
        vb::Raise(vb::ErrDiskFull);
    });
    try {
        Draw();
        ADD_FAILURE() << "no error raised";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrDiskFull);
        EXPECT_TRUE(e.Description().startsWith(QStringLiteral("C_TokenRedraw\r\n"))) << e.Description().toStdString();
    }
    basErrLog::ErrSettled();
    ExpectPutBack(objects);
}

TEST_F(TokenDrawTest, MissingPictureIsReportedOnceAndTheRestIsDrawn)
{
    for (const bool metafile : {false, true}) {
        SCOPED_TRACE(metafile ? "metafile" : "bitmap");
        const QString pic = metafile ? RedMetafile() : Picture(QStringLiteral("four.bmp"), FourColours(100, 100));
        Token().Font().LetSize(48);
        Token().SetText(QStringLiteral("XX"));
        Token().Image().LetFullPath(pic);
        ASSERT_TRUE(QFile::remove(pic));
        boxes.allowUnexpected = true;
        for (int32_t round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "first drawing" : "second drawing");
            boxes.shown.clear();
            Draw();
            EXPECT_EQ(boxes.shown.empty(), round == 1);
            EXPECT_EQ(Token().Image().BadPath(), pic);
            EXPECT_EQ(At(50, 20), kDisc);
            EXPECT_GT(Count(kBlack), 0);
            EXPECT_EQ(At(0, 0), kBack);
        }
        // Without a picture the bad path is forgotten.
        Token().Image().LetFullPath(QString());
        Draw();
        EXPECT_EQ(Token().Image().BadPath(), QString());
    }
}

} // namespace
