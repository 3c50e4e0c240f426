#pragma once
// The Welcome dialog: at start-up it asks the user to print the paper kit's
// assembly instructions and can turn itself off (settings key ShowSplash);
// from the Help menu the same window, as Assembly Instructions, says where
// the instructions are. One dialog for the whole run; its buttons hide it.

#include "forms/FormHelpers.h"

#include <QDialog>

class QLabel;
class QPushButton;

class frmPrintManual final : public QDialog {
    Q_OBJECT
public:
    static frmPrintManual& Instance();
    static void ResetForTest();

    // Sets the texts and buttons for the mode (PrepareForm), then shows the
    // dialog modally; returns False once it is hidden.
    bool ShowForm(bool bStarting);
    void PrepareForm(bool bStarting);

    void Form_Load() {}
    void cmdAlreadyPrintedIt_Click();
    void cmdDoNotPrint_Click();
    void cmdOK_Click();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdAlreadyPrintedIt = nullptr;
    QPushButton* cmdDoNotPrint = nullptr;
    QPushButton* cmdOK = nullptr;

    // The address of the page that holds the assembly instructions.
    static QString HelpPageAddress();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class FormHelpers::RunInstance<frmPrintManual>;
    frmPrintManual();
};
