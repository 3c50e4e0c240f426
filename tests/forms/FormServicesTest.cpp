// The ground every dialog shares: key codes from Qt keys, the one screen
// pointer, pending events, the unsaved-changes question, the write-back of a
// working copy, the form-level key preview and closing a dialog by Escape.

#include "TestEnv.h"

#include "forms/FormServices.h"
#include "foundation/basErrLog.h"
#include "forms/KeyCodes.h"
#include "forms/MainWindowControls.h"
#include "model/C_Image.h"
#include "model/C_Space.h"
#include "platform/App.h"
#include "platform/vbrt.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using FormServices::SaveChangesAnswer;

// Fixture for the dialog services: each test starts the error log through basErrLog::ErrInit, and
// each TearDown puts the screen pointer back to the default so that a shape one test sets never
// reaches the next.
class FormServicesTest : public testsupport::VelmoraTest {
protected:
    void SetUp() override
    {
        testsupport::VelmoraTest::SetUp();
        basErrLog::ErrInit(0, 60000);
    }
    void TearDown() override
    {
        // Resetting here runs even after a failed expectation, so no override cursor is left
        // behind for later tests.
        platform::LetScreenMousePointer(platform::vbDefault);
        testsupport::VelmoraTest::TearDown();
    }
};

// One key per row: the Qt key, modifiers and text that build a QKeyEvent, then the KeyCode and
// KeyAscii the handlers must receive; rows expect 0 where the key gives no such code, as Left
// gives no KeyAscii.
struct KeyRow {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    int16_t keyCode;
    int16_t keyAscii;
};

TEST(KeyCodes, QtKeysGiveTheHandlersCodes)
{
    // A character outside 16 bits arrives as a surrogate pair of two UTF-16 units; the last row
    // expects both codes to be 0 for such text.
    const QString pair = QString::fromUtf16(u"\U0001F600");
    const KeyRow rows[] = {
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), 8, 8},
        {"Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), 13, 13},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), 13, 13},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, QString(), 13, 10},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), 27, 27},
        {"Left", Qt::Key_Left, Qt::NoModifier, QString(), 37, 0},
        {"Up", Qt::Key_Up, Qt::NoModifier, QString(), 38, 0},
        {"Right", Qt::Key_Right, Qt::ShiftModifier, QString(), 39, 0},
        {"Down", Qt::Key_Down, Qt::NoModifier, QString(), 40, 0},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), 46, 0},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), 9, 0},
        {"a", Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), 65, 97},
        {"Shift+A", Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), 65, 65},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), 65, 1},
        {"Ctrl+J", Qt::Key_J, Qt::ControlModifier, QString(), 74, 10},
        {"Alt+A", Qt::Key_A, Qt::AltModifier, QStringLiteral("a"), 65, 0},
        {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, QStringLiteral("1"), 49, 0},
        {"Ctrl+Shift+1", Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("!"), 0, 0},
        {"Ctrl+minus", Qt::Key_Minus, Qt::ControlModifier, QStringLiteral("-"), 0, 0},
        {"Ctrl+keypad 5", Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier, QStringLiteral("5"), 53, 0},
        {"Ctrl+3, Escape's code", Qt::Key_3, Qt::ControlModifier, QStringLiteral("\x1b"), 51, 27},
        {"Ctrl+Alt+7, AltGr's brace", Qt::Key_BraceLeft, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("{"), 0,
         '{'},
        {"AltGr+E as X11 sends it", 0x20AC, Qt::GroupSwitchModifier, QString(QChar(0x20AC)), 0, 0x20AC},
        {"5", Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), 53, 53},
        {"space", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), 32, 32},
        {"e acute", Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)), 0, 0xE9},
        {"F2", Qt::Key_F2, Qt::NoModifier, QString(), 113, 0},
        {"outside 16 bits", Qt::Key_unknown, Qt::NoModifier, pair, 0, 0},
    };
    // Each row builds a key press and checks both conversions separately, with the row name in any
    // failure message; Ctrl+A, for example, must give key code 65 from the letter and KeyAscii 1
    // from its control text.
    for (const KeyRow& r : rows) {
        const QKeyEvent e(QEvent::KeyPress, r.key, r.mods, r.text);
        EXPECT_EQ(FormKeys::KeyCodeOf(e), r.keyCode) << r.name;
        EXPECT_EQ(FormKeys::KeyAsciiOf(e), r.keyAscii) << r.name;
    }
}

TEST_F(FormServicesTest, PointerIsOneShapeSetNeverStacked)
{
    // At the start no shape is set, and the default shows as no override cursor at all.
    EXPECT_EQ(platform::ScreenMousePointer(), platform::vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    platform::LetScreenMousePointer(platform::vbIbeam);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    // A second shape replaces the first instead of pushing another override, so one later return
    // to the default clears it.
    platform::LetScreenMousePointer(platform::vbUpArrow);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::UpArrowCursor);
    {
        // HourglassWhile shows the wait cursor and reports busy only for its own scope.
        FormServices::HourglassWhile busy;
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_TRUE(platform::BusyPointer());
    }
    // The end of the busy step gives the default, not the shape before it,
    // and one return to the default leaves no pointer behind.
    EXPECT_EQ(platform::ScreenMousePointer(), platform::vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Setting the hourglass shape while the busy flag is on, then clearing the flag, must still
    // end with no override cursor.
    platform::SetBusyPointer(true);
    platform::LetScreenMousePointer(platform::vbHourglass);
    platform::SetBusyPointer(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(FormServicesTest, DoEventsRunsWhatIsWaiting)
{
    bool ran = false;
    // A zero-delay timer fires only from the event loop, so ran stays false until DoEvents
    // processes what is pending.
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_FALSE(ran);
    platform::DoEvents();
    EXPECT_TRUE(ran);
}

TEST_F(FormServicesTest, UnsavedChangesQuestion)
{
    // Each message box answer maps to one outcome: Yes keeps the changes, No discards them, Cancel
    // stays in the form.
    const std::pair<int32_t, SaveChangesAnswer> rows[] = {
        {platform::vbYes, SaveChangesAnswer::Keep},
        {platform::vbNo, SaveChangesAnswer::Discard},
        {platform::vbCancel, SaveChangesAnswer::Stay},
    };
    for (const auto& [answer, expected] : rows) {
        boxes.Queue(answer);
        EXPECT_EQ(FormServices::AskSaveChanges(), expected) << answer;
    }
    // All three questions share the prompt, the Yes/No/Cancel style and the title; the first one
    // is checked for all of them.
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[0].prompt, QStringLiteral("There are unsaved changes. Do you want to save them?"));
    EXPECT_EQ(boxes.shown[0].style, platform::vbYesNoCancel);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Save Changes"));

    // OK is not one of the three answers, so AskSaveChanges must raise ErrUnexpectedValue, and the
    // log must name the response variable.
    boxes.Queue(platform::vbOK);
    try {
        FormServices::AskSaveChanges();
        FAIL() << "an unexpected answer must raise";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrUnexpectedValue);
    }
    EXPECT_TRUE(ReadLog().contains(QStringLiteral("lResponse")));
}

TEST_F(FormServicesTest, WorkingCopyIsWrittenBackOnlyWhenDifferent)
{
    C_Space model;
    model.Cost = QStringLiteral("$100");
    C_Space working;
    // LoadFromObject makes the working copy equal to the model, so a commit with no edits reports
    // false, and only the changed Cost is then written back.
    working.LoadFromObject(model);
    EXPECT_FALSE(FormServices::CommitIfDifferent(model, working));
    working.Cost = QStringLiteral("$200");
    EXPECT_TRUE(FormServices::CommitIfDifferent(model, working));
    EXPECT_EQ(model.Cost, QStringLiteral("$200"));

    // A picture reference takes the copy without reporting its bad path.
    C_Image image;
    C_Image copy;
    copy.LoadFromObject(image, false);
    copy.LetZoom(20);
    EXPECT_TRUE(FormServices::CommitIfDifferent(image, copy));
    EXPECT_EQ(image.Zoom(), 20);
    // No message box may appear while the image copy is committed.
    EXPECT_TRUE(boxes.shown.empty());

    // LoadingScope sets the flag for its lifetime and clears it when destroyed, including when an
    // error unwinds through it, as the raised ErrSubscript shows.
    bool loading = false;
    try {
        FormServices::LoadingScope scope(loading);
        EXPECT_TRUE(loading);
        vb::Raise(vb::ErrSubscript);
    } catch (const vb::Error&) {
    }
    EXPECT_FALSE(loading);
}

// A form with the focus box, a visible text box and OK: keys go through the
// preview at the form's window before any control.
class PreviewForm : public FormServices::FormDialog {
public:
    // The hold-focus box is made before the visible controls, and KeyPreview last, over the whole
    // form.
    PreviewForm()
    {
        resize(300, 200);
        hold = FormServices::MakeHoldFocusBox(*this);
        other = new QLineEdit(this);
        other->setGeometry(10, 10, 200, 24);
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setGeometry(10, 50, 80, 24);
        preview = new FormServices::KeyPreview(*this);
    }
    QLineEdit* hold;
    QLineEdit* other;
    QPushButton* ok;
    FormServices::KeyPreview* preview;
};

TEST_F(FormServicesTest, KeyPreviewSeesKeysBeforeTheControls)
{
    PreviewForm form;
    std::vector<int16_t> downs;
    std::vector<int16_t> presses;
    // The key code arrives by reference; the second argument goes unused here.
    form.preview->KeyDown = [&](int16_t& code, int16_t) { downs.push_back(code); };
    // Every KeyPress is recorded before it is consumed, so 'x' shows in presses even though the
    // line edit never receives it.
    form.preview->KeyPress = [&](int16_t& ascii) {
        presses.push_back(ascii);
        if (ascii == 'x')
            ascii = 0;   // consumed: the control never sees it
    };
    form.show();
    form.other->setFocus();
    QWindow* window = form.windowHandle();
    ASSERT_NE(window, nullptr);

    // Keys are sent to the window, not to a widget, so the preview sees them first: Left gives a
    // key down of 37 but no press, X and Y give downs 88 and 89 and presses 'x' and 'y', and only
    // y reaches the text.
    QTest::keyClick(window, Qt::Key_Left);
    QTest::keyClick(window, Qt::Key_X);
    QTest::keyClick(window, Qt::Key_Y);
    EXPECT_EQ(downs, (std::vector<int16_t>{37, 88, 89}));
    EXPECT_EQ(presses, (std::vector<int16_t>{'x', 'y'}));
    EXPECT_EQ(form.other->text(), QStringLiteral("y"));

    // The focus box lies outside the form and takes the focus.
    form.hold->setFocus();
    EXPECT_TRUE(form.hold->hasFocus());
    // The hold box's geometry lies wholly outside the form's rectangle, so it can take the focus
    // without being seen.
    EXPECT_FALSE(form.rect().intersects(form.hold->geometry()));
}

TEST_F(FormServicesTest, EscapeAndEnterReachTheFormNotTheDefaultButtons)
{
    PreviewForm form;
    int cancels = 0;
    int oks = 0;
    form.CloseRequested = [&] { ++cancels; };
    QObject::connect(form.ok, &QPushButton::clicked, [&] { ++oks; });
    form.show();
    // Focus passes from OK to the hold box, so Return must not click the button as a default
    // button would.
    form.ok->setFocus();
    form.hold->setFocus();
    QTest::keyClick(form.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(oks, 0);
    // Escape reaches CloseRequested instead of closing the dialog.
    QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(form.isVisible());   // the form's Cancel decides
    // Closing through close() also goes through CloseRequested, raising the count to 2.
    form.close();
    EXPECT_EQ(cancels, 2);
}

} // namespace
