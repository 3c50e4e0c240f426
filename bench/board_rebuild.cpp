// The board model is rebuilt, rent table file included, before every redraw
// of the board: the time of one rebuild with the shipped rent table.

#include "board/basPosit.h"
#include "platform/App.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>

static void BM_PosInit(benchmark::State& state)
{
    platform::SetEndThrows(true);
    platform::SetProgramFolder(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data"));
    for (auto _ : state) {
        basPosit::PosInit();
        benchmark::DoNotOptimize(basPosit::RentTable[27].Value);
    }
}
BENCHMARK(BM_PosInit);
