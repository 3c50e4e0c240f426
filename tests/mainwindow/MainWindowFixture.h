#pragma once
// A main window under test: the run's dialogs, start-up values and model
// tables start afresh for every test, and helpers answer the Welcome dialog.

#include "TestEnv.h"

#include "mainwindow/frmPrintManual.h"
#include "mainwindow/frmQRIM.h"

#include <QFile>
#include <QStringList>
#include <memory>
#include <optional>

namespace testsupport {

class MainWindowTest : public VelmoraTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings file of the executable named, in the games folder.
    QString IniPath(const QString& exeName = QStringLiteral("velmora")) const
    {
        return GamesFolder() + QLatin1Char('/') + exeName + QStringLiteral(".ini");
    }
    QString IniText(const QString& exeName = QStringLiteral("velmora")) const;
    void WriteIni(const QByteArray& lines, const QString& exeName = QStringLiteral("velmora")) const;

    // Copies files of the program folder (data/) into the test's program
    // folder; a kit's own file (data/<kit>/<name>) when kit is given.
    void InstallProgramFiles(const QStringList& names, const QString& kit = QString()) const;

    // Answers the next Welcome dialog with "Not now. Maybe later".
    void QueueWelcomeNotNow();
    // Starts a fresh main window (as a new run of the program would), with
    // the rent table of the executable's paper kit in the program folder.
    frmQRIM& StartProgram();

    std::unique_ptr<frmQRIM> window;
    // The kit whose rent table StartProgram installs ("" the program's own);
    // unset: the kit the executable's name gives.
    std::optional<QString> rentKitOverride;
};

} // namespace testsupport
