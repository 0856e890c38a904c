// The display composite of a 20-layer drawing against a plain copy of the
// same layer bytes (colour bitmaps and opacity maps), in the same run.
#include "BenchDrawing.h"
#include "BenchRatio.h"

#include "compositing/CanvasFit.h"
#include "compositing/Compositor.h"
#include "document/DrawingChange.h"

#include "RowBands.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstring>
#include <vector>

using namespace qiro;

namespace {

// Builds the layered drawing on first call and returns the same instance to every benchmark; main
// calls it before the runs, so building it stays outside the timings.
Drawing& drawing()
{
    // The folder is static so the drawing's files last until program exit; it is declared before
    // the drawing, so the drawing is destroyed first.
    static QTemporaryDir dir;
    static std::unique_ptr<Drawing> d =
        bench::layeredDrawing(dir.path() + "/", dir.path() + "/Bench.ptg");
    return *d;
}

void BM_MemcpyLayers(benchmark::State& state)
{
    bench::copyLayers(state, drawing());
}
BENCHMARK(BM_MemcpyLayers)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_MemcpyColourOnly(benchmark::State& state)
{
    const Drawing& d = drawing();
    // Each layer's colour bitmap is copied to the start of this one buffer, so only colour bytes
    // are counted and no opacity maps.
    std::vector<uchar> target(size_t(bench::kWidth) * bench::kHeight * 3);
    for (auto _ : state) {
        for (const ImageLayer& im : d.images())
            std::memcpy(target.data(), im.colour.constBits(), size_t(im.colour.sizeInBytes()));
        benchmark::DoNotOptimize(target.data());
        // DoNotOptimize and ClobberMemory keep the copies from being dropped as writes nobody
        // reads.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyColourOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DisplayComposite(benchmark::State& state)
{
    Drawing& d = drawing();
    Compositor c;
    DisplayOptions o;
    for (auto _ : state) {
        // The false flag leaves out the frames that BM_RedrawAfterMove asks for with true.
        c.composeDisplay(d, o, false);
        benchmark::DoNotOptimize(d.display.constBits());
    }
}
BENCHMARK(BM_DisplayComposite)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DisplayCompositeOneThread(benchmark::State& state)
{
    Drawing& d = drawing();
    Compositor c;
    DisplayOptions o;
    // Row bands run on one thread here; setting the limit back to 0 after the loop keeps it from
    // reaching benchmarks run later in the process.
    qiro::setRowBandThreadLimit(1);
    for (auto _ : state) {
        c.composeDisplay(d, o, false);
        benchmark::DoNotOptimize(d.display.constBits());
    }
    qiro::setRowBandThreadLimit(0);
}
BENCHMARK(BM_DisplayCompositeOneThread)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The whole redraw after a move: the composite with frames and grid, then
// the picture scaled to a canvas of 600 x 771 as the screen shows it.
void BM_RedrawAfterMove(benchmark::State& state)
{
    Drawing& d = drawing();
    Compositor c;
    DisplayOptions o;
    o.gridShown = true;
    const QRect canvas = CanvasFit::fit(QSize(600, 800), d.width(), d.height());
    int step = 0;
    DrawingChange drag(d, kStepMove); // as the canvas holds one during a drag
    for (auto _ : state) {
        // Cycles image 5 through x = -20 to 19, so every iteration sees a new position: step 0
        // gives -20, step 39 gives 19, step 40 gives -20 again.
        drag->image(5).x = (step++ % 40) - 20;
        c.composeDisplay(d, o, true);
        const QImage shown =
            d.display.scaled(canvas.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        benchmark::DoNotOptimize(shown.constBits());
    }
}
BENCHMARK(BM_RedrawAfterMove)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets QGuiApplication start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    drawing();
    // Each pair names a benchmark and its reference as reported, with the /min_time:1.000 suffix
    // that MinTime(1.0) adds.
    return bench::runWithRatios(
        argc, argv,
        {{"BM_DisplayComposite/min_time:1.000", "BM_MemcpyLayers/min_time:1.000"},
         {"BM_DisplayComposite/min_time:1.000", "BM_MemcpyColourOnly/min_time:1.000"},
         {"BM_DisplayCompositeOneThread/min_time:1.000", "BM_MemcpyLayers/min_time:1.000"},
         {"BM_DisplayCompositeOneThread/min_time:1.000", "BM_MemcpyColourOnly/min_time:1.000"},
         {"BM_RedrawAfterMove/min_time:1.000", "BM_MemcpyLayers/min_time:1.000"}},
        2.0);
}
