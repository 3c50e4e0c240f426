#include "mainwindow/frmQRIM.h"
#include "platform/App.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::InitFromArgv0(QString::fromLocal8Bit(argv[0]));
    // The window system's first window is the main window; its load handler
    // is the start-up, and it becomes visible when that is done.
    auto* main = new frmQRIM();
    main->Form_Load();
    main->show();
    return app.exec();
}
