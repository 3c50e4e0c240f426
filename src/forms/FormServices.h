#pragma once
// What every dialog of the editors and of printing shares beyond placement:
//
// - One instance per form for the run: FormHelpers::RunInstance (FormHelpers.h).
//   OK and Cancel hide the dialog; it is never destroyed while the program runs.
// - The modal run: platform::ShowModal (platform/MsgBox.h), which tests replace.
// - The screen's mouse pointer (0 default, 3 I-beam, 10 up arrow,
//   11 hourglass): platform::LetScreenMousePointer (platform/App.h), and
//   HourglassWhile below for a step that shows the hourglass.
// - Letting pending window events run from inside an operation:
//   platform::DoEvents (platform/App.h).
// - Key codes from Qt key events: forms/KeyCodes.h.
// - Previews: drawn into a platform::Surface outside painting and handed to a
//   PictureControl (forms/MainWindowControls.h), whose painting only copies.
//
// and, in this header, the pieces of an editor's ShowForm (the loading flag
// and the write-back of the working copy), the unsaved-changes question, the
// form-level key preview, the hidden box that holds the keyboard focus, and a
// dialog whose closing by Escape or its close button runs the form's Cancel.

#include "forms/FormHelpers.h"
#include "platform/App.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <type_traits>

class QLineEdit;
class QWidget;

namespace FormServices {

// ---- ShowForm ----------------------------------------------------------
//
// An editor's ShowForm, in the shape every editor follows:
//
//   bool frmEditX::ShowForm(int16_t& i)
//   {
//       {
//           FormServices::LoadingScope loading(m_bLoading);   // preview and browser stay quiet
//           m_oWorking = std::make_unique<C_X>();
//           m_oWorking->LoadFromObject(Xs(i));
//           ... fill the controls ...
//       }
//       Redraw();
//       platform::ShowModal(*this);                            // OK or Cancel hides it
//       return FormServices::CommitIfDifferent(Xs(i), *m_oWorking);
//   }

// Sets a loading flag for the life of the scope and clears it at its end,
// also when the filling fails.
class LoadingScope {
public:
    explicit LoadingScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~LoadingScope() { m_flag = false; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    bool& m_flag;
};

// Writes the working copy into the element when the element reports a
// difference (IsDifferentFrom); True when it did. A picture reference is
// copied without reporting its bad path again.
template <class Element> bool CommitIfDifferent(Element& element, const Element& working)
{
    if (!element.IsDifferentFrom(working))
        return false;
    if constexpr (requires { element.LoadFromObject(working, false); })
        element.LoadFromObject(working, false);
    else
        element.LoadFromObject(working);
    return true;
}

// ---- Unsaved changes -----------------------------------------------------

// What Cancel does after asking about unsaved changes.
enum class SaveChangesAnswer {
    Keep,     // Yes: close, the changes are committed
    Discard,  // No: revert the working copy, then close
    Stay,     // Cancel: the dialog stays open
};

// Asks "There are unsaved changes. Do you want to save them?" (Yes, No and
// Cancel; title "Save Changes"). Any other answer is an unexpected value
// (ErrUnexVal "lResponse"), raised as an error.
SaveChangesAnswer AskSaveChanges();

// ---- Pointer -------------------------------------------------------------

// Shows the hourglass for the life of the scope and the default pointer at
// its end (set, not restored: the pointer is one shape, never a stack).
class HourglassWhile {
public:
    HourglassWhile() { platform::LetScreenMousePointer(platform::vbHourglass); }
    ~HourglassWhile() { platform::LetScreenMousePointer(platform::vbDefault); }
    HourglassWhile(const HourglassWhile&) = delete;
    HourglassWhile& operator=(const HourglassWhile&) = delete;
};

// ---- Keys and focus ------------------------------------------------------

// Form-level key preview: the form sees every key typed in any of its
// controls before the control does. KeyDown gets the key-down code and the
// shift state (vbShiftMask, vbCtrlMask, vbAltMask) and may set the code to 0
// to keep the key from the control; then, for a key that types a character,
// KeyPress gets its key-press code and may set it to 0 to consume it. A key
// neither handler consumed goes on to the control with the focus.
//
// Keys are taken where the window system delivers them to the form's window,
// so a test sends them with the QWindow overloads of QTest
// (QTest::keyClick(form.windowHandle(), Qt::Key_A)) once the form is shown.
class KeyPreview final : public QObject {
    Q_OBJECT
public:
    // Watches the form's window (made now, and followed when it is remade).
    explicit KeyPreview(QWidget& form);

    std::function<void(int16_t& KeyCode, int16_t Shift)> KeyDown;
    std::function<void(int16_t& KeyAscii)> KeyPress;

    // Runs the two handlers on one key event as the preview does; true when
    // a handler consumed it.
    bool Preview(const class QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch();

    QWidget& m_form;
    QPointer<QObject> m_window;
};

// The text box txtHoldFocus: it sits outside the visible part of the form and
// holds the keyboard focus, so that no visible control takes the keys that
// the form's key preview handles. Controls that must not keep the focus are
// made with Qt::NoFocus.
QLineEdit* MakeHoldFocusBox(QWidget& form);

// ---- Dialog ----------------------------------------------------------------

// A dialog whose closing by the user (Escape, the window's close button) runs
// the form's Cancel handler instead of hiding it directly; with no handler it
// hides. Its buttons never act as default buttons, so that Enter reaches the
// form's key handlers instead of pressing OK.
class FormDialog : public QDialog {
    Q_OBJECT
public:
    explicit FormDialog(QWidget* parent = nullptr) : QDialog(parent) {}

    std::function<void()> CloseRequested;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace FormServices
