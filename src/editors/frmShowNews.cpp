/*
 * Shows the twelve cards of one News deck in a 3 x 4 grid painted into an off-screen surface, with
 * scroll bars when the window is smaller than the grid. Form_Load sizes and places the window,
 * then Form_Resize lays out the bars and the Done button and sets the scroll ranges; every resize
 * and scroll leads to Redraw, and paintEvent only copies the surface to the window. Scroll values,
 * control positions and mouse coordinates are all in twips, while the surface and card drawing
 * work in pixels. A left press on a card opens the card editor, and m_bChanged records any change
 * for ShowForm to return.
 */
#include "editors/frmShowNews.h"

#include "board/basPosit.h"
#include "editors/basQRIM_News.h"
#include "editors/frmEditNews.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "forms/MainWindowControls.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using basErrLog::TrapReport;
using FormHelpers::PixelsX;
using FormHelpers::PixelsY;

namespace {

const QString kForm = QStringLiteral("frmShowNews!");
constexpr int32_t kBackColor = 0xC0C0C0;

// The grid: 3 x 4 cards of 240 x 140 pixels; in twips at 15 to the pixel.
constexpr int32_t kGridWidth = 10800;
constexpr int32_t kGridHeight = 8400;
// The caption's height, twips.
constexpr int32_t kCaption = 300;
// Designer sizes of the controls, twips.
constexpr int32_t kBarThickness = 255;
constexpr int32_t kDoneWidth = 975;
constexpr int32_t kDoneHeight = 375;

// Rounds a twips value to a whole number in the way the other twips values on this form are
// rounded.
int32_t Twips(double v) { return vb::CLng(v); }

// Places a control at (left, top) in twips, keeping its size in twips.
void MoveTo(QWidget& w, double left, double top) { w.move(PixelsX(left), PixelsY(top)); }
void SetWidth(QWidget& w, double width) { w.resize(std::max(0, PixelsX(width)), w.height()); }
void SetHeight(QWidget& w, double height) { w.resize(w.width(), std::max(0, PixelsY(height))); }
// The readers below turn a control's pixel geometry back into twips, so they are the inverse of
// MoveTo, SetWidth and SetHeight.
double LeftOf(const QWidget& w) { return w.x() * platform::Screen().twipsPerPixelX; }
double TopOf(const QWidget& w) { return w.y() * platform::Screen().twipsPerPixelY; }
double WidthOf(const QWidget& w) { return w.width() * platform::Screen().twipsPerPixelX; }
double HeightOf(const QWidget& w) { return w.height() * platform::Screen().twipsPerPixelY; }

} // namespace

frmShowNews& frmShowNews::Instance()
{
    return FormHelpers::RunInstance<frmShowNews>::Get([](frmShowNews& f) { f.Form_Load(); });
}

void frmShowNews::ResetForTest() { FormHelpers::RunInstance<frmShowNews>::Reset(); }

frmShowNews::frmShowNews()
{
    // The window title is fixed; the deck's own title is drawn inside the grid by Redraw.
    setWindowTitle(QStringLiteral("Velmora"));
    // Sizable, without minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_picture.LetBackColor(kBackColor);

    cmdDone = new QPushButton(QStringLiteral("Done"), this);
    FormHelpers::PlaceControl(*cmdDone, 3720, 4200, kDoneWidth, kDoneHeight);
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
    // The disabled square sits where the two bars meet, and Form_Resize shows it only when both
    // bars are shown.
    cmdHoleFiller = new QPushButton(this);
    cmdHoleFiller->setEnabled(false);
    FormHelpers::PlaceControl(*cmdHoleFiller, 4080, 4080, kBarThickness, kBarThickness);
    hscrl = new QScrollBar(Qt::Horizontal, this);
    FormHelpers::PlaceControl(*hscrl, 0, 4320, 3975, kBarThickness);
    vscrl = new QScrollBar(Qt::Vertical, this);
    FormHelpers::PlaceControl(*vscrl, 4080, 0, kBarThickness, 3975);
    for (QScrollBar* bar : {hscrl, vscrl}) {
        // The range stays empty until Form_Resize sets a maximum, so neither bar can scroll before
        // the first layout.
        bar->setRange(0, 0);
        // One step moves by a tenth of a card's height.
        bar->setSingleStep(14 * platform::Screen().twipsPerPixelY);
        // A scroll value is an offset in twips that Redraw subtracts from every card's position,
        // so each change repaints the whole grid.
        connect(bar, &QScrollBar::valueChanged, this, [this] { Redraw(); });
    }
}

float frmShowNews::WindowWidth() const
{
    const platform::ScreenInfo s = platform::Screen();
    // The frame is added on both sides. For example, a 600-pixel window with a 4-pixel frame at 15
    // twips per pixel gives (600 + 8) * 15 = 9120 twips.
    return static_cast<float>((width() + 2 * s.frameX) * s.twipsPerPixelX);
}

float frmShowNews::WindowHeight() const
{
    const platform::ScreenInfo s = platform::Screen();
    // The caption is added in twips after the conversion; LetWindowHeight subtracts it again
    // before converting, so the setter undoes the getter.
    return static_cast<float>((height() + 2 * s.frameY) * s.twipsPerPixelY + kCaption);
}

void frmShowNews::LetWindowWidth(float twips)
{
    const platform::ScreenInfo s = platform::Screen();
    // The inside is never made narrower than one pixel, even when the twips asked for would not
    // cover the frame.
    resize(std::max(1, PixelsX(twips) - 2 * s.frameX), height());
}

void frmShowNews::LetWindowHeight(float twips)
{
    const platform::ScreenInfo s = platform::Screen();
    resize(width(), std::max(1, PixelsY(twips - kCaption) - 2 * s.frameY));
}

void frmShowNews::Form_Load()
{
    TrapReport(kForm, QStringLiteral("Form_Load"), ErrArgs(), [&] {
        FormHelpers::ShowEntireForm(*this);
        const platform::ScreenInfo s = platform::Screen();
        m_fTwipsPerPixelX = static_cast<float>(s.twipsPerPixelX);
        m_fTwipsPerPixelY = static_cast<float>(s.twipsPerPixelY);
        // The screen's size in twips, which is compared below with the window size wanted.
        const float screenWidth = static_cast<float>(s.widthPx * s.twipsPerPixelX);
        const float screenHeight = static_cast<float>(s.heightPx * s.twipsPerPixelY);
        float left = 0;
        float top = 0;
        // The wanted width is the grid's 720 pixels plus 360 twips; a window that fits is placed a
        // third of the spare width from the left, otherwise it takes the full screen width at the
        // left edge.
        if (m_fTwipsPerPixelX * 720 + 360 <= screenWidth) {
            LetWindowWidth(m_fTwipsPerPixelX * 720 + 360);
            left = (screenWidth - WindowWidth()) / 3;
        } else {
            LetWindowWidth(screenWidth);
        }
        if (m_fTwipsPerPixelY * 540 + 720 <= screenHeight) {
            LetWindowHeight(m_fTwipsPerPixelY * 560 + 600);
            // The window is placed a quarter of the spare height from the top; a screen too short
            // for it gets a window of full height at the top edge.
            top = (screenHeight - WindowHeight()) / 4;
        } else {
            LetWindowHeight(screenHeight);
        }
        move(PixelsX(left), PixelsY(top));
        // Called directly so that the bars and the scroll ranges are right before the first
        // ShowForm.
        Form_Resize();
    });
}

void frmShowNews::Form_Resize()
{
    TrapReport(kForm, QStringLiteral("Form_Resize"), ErrArgs(), [&] {
        if (isMinimized())
            return;
        const platform::ScreenInfo s = platform::Screen();
        double bx = s.frameX;
        double by = s.frameY;
        // A frame value under 12 is taken as pixels and converted to twips; larger values are used
        // as twips as they stand.
        if (bx < 12) {
            bx = Twips(bx * m_fTwipsPerPixelX);
            by = Twips(by * m_fTwipsPerPixelY);
        }
        const double winW = WindowWidth();
        const double winH = WindowHeight();
        // W and H are the twips available inside the frame and below the caption, and they are
        // compared with the grid's size.
        const int32_t W = Twips(winW - 2 * bx);
        const int32_t H = Twips(winH - kCaption - 2 * by);

        // One bar eats into the other direction's space, so both are needed when either direction
        // is short by less than a bar's thickness. For example, W = 10900 and H = 8300 need a
        // vertical bar, and that bar's width leaves less than the grid's 10800 across, so the test
        // holds through 11040.
        const bool both = (W < kGridWidth && H < 8640) || (W < 11040 && H < kGridHeight);
        const bool horizontal = both || W < kGridWidth;
        const bool vertical = both || (!horizontal && H < kGridHeight);
        if (both) {
            // With both bars, the vertical bar sits against the right edge and the horizontal bar
            // along the bottom. The horizontal bar stops short by the Done button's width, and the
            // button sits in that gap.
            MoveTo(*vscrl, winW - 2 * bx - WidthOf(*vscrl), 0);
            MoveTo(*hscrl, 0, winH - kCaption - 2 * by - HeightOf(*hscrl));
            SetHeight(*vscrl, TopOf(*hscrl));
            SetWidth(*hscrl, LeftOf(*vscrl) - WidthOf(*cmdDone));
            MoveTo(*cmdDone, WidthOf(*hscrl), TopOf(*hscrl));
            MoveTo(*cmdHoleFiller, LeftOf(*vscrl), TopOf(*hscrl));
        } else if (horizontal) {
            // With one bar, it lies directly under or beside the grid instead of at the window's
            // edge.
            MoveTo(*hscrl, 0, kGridHeight);
            SetWidth(*hscrl, winW - 2 * bx - WidthOf(*cmdDone));
            MoveTo(*cmdDone, WidthOf(*hscrl), kGridHeight);
        } else if (vertical) {
            MoveTo(*vscrl, kGridWidth, 0);
            SetHeight(*vscrl, winH - kCaption - 2 * by);
            MoveTo(*cmdDone, kGridWidth - WidthOf(*cmdDone), HeightOf(*vscrl) - HeightOf(*cmdDone));
        } else {
            // Without bars, Done sits inside the grid's bottom-right corner.
            MoveTo(*cmdDone, kGridWidth - WidthOf(*cmdDone), kGridHeight - HeightOf(*cmdDone));
        }
        hscrl->setVisible(horizontal);
        vscrl->setVisible(vertical);
        cmdHoleFiller->setVisible(both);

        // A hidden bar keeps its value (the grid keeps its offset). The
        // ranges never end below their start, however small the window.
        if (horizontal)
            hscrl->setMaximum(std::max(0, Twips(m_fTwipsPerPixelX * 720 - (winW - 240 - 2 * bx))));
        if (vertical)
            vscrl->setMaximum(std::max(0, Twips(m_fTwipsPerPixelY * 560 - (winH - 240 - 2 * by))));
        // The page step is the visible size, so a click in the bar's trough scrolls by one window.
        hscrl->setPageStep(std::max(1, W));
        vscrl->setPageStep(std::max(1, H));
    });
}

// ShowModal returns once Done hides the window. What it returns then is m_bChanged, which the
// mouse handlers set when the editor reports a change; iGoodOrBad is only read.
bool frmShowNews::ShowForm(int16_t& iGoodOrBad)
{
    return Trap(kForm, QStringLiteral("ShowForm"), ErrArgs(iGoodOrBad), [&] {
        m_bChanged = false;
        m_iGoodOrBad = iGoodOrBad;
        Redraw();
        platform::ShowModal(*this);
        return m_bChanged;
    });
}

void frmShowNews::Redraw()
{
    Trap(kForm, QStringLiteral("Redraw"), ErrArgs(), [&] {
        FormServices::HourglassWhile hourglass;
        // The surface follows the window's pixel size, so a resize is followed by a full repaint
        // at the new size.
        if (m_picture.WidthPx() != width() || m_picture.HeightPx() != height())
            m_picture.Resize(width(), height());
        m_picture.Cls();
        const int32_t hDC = m_picture.hDC();
        // The device context's state is saved before drawing and restored after it, so the surface
        // ends as it started.
        const int32_t saved = platform::gdi::SaveDC(hDC);
        basDraw::Draw_SetSelection(-1, -1, -1, -1);
        // The deck's title is at index 4 + deck (4 for deck 0, 5 for deck 1), and all twelve cards
        // share it.
        const QString sTitle = basPosit::SpecialTexts.at(static_cast<size_t>(4 + m_iGoodOrBad)).Text;
        for (int16_t i = 0; i <= 11; ++i) {
            // Cards are 240 x 140 pixels, and the twips scroll offset is converted to pixels. For
            // example, card 5 is column 2, row 1, so at zero offset it is drawn at (480, 140).
            const int32_t x = vb::CLng((i % 3) * 240 - hscrl->value() / m_fTwipsPerPixelX);
            const int32_t y = vb::CLng((i / 3) * 140 - vscrl->value() / m_fTwipsPerPixelY);
            const C_News& card = basPosit::NewsCards(m_iGoodOrBad, i);
            basQRIM::NewsDrawBackgroundToScreen(hDC, x, y);
            basQRIM::NewsDrawTitleToScreen(hDC, x, y, m_iGoodOrBad, sTitle, card.FontHead());
            basQRIM::NewsDrawTextToScreen(hDC, x, y, m_iGoodOrBad, card);
        }
        basDraw::Draw_ReleaseObjects();
        platform::gdi::RestoreDC(hDC, saved);
        // This only schedules a repaint; paintEvent copies the finished surface.
        update();
    });
}

bool frmShowNews::EditCard()
{
    // The editor works on the deck and card chosen by the last mouse press.
    return frmEditNews::Instance().ShowForm(m_iGoodOrBad, m_iCard);
}

void frmShowNews::Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y)
{
    TrapReport(kForm, QStringLiteral("Form_MouseDown"), ErrArgs(Button, Shift, X, Y), [&] {
        const platform::ScreenInfo s = platform::Screen();
        // Adding the scroll offset maps the click to grid coordinates. For example, at 15 twips
        // per pixel and no scroll, X = 4000 gives floor(4000 / 3600) = column 1, and Y = 2500
        // gives floor(2500 / 2100) = row 1, which is card 4.
        const auto column = static_cast<int32_t>(std::floor((hscrl->value() + X) / (s.twipsPerPixelX * 240.0)));
        const auto row = static_cast<int32_t>(std::floor((vscrl->value() + Y) / (s.twipsPerPixelY * 140.0)));
        // Any button other than the left one leaves no card chosen, so a later double click opens
        // nothing.
        m_iCard = Button == vbLeftButton ? static_cast<int16_t>(row * 3 + column) : int16_t{-1};
        // A press beyond the grid's last column or row chooses no card.
        if (column >= 3 || row >= 4) {
            m_iCard = -1;
        } else if (m_iCard != -1 && EditCard()) {
            m_bChanged = true;
            Redraw();
        }
    });
}

void frmShowNews::Form_DblClick()
{
    TrapReport(kForm, QStringLiteral("Form_DblClick"), ErrArgs(), [&] {
        if (m_iCard != -1 && EditCard()) {
            m_bChanged = true;
            // The changed card is shown at once.
            Redraw();
        }
    });
}

void frmShowNews::cmdDone_Click()
{
    TrapReport(kForm, QStringLiteral("cmdDone_Click"), ErrArgs(), [&] { hide(); });
}

void frmShowNews::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_picture.Image());
}

// The base class handles the resize first; then the layout and the drawing follow the new size.
void frmShowNews::resizeEvent(QResizeEvent* event)
{
    FormServices::FormDialog::resizeEvent(event);
    Form_Resize();
    Redraw();
}

void frmShowNews::mousePressEvent(QMouseEvent* e)
{
    const platform::ScreenInfo s = platform::Screen();
    // The position is converted from pixels to twips, the unit Form_MouseDown expects.
    Form_MouseDown(ButtonState(e->button()), ShiftState(e->modifiers()),
                   static_cast<float>(e->position().x() * s.twipsPerPixelX),
                   static_cast<float>(e->position().y() * s.twipsPerPixelY));
}

void frmShowNews::mouseDoubleClickEvent(QMouseEvent*) { Form_DblClick(); }
