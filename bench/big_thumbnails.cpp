// Thumbnails of big pictures, side by side with a bare Qt program's work:
// twelve 6000 x 6000 24-bit BMPs (108 MB each on disk, 144 MB decoded), the
// pictures of spaces 0 to 11.
//
//   BM_ProgramThumbnails  builds the 12 space thumbnails through GetThumbnail
//                         as the first start does (no picture decoded yet);
//   BM_BareQtThumbnails   reads each file with Qt's reader, scales it to the
//                         100 x 100 of a space thumbnail and writes it as a
//                         BMP: the least any program does for the same files.
//
// Both iterate over the same files, which the benchmark writes once into a
// temporary folder before the first run. Counters: rss_peak_MiB is the peak
// resident memory of the process so far. Run with
// --benchmark_repetitions=N for the medians; the ratio of the two medians is
// the figure to quote.

#include "foundation/basQRIM.h"
#include "model/C_Image.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "BigPictures.h"

namespace {

constexpr int kPictures = 12;
constexpr int kSide = 6000;

struct BigGame {
    QTemporaryDir docs;
    QTemporaryDir program;
    QStringList pictures;
    QString bare;
    bool ready = true;

    BigGame()
    {
        platform::SetEndThrows(true);
        platform::SetDocumentsFolder(docs.path());
        platform::SetProgramFolder(program.path());
        const QString games = docs.path() + QStringLiteral("/My Games");
        bare = docs.path() + QStringLiteral("/bare");
        ready = QDir().mkpath(games + QStringLiteral("/pics")) && QDir().mkpath(bare);
        for (int16_t i = 0; i < kPictures && ready; ++i) {
            pictures << games + QStringLiteral("/pics/big%1.bmp").arg(i);
            ready = bigpictures::WriteBmp(pictures.back(), kSide, kSide, i);
            basPosit::Spaces(i).Image().Init(pictures.back(), QStringLiteral("Space"), i);
        }
    }
};

BigGame& TheGame()
{
    static BigGame game;
    return game;
}

void Finish(benchmark::State& state)
{
    state.counters["thumbnails"] = kPictures;
    state.counters["rss_peak_MiB"] = benchsupport::StatusBytes("VmHWM:") / (1024.0 * 1024.0);
}

void BM_ProgramThumbnails(benchmark::State& state)
{
    benchsupport::CountingBoxes boxes;
    platform::SetMessageBoxService(&boxes);
    BigGame& game = TheGame();
    if (!game.ready)
        state.SkipWithError("the pictures could not be written");
    for (auto _ : state) {
        state.PauseTiming();
        C_Image::ForgetDecodedPictures();
        for (int16_t i = 0; i < kPictures; ++i) {
            C_Image& image = basPosit::Spaces(i).Image();
            image.ForgetThumbnailCopy();
            QFile::remove(image.Thumbname());
        }
        state.ResumeTiming();
        for (int16_t i = 0; i < kPictures; ++i)
            benchmark::DoNotOptimize(basPosit::Spaces(i).Image().GetThumbnail());
    }
    if (boxes.shown != 0)
        state.SkipWithError("a picture was reported as unusable");
    for (int16_t i = 0; i < kPictures; ++i)
        if (!QFile::exists(basPosit::Spaces(i).Image().Thumbname()))
            state.SkipWithError("a thumbnail was not built");
    Finish(state);
    platform::SetMessageBoxService(nullptr);
}
BENCHMARK(BM_ProgramThumbnails)->Unit(benchmark::kMillisecond);

void BM_BareQtThumbnails(benchmark::State& state)
{
    BigGame& game = TheGame();
    if (!game.ready)
        state.SkipWithError("the pictures could not be written");
    bool written = true;
    for (auto _ : state) {
        for (int i = 0; i < kPictures; ++i) {
            QImageReader reader(game.pictures[i]);
            reader.setAllocationLimit(0);  // Qt refuses 128 MB and more by default
            const QImage thumb = reader.read().scaled(100, 100);
            written = thumb.save(game.bare + QStringLiteral("/Space%1.bmp").arg(i), "BMP") && written;
        }
    }
    if (!written)
        state.SkipWithError("a thumbnail was not written");
    Finish(state);
}
BENCHMARK(BM_BareQtThumbnails)->Unit(benchmark::kMillisecond);

} // namespace
