#pragma once
// The paper prompt: before a sheet prints, asks the user to load the paper
// of the kit and answers with the caption of the button clicked: "Print"
// (the final print, also the Enter key), "Print Test Sheet" (plain paper)
// or "Cancel" (also the Esc key and closing the window). One dialog for the
// whole run.

#include "forms/FormHelpers.h"

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QPushButton;

class frmPrntPrep final : public QDialog {
    Q_OBJECT
public:
    static frmPrntPrep& Instance();
    static void ResetForTest();

    // Shows sCaption (a doubled "&&" shown as one "&") modally; the answer.
    QString ShowForm(const QString& sCaption);
    // The answer becomes the clicked button's caption; the prompt hides.
    void cmd_Click(int Index);

    QLabel* lblMain = nullptr;
    QLabel* lblAlternative = nullptr;
    std::array<QPushButton*, 3> cmd{};   // 0 Cancel, 1 Print Test Sheet, 2 Print

protected:
    void keyPressEvent(class QKeyEvent* event) override;
    void closeEvent(class QCloseEvent* event) override;

private:
    friend class FormHelpers::RunInstance<frmPrntPrep>;
    frmPrntPrep();
};
