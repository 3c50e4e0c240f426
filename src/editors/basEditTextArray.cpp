/*
 * Edits a list of text lines around a caret and an anchor, each a character and a line index; the
 * text between them is the selection. ETA_KeyDown handles movement keys and forward delete, and
 * ETA_KeyPress handles typed characters, backspace and line splits. Both delete a selection
 * through ETA_DeleteSelection before editing, and both collapse the anchor onto the caret
 * afterwards. Each returns ETA_Nothing, ETA_CaretMoved or ETA_TextChanged for the caller to act
 * on. Bad line indexes and negative character counts raise errors through the vb runtime, which
 * Trap then handles.
 */
#include "editors/basEditTextArray.h"

#include "foundation/basErrLog.h"
#include "platform/vbrt.h"

#include <QChar>
#include <utility>

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace basEditTextArray {
namespace {

// The module name Trap records with each function's name.
const QString kModule = QStringLiteral("basEditTextArray!");

// The line at i; an index outside the list raises Subscript out of range.
QString& LineAt(QStringList& asLines, int32_t i)
{
    if (i < 0 || i >= asLines.size())
        vb::Raise(vb::ErrSubscript);
    return asLines[i];
}

// The first n characters (the whole line when it is shorter).
QString Head(const QString& s, int32_t n)
{
    if (n < 0)
        vb::Raise(vb::ErrInvalidCall);
    return s.left(n);
}

// The characters after the first n ("" past the end).
QString Tail(const QString& s, int32_t n)
{
    if (n < 0)
        vb::Raise(vb::ErrInvalidCall);
    // Past the end gives an empty string rather than an error. With s = "abc", n = 3 gives "", and
    // n = 1 gives "bc".
    return n >= s.size() ? QString() : s.mid(n);
}

// CInt narrows the length to the int16_t the caret positions use.
int16_t Length(const QString& s) { return vb::CInt(s.size()); }

bool HasSelection(int16_t iCaretChar, int16_t iCaretLine, int16_t iAnchorChar, int16_t iAnchorLine)
{
    return iCaretChar != iAnchorChar || iCaretLine != iAnchorLine;
}

// Joins line i + 1 to the end of line i; the lines after it move up.
void JoinNext(QStringList& asLines, int16_t i)
{
    // Both indexes are checked by LineAt, so joining the last line raises instead of reading past
    // the list.
    LineAt(asLines, i) += LineAt(asLines, i + 1);
    asLines.removeAt(i + 1);
}

} // namespace

void ETA_DeleteSelection(QStringList& asLines, int16_t& iCaretChar, int16_t& iCaretLine, int16_t& iAnchorChar,
                         int16_t& iAnchorLine)
{
    Trap(kModule, QStringLiteral("ETA_DeleteSelection"), ErrArgs(iCaretChar, iCaretLine, iAnchorChar, iAnchorLine),
         [&] {
        // Puts the earlier end of the selection in the caret and the later one in the anchor, so
        // the cuts below run forward.
        if (iCaretLine > iAnchorLine || (iCaretLine == iAnchorLine && iCaretChar > iAnchorChar)) {
            std::swap(iCaretChar, iAnchorChar);
            std::swap(iCaretLine, iAnchorLine);
        }
        if (iCaretLine == iAnchorLine) {
            if (iCaretChar != iAnchorChar) {
                QString& line = LineAt(asLines, iCaretLine);
                // Removes characters from the caret up to the anchor. In "hello" with caret 1 and
                // anchor 3, that gives "h" + "lo" = "hlo".
                line = Head(line, iCaretChar) + Tail(line, iAnchorChar);
            }
        } else {
            const QString head = Head(LineAt(asLines, iCaretLine), iCaretChar);
            const QString tail = Tail(LineAt(asLines, iAnchorLine), iAnchorChar);
            // The lines before the caret's line and after the anchor's line are kept whole. The
            // first line's head and the last line's tail are kept as their own lines, and only one
            // empty line remains when both are empty.
            QStringList rebuilt = asLines.mid(0, iCaretLine);
            rebuilt << head;
            if (!head.isEmpty() || !tail.isEmpty())
                rebuilt << tail;
            rebuilt << asLines.mid(iAnchorLine + 1);
            asLines = rebuilt;
        }
        // After a delete the selection is empty at the earlier end.
        iAnchorChar = iCaretChar;
        iAnchorLine = iCaretLine;
    });
}

int16_t ETA_KeyDown(QStringList& asLines, int16_t& iKey, int16_t& iCaretChar, int16_t& iCaretLine,
                    int16_t& iAnchorChar, int16_t& iAnchorLine)
{
    return Trap(kModule, QStringLiteral("ETA_KeyDown"),
                ErrArgs(iKey, iCaretChar, iCaretLine, iAnchorChar, iAnchorLine), [&]() -> int16_t {
        int16_t result = ETA_Nothing;
        switch (iKey) {
        // Keys 37 and 38 both step the caret back one character. At a line's start it wraps to the
        // end of the previous line, and at the very start nothing moves.
        case 37:
        case 38:
            if (iCaretChar > 0) {
                --iCaretChar;
                result = ETA_CaretMoved;
            } else if (iCaretLine > 0) {
                --iCaretLine;
                iCaretChar = Length(LineAt(asLines, iCaretLine));
                result = ETA_CaretMoved;
            }
            // The anchor follows the caret, so any movement also drops a selection.
            iAnchorChar = iCaretChar;
            iAnchorLine = iCaretLine;
            return result;
        case 39:
        case 40:
            // Keys 39 and 40 both step forward, wrapping from a line's end to the next line's
            // start.
            if (iCaretChar < Length(LineAt(asLines, iCaretLine))) {
                ++iCaretChar;
                result = ETA_CaretMoved;
            } else if (iCaretLine < asLines.size() - 1) {
                ++iCaretLine;
                iCaretChar = 0;
                result = ETA_CaretMoved;
            }
            iAnchorChar = iCaretChar;
            iAnchorLine = iCaretLine;
            return result;
        // Key 46 deletes a selection if there is one, or else the character after the caret. At a
        // line's end, it joins the next line on instead.
        case 46:
            if (HasSelection(iCaretChar, iCaretLine, iAnchorChar, iAnchorLine)) {
                ETA_DeleteSelection(asLines, iCaretChar, iCaretLine, iAnchorChar, iAnchorLine);
                return ETA_TextChanged;
            }
            // The caret's line is fetched through LineAt, so a caret past the list raises before
            // anything changes.
            if (QString& line = LineAt(asLines, iCaretLine); iCaretChar < line.size()) {
                line = Head(line, iCaretChar) + Tail(line, iCaretChar + 1);
                iAnchorChar = iCaretChar;
                return ETA_TextChanged;
            }
            if (iCaretLine < asLines.size() - 1) {
                JoinNext(asLines, iCaretLine);
                iAnchorChar = iCaretChar;
                iAnchorLine = iCaretLine;
                return ETA_TextChanged;
            }
            return ETA_Nothing;
        default:
            return ETA_Nothing;
        }
    });
}

int16_t ETA_KeyPress(QStringList& asLines, int16_t& iKey, int16_t& iCaretChar, int16_t& iCaretLine,
                     int16_t& iAnchorChar, int16_t& iAnchorLine)
{
    return Trap(kModule, QStringLiteral("ETA_KeyPress"),
                ErrArgs(iKey, iCaretChar, iCaretLine, iAnchorChar, iAnchorLine), [&]() -> int16_t {
        // Of the control characters only Backspace and Enter edit a text.
        // Any other (Escape, Ctrl with a letter, a lone line feed, which
        // would also split the line once the text is written to the game
        // file and read back) is not typed into a line: the key is left for
        // the dialog, where Escape is Cancel.
        if (iKey != 8 && iKey != 13 && QChar(static_cast<char16_t>(iKey)).category() == QChar::Other_Control)
            return ETA_Nothing;
        const bool selection = HasSelection(iCaretChar, iCaretLine, iAnchorChar, iAnchorLine);
        if (iKey == 8) {
            if (selection) {
                ETA_DeleteSelection(asLines, iCaretChar, iCaretLine, iAnchorChar, iAnchorLine);
            } else if (iCaretChar > 0) {
                QString& line = LineAt(asLines, iCaretLine);
                // Backspace inside a line removes the character before the caret. In "abc" with
                // the caret at 2, it gives "ac" with the caret at 1.
                line = Head(line, iCaretChar - 1) + Tail(line, iCaretChar);
                --iCaretChar;
            } else if (iCaretLine > 0) {
                iCaretChar = Length(LineAt(asLines, iCaretLine - 1));
                JoinNext(asLines, iCaretLine - 1);
                --iCaretLine;
            }
        } else {
            if (selection)
                ETA_DeleteSelection(asLines, iCaretChar, iCaretLine, iAnchorChar, iAnchorLine);
            if (iKey == 13) {
                // A split that would exceed ETA_MaxLines is refused, though a selection deleted
                // just before stays deleted.
                if (asLines.size() >= ETA_MaxLines) {
                    iAnchorChar = iCaretChar;
                    iAnchorLine = iCaretLine;
                    return ETA_Nothing;
                }
                QString& line = LineAt(asLines, iCaretLine);
                // Enter moves the text after the caret onto a new line below, and the caret goes
                // to that line's start.
                const QString rest = Tail(line, iCaretChar);
                line = Head(line, iCaretChar);
                asLines.insert(iCaretLine + 1, rest);
                ++iCaretLine;
                iCaretChar = 0;
            } else if (iCaretLine >= 0 && iCaretLine < asLines.size()) {
                QString& line = asLines[iCaretLine];
                // The typed character goes in at the caret, and the caret moves past it.
                line = Head(line, iCaretChar) + QChar(static_cast<char16_t>(iKey)) + Tail(line, iCaretChar);
                ++iCaretChar;
            }
        }
        // Zeroing the key code consumes it, so the dialog does not handle it as well.
        iKey = 0;
        iAnchorChar = iCaretChar;
        iAnchorLine = iCaretLine;
        return ETA_TextChanged;
    });
}

} // namespace basEditTextArray
