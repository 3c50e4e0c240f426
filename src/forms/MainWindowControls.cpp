/*
 * Implements the custom controls and the conversions their handlers rely on. Mouse events become a
 * button mask, a shift mask and a position in twips (pixels times the screen's twips per pixel)
 * before they reach the std::function handlers; a handler left empty is not called. LineControl
 * turns its ends in twips into a pixel rectangle. IntervalTimer restarts or stops its QTimer
 * whenever its interval or enabled flag changes.
 */
#include "forms/MainWindowControls.h"

#include "forms/FormHelpers.h"
#include "platform/App.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
// At 15 twips per pixel, a mouse at x = 10 pixels reports 150 twips.
float TwipsX(const QMouseEvent& e) { return static_cast<float>(e.position().x()) * TppX(); }
float TwipsY(const QMouseEvent& e) { return static_cast<float>(e.position().y()) * TppY(); }

void Report(const PictureControl::MouseHandler& handler, int16_t button, const QMouseEvent& e)
{
    if (handler)
        handler(button, ShiftState(e.modifiers()), TwipsX(e), TwipsY(e));
}
} // namespace

float TppX() { return static_cast<float>(platform::Screen().twipsPerPixelX); }
float TppY() { return static_cast<float>(platform::Screen().twipsPerPixelY); }

int16_t ShiftState(Qt::KeyboardModifiers modifiers)
{
    int16_t shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= vbAltMask;
    return shift;
}

int16_t ButtonState(Qt::MouseButtons buttons)
{
    int16_t button = 0;
    if (buttons & Qt::LeftButton)
        button |= vbLeftButton;
    if (buttons & Qt::RightButton)
        button |= vbRightButton;
    if (buttons & Qt::MiddleButton)
        button |= vbMiddleButton;
    return button;
}

PictureControl::PictureControl(QWidget* parent) : QWidget(parent)
{
    // Mouse tracking lets moves with no button held reach MouseMove too.
    setMouseTracking(true);
    // The palette's Window colour, set by LetBackColor, fills whatever the image does not cover.
    setAutoFillBackground(true);
}

void PictureControl::SetImage(const QImage& image)
{
    m_image = image;
    update();
}

void PictureControl::LetBackColor(int32_t color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FormHelpers::DeviceColor(color));
    setPalette(pal);
}

void PictureControl::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

// Press and release report the one button that changed; a move reports every button held.
void PictureControl::mousePressEvent(QMouseEvent* event) { Report(MouseDown, ButtonState(event->button()), *event); }
void PictureControl::mouseMoveEvent(QMouseEvent* event) { Report(MouseMove, ButtonState(event->buttons()), *event); }
void PictureControl::mouseReleaseEvent(QMouseEvent* event) { Report(MouseUp, ButtonState(event->button()), *event); }

HintBox::HintBox(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

void HintBox::mouseMoveEvent(QMouseEvent* event) { Report(MouseMove, ButtonState(event->buttons()), *event); }

LineControl::LineControl(QWidget* parent) : QWidget(parent)
{
    // Clicks pass through the line to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::Apply()
{
    // The ends are sorted, and the +1 keeps a line whose ends share a column one pixel wide: X1 =
    // X2 = 150 twips at 15 twips per pixel gives x 10 and width 1.
    const int x1 = FormHelpers::PixelsX(std::min(X1, X2));
    const int x2 = FormHelpers::PixelsX(std::max(X1, X2));
    const int y1 = FormHelpers::PixelsY(std::min(Y1, Y2));
    const int y2 = FormHelpers::PixelsY(std::max(Y1, Y2));
    setGeometry(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
    update();
}

void LineControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), FormHelpers::DeviceColor(BorderColor));
}

IntervalTimer::IntervalTimer(QObject* parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (Tick)
            Tick();
    });
}

void IntervalTimer::LetInterval(int32_t ms)
{
    m_interval = ms;
    Apply();
}

void IntervalTimer::LetEnabled(bool enabled)
{
    m_enabled = enabled;
    Apply();
}

void IntervalTimer::Apply()
{
    // QTimer::start restarts a running timer, so each change begins a new full period; an interval
    // of 0 or less stops it.
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}
