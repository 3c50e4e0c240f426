#include "MainWindowFixture.h"

#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmColor.h"
#include "model/ModelTables.h"

namespace testsupport {
namespace {
// Every form is one instance for the whole run: a test starts a new run.
const bool g_registered = [] {
    AddResetHook([] {
        frmAbout::ResetForTest();
        frmPrintManual::ResetForTest();
        frmColor::ResetForTest();
        basPosit::ResetModelTablesForTest();
    });
    return true;
}();
} // namespace

void MainWindowTest::SetUp()
{
    VelmoraTest::SetUp();
}

void MainWindowTest::TearDown()
{
    window.reset();
    VelmoraTest::TearDown();
}

QString MainWindowTest::IniText(const QString& exeName) const
{
    QFile f(IniPath(exeName));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void MainWindowTest::WriteIni(const QByteArray& lines, const QString& exeName) const
{
    WriteFile(IniPath(exeName), "[" + exeName.toUtf8() + "]\r\n" + lines);
}

void MainWindowTest::QueueWelcomeNotNow()
{
    modals.Queue([](QDialog& d) { static_cast<frmPrintManual&>(d).cmdDoNotPrint_Click(); });
}

frmQRIM& MainWindowTest::StartProgram()
{
    window.reset();
    ResetModuleState();
    window = std::make_unique<frmQRIM>();
    window->Form_Load();
    return *window;
}

} // namespace testsupport
