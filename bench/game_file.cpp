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
#include <QFile>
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
        ready = benchsupport::LoadSampleGameAsAtStart(docs.path(), __FILE__);
        sample = platform::ProgramFolder() + QStringLiteral("/Town.gam");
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

namespace {

// Opening a game file whose title line is one unquoted field of range(0)
// kilobytes with no comma: the reader must take it in time linear in the
// line's length (the field is refused, as it could not be read back once
// saved). The box that reports the refusal is counted, not shown.
void BM_OpenLongTitleLine(benchmark::State& state)
{
    benchsupport::CountingBoxes boxes;
    platform::SetMessageBoxService(&boxes);
    Game& game = TheGame();
    const QString path = basCommon::GetMyGamesDirectory(0) + QStringLiteral("/Long.gam");
    {
        QFile sample(game.sample);
        QFile file(path);
        if (!sample.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write the long game");
        QList<QByteArray> lines = sample.readAll().split('\n');
        lines[1] = QByteArray(state.range(0) * 1024, 'x') + '\r';
        file.write(lines.join('\n'));
    }
    for (auto _ : state) {
        QString sPath = path;
        benchmark::DoNotOptimize(GameFile::GameLoad(sPath, GameFile::OnFailure::KeepCurrentGame));
    }
    platform::SetMessageBoxService(nullptr);
}
BENCHMARK(BM_OpenLongTitleLine)->Arg(1024)->Arg(10 * 1024)->Arg(40 * 1024)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
