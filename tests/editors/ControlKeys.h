#pragma once
// The control keys a keyboard sends while a text is edited in place, as the
// window system delivers them: the key, its modifiers and the character it
// makes. None of them is typed into a text (only Backspace and Enter, of the
// control characters, edit one; Ctrl with a digit or punctuation key is a
// shortcut, though the key makes its plain character).

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace editortest {

struct ControlKey {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
};

inline const ControlKey kControlKeys[] = {
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01"},
    {"Ctrl+G", Qt::Key_G, Qt::ControlModifier, "\x07"},
    {"Ctrl+I", Qt::Key_I, Qt::ControlModifier, "\x09"},
    {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a"},
    {"Ctrl+3, the Escape code", Qt::Key_3, Qt::ControlModifier, "\x1b"},
    {"Ctrl+4", Qt::Key_4, Qt::ControlModifier, "\x1c"},
    {"Ctrl+Enter, a line feed", Qt::Key_Return, Qt::ControlModifier, "\n"},
    // Ctrl with a digit or punctuation key makes its plain character.
    {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, "1"},
    {"Ctrl+9", Qt::Key_9, Qt::ControlModifier, "9"},
    {"Ctrl+0", Qt::Key_0, Qt::ControlModifier, "0"},
    {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, "-"},
    {"Ctrl+.", Qt::Key_Period, Qt::ControlModifier, "."},
};

// Presses and releases the key on the window.
inline void SendControlKey(QWindow* window, const ControlKey& k)
{
    const QString text = QString::fromLatin1(k.text);
    QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, text);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, text);
    QCoreApplication::sendEvent(window, &release);
}

// Sends every control key to the shown form whose text has the caret: the
// text, as text() reads it, stays as it was after each.
inline void ExpectNoControlKeyTyped(QWidget& form, const std::function<QString()>& text)
{
    const QString before = text();
    for (const ControlKey& k : kControlKeys) {
        SendControlKey(form.windowHandle(), k);
        EXPECT_EQ(text().toStdString(), before.toStdString()) << k.what;
    }
}

} // namespace editortest
