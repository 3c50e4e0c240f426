#pragma once
// A game file under test without a window: the program folder holds the
// rent table, the template, the note frames and the sample games with their
// pictures; the board model is built as start-up builds it; the window's
// caption and redraw are counted.

#include "MainWindowFixture.h"

#include "mainwindow/GameFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

class GameFileTest : public MainWindowTest {
protected:
    void SetUp() override;

    // Every file of data/ at its top level (the samples, the template and
    // every picture they name).
    void InstallAllProgramFiles() const;
    // A sample game of the program folder.
    QString Sample(const QString& name) const { return ProgramFolder() + QLatin1Char('/') + name; }
    // The lines of a game file without their line ends.
    static QStringList FileLines(const QString& path);
    // A copy of a game file with line n (1-based) replaced, or cut after
    // line n when replacement is null.
    QString WriteVariant(const QString& source, const QString& target, int n, const char* replacement) const;

    // Everything a load sets: every element's record and fitted size, the
    // titles and captions with their fits, the side names, the note frames
    // and the colours.
    static QStringList ModelState();

    // Arms the autosave pair the way start-up does once the game is chosen.
    void ArmAutoSave();

    int captions = 0;
    int redraws = 0;
};

} // namespace testsupport
