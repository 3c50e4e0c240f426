#pragma once
// What every benchmark shares: a message-box service that counts boxes
// instead of showing them (any box means the measured run did not go as
// meant), and a main that starts Qt offscreen before running the benchmarks.

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "mainwindow/GameFile.h"
#include "platform/App.h"
#include "platform/MsgBox.h"

#include <QFile>
#include <QFileInfo>

namespace benchsupport {

// Resident ("VmRSS:") or peak resident ("VmHWM:") memory of the process, in
// bytes.
inline double StatusBytes(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(static_cast<int>(qstrlen(key))).trimmed().split(' ').front().toDouble() * 1024;
    return 0;
}

struct CountingBoxes final : platform::MessageBoxService {
    int32_t Show(const QString&, int32_t, const QString&) override
    {
        ++shown;
        return platform::vbOK;
    }
    int shown = 0;
};

// Starts as the program does, with the games folder in gamesRoot and the
// program folder at data/: the log, the settings file, the board model and
// the game chosen at start (a new game, after which changes are autosaved);
// then loads the sample game "Town.gam" of the program folder. True when it
// loaded.
inline bool LoadSampleGameAsAtStart(const QString& gamesRoot, const char* benchFile)
{
    platform::SetEndThrows(true);
    platform::SetDocumentsFolder(gamesRoot);
    platform::SetProgramFolder(QFileInfo(QString::fromUtf8(benchFile)).absolutePath() + QStringLiteral("/../data"));
    basErrLog::ErrInit(0, 60000);
    basCommon::InitIniPath(0);
    basPosit::PosInit();
    GameFile::ChooseGameAtStart();
    QString path = platform::ProgramFolder() + QStringLiteral("/Town.gam");
    return !GameFile::GameLoad(path);
}

} // namespace benchsupport
