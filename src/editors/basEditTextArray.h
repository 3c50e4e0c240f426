#pragma once
// In-place editing of a text held as lines: the key rules of the space,
// corner and title editors, working on nothing but the lines and the caret
// and anchor that the calling form keeps. It neither draws nor stores.
//
// - asLines: one entry per line, never empty (a text without lines is one
//   empty line); at most 10 lines are ever made here. The procedures change
//   the caller's list in place.
// - Caret (iCaretLine, iCaretChar) and anchor (iAnchorLine, iAnchorChar): a
//   line index and the number of characters of that line before the
//   position. The selection is the text between the two, whichever comes
//   first; caret equal to anchor is no selection. The caller's state without
//   a caret (all four -1) is never passed here.
// - Positions past the end of a line are taken as the end of the line where
//   text is cut, and kept as they are otherwise. A line index outside the
//   list raises Subscript out of range (9); a negative character position
//   Invalid procedure call (5).
//
// Result codes of the key procedures: 0 nothing to do, 1 the caret moved
// (redraw), 2 the text changed (store the lines and redraw).

#include <QStringList>
#include <cstdint>

namespace basEditTextArray {

enum : int16_t {
    ETA_Nothing = 0,
    ETA_CaretMoved = 1,
    ETA_TextChanged = 2,
};

// The most lines a text may have.
constexpr int16_t ETA_MaxLines = 10;

// A key-down code: Left and Up move the caret back one character (to the end
// of the previous line from the start of a line), Right and Down forward one
// (to the start of the next line from the end of a line); every arrow drops
// the selection. Delete removes the selection, else the character after the
// caret, else joins the next line to this one. Other codes do nothing.
int16_t ETA_KeyDown(QStringList& asLines, int16_t& iKey, int16_t& iCaretChar, int16_t& iCaretLine,
                    int16_t& iAnchorChar, int16_t& iAnchorLine);

// A key-press character code: Backspace (8) removes the selection, else the
// character before the caret, else joins this line to the previous one;
// Enter (13) replaces the selection by a line break unless the text already
// has 10 lines; any other code replaces the selection by that character. A
// line feed (10) is never put into a line: it changes nothing. iKey becomes 0
// when the key was used.
int16_t ETA_KeyPress(QStringList& asLines, int16_t& iKey, int16_t& iCaretChar, int16_t& iCaretLine,
                     int16_t& iAnchorChar, int16_t& iAnchorLine);

// Removes the selected text. The ends are put in order first (the caret
// becomes the start); a selection over several lines leaves the start line's
// head and the end line's tail as two lines, or one empty line when both are
// empty. The anchor is set to the caret.
void ETA_DeleteSelection(QStringList& asLines, int16_t& iCaretChar, int16_t& iCaretLine, int16_t& iAnchorChar,
                         int16_t& iAnchorLine);

} // namespace basEditTextArray
