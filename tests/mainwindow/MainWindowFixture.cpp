/*
 * Gives each main-window test a fresh start. A reset hook clears the single instances of the forms
 * and modules. SetUp copies in the program-folder files that a start reads. StartProgram picks the
 * rent table, installs it and builds and loads a new frmQRIM. The fixture owns that window and
 * releases it before the base teardown.
 */
#include "MainWindowFixture.h"

#include "foundation/basCommon.h"
#include "forms/FormHelpers.h"
#include "board/basPosit.h"
#include "editors/frmEditCorner.h"
#include "editors/frmEditSpace.h"
#include "foundation/basBMP.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/GameFile.h"
#include "mainwindow/frmColor.h"
#include "model/ModelTables.h"
#include "platform/App.h"

namespace testsupport {
namespace {
// Every form is one instance for the whole run: a test starts a new run.
const bool g_registered = [] {
    // Registered once during static initialisation, before any test runs; the model tables are
    // reset ahead of the rest of basPosit's state.
    AddResetHook([] {
        frmAbout::ResetForTest();
        frmPrintManual::ResetForTest();
        frmColor::ResetForTest();
        frmEditSpace::ResetForTest();
        frmEditCorner::ResetForTest();
        GameFile::ResetForTest();
        basPosit::ResetModelTablesForTest();
        basPosit::ResetForTest();
        basDraw::ResetForTest();
        basBMP::ResetForTest();
    });
    return true;
}();
} // namespace

void MainWindowTest::SetUp()
{
    VelmoraTest::SetUp();
    // What every start needs of the program folder: the rent table, the
    // template of new games and the pictures every game shows.
    InstallProgramFiles({"Rents.dat", "Default.dat", "fate.dat", "$$$ellipse.dat", "BLNK100.bmp", "BLNK500.bmp",
                         "BLNK1000.bmp", "BLNK5000.bmp"});
}

void MainWindowTest::InstallProgramFiles(const QStringList& names, const QString& kit) const
{
    // An empty kit reads from the data folder itself, otherwise from its subfolder, so kit
    // "Bordane2" reads from VELMORA_DATA_DIR/Bordane2.
    const QString source = QStringLiteral(VELMORA_DATA_DIR) + (kit.isEmpty() ? QString() : QLatin1Char('/') + kit);
    for (const QString& name : names) {
        const QString target = ProgramFolder() + QLatin1Char('/') + name;
        // QFile::copy does not overwrite an existing file, so the earlier copy is removed first;
        // without this a second install of the same name would fail the assertion.
        QFile::remove(target);
        // A failed copy returns from this helper only and names the file in the failure message.
        ASSERT_TRUE(QFile::copy(source + QLatin1Char('/') + name, target)) << name.toStdString();
    }
}

void MainWindowTest::TearDown()
{
    // The window is destroyed here, inside this test's teardown, before the base fixture's own
    // teardown runs.
    window.reset();
    VelmoraTest::TearDown();
}

QString MainWindowTest::IniText(const QString& exeName) const
{
    QFile f(IniPath(exeName));
    // A missing or unreadable file gives an empty string rather than a failure.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QByteArray MainWindowTest::FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void MainWindowTest::WriteIni(const QByteArray& lines, const QString& exeName) const
{
    // The section header is the executable name followed by CRLF, so "velmora" puts
    // "[velmora]\r\n" before the lines, which are written exactly as given.
    WriteFile(IniPath(exeName), "[" + exeName.toUtf8() + "]\r\n" + lines);
}

void MainWindowTest::QueueWelcomeNotNow()
{
    // Unlike OnDialog this cast is unchecked: the next modal dialog must really be a
    // frmPrintManual.
    modals.Queue([](QDialog& d) { static_cast<frmPrintManual&>(d).cmdDoNotPrint_Click(); });
}

void MainWindowTest::SizeInside(int width, int height) const
{
    window->resize(FormHelpers::PixelsX(width), FormHelpers::PixelsY(height));
    // The first resize only measures: the menu bar's height is the outer height minus InsideSize;
    // if PixelsY(height) is 400 and the bar takes 20, the second resize makes the window 420 high.
    const int menuBar = window->height() - window->InsideSize().height();
    window->resize(FormHelpers::PixelsX(width), FormHelpers::PixelsY(height) + menuBar);
    // Form_Resize is called directly so the layout follows the new size at once.
    window->Form_Resize();
}

frmQRIM& MainWindowTest::StartProgram()
{
    // The old window goes before module state is reset, so it never runs against cleared state.
    window.reset();
    ResetModuleState();
    // The kits other than the program's own have rent tables of their own.
    QString rentKit = rentKitOverride.value_or(QString());
    // Without an override, an executable named like one of the three kits (ignoring case) takes
    // that kit's table and any other name takes the program's own; an override of "" forces the
    // program's own.
    if (!rentKitOverride)
        for (const char* kit : {"Bordane2", "Bordane2A", "Bordane5"})
            if (platform::ExeName().compare(QLatin1String(kit), Qt::CaseInsensitive) == 0)
                rentKit = QString::fromLatin1(kit);
    // Installed on every start because the kit chosen can differ from the default table that SetUp
    // copied.
    InstallProgramFiles({"Rents.dat"}, rentKit);
    window = std::make_unique<frmQRIM>();
    // Form_Load runs the window's start-up by hand, after the rent table it reads is in place.
    window->Form_Load();
    return *window;
}

} // namespace testsupport
