#include "platform/MsgBox.h"

#include "platform/App.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

namespace platform {
namespace {

class QtMessageBoxService final : public MessageBoxService {
public:
    int32_t Show(const QString& prompt, int32_t style, const QString& title) override
    {
        QMessageBox box;
        box.setTextFormat(Qt::PlainText);
        box.setWindowTitle(title);
        box.setText(prompt);
        switch (style & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        QList<B> buttons;
        switch (style & 0x0F) {
        case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
        case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
        default: buttons = {{QMessageBox::Ok, vbOK}}; break;
        }
        QMessageBox::StandardButtons all;
        for (const B& b : buttons)
            all |= b.qt;
        box.setStandardButtons(all);
        const int def = (style & 0x300) >> 8;
        if (def < buttons.size())
            box.setDefaultButton(buttons[def].qt);
        const B escape = EscapeButton(buttons);
        box.setEscapeButton(escape.qt);
        const int clicked = box.exec();
        for (const B& b : buttons)
            if (clicked == b.qt)
                return b.answer;
        return escape.answer;
    }

private:
    struct B { QMessageBox::StandardButton qt; int32_t answer; };

    // The button that Escape and the close box choose: Cancel where there is
    // one, else No (so that Escape never answers Yes), else the first button.
    static B EscapeButton(const QList<B>& buttons)
    {
        for (const int32_t answer : {vbCancel, vbNo})
            for (const B& b : buttons)
                if (b.answer == answer)
                    return b;
        return buttons.front();
    }
};

QtMessageBoxService g_qtService;
MessageBoxService* g_service = nullptr;
std::function<void(QDialog&)> g_modalRunner;

} // namespace

namespace {
int64_t g_boxesShown = 0;
}

int64_t MessageBoxesShown() { return g_boxesShown; }

int32_t MsgBox(const QString& prompt, int32_t style, const QString& title)
{
    ++g_boxesShown;
    const QString shownTitle = title.isEmpty() ? AppTitle() : title;
    if (g_service)
        return g_service->Show(prompt, style, shownTitle);
    return g_qtService.Show(prompt, style, shownTitle);
}

void SetMessageBoxService(MessageBoxService* service) { g_service = service; }

void ShowModal(QDialog& dialog)
{
    if (g_modalRunner)
        return g_modalRunner(dialog);
    // A dialog made once keeps its place in the stacking order while hidden;
    // shown again it would open under the window that called it, with the
    // keyboard focus, where no window manager raises it. Once the modal loop
    // runs (the dialog is shown), it is raised and made the active window.
    QTimer::singleShot(0, &dialog, [&dialog] {
        if (!dialog.isVisible())
            return;
        dialog.raise();
        dialog.activateWindow();
    });
    dialog.exec();
}

void SetModalRunner(std::function<void(QDialog&)> runner) { g_modalRunner = std::move(runner); }

} // namespace platform
