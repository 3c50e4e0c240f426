// The main window's commands: the File, View (with Zoom) and Help menus, the
// picture toolbar with its hover frame and tips, the five command buttons,
// and the edit operations that open the element editors and then mark the
// game changed and redraw.

#include "mainwindow/frmQRIM.h"

#include "board/basPosit.h"
#include "editors/frmEditCenter.h"
#include "editors/frmEditCorner.h"
#include "editors/frmEditMoney.h"
#include "editors/frmEditSpace.h"
#include "editors/frmShowNews.h"
#include "editors/frmShowTokens.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "forms/FormHelpers.h"
#include "mainwindow/GameFile.h"
#include "forms/MainWindowControls.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmColor.h"
#include "mainwindow/frmPrintManual.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/CommonDialog.h"
#include "platform/DibReader.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"
#include "printing/frmPrintTest.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <span>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using basErrLog::TrapReport;
using vb::vbCrLf;

namespace {
// The module name passed to each Trap and TrapReport call in this file; the Assert calls write
// "frmQRIM!" into their own strings.
const QString kForm = QStringLiteral("frmQRIM!");

// A caption of "-" becomes a separator. Hidden items are still created, so every action keeps the
// index of its table row.
struct MenuItem {
    const char* caption;
    bool hidden = false;
};
// Each row's index is the Index passed to mnuFile_Click, so both that switch and the index column
// of kButtons depend on this order; rows 1, 5 and 8 run no command.
const MenuItem kFileItems[10] = {{"&New..."},  {"New Geme &Wizard", true},
                                 {"&Open..."}, {"&Save"},
                                 {"Save &As..."}, {"-"},
                                 {"P&rinter Setup"}, {"&Print..."},
                                 {"-"},        {"E&xit"}};
// Item 0 ("&Zoom...") opens the Zoom submenu and is made with it.
const MenuItem kViewItems[10] = {{"&Zoom..."},       {"&Money"},   {"&Good News"}, {"&Bad News"},
                                 {"&Token"},         {"-"},        {"&Tool Tips", true}, {"-", true},
                                 {"&Setup", true},   {"&About...", true}};
// Row i sets the zoom to i + 1 in mnuZoom_Click; for example, "&3X" at index 2 gives a scale of 3.
const MenuItem kZoomItems[4] = {{"&1X"}, {"&2X"}, {"&3X"}, {"&4X"}};
// Index 0 shows the About form and index 1 the assembly manual; the hidden row 2 does nothing when
// clicked.
const MenuItem kHelpItems[3] = {{"&About..."}, {"A&ssembly Instructions"}, {"&Print Instruction Manual", true}};

// The toolbar picture: 593 x 26 pixels, twelve faces 22 pixels wide.
constexpr int kToolbarWidth = 593;
constexpr int kToolbarHeight = 26;
constexpr int kFaceWidth = 22;
// The frame colours for the hover box: grey and white swap sides between the raised look and the
// pressed look.
constexpr int32_t kGrey = 0x808080;
constexpr int32_t kWhite = 0xFFFFFF;
// The background colour given to the toolbar picture control.
constexpr int32_t kToolbarBackColor = 0xC0C0C0;

// Each toolbar button: its tool tip, the two lines of the hint box, and the
// menu item whose command it runs (0 File, 1 View, 2 Zoom; the item's index).
struct ToolbarButton {
    const char* tip;
    const char* hint1;
    const char* hint2;
    int menu;
    int16_t index;
};
// Indexed by the face number that WhichButton returns, so row i must match the i-th face in
// Toolbar.bmp and the i-th left edge in m_iButtonX. For example, face 4 runs mnuView_Click(1),
// which is the Money editor.
const ToolbarButton kButtons[12] = {
    {"New Game", "New", "Game", 0, 0},
    {"Open Previous Game", "Existing", "Game", 0, 2},
    {"Save Current Game", "Save", "Current Game", 0, 3},
    {"Print", "Print", "Dialog", 0, 7},
    {"Edit Money", "Edit", "Money", 1, 1},
    {"Edit Good News Cards", "Good News", "Cards", 1, 2},
    {"Edit Bad News Cards", "Bad News", "Cards", 1, 3},
    {"Edit Tokens", "Edit", "Tokens", 1, 4},
    {"Zoom 1X", "Zoom", "1X", 2, 0},
    {"Zoom 2X", "Zoom", "2X", 2, 1},
    {"Zoom 3x", "Zoom", "3X", 2, 2},
    {"Zoom 4X", "Zoom", "4X", 2, 3},
};


// Adds items[first ..] to menu as actions[first ..]; a click on an item
// calls click with its index.
void AddItems(QMenu* menu, std::span<QAction*> actions, std::span<const MenuItem> items, size_t first,
              const std::function<void(int16_t)>& click)
{
    // The loop starts at first so that a caller can fill the earlier slots itself, as the View
    // menu does for its Zoom submenu in slot 0.
    for (size_t i = first; i < items.size(); ++i) {
        const QString caption = QString::fromLatin1(items[i].caption);
        QAction* action = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
        // Separators get no handler. Each lambda captures its own i, so an item reports its table
        // index even when hidden rows come before it.
        if (!action->isSeparator())
            QObject::connect(action, &QAction::triggered, menu, [click, i] { click(static_cast<int16_t>(i)); });
        action->setVisible(!items[i].hidden);
        // actions needs at least items.size() slots. Every row is stored, separators and hidden
        // items included, so the array index stays equal to the table row.
        actions[i] = action;
    }
}

// True when the base name of sPath starts with the letters "game" in any
// case (a game still under its generated name); sets the folder and name.
bool IsGeneratedName(const QString& sPath, QString* psFolder = nullptr, QString* psFile = nullptr)
{
    QString sDrive, sDir, sBase, sExt;
    basCommon::FileNameFactor(sPath, sDrive, sDir, sBase, sExt);
    if (psFolder)
        *psFolder = sDrive + sDir;
    if (psFile)
        *psFile = sExt.isEmpty() ? sBase : sBase + QLatin1Char('.') + sExt;
    // left(4) of a shorter base is the whole base, so "Gam" returns false while "game1" and
    // "GAMEplan" return true.
    return sBase.left(4).toUpper() == QLatin1String("GAME");
}
} // namespace

// Builds the menus, the toolbar picture, the four hover-frame lines and the command buttons, then
// the board view. It must run before InitButtonPositions and before any toolbar mouse event,
// because both use the lines and imgToolBar created here.
void frmQRIM::CreateControls()
{
    // The calls that open each modal editor. The edit operations below go through these, and they
    // treat a true result as a change to the game.
    Editors = {
        [] { return frmEditCenter::Instance().ShowForm(); },
        [](int16_t& iCorner) { return frmEditCorner::Instance().ShowForm(iCorner); },
        [](int16_t& iMoney) { return frmEditMoney::Instance().ShowForm(iMoney); },
        [](int16_t& iGoodOrBad) { return frmShowNews::Instance().ShowForm(iGoodOrBad); },
        [](int16_t& iSpace) { return frmEditSpace::Instance().ShowForm(iSpace); },
        [] { return frmShowTokens::Instance().ShowForm(); },
        [](bool& bPrinted) { return frmPrintTest::Instance().ShowForm(bPrinted); },
    };

    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    AddItems(file, mnuFile, kFileItems, 0, [this](int16_t i) { mnuFile_Click(i); });
    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    // The Zoom item reports its click when its submenu opens.
    QMenu* zoom = view->addMenu(QString::fromLatin1(kViewItems[0].caption));
    connect(zoom, &QMenu::aboutToShow, this, [this] { mnuView_Click(0); });
    // Slot 0 of mnuView is the submenu's own action, which is why the View items are added from
    // index 1.
    mnuView[0] = zoom->menuAction();
    AddItems(zoom, mnuZoom, kZoomItems, 0, [this](int16_t i) { mnuZoom_Click(i); });
    // This call comes after the submenu is created, so Zoom stays the first entry of the View
    // menu.
    AddItems(view, mnuView, kViewItems, 1, [this](int16_t i) { mnuView_Click(i); });
    // The Tool Tips item starts checked. Its click handler inverts the
    // check, so the inversion the menu made before reporting is put back.
    mnuView[6]->setCheckable(true);
    mnuView[6]->setChecked(true);
    // Removes the handler that AddItems connected, so a click runs only the lambda below.
    disconnect(mnuView[6], &QAction::triggered, nullptr, nullptr);
    connect(mnuView[6], &QAction::triggered, this, [this] {
        mnuView[6]->setChecked(!mnuView[6]->isChecked());
        mnuView_Click(6);
    });
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    AddItems(help, mnuHelp, kHelpItems, 0, [this](int16_t i) { mnuHelp_Click(i); });
    // Created but hidden; the file keeps only its action, in mnuPopup.
    QMenu* popup = bar->addMenu(QStringLiteral("&PlaceHolder"));
    mnuPopup = popup->menuAction();
    mnuPopup->setVisible(false);
    mnuTop = {file->menuAction(), view->menuAction(), help->menuAction()};

    QWidget* client = centralWidget();
    imgToolBar = new PictureControl(client);
    imgToolBar->LetBackColor(kToolbarBackColor);
    // Loads the toolbar bitmap from the program folder, then fixes the control at the picture's
    // pixel size.
    imgToolBar->SetImage(platform::ReadBmpFile(platform::ProgramFolder() + QStringLiteral("/Toolbar.bmp")));
    imgToolBar->setGeometry(0, 0, kToolbarWidth, kToolbarHeight);
    imgToolBar->MouseMove = [this](int16_t b, int16_t s, float x, float y) { imgToolBar_MouseMove(b, s, x, y); };
    imgToolBar->MouseDown = [this](int16_t b, int16_t s, float x, float y) { imgToolBar_MouseDown(b, s, x, y); };
    imgToolBar->MouseUp = [this](int16_t b, int16_t s, float x, float y) { imgToolBar_MouseUp(b, s, x, y); };
    // The lines stay hidden until WhichButton finds the mouse over a face.
    for (LineControl** line : {&linButTop, &linButLeft, &linButRight, &linButBottom}) {
        *line = new LineControl(client);
        (*line)->hide();
    }
    // The mouse is over no toolbar button yet (so that the first move onto
    // button 0 draws its frame).
    m_iHoverButton = -1;

    // Button i calls cmd_Click(i), so this order must match the cases there.
    const char* captions[5] = {"&Money", "&Good News", "&Bad News", "Print", "E&xit"};
    for (int i = 0; i < 5; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(captions[i]), client);
        button->setFont(FormHelpers::MakeFont(QStringLiteral("System"), 9.75, true));
        connect(button, &QPushButton::clicked, this, [this, i] { cmd_Click(static_cast<int16_t>(i)); });
        cmd[static_cast<size_t>(i)] = button;
    }
    // The board view is created last, after the toolbar and buttons.
    CreateBoardView();
}

// ---- Edit operations ----

void frmQRIM::EditCenterText()
{
    Trap(kForm, QStringLiteral("EditCenterText"), ErrArgs(), [&] {
        // Only a true result from the editor marks the game changed and redraws the board; a false
        // result leaves both as they were.
        if (Editors.EditCenter()) {
            GameFile::SetSomethingChanged(true);
            Redraw();
        }
    });
}

void frmQRIM::EditCornerText(int16_t iCorner)
{
    Trap(kForm, QStringLiteral("EditCornerText"), ErrArgs(iCorner), [&] {
        if (Editors.EditCorner(iCorner)) {
            GameFile::SetSomethingChanged(true);
            Redraw();
        }
    });
}

void frmQRIM::EditSpaceText(int16_t iSpace)
{
    Trap(kForm, QStringLiteral("EditSpaceText"), ErrArgs(iSpace), [&] {
        if (Editors.EditSpace(iSpace)) {
            GameFile::SetSomethingChanged(true);
            Redraw();
        }
    });
}

void frmQRIM::EditMoney()
{
    Trap(kForm, QStringLiteral("EditMoney"), ErrArgs(), [&] {
        // The editor takes m_iMoneyNote by reference, so any note it leaves there is kept for the
        // next opening. No Redraw follows this edit.
        if (Editors.EditMoney(m_iMoneyNote))
            GameFile::SetSomethingChanged(true);
    });
}

void frmQRIM::EditNews(int16_t iGoodOrBad)
{
    Trap(kForm, QStringLiteral("EditNews"), ErrArgs(iGoodOrBad), [&] {
        // 0 opens the good news cards and 1 the bad news cards, as the View menu and the command
        // buttons pass them.
        if (Editors.ShowNews(iGoodOrBad))
            GameFile::SetSomethingChanged(true);
    });
}

void frmQRIM::EditToken()
{
    Trap(kForm, QStringLiteral("EditToken"), ErrArgs(), [&] {
        if (Editors.ShowTokens())
            GameFile::SetSomethingChanged(true);
        // Whatever the answer, every token's thumbnail is brought up to date.
        for (int i = 0; i <= 5; ++i)
            basPosit::Tokens(i).Image().GetThumbnail(false);
    });
}

// ---- Menus and command buttons ----

void frmQRIM::mnuFile_Click(int16_t Index)
{
    TrapReport(kForm, QStringLiteral("mnuFile_Click"), ErrArgs(Index), [&] {
        switch (Index) {
        // OkToEndProgram decides whether the current game may be dropped; only then is a new game
        // begun.
        case 0:
            if (OkToEndProgram())
                GameFile::BeginNewGame();
            break;
        // The hidden wizard and the two separators run nothing.
        case 1:
        case 5:
        case 8:
            break;
        case 2:
            FileOpen();
            break;
        case 3:
            // A game still under its generated name goes to Save As so that it gets a name first.
            // For example, "Game1.gam" asks for a name, while "Farm.gam" is written in place.
            if (IsGeneratedName(GameFile::m_sGameName))
                FileSaveAs();
            else
                GameFile::GameSave(GameFile::m_sGameName);
            break;
        case 4:
            FileSaveAs();
            break;
        case 6:
            FilePrinterSetup();
            break;
        case 7:
            FilePrint();
            break;
        case 9:
            // Only a Yes answer closes the window.
            if (platform::MsgBox(QStringLiteral("Are you certain you want to exit Velmora at this time?"),
                                 platform::vbQuestion | platform::vbYesNo)
                == platform::vbYes)
                close();
            break;
        default:
            basCommon::Assert(false, QStringLiteral("Unexpected mnu_File"), QStringLiteral("frmQRIM!mnuFile_Click"));
        }
    });
}

void frmQRIM::FileOpen()
{
    // Nothing is shown unless the current game may end first.
    if (!OkToEndProgram())
        return;
    platform::CommonDialog& dlg = GameFile::dlgCommon();
    dlg.DialogTitle = QStringLiteral("Open Game");
    QString sFolder, sFile;
    const bool bGenerated = IsGeneratedName(GameFile::m_sGameName, &sFolder, &sFile);
    dlg.InitDir = sFolder;
    // A generated name is not offered as the file to open, but its folder still sets the starting
    // directory.
    dlg.FileName = bGenerated ? QString() : sFile;
    dlg.Flags = platform::cdlOFNOverwritePrompt | platform::cdlOFNHideReadOnly | platform::cdlOFNPathMustExist;
    dlg.Filter = QStringLiteral("Game Files|*.gam|All Files|*.*");
    dlg.DefaultExt = QStringLiteral("gam");
    // With CancelError set, a cancel arrives as a vb::Error with ErrDialogCancel and is caught
    // below.
    dlg.CancelError = true;
    try {
        dlg.ShowOpen();
    } catch (const vb::Error& e) {
        basErrLog::ErrSettled();
        // A cancel returns quietly; any other dialog error is shown with its description.
        if (e.Number() != vb::ErrDialogCancel)
            platform::MsgBox(QStringLiteral("The following error was encountered while processing the File Dialog: ")
                                 + vbCrLf + vbCrLf + e.Description(),
                             platform::vbExclamation | platform::vbOKOnly);
        return;
    }
    // A game that cannot be loaded leaves the current one as it was.
    GameFile::OpenGame(dlg.FileName);
}

void frmQRIM::FileSaveAs()
{
    // The current name is kept so that it can be put back if the save fails.
    const QString sFormer = GameFile::m_sGameName;
    // A true result ends the command here, with nothing saved and the caption unchanged.
    if (GameFile::SetNewGameName())
        return;
    // The game takes the new name only once it was written under it.
    if (!GameFile::GameSave(GameFile::m_sGameName))
        GameFile::m_sGameName = sFormer;
    // The caption shows whichever name the game now has.
    SetCaption();
}

void frmQRIM::FilePrinterSetup()
{
    // FilePrint sets m_bPrintingStarted from the print form, and after that the printer cannot be
    // changed.
    if (m_bPrintingStarted) {
        platform::MsgBox(QStringLiteral("Sorry, but you can't change printers once you have started the printing process.")
                             + vbCrLf + QStringLiteral("Please stop and restart the program before changing printers."),
                         platform::vbInformation | platform::vbOKOnly);
        return;
    }
    platform::CommonDialog& dlg = GameFile::dlgCommon();
    dlg.CancelError = true;
    try {
        dlg.ShowPrinter();
    } catch (const vb::Error&) {
        // A cancel or a failure of the dialog leaves the printer as it was.
        basErrLog::ErrSettled();
    }
}

void frmQRIM::FilePrint()
{
    // Unsaved changes block printing.
    if (GameFile::SomethingChanged)
        platform::MsgBox(QStringLiteral("Please save your changes before printing."));
    else
        m_bPrintingStarted = Editors.PrintTest(m_bPrintingStarted);
}

void frmQRIM::mnuView_Click(int16_t Index)
{
    TrapReport(kForm, QStringLiteral("mnuView_Click"), ErrArgs(Index), [&] {
        switch (Index) {
        case 0:
            // The Zoom submenu opens at 1X; its items then set the zoom chosen.
            m_fZoom = 1;
            // The scale is set before Form_Resize so that the layout and the redraw use 1X.
            basPosit::PosSetScale(1);
            Form_Resize();
            Redraw();
            break;
        case 1:
            EditMoney();
            break;
        case 2:
            EditNews(0);
            break;
        case 3:
            EditNews(1);
            break;
        case 4:
            EditToken();
            break;
        case 5:
        case 7:
            break;
        case 6:
            mnuView[6]->setChecked(!mnuView[6]->isChecked());
            break;
        case 8:
            // The hidden Setup item opens the colour form.
            platform::ShowModal(frmColor::Instance());
            break;
        case 9:
            platform::ShowModal(frmAbout::Instance());
            break;
        default:
            basCommon::Assert(false, QStringLiteral("Unexpected Case"), QStringLiteral("frmQRIM!mnuView_Click"));
        }
    });
}

void frmQRIM::mnuZoom_Click(int16_t Index)
{
    TrapReport(kForm, QStringLiteral("mnuZoom_Click"), ErrArgs(Index), [&] {
        // Resets the hover record to no space, no corner and no flags, and hides the tip, so
        // nothing from the old scale stays highlighted.
        HoverStateT& h = HoverState;
        h.iSpace = -1;
        h.iCorner = -1;
        h.bTitles = h.bGoodNews = h.bBadNews = h.bMoney = h.bTokens = h.bChanged = h.bAny = 0;
        txtToolTip->hide();
        // Index 0 to 3 gives a zoom of 1 to 4.
        m_fZoom = static_cast<float>(Index + 1);
        basPosit::PosSetScale(m_fZoom);
        // Form_Resize lays the board out at the new scale.
        Form_Resize();
    });
}

void frmQRIM::mnuHelp_Click(int16_t Index)
{
    TrapReport(kForm, QStringLiteral("mnuHelp_Click"), ErrArgs(Index), [&] {
        switch (Index) {
        case 0:
            platform::ShowModal(frmAbout::Instance());
            break;
        case 1:
            frmPrintManual::Instance().ShowForm(false);
            break;
        // The hidden manual item does nothing.
        case 2:
            break;
        default:
            basCommon::Assert(false, QStringLiteral("Unexpected Case"), QStringLiteral("frmQRIM!mnuHelp_Click"));
        }
    });
}

void frmQRIM::cmd_Click(int16_t Index)
{
    TrapReport(kForm, QStringLiteral("cmd_Click"), ErrArgs(Index), [&] {
        switch (Index) {
        // The cases follow the captions array in CreateControls.
        case 0:
            EditMoney();
            break;
        case 1:
            EditNews(0);
            break;
        case 2:
            EditNews(1);
            break;
        case 3:
            FilePrint();
            break;
        case 4:
            // No question of its own: closing asks to save pending changes.
            close();
            break;
        default:
            basCommon::Assert(false, QStringLiteral("Unexpected Case"), QStringLiteral("frmQRIM!cmd_Click"));
        }
    });
}

// ---- Toolbar ----

void frmQRIM::InitButtonPositions()
{
    Trap(kForm, QStringLiteral("InitButtonPositions"), ErrArgs(), [&] {
        // The pixel x of each face's left edge in the toolbar picture; for example, face 4 covers
        // pixels 106 to 128.
        m_iButtonX = {2, 25, 48, 77, 106, 129, 152, 178, 206, 229, 252, 275, 304};
        // Pixel rows 2 and 23 are scaled by TppY() and rounded to match the units of the line
        // coordinates. Only X changes later, in WhichButton.
        const float top = static_cast<float>(vb::CLng(2 * TppY()));
        const float bottom = static_cast<float>(vb::CLng(23 * TppY()));
        linButTop->Y1 = linButTop->Y2 = top;
        linButLeft->Y1 = linButRight->Y1 = top;
        linButLeft->Y2 = linButRight->Y2 = bottom;
        linButBottom->Y1 = linButBottom->Y2 = bottom;
        for (LineControl* line : {linButTop, linButLeft, linButRight, linButBottom})
            line->Apply();
    });
}

int16_t frmQRIM::WhichButton(int16_t Button, float X, float Y)
{
    return Trap(kForm, QStringLiteral("WhichButton"), ErrArgs(Button, X, Y), [&]() -> int16_t {
        // The position is scaled back to pixels so that it can be compared with m_iButtonX.
        const int32_t px = vb::CLng(X / TppX());
        const int32_t py = vb::CLng(Y / TppY());
        int16_t hit = -1;
        // Only rows 2 to 23 count, so the top and bottom edges of the picture hit no face.
        if (py >= 2 && py <= 23) {
            // The first face whose span includes px wins. For example, px 30 hits face 1 (25 to
            // 47), and px 75 lies in the gap before face 3 and gives -1.
            for (int16_t i = 0; i <= 11 && hit < 0; ++i) {
                const int32_t left = m_iButtonX[static_cast<size_t>(i)];
                if (left <= px && px <= left + kFaceWidth)
                    hit = i;
            }
        }
        // When the same face is under the mouse with the same mouse button state, the frame is
        // already drawn as it should be and is left alone.
        if (Button == m_iButtonDown && hit == m_iHoverButton)
            return hit;
        const std::array<LineControl*, 4> lines{linButTop, linButLeft, linButRight, linButBottom};
        if (hit >= 0) {
            // The face's pixel edges are scaled back into line units.
            const float buttonX = m_iButtonX[static_cast<size_t>(hit)];
            const auto left = static_cast<float>(vb::CLng(buttonX * TppX()));
            const auto right = static_cast<float>(vb::CLng((buttonX + kFaceWidth) * TppX()));
            linButTop->X1 = linButBottom->X1 = left;
            linButTop->X2 = linButBottom->X2 = right;
            linButLeft->X1 = linButLeft->X2 = left;
            linButRight->X1 = linButRight->X2 = right;
            // Held down the button looks pressed (dark top and left), else raised.
            const bool pressed = Button != 0;
            linButTop->BorderColor = linButLeft->BorderColor = pressed ? kGrey : kWhite;
            linButRight->BorderColor = linButBottom->BorderColor = pressed ? kWhite : kGrey;
            for (LineControl* line : lines) {
                line->Apply();
                line->show();
                line->raise();
            }
            // The hint box is placed under the face, at pixel row 25.
            PlaceHintBox(buttonX * TppX(), 25 * TppY());
            // These two values let the next call skip the redraw and tell MouseUp which command to
            // run.
            m_iHoverButton = hit;
            m_iButtonDown = Button;
        } else {
            for (LineControl* line : lines)
                line->hide();
            m_iHoverButton = -1;
            // Leaving all faces clears the pressed state, so a release there runs nothing.
            m_iButtonDown = 0;
        }
        return hit;
    });
}

void frmQRIM::imgToolBar_MouseMove(int16_t Button, int16_t Shift, float X, float Y)
{
    TrapReport(kForm, QStringLiteral("imgToolBar_MouseMove"), ErrArgs(Button, Shift, X, Y), [&] {
        // An event at the last position does nothing, so it does not restart the tip timer.
        if (X == m_fToolbarX && Y == m_fToolbarY)
            return;
        m_fToolbarX = X;
        m_fToolbarY = Y;
        // The tip is hidden and its timer stopped before anything else, so an old tip never shows
        // over a new face.
        txtToolTip->hide();
        StopTipTimer();
        const int16_t hit = WhichButton(Button, X, Y);
        if (hit == -1) {
            // Off the faces, the picture shows no tool tip.
            imgToolBar->setToolTip(QString());
            return;
        }
        const ToolbarButton& button = kButtons[hit];
        m_sToolbarTip = QString::fromLatin1(button.tip);
        SetHintText(QString::fromLatin1(button.hint1), QString::fromLatin1(button.hint2));
        imgToolBar->setToolTip(m_sToolbarTip);
        // The timer restarts only when the mouse is over a face.
        RestartTipTimer();
    });
}

void frmQRIM::imgToolBar_MouseDown(int16_t Button, int16_t Shift, float X, float Y)
{
    // One twip more makes the position new, so that the frame looks pressed at once.
    imgToolBar_MouseMove(Button, Shift, X + 1, Y);
}

void frmQRIM::imgToolBar_MouseUp(int16_t Button, int16_t Shift, float X, float Y)
{
    TrapReport(kForm, QStringLiteral("imgToolBar_MouseUp"), ErrArgs(Button, Shift, X, Y), [&] {
        // Only a release that follows a press over a face runs a command.
        if (m_iButtonDown == 0)
            return;
        // A pressed state with no face under the mouse is not expected; it is asserted and nothing
        // runs.
        if (m_iHoverButton < 0 || m_iHoverButton > 11) {
            basCommon::Assert(false, QStringLiteral("Unexpected MouseUp Case"), QStringLiteral("frmQRIM!imgToolBar_MouseUp"));
            return;
        }
        const ToolbarButton& button = kButtons[m_iHoverButton];
        // menu selects the handler and index selects its item, as in the kButtons table.
        if (button.menu == 0)
            mnuFile_Click(button.index);
        else if (button.menu == 1)
            mnuView_Click(button.index);
        else
            mnuZoom_Click(button.index);
    });
}
