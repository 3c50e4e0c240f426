#pragma once
// A main window under test: the run's dialogs, start-up values and model
// tables start afresh for every test, and helpers answer the Welcome dialog.

#include "TestEnv.h"

#include "mainwindow/frmPrintManual.h"
#include "mainwindow/frmQRIM.h"

#include <QDialog>
#include <QFile>
#include <functional>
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
    // A file's bytes, empty when it cannot be read.
    static QByteArray FileBytes(const QString& path);
    void WriteIni(const QByteArray& lines, const QString& exeName = QStringLiteral("velmora")) const;

    // Copies files of the program folder (data/) into the test's program
    // folder; a kit's own file (data/<kit>/<name>) when kit is given.
    void InstallProgramFiles(const QStringList& names, const QString& kit = QString()) const;

    // Answers the next Welcome dialog with "Not now. Maybe later".
    void QueueWelcomeNotNow();
    // Starts a fresh main window (as a new run of the program would), with
    // the rent table of the executable's paper kit in the program folder.
    frmQRIM& StartProgram();

    // Sizes the window so that its inside under the menu bar is width by
    // height twips, and lays it out.
    void SizeInside(int width, int height) const;

    // Queues the user's part on the next modal dialog, which must be a Form:
    // it is shown, act plays on it, and it is hidden again.
    template <class Form> void OnDialog(std::function<void(Form&)> act)
    {
        modals.Queue([act](QDialog& d) {
            auto* form = dynamic_cast<Form*>(&d);
            ASSERT_NE(form, nullptr) << d.windowTitle().toStdString();
            form->show();
            act(*form);
            form->hide();
        });
    }

    std::unique_ptr<frmQRIM> window;
    // The kit whose rent table StartProgram installs ("" the program's own);
    // unset: the kit the executable's name gives.
    std::optional<QString> rentKitOverride;
};

} // namespace testsupport
