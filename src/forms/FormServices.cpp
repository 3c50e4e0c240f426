/*
 * Carries out the shared form services: the three-way unsaved-changes question, a key preview that
 * listens on the form's native window, the off-screen box that holds the focus, and a dialog whose
 * closing by the user goes to a handler. KeyPreview follows the form's QWindow as it is remade.
 * The form's own events only make it check again which window to watch. Key presses on the watched
 * window go through Preview, and a handler that sets its code to 0 swallows the key.
 */
#include "forms/FormServices.h"

#include "forms/KeyCodes.h"
#include "forms/MainWindowControls.h"
#include "foundation/basErrLog.h"
#include "platform/MsgBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

namespace FormServices {

SaveChangesAnswer AskSaveChanges()
{
    const int32_t lResponse = platform::MsgBox(QStringLiteral("There are unsaved changes. Do you want to save them?"),
                                               platform::vbYesNoCancel, QStringLiteral("Save Changes"));
    // Yes keeps the edits, No discards them and Cancel leaves the dialog open; any other result
    // goes to ErrUnexVal.
    switch (lResponse) {
    case platform::vbYes: return SaveChangesAnswer::Keep;
    case platform::vbNo: return SaveChangesAnswer::Discard;
    case platform::vbCancel: return SaveChangesAnswer::Stay;
    default: basErrLog::ErrUnexVal(QStringLiteral("lResponse"), lResponse);
    }
}

KeyPreview::KeyPreview(QWidget& form) : QObject(&form), m_form(form)
{
    // The window is made now so that keys are seen from the first showing;
    // a change of window flags makes a new one, which is followed.
    m_form.winId();
    m_form.installEventFilter(this);
    Watch();
}

void KeyPreview::Watch()
{
    QWindow* window = m_form.windowHandle();
    if (window == m_window)
        return;
    // The filter is taken off the old window before it goes on the new one, so a key is never
    // previewed twice; QPointer turns m_window to null if that window is destroyed.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool KeyPreview::Preview(const QKeyEvent& event)
{
    int16_t KeyCode = FormKeys::KeyCodeOf(event);
    if (KeyCode != 0 && KeyDown) {
        KeyDown(KeyCode, ShiftState(event.modifiers()));
        // KeyDown gets KeyCode by reference; a 0 left in it consumes the key, so KeyPress is
        // skipped and the filter returns true to stop delivery.
        if (KeyCode == 0)
            return true;
    }
    int16_t KeyAscii = FormKeys::KeyAsciiOf(event);
    if (KeyAscii != 0 && KeyPress) {
        KeyPress(KeyAscii);
        if (KeyAscii == 0)
            return true;
    }
    return false;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_form) {
        // The form's own events are never swallowed; they only prompt Watch when its native window
        // may have changed.
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
            Watch();
        return false;
    }
    if (watched == m_window && event->type() == QEvent::KeyPress)
        return Preview(*static_cast<QKeyEvent*>(event));
    return false;
}

QLineEdit* MakeHoldFocusBox(QWidget& form)
{
    auto* box = new QLineEdit(QStringLiteral("Dummy text area needed to hold the focus"), &form);
    box->setObjectName(QStringLiteral("txtHoldFocus"));
    // Outside the form's visible part, but shown, so that it can take the focus.
    box->setGeometry(-4000, -4000, 100, 20);
    return box;
}

void FormDialog::reject()
{
    // QDialog routes Escape and the close button through reject, so both reach CloseRequested
    // here.
    if (CloseRequested)
        CloseRequested();
    else
        QDialog::reject();
}

void FormDialog::showEvent(QShowEvent* event)
{
    // Cleared at every showing, so buttons added since the last one are covered too.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    QDialog::showEvent(event);
}

} // namespace FormServices
