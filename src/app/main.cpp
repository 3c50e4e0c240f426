#include "platform/App.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::InitFromArgv0(QString::fromLocal8Bit(argv[0]));
    QMainWindow w;
    w.setWindowTitle(platform::AppTitle());
    w.show();
    return app.exec();
}
