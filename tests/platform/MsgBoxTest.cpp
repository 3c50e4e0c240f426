// The program's own message boxes: what Escape and the close box answer;
// dialogs shown modally again over the window that calls them.

#include "platform/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

enum class Dismiss { Escape, CloseBox };

// Shows a real box and dismisses it without pressing any of its buttons.
int32_t ShowAndDismiss(int32_t style, Dismiss how)
{
    platform::SetMessageBoxService(nullptr);
    bool dismissed = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || dismissed)
            return;
        dismissed = true;
        if (how == Dismiss::Escape) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &key);
        } else {
            box->close();
        }
    });
    timer.start();
    const int32_t answer = platform::MsgBox(QStringLiteral("Question?"), style);
    EXPECT_TRUE(dismissed);
    return answer;
}

TEST(MsgBoxDismissed, EscapeAndTheCloseBoxNeverAnswerYes)
{
    struct Case { int32_t style; int32_t answer; };
    const Case cases[] = {
        {platform::vbYesNo, platform::vbNo},
        {platform::vbYesNo | platform::vbQuestion, platform::vbNo},
        {platform::vbYesNoCancel, platform::vbCancel},
        {platform::vbOKCancel, platform::vbCancel},
        {platform::vbRetryCancel, platform::vbCancel},
        {platform::vbOKOnly, platform::vbOK},
        {platform::vbOKOnly | platform::vbCritical, platform::vbOK},
    };
    for (const Case& c : cases)
        for (const Dismiss how : {Dismiss::Escape, Dismiss::CloseBox}) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << (how == Dismiss::Escape ? " Escape" : " close box"));
            EXPECT_EQ(ShowAndDismiss(c.style, how), c.answer);
        }
}

// Counts the raisings of a window while it is shown.
class RaiseCounter final : public QObject {
public:
    int raised = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange && static_cast<QWidget*>(watched)->isVisible())
            ++raised;
        return false;
    }
};

// A dialog made once is shown modally again and again from a window made
// after it (as an editor opens the image browser, or the print dialog the
// paper prompt): each time it is raised over that window and is the active
// window with the keyboard focus while its modal loop runs.
TEST(ShowModalAgain, TheDialogIsRaisedAndActiveWhileItsLoopRuns)
{
    platform::SetModalRunner(nullptr);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Made once"));
    auto* field = new QLineEdit(&dialog);
    field->setFocus();
    RaiseCounter counter;
    dialog.installEventFilter(&counter);

    QWidget caller;
    caller.setWindowTitle(QStringLiteral("Caller"));
    auto* callerField = new QLineEdit(&caller);
    for (int shown = 1; shown <= 3; ++shown) {
        SCOPED_TRACE(shown);
        caller.show();
        caller.activateWindow();
        callerField->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&caller));
        const int raisedBefore = counter.raised;
        bool looked = false;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (!dialog.isVisible() || looked)
                return;
            if (!QTest::qWaitForWindowActive(&dialog, 1000))
                ADD_FAILURE() << "the dialog never became the active window";
            looked = true;
            EXPECT_GT(counter.raised, raisedBefore);
            EXPECT_EQ(QApplication::activeWindow(), &dialog);
            EXPECT_EQ(QApplication::focusWidget(), field);
            dialog.hide();
        });
        timer.start();
        platform::ShowModal(dialog);
        EXPECT_TRUE(looked);
    }
}

} // namespace
