#include "mainwindow/frmQRIM.h"
#include "forms/MainWindowControls.h"
#include "platform/App.h"
#include "platform/LazyIcons.h"

#include <QApplication>
#include <QEvent>
#include <QScopeGuard>
#include <cstdio>
#include <cstdlib>

namespace {

// For timing the start-up from outside: VELMORA_QUIT_AFTER_PAINT set to
// "board" ends the program once the board has been painted for the first
// time, and to "window" once its first window (the splash) has been shown;
// either way the splash's fixed pause is left out. Unset, nothing changes.
struct QuitAfterFirstPaint final : QObject {
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};

void ArmQuitAfterPaint(frmQRIM& window)
{
    const QByteArray when = qgetenv("VELMORA_QUIT_AFTER_PAINT");
    if (when == "board") {
        platform::SetSleepHook([](int32_t) {});
        window.picBoard->installEventFilter(new QuitAfterFirstPaint);
    } else if (when == "window") {
        // The splash has been shown and painted when its pause begins.
        platform::SetSleepHook([](int32_t) {
            std::fflush(nullptr);
            std::_Exit(0);
        });
    }
}

} // namespace

int main(int argc, char** argv)
{
    platform::FontListReading fonts;
    QApplication app(argc, argv);
    fonts.ApplicationMade();
    platform::UseLazyExtensionIcons();
    const auto read = qScopeGuard([&fonts] { fonts.Wait(); });
    platform::InitFromArgv0(QString::fromLocal8Bit(argv[0]));
    // The window system's first window is the main window; its load handler
    // is the start-up, and it becomes visible when that is done.
    auto* main = new frmQRIM();
    ArmQuitAfterPaint(*main);
    main->Form_Load();
    main->show();
    return app.exec();
}
