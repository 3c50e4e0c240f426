// Printing a sheet inside the running program: the Good News card sheet and
// the $ 100 money sheet of the sample game "Town.gam", each written as a
// one-page PDF at 600 dots per inch through the program's printer surface
// (the printer made once, as in the program). An iteration is the whole
// sheet: heading or note pictures made on the canvas, the page drawn, the
// job ended and the file written.
//
// Counters: rss_added_MiB is the peak resident memory of the process above
// what it held before the first sheet (start-up, Qt, fonts and the loaded
// game excluded); pdf_KiB the size of the file a sheet writes.
// Run with --benchmark_repetitions=N for the medians.

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "mainwindow/GameFile.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/Surface.h"
#include "printing/NewsMoneySheets.h"
#include "printing/SheetLayouts.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

namespace {

struct NoProgress final : PrintProgress {
    int32_t value = 0;
    int32_t Progress() const override { return value; }
    void LetProgress(int32_t v) override { value = v; }
};

struct Session {
    QTemporaryDir docs;
    QPrinter qprinter{QPrinter::HighResolution};
    std::unique_ptr<platform::PrinterSurface> printer;
    double rssBefore = 0;
    bool ready = false;

    Session()
    {
        ready = benchsupport::LoadSampleGameAsAtStart(docs.path(), __FILE__);
        // No printer chosen: every job is a Letter PDF in the games folder.
        qprinter.setOutputFormat(QPrinter::PdfFormat);
        printer = std::make_unique<platform::PrinterSurface>(qprinter);
        rssBefore = benchsupport::StatusBytes("VmRSS:");
    }
};

Session& TheSession()
{
    static Session s;
    return s;
}

// Runs sheet as one job an iteration; a sheet that is meant to tell the user
// something shows iBoxes message boxes each time, any other none.
template <class Sheet> void Run(benchmark::State& state, const QString& name, Sheet&& sheet, int iBoxes = 0)
{
    benchsupport::CountingBoxes boxes;
    platform::SetMessageBoxService(&boxes);
    Session& s = TheSession();
    const QString folder = basCommon::GetMyGamesDirectory();
    double bytes = 0;
    bool written = true;
    for (auto _ : state) {
        s.printer->PrepareJob(name, folder);
        NoProgress progress;
        sheet(*s.printer, progress);
        written = s.printer->EndDoc() && written;
        state.PauseTiming();
        bytes = static_cast<double>(QFileInfo(s.printer->OutputFile()).size());
        QFile::remove(s.printer->OutputFile());
        state.ResumeTiming();
    }
    if (!s.ready)
        state.SkipWithError("the sample game did not load");
    if (!written || bytes == 0)
        state.SkipWithError("a sheet was not written");
    if (boxes.shown != iBoxes * static_cast<int>(state.iterations()))
        state.SkipWithError("a message box was shown");
    state.counters["rss_added_MiB"] = (benchsupport::StatusBytes("VmHWM:") - s.rssBefore) / (1024.0 * 1024.0);
    state.counters["pdf_KiB"] = bytes / 1024.0;
    platform::SetMessageBoxService(nullptr);
}

void BM_GoodNewsSheet(benchmark::State& state)
{
    Run(state, QStringLiteral("Town - Good News Cards"), [](platform::PrinterSurface& p, PrintProgress& progress) {
        NewsMoneySheets::NewsSheet(p, 0, progress);
    });
}
BENCHMARK(BM_GoodNewsSheet)->Unit(benchmark::kMillisecond);

void BM_MoneySheet(benchmark::State& state)
{
    Run(state, QStringLiteral("Town - $ 100"), [](platform::PrinterSurface& p, PrintProgress& progress) {
        p.LetOrientation(1);
        const platform::Picture note = NewsMoneySheets::PrepareMoneyImage(0);
        NewsMoneySheets::MoneySheet(p, note, 0, progress);
    });
}
BENCHMARK(BM_MoneySheet)->Unit(benchmark::kMillisecond);

} // namespace

// The instruction sheet: the program folder's game-play file read, its tags
// replaced by the game's texts and both columns printed.
#include "printing/clsRenderDestination.h"

namespace {

void RunInstructionSheet(benchmark::State& state, int iBoxes = 0)
{
    Run(
        state, QStringLiteral("Town - Game Play Instruction Sheet"),
        [&state](platform::PrinterSurface& p, PrintProgress& progress) {
            p.LetOrientation(1);
            clsRenderDestination dest;
            dest.Init(p, 1.0);
            if (!dest.InstructionSheet(&progress))
                state.SkipWithError("the game-play file was not read");
        },
        iBoxes);
}

void BM_InstructionSheet(benchmark::State& state) { RunInstructionSheet(state); }
BENCHMARK(BM_InstructionSheet)->Unit(benchmark::kMillisecond);

// The instruction sheet from large game-play files in a program folder of
// their own: the shipped text repeated to 1, 50 and 100 MB (each copy
// prints over the same page), and one line of 400,000 words in the first
// column (2.8 MB). The peak memory is the process's: for the peak of one
// file alone run one benchmark a process, for example
//   /usr/bin/time -v build/bench/bench_print_sheets --benchmark_filter='GamePlayFile_Repeated/50/'

// Writes "GamePlay.dat" in folder: head, then piece repeated to at least
// size bytes, written a piece at a time and never held whole. With
// bNumbered each copy ends with its own number and a line break, so that
// no two copies print the same text.
bool WriteGamePlay(const QString& folder, const QByteArray& head, const QByteArray& piece, qint64 size,
                   bool bNumbered = false)
{
    QFile f(folder + QStringLiteral("/GamePlay.dat"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(head) != head.size())
        return false;
    for (qint64 n = 0; f.size() < size; ++n) {
        const QByteArray copy = bNumbered ? piece + QByteArray::number(n) + "\r\n" : piece;
        if (f.write(copy) != copy.size())
            return false;
    }
    return true;
}

void RunGamePlayFile(benchmark::State& state, const QByteArray& head, const QByteArray& piece, qint64 size,
                     bool bNumbered = false)
{
    TheSession();
    QFile shipped(platform::ProgramFolder() + QStringLiteral("/GamePlay.dat"));
    QTemporaryDir program;
    if (!shipped.open(QIODevice::ReadOnly)
        || !WriteGamePlay(program.path(), head, piece.isEmpty() ? shipped.readAll() : piece, size, bNumbered))
        return state.SkipWithError("the game-play file was not written");
    const QString folder = platform::ProgramFolder();
    platform::SetProgramFolder(program.path());
    // Lines that all differ fill the page before the file ends: the sheet
    // says that the rest was left out.
    RunInstructionSheet(state, bNumbered ? 1 : 0);
    platform::SetProgramFolder(folder);
}

void BM_GamePlayFile_Repeated(benchmark::State& state)
{
    RunGamePlayFile(state, {}, {}, state.range(0) << 20);
}
BENCHMARK(BM_GamePlayFile_Repeated)->Arg(1)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GamePlayFile_OneLineOfWords(benchmark::State& state)
{
    RunGamePlayFile(state, "<Col1>\r\nTimes New Roman,10,L,R:", "words! ", 400000 * 7);
}
BENCHMARK(BM_GamePlayFile_OneLineOfWords)->Unit(benchmark::kMillisecond)->Iterations(3);

// Lines that all differ, each printed again at the top of the first column:
// nothing printed before can be passed over.
void BM_GamePlayFile_DistinctLines(benchmark::State& state)
{
    RunGamePlayFile(state, {}, "<Col1>\r\nTimes New Roman,10,L,R:Rule number ", state.range(0) << 20, true);
}
BENCHMARK(BM_GamePlayFile_DistinctLines)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// ---- Label sheets of editions "2", "5" and "2A" ----
// Each sheet draws on the run's printer: the benchmark's printer takes its
// place for the sheet. The title pictures (and the stickers) are made on
// the canvas inside the iteration.

namespace {

template <class Sheet>
void RunLabelSheet(benchmark::State& state, const QString& name, int16_t orientation, Sheet&& sheet)
{
    Run(state, name, [&](platform::PrinterSurface& p, PrintProgress& progress) {
        p.LetOrientation(orientation);
        platform::SetPrinterForTest(&p);
        sheet(progress);
        platform::SetPrinterForTest(nullptr);
    });
}

void BM_GreenSheet1(benchmark::State& state)
{
    RunLabelSheet(state, QStringLiteral("Town - Green Labels 1"), 1,
                  [](PrintProgress& progress) { SheetLayouts::GreenSheet1(progress); });
}
BENCHMARK(BM_GreenSheet1)->Unit(benchmark::kMillisecond);

void BM_GreenSheet2(benchmark::State& state)
{
    RunLabelSheet(state, QStringLiteral("Town - Green Labels 2"), 1,
                  [](PrintProgress& progress) { SheetLayouts::GreenSheet2(progress); });
}
BENCHMARK(BM_GreenSheet2)->Unit(benchmark::kMillisecond);

void BM_RedSheet(benchmark::State& state)
{
    RunLabelSheet(state, QStringLiteral("Town - Red Sheet"), 2,
                  [](PrintProgress& progress) { SheetLayouts::RedSheet(progress); });
}
BENCHMARK(BM_RedSheet)->Unit(benchmark::kMillisecond);

void BM_GreenSheet1a(benchmark::State& state)
{
    RunLabelSheet(state, QStringLiteral("Town - Green Labels 1 (2A)"), 1,
                  [](PrintProgress& progress) { SheetLayouts::GreenSheet1a(progress); });
}
BENCHMARK(BM_GreenSheet1a)->Unit(benchmark::kMillisecond);

void BM_RedSheetA(benchmark::State& state)
{
    RunLabelSheet(state, QStringLiteral("Town - Red Sheet (2A)"), 2,
                  [](PrintProgress& progress) { SheetLayouts::RedSheetA(progress); });
}
BENCHMARK(BM_RedSheetA)->Unit(benchmark::kMillisecond);

} // namespace

// ---- Title deeds ----
// Deed sheets 1 and 2 (side and price band pictures made on the canvas,
// twelve cards with their texts, the utility's decorations) and the deed
// card label sheet, on the run's printer as the label sheets.

namespace {

void BM_DeedSheet1(benchmark::State& state)
{
    RunLabelSheet(state, QStringLiteral("Town - Property Deed Sheet #1"), 1,
                  [](PrintProgress& progress) { SheetLayouts::PrintDeeds(progress, 1); });
}
BENCHMARK(BM_DeedSheet1)->Unit(benchmark::kMillisecond);

void BM_DeedSheet2(benchmark::State& state)
{
    RunLabelSheet(state, QStringLiteral("Town - Property Deed Sheet #2"), 1,
                  [](PrintProgress& progress) { SheetLayouts::PrintDeeds(progress, 2); });
}
BENCHMARK(BM_DeedSheet2)->Unit(benchmark::kMillisecond);

void BM_DeedCardLabelSheet(benchmark::State& state)
{
    RunLabelSheet(state, QStringLiteral("Town - Deed Card Label Sheet"), 1,
                  [](PrintProgress& progress) { SheetLayouts::DeedCardLabelSheet(progress); });
}
BENCHMARK(BM_DeedCardLabelSheet)->Unit(benchmark::kMillisecond);

} // namespace

// ---- Sticker sheets of edition "8" ----
// The box-top and token sheet (title pictures and six token stickers made on
// the canvas) and both halves of the board (twelve full spaces made on the
// canvas, then the corner stickers or the board's titles), landscape, on the
// run's printer as the label sheets.

namespace {

void BM_StickerBoxAndTokenSheet(benchmark::State& state)
{
    RunLabelSheet(state, QStringLiteral("Town - Box Top & Token Stickers"), 2,
                  [](PrintProgress& progress) { SheetLayouts::StickerBoxAndTokenSheet(progress); });
}
BENCHMARK(BM_StickerBoxAndTokenSheet)->Unit(benchmark::kMillisecond);

void BM_StickerSpaceSheet(benchmark::State& state)
{
    const int16_t half = static_cast<int16_t>(state.range(0));
    RunLabelSheet(state, half == 0 ? QStringLiteral("Town - West, South & Corner Board Stickers")
                                   : QStringLiteral("Town - East, North & Title Board Stickers"),
                  2, [half](PrintProgress& progress) {
                      SheetLayouts::StickerSpaceSheet(progress, half, half == 0, half != 0);
                  });
}
BENCHMARK(BM_StickerSpaceSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
