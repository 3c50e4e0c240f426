#pragma once
// The main window: the program's first window and the owner of its dialogs.
// Form_Load is the program's start-up; closing the window asks to save
// pending changes and ends the program with "Normal Termination" in the log.

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>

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

    // The board redraw (the board view draws here).
    void Redraw();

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

private:
    void StartUp();
    void StartUpEdition(const QString& name8);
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
