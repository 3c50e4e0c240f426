// The game file: loading the sample game "Town.gam" (its note portrait's and
// tokens' thumbnails already current, as after its first load), saving it
// into the games folder, and one committed change, which moves the autosave
// copy to the backup and writes the whole game as the new copy. A change
// must cost the user well under a frame.
// Run with --benchmark_repetitions=N for the median.

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "mainwindow/GameFile.h"
#include "platform/App.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

namespace {

struct Game {
    QTemporaryDir docs;
    QString sample;
    bool ready = false;

    Game()
    {
        platform::SetEndThrows(true);
        platform::SetDocumentsFolder(docs.path());
        platform::SetProgramFolder(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data"));
        basErrLog::ErrInit(0, 60000);
        basCommon::InitIniPath(0);
        basPosit::PosInit();
        // As at start: a new game, after which changes are autosaved.
        GameFile::ChooseGameAtStart();
        sample = platform::ProgramFolder() + QStringLiteral("/Town.gam");
        QString path = sample;
        ready = !GameFile::GameLoad(path);
        GameFile::m_sGameName = basCommon::GetMyGamesDirectory(0) + QStringLiteral("/Town.gam");
    }
};

Game& TheGame()
{
    static Game game;
    return game;
}

template <class F> void Run(benchmark::State& state, F&& step)
{
    benchsupport::CountingBoxes boxes;
    platform::SetMessageBoxService(&boxes);
    Game& game = TheGame();
    step();
    for (auto _ : state)
        step();
    if (!game.ready)
        state.SkipWithError("the sample game did not load");
    if (boxes.shown != 0)
        state.SkipWithError("a message box was shown");
    platform::SetMessageBoxService(nullptr);
}

void BM_GameLoad(benchmark::State& state)
{
    Run(state, [&] {
        QString path = TheGame().sample;
        benchmark::DoNotOptimize(GameFile::GameLoad(path));
    });
}
BENCHMARK(BM_GameLoad)->Unit(benchmark::kMillisecond);

void BM_GameSave(benchmark::State& state)
{
    Run(state, [&] { benchmark::DoNotOptimize(GameFile::GameSave(GameFile::m_sGameName)); });
}
BENCHMARK(BM_GameSave)->Unit(benchmark::kMillisecond);

void BM_SetSomethingChanged(benchmark::State& state)
{
    Run(state, [&] { GameFile::SetSomethingChanged(true); });
}
BENCHMARK(BM_SetSomethingChanged)->Unit(benchmark::kMillisecond);

} // namespace
