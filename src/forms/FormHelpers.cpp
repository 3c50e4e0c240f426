/*
 * Converts between twips and pixels for forms and controls, and builds the shared pieces the forms
 * use: colours, fonts, fixed-size dialogs and the program icon. TwipsFrame reads and sets a
 * window's outer size in twips. It uses the real frame once the window has one, and a frame value
 * it was given beforehand until then. Every conversion reads the screen's twips per pixel at the
 * moment of the call.
 */
#include "forms/FormHelpers.h"

#include "foundation/basAPI.h"
#include "foundation/basQRIM.h"
#include "platform/App.h"
#include "platform/Gdi.h"

#include <QColor>
#include <QPainter>
#include <QPlainTextEdit>
#include <QWidget>
#include <cmath>

namespace FormHelpers {
// The value's low byte is red, the next byte green and the third byte blue, so 0x0000FF is pure
// red and 0xFF0000 pure blue.
QColor DeviceColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The result is rounded to the nearest pixel. For example, 1000 twips at 15 twips per pixel gives
// 66.67, which rounds to 67.
int PixelsX(double twips) { return static_cast<int>(std::nearbyint(twips / platform::Screen().twipsPerPixelX)); }
int PixelsY(double twips) { return static_cast<int>(std::nearbyint(twips / platform::Screen().twipsPerPixelY)); }

QMargins TwipsFrame::Frame() const
{
    const QRect outer = m_window.frameGeometry();
    const QRect inner = m_window.geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    // The margins are all zero until the window system has given the window a frame, so
    // m_frameToCome stands in until then.
    return frame.isNull() ? m_frameToCome : frame;
}

float TwipsFrame::Width() const
{
    const QMargins frame = Frame();
    return static_cast<float>((m_window.width() + frame.left() + frame.right()) * platform::Screen().twipsPerPixelX);
}

float TwipsFrame::Height() const
{
    const QMargins frame = Frame();
    return static_cast<float>((m_window.height() + frame.top() + frame.bottom()) * platform::Screen().twipsPerPixelY);
}

// The frame's own share of the size stays as it is; the inside takes the rest.
void TwipsFrame::LetWidth(float twips)
{
    const QMargins frame = Frame();
    // The result is never made narrower than one pixel, however small the width in twips.
    m_window.resize(std::max(1, PixelsX(twips) - frame.left() - frame.right()), m_window.height());
}

void TwipsFrame::LetHeight(float twips)
{
    const QMargins frame = Frame();
    m_window.resize(m_window.width(), std::max(1, PixelsY(twips) - frame.top() - frame.bottom()));
}

// Only one coordinate changes; the other keeps the frame's current position.
void TwipsFrame::LetLeft(float twips) { m_window.move(PixelsX(twips), m_window.frameGeometry().y()); }
void TwipsFrame::LetTop(float twips) { m_window.move(m_window.frameGeometry().x(), PixelsY(twips)); }
bool TwipsFrame::Minimized() const { return m_window.isMinimized(); }

QMargins SizableFrameToCome()
{
    const int32_t x = basAPI::FrameBorderThicknessX();
    const int32_t y = basAPI::FrameBorderThicknessY();
    // A frame's top margin includes the caption bar as well as the border.
    return QMargins(x, y + platform::Screen().captionY, x, y);
}

void PlaceControl(QWidget& control, int left, int top, int width, int height)
{
    // All four values are converted separately, so rounding may change a control's right edge by a
    // pixel.
    control.setGeometry(PixelsX(left), PixelsY(top), PixelsX(width), PixelsY(height));
}

QPlainTextEdit* MakeTextBox(QWidget& form)
{
    auto* box = new QPlainTextEdit(&form);
    box->setTabChangesFocus(true);
    return box;
}

void SetUpFixedDialog(QWidget& dialog, const QString& caption, int width, int height)
{
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint);
    // The fixed size is the inside of the dialog in twips, converted to pixels.
    dialog.setFixedSize(PixelsX(width), PixelsY(height));
}

QFont MakeFont(const QString& family, double points, bool bold)
{
    // The family name goes through DrawnFamily, so widgets get the same family as drawing on
    // device contexts.
    QFont f(platform::gdi::DrawnFamily(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void ShowEntireForm(QWidget& frm)
{
    TwipsFrame frame(frm);
    basCommon::ShowEntireForm(frame);
}

QPixmap ProgramIcon(int sizePx)
{
    // A board seen from above: the background, a ring of spaces in the
    // group colours and a title banner across the centre.
    QPixmap pm(sizePx, sizePx);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = sizePx;
    // The outline is a thirty-second of the icon's size but never thinner than one pixel.
    p.setPen(QPen(Qt::black, std::max(1.0, s / 32)));
    p.setBrush(DeviceColor(basQRIM::BoardBackColor));
    p.drawRect(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94));
    const QColor groups[] = {QColor(128, 0, 128), QColor(0, 160, 230), QColor(230, 0, 120), QColor(255, 140, 0),
                             QColor(220, 0, 0), QColor(240, 220, 0), QColor(0, 150, 0), QColor(0, 0, 180)};
    const double band = s * 0.18;
    for (int i = 0; i < 8; ++i) {
        p.setBrush(groups[i]);
        // Rectangles 0-1 go along the bottom, 2-3 along the left, 4-5 along the top and 6-7 along
        // the right. Within each side, i % 2 chooses the first or second position.
        const int side = i / 2;
        const double along = s * 0.25 + (i % 2) * s * 0.28;
        QRectF r;
        switch (side) {
        case 0: r = QRectF(along, s * 0.97 - band, s * 0.22, band * 0.45); break;
        case 1: r = QRectF(s * 0.03 + band * 0.55, along, band * 0.45, s * 0.22); break;
        case 2: r = QRectF(along, s * 0.03 + band * 0.55, s * 0.22, band * 0.45); break;
        default: r = QRectF(s * 0.97 - band, along, band * 0.45, s * 0.22); break;
        }
        p.drawRect(r);
    }
    p.setBrush(QColor(200, 0, 0));
    p.drawRect(QRectF(s * 0.3, s * 0.42, s * 0.4, s * 0.16));
    return pm;
}

} // namespace FormHelpers
