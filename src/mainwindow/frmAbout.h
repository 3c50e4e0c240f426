#pragma once
// The About box: the program's name, icon, version and a notice. Opened
// modally from the menus, and shown without blocking as the start-up splash
// (OK hidden, "Loading . . ." shown). One box for the whole run; OK hides it.

#include "forms/FormHelpers.h"

#include <QDialog>

class QEventLoop;
class QLabel;
class QPushButton;

class frmAbout final : public QDialog {
    Q_OBJECT
public:
    // The one box of the run, loaded (Form_Load) on first use.
    static frmAbout& Instance();
    // Forgets the box (tests).
    static void ResetForTest();

    void Form_Load();
    void cmdOK_Click();
    void lblVersion_DblClick();

    // The splash: OK hidden, "Loading . . ." shown, the box shown without
    // blocking; EndSplash hides it and puts OK back.
    void StartSplash();
    void EndSplash();
    // Lets window events run until the splash has been drawn on the screen,
    // or for at most maxMs milliseconds. Under a window manager the box is
    // drawn only once the manager has put it on the screen, some time after
    // StartSplash; input events wait until the splash is gone.
    void WaitUntilSplashDrawn(int maxMs);

    QLabel* Picture1 = nullptr;
    QLabel* lblProduct = nullptr;
    QLabel* lblWarning = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* lblLoading = nullptr;

    // The notice of the warning label.
    static QString WarningText();

protected:
    void reject() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FormHelpers::RunInstance<frmAbout>;
    frmAbout();

    bool m_bDrawn = false;               // painted since the splash was shown
    QEventLoop* m_pWaitingForDraw = nullptr;
};
