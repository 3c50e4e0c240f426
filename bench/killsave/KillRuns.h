#pragma once
// What the kill programs share: message boxes that answer themselves, the
// worker's games folder holding the sample game "Town.gam" as the last game,
// the worker's start as the program's, one worker run started and killed,
// and the verdict.

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "mainwindow/GameFile.h"
#include "platform/App.h"
#include "platform/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace killruns {

class SilentBoxes final : public platform::MessageBoxService {
public:
    int32_t Show(const QString&, int32_t, const QString&) override { return platform::vbOK; }
};

// The games folder of documents folder docs with the program folder's
// "Town.gam" as the game the settings name; "" (after a message) when the
// program folder has no sample game.
inline QString GamesFolderWithTown(const QString& docs, const QString& program)
{
    const QString games = docs + QStringLiteral("/My Games");
    QDir().mkpath(games);
    const QString game = games + QStringLiteral("/Town.gam");
    if (!QFile::copy(program + QStringLiteral("/Town.gam"), game)) {
        std::fprintf(stderr, "no Town.gam in %s\n", qPrintable(program));
        return QString();
    }
    QFile ini(games + QStringLiteral("/velmora.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[velmora]\r\nGameName=" + QFile::encodeName(game) + "\r\nShowSplash=False\r\n");
    return games;
}

// The program folder a kill program was given (its second argument), else
// the build's: ../program beside the executable's folder.
inline QString ProgramFolderArgument(const QStringList& args)
{
    return args.size() > 2 ? args[2]
                           : QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../program"));
}

// The worker's start, as the program starts in documents folder docs: boxes
// answered OK, stale temporary files removed, the game chosen at start.
// Answers the journal, opened for appending (one write a line).
inline int StartAsTheProgram(const QString& docs, const QString& program, const QString& journal)
{
    static SilentBoxes boxes;
    platform::SetMessageBoxService(&boxes);
    platform::SetExeName(QStringLiteral("velmora"));
    platform::SetDocumentsFolder(docs);
    platform::SetProgramFolder(program);
    const int fd = ::open(QFile::encodeName(journal).constData(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    basErrLog::ErrInit(0, 60000);
    basCommon::InitIniPath(0);
    GameFile::RemoveStaleWriteFiles();
    basPosit::PosInit();
    GameFile::ChooseGameAtStart();
    return fd;
}

// Starts self with args (argv[0] first) and kills it with SIGKILL: when
// duringStartUp, after a random part of startUpMs; else once started()
// answers true (at most 20 s), after a random part of spanMs. startUpMs
// becomes how long that start took. Answers the time waited after the
// start (0 when killed during start-up), in ms.
inline qint64 RunAndKill(const QString& self, const QStringList& args, bool duringStartUp, qint64& startUpMs,
                       qint64 spanMs, const std::function<bool()>& started)
{
    std::vector<QByteArray> bytes;
    for (const QString& a : args)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const QByteArray path = QFile::encodeName(self);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(path.constData(), argv.data());
        ::_exit(127);
    }
    QElapsedTimer clock;
    clock.start();
    qint64 waitedUs = 0;
    if (duringStartUp) {
        QThread::usleep(QRandomGenerator::global()->bounded(std::max<qint64>(startUpMs, 1) * 1000));
    } else {
        while (!started() && clock.elapsed() < 20000)
            QThread::usleep(1000);
        startUpMs = clock.elapsed();
        waitedUs = QRandomGenerator::global()->bounded(std::max<qint64>(spanMs, 1) * 1000);
        QThread::usleep(static_cast<unsigned long>(waitedUs));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return waitedUs / 1000;
}

// The exit status of a kill program: 0 when no count of what the kills left
// broken is above 0 (failures) and something was checked (checked, a count
// of what was); else 1. Runs that checked nothing show nothing, whatever
// their counts say: they fail with a message naming what was not checked.
inline int Verdict(int failures, int checked, const char* what)
{
    if (checked > 0)
        return failures == 0 ? 0 : 1;
    std::printf("FAILED: no %s was checked, so these runs show nothing\n", what);
    return 1;
}

} // namespace killruns
