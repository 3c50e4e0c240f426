/*
 * Edits one news card and its deck's title. ShowForm loads a working C_News and the controls from
 * the stored card and slot, then runs the dialog modally. Every change to the text, title or fonts
 * redraws a preview on an offscreen surface that paintEvent copies to the dialog. After the loop,
 * the title, card and changed title font are written back. Cancel first restores the working copy
 * and both boxes, so nothing then differs. Set All Fonts writes the body font to the whole stored
 * deck at once.
 */
#include "editors/frmEditNews.h"

#include "board/basPosit.h"
#include "editors/basQRIM_News.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "model/C_FontInfo.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using basErrLog::TrapReport;
using basPosit::NewsCards;
using FormHelpers::PlaceControl;

namespace {

// Form name passed to every Trap and TrapReport call for error reports.
const QString kForm = QStringLiteral("frmEditNews!");
constexpr int kClientWidth = 5730;
constexpr int kClientHeight = 5220;
constexpr int32_t kBackColor = 0xC0C0C0;
// The card's top-left corner, twips from the inside's top-left.
constexpr int kPreviewCorner = 240;

// The deck's title slot.
basPosit::SpecialTextSlot& DeckTitle(int16_t iGoodOrBad)
{
    // The Good News title is slot 4 and the Bad News title is slot 5. at() rejects a slot past the
    // end.
    return basPosit::SpecialTexts.at(static_cast<size_t>(4 + iGoodOrBad));
}

} // namespace

frmEditNews& frmEditNews::Instance()
{
    // On first use, Form_Load runs once.
    return FormHelpers::RunInstance<frmEditNews>::Get([](frmEditNews& f) { f.Form_Load(); });
}

void frmEditNews::ResetForTest() { FormHelpers::RunInstance<frmEditNews>::Reset(); }

frmEditNews::frmEditNews()
    : m_picture(FormHelpers::PixelsX(kClientWidth), FormHelpers::PixelsY(kClientHeight))
{
    FormHelpers::SetUpFixedDialog(*this, QStringLiteral("Edit News"), kClientWidth, kClientHeight);
    // No close command; Escape, like the Cancel button, cancels.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    CloseRequested = [this] { cmdCancel_Click(); };
    setFont(FormHelpers::MakeFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    m_picture.LetBackColor(kBackColor);

    txtSpace = FormHelpers::MakeTextBox(*this);
    PlaceControl(*txtSpace, 240, 3480, 3615, 1455);
    connect(txtSpace, &QPlainTextEdit::textChanged, this, [this] { txtSpace_Change(); });
    lbl[0] = new QLabel(QStringLiteral("Edit te&xt here:"), this);
    lbl[0]->setBuddy(txtSpace);
    PlaceControl(*lbl[0], 240, 3240, 2055, 255);

    txtTitle = new QLineEdit(this);
    PlaceControl(*txtTitle, 240, 2760, 3615, 360);
    connect(txtTitle, &QLineEdit::textChanged, this, [this] { txtTitle_Change(); });
    lbl[1] = new QLabel(QStringLiteral("Edit &News Title here:"), this);
    lbl[1]->setBuddy(txtTitle);
    PlaceControl(*lbl[1], 240, 2520, 2055, 255);

    // All five buttons share left 3960 and one size. Only their top differs.
    const auto button = [this](const char* caption, int top, void (frmEditNews::*click)()) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        PlaceControl(*b, 3960, top, 1575, 495);
        connect(b, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
        return b;
    };
    cmdSetHeadFont = button("&Title Font", 240, &frmEditNews::cmdSetHeadFont_Click);
    cmdBodyFont = button("Change &Font", 1200, &frmEditNews::cmdBodyFont_Click);
    cmdSetAllFonts = button("Set &All Fonts", 1800, &frmEditNews::cmdSetAllFonts_Click);
    cmdCancel = button("&Cancel", 3480, &frmEditNews::cmdCancel_Click);
    cmdOK = button("&OK", 4440, &frmEditNews::cmdOK_Click);

    // The text box comes first in the tab order.
    setTabOrder(txtSpace, txtTitle);
    setTabOrder(txtTitle, cmdSetHeadFont);
}

void frmEditNews::Form_Load()
{
    TrapReport(kForm, QStringLiteral("Form_Load"), ErrArgs(), [&] {
        FormHelpers::ShowEntireForm(*this);
        // Until this runs, both scales stay at their default of 15, which Redraw uses.
        m_fTwipsPerPixelX = static_cast<float>(platform::Screen().twipsPerPixelX);
        m_fTwipsPerPixelY = static_cast<float>(platform::Screen().twipsPerPixelY);
    });
}

QString frmEditNews::TextOfBox() const
{
    // The box uses "\n" breaks and the card uses CR LF, so "A\nB" becomes "A\r\nB". LetTextOfBox
    // reverses this.
    return txtSpace->toPlainText().replace(QLatin1Char('\n'), vb::vbCrLf);
}

void frmEditNews::LetTextOfBox(const QString& sText)
{
    txtSpace->setPlainText(QString(sText).replace(vb::vbCrLf, QStringLiteral("\n")));
}

bool frmEditNews::ShowForm(int16_t iGoodOrBad, int16_t iCard)
{
    return Trap(kForm, QStringLiteral("ShowForm"), ErrArgs(iGoodOrBad, iCard), [&] {
        C_News& stored = NewsCards(iGoodOrBad, iCard);
        m_iGoodOrBad = iGoodOrBad;
        m_iCard = iCard;
        m_oWorking.LoadFromObject(stored);
        // Cleared each showing, so only this showing's Set All Fonts counts toward the result.
        m_bFontsChanged = false;
        // Filling the box runs txtSpace_Change, which stores the text again and redraws.
        LetTextOfBox(stored.Text());
        txtTitle->setText(DeckTitle(iGoodOrBad).Text);
        // Draws even if neither box changed and so no change signal fired.
        Redraw();
        txtSpace->setFocus();

        platform::ShowModal(*this);

        // Set All Fonts has already written the deck, and Cancel does not undo it, so the result
        // can be true after Cancel.
        bool bResult = m_bFontsChanged;
        // The deck title: its text alone; the slot keeps its lines and fit.
        basPosit::SpecialTextSlot& title = DeckTitle(iGoodOrBad);
        // Cancel restored the box, so only OK with an edited title changes the slot.
        if (txtTitle->text() != title.Text) {
            title.Text = txtTitle->text();
            bResult = true;
        }
        // The font loop covers all twelve cards, including this one, before the card itself is
        // loaded from the copy.
        if (stored.IsDifferentFrom(m_oWorking)) {
            // A new title font goes to every card of the deck.
            if (stored.FontHead().IsDifferentFrom(m_oWorking.FontHead()))
                for (int16_t k = 0; k <= 11; ++k)
                    NewsCards(iGoodOrBad, k).FontHead().LoadFromObject(m_oWorking.FontHead());
            stored.LoadFromObject(m_oWorking);
            bResult = true;
        }
        return bResult;
    });
}

void frmEditNews::Redraw()
{
    Trap(kForm, QStringLiteral("Redraw"), ErrArgs(), [&] {
        FormServices::HourglassWhile hourglass;
        const int32_t hDC = m_picture.hDC();
        // Saving and restoring the DC keeps state set by the three draw calls from leaking into
        // later drawing.
        const int32_t saved = platform::gdi::SaveDC(hDC);
        m_picture.Cls();
        basDraw::Draw_SetSelection(-1, -1, -1, -1);
        const int32_t x = vb::CLng(kPreviewCorner / m_fTwipsPerPixelX);
        const int32_t y = vb::CLng(kPreviewCorner / m_fTwipsPerPixelY);
        basQRIM::NewsDrawBackgroundToScreen(hDC, x, y);
        basQRIM::NewsDrawTitleToScreen(hDC, x, y, m_iGoodOrBad, txtTitle->text(), m_oWorking.FontHead());
        basQRIM::NewsDrawTextToScreen(hDC, x, y, m_iGoodOrBad, m_oWorking);
        platform::gdi::RestoreDC(hDC, saved);
        // Schedules paintEvent, which shows the updated surface.
        update();
    });
}

void frmEditNews::txtSpace_Change()
{
    TrapReport(kForm, QStringLiteral("txtSpace_Change"), ErrArgs(), [&] {
        m_oWorking.LetText(TextOfBox());
        Redraw();
    });
}

void frmEditNews::txtTitle_Change()
{
    // The title is kept only in its box until ShowForm stores it.
    TrapReport(kForm, QStringLiteral("txtTitle_Change"), ErrArgs(), [&] { Redraw(); });
}

void frmEditNews::ChangeFont(bool bHead)
{
    // The dialog is filled from, and written back into, the working font.
    C_FontInfo& font = bHead ? m_oWorking.FontHead() : m_oWorking.FontBody();
    basQRIM::FontInfoToDialog(cdlgFont, font);
    // Any nonzero deck number counts as Bad News.
    const bool bBad = m_iGoodOrBad != 0;
    if (bHead)
        cdlgFont.DialogTitle = bBad ? QStringLiteral("Font used for Bad News Titles")
                                    : QStringLiteral("Font used for Good News Titles");
    else
        cdlgFont.DialogTitle = bBad ? QStringLiteral("Font used for Bad News cards")
                                    : QStringLiteral("Font used for Good News cards");
    cdlgFont.ShowFont();
    basQRIM::FontInfoFromDialog(cdlgFont, font);
    Redraw();
}

void frmEditNews::cmdSetHeadFont_Click()
{
    TrapReport(kForm, QStringLiteral("cmdSetHeadFont_Click"), ErrArgs(), [&] { ChangeFont(true); });
}

void frmEditNews::cmdBodyFont_Click()
{
    TrapReport(kForm, QStringLiteral("cmdBodyFont_Click"), ErrArgs(), [&] { ChangeFont(false); });
}

void frmEditNews::cmdSetAllFonts_Click()
{
    TrapReport(kForm, QStringLiteral("cmdSetAllFonts_Click"), ErrArgs(), [&] {
        const QString sDeck = m_iGoodOrBad != 0 ? QStringLiteral("Bad News") : QStringLiteral("Good News");
        const int32_t lResponse =
            platform::MsgBox(QStringLiteral("Do you want the text of all twelve ") + sDeck
                                 + QStringLiteral(" cards to use the font of this card?"),
                             platform::vbYesNoCancel + platform::vbExclamation, QStringLiteral("Set All Fonts?"));
        // Both No and Cancel leave the deck untouched.
        if (lResponse != platform::vbYes)
            return;
        // Writes straight into the stored cards, including the one being edited.
        for (int16_t k = 0; k <= 11; ++k)
            NewsCards(m_iGoodOrBad, k).FontBody().LoadFromObject(m_oWorking.FontBody());
        platform::MsgBox(QStringLiteral("All fonts have been changed. The change will be visible as soon as you exit "
                                        "the current form."),
                         platform::vbInformation, QStringLiteral("Set All Fonts?"));
        m_bFontsChanged = true;
    });
}

void frmEditNews::cmdOK_Click()
{
    TrapReport(kForm, QStringLiteral("cmdOK_Click"), ErrArgs(), [&] { hide(); });
}

void frmEditNews::cmdCancel_Click()
{
    TrapReport(kForm, QStringLiteral("cmdCancel_Click"), ErrArgs(), [&] {
        const C_News& stored = NewsCards(m_iGoodOrBad, m_iCard);
        // Resetting the box also fires txtSpace_Change, which redraws from the restored text.
        m_oWorking.LoadFromObject(stored);
        LetTextOfBox(stored.Text());
        txtTitle->setText(DeckTitle(m_iGoodOrBad).Text);
        hide();
    });
}

void frmEditNews::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Copies the preview surface to the dialog at its top-left corner.
    p.drawImage(0, 0, m_picture.Image());
}
