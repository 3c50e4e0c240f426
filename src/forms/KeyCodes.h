#pragma once
// The key codes the windows' key handlers take, made from Qt's key events in
// this one place.
//
// A key-down code names the key: the keys the handlers tell apart are below;
// letters are their capital's code (65 to 90), digits 48 to 57, F1 to F12
// 112 to 123. A key-press code is the character the key typed (a 16-bit
// character code), with Backspace 8, Enter 13 and Escape 27, and Ctrl with a
// letter giving 1 to 26 (Ctrl+Enter gives 10). Keys that type nothing (the
// arrows, Delete, Tab, keys held with Alt, and Ctrl with any key but the
// control codes it makes) have no key-press code.

#include <cstdint>

class QKeyEvent;

enum : int16_t {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyDelete = 46,
};

namespace FormKeys {

// The key-down code of a key event; 0 for a key without one.
int16_t KeyCodeOf(const QKeyEvent& event);

// The key-press code of a key event; 0 when the key types no character.
int16_t KeyAsciiOf(const QKeyEvent& event);

} // namespace FormKeys
