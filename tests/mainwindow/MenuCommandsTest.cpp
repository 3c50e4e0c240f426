// The main window's commands: the menus as they stand, the toolbar's hit
// test, frame, tips and commands, the command buttons, the edit operations,
// the refusals, and New, Open, Save, Save As and Exit.

#include "CommandsFixture.h"

#include "foundation/basCommon.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/SafeFile.h"
#include "platform/vbrt.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using namespace testsupport;

namespace {

// Tests on a started main window, using the base fixture's recorded editor calls, message boxes
// and file dialogs, whose answers are queued before each action.
class MenuCommandsTest : public CommandsTest {
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        // Every test here starts from this 6000-wide layout; board positions such as the hover
        // point (5000, 3000) depend on it.
        LayOut(6000);
    }

    // A game of the games folder, copied from the sample games.
    QString SampleGame(const QString& name) const
    {
        const QString path = GamesFolder() + "/" + name;
        // Removed first because QFile::copy will not overwrite; every sample name gets the same
        // Generic.gam content, so names like "Plain" and "Plain.gam" differ only by name.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QStringLiteral(VELMORA_DATA_DIR) + "/Generic.gam", path));
        return path;
    }

    // Presses and releases the mouse on toolbar pixel (x, y).
    void ToolbarClick(int x, int y = 12)
    {
        // Pixels become twips at 15 per pixel; the default y of 12 lies inside the faces, which
        // cover rows 2 to 23.
        window->imgToolBar_MouseDown(vbLeftButton, 0, x * 15.0f, y * 15.0f);
        window->imgToolBar_MouseUp(vbLeftButton, 0, x * 15.0f, y * 15.0f);
    }
};

// One expected menu entry; a caption of "-" stands for a separator.
struct Item {
    const char* caption;
    bool visible;
};

void ExpectItems(const char* menu, std::span<QAction* const> actions, std::initializer_list<Item> items)
{
    // The counts must match before indexing; ASSERT returns from this helper only, so the calling
    // test carries on.
    ASSERT_EQ(actions.size(), items.size()) << menu;
    size_t i = 0;
    for (const Item& item : items) {
        SCOPED_TRACE(std::string(menu) + " " + std::to_string(i));
        const QAction* a = actions[i++];
        // A separator's text is not compared, only that it is a separator.
        if (QString::fromLatin1(item.caption) == "-")
            EXPECT_TRUE(a->isSeparator());
        else
            EXPECT_EQ(a->text(), item.caption);
        EXPECT_EQ(a->isVisible(), item.visible);
        // No item carries a keyboard shortcut.
        EXPECT_TRUE(a->shortcut().isEmpty());
    }
}

TEST_F(MenuCommandsTest, TheMenusCaptionsAndHiddenItems)
{
    ExpectItems("top", window->mnuTop, {{"&File", true}, {"&View", true}, {"&Help", true}});
    ExpectItems("File", window->mnuFile,
                {{"&New...", true}, {"New Geme &Wizard", false}, {"&Open...", true}, {"&Save", true},
                 {"Save &As...", true}, {"-", true}, {"P&rinter Setup", true}, {"&Print...", true}, {"-", true},
                 {"E&xit", true}});
    ExpectItems("View", window->mnuView,
                {{"&Zoom...", true}, {"&Money", true}, {"&Good News", true}, {"&Bad News", true}, {"&Token", true},
                 {"-", true}, {"&Tool Tips", false}, {"-", false}, {"&Setup", false}, {"&About...", false}});
    ExpectItems("Zoom", window->mnuZoom, {{"&1X", true}, {"&2X", true}, {"&3X", true}, {"&4X", true}});
    ExpectItems("Help", window->mnuHelp,
                {{"&About...", true}, {"A&ssembly Instructions", true}, {"&Print Instruction Manual", false}});
    EXPECT_EQ(window->mnuPopup->text(), "&PlaceHolder");
    EXPECT_FALSE(window->mnuPopup->isVisible());
    // Item 6, Tool Tips, is checked even though it is hidden.
    EXPECT_TRUE(window->mnuView[6]->isChecked());
    EXPECT_NE(window->mnuView[0]->menu(), nullptr);   // Zoom opens a submenu

    // Buttons 0 to 4 in order; all but Print keep the ampersand of the menu item they mirror.
    const char* captions[5] = {"&Money", "&Good News", "&Bad News", "Print", "E&xit"};
    for (int i = 0; i < 5; ++i) {
        const QPushButton& b = *window->cmd[static_cast<size_t>(i)];
        EXPECT_EQ(b.text(), captions[i]);
        EXPECT_TRUE(b.font().bold());
        EXPECT_EQ(b.font().pointSizeF(), 9.75);
    }
}

TEST_F(MenuCommandsTest, ToolbarHitTestAtTheEdgesOfTheFaces)
{
    struct Case {
        float x, y;   // twips
        int hit;
        const char* what;
    };
    // Twips become pixels by dividing by 15 and rounding half to even: 1057 / 15 = 70.47 gives 70,
    // inside Save, while 1058 / 15 = 70.53 gives 71, in the gap up to 76 before Print. Faces span
    // columns 2 to 297 and rows 2 to 23.
    const Case cases[] = {
        {2 * 15, 12 * 15, 0, "left edge of New"},
        {1 * 15, 12 * 15, -1, "left of New"},
        {70 * 15, 12 * 15, 2, "x = 70 is still Save"},
        {71 * 15, 12 * 15, -1, "between Save and Print"},
        {76 * 15, 12 * 15, -1, "between Save and Print"},
        {77 * 15, 12 * 15, 3, "x = 77 is already Print"},
        {80 * 15, 0, -1, "y = 0"},
        {80 * 15, 1 * 15, -1, "y = 1"},
        {80 * 15, 2 * 15, 3, "y = 2"},
        {80 * 15, 23 * 15, 3, "y = 23"},
        {80 * 15, 24 * 15, -1, "y = 24"},
        {80 * 15, 25 * 15, -1, "y = 25"},
        {178 * 15, 12 * 15, 7, "tokens"},
        {297 * 15, 12 * 15, 11, "right edge of 4X"},
        {298 * 15, 12 * 15, -1, "right of 4X"},
        {305 * 15, 12 * 15, -1, "the thirteenth position is no button"},
        {1057, 12 * 15, 2, "70.47 pixels round to 70"},
        {1057.5f, 12 * 15, 2, "70.5 pixels round to the even 70"},
        {1058, 12 * 15, -1, "70.53 pixels round to 71"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first argument is the mouse button held; 0 means none.
        EXPECT_EQ(window->WhichButton(0, c.x, c.y), c.hit);
    }
    // A half pixel rounds to the even neighbour: 22.5 is row 22, 23.5 row 24.
    EXPECT_EQ(window->WhichButton(0, 80 * 15, 22.5f * 15), 3);
    // 23.5 rounds to 24, one row below the last row of the faces.
    EXPECT_EQ(window->WhichButton(0, 80 * 15, 23.5f * 15), -1);
}

TEST_F(MenuCommandsTest, TheHoverFrameLooksRaisedOrPressed)
{
    window->InitButtonPositions();
    const int32_t white = 0xFFFFFF, grey = 0x808080;
    LineControl* lines[4] = {window->linButTop, window->linButLeft, window->linButRight, window->linButBottom};
    for (LineControl* line : lines)
        ASSERT_TRUE(line->isHidden());

    // Before any move nothing is hovered, and every frame line starts hidden.
    EXPECT_EQ(window->m_iHoverButton, -1);
    ASSERT_EQ(window->WhichButton(0, 3 * 15, 10 * 15), 0);   // the first move onto New draws its frame
    EXPECT_FALSE(window->linButTop->isHidden());

    ASSERT_EQ(window->WhichButton(0, 50 * 15, 10 * 15), 2);   // Save, no button held
    // Save's face covers pixels 48 to 70 across and 2 to 23 down; the line ends are in twips, so
    // left is 48 * 15 = 720.
    const float left = 48 * 15, right = 70 * 15, top = 2 * 15, bottom = 23 * 15;
    auto ends = [](const LineControl* l) { return std::vector<float>{l->X1, l->Y1, l->X2, l->Y2}; };
    EXPECT_EQ(ends(window->linButTop), (std::vector<float>{left, top, right, top}));
    EXPECT_EQ(ends(window->linButLeft), (std::vector<float>{left, top, left, bottom}));
    EXPECT_EQ(ends(window->linButRight), (std::vector<float>{right, top, right, bottom}));
    EXPECT_EQ(ends(window->linButBottom), (std::vector<float>{left, bottom, right, bottom}));
    // The top line spans 70 - 48 + 1 = 23 pixels and is one pixel thick; the right line spans 23 -
    // 2 + 1 = 22 pixels down.
    EXPECT_EQ(window->linButTop->geometry(), QRect(48, 2, 23, 1));
    EXPECT_EQ(window->linButRight->geometry(), QRect(70, 2, 1, 22));
    for (LineControl* line : lines)
        EXPECT_FALSE(line->isHidden());
    // Raised means light top and left with dark right and bottom; a held button swaps the two
    // colours.
    EXPECT_EQ(window->linButTop->BorderColor, white);
    EXPECT_EQ(window->linButLeft->BorderColor, white);
    EXPECT_EQ(window->linButRight->BorderColor, grey);
    EXPECT_EQ(window->linButBottom->BorderColor, grey);
    EXPECT_EQ(window->m_iHoverButton, 2);
    EXPECT_EQ(window->m_iButtonDown, 0);

    // The same face with the left button held redraws the frame as pressed and records the button.
    window->WhichButton(vbLeftButton, 50 * 15, 10 * 15);   // held: pressed
    EXPECT_EQ(window->linButTop->BorderColor, grey);
    EXPECT_EQ(window->linButLeft->BorderColor, grey);
    EXPECT_EQ(window->linButRight->BorderColor, white);
    EXPECT_EQ(window->linButBottom->BorderColor, white);
    EXPECT_EQ(window->m_iButtonDown, vbLeftButton);

    // Leaving every face hides the frame and clears both the hover and the held button.
    window->WhichButton(0, 73 * 15, 10 * 15);   // between faces
    for (LineControl* line : lines)
        EXPECT_TRUE(line->isHidden());
    EXPECT_EQ(window->m_iHoverButton, -1);
    EXPECT_EQ(window->m_iButtonDown, 0);
}

TEST_F(MenuCommandsTest, ToolbarTipsAndTheTimer)
{
    struct Case {
        int x;
        const char* tip;
        const char* hint;
    };
    const Case cases[] = {
        {3, "New Game", "New\nGame"},
        {26, "Open Previous Game", "Existing\nGame"},
        {49, "Save Current Game", "Save\nCurrent Game"},
        {78, "Print", "Print\nDialog"},
        {107, "Edit Money", "Edit\nMoney"},
        {130, "Edit Good News Cards", "Good News\nCards"},
        {153, "Edit Bad News Cards", "Bad News\nCards"},
        {179, "Edit Tokens", "Edit\nTokens"},
        {207, "Zoom 1X", "Zoom\n1X"},
        {230, "Zoom 2X", "Zoom\n2X"},
        {253, "Zoom 3x", "Zoom\n3X"},
        {276, "Zoom 4X", "Zoom\n4X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        // 150 twips is pixel row 10, inside the faces; each x lies within its face.
        window->imgToolBar_MouseMove(0, 0, c.x * 15.0f, 150);
        EXPECT_EQ(window->m_sToolbarTip, c.tip);
        EXPECT_EQ(window->imgToolBar->toolTip(), c.tip);
        EXPECT_EQ(window->txtToolTip->text(), c.hint);
        // The two-line hint is set at once but stays hidden; only Timer1 is armed, with an
        // interval of 1000.
        EXPECT_TRUE(window->txtToolTip->isHidden());
        EXPECT_EQ(window->Timer1->Interval(), 1000);
        EXPECT_TRUE(window->Timer1->Enabled());
    }
    // Off the faces: no tip and the timer stops.
    window->imgToolBar_MouseMove(0, 0, 73 * 15.0f, 150);
    EXPECT_EQ(window->imgToolBar->toolTip(), "");
    EXPECT_EQ(window->Timer1->Interval(), 0);
    EXPECT_FALSE(window->Timer1->Enabled());
}

TEST_F(MenuCommandsTest, AToolbarButtonRunsItsMenuCommandWhenReleasedOnIt)
{
    struct Case {
        int x;
        EditorCall call;
    };
    // Each face makes the same editor call as its menu item: Bad News is deck 1 and tokens pass
    // -1.
    const Case cases[] = {
        {108, {"EditMoney", 0}},
        {131, {"ShowNews", 0}},
        {154, {"ShowNews", 1}},
        {180, {"ShowTokens", -1}},
        {80, {"PrintTest", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        calls.clear();
        ToolbarClick(c.x);
        EXPECT_EQ(calls, std::vector<EditorCall>{c.call});
    }
    // The zoom buttons.
    for (int i = 0; i < 4; ++i) {
        ToolbarClick(208 + 23 * i);
        EXPECT_EQ(window->m_fZoom, i + 1.0f);
    }
    // Back to 1X so the rest of the test runs unzoomed.
    ToolbarClick(208);

    // Dragged off the face before the release: nothing runs.
    calls.clear();
    // 108 is on the Money face; the move to 102 leaves it, so the release is off the pressed face.
    window->imgToolBar_MouseDown(vbLeftButton, 0, 108 * 15, 150);
    EXPECT_EQ(window->m_iButtonDown, vbLeftButton);
    window->imgToolBar_MouseMove(vbLeftButton, 0, 102 * 15, 150);
    window->imgToolBar_MouseUp(vbLeftButton, 0, 102 * 15, 150);
    EXPECT_TRUE(calls.empty());
    // A release with nothing pressed runs nothing either.
    window->imgToolBar_MouseMove(0, 0, 108 * 15, 150);
    window->imgToolBar_MouseUp(vbLeftButton, 0, 108 * 15, 150);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MenuCommandsTest, TheEditOperationsMarkTheGameChangedAndRedraw)
{
    struct Case {
        const char* what;
        std::function<void(frmQRIM&)> op;
        bool redraws;
    };
    const Case cases[] = {
        {"centre", [](frmQRIM& w) { w.EditCenterText(); }, true},
        {"corner", [](frmQRIM& w) { w.EditCornerText(1); }, true},
        {"space", [](frmQRIM& w) { w.EditSpaceText(12); }, true},
        {"money", [](frmQRIM& w) { w.EditMoney(); }, false},
        {"news", [](frmQRIM& w) { w.EditNews(1); }, false},
        {"tokens", [](frmQRIM& w) { w.EditToken(); }, false},
    };
    // An edit operation writes this autosave only when the editor reports a change.
    const QString autosave = GamesFolder() + "/~AutoSave.dat";
    for (const Case& c : cases) {
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (changed ? " changed" : " unchanged"));
            // The no-autosave assertion requires that a changed round's autosave is gone once
            // SomethingChanged is set back to false.
            GameFile::SetSomethingChanged(false);
            ASSERT_FALSE(QFileInfo::exists(autosave));
            // answer is what the faked editor returns: whether the user changed something.
            answer = changed;
            const qint64 key = ShownBoardKey();
            c.op(*window);
            EXPECT_EQ(GameFile::SomethingChanged, changed);
            EXPECT_EQ(QFileInfo::exists(autosave), changed);
            // The board redraws only for text drawn on the board; money, news and tokens change
            // the game but leave the shown board as it was.
            EXPECT_EQ(ShownBoardKey() != key, changed && c.redraws);
        }
    }
}

TEST_F(MenuCommandsTest, EveryWayToTheBadNewsDeckOpensDeckOne)
{
    const std::function<void()> ways[] = {
        [&] { window->cmd_Click(2); },
        [&] { window->mnuView_Click(3); },
        [&] { ToolbarClick(153); },
        [&] {
            const basPosit::BoardRect& r = basPosit::CentreRects[4];
            // The middle of centre rectangle 4, converted to twips, is the board's Bad News deck.
            window->picBoard_MouseDown(vbLeftButton, 0, TwX((r.X1 + r.X2) / 2), TwY((r.Y1 + r.Y2) / 2));
        },
    };
    for (const auto& way : ways) {
        calls.clear();
        way();
        const std::vector<EditorCall> expected{{"ShowNews", 1}};
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(MenuCommandsTest, TheMoneyEditorOpensOnTheNoteLastSelected)
{
    window->cmd_Click(0);
    // moneySelected is the note the faked editor reports as chosen; the second call still opens on
    // 0, the note chosen before it.
    moneySelected = 2;
    window->mnuView_Click(1);
    // -1 reports no choice, so m_iMoneyNote keeps 2 and the third call opens there.
    moneySelected = -1;
    window->EditMoney();
    const std::vector<EditorCall> expected{{"EditMoney", 0}, {"EditMoney", 0}, {"EditMoney", 2}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(window->m_iMoneyNote, 2);
}

TEST_F(MenuCommandsTest, AfterTheTokenChooserEveryTokensThumbnailIsUpToDate)
{
    const QString picture = GamesFolder() + "/pawn.bmp";
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "BMP"));
    // Token 4 gets a 40 by 40 red bitmap and its thumbnail is deleted, so only EditToken can
    // create it again.
    basPosit::Tokens(4).Image().LetFullPath(picture);
    const QString thumb = basPosit::Tokens(4).Image().Thumbname();
    QFile::remove(thumb);
    answer = false;   // nothing changed in the chooser
    window->EditToken();
    EXPECT_TRUE(QFileInfo::exists(thumb));
    EXPECT_FALSE(GameFile::SomethingChanged);
}

TEST_F(MenuCommandsTest, PrintIsRefusedWhileChangesAreUnsaved)
{
    // A name that is not generated, so the later Save writes in place without a file dialog.
    GameFile::m_sGameName = SampleGame("Town.gam");
    GameFile::SetSomethingChanged(true);
    const std::function<void()> ways[] = {
        [&] { window->mnuFile_Click(7); },
        [&] { window->cmd_Click(3); },
        [&] { ToolbarClick(80); },
    };
    for (const auto& way : ways) {
        boxes.shown.clear();
        // Each refusal shows exactly one OK box, queued here as its answer.
        boxes.Queue(platform::vbOK);
        way();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].prompt, "Please save your changes before printing.");
        EXPECT_EQ(boxes.shown[0].style, platform::vbOKOnly);
    }
    // None of the three ways reached the print dialog.
    EXPECT_TRUE(calls.empty());

    // Once saved, the print dialog opens and its answer is kept for the next call.
    window->mnuFile_Click(3);
    ASSERT_FALSE(GameFile::SomethingChanged);
    answer = true;
    window->mnuFile_Click(7);
    EXPECT_TRUE(window->m_bPrintingStarted);
    answer = false;
    window->cmd_Click(3);
    // The first call gets 0, the value before any printing; the second gets 1, the answer kept
    // from the first, and its false answer clears m_bPrintingStarted.
    const std::vector<EditorCall> expected{{"PrintTest", 0}, {"PrintTest", 1}};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(window->m_bPrintingStarted);
}

TEST_F(MenuCommandsTest, PrinterSetupIsRefusedOncePrintingHasStarted)
{
    // A cancelled printer dialog uses up the queued false and shows no box.
    dialogs.printers.push_back(false);   // cancelled: silently nothing
    window->mnuFile_Click(6);
    EXPECT_TRUE(dialogs.printers.empty());
    EXPECT_TRUE(boxes.shown.empty());

    // Once printing has started, the setup is refused with an information box.
    window->m_bPrintingStarted = true;
    boxes.Queue(platform::vbOK);
    window->mnuFile_Click(6);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, "Sorry, but you can't change printers once you have started the printing "
                                     "process.\r\nPlease stop and restart the program before changing printers.");
    EXPECT_EQ(boxes.shown[0].style, platform::vbInformation);
}

TEST_F(MenuCommandsTest, ExitAsksFirstAndThenTheSaveQuestionWhenChangesArePending)
{
    GameFile::m_sGameName = SampleGame("Town.gam");
    GameFile::SetSomethingChanged(true);

    boxes.Queue(platform::vbNo);   // not certain: nothing happens
    window->mnuFile_Click(9);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, "Are you certain you want to exit Velmora at this time?");
    EXPECT_EQ(boxes.shown[0].style, platform::vbQuestion | platform::vbYesNo);

    boxes.Queue(platform::vbYes);
    boxes.Queue(platform::vbCancel);   // the save question: the program stays
    window->mnuFile_Click(9);
    // Three boxes so far: the first No, then Yes and the Save Changes question.
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[2].title, "Save Changes");

    boxes.Queue(platform::vbYes);
    boxes.Queue(platform::vbNo);   // drop the changes: the program ends
    // The program's end comes out as a ProgramEnded exception after two more boxes, and the log
    // closes with the normal termination line.
    EXPECT_THROW(window->mnuFile_Click(9), platform::ProgramEnded);
    EXPECT_EQ(boxes.shown.size(), 5u);
    EXPECT_TRUE(ReadLog().endsWith("Normal Termination\r\n"));
}

TEST_F(MenuCommandsTest, TheExitButtonClosesWithoutTheExitQuestion)
{
    GameFile::m_sGameName = SampleGame("Town.gam");
    GameFile::SetSomethingChanged(true);
    boxes.Queue(platform::vbCancel);
    // Button 4 skips the certainty question, so the first box is already Save Changes; with
    // nothing changed it ends at once without any box.
    window->cmd_Click(4);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Save Changes");

    GameFile::SetSomethingChanged(false);
    EXPECT_THROW(window->cmd_Click(4), platform::ProgramEnded);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(MenuCommandsTest, SaveOfAGameUnderItsGeneratedNameIsASaveAs)
{
    struct Case {
        const char* name;
        bool asks;
    };
    // Game12, game12 and even GAMEBOARD count as generated names and ask for a new one; Town.gam
    // is saved in place.
    const Case cases[] = {{"Game12.gam", true}, {"game12.gam", true}, {"GAMEBOARD.gam", true}, {"Town.gam", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = GamesFolder() + "/" + c.name;
        QFile::remove(path);
        GameFile::m_sGameName = path;
        dialogs.fileRequests.clear();
        if (c.asks)
            dialogs.files.push_back(std::nullopt);   // cancelled
        window->mnuFile_Click(3);
        EXPECT_EQ(dialogs.fileRequests.size(), c.asks ? 1u : 0u);
        // A cancelled dialog writes nothing and keeps the name as it was.
        EXPECT_EQ(QFileInfo::exists(path), !c.asks);
        EXPECT_EQ(GameFile::m_sGameName, path);
    }
}

TEST_F(MenuCommandsTest, SaveAsSavesUnderTheChosenNameAndShowsIt)
{
    const QString chosen = GamesFolder() + "/Harbour.gam";
    dialogs.files.push_back(chosen);
    window->mnuFile_Click(4);
    EXPECT_TRUE(QFileInfo::exists(chosen));
    EXPECT_EQ(GameFile::m_sGameName, chosen);
    EXPECT_EQ(window->windowTitle(), "Velmora: " + chosen);
}

TEST_F(MenuCommandsTest, SaveAsWritesANameWithoutExtensionAsAGameThatOpenFinds)
{
    // vbCrLf joins the two lines of the replace question.
    const QString kQuestion = " already exists." + vb::vbCrLf + "Do you want to replace it?";
    struct Case {
        const char* typed;
        const char* written;        // nullptr: nothing is written
        const char* question;       // the file the replace question names, or nullptr
        int answer;
    };
    // A name without an extension gets .gam added, while one with any extension, even .txt, is
    // kept. The question names the file actually written, so typed Town asks about Town.gam.
    const Case cases[] = {
        {"Strassenbuehl", "Strassenbuehl.gam", nullptr, 0},
        {"Harbour.gam", "Harbour.gam", nullptr, 0},
        {"Notes.txt", "Notes.txt", nullptr, 0},
        {"Town", "Town.gam", "Town.gam", platform::vbYes},
        {"Town", nullptr, "Town.gam", platform::vbNo},
        {"Town.gam", "Town.gam", "Town.gam", platform::vbYes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.question ? c.answer == platform::vbYes ? ", replaced" : ", kept" : ""));
        const QString typed = GamesFolder() + "/" + c.typed;
        QFile::remove(typed);
        if (c.written)
            QFile::remove(GamesFolder() + "/" + c.written);
        // Town.gam is created anew each round, so every Town case meets an existing file and asks.
        const QString town = SampleGame("Town.gam");
        const QByteArray townBefore = FileBytes(town);
        const QString current = GamesFolder() + "/Game7.gam";
        GameFile::m_sGameName = current;
        boxes.shown.clear();
        dialogs.fileRequests.clear();
        dialogs.files.push_back(typed);
        if (c.question)
            boxes.Queue(c.answer);
        // No sends the user back to the save dialog, where the second queued answer cancels.
        if (c.answer == platform::vbNo)
            dialogs.files.push_back(std::nullopt);   // back in the dialog: Cancel
        window->mnuFile_Click(4);

        if (c.question) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].prompt, c.question + kQuestion);
            EXPECT_EQ(boxes.shown[0].title, "Save Game Under New Name");
            EXPECT_EQ(boxes.shown[0].style, platform::vbExclamation | platform::vbYesNo | platform::vbDefaultButton2);
        } else {
            EXPECT_TRUE(boxes.shown.empty());
        }
        if (!c.written) {
            ASSERT_EQ(dialogs.fileRequests.size(), 2u);
            // The dialog reopens proposing the name that the question named.
            EXPECT_EQ(dialogs.fileRequests[1].fileName, c.question);
            EXPECT_EQ(GameFile::m_sGameName, current);
            EXPECT_EQ(FileBytes(town), townBefore);
            continue;
        }
        const QString written = GamesFolder() + "/" + c.written;
        EXPECT_EQ(GameFile::m_sGameName, written);
        EXPECT_EQ(window->windowTitle(), "Velmora: " + written);
        EXPECT_EQ(basCommon::GetIniString("GameName"), written);
        // The typed path itself exists only when it already had its extension; typing
        // Strassenbuehl leaves no file of that bare name.
        EXPECT_EQ(QFileInfo::exists(typed), typed == written);
        // Town.gam's bytes change only when it is the file written, that is after Yes.
        EXPECT_EQ(FileBytes(town) == townBefore, written != town);

        // Open finds the game when its name is typed as it was to save it.
        GameFile::m_sGameName = current;
        // Open must reach the saved file from the same typed text, with .gam added, and show no
        // box.
        const size_t shown = boxes.shown.size();
        dialogs.files.push_back(typed);
        window->mnuFile_Click(2);
        EXPECT_EQ(boxes.shown.size(), shown);
        EXPECT_EQ(GameFile::m_sGameName, written);
    }
}

TEST_F(MenuCommandsTest, OpenTakesAFileWithoutExtensionWhenItExists)
{
    // Both Plain and Plain.gam exist; Open keeps the bare name instead of adding .gam.
    const QString plain = SampleGame("Plain");
    SampleGame("Plain.gam");
    dialogs.files.push_back(plain);
    window->mnuFile_Click(2);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(GameFile::m_sGameName, plain);
}

TEST_F(MenuCommandsTest, AFailedSaveAsKeepsTheGamesNameAndCaption)
{
    QDir().mkpath(GamesFolder() + "/Locked");
    // As a folder without write permission: nothing can be created in it.
    platform::SetFileFaultHook([&](platform::FileStep step, const QString& path) {
        // Every open under Locked fails; the second name fails because its folder does not exist.
        return step == platform::FileStep::Open && path.startsWith(GamesFolder() + "/Locked/");
    });
    const char* chosen[] = {"/Locked/Harbour.gam", "/No such folder/Harbour.gam"};
    for (const char* name : chosen) {
        SCOPED_TRACE(name);
        const QString town = SampleGame("Town.gam");
        // Each round reopens Town.gam, so the name, caption and ini value before the failed save
        // are known.
        ASSERT_TRUE(GameFile::OpenGame(town));
        const QString caption = window->windowTitle();
        boxes.shown.clear();
        dialogs.files.push_back(GamesFolder() + name);
        boxes.Queue(platform::vbOK);   // the save's error box
        window->mnuFile_Click(4);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].prompt.startsWith("The following error occurred while trying to save the game"));
        EXPECT_FALSE(QFileInfo::exists(GamesFolder() + name));
        EXPECT_EQ(GameFile::m_sGameName, town);
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_EQ(window->windowTitle(), "Velmora: " + town);
        // The ini's GameName still names the old game as well.
        EXPECT_EQ(basCommon::GetIniString("GameName"), town);

        // Save writes the game's own file again, without a question.
        QFile::remove(town);
        window->mnuFile_Click(3);
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(QFileInfo::exists(town));
    }
}

TEST_F(MenuCommandsTest, OpenProposesTheCurrentGameUnlessItsNameIsGenerated)
{
    struct Case {
        const char* current;
        const char* proposed;
    };
    // The generated Game3 proposes nothing; other names, even without an extension, are proposed
    // as they are.
    const Case cases[] = {{"Game3.gam", ""}, {"Town.gam", "Town.gam"}, {"Plain", "Plain"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        GameFile::m_sGameName = GamesFolder() + "/" + c.current;
        const QString title = window->windowTitle();
        const QString before = basPosit::SpecialTexts[1].Text;
        dialogs.fileRequests.clear();
        dialogs.files.push_back(std::nullopt);   // cancelled: nothing changes
        window->mnuFile_Click(2);
        ASSERT_EQ(dialogs.fileRequests.size(), 1u);
        const platform::FileDialogRequest& r = dialogs.fileRequests[0];
        EXPECT_FALSE(r.save);
        EXPECT_EQ(r.title, "Open Game");
        // The initial folder ends with a slash.
        EXPECT_EQ(r.initDir, GamesFolder() + "/");
        EXPECT_EQ(r.fileName, c.proposed);
        EXPECT_EQ(r.flags, 2054);
        EXPECT_EQ(r.filter, "Game Files|*.gam|All Files|*.*");
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(GameFile::m_sGameName, GamesFolder() + "/" + c.current);
        EXPECT_EQ(window->windowTitle(), title);
        // A cancelled Open also leaves the board's text untouched.
        EXPECT_EQ(basPosit::SpecialTexts[1].Text, before);
    }
}

TEST_F(MenuCommandsTest, OpenLoadsTheChosenGame)
{
    const QString town = SampleGame("Harbour Town.gam");
    dialogs.files.push_back(town);
    const qint64 key = ShownBoardKey();
    window->mnuFile_Click(2);
    EXPECT_EQ(GameFile::m_sGameName, town);
    EXPECT_EQ(window->windowTitle(), "Velmora: " + town);
    EXPECT_FALSE(GameFile::SomethingChanged);
    EXPECT_EQ(basCommon::GetIniString("GameName"), town);
    // A different shown-board key shows that the board was redrawn for the loaded game.
    EXPECT_NE(ShownBoardKey(), key);
}

TEST_F(MenuCommandsTest, AGameThatFailsToLoadLeavesTheCurrentOneAsItWas)
{
    const QString current = GameFile::m_sGameName;
    const QString title = window->windowTitle();
    const QString spaceBefore = basPosit::Spaces(12).GetQuotedString();
    // A sample game cut off after its first twenty spaces: what it read of
    // them must not stay.
    QFile sample(QStringLiteral(VELMORA_DATA_DIR) + "/Generic.gam");
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = sample.readAll().split('\n');
    // mid(0, 24) keeps the first 24 lines and a line reading "broken" follows, so the load fails
    // partway through.
    const QString path = WriteFile(GamesFolder() + "/Damaged.gam", lines.mid(0, 24).join('\n') + "\nbroken\n");
    dialogs.files.push_back(path);
    boxes.Queue(platform::vbOK);   // the load's own error box
    window->mnuFile_Click(2);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(GameFile::m_sGameName, current);
    EXPECT_EQ(window->windowTitle(), title);
    // Space 12 reads as before: nothing the failed load read stays in the tables.
    EXPECT_EQ(basPosit::Spaces(12).GetQuotedString(), spaceBefore);
}

TEST_F(MenuCommandsTest, NewAsksToSaveFirstAndStartsFromTheTemplate)
{
    GameFile::m_sGameName = SampleGame("Town.gam");
    GameFile::SetSomethingChanged(true);
    boxes.Queue(platform::vbCancel);   // keep the game
    window->mnuFile_Click(0);
    EXPECT_EQ(GameFile::m_sGameName, GamesFolder() + "/Town.gam");

    // No drops the changes; the new game from the template takes a generated name starting with
    // Game.
    boxes.Queue(platform::vbNo);
    window->mnuFile_Click(0);
    EXPECT_TRUE(QFileInfo(GameFile::m_sGameName).fileName().startsWith("Game"));
    EXPECT_EQ(window->windowTitle(), "Velmora: " + GameFile::m_sGameName);
}

TEST_F(MenuCommandsTest, OpeningTheZoomSubmenuSetsOneXBeforeAnItemIsChosen)
{
    // Item 2 is 3X, which shows the horizontal scroll bar.
    window->mnuZoom_Click(2);
    ASSERT_EQ(window->m_fZoom, 3.0f);
    ASSERT_FALSE(window->hscrl->isHidden());
    // Emitting aboutToShow by hand acts as the user opening the submenu.
    window->mnuView[0]->menu()->aboutToShow();   // the submenu opens
    EXPECT_EQ(window->m_fZoom, 1.0f);
    // Back at 1X, the board scale returns to 400 and the scroll bar hides.
    EXPECT_EQ(basPosit::BoardScale, 400.0f);
    EXPECT_TRUE(window->hscrl->isHidden());
}

TEST_F(MenuCommandsTest, AZoomForgetsWhatTheMouseWasOver)
{
    // In this layout the point (5000, 3000) lies over space 24.
    window->WhatIsMouseOver(5000, 3000);
    ASSERT_EQ(window->HoverState.iSpace, 24);
    window->mnuZoom_Click(1);
    EXPECT_EQ(window->HoverState.iSpace, -1);
    EXPECT_EQ(window->HoverState.iCorner, -1);
    EXPECT_FALSE(window->HoverState.bAny);
    EXPECT_EQ(window->m_fZoom, 2.0f);
    // At 2X the board scale is twice the board picture's width.
    EXPECT_EQ(basPosit::BoardScale, 2.0f * window->picBoard->width());
}

TEST_F(MenuCommandsTest, HelpOpensTheAssemblyInstructions)
{
    bool shown = false;
    // Help item 1 shows a frmPrintManual as a modal dialog; it is dismissed with its do-not-print
    // button, and shown proves it appeared.
    modals.Queue([&](QDialog& d) {
        shown = true;
        static_cast<frmPrintManual&>(d).cmdDoNotPrint_Click();
    });
    window->mnuHelp_Click(1);
    EXPECT_TRUE(shown);
}

} // namespace
