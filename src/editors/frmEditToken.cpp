/*
 * Runs the token dialog. Two options choose between text and a picture, a text box feeds the
 * working C_Token, and buttons browse, crop, set the font or mark every token for this font.
 * Redraw has the token draw itself on an off-screen surface, which is then copied into the picDest
 * control. ShowForm loads the working copy while m_bLoading holds back the handlers' side effects,
 * keeps the result in m_oShown, shows the dialog modally, and commits the copy when it differs.
 * Cancel measures changes against m_oShown and may reload the stored token.
 */
#include "editors/frmEditToken.h"

#include "editors/EditorSupport.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "forms/MainWindowControls.h"
#include "model/ModelTables.h"
#include "model/frmBMP.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using basErrLog::TrapReport;
using vb::vbCrLf;

namespace {
const QString kForm = QStringLiteral("frmEditToken!");
constexpr int32_t kDialogBackColor = 0xC0C0C0;
// The preview is this many twips square, both the control and the surface drawn on.
constexpr int kPreviewTwips = 5700;
// Indexes into optInclude.
enum : int16_t { kUseText = 0, kUseImage = 1 };
} // namespace

frmEditToken& frmEditToken::Instance()
{
    // Form_Load runs once, when the first call creates the editor.
    return FormHelpers::RunInstance<frmEditToken>::Get([](frmEditToken& f) { f.Form_Load(); });
}

void frmEditToken::ResetForTest() { FormHelpers::RunInstance<frmEditToken>::Reset(); }

frmEditToken::~frmEditToken() = default;

frmEditToken::frmEditToken()
    : m_oWorking(std::make_unique<C_Token>()),
      m_picDest(std::make_unique<platform::Surface>(FormHelpers::PixelsX(kPreviewTwips),
                                                    FormHelpers::PixelsY(kPreviewTwips))),
      m_picScratch(std::make_unique<PictureBox>(10, 10, true))
{
    using FormHelpers::PlaceControl;
    FormHelpers::SetUpFixedDialog(*this, QStringLiteral("Edit Token"), 8460, 5940);
    // Without a close button, closing goes through CloseRequested and so through Cancel.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);

    picDest = new PictureControl(this);
    PlaceControl(*picDest, 120, 120, kPreviewTwips, kPreviewTwips);

    const char* options[2][2] = {{"Use &Text", "Click to use Text on the token"},
                                 {"Use &Image", "Click to use an Image on the token"}};
    for (int16_t i = 0; i < 2; ++i) {
        optInclude[i] = new QRadioButton(QString::fromLatin1(options[i][0]), this);
        optInclude[i]->setToolTip(QString::fromLatin1(options[i][1]));
        PlaceControl(*optInclude[i], 5940, 120 + 360 * i, 2400, 300);
        // A click runs the handler, also on the option already selected.
        connect(optInclude[i], &QRadioButton::clicked, this, [this, i] { optInclude_Click(i); });
    }

    txtToken = FormHelpers::MakeTextBox(*this);
    txtToken->setToolTip(QStringLiteral("Enter or edit text for the token here"));
    PlaceControl(*txtToken, 5940, 1230, 2400, 1800);
    // Every change of the box (typing, pasting, dropping) reaches the token.
    connect(txtToken, &QPlainTextEdit::textChanged, this, [this] { txtToken_Change(); });
    lbl = new QLabel(QStringLiteral("Edit te&xt here:"), this);
    lbl->setBuddy(txtToken);
    PlaceControl(*lbl, 5940, 960, 2400, 255);

    // Each entry creates a button, stores it in the field it points to and connects its click to
    // the member handler.
    struct Button {
        QPushButton** button;
        const char* caption;
        const char* tip;
        int left, top, width, height;
        void (frmEditToken::*click)();
    };
    const Button buttons[] = {
        {&cmdBitmap, "&Select Image", "Click to select or change the image", 5940, 3150, 2400, 420,
         &frmEditToken::cmdBitmap_Click},
        {&cmdCropImage, "C&rop  Image", "Click to crop or reposition the image", 5940, 3630, 2400, 420,
         &frmEditToken::cmdCropImage_Click},
        {&cmdChangeFont, "Change &Font", "Change font family, style and maximum size", 5940, 4110, 2400, 420,
         &frmEditToken::cmdChangeFont_Click},
        {&cmdSetAllFonts, "Set &All Fonts", "Click to set fonts for ALL tokens", 5940, 4590, 2400, 420,
         &frmEditToken::cmdSetAllFonts_Click},
        {&cmdOK, "&OK", "Click to save your changes", 5940, 5220, 1140, 495, &frmEditToken::cmdOK_Click},
        {&cmdCancel, "&Cancel", "Click to cancel your changes", 7200, 5220, 1140, 495,
         &frmEditToken::cmdCancel_Click},
    };
    for (const Button& b : buttons) {
        *b.button = new QPushButton(QString::fromLatin1(b.caption), this);
        (*b.button)->setToolTip(QString::fromLatin1(b.tip));
        PlaceControl(**b.button, b.left, b.top, b.width, b.height);
        // The member pointer is captured by value, because the table entry goes away when the
        // constructor ends.
        connect(*b.button, &QPushButton::clicked, this, [this, click = b.click] { (this->*click)(); });
    }

    txtHoldFocus = FormServices::MakeHoldFocusBox(*this);
    // Escape and the close box run Cancel with its question.
    CloseRequested = [this] { cmdCancel_Click(); };
    txtSpace = new QLineEdit(this);
    txtSpace->hide();
}

const QImage& frmEditToken::Preview() const { return picDest->Image(); }

void frmEditToken::Form_Load()
{
    TrapReport(kForm, QStringLiteral("Form_Load"), ErrArgs(), [&] {
        FormHelpers::ShowEntireForm(*this);
        // -1 means no caret and no anchor; Redraw hands these values to the token.
        m_iCaretLine = m_iCaretChar = m_iAnchorLine = m_iAnchorChar = -1;
        picDest->LetBackColor(kDialogBackColor);
        m_picDest->LetScaleMode(platform::vbPixels);
        m_picDest->LetBackColor(kDialogBackColor);
    });
}

bool frmEditToken::ShowForm(int16_t iToken)
{
    return Trap(kForm, QStringLiteral("ShowForm"), ErrArgs(iToken), [&] {
        C_Token& oStored = basPosit::Tokens(iToken);
        {
            // Inside this block the handlers test m_bLoading. Selecting an option therefore opens
            // no browser, setting the box text does not reach the token, and Redraw draws nothing.
            FormServices::LoadingScope loading(m_bLoading);
            ChangeAllFonts = false;
            m_oWorking = std::make_unique<C_Token>();
            m_oWorking->LoadFromObject(oStored);
            // A token with a picture path gets the picture option, whose handler empties the
            // working text. A token holding both therefore loses its text here.
            SelectOption(m_oWorking->Image().FullPath().isEmpty() ? kUseText : kUseImage);
            SetBoxText(EditorSupport::TextToBox(m_oWorking->TextAll()));
        }
        // Drawn after the block, because Redraw returns at once while loading.
        Redraw();
        // Taken after the options have adjusted the copy, so Cancel does not count that dropped
        // text as an edit.
        m_oShown = std::make_unique<C_Token>();
        m_oShown->LoadFromObject(*m_oWorking);
        platform::ShowModal(*this);
        // True when the token changed, and also when Set All Fonts was confirmed but the token did
        // not change.
        return FormServices::CommitIfDifferent(oStored, *m_oWorking) || ChangeAllFonts;
    });
}

void frmEditToken::Redraw()
{
    Trap(kForm, QStringLiteral("Redraw"), ErrArgs(), [&] {
        if (m_bLoading)
            return;
        // Converts the control's pixel size into screen pixels through this form's and the
        // screen's twips per pixel. The surface is resized only when that size changed.
        const int32_t w = vb::CLng(picDest->width() * TppX() / platform::Screen().twipsPerPixelX);
        const int32_t h = vb::CLng(picDest->height() * TppY() / platform::Screen().twipsPerPixelY);
        if (m_picDest->WidthPx() != w || m_picDest->HeightPx() != h)
            m_picDest->Resize(w, h);
        m_oWorking->Redraw(0, 0, w, h, true, *m_picDest, *m_picScratch, m_iCaretChar, m_iCaretLine, m_iAnchorChar,
                           m_iAnchorLine, kDialogBackColor);
        picDest->SetImage(m_picDest->Image());
    });
}

void frmEditToken::SelectOption(int16_t Index)
{
    // setChecked does not emit clicked, so the handler is run by hand.
    optInclude[Index]->setChecked(true);
    optInclude_Click(Index);
}

void frmEditToken::SetBoxText(const QString& s)
{
    // The earlier flag is restored rather than cleared, so a call inside a loading block leaves
    // the block still loading. setPlainText emits textChanged, and txtToken_Change ignores that
    // signal while the flag is set.
    const bool bLoading = m_bLoading;
    m_bLoading = true;
    txtToken->setPlainText(s);
    m_bLoading = bLoading;
}

void frmEditToken::HoldFocus()
{
    if (txtHoldFocus->isVisible() && txtHoldFocus->isEnabled())
        txtHoldFocus->setFocus();
}

void frmEditToken::optInclude_Click(int16_t Index)
{
    TrapReport(kForm, QStringLiteral("optInclude_Click"), ErrArgs(Index), [&] {
        // Picture option: the font buttons go off, the box and working text are emptied, and
        // outside loading the browse button is clicked. Its handler skips the question, because
        // the text option is no longer checked.
        if (optInclude[kUseImage]->isChecked()) {
            cmdBitmap->setText(QStringLiteral("Cha&nge Image"));
            cmdCropImage->setEnabled(true);
            cmdChangeFont->setEnabled(false);
            cmdSetAllFonts->setEnabled(false);
            SetBoxText(QString());
            // basDraw is pointed at the preview surface before every SetText in this file.
            basDraw::Draw_SetHdc(m_picDest->hDC());
            m_oWorking->SetText(QString());
            if (!m_bLoading)
                cmdBitmap->click();
        } else {
            // Text option: the image path is cleared, so the token holds text only.
            m_oWorking->SetImagePath(QString());
            cmdBitmap->setText(QStringLiteral("&Select Image"));
            cmdCropImage->setEnabled(false);
            cmdChangeFont->setEnabled(true);
            cmdSetAllFonts->setEnabled(true);
        }
        Redraw();
        HoldFocus();
    });
}

void frmEditToken::txtToken_Change()
{
    TrapReport(kForm, QStringLiteral("txtToken_Change"), ErrArgs(), [&] {
        if (m_bLoading)
            return;
        // Typing while the picture option is selected asks first. Yes switches to text, and that
        // clears the image path. No empties the box without re-entering this handler, so the
        // working text set below is empty.
        if (optInclude[kUseImage]->isChecked() && !txtToken->toPlainText().isEmpty()) {
            const int32_t lResponse = platform::MsgBox(
                QStringLiteral("Entering Text will clear the image from the token. Do you wish to use test instead "
                               "of an image?"),
                platform::vbYesNo, QStringLiteral("Clear Image"));
            if (lResponse == platform::vbYes)
                SelectOption(kUseText);
            else
                SetBoxText(QString());
            // The user goes on typing where the question interrupted.
            txtToken->setFocus();
        }
        basDraw::Draw_SetHdc(m_picDest->hDC());
        m_oWorking->SetText(EditorSupport::BoxToText(txtToken->toPlainText()));
        Redraw();
    });
}

void frmEditToken::cmdBitmap_Click()
{
    TrapReport(kForm, QStringLiteral("cmdBitmap_Click"), ErrArgs(), [&] {
        if (m_bLoading)
            return;
        // With text in the box, the picture needs a Yes first; any other answer leaves without
        // browsing.
        if (optInclude[kUseText]->isChecked() && !txtToken->toPlainText().isEmpty()) {
            const int32_t lResponse = platform::MsgBox(
                QStringLiteral("Selecting an image will clear the text from the token. Do you wish to use an "
                               "image instead of text?"),
                platform::vbYesNo, QStringLiteral("Clear Text"));
            if (lResponse != platform::vbYes)
                return;
            // The flag keeps the picture option's handler from clicking this button again.
            m_bLoading = true;
            SelectOption(kUseImage);
            m_bLoading = false;
            SetBoxText(QString());
            basDraw::Draw_SetHdc(m_picDest->hDC());
            m_oWorking->SetText(QString());
        }
        C_Image& oImage = m_oWorking->Image();
        const QString sPath = EditorSupport::Browse(oImage.FullPath(), true);
        // When Browse returns the current path, nothing is stored.
        if (sPath != oImage.FullPath()) {
            m_oWorking->SetImagePath(sPath);
            // A token shows a picture or text, never both: a picture chosen
            // while the text option is selected selects the picture option.
            if (!sPath.isEmpty() && optInclude[kUseText]->isChecked()) {
                m_bLoading = true;
                SelectOption(kUseImage);
                m_bLoading = false;
            }
        }
        Redraw();
        HoldFocus();
    });
}

void frmEditToken::cmdCropImage_Click()
{
    TrapReport(kForm, QStringLiteral("cmdCropImage_Click"), ErrArgs(), [&] {
        // When RefuseMetafile returns true, nothing is positioned or redrawn.
        if (EditorSupport::RefuseMetafile(m_oWorking->Image()))
            return;
        EditorSupport::Position(m_oWorking->Image(), 1.0, true);
        Redraw();
    });
}

void frmEditToken::cmdChangeFont_Click()
{
    TrapReport(kForm, QStringLiteral("cmdChangeFont_Click"), ErrArgs(), [&] {
        EditorSupport::ChooseFont(cdlgFont, m_oWorking->Font());
        basDraw::Draw_SetHdc(m_picDest->hDC());
        // Applies the current text again after the font has changed.
        m_oWorking->SetText(m_oWorking->TextAll());
        Redraw();
    });
}

void frmEditToken::cmdSetAllFonts_Click()
{
    TrapReport(kForm, QStringLiteral("cmdSetAllFonts_Click"), ErrArgs(), [&] {
        const int32_t lResponse = platform::MsgBox(
            QStringLiteral("Clicking 'Yes' below will force the font and max size") + vbCrLf
                + QStringLiteral("in use on this token to be used for all tokens.") + vbCrLf + vbCrLf
                + QStringLiteral("This action CANNOT be undone. Do you wish to continue?"),
            platform::vbYesNoCancel | platform::vbExclamation, QStringLiteral("Set All Fonts?"));
        // No and Cancel both leave the flag as it was. Even Yes changes no font here: ShowForm
        // reports the flag to its caller.
        if (lResponse != platform::vbYes)
            return;
        ChangeAllFonts = true;
        platform::MsgBox(QStringLiteral("The font for all tokens will be changed as soon as you exit this form."),
                         platform::vbInformation);
    });
}

void frmEditToken::cmdOK_Click()
{
    // Only hides the dialog. ShowForm commits the working copy once the modal showing ends.
    TrapReport(kForm, QStringLiteral("cmdOK_Click"), ErrArgs(), [&] { hide(); });
}

void frmEditToken::cmdCancel_Click()
{
    TrapReport(kForm, QStringLiteral("cmdCancel_Click"), ErrArgs(), [&] {
        bool bClose = true;
        // The stored token is found through the working copy's Index.
        C_Token& oStored = basPosit::Tokens(m_oWorking->Index);
        // Asks only about edits made since m_oShown, or about a confirmed Set All Fonts. Keep
        // closes with the copy as it is, so ShowForm commits it. Discard reloads the stored token
        // and clears the flag, so ShowForm returns false. Stay leaves the dialog open.
        if (m_oWorking->IsDifferentFrom(*m_oShown) || ChangeAllFonts) {
            switch (FormServices::AskSaveChanges()) {
            case FormServices::SaveChangesAnswer::Keep:
                break;
            case FormServices::SaveChangesAnswer::Discard:
                m_oWorking->LoadFromObject(oStored);
                ChangeAllFonts = false;
                break;
            case FormServices::SaveChangesAnswer::Stay:
                bClose = false;
                break;
            }
        } else {
            // Nothing the user did: the token stays as it is stored.
            m_oWorking->LoadFromObject(oStored);
        }
        // Caret and anchor go back to none, as Form_Load set them, and the mouse pointer goes back
        // to the default.
        m_iCaretLine = m_iCaretChar = m_iAnchorLine = m_iAnchorChar = -1;
        platform::LetScreenMousePointer(platform::vbDefault);
        HoldFocus();
        if (bClose)
            hide();
    });
}
