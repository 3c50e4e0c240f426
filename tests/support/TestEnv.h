#pragma once
// Test support: every test runs with the program ending by exception, a
// scripted message-box service and common-dialog service, and its own
// temporary documents (games) folder and program folder.

#include "platform/CommonDialog.h"
#include "platform/MsgBox.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QDialog>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace testsupport {

struct ShownBox {
    QString prompt;
    int32_t style;
    QString title;
};

// Records every box; answers from a queue. A box with no queued answer fails
// the test unless unexpected boxes are allowed, and is answered with its
// first button.
class ScriptedMessageBoxes final : public platform::MessageBoxService {
public:
    int32_t Show(const QString& prompt, int32_t style, const QString& title) override;
    void Queue(int32_t answer) { answers.push_back(answer); }
    std::vector<ShownBox> shown;
    std::deque<int32_t> answers;
    bool allowUnexpected = false;
};

// Answers file, font and printer dialogs from queues; an empty entry
// (std::nullopt / false) cancels. An unqueued dialog fails the test.
class ScriptedDialogs final : public platform::CommonDialogService {
public:
    std::optional<QString> FileDialog(const platform::FileDialogRequest& request) override;
    bool FontDialog(platform::FontChoice& choice) override;
    bool PrinterDialog(QPrinter& printer) override;

    std::deque<std::optional<QString>> files;
    std::deque<std::optional<platform::FontChoice>> fonts;
    std::deque<bool> printers;
    std::vector<platform::FileDialogRequest> fileRequests;
    std::vector<platform::FontChoice> fontRequests;
};

// Plays the user's part on modal dialogs (platform::ShowModal): each dialog
// shown takes the next queued action, which fills the dialog and clicks one
// of its buttons. A dialog with no queued action fails the test and is left
// as it is.
class ScriptedModals {
public:
    void Queue(std::function<void(QDialog&)> action) { actions.push_back(std::move(action)); }
    void Run(QDialog& dialog);
    std::deque<std::function<void(QDialog&)>> actions;
    std::vector<QDialog*> shown;
};

// A test fixture base: fresh temporary folders and services per test.
class VelmoraTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString GamesFolder() const;      // <documents>/My Games (created)
    QString DocumentsFolder() const;
    QString ProgramFolder() const;    // empty temporary program folder
    // Writes a file (UTF-8) and returns its path.
    QString WriteFile(const QString& path, const QByteArray& content) const;
    QString ReadLog() const;          // the log file's text, "" when none

    ScriptedMessageBoxes boxes;
    ScriptedDialogs dialogs;
    ScriptedModals modals;
    std::vector<int32_t> sleeps;   // each wait asked of platform::Sleep, in ms (none is made)

private:
    std::unique_ptr<QTemporaryDir> m_docs;
    std::unique_ptr<QTemporaryDir> m_program;
};

// Resets every module's run state that tests can touch.
void ResetModuleState();

// Registers a reset function for module state (called by ResetModuleState).
void AddResetHook(std::function<void()> hook);

} // namespace testsupport
