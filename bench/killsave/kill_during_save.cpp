// Kills the program at random moments while it changes, autosaves and saves
// a game, and counts what a kill left broken. Not part of the test run.
//
//   kill_during_save [runs] [program folder]
//
// Each run starts a worker (this program with --worker) that starts as the
// program does (stale temporary files removed, the game chosen at start:
// autosave copy, its backup, else the last game) and then loops: a change of
// the game's title ("Change <n>"), autosaved; every seventh change a save
// under the game's own name. The worker is killed (SIGKILL) after a random
// time. Then the games folder is checked as the next start finds it:
//   - the game (Town.gam): missing, truncated (not 69 whole lines) or
//     unreadable (refused by the reader);
//   - each autosave copy present: truncated or unreadable;
//   - an autosave copy missing while there are unsaved changes;
//   - the game that the next start shows older than the change before the
//     latest committed one (the "old game without notice");
//   - stray files: anything but the game, the two copies, the settings, the
//     log and thumbnails, once start-up's clean-up has run.
// Every count must be 0, and some change must have been completed before a
// kill: runs that checked none fail. Runs default to 1000; the program
// folder to the build's (../program beside this executable's folder).

#include "KillRuns.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "mainwindow/GameFile.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/SafeFile.h"
#include "platform/vbrt.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using killruns::SilentBoxes;

// The number n of a title "Change <n>"; 0 for any other title.
int StateOfTitle(const QString& title)
{
    static const QRegularExpression change(QStringLiteral("^Change (\\d+)$"));
    const QRegularExpressionMatch m = change.match(title);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Starts as the program does, in docs' games folder, then changes, autosaves
// and saves until it is killed. Each step is noted in the journal with one
// write, so that what was completed is known after the kill.
int Worker(const QString& docs, const QString& program, const QString& journal)
{
    try {
        const int fd = killruns::StartAsTheProgram(docs, program, journal);
        auto note = [fd](const QByteArray& line) { return ::write(fd, line.constData(), line.size()); };
        int n = StateOfTitle(basPosit::SpecialTexts[1].Text);
        note("start " + QByteArray::number(n) + "\n");
        for (;;) {
            ++n;
            note("c " + QByteArray::number(n) + "\n");
            basPosit::SetSpecialText(1, QStringLiteral("Change ") + QString::number(n));
            GameFile::SetSomethingChanged(true);
            note("C " + QByteArray::number(n) + "\n");
            if (n % 7 == 0) {
                note("s " + QByteArray::number(n) + "\n");
                if (GameFile::GameSave(GameFile::m_sGameName))
                    note("S " + QByteArray::number(n) + "\n");
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "worker: %s\n", e.what());
    }
    return 1;
}

struct Counts {
    int gameMissing = 0, gameTruncated = 0, gameUnreadable = 0;
    int copyTruncated = 0, copyUnreadable = 0, copyMissing = 0;
    int olderGameShown = 0, strayFiles = 0;
    int previousStateShown = 0;   // allowed: the change before the latest
    int killedInStartUp = 0, savesCompleted = 0, changesCompleted = 0;
};

// The worker has finished starting.
bool StartedIn(const QString& journal)
{
    QFile f(journal);
    return f.open(QIODevice::ReadOnly) && f.read(6) == "start ";
}

enum class Copy { Absent, Truncated, Unreadable, Whole };

// What the checker's own loader makes of a file (in its own games folder,
// so that loading touches none of the worker's files).
Copy Examine(const QString& path, const QString& scratch, int& state)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Copy::Absent;
    const QByteArray bytes = f.readAll();
    if (!bytes.endsWith("\r\n") || bytes.count("\r\n") != 69)
        return Copy::Truncated;
    QFile out(scratch);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        return Copy::Unreadable;
    out.close();
    QString sPath = scratch;
    if (GameFile::GameLoad(sPath))
        return Copy::Unreadable;
    state = StateOfTitle(basPosit::SpecialTexts[1].Text);
    return Copy::Whole;
}

int Checker(int runs, const QString& program)
{
    QTemporaryDir work;        // the worker's documents folder
    QTemporaryDir own;         // the checker's
    static SilentBoxes boxes;
    platform::SetMessageBoxService(&boxes);
    platform::SetEndThrows(true);
    platform::SetDocumentsFolder(own.path());
    platform::SetProgramFolder(program);
    basErrLog::ErrInit(0, 60000);
    basCommon::InitIniPath(0);
    basPosit::PosInit();
    const QString scratch = basCommon::GetMyGamesDirectory(0) + QStringLiteral("/Check.gam");

    const QString games = killruns::GamesFolderWithTown(work.path(), program);
    if (games.isEmpty())
        return 2;
    const QString game = games + QStringLiteral("/Town.gam");
    const QString dat = games + QStringLiteral("/~AutoSave.dat");
    const QString bak = games + QStringLiteral("/~AutoSave.bak");
    const QString journal = work.path() + QStringLiteral("/journal.txt");
    const QString self = QCoreApplication::applicationFilePath();
    static const QRegularExpression kept(
        QStringLiteral("^(Town\\.gam|~AutoSave\\.dat|~AutoSave\\.bak|velmora\\.ini|velmora\\.log|"
                       "(Space|Corner|Money|Token)\\d+\\.bmp)$"));

    Counts counts;
    qint64 startUpMs = 300;   // how long the last start took
    int latest = 0;   // the latest state committed to disk that must not be lost
    QElapsedTimer clock;
    clock.start();
    for (int run = 1; run <= runs; ++run) {
        QFile::remove(journal);
        // One run in five is killed during start-up, the others at a random
        // moment of up to 300 ms of changes and saves after it.
        killruns::RunAndKill(self, {QStringLiteral("kill_during_save"), QStringLiteral("--worker"), work.path(), program,
                                    journal},
                             run % 5 == 0, startUpMs, 300, [&] { return StartedIn(journal); });

        // What the worker completed before it was killed.
        QFile j(journal);
        bool begun = false;
        int savedNow = -1;
        const QByteArray noted = j.open(QIODevice::ReadOnly) ? j.readAll() : QByteArray();   // none: killed at once
        for (const QByteArray& line : noted.split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 2)
                continue;
            const int n = parts[1].toInt();
            if (parts[0] == "start")
                begun = true;
            else if (parts[0] == "C") {
                latest = std::max(latest, n);
                ++counts.changesCompleted;
            } else if (parts[0] == "S") {
                savedNow = n;
                ++counts.savesCompleted;
            }
        }
        if (!begun)
            ++counts.killedInStartUp;

        int gameState = -1, datState = -1, bakState = -1;
        const Copy g = Examine(game, scratch, gameState);
        const Copy d = Examine(dat, scratch, datState);
        const Copy b = Examine(bak, scratch, bakState);
        counts.gameMissing += g == Copy::Absent;
        counts.gameTruncated += g == Copy::Truncated;
        counts.gameUnreadable += g == Copy::Unreadable;
        for (const Copy c : {d, b}) {
            counts.copyTruncated += c == Copy::Truncated;
            counts.copyUnreadable += c == Copy::Unreadable;
        }
        // The next start shows the copy, else the backup, else the game.
        const int shown = d == Copy::Whole ? datState : b == Copy::Whole ? bakState : gameState;
        if (d != Copy::Whole && b != Copy::Whole && gameState < latest - 1)
            ++counts.copyMissing;
        else if (shown < latest - 1)
            ++counts.olderGameShown;
        else if (shown == latest - 1)
            ++counts.previousStateShown;
        if (savedNow > gameState)
            ++counts.gameUnreadable;   // a completed save that is not on disk
        latest = std::max(shown, 0);

        // Start-up's clean-up, then anything left that is not the program's.
        platform::RemoveStaleWriteFiles(games);
        for (const QString& name : QDir(games).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (!kept.match(name).hasMatch()) {
                ++counts.strayFiles;
                std::fprintf(stderr, "stray file: %s\n", qPrintable(name));
                QFile::remove(games + QLatin1Char('/') + name);
            }
        if (run % 100 == 0)
            std::fprintf(stderr, "%d runs, %.0f s\n", run, clock.elapsed() / 1000.0);
    }

    std::printf("runs %d (killed during start-up %d), changes completed %d, saves completed %d, %.0f s\n", runs,
                counts.killedInStartUp, counts.changesCompleted, counts.savesCompleted, clock.elapsed() / 1000.0);
    std::printf("game missing %d, truncated %d, unreadable %d\n", counts.gameMissing, counts.gameTruncated,
                counts.gameUnreadable);
    std::printf("autosave copies truncated %d, unreadable %d, missing %d\n", counts.copyTruncated,
                counts.copyUnreadable, counts.copyMissing);
    std::printf("older game shown at the next start %d (the change before the latest: %d, allowed)\n",
                counts.olderGameShown, counts.previousStateShown);
    std::printf("stray files %d\n", counts.strayFiles);
    const int failures = counts.gameMissing + counts.gameTruncated + counts.gameUnreadable + counts.copyTruncated
                         + counts.copyUnreadable + counts.copyMissing + counts.olderGameShown + counts.strayFiles;
    return killruns::Verdict(failures, counts.changesCompleted, "completed change");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QStringLiteral("--worker"))
        return Worker(args[2], args[3], args[4]);
    const int runs = args.size() > 1 ? args[1].toInt() : 1000;
    return Checker(runs, killruns::ProgramFolderArgument(args));
}
