// The whole redraw of a drawing window after a move, as the screen shows it:
// the display composite of a 20-layer drawing with frames and grid, scaled to
// the canvas and painted. A drag sends several moves between two frames; the
// window composes once per paint whatever their number. Figures are given
// against a plain copy of the same layer bytes measured in the same run.
#include "BenchRatio.h"
#include "BenchWindow.h"

#include "document/DrawingChange.h"
#include "layers/ui/DrawingCanvas.h"
#include "layers/ui/DrawingWindow.h"

#include <QApplication>

using namespace qiro;

namespace {

DrawingWindow& window()
{
    return bench::benchWindow();
}

void BM_MemcpyLayers(benchmark::State& state)
{
    bench::copyLayers(state, window().drawing());
}
BENCHMARK(BM_MemcpyLayers)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One frame of a drag: `moves` mouse moves, each moving an image and asking
// for a redraw with frames, then the paint.
void BM_WindowFrameOfADrag(benchmark::State& state)
{
    DrawingWindow& w = window();
    const int moves = int(state.range(0));
    int step = 0;
    const int before = w.compositions();
    DrawingChange drag(w.drawing(), kStepMove); // as the canvas holds one during a drag
    for (auto _ : state) {
        for (int m = 0; m < moves; ++m) {
            drag->image(5).x = (step++ % 40) - 20;
            w.redraw(true);
        }
        w.canvas()->repaint();
    }
    state.counters["compositions/frame"] =
        double(w.compositions() - before) / double(state.iterations());
}
BENCHMARK(BM_WindowFrameOfADrag)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The last stage alone: the composite scaled to the canvas.
void BM_ScaleToScreen(benchmark::State& state)
{
    DrawingWindow& w = window();
    const QSize size = w.canvasRect().size();
    for (auto _ : state) {
        const QImage shown = DrawingCanvas::scaleToScreen(w.drawing().display, size);
        benchmark::DoNotOptimize(shown.constBits());
    }
}
BENCHMARK(BM_ScaleToScreen)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    window();
    return bench::runWithRatios(
        argc, argv,
        {{"BM_WindowFrameOfADrag/1/min_time:1.000", "BM_MemcpyLayers/min_time:1.000"},
         {"BM_WindowFrameOfADrag/8/min_time:1.000", "BM_MemcpyLayers/min_time:1.000"},
         {"BM_ScaleToScreen/min_time:1.000", "BM_MemcpyLayers/min_time:1.000"}},
        2.0);
}
