// The card browser and the card editor: a card's text and the deck title
// edited and committed, the title font reaching the whole deck, the body
// font alone or through Set All Fonts, Cancel; the browser's layout and
// scroll bars at a few window sizes and its click mapping.

#include "NewsTitlesSupport.h"
#include "TestEnv.h"

#include "board/basPosit.h"
#include "editors/frmEditNews.h"
#include "editors/frmShowNews.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

namespace newstitles {
namespace {

using basPosit::NewsCards;
using basPosit::SpecialTexts;

// The screen is set to 1280×1024. Both decks get twelve cards whose text is "Card k", so a test
// can read the card number back from the editor's text box. The deck titles are special texts 4
// and 5: deck 1's editor shows and writes text 5.
class NewsCardsEditorTest : public testsupport::VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        basErrLog::ErrInit(0, 60000);
        platform::ScreenInfo screen;
        screen.widthPx = 1280;
        screen.heightPx = 1024;
        platform::SetScreen(screen);
        frmShowNews::ResetForTest();
        frmEditNews::ResetForTest();
        // basDraw is given a device context of its own before any dialog has been created.
        measure = std::make_unique<platform::Surface>(10, 10);
        basDraw::Draw_SetHdc(measure->hDC());
        basPosit::SetSpecialText(4, QStringLiteral("GOOD NEWS"));
        basPosit::SetSpecialText(5, QStringLiteral("BAD NEWS"));
        for (int16_t d = 0; d <= 1; ++d)
            for (int16_t k = 0; k <= 11; ++k) {
                C_News& card = NewsCards(d, k);
                card.Index = k;
                card.LetText(QStringLiteral("Card ") + QString::number(k));
                card.FontBody().Load(QStringLiteral("Times New Roman"), false, false, 12);
                card.FontHead().Load(QStringLiteral("Times New Roman"), false, true, 12);
            }
    }
    void TearDown() override
    {
        frmShowNews::ResetForTest();
        frmEditNews::ResetForTest();
        basDraw::ResetForTest();
        measure.reset();
        basPosit::ResetModelTablesForTest();
        basPosit::ResetForTest();
        platform::ClearScreenOverride();
        VelmoraTest::TearDown();
    }

    // Builds one answer for the stubbed font dialog; dialogs.fonts hands these out in order, one
    // per request.
    static platform::FontChoice Font(const char* name, float size, bool bold, bool italic)
    {
        platform::FontChoice c;
        c.name = QString::fromLatin1(name);
        c.size = size;
        c.bold = bold;
        c.italic = italic;
        return c;
    }

    std::unique_ptr<platform::Surface> measure;
};

TEST_F(NewsCardsEditorTest, ACardsTextAndTheDeckTitleAreEditedAndCommitted)
{
    frmEditNews& f = frmEditNews::Instance();
    const int16_t nTitleLines = SpecialTexts[5].NLines;
    modals.Queue([&](QDialog& d) {
        d.show();
        EXPECT_EQ(f.txtSpace->toPlainText(), QStringLiteral("Card 7"));
        EXPECT_EQ(f.txtTitle->text(), QStringLiteral("BAD NEWS"));
        // The card is drawn at (16, 16) in the editor's picture, and its body lies 8 and 48 pixels
        // inside that, 224×80 in size.
        const QRect body(16 + 8, 16 + 48, 224, 80);
        const QRect before = InkBox(f.Picture().Image(), body, 0);
        f.txtSpace->selectAll();
        QTest::keyClicks(f.txtSpace, QStringLiteral("Pay"));
        QTest::keyClick(f.txtSpace, Qt::Key_Return);
        QTest::keyClicks(f.txtSpace, QStringLiteral("the bank a great deal"));
        EXPECT_EQ(f.m_oWorking.Text(), QStringLiteral("Pay\r\nthe bank a great deal"));
        // The preview follows the typing.
        EXPECT_NE(InkBox(f.Picture().Image(), body, 0), before);
        f.txtTitle->selectAll();
        QTest::keyClicks(f.txtTitle, QStringLiteral("HARD LUCK"));
        // The deck is untouched until OK; typing only changes the working copy.
        EXPECT_EQ(NewsCards(1, 7).Text(), QStringLiteral("Card 7"));
        f.cmdOK->click();
    });
    EXPECT_TRUE(f.ShowForm(1, 7));
    EXPECT_EQ(NewsCards(1, 7).Text(), QStringLiteral("Pay\r\nthe bank a great deal"));
    EXPECT_EQ(NewsCards(1, 6).Text(), QStringLiteral("Card 6"));
    EXPECT_EQ(SpecialTexts[5].Text, QStringLiteral("HARD LUCK"));
    // Only the title's text is written.
    EXPECT_EQ(SpecialTexts[5].Lines[0], QStringLiteral("BAD NEWS"));
    EXPECT_EQ(SpecialTexts[5].NLines, nTitleLines);
    EXPECT_EQ(SpecialTexts[4].Text, QStringLiteral("GOOD NEWS"));
}

// Tab and Shift+Tab in the card's text box move the focus along the tab
// order (the text box first, then the title); the card keeps its text.
TEST_F(NewsCardsEditorTest, TabMovesTheFocusAndLeavesTheCardsText)
{
    frmEditNews& f = frmEditNews::Instance();
    modals.Queue([&](QDialog& d) {
        d.show();
        d.activateWindow();
        // Keyboard focus moves only in an active window, so the test waits for activation before
        // checking focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        ASSERT_EQ(QApplication::focusWidget(), f.txtSpace);
        QTest::keyClick(f.txtSpace, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.txtTitle);
        QTest::keyClick(f.txtTitle, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), f.txtSpace);
        // Three Tab presses from the text box move focus each time; none is typed into the card's
        // text.
        for (int i = 0; i < 3; ++i) {
            f.txtSpace->setFocus();
            QTest::keyClick(f.txtSpace, Qt::Key_Tab);
        }
        EXPECT_EQ(f.txtSpace->toPlainText(), QStringLiteral("Card 3"));
        EXPECT_EQ(f.m_oWorking.Text(), QStringLiteral("Card 3"));
        f.cmdOK->click();
    });
    // Nothing changed, so ShowForm returns false and the card keeps its text.
    EXPECT_FALSE(f.ShowForm(0, 3));
    EXPECT_EQ(NewsCards(0, 3).Text(), QStringLiteral("Card 3"));
}

TEST_F(NewsCardsEditorTest, ANewTitleFontReachesTheWholeDeckAndABodyFontOneCard)
{
    frmEditNews& f = frmEditNews::Instance();
    dialogs.fonts.push_back(Font("Arial", 20, false, true));
    modals.Queue([&](QDialog&) {
        f.cmdSetHeadFont->click();
        f.cmdOK->click();
    });
    EXPECT_TRUE(f.ShowForm(0, 2));
    // The font request carries the dialog title for the deck and the current family as its
    // starting font.
    ASSERT_EQ(dialogs.fontRequests.size(), 1u);
    EXPECT_EQ(dialogs.fontRequests[0].title, QStringLiteral("Font used for Good News Titles"));
    EXPECT_EQ(dialogs.fontRequests[0].name, QStringLiteral("Times New Roman"));
    // The head font goes to all twelve cards of deck 0 and to none of deck 1.
    for (int16_t k = 0; k <= 11; ++k) {
        EXPECT_EQ(NewsCards(0, k).FontHead().Family(), QStringLiteral("Arial")) << k;
        EXPECT_TRUE(NewsCards(0, k).FontHead().Italic()) << k;
        EXPECT_EQ(NewsCards(1, k).FontHead().Family(), QStringLiteral("Times New Roman")) << k;
    }

    dialogs.fonts.push_back(Font("Courier New", 9, true, false));
    modals.Queue([&](QDialog&) {
        f.cmdBodyFont->click();
        f.cmdOK->click();
    });
    EXPECT_TRUE(f.ShowForm(1, 4));
    EXPECT_EQ(dialogs.fontRequests[1].title, QStringLiteral("Font used for Bad News cards"));
    // Without Set All Fonts, the body font reaches only the card being edited, card 4.
    for (int16_t k = 0; k <= 11; ++k)
        EXPECT_EQ(NewsCards(1, k).FontBody().Family(),
                  k == 4 ? QStringLiteral("Courier New") : QStringLiteral("Times New Roman")) << k;

    // A cancelled font dialog changes nothing.
    dialogs.fonts.push_back(std::nullopt);
    modals.Queue([&](QDialog&) {
        f.cmdBodyFont->click();
        f.cmdOK->click();
    });
    EXPECT_FALSE(f.ShowForm(1, 5));
}

TEST_F(NewsCardsEditorTest, SetAllFontsWritesTheDeckAtOnceAndCancelKeepsIt)
{
    frmEditNews& f = frmEditNews::Instance();
    // No and Cancel to the question change nothing.
    for (int32_t answer : {platform::vbNo, platform::vbCancel}) {
        dialogs.fonts.push_back(Font("Arial", 14, false, false));
        boxes.Queue(answer);
        modals.Queue([&](QDialog&) {
            f.cmdBodyFont->click();
            f.cmdSetAllFonts->click();
            f.cmdCancel->click();
        });
        EXPECT_FALSE(f.ShowForm(0, 1));
        for (int16_t k = 0; k <= 11; ++k)
            EXPECT_EQ(NewsCards(0, k).FontBody().Family(), QStringLiteral("Times New Roman")) << k;
    }

    boxes.shown.clear();
    dialogs.fonts.push_back(Font("Arial", 14, false, false));
    boxes.Queue(platform::vbYes);
    // Yes writes the deck at once and is followed by an information box, which the queued OK
    // answers. The editor's Cancel afterwards drops only the typed " more", and ShowForm still
    // returns true.
    boxes.Queue(platform::vbOK);
    modals.Queue([&](QDialog&) {
        f.cmdBodyFont->click();
        f.cmdSetAllFonts->click();
        QTest::keyClicks(f.txtSpace, QStringLiteral(" more"));
        f.cmdCancel->click();
    });
    EXPECT_TRUE(f.ShowForm(0, 1));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].style, platform::vbYesNoCancel + platform::vbExclamation);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Set All Fonts?"));
    EXPECT_EQ(boxes.shown[1].prompt, QStringLiteral("All fonts have been changed. The change will be visible as soon "
                                                    "as you exit the current form."));
    EXPECT_EQ(boxes.shown[1].style, platform::vbInformation);
    for (int16_t k = 0; k <= 11; ++k)
        EXPECT_EQ(NewsCards(0, k).FontBody().Family(), QStringLiteral("Arial")) << k;
    EXPECT_EQ(NewsCards(0, 1).Text(), QStringLiteral("Card 1"));
    EXPECT_EQ(f.txtSpace->toPlainText(), QStringLiteral("Card 1"));
}

TEST_F(NewsCardsEditorTest, TheBrowserOpensWithoutScrollBarsOnALargeScreen)
{
    frmShowNews& b = frmShowNews::Instance();
    // At this screen a pixel is 15 twips. The window is the 720×560-pixel grid plus 360 twips of
    // width and 600 twips of height.
    EXPECT_EQ(b.WindowWidth(), 15 * 720 + 360);
    EXPECT_EQ(b.WindowHeight(), 15 * 560 + 600);
    EXPECT_EQ(b.windowTitle(), QStringLiteral("Velmora"));
    EXPECT_TRUE(b.hscrl->isHidden());
    EXPECT_TRUE(b.vscrl->isHidden());
    EXPECT_TRUE(b.cmdHoleFiller->isHidden());
    // Done sits inside the grid's bottom-right corner.
    EXPECT_EQ(b.cmdDone->geometry().bottomRight(), QPoint(719, 559));
}

TEST_F(NewsCardsEditorTest, ScrollBarsFollowTheWindowsSize)
{
    frmShowNews& b = frmShowNews::Instance();
    struct Case {
        const char* what;
        int widthPx, heightPx;   // the inside
        bool horizontal, vertical;
        int hMax, vMax;          // -1: not checked (bar hidden)
    };
    // The maxima follow the inside size at 15 twips a pixel: horizontal is 10800 minus the inside
    // width plus 240, and vertical is 8400 minus the inside height minus 60. In the last row, 565
    // × 15 = 8475 already exceeds 8400, so the vertical maximum is held at 0.
    const Case cases[] = {
        {"larger than the grid", 736, 572, false, false, -1, -1},
        {"narrower", 600, 600, true, false, 10800 - 9000 + 240, -1},
        {"shorter", 760, 500, false, true, -1, 8400 - 7500 - 60},
        {"narrower and shorter", 500, 400, true, true, 10800 - 7500 + 240, 8400 - 6000 - 60},
        // Both bars while the room is barely short of the grid: the vertical
        // range would end below its start.
        {"narrow, just short", 700, 565, true, true, 10800 - 10500 + 240, 0},
    };
    for (const Case& c : cases) {
        b.resize(c.widthPx, c.heightPx);
        b.Form_Resize();
        EXPECT_EQ(!b.hscrl->isHidden(), c.horizontal) << c.what;
        EXPECT_EQ(!b.vscrl->isHidden(), c.vertical) << c.what;
        EXPECT_EQ(!b.cmdHoleFiller->isHidden(), c.horizontal && c.vertical) << c.what;
        EXPECT_EQ(b.hscrl->minimum(), 0) << c.what;
        EXPECT_EQ(b.vscrl->minimum(), 0) << c.what;
        if (c.hMax >= 0) {
            EXPECT_EQ(b.hscrl->maximum(), c.hMax) << c.what;
        }
        if (c.vMax >= 0) {
            EXPECT_EQ(b.vscrl->maximum(), c.vMax) << c.what;
        }
        EXPECT_GE(b.vscrl->value(), 0) << c.what;
        if (c.horizontal && c.vertical) {
            // The filler covers the corner where the two bars meet, and Done starts right after
            // the horizontal bar.
            EXPECT_EQ(b.cmdHoleFiller->pos(), QPoint(b.vscrl->x(), b.hscrl->y())) << c.what;
            EXPECT_EQ(b.cmdDone->x(), b.hscrl->width()) << c.what;
        }
    }
}

TEST_F(NewsCardsEditorTest, AClickOpensTheCardWhereItIsDrawn)
{
    frmShowNews& b = frmShowNews::Instance();
    frmEditNews& e = frmEditNews::Instance();
    std::vector<int16_t> opened;
    const auto openAndCancel = [&] {
        modals.Queue([&](QDialog&) {
            // The card number is read from the "Card k" text after its first five characters.
            opened.push_back(static_cast<int16_t>(e.txtSpace->toPlainText().mid(5).toInt()));
            e.cmdCancel->click();
        });
    };
    // Pixel points of the inside and the card found there.
    struct Case {
        const char* what;
        int hOffset, vOffset;   // scroll offsets, twips
        QPoint at;
        int16_t card;           // -1: nothing opens
    };
    // Cards are 240×140 pixels in three columns and four rows, numbered row by row. For example,
    // (250, 150) is column 1, row 1, which is card 4. An offset of 1500 twips is 100 pixels, so x
    // = 150 lands on 250, which is card 1.
    const Case cases[] = {
        {"first card", 0, 0, QPoint(5, 5), 0},
        {"middle of the grid", 0, 0, QPoint(250, 150), 4},
        {"last card", 0, 0, QPoint(600, 500), 11},
        {"right of the grid", 0, 0, QPoint(725, 10), -1},
        {"below the grid", 0, 0, QPoint(10, 565), -1},
        {"scrolled right by 100 pixels", 1500, 0, QPoint(150, 5), 1},
        {"scrolled down by 140 pixels", 0, 2100, QPoint(5, 5), 3},
    };
    int16_t deck = 0;
    modals.Queue([&](QDialog&) {
        for (const Case& c : cases) {
            opened.clear();
            b.hscrl->setMaximum(3000);
            b.vscrl->setMaximum(3000);
            b.hscrl->setValue(c.hOffset);
            b.vscrl->setValue(c.vOffset);
            // The window enlarged until the bars hide keeps the offsets.
            b.resize(736, 572);
            b.Form_Resize();
            if (c.card >= 0)
                openAndCancel();
            QTest::mouseClick(&b, Qt::LeftButton, Qt::NoModifier, c.at);
            EXPECT_EQ(b.m_iCard, c.card) << c.what;
            if (c.card >= 0) {
                ASSERT_EQ(opened.size(), 1u) << c.what;
                EXPECT_EQ(opened[0], c.card) << c.what;
            } else {
                EXPECT_TRUE(opened.empty()) << c.what;
            }
        }
        b.cmdDone->click();
    });
    EXPECT_FALSE(b.ShowForm(deck));
    // Every queued action was used, so each expected editor opened.
    EXPECT_TRUE(modals.actions.empty());
}

TEST_F(NewsCardsEditorTest, TheBrowserReportsAChangeMadeInTheEditorAndRedraws)
{
    frmShowNews& b = frmShowNews::Instance();
    frmEditNews& e = frmEditNews::Instance();
    modals.Queue([&](QDialog& d) {
        d.show();
        modals.Queue([&](QDialog&) {
            e.txtSpace->setPlainText(QStringLiteral("Changed and considerably longer than before"));
            e.cmdOK->click();
        });
        // Card 4 is in column 1, row 1, at (240, 140), and the click at (300, 200) falls inside
        // it.
        const QRect body(240 + 8, 140 + 48, 224, 80);
        const QRect before = InkBox(b.Picture().Image(), body, 0);
        QTest::mouseClick(&b, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
        EXPECT_NE(InkBox(b.Picture().Image(), body, 0), before);
        b.cmdDone->click();
    });
    int16_t deck = 1;
    // ShowForm returns true because a card was changed in the editor it opened.
    EXPECT_TRUE(b.ShowForm(deck));
    EXPECT_EQ(NewsCards(1, 4).Text(), QStringLiteral("Changed and considerably longer than before"));
}

} // namespace
} // namespace newstitles
