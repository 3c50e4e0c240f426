/*
 * Builds and runs the titles editor. The constructor lays out the labels, the two buttons, a
 * hidden tool-tip label and a box that holds the focus, and routes keys through a key preview to
 * Form_KeyDown and Form_KeyPress. ShowForm saves the three special texts, redraws everything into
 * the persistent picture and shows the dialog modally. Mouse events arrive in pixels, are turned
 * into twips, and go through the Form_Mouse handlers; these use WhereIsMouse to pick the active
 * area and set the caret and anchor. Keys edit the active title's lines through basEditTextArray,
 * and StoreResult writes them back with SetSpecialText.
 */
#include "editors/frmEditCenter.h"

#include "board/basPosit.h"
#include "editors/basEditTextArray.h"
#include "foundation/basCommon.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "forms/FormServices.h"
#include "forms/KeyCodes.h"
#include "forms/MainWindowControls.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using basErrLog::TrapReport;
using FormHelpers::PlaceControl;

namespace {

// Prefix for the names that Trap and TrapReport report; each handler adds its own name to it.
const QString kForm = QStringLiteral("frmEditCenter!");

// The dialog's inside and colours.
constexpr int kClientWidth = 6885;
// The inside is given in twips; PixelsX and PixelsY turn these sizes into pixels for the dialog
// and its picture.
constexpr int kClientHeight = 4170;
// Colours are packed with red in the low byte and blue in the high byte, as the values' own notes
// read them.
constexpr int32_t kBackColor = 0xFFA000;      // red 0, green 160, blue 255
constexpr int32_t kToolTipColor = 0xC0FFFF;   // red 255, green 255, blue 192

// A title keeps at most this many characters on each line.
constexpr int kMaxLineLength = 40;

// Where the subtitle and the second subtitle lie in the editions that print
// the second subtitle: side by side below their labels.
constexpr int kSubtitleLeft = 240;
// Lefts in twips for areas 2 and 3 outside edition "8", where both boxes stand in one row of
// kBoxHeight height.
constexpr int kSecondSubtitleLeft = 3600;
constexpr int kBoxHeight = 1200;

// Edition "8" hides area 3 and its label in Form_Load, and RangeCheck then does not require the
// second subtitle.
bool EditionEight() { return basQRIM::GameVersion == QLatin1String("8"); }

} // namespace

frmEditCenter& frmEditCenter::Instance()
{
    // RunInstance keeps the dialog for the run and is given a callback that runs Form_Load on it.
    return FormHelpers::RunInstance<frmEditCenter>::Get([](frmEditCenter& f) { f.Form_Load(); });
}

void frmEditCenter::ResetForTest() { FormHelpers::RunInstance<frmEditCenter>::Reset(); }

// The picture is the size of the inside in pixels; Redraw draws into it and paintEvent only copies
// it.
frmEditCenter::frmEditCenter()
    : m_picture(FormHelpers::PixelsX(kClientWidth), FormHelpers::PixelsY(kClientHeight))
{
    FormHelpers::SetUpFixedDialog(*this, QStringLiteral("Edit Game Titles"), kClientWidth, kClientHeight);
    // No close command; Escape, like the Cancel button, cancels.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Closing the window counts as Cancel, so a close also puts the saved texts back.
    CloseRequested = [this] { cmdCancel_Click(); };
    setFont(FormHelpers::MakeFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    // Tracking sends mouse moves with no button held, which the hover tips and the I-beam pointer
    // in Form_MouseMove need.
    setMouseTracking(true);
    m_picture.LetBackColor(kBackColor);

    // Label 0 stands over the name, label 1 over the subtitle and label 2 over the second
    // subtitle; positions and widths are in twips, and Form_Load moves labels 1 and 2 in edition
    // "8".
    const char* captions[3] = {"Game Name on Box Top and Game Board:", "Subtitle on Box and Game Board:",
                               "Second Subtitle on Box Only"};
    const int lefts[3] = {240, 240, 3660};
    const int tops[3] = {120, 1950, 1950};
    const int widths[3] = {4095, 3255, 3255};
    for (int i = 0; i < 3; ++i) {
        lbl[static_cast<size_t>(i)] = new QLabel(QString::fromLatin1(captions[i]), this);
        PlaceControl(*lbl[static_cast<size_t>(i)], lefts[i], tops[i], widths[i], 255);
    }

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    PlaceControl(*cmdCancel, 1080, 3600, 1575, 300);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    PlaceControl(*cmdOK, 4320, 3600, 1575, 300);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // The dialog filters the buttons' events, so eventFilter sees their mouse moves and shows
    // their tips.
    for (QPushButton* button : {cmdCancel, cmdOK}) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }

    txtToolTip = new QLabel(this);
    txtToolTip->setAutoFillBackground(true);
    QPalette pal = txtToolTip->palette();
    pal.setColor(QPalette::Window, FormHelpers::DeviceColor(kToolTipColor));
    pal.setColor(QPalette::WindowText, Qt::black);
    txtToolTip->setPalette(pal);
    txtToolTip->setFrameShape(QFrame::Box);
    // The tip has the same left and top as label 0 and covers it while it is shown.
    PlaceControl(*txtToolTip, 240, 120, 6375, 285);
    txtToolTip->hide();

    // Form_MouseMove and ExitAndHide give this box the focus.
    txtHoldFocus = FormServices::MakeHoldFocusBox(*this);
    m_keys = new FormServices::KeyPreview(*this);
    // Both key handlers take the key by reference; setting it to 0 consumes it.
    m_keys->KeyDown = [this](int16_t& KeyCode, int16_t Shift) { Form_KeyDown(KeyCode, Shift); };
    m_keys->KeyPress = [this](int16_t& KeyAscii) { Form_KeyPress(KeyAscii); };
}

void frmEditCenter::Form_Load()
{
    TrapReport(kForm, QStringLiteral("Form_Load"), ErrArgs(), [&] {
        FormHelpers::ShowEntireForm(*this);
        // Every Redraw reads these ratios again; AreaPixels and CheckMouseInArea divide twips by
        // them.
        m_fTwipsPerPixelX = static_cast<float>(platform::Screen().twipsPerPixelX);
        m_fTwipsPerPixelY = static_cast<float>(platform::Screen().twipsPerPixelY);
        // A TitleArea is {Top, Left, Width, Height}, so area 1 is top 480, left 240, width 6435
        // and height 1440 twips.
        m_aAreas[1] = {480, 240, 6435, 1440};
        if (EditionEight()) {
            // The second subtitle is not printed in this edition: its area and
            // label lie out of sight.
            m_aAreas[2] = {2160, 1908, 3100, 1200};
            // A left of 7000 lies past the inside width of 6885, so area 3 and label 2 cannot be
            // seen. Move takes pixels, so the twips go through PixelsX.
            m_aAreas[3] = {2160, 7000, 3100, 1440};
            lbl[1]->move(FormHelpers::PixelsX(1908), lbl[1]->y());
            lbl[2]->move(FormHelpers::PixelsX(7000), lbl[2]->y());
        } else {
            m_aAreas[2] = {2160, kSubtitleLeft, 3100, kBoxHeight};
            m_aAreas[3] = {2160, kSecondSubtitleLeft, 3100, kBoxHeight};
        }
        // Minus one means no caret; TakeLines refuses every key until a click in an area places
        // one.
        m_iCaretLine = -1;
        m_iCaretChar = -1;
        m_iAnchorLine = -1;
        m_iAnchorChar = -1;
    });
}

bool frmEditCenter::ShowForm()
{
    return Trap(kForm, QStringLiteral("ShowForm"), ErrArgs(), [&] {
        {
            // Redraw returns at once while m_bLoading is set, so the full Redraw(0) below does the
            // drawing.
            FormServices::LoadingScope loading(m_bLoading);
            for (size_t i = 1; i <= 3; ++i) {
                m_asSaved[i] = basPosit::SpecialTexts[i].Text;
                m_abDragging[i] = false;
            }
            // With no active area, TakeLines ignores keys until the first click.
            m_iTextArea = 0;
        }
        Redraw(0);
        platform::ShowModal(*this);
        // Cancel puts the saved texts back before this comparison is made.
        bool bChanged = false;
        for (size_t i = 1; i <= 3; ++i)
            if (m_asSaved[i] != basPosit::SpecialTexts[i].Text)
                bChanged = true;
        return bChanged;
    });
}

void frmEditCenter::Redraw(int16_t iWhat)
{
    // The DC state is saved and restored around the drawing, and basDraw's objects are released,
    // so no font or pen chosen here stays selected. update() then schedules paintEvent, which
    // copies the image.
    Trap(kForm, QStringLiteral("Redraw"), ErrArgs(iWhat), [&] {
        if (m_bLoading)
            return;
        const int32_t hDC = m_picture.hDC();
        const int32_t saved = platform::gdi::SaveDC(hDC);
        m_fTwipsPerPixelX = static_cast<float>(platform::Screen().twipsPerPixelX);
        m_fTwipsPerPixelY = static_cast<float>(platform::Screen().twipsPerPixelY);
        basDraw::Draw_SetHdc(hDC);
        switch (iWhat) {
        case 0:
            // The logo comes first because it fills all of area 1; the name is then drawn over it.
            DrawLogo();
            DrawName();
            DrawSubtitle();
            DrawOccasion();
            break;
        case 1: DrawName(); break;
        case 2: DrawSubtitle(); break;
        case 3: DrawOccasion(); break;
        default:
            // Any other iWhat only raises the assertion; nothing is drawn.
            basCommon::Assert(false, QStringLiteral("UnexpectedCase"), QStringLiteral("frmEditCenter!Redraw"));
        }
        basDraw::Draw_ReleaseObjects();
        platform::gdi::RestoreDC(hDC, saved);
        update();
    });
}

bool frmEditCenter::RangeCheck()
{
    return Trap(kForm, QStringLiteral("RangeCheck"), ErrArgs(), [&] {
        // The checks run in this order, and only the first missing title is reported.
        if (basPosit::SpecialTexts[1].Text.isEmpty()) {
            platform::MsgBox(QStringLiteral("Please specify a name for your game."));
            return false;
        }
        if (basPosit::SpecialTexts[2].Text.isEmpty()) {
            platform::MsgBox(QStringLiteral("Please specify the Subtitle for your game."));
            return false;
        }
        // Edition "8" neither shows nor prints the second subtitle, so it is
        // not required there.
        if (!EditionEight() && basPosit::SpecialTexts[3].Text.isEmpty()) {
            platform::MsgBox(QStringLiteral("Please specify the Second Subtitle for your game."));
            return false;
        }
        return true;
    });
}

void frmEditCenter::ExitAndHide()
{
    Trap(kForm, QStringLiteral("ExitAndHide"), ErrArgs(), [&] {
        // Hiding is how OK and Cancel close the dialog; the instance stays alive for the next
        // ShowForm.
        txtHoldFocus->setFocus();
        hide();
    });
}

void frmEditCenter::ShowTip(const QString& sTip)
{
    if (sTip.isEmpty()) {
        txtToolTip->hide();
        return;
    }
    txtToolTip->setText(sTip);
    txtToolTip->show();
    // The raise puts the tip above label 0, which lies in the same place.
    txtToolTip->raise();
}

// ---- Mouse ----

void frmEditCenter::Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y)
{
    TrapReport(kForm, QStringLiteral("Form_MouseDown"), ErrArgs(Button, Shift, X, Y), [&] {
        // Only a left press places a caret or starts a drag.
        if (Button != vbLeftButton)
            return;
        // A press starts a new drag: one left over from a release the dialog
        // did not see no longer holds the pointer in its area.
        m_abDragging = {};
        int16_t iLine = 0;
        int16_t iChar = 0;
        std::array<bool, 4> abInArea{};
        // The drag flags were just cleared, so WhereIsMouse tests every area here instead of only
        // a dragged one.
        WhereIsMouse(X, Y, iLine, iChar, abInArea);
        m_iTextArea = 0;
        // The first area that was hit becomes the active one. A press outside every area clears
        // the caret, so keys are ignored afterwards.
        for (int16_t i = 1; i <= 3; ++i)
            if (abInArea[static_cast<size_t>(i)] && m_iTextArea == 0)
                m_iTextArea = i;
        for (int16_t i = 1; i <= 3; ++i)
            m_abDragging[static_cast<size_t>(i)] = i == m_iTextArea;
        if (m_iTextArea == 0) {
            m_iCaretLine = m_iCaretChar = m_iAnchorLine = m_iAnchorChar = -1;
        } else {
            // Caret and anchor start at the same boundary, which gives an empty selection;
            // dragging then moves only the anchor.
            m_iCaretLine = m_iAnchorLine = iLine;
            m_iCaretChar = m_iAnchorChar = iChar;
        }
        // The whole picture is redrawn so that the selection of a previously active area is
        // erased.
        Redraw(0);
    });
}

void frmEditCenter::Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y)
{
    TrapReport(kForm, QStringLiteral("Form_MouseMove"), ErrArgs(Button, Shift, X, Y), [&] {
        int16_t iLine = 0;
        int16_t iChar = 0;
        std::array<bool, 4> abInArea{};
        WhereIsMouse(X, Y, iLine, iChar, abInArea);
        const bool bDragging = m_abDragging[1] || m_abDragging[2] || m_abDragging[3];
        if (bDragging) {
            // ButtonState here comes from the buttons held, so it is nonzero while any button is
            // down. Because CheckMouseInArea counts a dragged area as hit, the anchor keeps
            // following the pointer outside the box.
            if (Button != 0) {
                if (m_iAnchorLine != iLine || m_iAnchorChar != iChar) {
                    m_iAnchorLine = iLine;
                    m_iAnchorChar = iChar;
                }
            } else {
                // The button was released outside the dialog.
                m_abDragging = {};
                platform::LetScreenMousePointer(platform::vbDefault);
                txtToolTip->hide();
                Redraw(0);
            }
        } else {
            // Indexed by area number; entry 0 is never read because iOver is 0 only when no tip is
            // shown.
            static const char* const kTips[4] = {nullptr, "Click to Edit Name of Game", "Click to Edit Subtitle",
                                                 "Click to Edit Occasion"};
            int16_t iOver = 0;
            for (int16_t i = 1; i <= 3 && iOver == 0; ++i)
                if (abInArea[static_cast<size_t>(i)])
                    iOver = i;
            platform::LetScreenMousePointer(iOver != 0 ? platform::vbIbeam : platform::vbDefault);
            ShowTip(iOver != 0 ? QString::fromLatin1(kTips[iOver]) : QString());
        }
        // Only the first dragged area is redrawn, which is cheaper than a full redraw on every
        // move.
        for (int16_t i = 1; i <= 3; ++i) {
            if (m_abDragging[static_cast<size_t>(i)]) {
                Redraw(i);
                break;
            }
        }
        txtHoldFocus->setFocus();
    });
}

void frmEditCenter::Form_MouseUp(int16_t Button, int16_t Shift, float X, float Y)
{
    TrapReport(kForm, QStringLiteral("Form_MouseUp"), ErrArgs(Button, Shift, X, Y), [&] {
        // The caret and anchor are kept, so the dragged selection stays for the keys that follow.
        if (Button == vbLeftButton)
            m_abDragging = {};
    });
}

void frmEditCenter::cmdOK_MouseMove()
{
    TrapReport(kForm, QStringLiteral("cmdOK_MouseMove"), ErrArgs(), [&] {
        ShowTip(QStringLiteral("Click to Save Your Changes"));
    });
}

void frmEditCenter::cmdCancel_MouseMove()
{
    TrapReport(kForm, QStringLiteral("cmdCancel_MouseMove"), ErrArgs(), [&] {
        ShowTip(QStringLiteral("Click to Undo Your Changes"));
    });
}

// ---- Keys ----

bool frmEditCenter::TakeLines(const QString& sWhere)
{
    // A key takes effect only after a click has placed a caret in area 1, 2 or 3.
    if (m_iCaretLine < 0 || m_iCaretChar < 0 || m_iTextArea < 1)
        return false;
    if (m_iTextArea > 3) {
        basCommon::Assert(false, QStringLiteral("Unexpected m_iTextArea"), sWhere);
        return false;
    }
    // The game name is edited as it is shown: one line, its breaks blanks.
    if (m_iTextArea == 1)
        m_asLines = QStringList{basPosit::CRLF2Space(basPosit::SpecialTexts[1].Text)};
    else
        m_asLines = SlotLines(m_iTextArea);
    return true;
}

// The result codes as used here: 0 means nothing happened, 1 means redraw only, and 2 or more
// means the lines changed. A changed title is stored line by line, cut to 40 characters, so a
// 45-character line keeps its first 40. basDraw is pointed at the picture's DC before
// SetSpecialText is called.
void frmEditCenter::StoreResult(int16_t iResult)
{
    if (iResult >= 2) {
        QStringList cut;
        for (const QString& line : std::as_const(m_asLines))
            cut << line.left(kMaxLineLength);
        basDraw::Draw_SetHdc(m_picture.hDC());
        basPosit::SetSpecialText(m_iTextArea, cut.join(vb::vbCrLf));
    }
    if (iResult != 0)
        Redraw(m_iTextArea);
}

void frmEditCenter::Form_KeyDown(int16_t& KeyCode, int16_t Shift)
{
    TrapReport(kForm, QStringLiteral("Form_KeyDown"), ErrArgs(KeyCode, Shift), [&] {
        if (!TakeLines(QStringLiteral("frmEditCenter!Form_KeyDown")))
            return;
        // The key is copied first because ETA_KeyDown may change KeyCode; the test for the arrows
        // and Delete uses the key as it was pressed.
        const int16_t iKey = KeyCode;
        const int16_t iResult = basEditTextArray::ETA_KeyDown(m_asLines, KeyCode, m_iCaretChar, m_iCaretLine,
                                                              m_iAnchorChar, m_iAnchorLine);
        StoreResult(iResult);
        // The arrows and Delete are consumed here. A key that types a
        // character goes on to the key-press handler, which consumes it.
        if (iKey == vbKeyLeft || iKey == vbKeyUp || iKey == vbKeyRight || iKey == vbKeyDown || iKey == vbKeyDelete)
            KeyCode = 0;
    });
}

void frmEditCenter::Form_KeyPress(int16_t& KeyAscii)
{
    TrapReport(kForm, QStringLiteral("Form_KeyPress"), ErrArgs(KeyAscii), [&] {
        if (!TakeLines(QStringLiteral("frmEditCenter!Form_KeyPress")))
            return;
        // The game name has one line; a title of ten lines takes no more
        // characters, but Backspace still works.
        if (KeyAscii == 13 && m_iTextArea == 1) {
            KeyAscii = 0;
            return;
        }
        if (KeyAscii != 8 && basPosit::SpecialTexts[static_cast<size_t>(m_iTextArea)].NLines > 9) {
            KeyAscii = 0;
            return;
        }
        const int16_t iResult = basEditTextArray::ETA_KeyPress(m_asLines, KeyAscii, m_iCaretChar, m_iCaretLine,
                                                               m_iAnchorChar, m_iAnchorLine);
        StoreResult(iResult);
        // Every key that reaches this point is consumed, whether or not it changed the text.
        KeyAscii = 0;
    });
}

// ---- Buttons ----

void frmEditCenter::cmdOK_Click()
{
    TrapReport(kForm, QStringLiteral("cmdOK_Click"), ErrArgs(), [&] {
        // When a check fails, the dialog stays open; the texts typed so far are already stored.
        if (RangeCheck())
            ExitAndHide();
    });
}

void frmEditCenter::cmdCancel_Click()
{
    TrapReport(kForm, QStringLiteral("cmdCancel_Click"), ErrArgs(), [&] {
        // Each title is put back from the snapshot ShowForm took, then the dialog hides.
        basDraw::Draw_SetHdc(m_picture.hDC());
        for (int16_t i = 1; i <= 3; ++i)
            basPosit::SetSpecialText(i, m_asSaved[static_cast<size_t>(i)]);
        ExitAndHide();
    });
}

// ---- Window events ----

void frmEditCenter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_picture.Image());
}

namespace {
// Pixels times twips per pixel gives the twips the handlers expect; CheckMouseInArea divides them
// back. At 15 twips per pixel, 100 px becomes 1500 twips and then 100 px again.
float TwipsX(const QMouseEvent& e) { return static_cast<float>(e.position().x() * platform::Screen().twipsPerPixelX); }
float TwipsY(const QMouseEvent& e) { return static_cast<float>(e.position().y() * platform::Screen().twipsPerPixelY); }
} // namespace

void frmEditCenter::mousePressEvent(QMouseEvent* e)
{
    // Press and release pass the button that changed state, while a move passes the buttons held.
    Form_MouseDown(ButtonState(e->button()), ShiftState(e->modifiers()), TwipsX(*e), TwipsY(*e));
}

void frmEditCenter::mouseMoveEvent(QMouseEvent* e)
{
    Form_MouseMove(ButtonState(e->buttons()), ShiftState(e->modifiers()), TwipsX(*e), TwipsY(*e));
}

void frmEditCenter::mouseReleaseEvent(QMouseEvent* e)
{
    Form_MouseUp(ButtonState(e->button()), ShiftState(e->modifiers()), TwipsX(*e), TwipsY(*e));
}

bool frmEditCenter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == cmdOK)
            cmdOK_MouseMove();
        else if (watched == cmdCancel)
            cmdCancel_MouseMove();
    }
    // Button moves only show a tip; every event still goes on to the base filter.
    return FormServices::FormDialog::eventFilter(watched, event);
}
