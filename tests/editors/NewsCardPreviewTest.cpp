// The news card preview: the card and its title bar, the deck title
// stretched to its fixed width, and the card's text fitted into the body
// area, capped by the body font's size and never below 2 pixels.

#include "NewsTitlesSupport.h"
#include "TestEnv.h"

#include "editors/basQRIM_News.h"
#include "foundation/basDraw.h"
#include "model/C_News.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"

#include <memory>

namespace newstitles {
namespace {

constexpr int32_t kBack = 0x808080;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int X = 20;
constexpr int Y = 10;

class NewsCardPreviewTest : public testsupport::VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        surface = std::make_unique<platform::Surface>(300, 180);
        surface->LetBackColor(kBack);
        card.LetText(QStringLiteral("Collect $50"));
        card.FontBody().Load(QStringLiteral("Arial"), false, false, 12);
        card.FontHead().Load(QStringLiteral("Arial"), false, true, 12);
    }
    void TearDown() override
    {
        surface.reset();
        basDraw::ResetForTest();
        VelmoraTest::TearDown();
    }

    const QImage& Draw(const QString& sTitle = QStringLiteral("GOOD NEWS"))
    {
        const int32_t hDC = surface->hDC();
        basDraw::Draw_SetSelection(-1, -1, -1, -1);
        basQRIM::NewsDrawBackgroundToScreen(hDC, X, Y);
        basQRIM::NewsDrawTitleToScreen(hDC, X, Y, 0, sTitle, card.FontHead());
        basQRIM::NewsDrawTextToScreen(hDC, X, Y, 1, card);
        return surface->Image();
    }
    // The ink of the title and of the body.
    QRect TitleInk() { return InkBox(surface->Image(), QRect(X + 10, Y + 10, 220, 25), 0); }
    QRect BodyInk() { return InkBox(surface->Image(), QRect(X + 8, Y + 48, 224, 80), 0); }
    // The height of the body's font as drawn.
    int32_t BodyHeight()
    {
        const int32_t hDC = surface->hDC();
        basQRIM::NewsDrawTextToScreen(hDC, X, Y, 0, card);
        return basDraw::CurrentFontRequest().height;
    }

    std::unique_ptr<platform::Surface> surface;
    C_News card;
};

TEST_F(NewsCardPreviewTest, CardFrameTitleBarAndNothingOutside)
{
    const QImage& image = Draw();
    struct Case {
        const char* what;
        int x, y;
        int32_t color;
    };
    const Case cases[] = {
        {"card's left edge", X, Y + 70, 0},
        {"card's top edge", X + 120, Y, 0},
        {"card's right edge", X + 239, Y + 70, 0},
        {"card's bottom edge", X + 5, Y + 139, 0},
        {"inside the card", X + 3, Y + 3, kWhite},
        {"title bar's left edge", X + 8, Y + 20, 0},
        {"title bar's bottom edge", X + 100, Y + 35, 0},
        {"between bar and body", X + 120, Y + 42, kWhite},
        {"left of the card", X - 1, Y + 70, kBack},
        {"right of the card", X + 240, Y + 70, kBack},
        {"below the card", X + 120, Y + 140, kBack},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceColorAt(image, c.x, c.y), c.color) << c.what;
}

// The fit is as exact as a whole character width allows: one letter to a
// pixel or two, forty letters to about one character's share of the width.
TEST_F(NewsCardPreviewTest, TheDeckTitleIsAlways180PixelsWideAndCentred)
{
    struct Case {
        const char* title;
        int tolerance;
    };
    for (const Case& c : {Case{"W", 6}, Case{"Lucky Breaks For Everyone Who Plays Well", 20}}) {
        const QString title = QString::fromLatin1(c.title);
        Draw(title);
        const QRect ink = TitleInk();
        ASSERT_FALSE(ink.isNull()) << title.toStdString();
        EXPECT_NEAR(ink.width(), 180, c.tolerance) << title.toStdString();
        EXPECT_NEAR(ink.center().x(), X + 120, 3) << title.toStdString();
    }
}

TEST_F(NewsCardPreviewTest, BodyHeightFitsTheAreaWithinTheFontsSize)
{
    struct Case {
        const char* text;
        float points;
        int32_t height;
    };
    const Case cases[] = {
        {"A", 72, 80},            // one line fills the body's height (the cap is 96)
        {"A\r\n", 72, 40},        // an empty last line takes its share
        {"A\r\nB\r\nC", 8, 11},   // capped: 8 points at 96 pixels per inch
        {"A", 1, 2},              // the cap first, then never below 2
    };
    for (const Case& c : cases) {
        card.LetText(QString::fromLatin1(c.text));
        card.FontBody().LetSize(c.points);
        EXPECT_EQ(BodyHeight(), c.height) << c.text << " at " << c.points;
    }
}

TEST_F(NewsCardPreviewTest, LinesAreCentredAsABlockAndShrinkToFitTheWidth)
{
    card.FontBody().LetSize(8);
    card.LetText(QStringLiteral("First line") + vb::vbCrLf + QStringLiteral("Second") + vb::vbCrLf
                 + QStringLiteral("Third line here"));
    Draw();
    QRect ink = BodyInk();
    ASSERT_FALSE(ink.isNull());
    EXPECT_NEAR(ink.center().x(), X + 120, 2);
    EXPECT_NEAR(ink.center().y(), Y + 88, 3);
    EXPECT_LE(ink.height(), 3 * 11);

    card.FontBody().LetSize(72);
    card.LetText(QStringLiteral("Supercalifragilisticexpialidocious"));
    Draw();
    ink = BodyInk();
    ASSERT_FALSE(ink.isNull());
    EXPECT_LE(ink.width(), 224);
    EXPECT_GT(ink.width(), 180);
    EXPECT_LT(BodyHeight(), 80);
}

TEST_F(NewsCardPreviewTest, AnEmptyTextDrawsAnEmptyBody)
{
    card.LetText(QString());
    Draw();
    EXPECT_TRUE(BodyInk().isNull());
    EXPECT_FALSE(TitleInk().isNull());
}

} // namespace
} // namespace newstitles
