// The game titles editor: the title areas drawn as the board shows them,
// the hit test of the areas and of the characters in their texts, the game
// name and the subtitles edited in place through mouse and key events,
// RangeCheck's refusals in order, and Cancel putting the titles back.

#include "ControlKeys.h"
#include "NewsTitlesSupport.h"
#include "TestEnv.h"

#include "board/basPosit.h"
#include "editors/frmEditCenter.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "platform/App.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace newstitles {
namespace {

using basPosit::SpecialTexts;
using vb::vbCrLf;

// Colours are compared as the values DeviceColorAt returns. The banner and the second subtitle's
// box expect kLightGreen, and the subtitle's box expects kRed.
constexpr int32_t kLightGreen = 0xE0FFE0;
constexpr int32_t kRed = 0x0000FF;

// Each test starts from the centre's default colours and from the four special texts that
// SetTitles sets. The editor singleton is reset on both sides, so every test loads it afresh for
// the edition it asks for.
class GameTitlesEditorTest : public testsupport::VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        basErrLog::ErrInit(0, 60000);
        // The start-up values are reset here and again in TearDown, because Editor writes
        // GameVersion into them.
        basQRIM::ResetStartUpValuesForTest();
        frmEditCenter::ResetForTest();
        basPosit::PosInitColor();
        basPosit::PosInitCenter();
        // The 10 x 10 surface is the drawing context that SetTitles binds, and it lives until
        // TearDown.
        measure = std::make_unique<platform::Surface>(10, 10);
        SetTitles("QUELT", "Town Game", "The Trading Game", "Anniversary Edition");
    }
    void TearDown() override
    {
        frmEditCenter::ResetForTest();
        // Drawing objects are released and the drawing state is reset before the surface they were
        // bound to is destroyed.
        basDraw::Draw_ReleaseObjects();
        basDraw::ResetForTest();
        measure.reset();
        basPosit::ResetForTest();
        basQRIM::ResetStartUpValuesForTest();
        VelmoraTest::TearDown();
    }

    void SetTitles(const char* word, const char* name, const char* subtitle, const char* second)
    {
        // Drawing is bound to the measuring surface on every call, not just in SetUp, because a
        // test may call SetTitles again before opening the editor.
        basDraw::Draw_SetHdc(measure->hDC());
        // Index i is special text i: 0 the title word, 1 the game name, 2 the subtitle, 3 the
        // second subtitle. The editor's areas 1 to 3 show texts 1 to 3.
        const char* texts[4] = {word, name, subtitle, second};
        for (int16_t i = 0; i <= 3; ++i)
            basPosit::SetSpecialText(i, QString::fromUtf8(texts[i]));
    }

    // The editor of the edition (loaded on first use with it).
    frmEditCenter& Editor(const char* edition = "8")
    {
        // GameVersion must be set before Instance, because the editor takes its layout from the
        // edition when it is first loaded. A test that switches edition calls
        // frmEditCenter::ResetForTest first.
        basQRIM::GameVersion = QString::fromLatin1(edition);
        return frmEditCenter::Instance();
    }

    // An area's box in pixels, as the painters place it: (X1, Y1) and W x H.
    static QRect AreaBox(const frmEditCenter& f, int i)
    {
        // m_aAreas holds positions fifteen times finer than pixels, as the divisions show.
        const auto& a = f.m_aAreas[static_cast<size_t>(i)];
        const int x1 = vb::CLng(a.Left / 15.0), y1 = vb::CLng(a.Top / 15.0);
        // The right edge is the width added to the already rounded left, and then rounded. For
        // example, Left 1500 and Width 3000 give x1 = 100 and width = CLng(200 + 100) - 100 = 200.
        return QRect(x1, y1, vb::CLng(a.Width / 15.0 + x1) - x1, vb::CLng(a.Height / 15.0 + y1) - y1);
    }
    // The game name's text box in pixels (left, top, width, height).
    static QRect NameBox(const frmEditCenter& f)
    {
        const QRect a = AreaBox(f, 1);
        // The name box is centred at 0.3167 of the area's width. For an area 420 px wide, w =
        // CLng(207.98) = 208 and left = CLng(area left + 133.01 - 104), that is, area left + 29.
        // The box's top is a quarter of the way down and it is half the area high.
        const int w = vb::CLng(0.4952 * a.width());
        const int left = vb::CLng(0.3167 * a.width() + a.left() - w / 2.0);
        return QRect(left, vb::CLng(0.25 * a.height() + a.top()), w, vb::CLng(0.5 * a.height()));
    }

    // Mouse events as the window system delivers them, at a pixel point.
    static void Mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
                      Qt::MouseButton button = Qt::LeftButton)
    {
        // sendEvent delivers the event at once, without the event loop, so the test can check the
        // editor's state right after each call.
        QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }
    static void Click(QWidget& w, QPoint at)
    {
        Mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
        // After the release no button is held any more, so the event reports NoButton as the
        // buttons down.
        Mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    static void Drag(QWidget& w, QPoint from, QPoint to)
    {
        Mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
        // A move carries no button of its own; the left button is only reported as still held.
        Mouse(w, QEvent::MouseMove, to, Qt::LeftButton, Qt::NoButton);
        Mouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    static void Type(QWidget& w, const QString& text)
    {
        // Each character goes to the window as its Latin-1 code, so the typed texts must be
        // Latin-1.
        for (const QChar c : text)
            QTest::keyClick(w.windowHandle(), c.toLatin1());
    }
    static void Key(QWidget& w, Qt::Key key) { QTest::keyClick(w.windowHandle(), key); }

    std::unique_ptr<platform::Surface> measure;
};

TEST_F(GameTitlesEditorTest, TheAreasAreDrawnAsTheBoardShowsThem)
{
    frmEditCenter& f = Editor("2");
    // Redraw(0) paints the picture whose pixels are read below.
    f.Redraw(0);
    const QImage& image = f.Picture().Image();
    const QRect a = AreaBox(f, 1);
    const double W = a.width(), H = a.height();
    // Ribbon cell j is 0.0288 of the area's width wide and cells start 0.0392 in, so cell 0
    // centres at 0.0536 of the width. The row lies 0.1762 - 0.02643 = 0.14977 of the height down.
    const auto cell = [&](int j) {
        return QPoint(vb::CLng(a.left() + (0.0392 + 0.0288 * (j + 0.5)) * W),
                      vb::CLng(a.top() + (0.1762 - 0.05286 / 2) * H));
    };
    const QRect sub = AreaBox(f, 2);
    const QRect second = AreaBox(f, 3);
    struct Case {
        const char* what;
        QPoint at;
        int32_t color;
    };
    // Cell 5 has no ribbon colour, so the banner's green shows there. The frame point is the
    // area's own left edge, drawn in colour 0.
    const Case cases[] = {
        {"banner left of the name", QPoint(vb::CLng(a.left() + 0.05 * W), a.center().y()), kLightGreen},
        {"ribbon cell 0", cell(0), basPosit::RibbonColors[0]},
        {"ribbon cell without colour", cell(5), kLightGreen},
        {"subtitle box", sub.topLeft() + QPoint(2, 2), kRed},
        {"second subtitle box", second.topLeft() + QPoint(2, 2), kLightGreen},
        {"area 1's frame", QPoint(a.left(), a.center().y()), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceColorAt(image, c.at.x(), c.at.y()), c.color) << c.what;

    // The name spans its exact width, ending where the title word's gap
    // begins; the title word lies right of it.
    const QRect name = InkBox(image, QRect(vb::CLng(a.left() + 0.045 * W), NameBox(f).top(), vb::CLng(0.53 * W),
                                           NameBox(f).height()), 0);
    // The two search strips do not overlap: the name's runs from 0.045 to 0.575 of the area's
    // width, the word's from 0.58 to 0.96. Both are as tall as the name box, and edges may be 8
    // pixels off.
    ASSERT_FALSE(name.isNull());
    EXPECT_NEAR(name.left(), a.left() + 0.0691 * W, 8);
    EXPECT_NEAR(name.right(), a.left() + 0.5643 * W, 8);
    const QRect word = InkBox(image, QRect(vb::CLng(a.left() + 0.58 * W), NameBox(f).top(), vb::CLng(0.38 * W),
                                           NameBox(f).height()), 0);
    ASSERT_FALSE(word.isNull());
    EXPECT_NEAR(word.center().x(), a.left() + 0.7619 * W, 8);
}

TEST_F(GameTitlesEditorTest, EditionEightKeepsTheSecondSubtitleOutOfSightAndOtherEditionsShowIt)
{
    frmEditCenter& eight = Editor("8");
    // In edition 8, area 3 starts at or past the picture's right edge and its label past the
    // form's edge, so neither can be seen.
    EXPECT_GE(AreaBox(eight, 3).left(), eight.Picture().WidthPx());
    EXPECT_GE(eight.lbl[2]->x(), eight.width());
    // The reset makes the next Editor call load the edition-2 layout instead of returning the
    // edition-8 editor.
    frmEditCenter::ResetForTest();
    frmEditCenter& two = Editor("2");
    const QRect client(0, 0, two.Picture().WidthPx(), two.Picture().HeightPx());
    // Edition 2 fits all three areas inside the picture, keeps the two subtitles apart and puts
    // the second subtitle above the OK button.
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(client.contains(AreaBox(two, i))) << i;
    EXPECT_FALSE(AreaBox(two, 2).intersects(AreaBox(two, 3)));
    EXPECT_LT(AreaBox(two, 3).bottom(), two.cmdOK->y());
}

TEST_F(GameTitlesEditorTest, WhereIsMouseFindsTheAreaAndTheCharacter)
{
    SetTitles("QUELT", "Town Game", "", "Anniversary Edition");
    frmEditCenter& f = Editor("2");
    f.Redraw(0);
    const QRect name = NameBox(f);
    const QRect sub = AreaBox(f, 2);
    const QRect second = AreaBox(f, 3);
    struct Case {
        const char* what;
        QPoint at;
        int area;   // 0: none
        int16_t line, chr;
    };
    // A caret after "Town Game" is at 9, and after "Anniversary Edition" at 19. The subtitle box's
    // far corner (left + width, top + height) still counts as inside it, but one pixel further
    // right is in no area.
    const Case cases[] = {
        {"right end of the name", QPoint(name.left() + name.width(), name.center().y()), 1, 0, 9},
        {"left end of the name", QPoint(vb::CLng(f.m_aAreas[1].Left / 15.0 + 0.0691 * AreaBox(f, 1).width()),
                                        name.center().y()), 1, 0, 0},
        {"empty subtitle", sub.center(), 2, 0, 0},
        {"subtitle's bottom-right edge", QPoint(sub.left() + sub.width(), sub.top() + sub.height()), 2, 0, 0},
        {"between the subtitles", QPoint(sub.left() + sub.width() + 1, sub.center().y()), 0, -5, -5},
        {"end of the second subtitle", QPoint(second.right() - 3, second.center().y()), 3, 0, 19},
        {"above every area", QPoint(5, 5), 0, -5, -5},
    };
    for (const Case& c : cases) {
        // line and chr start at -5, so the points outside every area can show that WhereIsMouse
        // left them unchanged.
        int16_t line = -5, chr = -5;
        std::array<bool, 4> in{};
        // Pixel points are scaled by 15 back into the areas' units before the hit test.
        f.WhereIsMouse(c.at.x() * 15.0f, c.at.y() * 15.0f, line, chr, in);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(in[static_cast<size_t>(i)], i == c.area) << c.what << " area " << i;
        EXPECT_EQ(line, c.line) << c.what;
        EXPECT_EQ(chr, c.chr) << c.what;
    }
}

TEST_F(GameTitlesEditorTest, ADragStaysInItsAreaWhereverThePointerGoes)
{
    frmEditCenter& f = Editor("2");
    // The queued action runs while ShowForm's modal dialog is open. ShowForm is only called after
    // the action is queued.
    modals.Queue([&](QDialog& d) {
        d.show();
        const QRect sub = AreaBox(f, 2);
        Mouse(f, QEvent::MouseButtonPress, sub.center(), Qt::LeftButton);
        EXPECT_EQ(f.m_iTextArea, 2);
        // Over the game name, the button still down.
        Mouse(f, QEvent::MouseMove, NameBox(f).center(), Qt::LeftButton, Qt::NoButton);
        // Moving over the game name does not switch the drag to area 1.
        EXPECT_EQ(f.m_iTextArea, 2);
        EXPECT_EQ(f.m_iAnchorLine, 0);
        EXPECT_EQ(f.m_iAnchorChar, 0);   // above the subtitle's text: its start
        Mouse(f, QEvent::MouseButtonRelease, NameBox(f).center(), Qt::NoButton);
        // The release ends the drag in area 2, and Cancel then makes ShowForm return false.
        EXPECT_FALSE(f.m_abDragging[2]);
        f.cmdCancel->click();
    });
    EXPECT_FALSE(f.ShowForm());
}

TEST_F(GameTitlesEditorTest, TheGameNameIsTypedInPlaceWithCaretAndSelection)
{
    frmEditCenter& f = Editor("8");
    modals.Queue([&](QDialog& d) {
        d.show();
        const QRect name = NameBox(f);
        const QPoint end(name.left() + name.width(), name.center().y());
        // Keys before any click change nothing.
        Type(f, QStringLiteral("x"));
        EXPECT_EQ(SpecialTexts[1].Text, QStringLiteral("Town Game"));

        // A click at the right end of the name box puts the caret after the ninth character of
        // "Town Game".
        Click(f, end);
        EXPECT_EQ(f.m_iTextArea, 1);
        EXPECT_EQ(f.m_iCaretChar, 9);
        Type(f, QStringLiteral(" 2"));
        EXPECT_EQ(SpecialTexts[1].Text, QStringLiteral("Town Game 2"));
        // Typing " 2" gives "Town Game 2" with the caret at 11. Left moves it to 10, and Backspace
        // removes the space at index 9, leaving "Town Game2" with the caret at 9.
        Key(f, Qt::Key_Left);
        Key(f, Qt::Key_Backspace);
        EXPECT_EQ(SpecialTexts[1].Text, QStringLiteral("Town Game2"));
        EXPECT_EQ(f.m_iCaretChar, 9);
        // Enter does nothing in the one-line name.
        Key(f, Qt::Key_Return);
        EXPECT_EQ(SpecialTexts[1].Text, QStringLiteral("Town Game2"));

        // A drag over the whole name selects it; a typed letter replaces it.
        const QPoint start(vb::CLng(AreaBox(f, 1).left() + 0.0691 * AreaBox(f, 1).width()) - 2, end.y());
        // The drag runs from the end to 2 pixels left of where the name's ink starts. The caret
        // ends at 10, the length of "Town Game2", and the anchor at 0, so the whole name is
        // selected.
        Drag(f, end, start);
        EXPECT_EQ(f.m_iCaretChar, 10);
        EXPECT_EQ(f.m_iAnchorChar, 0);
        Type(f, QStringLiteral("Z"));
        // The typed Z replaces the whole selection, leaving caret and anchor together at 1.
        EXPECT_EQ(SpecialTexts[1].Text, QStringLiteral("Z"));
        EXPECT_EQ(f.m_iCaretChar, 1);
        EXPECT_EQ(f.m_iAnchorChar, 1);
        f.cmdOK->click();
    });
    EXPECT_TRUE(f.ShowForm());
    EXPECT_EQ(SpecialTexts[1].Text, QStringLiteral("Z"));
    // OK with every title set shows no message box.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GameTitlesEditorTest, ControlKeysTypeNothingIntoATitle)
{
    frmEditCenter& f = Editor("8");
    modals.Queue([&](QDialog& d) {
        d.show();
        const QRect name = NameBox(f);
        Click(f, QPoint(name.left() + name.width(), name.center().y()));
        // ASSERT stops the action here unless the caret is at the end, so the control-key checks
        // start from a known place.
        ASSERT_EQ(f.m_iCaretChar, 9);
        // The lambda reads the name afresh on each call, so the helper can compare the text before
        // and after each key.
        editortest::ExpectNoControlKeyTyped(f, [] { return SpecialTexts[1].Text; });
        // The "s" lands at the end, which shows the caret is still at 9 after the control keys.
        Type(f, QStringLiteral("s"));
        EXPECT_EQ(SpecialTexts[1].Text, QStringLiteral("Town Games"));
        f.cmdOK->click();
    });
    EXPECT_TRUE(f.ShowForm());
    EXPECT_EQ(SpecialTexts[1].Text, QStringLiteral("Town Games"));
}

TEST_F(GameTitlesEditorTest, ANameWithALineBreakIsEditedAsItIsShown)
{
    SetTitles("QUELT", "Town\r\nGame", "The Trading Game", "");
    frmEditCenter& f = Editor("8");
    modals.Queue([&](QDialog& d) {
        d.show();
        const QRect name = NameBox(f);
        Click(f, QPoint(name.left() + name.width(), name.center().y()));
        // The stored name has 10 characters, yet the caret at its end is at 9. The saved text
        // "Town Games" shows the break is edited as the one-line name shows it.
        EXPECT_EQ(f.m_iCaretChar, 9);
        Type(f, QStringLiteral("s"));
        f.cmdOK->click();
    });
    EXPECT_TRUE(f.ShowForm());
    EXPECT_EQ(SpecialTexts[1].Text, QStringLiteral("Town Games"));
}

TEST_F(GameTitlesEditorTest, SubtitleLinesAreCutAt40CharactersAndCancelRestoresEveryTitle)
{
    frmEditCenter& f = Editor("2");
    // The copies are taken before the dialog opens, so the Cancel check compares against the texts
    // at the start.
    const QString before[4] = {SpecialTexts[0].Text, SpecialTexts[1].Text, SpecialTexts[2].Text, SpecialTexts[3].Text};
    modals.Queue([&](QDialog& d) {
        d.show();
        const QRect sub = AreaBox(f, 2);
        Click(f, QPoint(sub.right() - 2, sub.center().y()));
        // 16 is the length of "The Trading Game", so the click near the box's right edge put the
        // caret at its end.
        EXPECT_EQ(f.m_iCaretChar, 16);
        // Return starts a new line in a subtitle, unlike in the name. Of the 45 letters typed
        // after it, only 40 are kept on that line.
        Key(f, Qt::Key_Return);
        Type(f, QString(45, QLatin1Char('a')));
        EXPECT_EQ(SpecialTexts[2].Text, QStringLiteral("The Trading Game") + vbCrLf + QString(40, QLatin1Char('a')));
        EXPECT_EQ(SpecialTexts[2].NLines, 2);
        const QRect second = AreaBox(f, 3);
        Click(f, second.center());
        // The Delete in the second subtitle is undone by Cancel as well.
        Key(f, Qt::Key_Delete);
        f.cmdCancel->click();
    });
    EXPECT_FALSE(f.ShowForm());
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(SpecialTexts[static_cast<size_t>(i)].Text, before[i]) << i;
    // Cancel also restores the subtitle's line count to one.
    EXPECT_EQ(SpecialTexts[2].NLines, 1);
}

TEST_F(GameTitlesEditorTest, RangeCheckRefusesInOrderAndKeepsTheDialogOpen)
{
    struct Case {
        const char* edition;
        const char* name;
        const char* subtitle;
        const char* second;
        const char* refusal;   // nullptr: passes
    };
    // The refusals come in a fixed order: name, then subtitle, then second subtitle. Edition 8
    // does not require the second subtitle.
    const Case cases[] = {
        {"2", "", "", "", "Please specify a name for your game."},
        {"2", "Town", "", "", "Please specify the Subtitle for your game."},
        {"2", "Town", "Sub", "", "Please specify the Second Subtitle for your game."},
        {"2", "Town", "Sub", "Second", nullptr},
        {"8", "Town", "Sub", "", nullptr},   // not shown, not printed, not required
        {"8", "", "Sub", "", "Please specify a name for your game."},
    };
    for (const Case& c : cases) {
        // Each case reloads the editor for its own edition and titles.
        frmEditCenter::ResetForTest();
        SetTitles("QUELT", c.name, c.subtitle, c.second);
        frmEditCenter& f = Editor(c.edition);
        boxes.shown.clear();
        // The queued OK answers the single refusal box. No answer is queued for cases that should
        // pass.
        if (c.refusal)
            boxes.Queue(platform::vbOK);
        // The form is shown first, so isVisible tells whether cmdOK_Click closed it.
        f.show();
        f.cmdOK_Click();
        if (c.refusal) {
            ASSERT_EQ(boxes.shown.size(), 1u) << c.name << "/" << c.subtitle;
            EXPECT_EQ(boxes.shown[0].prompt, QString::fromLatin1(c.refusal));
            EXPECT_EQ(boxes.shown[0].style, platform::vbOKOnly);
            EXPECT_TRUE(f.isVisible());
        } else {
            EXPECT_TRUE(boxes.shown.empty()) << c.edition << "/" << c.second;
            EXPECT_FALSE(f.isVisible());
        }
        // The form is hidden before the next case resets the editor.
        f.hide();
    }
}

} // namespace
} // namespace newstitles
