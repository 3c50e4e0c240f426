// The main window's board view: the hit test of a board position, clicks that
// open an element's editor or refuse, the board's tool tip with its timer,
// the window layout for its size and the zoom, the scroll offsets, and the
// redraw of the whole board into the board picture.

#include "mainwindow/frmQRIM.h"

#include "board/basPosit.h"
#include "foundation/basBMP.h"
#include "foundation/basErrLog.h"
#include "forms/FormHelpers.h"
#include "forms/MainWindowControls.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "platform/MsgBox.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolTip>
#include <cmath>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using basErrLog::TrapReport;

namespace {
// The same form name the main window's other file reports errors under.
const QString kForm = QStringLiteral("frmQRIM!");

// The board picture's designed place and colour, and the hint box's size
// (twips, device colours).
constexpr int kBoardLeft = 0;
// The board sits below the toolbar, which Form_Resize counts as 390 twips high.
constexpr int kBoardTop = 390;
constexpr int kScrollThickness = 255;
constexpr int32_t kBoardBackColor = 0xFFFF80;
constexpr int kHintWidth = 1575;
constexpr int kHintHeight = 615;
constexpr int32_t kHintBackColor = 0xC0FFFF;

// The side spaces start after the corners and the side rows end at the
// ring's inner edges, as the board model lays them out.
constexpr float kFirstSpace = basPosit::kSideStart;
constexpr float kSpaceWidth = basPosit::kSpaceWidth;
constexpr float kSideDepth = basPosit::kRingInner;
constexpr float kFarSide = basPosit::kRingInnerFar;

// A Boolean in a 16-bit field.
int16_t Flag(bool b) { return b ? int16_t(-1) : int16_t(0); }



QString Quoted(const QString& s, QChar mark) { return mark + s + mark; }

// The pixel offset of the board's origin along a scroll bar of a view
// sizePx pixels long: 0 at zoom 1; above it the bar's value slides the
// zoomed board so that at the bar's maximum its far edge meets the view's.
int32_t ScrollOffset(const QScrollBar& bar, float fZoom, int sizePx, float tpp)
{
    // At zoom 1 or below the board fits the view and there is no offset. Example with zoom 2, a
    // 400-pixel view and bar maximum 100: hidden is 0.5. Value 50 gives pos 0.25 and an offset of
    // -0.25*2*400 = -200 pixels. Value 100 gives -400, so the 800-pixel board's far edge meets the
    // view's edge. tpp cancels out.
    if (fZoom <= 1)
        return 0;
    const float hidden = 1 - 1 / fZoom;
    const float pos = static_cast<float>(bar.value()) * hidden / static_cast<float>(bar.maximum());
    const float size = static_cast<float>(sizePx) * tpp;
    return vb::CLng(-pos * fZoom * size / tpp);
}
} // namespace

void frmQRIM::CreateBoardView()
{
    QWidget* client = centralWidget();
    picBoard = new PictureControl(client);
    picBoard->LetBackColor(kBoardBackColor);
    // This starting 6000-twip square is replaced by Form_Resize for the window's real size.
    FormHelpers::PlaceControl(*picBoard, kBoardLeft, kBoardTop, 6000, 6000);
    picBoard->MouseDown = [this](int16_t b, int16_t s, float x, float y) { picBoard_MouseDown(b, s, x, y); };
    picBoard->MouseMove = [this](int16_t b, int16_t s, float x, float y) { picBoard_MouseMove(b, s, x, y); };

    // The board's picture gets its pixels when the board is first drawn, at
    // the control's size then.
    m_picBoard = std::make_unique<platform::Surface>(0, 0);
    m_picBoard->LetBackColor(kBoardBackColor);
    // The board model draws into m_picBoard and asks the callback whether the window is visible.
    basPosit::PosSetBoardPicture(m_picBoard.get(), [this] { return isVisible(); });

    hscrl = new QScrollBar(Qt::Horizontal, client);
    vscrl = new QScrollBar(Qt::Vertical, client);
    for (QScrollBar* bar : {hscrl, vscrl}) {
        // The range 0 to 100 is the maximum that ScrollOffset divides by, so the bar's value is a
        // percentage of the hidden part.
        bar->setRange(0, 100);
        bar->hide();
    }
    connect(hscrl, &QScrollBar::valueChanged, this, [this] { hscrl_Change(); });
    connect(vscrl, &QScrollBar::valueChanged, this, [this] { vscrl_Change(); });

    Timer1 = new IntervalTimer(this);
    // Interval 0 means the tip timer is idle. RestartTipTimer arms it at 1000 and Timer1_Timer
    // moves it on.
    Timer1->LetInterval(0);
    Timer1->Tick = [this] { Timer1_Timer(); };

    auto* hint = new HintBox(client);
    hint->MouseMove = [this](int16_t b, int16_t s, float x, float y) { txtToolTip_MouseMove(b, s, x, y); };
    txtToolTip = hint;
    txtToolTip->setAutoFillBackground(true);
    QPalette pal = txtToolTip->palette();
    pal.setColor(QPalette::Window, FormHelpers::DeviceColor(kHintBackColor));
    txtToolTip->setPalette(pal);
    txtToolTip->setFont(FormHelpers::MakeFont(QStringLiteral("System"), 9.75, true));
    FormHelpers::PlaceControl(*txtToolTip, 0, 0, kHintWidth, kHintHeight);
    txtToolTip->hide();
}

// The Tool Tips item is entry 6 of the View menu.
bool frmQRIM::ToolTipsOn() const { return mnuView[6]->isChecked(); }

void frmQRIM::WhatIsMouseOver(float X, float Y)
{
    Trap(kForm, QStringLiteral("WhatIsMouseOver"), ErrArgs(X, Y), [&] {
        // fx and fy are the position as a fraction of the zoomed board, after removing the scroll
        // offset. Values from 0 to 1 are on the board.
        const float fx = (X - TppX() * static_cast<float>(basPosit::GetOffsetX()))
                         / (static_cast<float>(picBoard->width()) * TppX()) / m_fZoom;
        const float fy = (Y - TppY() * static_cast<float>(basPosit::GetOffsetY()))
                         / (static_cast<float>(picBoard->height()) * TppY()) / m_fZoom;
        // Row and column count space widths from the first side space. 0 to 6 lies within a side's
        // run of seven spaces, and values outside that range fall on the corners.
        const auto row = static_cast<int32_t>(std::floor((fy - kFirstSpace) / kSpaceWidth));
        const auto col = static_cast<int32_t>(std::floor((fx - kFirstSpace) / kSpaceWidth));
        const auto onSide = [](int32_t i) { return i >= 0 && i <= 6; };

        HoverStateT now;
        now.iSpace = -1;
        now.iCorner = -1;
        // Spaces are numbered round the ring. The far bottom row runs right to left as 6 - col (0
        // to 6), the left side bottom to top as 13 - row (7 to 13), the top left to right as 14 +
        // col (14 to 20), and the right side as 21 + row (21 to 27). For example, a bottom-row
        // point at col 2 is space 4.
        if (onSide(row) || onSide(col)) {
            if (fy > kFarSide) {
                now.iSpace = static_cast<int16_t>(6 - col);
            } else if (fx < kSideDepth) {
                now.iSpace = static_cast<int16_t>(13 - row);
            } else if (fy < kSideDepth) {
                now.iSpace = static_cast<int16_t>(14 + col);
            } else if (fx > kFarSide) {
                now.iSpace = static_cast<int16_t>(21 + row);
            } else {
                now.bInCentre = Flag(true);
                // Entries 1 and 2 of the centre rectangles both mark Titles. Entry 0 is never
                // tested. A point inside any area clears bInCentre, which is left set only for the
                // centre's bare background.
                int16_t* areas[7] = {nullptr,        &now.bTitles, &now.bTitles, &now.bGoodNews,
                                     &now.bBadNews, &now.bMoney,  &now.bTokens};
                for (int i = 1; i <= 6; ++i) {
                    const basPosit::BoardRect& r = basPosit::CentreRects[static_cast<size_t>(i)];
                    if (r.X1 <= fx && fx <= r.X2 && r.Y1 <= fy && fy <= r.Y2) {
                        *areas[i] = Flag(true);
                        now.bInCentre = Flag(false);
                    }
                }
            }
        } else if (col < 0) {
            // Outside every side band is a corner. Left of the first column gives 1 (bottom) or 2
            // (top), and right of the last column gives 0 (bottom) or 3 (top).
            now.iCorner = row > 6 ? 1 : 2;
        } else {
            now.iCorner = row > 6 ? 0 : 3;
        }

        HoverStateT& h = HoverState;
        bool changed = false;
        // Each field is stored only when it differs, so bChanged reports whether this position
        // changed anything since the last call.
        const auto update = [&changed](int16_t& field, int16_t value) {
            if (field != value) {
                field = value;
                changed = true;
            }
        };
        update(h.iSpace, now.iSpace);
        update(h.iCorner, now.iCorner);
        update(h.bTitles, now.bTitles);
        update(h.bGoodNews, now.bGoodNews);
        update(h.bBadNews, now.bBadNews);
        update(h.bMoney, now.bMoney);
        update(h.bTokens, now.bTokens);
        update(h.bInCentre, now.bInCentre);
        h.bChanged = Flag(changed);
        // bAny leaves out bInCentre, so the bare centre counts as over nothing, and clicks and
        // tips ignore it.
        h.bAny = Flag(h.iCorner >= 0 || h.iSpace >= 0 || h.bGoodNews || h.bBadNews || h.bMoney || h.bTokens
                      || h.bTitles);
    });
}

void frmQRIM::picBoard_MouseDown(int16_t Button, int16_t Shift, float X, float Y)
{
    TrapReport(kForm, QStringLiteral("picBoard_MouseDown"), ErrArgs(Button, Shift, X, Y), [&] {
        WhatIsMouseOver(X, Y);
        const HoverStateT& h = HoverState;
        // The checks run in the order space, corner, titles, good news, bad news, money, tokens.
        // Spaces 10 and 24, spaces 3 and 17, and corner 3 only get a message.
        if (h.iSpace >= 0) {
            if (h.iSpace == 10 || h.iSpace == 24)
                platform::MsgBox(QStringLiteral("The 'Lottery' spaces cannot be edited."), platform::vbInformation);
            else if (h.iSpace == 3 || h.iSpace == 17)
                platform::MsgBox(QStringLiteral("The 'News' spaces cannot be edited."), platform::vbInformation);
            else
                EditSpaceText(h.iSpace);
        } else if (h.iCorner >= 0) {
            if (h.iCorner == 3)
                platform::MsgBox(QStringLiteral("The 'FATE!' space cannot be edited."), platform::vbInformation);
            else
                EditCornerText(h.iCorner);
        } else if (h.bTitles) {
            EditCenterText();
        } else if (h.bGoodNews) {
            EditNews(0);
        } else if (h.bBadNews) {
            EditNews(1);
        } else if (h.bMoney) {
            EditMoney();
        } else if (h.bTokens) {
            EditToken();
        }
    });
}

void frmQRIM::picBoard_MouseMove(int16_t Button, int16_t Shift, float X, float Y)
{
    TrapReport(kForm, QStringLiteral("picBoard_MouseMove"), ErrArgs(Button, Shift, X, Y), [&] {
        // A move to the same twip position as the last one handled does nothing, so repeated
        // events do not restart the tip timer.
        if (X == m_fBoardX && Y == m_fBoardY)
            return;
        m_fBoardX = X;
        m_fBoardY = Y;
        WhatIsMouseOver(X, Y);
        const HoverStateT& h = HoverState;
        if (!h.bAny) {
            txtToolTip->hide();
            return;
        }

        const QString sEdit = QStringLiteral("Click to edit");
        const float boardW = static_cast<float>(picBoard->width()) * TppX();
        const float boardH = static_cast<float>(picBoard->height()) * TppY();
        bool bArm = true;
        if (h.iSpace >= 0) {
            const int16_t i = h.iSpace;
            // The hint box normally sits 120 twips right of and 420 twips below the pointer. For
            // the right side (spaces 21 to 27) it is aligned to the board's right edge instead,
            // and for the bottom row (0 to 6) its top is 240 twips above the board's bottom.
            const float left = i >= 21 && i <= 27 ? boardW - kHintWidth : X + 120;
            const float top = i <= 6 ? boardH - 240 : Y + 420;
            if (i == 10 || i == 24) {
                m_sBoardTip = QStringLiteral("'Lottery' cannot be edited");
                PlaceHintBox(left, top);
            } else if (i == 3 || i == 17) {
                m_sBoardTip = QStringLiteral("'News' cannot be edited");
                PlaceHintBox(left, top);
            } else {
                const QString& sLabel = basPosit::RentTable[static_cast<size_t>(i)].Label;
                m_sBoardTip = sEdit + QLatin1Char(' ') + Quoted(sLabel, QLatin1Char('"'));
                SetHintText(sEdit, Quoted(sLabel, QLatin1Char('\'')));
                PlaceHintBox(left, top);
            }
        } else if (h.iCorner >= 0) {
            static const char* const names[3] = {"Start", "Lose Turn", "Free Space"};
            if (h.iCorner <= 2) {
                const QString sName = QString::fromLatin1(names[h.iCorner]);
                m_sBoardTip = sEdit + QLatin1Char(' ') + Quoted(sName, QLatin1Char('\''));
                SetHintText(sEdit, Quoted(sName, QLatin1Char('"')));
                PlaceHintBox(h.iCorner == 0 ? X - kHintWidth : X + 120, Y + 420);
            } else if (h.iCorner == 3) {
                m_sBoardTip = QStringLiteral("'Fate!' cannot be edited");
                // For this corner the tip text is set but the timer is stopped rather than armed.
                bArm = false;
            } else {
                basCommon::Assert(false, QStringLiteral("Unexpected iCorner"),
                                  QStringLiteral("frmQRIM!picBoard_MouseMove"));
            }
        } else {
            // One of the centre's areas, in the order of the click.
            const char* area = h.bTitles      ? "Titles"
                               : h.bGoodNews ? "Good News"
                               : h.bBadNews  ? "Bad News"
                               : h.bMoney    ? "Money"
                                             : "Tokens";
            const QString sArea = QString::fromLatin1(area);
            const bool bDeck = h.bGoodNews || h.bBadNews;
            m_sBoardTip = sEdit + QLatin1Char(' ') + (bDeck ? Quoted(sArea, QLatin1Char('\'')) : sArea);
            SetHintText(sEdit, sArea);
            PlaceHintBox(X + 120, Y + 420);
        }

        // The hint box is hidden on every handled move. The tip text goes to the board's own
        // tooltip, which the timer's second phase clears.
        txtToolTip->hide();
        picBoard->setToolTip(m_sBoardTip);
        if (ToolTipsOn() && bArm)
            RestartTipTimer();
        else
            StopTipTimer();
    });
}

void frmQRIM::SetHintText(const QString& sLine1, const QString& sLine2)
{
    txtToolTip->setText(sLine1 + QLatin1Char('\n') + sLine2);
}

void frmQRIM::PlaceHintBox(float fLeft, float fTop)
{
    FormHelpers::PlaceControl(*txtToolTip, vb::CLng(fLeft), vb::CLng(fTop), kHintWidth, kHintHeight);
}

void frmQRIM::txtToolTip_MouseMove(int16_t, int16_t, float, float) { txtToolTip->hide(); }

void frmQRIM::RestartTipTimer()
{
    // Stepping the interval through 0 and the timer through disabled starts the count afresh, even
    // if it was already running at 1000.
    Timer1->LetInterval(0);
    Timer1->LetInterval(1000);
    Timer1->LetEnabled(false);
    Timer1->LetEnabled(true);
}

void frmQRIM::StopTipTimer()
{
    Timer1->LetInterval(0);
    Timer1->LetEnabled(false);
}

void frmQRIM::Timer1_Timer()
{
    TrapReport(kForm, QStringLiteral("Timer1_Timer"), ErrArgs(), [&] {
        // The interval is the timer's phase. After 1000 it moves to a 7000 phase, and after that
        // the tips are cleared and the timer stops. Any other interval reaching here is reported
        // through Assert.
        switch (Timer1->Interval()) {
        case 1000:
            Timer1->LetInterval(7000);
            break;
        case 7000:
            txtToolTip->hide();
            Timer1->LetEnabled(false);
            picBoard->setToolTip(QString());
            imgToolBar->setToolTip(QString());
            // A tip on screen goes with its text.
            QToolTip::hideText();
            break;
        default:
            basCommon::Assert(false, QStringLiteral("Unexpected Interval"), QStringLiteral("frmQRIM!Timer1_Timer"));
        }
    });
}

void frmQRIM::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmQRIM::setVisible(bool visible)
{
    // m_bShowing is true only while a hidden window becomes visible. The resize delivered during
    // that change then skips its Redraw and leaves it to showEvent.
    m_bShowing = visible && !isVisible();
    const auto shown = qScopeGuard([this] { m_bShowing = false; });
    QMainWindow::setVisible(visible);
}

void frmQRIM::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A trapped error here is reported as the board's paint.
    TrapReport(kForm, QStringLiteral("picBoard_Paint"), ErrArgs(), [&] { Redraw(); });
}

void frmQRIM::Form_Resize()
{
    TrapReport(kForm, QStringLiteral("Form_Resize"), ErrArgs(), [&] {
        // The window's inside holds the board, 240 across for the margins
        // of the command row, and 1200 down for the toolbar (390), the gap
        // (120) and the command row (495) with a margin under it.
        const QSize inside = InsideSize();
        const float height = static_cast<float>(inside.height()) * TppY();
        const float width = static_cast<float>(inside.width()) * TppX();
        // Example: an inside of 9000 twips high by 8000 wide gives min(7800, 7760) = 7760. That
        // becomes 7520 when the zoom needs scroll bars. Any side below 1800 is raised to 1800.
        int32_t side = std::min(vb::CLng(height - 1200), vb::CLng(width - 240));
        if (side < 1800)
            side = 1800;
        const bool scroll = m_fZoom > 1;
        const int32_t view = scroll ? side - 240 : side;
        using FormHelpers::PlaceControl;
        PlaceControl(*picBoard, kBoardLeft, kBoardTop, view, view);
        PlaceControl(*hscrl, kBoardLeft, kBoardTop + view, view, kScrollThickness);
        PlaceControl(*vscrl, kBoardLeft + view, kBoardTop, kScrollThickness, view);
        hscrl->setVisible(scroll);
        vscrl->setVisible(scroll);

        // Each scroll handler calls Redraw. Suppressing them means the layout is drawn once, at
        // the end, and the caller's own suppression is restored afterwards.
        const bool wasSuppressed = m_bSuppressRedraw;
        m_bSuppressRedraw = true;
        hscrl_Change();
        vscrl_Change();
        m_bSuppressRedraw = wasSuppressed;

        // The five buttons share side - 480 twips. For side 7760 each is 1456 wide, with lefts at
        // 120 + 1576*i and their top at 8270. The last one ends at 7880, 120 past the board.
        const int32_t top = vb::CLng(static_cast<float>(kBoardTop + side + 120));
        const int32_t w = vb::CLng(static_cast<float>(side - 480) / 5);
        for (int i = 0; i < 5; ++i)
            PlaceControl(*cmd[static_cast<size_t>(i)], (w + 120) * i + 120, top, w, 495);
        if (!m_bShowing)
            Redraw();
    });
}

QSize frmQRIM::InsideSize()
{
    // A hidden window lays its inside out only when it shows: the layout is
    // brought to the window's present size first.
    layout()->update();
    layout()->activate();
    return centralWidget()->size();
}

void frmQRIM::hscrl_Change()
{
    TrapReport(kForm, QStringLiteral("hscrl_Change"), ErrArgs(), [&] {
        // m_fZoom starts at 0 before Init sets it, so the first layout treats it as 1.
        // ScrollOffset then gives 0, since any zoom up to 1 has no offset.
        if (m_fZoom == 0)
            m_fZoom = 1;
        basPosit::PosSetOffsetX(ScrollOffset(*hscrl, m_fZoom, picBoard->width(), TppX()));
        Redraw();
    });
}

void frmQRIM::vscrl_Change()
{
    TrapReport(kForm, QStringLiteral("vscrl_Change"), ErrArgs(), [&] {
        basPosit::PosSetOffsetY(ScrollOffset(*vscrl, m_fZoom, picBoard->height(), TppY()));
        Redraw();
    });
}

void frmQRIM::Redraw()
{
    Trap(kForm, QStringLiteral("Redraw"), ErrArgs(), [&] {
        if (m_bSuppressRedraw || m_bLoadingHidden)
            return;
        // A redraw asked for while one is drawing (by a window event handled
        // while one of its message boxes is up) follows once it has ended, so
        // that a picture's warning, recorded by then, is not shown again.
        if (m_bDrawing) {
            m_bRedrawAgain = true;
            return;
        }
        m_bDrawing = true;
        const auto drawn = qScopeGuard([this] { m_bDrawing = false; });
        // A request recorded during DrawBoard runs the loop again, so it is served without nesting
        // one drawing inside another.
        do {
            m_bRedrawAgain = false;
            DrawBoard();
        } while (m_bRedrawAgain);
    });
}

void frmQRIM::DrawBoard()
{
    // The count BoardDraws reports.
    ++m_lBoardDraws;
    platform::SetBusyPointer(true);
    const auto pointer = qScopeGuard([] { platform::SetBusyPointer(false); });
    // Messages raised while drawing are collected and shown only after the pixels are back on the
    // control.
    basMsgQueue::MsgQueue_Init();
    platform::Surface& pic = *m_picBoard;
    {
        // The control lets go of the board's pixels while they are drawn, so
        // that they are drawn where they are rather than copied first; it
        // shows them again, drawn or not, before any message the drawing left
        // is shown.
        picBoard->SetImage(QImage());
        const auto shown = qScopeGuard([this, &pic] { picBoard->SetImage(pic.Image()); });
        // The surface is resized only when the control's pixel size has changed since the last
        // draw.
        if (pic.WidthPx() != picBoard->width() || pic.HeightPx() != picBoard->height())
            pic.Resize(picBoard->width(), picBoard->height());
        const platform::gdi::HDC dc = pic.hDC();
        // The context's state is saved and restored around the drawing, so what the board model
        // sets on it does not outlast this draw.
        const int32_t saved = platform::gdi::SaveDC(dc);
        const auto restored = qScopeGuard([dc, saved] { platform::gdi::RestoreDC(dc, saved); });
        pic.Cls();
        basPosit::PosInit();
        basPosit::PosSethDC(dc);
        basBMP::BMP_SetHDC(dc);
        const float width = static_cast<float>(picBoard->width()) * TppX();
        // The scale is the board's pixel width times the zoom. For example, a 500-pixel control at
        // zoom 2 gives scale 1000 with width 500, so the board model draws a board twice the
        // view's width.
        basPosit::PosSetScale(width * m_fZoom / TppX());
        basPosit::PosSetWidth(vb::CLng(width / TppX()));
        const int16_t mode = pic.ScaleMode();
        pic.LetScaleMode(platform::vbPixels);
        const auto scaled = qScopeGuard([&pic, mode] { pic.LetScaleMode(mode); });
        basPosit::PosDrawAll();
    }
    // This runs after the block's guards, so the control already shows the new pixels when any
    // collected message appears.
    basMsgQueue::MsgQueue_Display();
}
