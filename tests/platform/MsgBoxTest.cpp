// The program's own message boxes: what Escape and the close box answer.

#include "platform/MsgBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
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

} // namespace
