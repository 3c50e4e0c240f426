// Time from the program's start to the first board on screen: the main
// window is created, runs its start-up (log, settings, sample games, edition,
// window size, splash, and the game the settings name: "Town.gam" with its
// pictures), is shown, and the event loop runs until the board control has
// painted its picture. The splash's fixed wait of 3 seconds is left out: it
// is a pause, not work.
//   Fresh: a new games folder each time (sample games copied, thumbnails of
//          every picture built).
//   Again: the games folder of the previous start (thumbnails current).
// Run with --benchmark_repetitions=N for the median.

#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "mainwindow/frmQRIM.h"
#include "forms/MainWindowControls.h"
#include "platform/App.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include <memory>

namespace {

// Notes the first paint of the board control.
struct PaintWatch final : QObject {
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// A documents folder whose settings reopen "Town.gam" without the Welcome
// dialog; the paths of the run (games folder, settings, log) are found anew.
std::unique_ptr<QTemporaryDir> NewDocuments()
{
    basCommon::ResetForTest();
    basErrLog::ResetForTest();
    auto docs = std::make_unique<QTemporaryDir>();
    const QString games = docs->path() + QStringLiteral("/My Games");
    QDir().mkpath(games);
    QFile ini(games + QStringLiteral("/velmora.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[velmora]\r\nShowSplash=False\r\nGameName=Town.gam\r\n");
    platform::SetDocumentsFolder(docs->path());
    return docs;
}

// One start of the program up to its first board on screen; false when it
// did not get there.
bool StartToFirstBoard()
{
    frmQRIM window;
    window.Form_Load();
    PaintWatch watch;
    window.picBoard->installEventFilter(&watch);
    window.show();
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window.picBoard->removeEventFilter(&watch);
    return watch.painted;
}

void Prepare()
{
    platform::SetExeName(QStringLiteral("velmora"));
    platform::SetProgramFolder(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data"));
    platform::SetScreen({1920, 1080, 32, 15, 15, 4, 4});
    platform::SetSleepHook([](int32_t) {});
}

void BM_StartToFirstBoard(benchmark::State& state, bool fresh)
{
    Prepare();
    benchsupport::CountingBoxes boxes;
    platform::SetMessageBoxService(&boxes);
    std::unique_ptr<QTemporaryDir> docs = NewDocuments();
    if (!fresh && !StartToFirstBoard())
        state.SkipWithError("no board was painted");
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            docs = NewDocuments();
            state.ResumeTiming();
        }
        if (!StartToFirstBoard()) {
            state.SkipWithError("no board was painted");
            break;
        }
    }
    if (boxes.shown != 0)
        state.SkipWithError("a message box was shown");
    platform::SetMessageBoxService(nullptr);
}
BENCHMARK_CAPTURE(BM_StartToFirstBoard, Fresh, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_StartToFirstBoard, Again, false)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
