#pragma once
// Helpers shared by the program's windows: sizes and places in twips (the
// screen's twips per pixel converting), the placement rules applied to a real
// window, and the program's icon.

#include "foundation/basCommon.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPixmap>
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace FormHelpers {

// A top-level window seen as a FormFrame: sizes and places in twips, the
// window frame included. A window the window manager has not framed yet
// (one not shown, or any window when there is no window manager) counts
// with frameToCome, the frame it is expected to get, so that it can be fitted
// to the screen, frame and all, before it shows; by default with none.
class TwipsFrame final : public basCommon::FormFrame {
public:
    explicit TwipsFrame(QWidget& window, const QMargins& frameToCome = {})
        : m_window(window), m_frameToCome(frameToCome)
    {
    }
    float Width() const override;
    float Height() const override;
    void LetWidth(float twips) override;
    void LetHeight(float twips) override;
    void LetLeft(float twips) override;
    void LetTop(float twips) override;
    bool Minimized() const override;

private:
    // The frame's share of the window's outer size on each side, in pixels.
    QMargins Frame() const;

    QWidget& m_window;
    QMargins m_frameToCome;
};

// The frame a window manager is expected to put round a sizable window: the
// sizable border on every side and the title bar above, in pixels.
QMargins SizableFrameToCome();

// Twips to whole pixels (nearest) across and down.
int PixelsX(double twips);
int PixelsY(double twips);

// Places a control at (left, top) with (width, height), all in twips.
void PlaceControl(QWidget& control, int left, int top, int width, int height);

// A multi-line text box of a form. Tab moves the focus to the next control
// in the tab order (Shift+Tab back) and never types a Tab character.
QPlainTextEdit* MakeTextBox(QWidget& form);

// A fixed dialog: its caption and inside size (width, height) in twips.
void SetUpFixedDialog(QWidget& dialog, const QString& caption, int width, int height);

// The colour of a device colour (0x00BBGGRR).
QColor DeviceColor(int32_t c);

// A font of a family (a face with an installed twin in that twin, as the
// drawing of the board has it), size in points, regular or bold.
QFont MakeFont(const QString& family, double points, bool bold);

// The one instance of a form for the whole run: made on first use, when
// load runs once; Reset forgets it (tests). A form names this its friend.
template <class Form> class RunInstance {
public:
    template <class Load> static Form& Get(Load load)
    {
        if (!s_form) {
            s_form = new Form();
            load(*s_form);
        }
        return *s_form;
    }
    static void Reset()
    {
        delete s_form;
        s_form = nullptr;
    }

private:
    static inline Form* s_form = nullptr;
};

// ShowEntireForm on a window.
void ShowEntireForm(QWidget& frm);

// The program's icon: a small board in the board's colours.
QPixmap ProgramIcon(int sizePx);

} // namespace FormHelpers
