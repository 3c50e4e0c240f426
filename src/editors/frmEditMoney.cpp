/*
 * Edits all four money notes at once. ShowForm copies every stored note into a lazily made working
 * C_Money, then the controls change the selected note's copy, or every copy in the case of text.
 * Each change redraws the selected note on an offscreen surface, whose image is shown in a picture
 * control under the other controls. After the modal loop, every copy that differs is written back.
 * Cancel first reloads the copies from the stored notes, so nothing is found to differ.
 */
#include "editors/frmEditMoney.h"

#include "editors/EditorSupport.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "forms/MainWindowControls.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using basErrLog::TrapReport;

namespace {
// Form name passed to every Trap and TrapReport call for error reports.
const QString kForm = QStringLiteral("frmEditMoney!");
// Client size in the units PlaceControl and PixelsX take. The offscreen surface is sized from it
// in pixels.
constexpr int kClientWidth = 5940;
constexpr int kClientHeight = 5565;
// Height to width of a note's portrait oval.
constexpr double kPortraitRatio = 190.0 / 164.0;

// The dialog's own back colour as a device colour.
int32_t DialogBackColor(const QWidget& w)
{
    const QColor c = w.palette().color(QPalette::Window);
    // Red goes in the low byte and blue in the high byte, so red 192, green 192, blue 192 gives
    // 0xC0C0C0.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
} // namespace

frmEditMoney& frmEditMoney::Instance()
{
    // On first use, Form_Load runs once.
    return FormHelpers::RunInstance<frmEditMoney>::Get([](frmEditMoney& f) { f.Form_Load(); });
}

void frmEditMoney::ResetForTest() { FormHelpers::RunInstance<frmEditMoney>::Reset(); }

frmEditMoney::~frmEditMoney() = default;

frmEditMoney::frmEditMoney()
    : m_picForm(std::make_unique<platform::Surface>(FormHelpers::PixelsX(kClientWidth),
                                                    FormHelpers::PixelsY(kClientHeight)))
{
    using FormHelpers::PlaceControl;
    FormHelpers::SetUpFixedDialog(*this, QStringLiteral("Edit Money"), kClientWidth, kClientHeight);
    // Without the close button, closing goes through CloseRequested, which runs Cancel.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);

    // The dialog's own surface, under every control: the note's preview.
    picForm = new PictureControl(this);
    // The control and the offscreen surface get the same back colour, so a cleared preview matches
    // the dialog.
    picForm->LetBackColor(DialogBackColor(*this));
    PlaceControl(*picForm, 0, 0, kClientWidth, kClientHeight);
    // Keeps the preview beneath the radio buttons and other controls drawn over it.
    picForm->lower();
    m_picForm->LetBackColor(DialogBackColor(*this));

    const char* notes[4] = {"100", "500", "1000", "5000"};
    const int lefts[4] = {360, 1800, 3360, 4800};
    for (int16_t i = 0; i < 4; ++i) {
        optMoney[i] = new QRadioButton(QString::fromLatin1(notes[i]), this);
        PlaceControl(*optMoney[i], lefts[i], 120, 975, 300);
        // Each button captures its own index and passes it as the note to show.
        connect(optMoney[i], &QRadioButton::clicked, this, [this, i] { optMoney_Click(i); });
    }

    chkIncludeImage = new QCheckBox(QStringLiteral("&Include Image"), this);
    PlaceControl(*chkIncludeImage, 240, 3720, 2655, 300);
    connect(chkIncludeImage, &QCheckBox::clicked, this, [this] { chkIncludeImage_Click(); });

    const auto button = [this](const char* caption, int left, int top, int width, int height,
                               void (frmEditMoney::*click)()) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        PlaceControl(*b, left, top, width, height);
        connect(b, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
        return b;
    };
    cmdBitmap = button("&Find Image", 240, 4200, 1215, 495, &frmEditMoney::cmdBitmap_Click);
    cmdCropImage = button("C&rop Image", 1680, 4200, 1215, 495, &frmEditMoney::cmdCropImage_Click);

    txtSpace = FormHelpers::MakeTextBox(*this);
    PlaceControl(*txtSpace, 3120, 3840, 2535, 855);
    connect(txtSpace, &QPlainTextEdit::textChanged, this, [this] { txtSpace_Change(); });
    lbl = new QLabel(QStringLiteral("&Edit text here:"), this);
    lbl->setBuddy(txtSpace);
    PlaceControl(*lbl, 3120, 3600, 2535, 240);

    cmdCancel = button("&Cancel", 240, 4920, 2655, 495, &frmEditMoney::cmdCancel_Click);
    cmdOK = button("&OK", 3120, 4920, 2535, 480, &frmEditMoney::cmdOK_Click);

    // The portrait path, kept out of the visible area.
    fraBitmap = new QGroupBox(QStringLiteral("Bitmap"), this);
    // Left 9000 lies beyond the 5940 client width, so the frame is off screen.
    PlaceControl(*fraBitmap, 9000, 3600, 2655, 1095);
    lblImageFile = new QLabel(QStringLiteral("Image File:"), fraBitmap);
    PlaceControl(*lblImageFile, 120, 240, 2415, 240);
    txtBitmapPath = new QLineEdit(fraBitmap);
    txtBitmapPath->setReadOnly(true);
    // Mouse releases on the box are caught by eventFilter.
    txtBitmapPath->installEventFilter(this);
    PlaceControl(*txtBitmapPath, 120, 480, 2415, 375);
    // Escape and the close box are Cancel.
    CloseRequested = [this] { cmdCancel_Click(); };
}

void frmEditMoney::Form_Load()
{
    TrapReport(kForm, QStringLiteral("Form_Load"), ErrArgs(), [&] { FormHelpers::ShowEntireForm(*this); });
}

C_Money& frmEditMoney::Working(int16_t i)
{
    // at() rejects indexes outside 0 to 3. A note's copy is made only on first request.
    std::unique_ptr<C_Money>& p = m_oWorking.at(static_cast<size_t>(i));
    if (!p)
        p = std::make_unique<C_Money>();
    return *p;
}

const QImage& frmEditMoney::Surface() const { return picForm->Image(); }

bool frmEditMoney::ShowForm(int16_t& iMoney)
{
    return Trap(kForm, QStringLiteral("ShowForm"), ErrArgs(iMoney), [&] {
        // An index outside 0 to 3 fails here, before anything changes.
        static_cast<void>(Working(iMoney));
        m_iCurrent = iMoney;
        for (int16_t i = 0; i < 4; ++i)
            Working(i).LoadFromObject(basPosit::MoneyNotes(i));
        // Filling the form draws the preview.
        FillInForm();
        platform::ShowModal(*this);
        // Reports back the note selected when the dialog closed.
        iMoney = m_iCurrent;
        bool bChanged = false;
        for (int16_t i = 0; i < 4; ++i) {
            C_Money& oStored = basPosit::MoneyNotes(i);
            // Only differing notes are rewritten. After Cancel none differ, so the result is
            // false.
            if (oStored.IsDifferentFrom(Working(i))) {
                bChanged = true;
                oStored.LoadFromObject(Working(i));
            }
        }
        return bChanged;
    });
}

void frmEditMoney::FillInForm()
{
    Trap(kForm, QStringLiteral("FillInForm"), ErrArgs(), [&] {
        // While set, this stops the text and note handlers from reacting to the changes below. It
        // also stops the automatic crop when the box is ticked.
        m_bLoading = true;
        C_Money& oNote = Working(m_iCurrent);
        // setPlainText emits textChanged. The guard keeps that from overwriting every note's text.
        txtSpace->setPlainText(EditorSupport::TextToBox(oNote.Text(0)));
        txtBitmapPath->setText(oNote.FaceImage().FullPath());
        // Include Image is ticked exactly when the note has a picture path.
        chkIncludeImage->setChecked(!txtBitmapPath->text().isEmpty());
        optMoney[m_iCurrent]->setChecked(true);
        // Runs the checkbox handler to enable or disable the picture buttons and draw the preview.
        chkIncludeImage_Click();
        m_bLoading = false;
    });
}

void frmEditMoney::optMoney_Click(int16_t Index)
{
    TrapReport(kForm, QStringLiteral("optMoney_Click"), ErrArgs(Index), [&] {
        // Filling the form sets a radio button by code, so reentry is ignored here.
        if (m_bLoading)
            return;
        m_iCurrent = Index;
        FillInForm();
    });
}

void frmEditMoney::txtSpace_Change()
{
    TrapReport(kForm, QStringLiteral("txtSpace_Change"), ErrArgs(), [&] {
        if (m_bLoading)
            return;
        const QString sText = EditorSupport::BoxToText(txtSpace->toPlainText());
        for (int16_t i = 0; i < 4; ++i) {
            // One text fills both blocks of every note: typing "Bank" sets all eight blocks.
            Working(i).LetText(0, sText);
            Working(i).LetText(1, sText);
        }
        RedrawMoney();
    });
}

void frmEditMoney::SetIncludeImage(bool bTicked)
{
    chkIncludeImage->setChecked(bTicked);
    chkIncludeImage_Click();
}

void frmEditMoney::chkIncludeImage_Click()
{
    TrapReport(kForm, QStringLiteral("chkIncludeImage_Click"), ErrArgs(), [&] {
        if (chkIncludeImage->isChecked()) {
            // cmdCropImage must be enabled before the click below, because click() does nothing on
            // a disabled button.
            cmdBitmap->setEnabled(true);
            cmdCropImage->setEnabled(true);
            // A user's tick goes straight to cropping, but refilling the form does not.
            if (!m_bLoading)
                cmdCropImage->click();
        } else {
            txtBitmapPath->clear();
            // Unticking drops the selected note's picture path as well as the box text.
            Working(m_iCurrent).FaceImage().LetFullPath(QString());
            cmdBitmap->setEnabled(false);
            cmdCropImage->setEnabled(false);
        }
        RedrawMoney();
    });
}

void frmEditMoney::cmdBitmap_Click()
{
    TrapReport(kForm, QStringLiteral("cmdBitmap_Click"), ErrArgs(), [&] {
        C_Image& oFace = Working(m_iCurrent).FaceImage();
        const QString sPath = EditorSupport::Browse(oFace.FullPath(), true);
        // A new path is stored and drawn. An unchanged, empty result unticks Include Image. An
        // unchanged path does nothing.
        if (sPath != oFace.FullPath()) {
            oFace.LetFullPath(sPath);
            txtBitmapPath->setText(sPath);
            RedrawMoney();
        } else if (sPath.isEmpty()) {
            SetIncludeImage(false);
        }
    });
}

void frmEditMoney::cmdCropImage_Click()
{
    TrapReport(kForm, QStringLiteral("cmdCropImage_Click"), ErrArgs(), [&] {
        C_Image& oFace = Working(m_iCurrent).FaceImage();
        // Stops without cropping when RefuseMetafile refuses the image.
        if (EditorSupport::RefuseMetafile(oFace))
            return;
        EditorSupport::Position(oFace, kPortraitRatio, true);
        RedrawMoney();
    });
}

void frmEditMoney::txtBitmapPath_Click()
{
    TrapReport(kForm, QStringLiteral("txtBitmapPath_Click"), ErrArgs(), [&] {
        platform::MsgBox(QStringLiteral("To change the Bitmap, please click the 'Find Image' button."));
        // The path box cannot be edited, so focus moves to the button that changes it.
        cmdBitmap->setFocus();
    });
}

void frmEditMoney::Draw(bool bIncludeImage)
{
    // The hourglass lasts until Draw returns.
    const FormServices::HourglassWhile hourglass;
    platform::Surface& form = *m_picForm;
    form.LetScaleMode(platform::vbPixels);
    form.Cls();
    double dDPI = 0;
    double dRatio = 0;
    basDraw::Draw_GetDPIandPrinterSizeRatio(form, dDPI, dRatio, 1.0);
    // The two values are an eighth and three eighths of an inch at the surface's DPI: 12 and 36 at
    // 96 DPI.
    Working(m_iCurrent).DrawMoney(form, dDPI, vb::CLng(dDPI * 0.125), vb::CLng(dDPI * 0.375), bIncludeImage, true,
                                  false);
    // Copies the finished drawing into the visible control.
    picForm->SetImage(form.Image());
}

void frmEditMoney::RedrawMoney()
{
    Trap(kForm, QStringLiteral("RedrawMoney"), ErrArgs(), [&] { Draw(true); });
}

void frmEditMoney::RedrawTextOnly()
{
    Trap(kForm, QStringLiteral("RedrawTextOnly"), ErrArgs(), [&] { Draw(false); });
}

void frmEditMoney::cmdOK_Click()
{
    // Only hides the dialog. ShowForm then writes back the changed notes.
    TrapReport(kForm, QStringLiteral("cmdOK_Click"), ErrArgs(), [&] { hide(); });
}

void frmEditMoney::cmdCancel_Click()
{
    TrapReport(kForm, QStringLiteral("cmdCancel_Click"), ErrArgs(), [&] {
        // Reloads each changed copy from its stored note, so ShowForm commits nothing.
        for (int16_t i = 0; i < 4; ++i) {
            const C_Money& oStored = basPosit::MoneyNotes(i);
            if (Working(i).IsDifferentFrom(oStored))
                Working(i).LoadFromObject(oStored);
        }
        hide();
    });
}

bool frmEditMoney::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtBitmapPath && event->type() == QEvent::MouseButtonRelease) {
        txtBitmapPath_Click();
        // Returning true consumes the release, so the box itself never gets it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
