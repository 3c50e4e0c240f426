#pragma once
// Message boxes with the run time's button, icon and answer codes. The
// program shows them with QMessageBox in plain text; tests install a scripted
// service that records each box and answers from a queue.

#include <QString>
#include <cstdint>
#include <functional>

class QDialog;

namespace platform {

enum MsgBoxStyle : int32_t {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int32_t {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows one box and returns the answer. Escape and the close box answer
    // Cancel on a box that has it, No on a Yes/No box, else the first button.
    virtual int32_t Show(const QString& prompt, int32_t style, const QString& title) = 0;
};

// Shows a box; an empty title shows the program's title.
int32_t MsgBox(const QString& prompt, int32_t style = vbOKOnly, const QString& title = QString());
// How many message boxes this run has shown (by any service), so that a
// step can tell whether it reported something.
int64_t MessageBoxesShown();

// Installs a service (nullptr restores the program's own). Not owned.
void SetMessageBoxService(MessageBoxService* service);

// Shows a dialog modally, on top of the other windows and active, and
// returns once it is hidden. Tests install a runner that plays the user's
// part on the dialog instead of waiting for one (nullptr restores the real
// modal loop).
void ShowModal(QDialog& dialog);
void SetModalRunner(std::function<void(QDialog&)> runner);

} // namespace platform
