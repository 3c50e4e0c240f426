// The key rules of in-place text editing as one table: lines, caret, anchor
// and key in; lines, caret, anchor, result and the key code out.

#include "TestEnv.h"

#include "editors/basEditTextArray.h"
#include "foundation/basErrLog.h"
#include "platform/vbrt.h"

#include <QStringList>

namespace {

using namespace basEditTextArray;

// Checks the in-place editing rules of basEditTextArray as a table. Each Row holds lines, caret,
// anchor and a key code, and goes to ETA_KeyDown or ETA_KeyPress according to its Event. The test
// then compares the lines, both positions, the result and the key as the call leaves them. Down
// rows carry the key-down codes the rows name: 37 to 40 for Left, Up, Right and Down, and 46 for
// Delete. Press rows carry typed codes, among them Backspace 8 and Enter 13. Two further tests
// cover ETA_DeleteSelection alone and the errors raised for positions outside the text.
enum class Event { Down, Press };

struct Pos {
    int16_t ch;
    int16_t line;
};

// Across the rows, result is 1 for a caret move alone and 2 for a handled Backspace, Enter, typed
// character or a Delete that removed text. It is 0 when nothing is to be stored, while Backspace
// at the text's start still gives 2. keyAfter is 0 only for Press rows the function handled; Down
// rows and refused keys keep their code.
struct Row {
    const char* name;
    QStringList lines;
    Pos caret;
    Pos anchor;
    Event event;
    int16_t key;
    QStringList linesAfter;
    Pos caretAfter;
    Pos anchorAfter;
    int16_t result;
    int16_t keyAfter;
};

// Lines "l0" to "l9", a text at the ten-line limit that Enter refuses to pass.
QStringList TenLines()
{
    QStringList l;
    for (int i = 0; i < 10; ++i)
        l << QStringLiteral("l%1").arg(i);
    return l;
}

// Takes the list by value, so the caller's list stays as it was and only the copy has line i
// replaced.
QStringList With(QStringList l, int i, const QString& s)
{
    l[i] = s;
    return l;
}

class EditTextArrayTest : public testsupport::VelmoraTest {
protected:
    void SetUp() override
    {
        testsupport::VelmoraTest::SetUp();
        // Set up before every test, since the error test reads the entry the failing call leaves
        // in the error's description.
        basErrLog::ErrInit(0, 60000);
    }
};

TEST_F(EditTextArrayTest, KeyTable)
{
    // A full 40-character line; the row shows that ETA_KeyPress lets a 41st character in, leaving
    // the cut to the caller.
    const QString forty(40, QLatin1Char('x'));
    // Lines "l0" to "l8", one short of the limit, so Enter adds the tenth.
    const QStringList nine = TenLines().mid(0, 9);
    const Event D = Event::Down;
    const Event P = Event::Press;
    const Row rows[] = {
        // Left and Up: one character back, to the end of the previous line.
        {"Left inside a line", {"abc"}, {2, 0}, {2, 0}, D, 37, {"abc"}, {1, 0}, {1, 0}, 1, 37},
        {"Left at a line's start", {"abc", "de"}, {0, 1}, {0, 1}, D, 37, {"abc", "de"}, {3, 0}, {3, 0}, 1, 37},
        {"Left at the text's start", {"abc"}, {0, 0}, {0, 0}, D, 37, {"abc"}, {0, 0}, {0, 0}, 0, 37},
        {"Left drops a selection, moving from the caret", {"abcd"}, {3, 0}, {1, 0}, D, 37, {"abcd"}, {2, 0},
         {2, 0}, 1, 37},
        {"Up is Left", {"abc", "de"}, {0, 1}, {0, 1}, D, 38, {"abc", "de"}, {3, 0}, {3, 0}, 1, 38},
        {"Up inside a line stays on it", {"abc", "de"}, {2, 1}, {2, 1}, D, 38, {"abc", "de"}, {1, 1}, {1, 1}, 1, 38},
        // Right and Down: one character forward, to the next line's start.
        {"Right inside a line", {"abc"}, {1, 0}, {1, 0}, D, 39, {"abc"}, {2, 0}, {2, 0}, 1, 39},
        {"Right at a line's end", {"abc", "de"}, {3, 0}, {3, 0}, D, 39, {"abc", "de"}, {0, 1}, {0, 1}, 1, 39},
        {"Right at the text's end", {"abc"}, {3, 0}, {3, 0}, D, 39, {"abc"}, {3, 0}, {3, 0}, 0, 39},
        {"Right at the end drops the selection", {"abc"}, {3, 0}, {0, 0}, D, 39, {"abc"}, {3, 0}, {3, 0}, 0, 39},
        {"Down is Right", {"ab", "cd"}, {2, 0}, {2, 0}, D, 40, {"ab", "cd"}, {0, 1}, {0, 1}, 1, 40},
        // Delete.
        {"Delete a selection in a line", {"abcd"}, {3, 0}, {1, 0}, D, 46, {"ad"}, {1, 0}, {1, 0}, 2, 46},
        {"Delete the next character", {"abc"}, {1, 0}, {1, 0}, D, 46, {"ac"}, {1, 0}, {1, 0}, 2, 46},
        {"Delete at a line's end joins the next", {"ab", "cd", "ef"}, {2, 0}, {2, 0}, D, 46, {"abcd", "ef"}, {2, 0},
         {2, 0}, 2, 46},
        {"Delete at the end of the last line", {"ab"}, {2, 0}, {2, 0}, D, 46, {"ab"}, {2, 0}, {2, 0}, 0, 46},
        {"Delete across lines keeps head and tail apart", {"abc", "def", "ghi", "jkl"}, {1, 2}, {1, 0}, D, 46,
         {"a", "hi", "jkl"}, {1, 0}, {1, 0}, 2, 46},
        {"Delete of the whole text leaves one empty line", {"abc", "def"}, {0, 0}, {3, 1}, D, 46, {""}, {0, 0},
         {0, 0}, 2, 46},
        {"Other key-down codes do nothing", {"abc"}, {1, 0}, {2, 0}, D, 65, {"abc"}, {1, 0}, {2, 0}, 0, 65},
        // Positions past a line's end.
        {"Left from past the end", {"ab"}, {5, 0}, {5, 0}, D, 37, {"ab"}, {4, 0}, {4, 0}, 1, 37},
        {"Right from past the end of the last line", {"ab"}, {5, 0}, {5, 0}, D, 39, {"ab"}, {5, 0}, {5, 0}, 0, 39},
        {"Delete past a line's end joins the next", {"ab", "cd"}, {5, 0}, {5, 0}, D, 46, {"abcd"}, {5, 0}, {5, 0}, 2,
         46},
        // Backspace.
        {"Backspace removes only the selection", {"abcd"}, {1, 0}, {3, 0}, P, 8, {"ad"}, {1, 0}, {1, 0}, 2, 0},
        {"Backspace removes the previous character", {"abc"}, {2, 0}, {2, 0}, P, 8, {"ac"}, {1, 0}, {1, 0}, 2, 0},
        {"Backspace at a line's start joins it to the previous", {"ab", "cd", "ef"}, {0, 1}, {0, 1}, P, 8,
         {"abcd", "ef"}, {2, 0}, {2, 0}, 2, 0},
        {"Backspace at the text's start", {"ab"}, {0, 0}, {0, 0}, P, 8, {"ab"}, {0, 0}, {0, 0}, 2, 0},
        {"Backspace past the end", {"ab"}, {4, 0}, {4, 0}, P, 8, {"ab"}, {3, 0}, {3, 0}, 2, 0},
        // Enter.
        {"Enter splits the line", {"abcd"}, {2, 0}, {2, 0}, P, 13, {"ab", "cd"}, {0, 1}, {0, 1}, 2, 0},
        {"Enter replaces a selection", {"abcd"}, {1, 0}, {3, 0}, P, 13, {"a", "d"}, {0, 1}, {0, 1}, 2, 0},
        {"Enter makes the tenth line", nine, {2, 8}, {2, 8}, P, 13, nine + QStringList{""}, {0, 9}, {0, 9}, 2, 0},
        {"Enter at 10 lines", TenLines(), {1, 4}, {1, 4}, P, 13, TenLines(), {1, 4}, {1, 4}, 0, 13},
        // The selection goes from the lines handed in, but the result tells
        // the caller to store nothing: its text stays as it was.
        {"Enter with a selection at 10 lines", TenLines(), {2, 3}, {0, 3}, P, 13, With(TenLines(), 3, ""), {0, 3},
         {0, 3}, 0, 13},
        // Typed characters.
        {"A character is typed at the caret", {"ac"}, {1, 0}, {1, 0}, P, 'b', {"abc"}, {2, 0}, {2, 0}, 2, 0},
        {"A character replaces a selection across lines", {"abc", "def"}, {1, 0}, {2, 1}, P, 'X', {"aX", "f"},
         {2, 0}, {2, 0}, 2, 0},
        {"A character past the end is appended", {"ab"}, {4, 0}, {4, 0}, P, 'x', {"abx"}, {5, 0}, {5, 0}, 2, 0},
        {"A forty-first character is typed (the caller cuts)", {forty}, {40, 0}, {40, 0}, P, 'y', {forty + "y"},
         {41, 0}, {41, 0}, 2, 0},
        {"A character beyond 16 bits' sign", {""}, {0, 0}, {0, 0}, P, static_cast<int16_t>(0x9F8D),
         {QString(QChar(0x9F8D))}, {1, 0}, {1, 0}, 2, 0},
        // A control character other than Backspace and Enter never enters a
        // line, nor removes the selection, and is left to the dialog.
        {"Line feed", {"ab"}, {1, 0}, {0, 0}, P, 10, {"ab"}, {1, 0}, {0, 0}, 0, 10},
        {"Escape", {"ab"}, {1, 0}, {0, 0}, P, 27, {"ab"}, {1, 0}, {0, 0}, 0, 27},
        {"Ctrl+A", {"ab"}, {2, 0}, {2, 0}, P, 1, {"ab"}, {2, 0}, {2, 0}, 0, 1},
        {"Ctrl+I, the tab code", {"ab"}, {2, 0}, {2, 0}, P, 9, {"ab"}, {2, 0}, {2, 0}, 0, 9},
        {"The code 0", {"ab"}, {2, 0}, {2, 0}, P, 0, {"ab"}, {2, 0}, {2, 0}, 0, 0},
        {"Delete's code 127", {"ab"}, {2, 0}, {2, 0}, P, 127, {"ab"}, {2, 0}, {2, 0}, 0, 127},
        {"A control code of the second range", {"ab"}, {2, 0}, {2, 0}, P, 0x85, {"ab"}, {2, 0}, {2, 0}, 0, 0x85},
        {"The first character after them is typed", {"ab"}, {2, 0}, {2, 0}, P, 0xA0, {QStringLiteral("ab\u00a0")},
         {3, 0}, {3, 0}, 2, 0},
    };
    // Each row works on its own copies of the lines, key and positions, because both entry points
    // change all six in place.
    for (const Row& r : rows) {
        QStringList lines = r.lines;
        int16_t key = r.key;
        int16_t cc = r.caret.ch, cl = r.caret.line, ac = r.anchor.ch, al = r.anchor.line;
        // Only the Event picks the function; the same argument order serves both, key before caret
        // character, caret line, anchor character, anchor line.
        const int16_t result = r.event == Event::Down ? ETA_KeyDown(lines, key, cc, cl, ac, al)
                                                      : ETA_KeyPress(lines, key, cc, cl, ac, al);
        EXPECT_EQ(lines, r.linesAfter) << r.name;
        EXPECT_EQ(cc, r.caretAfter.ch) << r.name;
        EXPECT_EQ(cl, r.caretAfter.line) << r.name;
        EXPECT_EQ(ac, r.anchorAfter.ch) << r.name;
        EXPECT_EQ(al, r.anchorAfter.line) << r.name;
        EXPECT_EQ(result, r.result) << r.name;
        EXPECT_EQ(key, r.keyAfter) << r.name;
    }
    // No row, not even a refused key, may raise a message box.
    EXPECT_TRUE(boxes.shown.empty());
}

// The caret at (2, 1) lies after the anchor at (1, 0), so the call must order the two ends before
// cutting.
TEST_F(EditTextArrayTest, DeletingASelectionPutsItsEndsInOrderForTheCaller)
{
    QStringList lines{"abc", "def"};
    int16_t cc = 2, cl = 1, ac = 1, al = 0;
    // "abc" keeps its head "a" and "def" its tail "f"; as in the table, the two stay separate
    // lines rather than joining, and both positions end at (1, 0).
    ETA_DeleteSelection(lines, cc, cl, ac, al);
    EXPECT_EQ(lines, (QStringList{"a", "f"}));
    EXPECT_EQ(std::make_pair(cc, cl), std::make_pair(int16_t{1}, int16_t{0}));
    EXPECT_EQ(std::make_pair(ac, al), std::make_pair(int16_t{1}, int16_t{0}));
}

TEST_F(EditTextArrayTest, ALineOutsideTheTextRaisesWithTheTrapEntry)
{
    QStringList lines{"ab"};
    int16_t key = 39, cc = 0, cl = 3, ac = 0, al = 3;
    try {
        ETA_KeyDown(lines, key, cc, cl, ac, al);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrSubscript);
        EXPECT_TRUE(e.Description().startsWith(QStringLiteral("basEditTextArray!ETA_KeyDown(39, 0, 3, 0, 3)")))
            << e.Description().toStdString();
    }
    // Settles the first error before the second call is made to raise one of its own.
    basErrLog::ErrSettled();
    key = 'x';
    // A negative character index raises ErrInvalidCall instead of a subscript error, and the lines
    // stay untouched, as checked after the catch.
    cc = -1, cl = 0, ac = -1, al = 0;
    try {
        ETA_KeyPress(lines, key, cc, cl, ac, al);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrInvalidCall);
    }
    EXPECT_EQ(lines, QStringList{"ab"});
}

} // namespace
