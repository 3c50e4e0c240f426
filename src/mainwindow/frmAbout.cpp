/*
 * Builds the About box and runs it both as a modal box and as the start-up splash. One box exists
 * per run through RunInstance, which is handed Form_Load to fill in the notice and the short
 * version. A double-click on the version label, caught by the event filter, shows the version with
 * its revision. For the splash, StartSplash swaps OK for the Loading label and clears m_bDrawn,
 * WaitUntilSplashDrawn runs a nested event loop that paintEvent quits, and EndSplash swaps the two
 * back.
 */
#include "mainwindow/frmAbout.h"

#include "foundation/basErrLog.h"
#include "forms/FormHelpers.h"
#include "platform/App.h"
#include "platform/MsgBox.h"

#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using basErrLog::ErrArgs;
using basErrLog::TrapReport;

namespace {
const QString kForm = QStringLiteral("frmAbout!");

// "Version " + major + "." + minor, with "." + revision when asked.
QString VersionText(bool withRevision)
{
    const platform::Version v = platform::AppVersion();
    QString s = QStringLiteral("Version ") + QString::number(v.major) + QLatin1Char('.') + QString::number(v.minor);
    if (withRevision)
        s += QLatin1Char('.') + QString::number(v.revision);
    return s;
}
} // namespace

frmAbout& frmAbout::Instance()
{
    return FormHelpers::RunInstance<frmAbout>::Get([](frmAbout& f) { f.Form_Load(); });
}

void frmAbout::ResetForTest() { FormHelpers::RunInstance<frmAbout>::Reset(); }

frmAbout::frmAbout()
{
    using FormHelpers::PlaceControl;
    FormHelpers::SetUpFixedDialog(*this, QStringLiteral("About 'Velmora'"), 4155, 4125);

    Picture1 = new QLabel(this);
    PlaceControl(*Picture1, 240, 900, 495, 495);
    // The icon is sized from the label's width, so it is set only after PlaceControl has sized the
    // label.
    Picture1->setPixmap(FormHelpers::ProgramIcon(Picture1->width()));

    lblProduct = new QLabel(QStringLiteral("Velmora"), this);
    lblProduct->setFont(FormHelpers::MakeFont(QStringLiteral("Times New Roman"), 13.5, true));
    PlaceControl(*lblProduct, 240, 240, 3375, 480);

    lblWarning = new QLabel(this);
    lblWarning->setWordWrap(true);
    lblWarning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblWarning->setTextFormat(Qt::PlainText);
    PlaceControl(*lblWarning, 240, 2040, 3735, 1455);

    lblVersion = new QLabel(this);
    // QLabel has no double-click signal, so the filter passes the label's double-clicks on to
    // lblVersion_DblClick.
    lblVersion->installEventFilter(this);
    PlaceControl(*lblVersion, 240, 3600, 1935, 495);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    PlaceControl(*cmdOK, 2400, 3600, 1575, 375);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    lblLoading = new QLabel(QStringLiteral("Loading . . ."), this);
    lblLoading->setFont(FormHelpers::MakeFont(QStringLiteral("Times New Roman"), 13.5, true));
    lblLoading->setVisible(false);
    // It takes the same place as cmdOK, so the splash shows one or the other, never both.
    PlaceControl(*lblLoading, 2400, 3600, 2775, 480);
}

QString frmAbout::WarningText()
{
    return QStringLiteral(
        "Print a test sheet on plain paper before printing on the label and card stock of your paper kit. "
        "Velmora keeps your games, its settings and its log in the \"My Games\" folder of your documents folder.");
}

void frmAbout::Form_Load()
{
    TrapReport(kForm, QStringLiteral("Form_Load"), ErrArgs(), [&] {
        FormHelpers::ShowEntireForm(*this);
        lblWarning->setText(WarningText());
        lblVersion->setText(VersionText(false));
    });
}

void frmAbout::cmdOK_Click()
{
    TrapReport(kForm, QStringLiteral("cmdOK_Click"), ErrArgs(), [&] { hide(); });
}

void frmAbout::lblVersion_DblClick()
{
    platform::MsgBox(VersionText(true));
}

void frmAbout::StartSplash()
{
    cmdOK->setVisible(false);
    lblLoading->setVisible(true);
    // Cleared so that the wait that follows waits for a paint after this showing, not for one from
    // an earlier showing.
    m_bDrawn = false;
    show();
}

void frmAbout::WaitUntilSplashDrawn(int maxMs)
{
    // Without this check, a box that is already painted or is hidden would hold the caller for the
    // whole maxMs.
    if (m_bDrawn || !isVisible())
        return;
    QEventLoop loop;
    m_pWaitingForDraw = &loop;
    QTimer::singleShot(maxMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Cleared before the local loop goes out of scope, so a later paint does not quit a loop that
    // no longer exists.
    m_pWaitingForDraw = nullptr;
}

// The box and its labels are painted in one pass and put on the screen when
// the pass ends, before the waiting loop sees its quit.
void frmAbout::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    m_bDrawn = true;
    if (m_pWaitingForDraw)
        m_pWaitingForDraw->quit();
}

void frmAbout::EndSplash()
{
    hide();
    cmdOK->setVisible(true);
    lblLoading->setVisible(false);
}

// Escape and the close box act as OK.
void frmAbout::reject() { cmdOK_Click(); }

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblVersion && event->type() == QEvent::MouseButtonDblClick) {
        lblVersion_DblClick();
        // The double-click is consumed here and goes no further.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
