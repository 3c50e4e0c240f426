#pragma once
// A main window under test: the run's dialogs, start-up values and model
// tables start afresh for every test, and helpers answer the Welcome dialog.

#include "TestEnv.h"

#include "mainwindow/frmPrintManual.h"
#include "mainwindow/frmQRIM.h"

#include <QFile>
#include <memory>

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

    // Answers the next Welcome dialog with "Not now. Maybe later".
    void QueueWelcomeNotNow();
    // Starts a fresh main window (as a new run of the program would).
    frmQRIM& StartProgram();

    std::unique_ptr<frmQRIM> window;
};

} // namespace testsupport
