// Building every thumbnail of a game whose 42 elements all have pictures:
// 28 side spaces (a quarter of them one-bit drawings, the rest colour
// pictures), 4 corners, 4 money portraits and 6 tokens. Each iteration
// deletes the thumbnail files and builds them all again through
// GetThumbnail, as a board redraw and a game load do after the pictures
// changed. Run with --benchmark_repetitions=N for the median.

#include "foundation/basQRIM.h"
#include "model/C_Image.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include <vector>

namespace {

// A colour picture of w x h with smooth gradients and a few bands, or a
// one-bit drawing of rings.
QString MakePicture(const QString& folder, const QString& name, int w, int h, bool bMono)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 255) / w, (y * 255) / h, ((x / 16 + y / 16) % 2) * 200));
    if (bMono) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int dx = x - w / 2, dy = y - h / 2;
                img.setPixel(x, y, ((dx * dx + dy * dy) / 400) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        img = img.convertToFormat(QImage::Format_Mono);
    }
    const QString path = folder + QLatin1Char('/') + name;
    img.save(path, "BMP");
    return path;
}

struct Game {
    QTemporaryDir docs;
    QTemporaryDir program;
    std::vector<C_Image*> images;
    QString games;

    Game()
    {
        platform::SetEndThrows(true);
        platform::SetDocumentsFolder(docs.path());
        platform::SetProgramFolder(program.path());
        games = docs.path() + QStringLiteral("/My Games");
        QDir().mkpath(games + QStringLiteral("/pics"));
        const QString pics = games + QStringLiteral("/pics");
        for (int16_t i = 0; i < 28; ++i)
            Add(basPosit::Spaces(i).Image(), MakePicture(pics, QStringLiteral("space%1.bmp").arg(i), 320, 240, i % 4 == 0),
                QStringLiteral("Space"), i);
        for (int16_t i = 0; i < 4; ++i)
            Add(basPosit::Corners(i).Image(), MakePicture(pics, QStringLiteral("corner%1.bmp").arg(i), 400, 400, false),
                QStringLiteral("Corner"), i);
        for (int16_t i = 0; i < 4; ++i) {
            basPosit::MoneyNotes(i).BackColor = 0x80FFC0 + i * 0x10;
            Add(basPosit::MoneyNotes(i).FaceImage(), MakePicture(pics, QStringLiteral("face%1.bmp").arg(i), 300, 360, false),
                QStringLiteral("Money"), i);
        }
        for (int16_t i = 0; i < 6; ++i)
            Add(basPosit::Tokens(i).Image(), MakePicture(pics, QStringLiteral("token%1.bmp").arg(i), 256, 256, false),
                QStringLiteral("Token"), i);
    }

    void Add(C_Image& image, const QString& path, const QString& kind, int16_t index)
    {
        image.Init(path, kind, index);
        images.push_back(&image);
    }

    void DeleteThumbnails()
    {
        for (C_Image* image : images)
            QFile::remove(image->Thumbname());
    }
};

void BM_BuildAllThumbnails(benchmark::State& state)
{
    benchsupport::CountingBoxes boxes;
    platform::SetMessageBoxService(&boxes);
    // One game for every run of the benchmark: the games folder is fixed for
    // the whole program once it has been asked for.
    static Game game;
    for (auto _ : state) {
        state.PauseTiming();
        game.DeleteThumbnails();
        state.ResumeTiming();
        for (C_Image* image : game.images)
            benchmark::DoNotOptimize(image->GetThumbnail());
    }
    if (boxes.shown != 0)
        state.SkipWithError("a picture was reported as unusable");
    for (C_Image* image : game.images)
        if (!QFile::exists(image->Thumbname()))
            state.SkipWithError("a thumbnail was not built");
    state.counters["thumbnails"] = static_cast<double>(game.images.size());
    platform::SetMessageBoxService(nullptr);
}
BENCHMARK(BM_BuildAllThumbnails)->Unit(benchmark::kMillisecond);

} // namespace
