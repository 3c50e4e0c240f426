#pragma once
// The main window: the program's first window and the owner of its dialogs.
// Form_Load is the program's start-up; closing the window asks to save
// pending changes and ends the program with "Normal Termination" in the log.

#include "forms/FormHelpers.h"

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class IntervalTimer;
class LineControl;
class PictureControl;
class QAction;
class QLabel;
class QPushButton;
class QScrollBar;
namespace platform { class Surface; }

class frmQRIM final : public QMainWindow {
    Q_OBJECT
public:
    frmQRIM();
    ~frmQRIM() override;

    // What the mouse is over on the board.
    struct HoverStateT {
        int16_t iSpace = 0;
        int16_t iCorner = 0;
        int16_t bTitles = 0;
        int16_t bGoodNews = 0;
        int16_t bBadNews = 0;
        int16_t bMoney = 0;
        int16_t bTokens = 0;
        int16_t bInCentre = 0;
        int16_t bChanged = 0;
        int16_t bAny = 0;
    };

    // Window events.
    void Form_Load();
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);
    void Form_Unload(int16_t& Cancel);

    void Init();
    void InitColors();
    // True when the program may end: nothing unsaved, or the user saved
    // (Yes and the save succeeded) or dropped the changes (No).
    bool OkToEndProgram();

    // The window's handle as the services take it.
    int32_t hWnd() const;

    // ---- Menus, toolbar and command buttons ----
    void mnuFile_Click(int16_t Index);
    void mnuView_Click(int16_t Index);
    void mnuZoom_Click(int16_t Index);
    void mnuHelp_Click(int16_t Index);
    void cmd_Click(int16_t Index);
    // Toolbar mouse events: X and Y in twips from the toolbar picture's top-left.
    void imgToolBar_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void imgToolBar_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void imgToolBar_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void InitButtonPositions();
    // The toolbar button under (X, Y), or -1; draws or hides the hover frame.
    int16_t WhichButton(int16_t Button, float X, float Y);
    // The edit operations: each opens its editor and, when the element
    // changed, marks the game changed (and redraws the board for the
    // centre, a corner or a space).
    void EditCenterText();
    void EditCornerText(int16_t iCorner);
    void EditMoney();
    void EditNews(int16_t iGoodOrBad);
    void EditSpaceText(int16_t iSpace);
    void EditToken();

    // ---- Board view ----
    // Board mouse events: X and Y in twips from the board picture's top-left.
    void WhatIsMouseOver(float X, float Y);
    void picBoard_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void picBoard_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void txtToolTip_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void Timer1_Timer();
    void Form_Resize();
    // The window's inside under the menu bar, where the toolbar, the board
    // and the command row lie, in pixels, for the window's present size.
    QSize InsideSize();
    void hscrl_Change();
    void vscrl_Change();
    // Draws the whole board into the board picture, which the board control
    // then shows; painting the control only copies the picture.
    void Redraw();
    // How many times the whole board has been drawn in this run.
    int32_t BoardDraws() const { return m_lBoardDraws; }
    // The Tool Tips setting: the check of the View menu's Tool Tips item.
    bool ToolTipsOn() const;
    // The board picture (an image the size of the board control).
    platform::Surface& BoardPicture() { return *m_picBoard; }

    // The element editors and the print dialog as the window opens them:
    // their entry points, unless a test puts its own in.
    struct EditorEntries {
        std::function<bool()> EditCenter;
        std::function<bool(int16_t& iCorner)> EditCorner;
        std::function<bool(int16_t& iMoney)> EditMoney;
        std::function<bool(int16_t& iGoodOrBad)> ShowNews;
        std::function<bool(int16_t& iSpace)> EditSpace;
        std::function<bool()> ShowTokens;
        std::function<bool(bool& bPrintedSomething)> PrintTest;
    };
    EditorEntries Editors;

    // Controls.
    std::array<QAction*, 3> mnuTop{};
    std::array<QAction*, 10> mnuFile{};
    std::array<QAction*, 10> mnuView{};
    std::array<QAction*, 4> mnuZoom{};
    std::array<QAction*, 3> mnuHelp{};
    QAction* mnuPopup = nullptr;
    PictureControl* imgToolBar = nullptr;
    LineControl* linButTop = nullptr;
    LineControl* linButLeft = nullptr;
    LineControl* linButRight = nullptr;
    LineControl* linButBottom = nullptr;
    PictureControl* picBoard = nullptr;
    QScrollBar* hscrl = nullptr;
    QScrollBar* vscrl = nullptr;
    std::array<QPushButton*, 5> cmd{};
    IntervalTimer* Timer1 = nullptr;
    QLabel* txtToolTip = nullptr;

    // The current game's path (m_sGameName) and change flag
    // (SomethingChanged) live in GameFile, which loads and saves the game.
    float m_fZoom = 0.0f;
    bool m_bSuppressRedraw = false;
    bool m_bPrintingStarted = false;
    std::array<int16_t, 13> m_iButtonX{};
    int16_t m_iHoverButton = 0;
    int16_t m_iButtonDown = 0;
    QString m_sToolbarTip;
    QString m_sBoardTip;
    HoverStateT HoverState;
    int16_t m_iMoneyNote = 0;
    std::array<int32_t, 8> m_lColorTable{};

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The board is drawn once the window shows: the corner pictures are
    // drawn only on a visible window.
    void showEvent(QShowEvent* event) override;
    // Showing the window delivers its pending resize before it shows; that
    // resize lays the window out but leaves the drawing to the show, which
    // knows the final size.
    void setVisible(bool visible) override;

private:
    // Menus, toolbar, command buttons (frmQRIM_Menu.cpp) and the board view
    // (frmQRIM_Board.cpp).
    void CreateControls();
    void CreateBoardView();
    // The tip timer: restarted for a new first phase, or stopped.
    void RestartTipTimer();
    void StopTipTimer();
    // The two-line hint box's text, and its place (twips in the window).
    void SetHintText(const QString& sLine1, const QString& sLine2);
    void PlaceHintBox(float fLeft, float fTop);
    // The File menu's commands that the toolbar and the buttons share.
    void FileOpen();
    void FileSaveAs();
    void FilePrinterSetup();
    void FilePrint();
    // Fills the board picture (what Redraw does once it may draw).
    void DrawBoard();

    std::unique_ptr<platform::Surface> m_picBoard;
    // A redraw is drawing, and another was asked for meanwhile (by an event
    // handled while one of the drawing's message boxes was up).
    bool m_bDrawing = false;
    bool m_bRedrawAgain = false;
    // The window is being shown (its pending resize is being delivered).
    bool m_bShowing = false;
    bool m_bLoadingHidden = false;
    int32_t m_lBoardDraws = 0;
    // The last mouse positions handled over the toolbar and the board (twips).
    float m_fToolbarX = 0;
    float m_fToolbarY = 0;
    float m_fBoardX = 0;
    float m_fBoardY = 0;

    void StartUp();
    void StartUpEdition(const QString& name8);
    // The window as its size and place are set, frame included: a sizable
    // window's frame counts before the window manager has put it round.
    FormHelpers::TwipsFrame Frame();
    void SetCaption();

    // The window's own device context, on which the game's texts are
    // measured when they are fitted (a screen-like image context).
    QImage m_imgOwnDC;
    int32_t m_hDC = 0;

    // How far start-up got (the step running or last run), and whether the
    // About box was shown as the splash.
    int m_iStartUpStep = 0;
    bool m_bSplashShown = false;
};
