// Creating a font and drawing a ten-line text array turned by 45 degrees on
// a 960 x 960 image, as the board does for its corner texts.

#include "foundation/basDraw.h"
#include "platform/Gdi.h"

#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

void BM_RotatedTextArray(benchmark::State& state)
{
    QImage image(960, 960, QImage::Format_RGB32);
    image.fill(Qt::white);
    const platform::gdi::HDC dc = platform::gdi::CreateImageDC(&image);
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral("Line %1 of the corner text").arg(i + 1);
    for (auto _ : state) {
        basDraw::Draw_SetHdc(dc);
        basDraw::Draw_SetFont(QStringLiteral("Arial"), 28, 0, 450, 450, true, false, false);
        basDraw::Draw_TextArray(lines, QStringLiteral("C"), 480, 300, 0);
        basDraw::Draw_ReleaseObjects();
        platform::gdi::FlushDC(dc);
        benchmark::DoNotOptimize(image.constBits());
    }
    platform::gdi::DeleteDC(dc);
}
BENCHMARK(BM_RotatedTextArray)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
