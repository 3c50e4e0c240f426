// The yardstick of the start-up timing: a bare Qt program that opens a
// 960 x 960 window, paints it once and ends, timed as a whole process beside
// the program itself.

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {
class Window final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor(224, 255, 224));
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window window;
    window.resize(960, 960);
    window.show();
    return app.exec();
}
