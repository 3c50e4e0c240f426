#include "forms/KeyCodes.h"

#include <QKeyEvent>

namespace FormKeys {

int16_t KeyCodeOf(const QKeyEvent& event)
{
    const int key = event.key();
    switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    default: break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<int16_t>(key);   // Qt's letter keys are the capitals' codes
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<int16_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<int16_t>(112 + (key - Qt::Key_F1));
    return 0;
}

int16_t KeyAsciiOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Alt combinations are menu and button accelerators: they type nothing.
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier))
        return 0;
    const int key = event.key();
    switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Return:
    case Qt::Key_Enter: return (mods & Qt::ControlModifier) ? int16_t{10} : int16_t{vbKeyReturn};
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return 0;
    default: break;
    }
    if ((mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<int16_t>(key - Qt::Key_A + 1);
    // A typed character: one UTF-16 unit. A character outside the 16-bit
    // range (two units) has no key-press code of its own.
    const QString text = event.text();
    if (text.size() != 1 || text.at(0).isSurrogate())
        return 0;
    const char16_t c = text.at(0).unicode();
    if (c == 0x7F)
        return 0;
    // Ctrl with a digit or a punctuation key is a shortcut, never a typed
    // character, as Ctrl with a letter is; only the control code some of
    // them make (Ctrl+3 gives Escape's) is passed on. Ctrl with Alt is
    // AltGr on some keyboards, whose characters are typed.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && c >= 0x20)
        return 0;
    return static_cast<int16_t>(c);
}

} // namespace FormKeys
