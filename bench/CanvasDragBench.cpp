// Dragging an image with the mouse on a 20-layer 840 x 1080 drawing, through
// the real event path: mouse moves sent to the canvas (the canvas
// interaction moves the image and asks for a redraw), then the event loop
// runs, which paints once. A frame is `moves` mouse moves and the paint that
// follows them; a mouse reports faster than the screen refreshes, so several
// moves reach the window between two paints and must cost one composition.
// The figure is frames per second (goal: at least 30), given with the ratio
// to a plain copy of the layers' bytes measured in the same run.
#include "BenchRatio.h"
#include "BenchWindow.h"

#include "layers/ui/CanvasInteraction.h"
#include "layers/ui/DrawingCanvas.h"
#include "layers/ui/DrawingWindow.h"

#include <QApplication>
#include <QMouseEvent>

using namespace qiro;

namespace {

// The bench window with its top image selected, the one the drags move.
DrawingWindow& window()
{
    static DrawingWindow& w = []() -> DrawingWindow& {
        DrawingWindow& t = bench::benchWindow();
        t.selectImage(bench::kLayers);
        QApplication::processEvents();
        return t;
    }();
    return w;
}

void send(QWidget* target, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

void BM_MemcpyLayers(benchmark::State& state)
{
    bench::copyLayers(state, window().drawing());
}
BENCHMARK(BM_MemcpyLayers)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DragFrame(benchmark::State& state)
{
    DrawingWindow& w = window();
    QWidget* canvas = w.canvas();
    const int moves = int(state.range(0));
    // The press lands inside the selected image: a move starts.
    const QPoint start(canvas->width() / 2, canvas->height() / 2);
    send(canvas, QEvent::MouseButtonPress, start);
    if (w.interaction().operation() != CanvasInteraction::Operation::Move) {
        state.SkipWithError("the press did not start a move");
        return;
    }
    const int before = w.compositions();
    int step = 0;
    for (auto _ : state) {
        for (int m = 0; m < moves; ++m) {
            ++step;
            send(canvas, QEvent::MouseMove, start + QPoint((step % 40) - 20, (step % 24) - 12));
        }
        QApplication::processEvents(); // the paint: one composition
    }
    const int frames = int(state.iterations());
    send(canvas, QEvent::MouseButtonRelease, start);
    state.counters["compositions/frame"] = double(w.compositions() - before) / frames;
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DragFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    window();
    return bench::runWithRatios(
        argc, argv,
        {{"BM_DragFrame/1/min_time:2.000/real_time", "BM_MemcpyLayers/min_time:1.000"},
         {"BM_DragFrame/4/min_time:2.000/real_time", "BM_MemcpyLayers/min_time:1.000"}},
        2.0);
}
