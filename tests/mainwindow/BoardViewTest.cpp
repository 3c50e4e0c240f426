// The board view of the main window: the hit test at the edges of the
// board's rows, clicks that open an editor or refuse, the board's tool tip
// and its two-phase timer, the layout for the window's size and the zoom,
// the scroll offsets, and the redraw into the board picture.

#include "CommandsFixture.h"

#include "editors/frmEditCorner.h"
#include "editors/frmEditSpace.h"

#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QCheckBox>
#include <QTest>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using namespace testsupport;

namespace {

// Drives the main window's board view through a fixture that lays the board out at 6000 twips,
// then checks hit testing, clicks, tips, layout, scrolling and drawing against fixed numbers.
// Points are given either in board units, where 0 to 1 spans the board at zoom 1 and TwX/TwY turn
// them into twips, or as raw twips that assume this 6000-twip board. Each hit test writes the
// window's HoverState, which the tests read back through Hover(). Clicks are judged by the editor
// calls and message boxes that the CommandsTest fixture records. Zoom and scroll tests read
// basPosit's scale, offsets and showing flags, which the zoom menu and the scroll bars update.
class BoardViewTest : public CommandsTest {
protected:
    // Runs the base fixture first so the window exists before it is laid out; every raw-twip case
    // below relies on the board being exactly 6000 twips.
    void SetUp() override
    {
        CommandsTest::SetUp();
        LayOut(6000);   // a board picture of 400 pixels, 15 twips each
    }

    // Moves the mouse to a board point (board units at zoom 1).
    void HoverAt(float fx, float fy) { window->picBoard_MouseMove(0, 0, TwX(fx), TwY(fy)); }
    // Always a plain left-button press with no shift keys, the case the editors open on.
    void ClickAt(float fx, float fy) { window->picBoard_MouseDown(vbLeftButton, 0, TwX(fx), TwY(fy)); }

    // Half-way between the rectangle's edges in board units; for example X1 0.2 and X2 0.3 give
    // 0.25.
    static float MidX(const basPosit::BoardRect& r) { return (r.X1 + r.X2) / 2; }
    static float MidY(const basPosit::BoardRect& r) { return (r.Y1 + r.Y2) / 2; }
    // The middle of side space i and of centre area i.
    static std::pair<float, float> SpacePoint(int i)
    {
        // Takes the first set of space rectangles, so the middle lands well inside space i rather
        // than on a border the hit test might send either way.
        const basPosit::BoardRect& r = basPosit::SpaceRects[0][static_cast<size_t>(i)];
        return {MidX(r), MidY(r)};
    }
    static std::pair<float, float> AreaPoint(int i)
    {
        const basPosit::BoardRect& r = basPosit::CentreRects[static_cast<size_t>(i)];
        return {MidX(r), MidY(r)};
    }
    // Board points in the four corners: 0 Start (bottom right), 1 Lose Turn
    // (bottom left), 2 Free Space (top left), 3 Fate! (top right).
    static std::pair<float, float> CornerPoint(int i)
    {
        // 0.08 board units is 480 twips here, closer to each edge than the first column (0.2017)
        // or the side rows (0.1705) reach, so every point lands in a corner.
        const float near = 0.08f, far = 0.92f;
        const std::pair<float, float> points[4] = {{far, far}, {near, far}, {near, near}, {far, near}};
        return points[i];
    }

    // A reference to the window's live state: each later hit test overwrites what it shows.
    const frmQRIM::HoverStateT& Hover() const { return window->HoverState; }
    IntervalTimer& Timer() const { return *window->Timer1; }
};

// What a point is over apart from a space or corner; Nothing means no centre flag is expected.
enum Over { Nothing, Titles, GoodNews, BadNews, Money, Tokens, InCentre };

TEST_F(BoardViewTest, HitTestAtTheEdgesOfTheRows)
{
    // Twips on a 6000-twip board at zoom 1: board units are twips / 6000.
    struct Case {
        float x, y;
        int space, corner;
        Over over;
        const char* what;
    };
    // Worked edges, as twips / 6000: 4977 gives 0.8295 and is still centre, while 4978 gives
    // 0.82967 and is the bottom side. 1210 gives 0.20167, just short of the first column's 0.2017,
    // while 1211 gives 0.20183 and is in it. 1022 gives 0.17033 and is on the left side; 1023
    // gives 0.1705 exactly and is not. Points off the board are clamped to the nearest row or
    // corner rather than reported as nothing.
    const Case cases[] = {
        {5000, 3000, 24, -1, Nothing, "right side, row 3: a Lottery space"},
        {3000, 4977, -1, -1, InCentre, "fy = 0.8295 exactly is not the bottom side"},
        {3000, 4978, 3, -1, Nothing, "just below it is the bottom side, column 3"},
        {1211, 5500, 6, -1, Nothing, "the first column starts at 0.2017"},
        {1210, 5500, -1, 1, Nothing, "just left of it, below the rows, is corner 1"},
        {4788, 5500, 0, -1, Nothing, "the seventh column ends at 0.7981"},
        {4789, 5500, -1, 0, Nothing, "just right of it is corner 0"},
        {500, 3000, 10, -1, Nothing, "left side, row 3"},
        {1022, 1211, 13, -1, Nothing, "left side, first row: fx just under 0.1705"},
        {1023, 3000, -1, -1, InCentre, "fx = 0.1705 is no longer the left side"},
        {3000, 500, 17, -1, Nothing, "top side, column 3"},
        {5500, 1300, 21, -1, Nothing, "right side, first row"},
        {5500, 4700, 27, -1, Nothing, "right side, last row"},
        {1100, 3000, -1, -1, InCentre, "between the side row and the first space: the centre"},
        {300, 300, -1, 2, Nothing, "top-left corner"},
        {5700, 300, -1, 3, Nothing, "top-right corner"},
        {300, 5700, -1, 1, Nothing, "bottom-left corner"},
        {5700, 5700, -1, 0, Nothing, "bottom-right corner"},
        {-600, -600, -1, 2, Nothing, "outside the board beyond both ends: a corner"},
        {-600, 3000, 10, -1, Nothing, "outside the board left of row 3: its space"},
        {7000, 3000, 24, -1, Nothing, "outside the board right of row 3: its space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // WhatIsMouseOver takes twips directly, so the case's numbers go in unconverted.
        window->WhatIsMouseOver(c.x, c.y);
        const frmQRIM::HoverStateT& h = Hover();
        EXPECT_EQ(h.iSpace, c.space);
        EXPECT_EQ(h.iCorner, c.corner);
        // bInCentre marks the centre only when no centre area is under the point.
        EXPECT_EQ(h.bInCentre != 0, c.over == InCentre);
        // bAny is set exactly when a space or a corner was hit, for every case here.
        EXPECT_EQ(h.bAny != 0, c.space >= 0 || c.corner >= 0);
        // None of these edge points falls on a centre area.
        EXPECT_FALSE(h.bTitles || h.bGoodNews || h.bBadNews || h.bMoney || h.bTokens);
    }
}

TEST_F(BoardViewTest, HitTestOfTheCentreAreas)
{
    struct Case {
        int area;
        Over over;
    };
    // Areas 1 and 2, the title banner and the subtitle, both report Titles; area 0 is not tested.
    const Case cases[] = {{1, Titles}, {2, Titles}, {3, GoodNews}, {4, BadNews}, {5, Money}, {6, Tokens}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        const auto [fx, fy] = AreaPoint(c.area);
        window->WhatIsMouseOver(TwX(fx), TwY(fy));
        const frmQRIM::HoverStateT& h = Hover();
        EXPECT_EQ(h.iSpace, -1);
        EXPECT_EQ(h.iCorner, -1);
        EXPECT_EQ(h.bTitles != 0, c.over == Titles);
        EXPECT_EQ(h.bGoodNews != 0, c.over == GoodNews);
        EXPECT_EQ(h.bBadNews != 0, c.over == BadNews);
        EXPECT_EQ(h.bMoney != 0, c.over == Money);
        EXPECT_EQ(h.bTokens != 0, c.over == Tokens);
        // Over an area the plain centre flag stays off, yet bAny is on even though no space or
        // corner was hit.
        EXPECT_FALSE(h.bInCentre);
        EXPECT_TRUE(h.bAny);
    }
}

TEST_F(BoardViewTest, ChangedSaysWhetherTheElementUnderTheMouseChanged)
{
    // The first hit after the fixture starts counts as a change.
    window->WhatIsMouseOver(5000, 3000);
    EXPECT_TRUE(Hover().bChanged);
    // Ten twips further but still in space 24: bChanged compares elements, not positions.
    window->WhatIsMouseOver(5010, 3010);   // the same space
    EXPECT_FALSE(Hover().bChanged);
    window->WhatIsMouseOver(3000, 4977);   // the centre, over no area
    // Leaving a space for the bare centre is a change, and bAny drops because no element is under
    // the mouse.
    EXPECT_TRUE(Hover().bChanged);
    EXPECT_FALSE(Hover().bAny);
}

TEST_F(BoardViewTest, ClicksOpenTheElementsEditorOrRefuse)
{
    // Editors that take no index are recorded with -1.
    struct Case {
        std::pair<float, float> at;
        EditorCall call;          // entry "" for a refusal
        const char* refusal;
        const char* what;
    };
    const Case cases[] = {
        {SpacePoint(12), {"EditSpace", 12}, nullptr, "space 12"},
        {SpacePoint(0), {"EditSpace", 0}, nullptr, "space 0"},
        {SpacePoint(27), {"EditSpace", 27}, nullptr, "space 27"},
        {SpacePoint(3), {}, "The 'News' spaces cannot be edited.", "News space 3"},
        {SpacePoint(17), {}, "The 'News' spaces cannot be edited.", "News space 17"},
        {SpacePoint(10), {}, "The 'Lottery' spaces cannot be edited.", "Lottery space 10"},
        {SpacePoint(24), {}, "The 'Lottery' spaces cannot be edited.", "Lottery space 24"},
        {CornerPoint(0), {"EditCorner", 0}, nullptr, "corner 0"},
        {CornerPoint(1), {"EditCorner", 1}, nullptr, "corner 1"},
        {CornerPoint(2), {"EditCorner", 2}, nullptr, "corner 2"},
        {CornerPoint(3), {}, "The 'FATE!' space cannot be edited.", "corner 3"},
        {AreaPoint(1), {"EditCenter", -1}, nullptr, "title banner"},
        {AreaPoint(2), {"EditCenter", -1}, nullptr, "subtitle"},
        {AreaPoint(3), {"ShowNews", 0}, nullptr, "Good News deck"},
        {AreaPoint(4), {"ShowNews", 1}, nullptr, "Bad News deck"},
        {AreaPoint(5), {"EditMoney", 0}, nullptr, "money"},
        {AreaPoint(6), {"ShowTokens", -1}, nullptr, "tokens"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        boxes.shown.clear();
        // Only a refusal shows a box, so only then is its answer queued.
        if (c.refusal)
            boxes.Queue(platform::vbOK);
        ClickAt(c.at.first, c.at.second);
        if (c.refusal) {
            // A refusal opens no editor and shows exactly one information box with the refusal's
            // text.
            EXPECT_TRUE(calls.empty());
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].prompt, c.refusal);
            EXPECT_EQ(boxes.shown[0].style, platform::vbInformation);
        } else {
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_EQ(calls, std::vector<EditorCall>{c.call});
        }
    }
    // Inside the centre but over none of its areas: nothing.
    calls.clear();
    // Twips 3000 and 4977 are board point (0.5, 0.8295), inside the centre but on no area.
    window->picBoard_MouseDown(vbLeftButton, 0, 3000, 4977);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BoardViewTest, ARealMouseClickOnTheBoardReachesTheSpaceEditor)
{
    const auto [fx, fy] = SpacePoint(12);
    // Board units times the widget's pixel size give a widget-local point; on the 400-pixel board,
    // fx 0.5 gives pixel 200.
    const QPointF at(fx * window->picBoard->width(), fy * window->picBoard->height());
    // A right-button press still reaches EditSpace, so the path from the widget's press event does
    // not insist on the left button.
    QMouseEvent press(QEvent::MouseButtonPress, at, window->picBoard->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->picBoard, &press);
    const std::vector<EditorCall> expected{{"EditSpace", 12}};
    EXPECT_EQ(calls, expected);
}

TEST_F(BoardViewTest, AClickOnASpaceOrCornerEditsItAndTheBoardShowsTheChange)
{
    // The window as the program makes it, with its own editors, which here
    // choose pictures through a scripted browser.
    QueueWelcomeNotNow();
    StartProgram();
    // StartProgram builds the program's own window, so the layout is redone to map board units
    // onto 6000 twips as the fixture does.
    LayOut(6000);
    const QString bus = GamesFolder() + "/Bus.bmp";
    // The browse dialog must return a file that exists, so a real bitmap is copied into the games
    // folder first.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_DATA_DIR) + "/Bus.bmp", bus));
    frmEditSpace::Instance().ImageDialogs.Browse = [&](const QString&, bool) { return bus; };
    // The edit must write this autosave; each case deletes it first so its existence afterwards
    // proves the write.
    const QString autosave = GamesFolder() + "/~AutoSave.dat";

    struct Case {
        const char* what;
        std::pair<float, float> at;
        std::function<QString()> text;
        std::function<void(QDialog&)> edit;
        basPosit::BoardRect area;
    };
    // The user clicks the start of the text, types and clicks OK; the space
    // also gets a picture.
    const auto typeX = [](ElementTextEditor& f, QPoint textTop) {
        f.show();
        QTest::mouseClick(f.picDest, Qt::LeftButton, {}, textTop);
        // The key goes to the editor's window, which passes it to the widget that has focus after
        // the click.
        QTest::keyClick(f.windowHandle(), 'X');
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
    };
    const Case cases[] = {
        {"space 12", SpacePoint(12), [] { return basPosit::Spaces(12).TextAll(); },
         [&](QDialog& d) {
             auto& f = static_cast<frmEditSpace&>(d);
             EXPECT_EQ(f.Working().Index, 12);
             // Ticking the box makes OK take the picture that the scripted browse returns; the
             // checks after the loop expect Bus.bmp.
             QTest::mouseClick(f.chkIncludeImage, Qt::LeftButton);
             typeX(f, {26, 190});
         },
         basPosit::SpaceRects[0][12]},
        {"corner 1", CornerPoint(1), [] { return basPosit::Corners(1).TextAll(0); },
         [&](QDialog& d) {
             auto& f = static_cast<frmEditCorner&>(d);
             EXPECT_EQ(f.Working().Index, 1);
             typeX(f, {103, 181});
         },
         {0.0f, basPosit::kRingInnerFar, basPosit::kRingInner, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = c.text();
        QFile::remove(autosave);
        // Cleared so that SomethingChanged being true afterwards can only come from this edit.
        GameFile::SetSomethingChanged(false);
        const auto shown = [&] {
            const QImage& board = window->picBoard->Image();
            // Board units times the picture's pixel size; the -1 keeps QRect's inclusive
            // bottom-right off the next rectangle. For example X1 0.1 and X2 0.2 on 400 pixels
            // copy columns 40 to 79.
            return board.copy(QRect(QPoint(vb::CLng(c.area.X1 * board.width()), vb::CLng(c.area.Y1 * board.height())),
                                    QPoint(vb::CLng(c.area.X2 * board.width()) - 1,
                                           vb::CLng(c.area.Y2 * board.height()) - 1)));
        };
        const QImage old = shown();
        // The queued action runs when the click opens the editor modally, and drives the dialog it
        // is given.
        modals.Queue(c.edit);
        ClickAt(c.at.first, c.at.second);
        EXPECT_EQ(c.text(), "X" + before);
        EXPECT_TRUE(GameFile::SomethingChanged);
        ASSERT_TRUE(QFileInfo::exists(autosave));
        QFile saved(autosave);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        // The autosave holds the new text after a quote, with each CRLF written as the two
        // characters \n.
        EXPECT_TRUE(QString::fromUtf8(saved.readAll()).contains("\"X" + QString(before).replace("\r\n", "\\n")));
        // The board shows the element as the model now holds it.
        const QImage edited = shown();
        EXPECT_NE(edited, old);
        window->Redraw();
        // A full redraw gives the same pixels, so the click already left the board as the model
        // now draws.
        EXPECT_EQ(shown(), edited);
    }
    // The space's picture has its thumbnail, built for the board.
    const QString thumb = basPosit::Spaces(12).Image().Thumbname();
    // The thumbnail is built from the new picture while the board redraws.
    EXPECT_TRUE(QFileInfo::exists(thumb)) << thumb.toStdString();
    EXPECT_EQ(basPosit::Spaces(12).Image().FullPath(), bus);
    // No step of either edit showed a message box.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BoardViewTest, TheTipOfEachElement)
{
    struct Case {
        std::pair<float, float> at;
        const char* tip;
        bool armed;
        // The hint box quotes differently from the tip and breaks the line after "Click to edit".
        const char* hint;   // the hint box's text; nullptr when the element sets none
    };
    const Case cases[] = {
        {SpacePoint(12), "Click to edit \"Navy Property #2\"", true, "Click to edit\n'Navy Property #2'"},
        {SpacePoint(1), "Click to edit \"Utility Company\"", true, "Click to edit\n'Utility Company'"},
        {SpacePoint(24), "'Lottery' cannot be edited", true, nullptr},
        {SpacePoint(10), "'Lottery' cannot be edited", true, nullptr},
        {SpacePoint(17), "'News' cannot be edited", true, nullptr},
        {SpacePoint(3), "'News' cannot be edited", true, nullptr},
        {CornerPoint(0), "Click to edit 'Start'", true, "Click to edit\n\"Start\""},
        {CornerPoint(1), "Click to edit 'Lose Turn'", true, "Click to edit\n\"Lose Turn\""},
        {CornerPoint(2), "Click to edit 'Free Space'", true, "Click to edit\n\"Free Space\""},
        {CornerPoint(3), "'Fate!' cannot be edited", false, nullptr},
        {AreaPoint(1), "Click to edit Titles", true, "Click to edit\nTitles"},
        {AreaPoint(3), "Click to edit 'Good News'", true, "Click to edit\nGood News"},
        {AreaPoint(4), "Click to edit 'Bad News'", true, "Click to edit\nBad News"},
        {AreaPoint(5), "Click to edit Money", true, "Click to edit\nMoney"},
        {AreaPoint(6), "Click to edit Tokens", true, "Click to edit\nTokens"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        // A marker text that shows whether the hover wrote a hint.
        window->txtToolTip->setText(QStringLiteral("before"));
        HoverAt(c.at.first, c.at.second);
        EXPECT_EQ(window->m_sBoardTip, c.tip);
        EXPECT_EQ(window->picBoard->toolTip(), c.tip);
        // An armed timer starts its first phase at 1000; Fate alone leaves it at 0 and off, while
        // the other refusals arm it.
        EXPECT_EQ(Timer().Interval(), c.armed ? 1000 : 0);
        EXPECT_EQ(Timer().Enabled(), c.armed);
        EXPECT_EQ(window->txtToolTip->text(), c.hint ? c.hint : "before");
        // Hovering sets the hint's text, and the hint box is still hidden after each hover.
        EXPECT_TRUE(window->txtToolTip->isHidden());
    }
}

TEST_F(BoardViewTest, TheHintBoxIsPlacedBesideTheMouse)
{
    // Twips in the window; the box is 1575 x 615.
    struct Case {
        std::pair<float, float> at;
        bool rightSide, bottomSide, leftOfMouse;
    };
    const Case cases[] = {
        {SpacePoint(12), false, false, false},
        {SpacePoint(2), false, true, false},     // bottom side: at the board's foot
        {SpacePoint(25), true, false, false},    // right side: against the board's right edge
        {CornerPoint(0), false, false, true},    // Start: left of the mouse
        {CornerPoint(2), false, false, false},
        {AreaPoint(5), false, false, false},
    };
    for (const Case& c : cases) {
        const float x = TwX(c.at.first), y = TwY(c.at.second);
        SCOPED_TRACE(x);
        window->picBoard_MouseMove(0, 0, x, y);
        // Worked: the box goes 120 twips right of the mouse, so x 3000 gives left 3120. On the
        // right side it is pushed back to 6000 − 1575 = 4425, and for Start it ends at the mouse,
        // so left is x − 1575.
        const float left = c.rightSide ? 6000 - 1575 : c.leftOfMouse ? x - 1575 : x + 120;
        // 420 twips below the mouse, or on the bottom side fixed at 6000 − 240 = 5760.
        const float top = c.bottomSide ? 6000 - 240 : y + 420;
        // Twips are rounded to the nearest whole twip before the conversion to pixels.
        EXPECT_EQ(window->txtToolTip->geometry(),
                  QRect(FormHelpers::PixelsX(vb::Nearest(left)), FormHelpers::PixelsY(vb::Nearest(top)),
                        FormHelpers::PixelsX(1575), FormHelpers::PixelsY(615)));
    }
}

TEST_F(BoardViewTest, TheTipTimersTwoPhases)
{
    const auto [fx, fy] = SpacePoint(12);
    HoverAt(fx, fy);
    ASSERT_EQ(Timer().Interval(), 1000);
    ASSERT_TRUE(Timer().Enabled());
    // The toolbar gets a tip so the second phase can be seen clearing it too.
    window->imgToolBar->setToolTip(QStringLiteral("Print"));

    // A tick at 1000 switches the timer to 7000 and keeps it running; the tip stays.
    window->Timer1_Timer();   // the first phase ends: the second begins
    EXPECT_EQ(Timer().Interval(), 7000);
    EXPECT_TRUE(Timer().Enabled());
    EXPECT_EQ(window->picBoard->toolTip(), "Click to edit \"Navy Property #2\"");

    // The same position again changes nothing: the second phase runs on.
    HoverAt(fx, fy);
    EXPECT_EQ(Timer().Interval(), 7000);

    // The tick at 7000 stops the timer and empties both widgets' tips.
    window->Timer1_Timer();   // the second phase ends: both tips are cleared
    EXPECT_FALSE(Timer().Enabled());
    EXPECT_EQ(window->picBoard->toolTip(), "");
    EXPECT_EQ(window->imgToolBar->toolTip(), "");
    // The remembered text survives the clearing.
    EXPECT_EQ(window->m_sBoardTip, "Click to edit \"Navy Property #2\"");
    EXPECT_TRUE(window->txtToolTip->isHidden());

    // One pixel further sets the tip again and starts a new first phase.
    window->picBoard_MouseMove(0, 0, TwX(fx) + 15, TwY(fy));
    EXPECT_EQ(window->picBoard->toolTip(), "Click to edit \"Navy Property #2\"");
    EXPECT_EQ(Timer().Interval(), 1000);
    EXPECT_TRUE(Timer().Enabled());
}

TEST_F(BoardViewTest, OverNothingTheTipAndTimerAreLeftAsTheyAre)
{
    const auto [fx, fy] = SpacePoint(12);
    HoverAt(fx, fy);
    window->Timer1_Timer();
    // Over no element the move touches neither the tip nor the running second phase.
    window->picBoard_MouseMove(0, 0, 3000, 4977);   // the centre, over no area
    EXPECT_TRUE(Hover().bInCentre);
    EXPECT_EQ(window->picBoard->toolTip(), "Click to edit \"Navy Property #2\"");
    EXPECT_EQ(Timer().Interval(), 7000);
    EXPECT_TRUE(Timer().Enabled());
    EXPECT_TRUE(window->txtToolTip->isHidden());
}

TEST_F(BoardViewTest, WithToolTipsOffTheTimerStops)
{
    ASSERT_TRUE(window->ToolTipsOn());
    // Menu item 6 toggles tool tips; a second click turns them back on.
    window->mnuView_Click(6);
    EXPECT_FALSE(window->ToolTipsOn());
    const auto [fx, fy] = SpacePoint(12);
    HoverAt(fx, fy);
    // With tips off the tip text is still set, but the timer is not armed.
    EXPECT_EQ(window->picBoard->toolTip(), "Click to edit \"Navy Property #2\"");
    EXPECT_EQ(Timer().Interval(), 0);
    EXPECT_FALSE(Timer().Enabled());
    window->mnuView_Click(6);
    EXPECT_TRUE(window->ToolTipsOn());
}

TEST_F(BoardViewTest, ATimerTickAtAnUnexpectedIntervalEndsTheProgram)
{
    // Lets the box for the error be recorded instead of treated as unexpected.
    boxes.allowUnexpected = true;
    // 500 is neither phase's interval, so the tick takes its error path, shows a box and throws
    // ProgramEnded.
    Timer().LetInterval(500);
    EXPECT_THROW(window->Timer1_Timer(), platform::ProgramEnded);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.endsWith("Unexpected Interval in frmQRIM!Timer1_Timer"));
    // Back to 0, the value the unarmed timer shows in the tests above.
    Timer().LetInterval(0);
}

TEST_F(BoardViewTest, LayoutForTheWindowsSizeAndTheZoom)
{
    // Sizes of the window's inside under the menu bar, in twips (15 to the
    // pixel).
    struct Case {
        int width, height;
        int16_t zoomIndex;
        int side;   // the board with the scroll bars
        const char* what;
    };
    // Every case fits side = min(width − 240, height − 1200), never below 1800. For example 12240
    // × 9000 gives min(12000, 7800) = 7800, and 3000 × 2700 gives 1500, raised to 1800.
    const Case cases[] = {
        {12240, 13200, 0, 12000, "square window"},
        {12240, 9000, 0, 7800, "the height limits the board"},
        {9240, 13200, 0, 9000, "the width limits the board"},
        {6240, 13200, 1, 6000, "zoom 2 takes the scroll bars off the board"},
        {6240, 13200, 3, 6000, "zoom 4"},
        {3000, 2700, 0, 1800, "too low: the board keeps 1800 twips"},
        {3000, 2700, 2, 1800, "too low at zoom 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SizeInside(c.width, c.height);
        // InsideSize is in pixels, 15 twips each.
        ASSERT_EQ(window->InsideSize(), QSize(c.width / 15, c.height / 15));
        window->mnuZoom_Click(c.zoomIndex);
        const bool scroll = c.zoomIndex > 0;
        // When zoomed, the 240 twips for the scroll bars come off the view; at side 6000 this
        // gives 5760 twips, 384 pixels.
        const int view = scroll ? c.side - 240 : c.side;
        using FormHelpers::PixelsX;
        using FormHelpers::PixelsY;
        // The board sits 390 twips down, under the menu bar.
        EXPECT_EQ(window->picBoard->geometry(), QRect(0, PixelsY(390), PixelsX(view), PixelsY(view)));
        EXPECT_EQ(window->BoardPicture().WidthPx(), PixelsX(view));
        EXPECT_EQ(window->hscrl->isHidden(), !scroll);
        EXPECT_EQ(window->vscrl->isHidden(), !scroll);
        EXPECT_EQ(window->hscrl->geometry(), QRect(0, PixelsY(390 + view), PixelsX(view), PixelsY(255)));
        EXPECT_EQ(window->vscrl->geometry(), QRect(PixelsX(view), PixelsY(390), PixelsX(255), PixelsY(view)));
        // Five buttons share the side less 480 twips of gaps; at side 12000, (12000 − 480) / 5 =
        // 2304, and button i starts at 2424 × i + 120.
        const int w = static_cast<int>(vb::Nearest((c.side - 480) / 5.0));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(window->cmd[static_cast<size_t>(i)]->geometry(),
                      QRect(PixelsX((w + 120) * i + 120), PixelsY(390 + c.side + 120), PixelsX(w), PixelsY(495)))
                << i;
        // The scale is the view's pixels times the zoom; zoom 2 on a 384-pixel view gives 768.
        EXPECT_EQ(basPosit::BoardScale, static_cast<float>(PixelsX(view) * (c.zoomIndex + 1)));
        EXPECT_EQ(basPosit::BoardViewWidth, PixelsX(view));
    }
}

TEST_F(BoardViewTest, ScrollBarsSlideTheZoomedBoard)
{
    window->mnuZoom_Click(1);   // zoom 2: a view of 5760 twips, 384 pixels
    ASSERT_EQ(window->picBoard->width(), 384);
    struct Case {
        int h, v;
        int32_t offsetX, offsetY;
    };
    // Worked: the offset is −(value / 100) × view pixels × (zoom − 1); at zoom 2, a value of 50
    // gives −192 and 25 gives −96.
    const Case cases[] = {{0, 0, 0, 0}, {100, 100, -384, -384}, {50, 0, -192, 0}, {0, 25, 0, -96}};
    for (const Case& c : cases) {
        window->hscrl->setValue(c.h);
        window->vscrl->setValue(c.v);
        EXPECT_EQ(basPosit::GetOffsetX(), c.offsetX) << c.h;
        EXPECT_EQ(basPosit::GetOffsetY(), c.offsetY) << c.v;
    }
    // Both bars at their maximum: the board point (1, 1) is the view's
    // bottom-right corner, so the last pixel of the view is corner 0.
    window->hscrl->setValue(100);
    window->vscrl->setValue(100);
    // Scale 768 times 1, plus the offset −384, gives 384, the view's far edge.
    EXPECT_EQ(basPosit::PosPixelX(1), 384);
    EXPECT_EQ(basPosit::PosPixelY(1), 384);
    // 5759 twips is the view's last pixel (5759 / 15 ≈ 383.9), which lies in corner 0.
    window->WhatIsMouseOver(5759, 5759);
    EXPECT_EQ(Hover().iCorner, 0);
    window->WhatIsMouseOver(0, 0);   // the view's top-left is the board's middle
    // The board's middle may fall on a centre area or on none, but never on a space or corner.
    EXPECT_TRUE(Hover().bInCentre || Hover().bAny);
    EXPECT_EQ(Hover().iSpace, -1);
    EXPECT_EQ(Hover().iCorner, -1);

    // At zoom 4 the whole bar slides three views.
    window->mnuZoom_Click(3);
    // The horizontal bar stays at 100 across the zoom change, so at zoom 4 the offset is three
    // views.
    EXPECT_EQ(basPosit::GetOffsetX(), -3 * 384);
}

TEST_F(BoardViewTest, OnlyTheSpacesInTheViewAreShowing)
{
    window->mnuZoom_Click(1);
    const int topLeft = 14, bottomRight = 0;
    // At offset 0 the view shows the board's top-left quarter, so space 14 shows and space 0 does
    // not; at the maximum it is the other way round.
    window->hscrl->setValue(0);
    window->vscrl->setValue(0);
    EXPECT_TRUE(basPosit::Spaces(topLeft).IsShowing);
    EXPECT_FALSE(basPosit::Spaces(bottomRight).IsShowing);
    window->hscrl->setValue(100);
    window->vscrl->setValue(100);
    EXPECT_FALSE(basPosit::Spaces(topLeft).IsShowing);
    EXPECT_TRUE(basPosit::Spaces(bottomRight).IsShowing);
}

TEST_F(BoardViewTest, BackToZoomOneHidesTheScrollBarsAndTheOffsets)
{
    window->mnuZoom_Click(2);
    window->hscrl->setValue(100);
    window->vscrl->setValue(60);
    ASSERT_LT(basPosit::GetOffsetX(), 0);
    // Zoom 1 clears the offsets even though the bars were left at 100 and 60.
    window->mnuZoom_Click(0);
    EXPECT_TRUE(window->hscrl->isHidden());
    EXPECT_TRUE(window->vscrl->isHidden());
    EXPECT_EQ(basPosit::GetOffsetX(), 0);
    EXPECT_EQ(basPosit::GetOffsetY(), 0);
    EXPECT_EQ(window->picBoard->width(), 400);
    // The scale at zoom 1 is the view's own 400 pixels.
    EXPECT_EQ(basPosit::BoardScale, 400.0f);
}

TEST_F(BoardViewTest, TheBoardIsDrawnIntoItsPictureAndPaintingOnlyCopiesIt)
{
    window->Redraw();
    const QImage shown = window->picBoard->Image();
    ASSERT_EQ(shown.size(), QSize(400, 400));
    const QColor middle = shown.pixelColor(200, 200);
    // Pixel 398 lies inside the bottom-right corner; its colour must differ from the middle's for
    // the comparisons below to mean anything.
    const QColor lastCorner = shown.pixelColor(398, 398);
    EXPECT_NE(middle, lastCorner);

    // At zoom 2 with both bars at their maximum the view shows the board's
    // bottom-right quarter, twice as large.
    window->mnuZoom_Click(1);
    window->hscrl->setValue(100);
    window->vscrl->setValue(100);
    const QImage zoomed = window->picBoard->Image();
    ASSERT_EQ(zoomed.size(), QSize(384, 384));
    // At scale 768 with offset −384, view pixel 1 is board pixel 385 of 768, about the middle;
    // pixel 381 is 765 of 768, the same spot as 398 on the 400-pixel board.
    EXPECT_EQ(zoomed.pixelColor(1, 1), middle);
    EXPECT_EQ(zoomed.pixelColor(381, 381), lastCorner);
    window->mnuZoom_Click(0);

    // A repaint needs no rent table: it draws nothing, it copies. (The
    // first grab delivers the window's pending resize, which redraws.)
    window->grab();
    // Removing the rent table would make any real drawing fail or warn, so no box and an unchanged
    // key show that painting only copied the picture.
    ASSERT_TRUE(QFile::remove(ProgramFolder() + "/Rents.dat"));
    const qint64 key = ShownBoardKey();
    // Converted to the picture's own format so that the comparison checks pixels, not formats.
    const QImage painted = window->picBoard->grab().toImage().convertToFormat(shown.format());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ShownBoardKey(), key);
    EXPECT_EQ(painted, window->picBoard->Image());
}

// A redraw of the same size draws into the pixels the window shows, not into
// a fresh copy of them; a copy taken earlier keeps what it showed.
TEST_F(BoardViewTest, ARedrawDrawsTheShownPixelsWhereTheyAre)
{
    window->Redraw();
    const uchar* pixels = window->picBoard->Image().constBits();
    const qint64 key = ShownBoardKey();
    window->Redraw();
    // The same buffer address shows that the drawing went into the existing pixels.
    EXPECT_EQ(window->picBoard->Image().constBits(), pixels);
    // The key changes anyway, so every redraw is marked as a new drawing even when its memory is
    // reused.
    EXPECT_NE(ShownBoardKey(), key);

    // Takes a copy that shares the current picture, so the check below can show it is not drawn
    // over.
    const QImage before = window->picBoard->Image();
    const QColor middle = before.pixelColor(200, 200);
    // Zoom 2 changes the size to 384 pixels, so the window draws into new pixels and the old copy
    // keeps its middle colour.
    window->mnuZoom_Click(1);
    EXPECT_EQ(before.pixelColor(200, 200), middle);
    EXPECT_NE(window->picBoard->Image(), before);
    window->mnuZoom_Click(0);
}

TEST_F(BoardViewTest, CornerPicturesAreDrawnOnceTheWindowShows)
{
    // The Fate corner's fixed picture, in the top-right corner.
    const QPoint fate(368, 32);
    // Before the window shows, this pixel does not yet have the corner picture.
    const QColor hidden = window->picBoard->Image().pixelColor(fate);
    window->show();
    EXPECT_NE(window->picBoard->Image().pixelColor(fate), hidden);
    // Hidden again so that no later test starts with a shown window.
    window->hide();
}

TEST_F(BoardViewTest, ARedrawWhileRedrawsAreSuppressedDoesNothing)
{
    const qint64 key = ShownBoardKey();
    window->m_bSuppressRedraw = true;
    window->Redraw();
    EXPECT_EQ(ShownBoardKey(), key);
    window->m_bSuppressRedraw = false;
    window->Redraw();
    EXPECT_NE(ShownBoardKey(), key);
}

// Counts the boxes and, while one is up, runs what a window event would.
struct BoxDuringRedraw final : platform::MessageBoxService {
    // Records the prompt, then runs the hook while the box would be up, and always answers OK.
    int32_t Show(const QString& prompt, int32_t, const QString&) override
    {
        prompts.push_back(prompt);
        if (during)
            during();
        return platform::vbOK;
    }
    std::vector<QString> prompts;
    std::function<void()> during;
};

TEST_F(BoardViewTest, APicturesWarningIsShownOnceEvenWhenTheBoardIsRedrawnMeanwhile)
{
    // A space picture that exists but cannot be read: the redraw meets it
    // while it builds the thumbnail.
    auto warningsOfOneRedraw = [&](const QString& name, bool redrawDuringBox) {
        // The file exists but holds text, so building the thumbnail fails and warns.
        const QString path = WriteFile(GamesFolder() + "/" + name, "not a picture");
        basPosit::Spaces(5).SetImagePath(path);
        BoxDuringRedraw service;
        int nested = 0;
        if (redrawDuringBox)
            service.during = [&] {
                ++nested;
                window->Redraw();
            };
        // The counting service replaces the fixture's boxes for this redraw and is swapped back
        // before the checks.
        platform::SetMessageBoxService(&service);
        window->Redraw();
        service.during = nullptr;
        const size_t first = service.prompts.size();
        // A second redraw of the same bad picture must not warn again.
        window->Redraw();
        platform::SetMessageBoxService(&boxes);
        EXPECT_EQ(service.prompts.size(), first) << "a later redraw stays silent";
        EXPECT_EQ(nested > 0, redrawDuringBox);
        return first;
    };
    const size_t plain = warningsOfOneRedraw("bad1.bmp", false);
    ASSERT_GE(plain, 1u);
    // A redraw nested inside the box adds no warnings, so the count equals the plain run's.
    EXPECT_EQ(warningsOfOneRedraw("bad2.bmp", true), plain);
}

} // namespace
