// The token browser played through Qt events: a click opens the token
// editor, a font the editor asks for is given to all six tokens, the result
// compares with the tokens at entry, and the layout follows the window.

#include "TokenMoneyFixture.h"

#include "forms/MainWindowControls.h"

#include <QPushButton>

namespace {

using namespace editortest;
using platform::vbOK;
using platform::vbYes;

class TokenBrowserTest : public TokenMoneyTest {
protected:
    static frmShowTokens& Browser() { return frmShowTokens::Instance(); }
};

TEST_F(TokenBrowserTest, AFontIsGivenToAllSixTokens)
{
    basPosit::Tokens(5).SetText(QStringLiteral("A long line for a token"));
    dialogs.fonts.push_back(platform::FontChoice{QStringLiteral("Courier New"), 30.0f, true, true});
    OnDialog<frmShowTokens>([&](frmShowTokens& f) {
        const QImage before = f.Preview(5);
        Click(f.picToken[2]);
        // The editor has closed; every preview is drawn again.
        EXPECT_NE(f.Preview(5), before);
        Click(f.cmdOK);
    });
    OnDialog<frmEditToken>([&](frmEditToken& f) {
        EXPECT_EQ(f.Working().Index, 2);
        Click(f.cmdChangeFont);
        boxes.Queue(vbYes);
        boxes.Queue(vbOK);
        Click(f.cmdSetAllFonts);
        Click(f.cmdOK);
    });
    EXPECT_TRUE(Browser().ShowForm());
    for (int16_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const C_FontInfo& font = basPosit::Tokens(i).Font();
        EXPECT_EQ(font.Family(), "Courier New");
        EXPECT_TRUE(font.Bold());
        EXPECT_TRUE(font.Italic());
        EXPECT_EQ(font.Size(), 30.0f);
    }
    EXPECT_EQ(basPosit::Tokens(5).TextAll(), "A long line for a token");
}

TEST_F(TokenBrowserTest, OnlyAFontRequestWithoutOtherChangesStillChangesTheOthers)
{
    // Set All Fonts and OK on a token that is otherwise unchanged: the other
    // tokens had another font, so the browser reports a change.
    basPosit::Tokens(0).Font().LetFamily(QStringLiteral("Times New Roman"));
    OnDialog<frmShowTokens>([&](frmShowTokens& f) {
        Click(f.picToken[0]);
        Click(f.cmdOK);
    });
    OnDialog<frmEditToken>([&](frmEditToken& f) {
        boxes.Queue(vbYes);
        boxes.Queue(vbOK);
        Click(f.cmdSetAllFonts);
        Click(f.cmdOK);
    });
    EXPECT_TRUE(Browser().ShowForm());
    EXPECT_EQ(basPosit::Tokens(4).Font().Family(), "Times New Roman");
}

TEST_F(TokenBrowserTest, WithoutChangesNothingIsRedrawnAndTheAnswerIsFalse)
{
    OnDialog<frmShowTokens>([&](frmShowTokens& f) {
        const qint64 key = f.picToken[3]->Image().cacheKey();
        Click(f.picToken[3]);
        EXPECT_EQ(f.picToken[3]->Image().cacheKey(), key);
        Click(f.cmdOK);
    });
    OnDialog<frmEditToken>([&](frmEditToken& f) { Click(f.cmdCancel); });
    EXPECT_FALSE(Browser().ShowForm());
    OnDialog<frmShowTokens>([&](frmShowTokens& f) { Click(f.cmdOK); });
    EXPECT_FALSE(Browser().ShowForm());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TokenBrowserTest, TheLayoutFollowsTheWindowSize)
{
    struct Case {
        int widthTw, heightTw;   // asked for
        int windowW, windowH;    // the window it gets
        int s;                   // the cell size
    };
    const Case cases[] = {
        {3000, 3000, 4230, 5730, 975},     // too small: the minimum
        {12000, 7000, 12000, 7000, 1610},  // wide: the height decides
        {6000, 12000, 6000, 12000, 1565},  // tall: the width decides
    };
    frmShowTokens& f = Browser();
    f.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widthTw);
        // The size asked for is the outer size, frame included.
        const QSize frame = f.frameGeometry().size() - f.size();
        f.resize(FormHelpers::PixelsX(c.widthTw) - frame.width(), FormHelpers::PixelsY(c.heightTw) - frame.height());
        QTest::qWait(0);
        EXPECT_EQ(f.frameGeometry().width(), FormHelpers::PixelsX(c.windowW));
        EXPECT_EQ(f.frameGeometry().height(), FormHelpers::PixelsY(c.windowH));
        const int sPx = FormHelpers::PixelsX(c.s);
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 3; ++col) {
                const QRect box = f.picToken[static_cast<size_t>(3 * r + col)]->geometry();
                EXPECT_EQ(box, QRect(FormHelpers::PixelsX((c.s + 240) * col + 240),
                                     FormHelpers::PixelsY((c.s + 240) * r + 2280), sPx, sPx));
            }
        // Done lines up with the last token's right edge, under it.
        const QRect last = f.picToken[5]->geometry();
        EXPECT_EQ(f.cmdOK->geometry().right(), last.right());
        EXPECT_EQ(f.cmdOK->geometry().top(), FormHelpers::PixelsY((c.s + 240) + 2280 + c.s + 360));
        // Every preview is drawn at the box's size.
        EXPECT_EQ(f.Preview(5).size(), last.size());
    }
    f.hide();
}

} // namespace
