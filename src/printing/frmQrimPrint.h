#pragma once
// The print dialog "Print Velmora": a menu of the parts of the game, then
// the sheets of a part as print buttons (by edition), Change Printer, Done,
// and the progress bar that the sheet layouts drive. A print button runs
// the print driver (cmdPrint_Click): paper prompt, orientation, free-space
// tests, the sheet's layout for the edition, end of the job, clean-up.
// One dialog for the whole run: Done hides it and its state stays.

#include "forms/FormHelpers.h"
#include "forms/FormServices.h"
#include "printing/PrintProgress.h"

#include <QString>
#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

class frmQrimPrint final : public FormServices::FormDialog, public PrintProgress {
    Q_OBJECT
public:
    static frmQrimPrint& Instance();
    static void ResetForTest();

    // Shows the part menu modally; bPrintedSomething says whether printing
    // started in this run; the answer says it afterwards.
    bool ShowForm(bool bPrintedSomething);

    // Per mille; a new value resizes the bar (shown; negative hides it) and
    // lets pending window events run.
    int32_t Progress() const override { return m_lProgress; }
    void LetProgress(int32_t lValue) override;

    void Form_Load();
    void cmdNav_Click(int Index);
    void cmdCancel_Click();
    void cmdChangePrinter_Click();
    // The print driver of button Index (0 to 14; 14 has no button).
    void cmdPrint_Click(int16_t Index);
    // Asks once per run whether a colour printer is set to its best
    // photographic quality: OK sets PrinterReminderShown and answers False,
    // Cancel answers True. Nothing calls it.
    bool CheckForNagMessage();

    bool Busy() const { return m_bBusy; }
    bool PrintedSomething() const { return m_bPrintedSomething; }
    const std::array<QString, 15>& PaperPrompt() const { return m_PaperPrompt; }

    std::array<QGroupBox*, 6> fraPrint{};
    std::array<QLabel*, 6> lbl{};
    std::array<QPushButton*, 6> cmdNav{};
    std::array<QPushButton*, 14> cmdPrint{};
    QComboBox* cboNumberOfSheets = nullptr;
    QLabel* lblNumberOfSheets = nullptr;
    QPushButton* cmdChangePrinter = nullptr;
    QPushButton* cmdCancel = nullptr;
    QFrame* fraProgress = nullptr;
    QFrame* shpProgressBack = nullptr;
    QFrame* shpProgressFore = nullptr;

private:
    friend class FormHelpers::RunInstance<frmQrimPrint>;
    frmQrimPrint();

    // The page of button Index for the edition; false when the sheet stopped
    // with its own message (nothing printed).
    bool PrintSheet(int16_t Index);
    // Ends the click: default pointer, not busy, bar hidden, buttons back.
    void CleanUp();
    // The buttons, enabled or not while a sheet prints.
    void EnableButtons(bool bEnabled);
    // False (after the message) when less than dblNeeded bytes are free.
    bool EnoughFreeSpace(double dblFree, double dblNeeded, const QString& sMegabytes);

    bool m_bPrintedSomething = false;
    bool m_bBusy = false;
    int32_t m_lProgress = 0;
    std::array<QString, 15> m_PaperPrompt;
};
