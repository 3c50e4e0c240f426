/*
 * Runs the Setup dialog for the printing colour. The constructor starts with the three boxes
 * disabled and holding 10, the default tick set, and the sample in the default colour.
 * Form_Initialize, handed to RunInstance when the one dialog is made, then loads PrintBlackAs. The
 * sample's colour, m_lSampleColor, is the working value: a box losing the focus is checked and all
 * three boxes are packed into it, and setting the tick resets it. OK copies it into m_lColor and
 * writes the key, a click on the sample copies it without writing, and Cancel only hides the
 * dialog.
 */
#include "mainwindow/frmColor.h"

#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "forms/FormHelpers.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using basErrLog::ErrArgs;
using basErrLog::TrapReport;

namespace {
const QString kForm = QStringLiteral("frmColor!");
constexpr int32_t kDefaultColor = 0x0A0A0A;  // red, green and blue 10

// The value of a colour box when it holds a number from 0 to 255.
bool BoxValue(const QLineEdit& box, double& value)
{
    // Values such as 300 or -1 fail the range check; text that IsNumeric rejects fails before
    // that.
    return vb::IsNumeric(box.text(), &value) && value >= 0 && value <= 255;
}
} // namespace

frmColor& frmColor::Instance()
{
    return FormHelpers::RunInstance<frmColor>::Get([](frmColor& f) { f.Form_Initialize(); });
}

void frmColor::ResetForTest() { FormHelpers::RunInstance<frmColor>::Reset(); }

frmColor::frmColor()
{
    using FormHelpers::PlaceControl;
    FormHelpers::SetUpFixedDialog(*this, QStringLiteral("Setup"), 3090, 4785);

    lblExplain = new QLabel(QStringLiteral("Some color printers do better with a very dark color rather than pure "
                                           "black. Setting Red, Green, or Blue to something other than 10, 10, 10 "
                                           "will cause that color to be used for printing the green and red sheets."),
                            this);
    lblExplain->setWordWrap(true);
    lblExplain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceControl(*lblExplain, 120, 120, 2775, 1335);

    const char* names[3] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(names[i]), this);
        PlaceControl(*label, 240 + 960 * i, 1680, 735, 375);
        txtColor[i] = new QLineEdit(QStringLiteral("10"), this);
        // The boxes stay disabled while the default tick is set; chkUseDefaults_Click enables them
        // when the tick is cleared.
        txtColor[i]->setEnabled(false);
        txtColor[i]->installEventFilter(this);
        PlaceControl(*txtColor[i], 240 + 960 * i, 2040, 735, 375);
    }

    chkUseDefaults = new QCheckBox(QStringLiteral("Use Default Color"), this);
    chkUseDefaults->setChecked(true);
    chkUseDefaults->setToolTip(QStringLiteral("Uncheck to allow changing the printing color."));
    PlaceControl(*chkUseDefaults, 240, 2520, 2655, 255);
    // Ticking or clearing it, by the user or by the code, is its click.
    connect(chkUseDefaults, &QCheckBox::toggled, this, [this] { chkUseDefaults_Click(); });

    picColorSample = new QLabel(this);
    picColorSample->setAutoFillBackground(true);
    picColorSample->installEventFilter(this);
    PlaceControl(*picColorSample, 240, 2880, 2655, 1215);
    SetSample(kDefaultColor);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    PlaceControl(*cmdOK, 240, 4200, 1215, 375);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    PlaceControl(*cmdCancel, 1680, 4200, 1215, 375);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmColor::SetSample(int32_t lColor)
{
    m_lSampleColor = lColor;
    QPalette pal = picColorSample->palette();
    // The device colour keeps red in the low byte, green in the next byte and blue in the third,
    // so 0x0000FF is red 255.
    pal.setColor(QPalette::Window, QColor(lColor & 0xFF, (lColor >> 8) & 0xFF, (lColor >> 16) & 0xFF));
    picColorSample->setPalette(pal);
}

void frmColor::Form_Initialize()
{
    TrapReport(kForm, QStringLiteral("Form_Initialize"), ErrArgs(), [&] {
        const QString s = basCommon::GetIniString(QStringLiteral("PrintBlackAs"));
        double value = 0;
        if (!s.isEmpty() && vb::IsNumeric(s, &value)) {
            m_lColor = vb::CLng(value);
            if (m_lColor != kDefaultColor) {
                // Clearing the tick emits toggled, so chkUseDefaults_Click enables the boxes;
                // setting a tick that is already set emits nothing.
                chkUseDefaults->setChecked(false);
                SetSample(m_lColor);
            } else {
                chkUseDefaults->setChecked(true);
            }
        } else {
            m_lColor = kDefaultColor;
        }
        // The boxes are filled after the tick has been set, because a set tick rewrites every box
        // to 10. For 0x0A0A0A each box gets 10.
        txtColor[2]->setText(QString::number((m_lColor >> 16) & 0xFF));
        txtColor[1]->setText(QString::number((m_lColor >> 8) & 0xFF));
        txtColor[0]->setText(QString::number(m_lColor & 0xFF));
    });
}

void frmColor::chkUseDefaults_Click()
{
    TrapReport(kForm, QStringLiteral("chkUseDefaults_Click"), ErrArgs(), [&] {
        const bool defaults = chkUseDefaults->isChecked();
        for (QLineEdit* box : txtColor) {
            box->setEnabled(!defaults);
            if (defaults)
                box->setText(QStringLiteral("10"));
        }
        if (defaults)
            SetSample(kDefaultColor);
    });
}

void frmColor::txtColor_LostFocus(int16_t Index)
{
    TrapReport(kForm, QStringLiteral("txtColor_LostFocus"), ErrArgs(Index), [&] {
        double value = 0;
        if (!BoxValue(*txtColor.at(Index), value)) {
            platform::MsgBox(QStringLiteral("Entry must be number between 0 and 255"));
            // The box takes the focus back, and the sample keeps its last colour.
            txtColor[Index]->setFocus();
            return;
        }
        // The sample follows once every box holds a valid value.
        double rgb[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i)
            if (!BoxValue(*txtColor[i], rgb[i]))
                return;
        // Red 10, green 10 and blue 10 give 10 + 2560 + 655360 = 657930, which is 0x0A0A0A.
        SetSample(vb::CLng(rgb[0] + rgb[1] * 256 + rgb[2] * 65536));
    });
}

void frmColor::cmdOK_Click()
{
    TrapReport(kForm, QStringLiteral("cmdOK_Click"), ErrArgs(), [&] {
        m_lColor = m_lSampleColor;
        const QString hex = QString::number(static_cast<uint32_t>(m_lColor), 16).toUpper();
        // Padded to six digits: 0x0A0A0A prints as A0A0A, and the padding makes it &H0A0A0A.
        basCommon::WriteIniString(QStringLiteral("PrintBlackAs"), QStringLiteral("&H") + (QStringLiteral("000000") + hex).right(6));
        hide();
    });
}

void frmColor::cmdCancel_Click()
{
    // Cancel leaves m_lColor and the key as they were, while the boxes and the sample stay as
    // edited.
    TrapReport(kForm, QStringLiteral("cmdCancel_Click"), ErrArgs(), [&] { hide(); });
}

void frmColor::picColorSample_Click()
{
    TrapReport(kForm, QStringLiteral("picColorSample_Click"), ErrArgs(), [&] {
        // Takes the sample as OK does, but writes nothing to the settings.
        m_lColor = m_lSampleColor;
        hide();
    });
}

bool frmColor::eventFilter(QObject* watched, QEvent* event)
{
    // A release on the sample counts as its click and closes the dialog.
    if (watched == picColorSample && event->type() == QEvent::MouseButtonRelease) {
        picColorSample_Click();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // Leaving a box for another control of the dialog, not the dialog
        // losing the focus to another window (such as the message box).
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The box's index (0 red, 1 green, 2 blue) is what txtColor_LostFocus checks.
            for (int16_t i = 0; i < 3; ++i)
                if (watched == txtColor[i])
                    txtColor_LostFocus(i);
        }
    }
    return QDialog::eventFilter(watched, event);
}
