// The board's part of a redraw on a 960 and a 1920-pixel board picture: the
// picture cleared, the board model rebuilt, and the whole board of the sample
// game "Town.gam" (18 pictures) drawn: at zoom 1, and at zoom 4 (a board four
// times the view's size of which the view shows its own) with the view at the
// top-left and in the middle. Thumbnails are built before timing
// starts, as they are by the first redraw after a picture changes.
// Run with --benchmark_repetitions=N for the median.

#include "board/basPosit.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "mainwindow/GameFile.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/Surface.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

namespace {

struct Board {
    QTemporaryDir docs;
    platform::Surface picture{960, 960};
    bool loaded = false;

    Board()
    {
        platform::SetEndThrows(true);
        platform::SetDocumentsFolder(docs.path());
        platform::SetProgramFolder(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data"));
        basErrLog::ErrInit(0, 60000);
        QString game = platform::ProgramFolder() + QStringLiteral("/Town.gam");
        loaded = !GameFile::GameLoad(game);
        picture.LetScaleMode(platform::vbPixels);
        basPosit::PosSetBoardPicture(&picture, {});
    }

    void Redraw(int32_t lView, float fZoom, int32_t lOffset)
    {
        if (picture.WidthPx() != lView)
            picture.Resize(lView, lView);
        picture.Cls();
        basPosit::PosInit();
        basPosit::PosSethDC(picture.hDC());
        basPosit::PosSetScale(static_cast<float>(lView) * fZoom);
        basPosit::PosSetWidth(lView);
        basPosit::PosSetOffsetX(lOffset);
        basPosit::PosSetOffsetY(lOffset);
        basPosit::PosDrawAll();
        platform::gdi::FlushDC(picture.hDC());
    }
};

// Arguments: the zoom, the view's offset as a percentage of the hidden part
// of the zoomed board (0 the top-left, 50 the middle), and the view's side in
// pixels.
void BM_BoardRedraw(benchmark::State& state)
{
    benchsupport::CountingBoxes boxes;
    platform::SetMessageBoxService(&boxes);
    static Board board;
    const auto fZoom = static_cast<float>(state.range(0));
    const auto lView = static_cast<int32_t>(state.range(2));
    const auto lOffset =
        static_cast<int32_t>(-(fZoom - 1) * static_cast<float>(lView) * static_cast<float>(state.range(1)) / 100);
    board.Redraw(lView, fZoom, lOffset);
    for (auto _ : state) {
        board.Redraw(lView, fZoom, lOffset);
        benchmark::DoNotOptimize(board.picture.Image().constBits());
    }
    if (!board.loaded)
        state.SkipWithError("the sample game did not load");
    if (boxes.shown != 0)
        state.SkipWithError("a message box was shown");
    platform::SetMessageBoxService(nullptr);
}
BENCHMARK(BM_BoardRedraw)
    ->ArgNames({"zoom", "offset", "view"})
    ->ArgsProduct({{1}, {0}, {960, 1920}})
    ->ArgsProduct({{4}, {0, 50}, {960, 1920}})
    ->Unit(benchmark::kMillisecond);

} // namespace
