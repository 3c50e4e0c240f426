#pragma once
// The program's windows' own kinds of control: a picture control that shows an
// image and reports the mouse in twips, a text box that reports mouse moves,
// a one-pixel line placed in twips, and a timer whose interval 0 means
// stopped.

#include <QImage>
#include <QLabel>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

// Mouse buttons and shift keys as the handlers take them.
enum : int16_t {
    vbLeftButton = 1,
    vbRightButton = 2,
    vbMiddleButton = 4,
    vbShiftMask = 1,
    vbCtrlMask = 2,
    vbAltMask = 4,
};

// Shows an image at its top-left (the rest in the back colour) and reports
// mouse presses, moves and releases with the buttons and the position in
// twips from its top-left. Painting only copies the image.
class PictureControl final : public QWidget {
    Q_OBJECT
public:
    using MouseHandler = std::function<void(int16_t Button, int16_t Shift, float X, float Y)>;

    explicit PictureControl(QWidget* parent);

    void SetImage(const QImage& image);
    const QImage& Image() const { return m_image; }
    void LetBackColor(int32_t color);

    MouseHandler MouseDown;
    MouseHandler MouseMove;
    MouseHandler MouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_image;
};

// A text box of a few lines that reports mouse moves over it (twips).
class HintBox final : public QLabel {
    Q_OBJECT
public:
    explicit HintBox(QWidget* parent);
    PictureControl::MouseHandler MouseMove;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

// A line control: a horizontal or vertical line one pixel wide from
// (X1, Y1) to (X2, Y2), twips in its parent, in its border colour.
class LineControl final : public QWidget {
    Q_OBJECT
public:
    explicit LineControl(QWidget* parent);

    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    int32_t BorderColor = 0;
    // Places the line after its ends or colour changed.
    void Apply();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A timer as the window's timer control: it ticks every Interval
// milliseconds while Enabled and Interval > 0. Setting either starts a new
// full period.
class IntervalTimer final : public QObject {
    Q_OBJECT
public:
    explicit IntervalTimer(QObject* parent);

    int32_t Interval() const { return m_interval; }
    void LetInterval(int32_t ms);
    bool Enabled() const { return m_enabled; }
    void LetEnabled(bool enabled);

    std::function<void()> Tick;

private:
    void Apply();

    QTimer m_timer;
    int32_t m_interval = 0;
    bool m_enabled = true;
};

// The screen's twips per pixel, across and down.
float TppX();
float TppY();

// The modifier keys of a mouse event as the handlers take them.
int16_t ShiftState(Qt::KeyboardModifiers modifiers);
// Mouse buttons as the handlers take them.
int16_t ButtonState(Qt::MouseButtons buttons);
