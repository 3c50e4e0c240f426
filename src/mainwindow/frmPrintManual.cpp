/*
 * Builds the dialog that points to the assembly instructions, one per run through RunInstance.
 * PrepareForm sets it up either for start-up, with a welcome and the two answer buttons, or for
 * the menu, with the instructions' title and OK alone. ShowForm prepares the dialog, shows it and
 * always answers False. The buttons record the answer in the settings key ShowSplash: Already
 * printed stores False, OK stores True, and Not now stores nothing.
 */
#include "mainwindow/frmPrintManual.h"

#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "forms/FormHelpers.h"
#include "platform/MsgBox.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using basErrLog::ErrArgs;
using basErrLog::TrapReport;

namespace {
const QString kForm = QStringLiteral("frmPrintManual!");


// Every button of the dialog uses the same font; only the caption and the placement differ.
QPushButton* Button(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setFont(FormHelpers::MakeFont(QStringLiteral("Arial"), 12, false));
    FormHelpers::PlaceControl(*b, left, top, width, height);
    return b;
}
} // namespace

frmPrintManual& frmPrintManual::Instance()
{
    return FormHelpers::RunInstance<frmPrintManual>::Get([](frmPrintManual& f) { f.Form_Load(); });
}

void frmPrintManual::ResetForTest() { FormHelpers::RunInstance<frmPrintManual>::Reset(); }

QString frmPrintManual::HelpPageAddress() { return QStringLiteral("velmora.example/assembly"); }

frmPrintManual::frmPrintManual()
{
    using FormHelpers::PlaceControl;
    FormHelpers::SetUpFixedDialog(*this, QStringLiteral("Welcome"), 8760, 5160);

    Label1 = new QLabel(this);
    Label1->setFont(FormHelpers::MakeFont(QStringLiteral("Arial"), 24, true));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setTextFormat(Qt::PlainText);
    PlaceControl(*Label1, 360, 120, 8175, 615);

    Label2 = new QLabel(this);
    Label2->setFont(FormHelpers::MakeFont(QStringLiteral("Arial"), 24, false));
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setWordWrap(true);
    Label2->setTextFormat(Qt::PlainText);
    PlaceControl(*Label2, 600, 960, 7455, 3855);

    cmdAlreadyPrintedIt = Button(this, QStringLiteral("Already printed it"), 600, 4080, 2535, 615);
    cmdDoNotPrint = Button(this, QStringLiteral("Not now. Maybe later"), 5160, 4080, 2895, 615);
    // OK sits between the other two on the same row, and PrepareForm never shows it together with
    // them.
    cmdOK = Button(this, QStringLiteral("OK"), 3360, 4080, 1575, 615);
    cmdOK->setDefault(true);
    connect(cmdAlreadyPrintedIt, &QPushButton::clicked, this, [this] { cmdAlreadyPrintedIt_Click(); });
    connect(cmdDoNotPrint, &QPushButton::clicked, this, [this] { cmdDoNotPrint_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

// Escape is OK while OK is shown; otherwise, like the close box, it hides the
// dialog without touching the settings.
void frmPrintManual::keyPressEvent(QKeyEvent* event)
{
    // In start-up mode OK is hidden, so Escape there falls through and stores nothing.
    if (event->key() == Qt::Key_Escape && cmdOK->isVisible()) {
        cmdOK_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPrintManual::PrepareForm(bool bStarting)
{
    if (bStarting) {
        Label1->setText(QStringLiteral("Welcome to Velmora"));
        Label2->setText(QStringLiteral("If you have not already done so, please print the assembly instructions that "
                                       "are available on your cd-rom or at ")
                        + HelpPageAddress());
    } else {
        Label1->setText(QStringLiteral("Assembly Instructions"));
        Label2->setText(QStringLiteral("Assembly instructions are available on your cd-rom or at ") + HelpPageAddress());
    }
    // Exactly one set of buttons is visible: both answer buttons at start-up, or OK alone from the
    // menu.
    cmdAlreadyPrintedIt->setVisible(bStarting);
    cmdDoNotPrint->setVisible(bStarting);
    cmdOK->setVisible(!bStarting);
}

bool frmPrintManual::ShowForm(bool bStarting)
{
    PrepareForm(bStarting);
    platform::ShowModal(*this);
    // The answer does not depend on the button pressed; the choice is kept only in ShowSplash.
    return false;
}

// The buttons' settings writes report no failure of the file; an error of
// the program itself is still shown rather than let out of the event.
void frmPrintManual::cmdAlreadyPrintedIt_Click()
{
    TrapReport(kForm, QStringLiteral("cmdAlreadyPrintedIt_Click"), ErrArgs(), [&] {
        // Stores False once the user says the instructions are already printed.
        basCommon::WriteIniString(QStringLiteral("ShowSplash"), QStringLiteral("False"));
        hide();
    });
}

// Writes no settings, so ShowSplash keeps what it held before.
void frmPrintManual::cmdDoNotPrint_Click() { hide(); }

void frmPrintManual::cmdOK_Click()
{
    TrapReport(kForm, QStringLiteral("cmdOK_Click"), ErrArgs(), [&] {
        // From the menu, OK stores True in ShowSplash.
        basCommon::WriteIniString(QStringLiteral("ShowSplash"), QStringLiteral("True"));
        hide();
    });
}
