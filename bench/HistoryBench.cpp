// Undo and redo on a 20-layer 840 x 1080 drawing against one redraw of it
// (the display composite with frames), in the same run; then 200 mixed
// operations on such a drawing, with the history's bytes against its cap.
#include "BenchDrawing.h"
#include "BenchRatio.h"

#include "compositing/Compositor.h"
#include "document/DrawingChange.h"
#include "document/DrawingHistory.h"
#include "document/OpenDrawings.h"
#include "layers/ImageTransformer.h"
#include "layers/LayerOperations.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUndoStack>
#include <algorithm>
#include <functional>

using namespace qiro;

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A benchmark drawing registered among the open drawings while it lives.
struct Open {
    std::unique_ptr<Drawing> d;
    explicit Open(const QString& name)
        : d(bench::layeredDrawing(folder().path() + "/" + name + "/",
                                  folder().path() + "/" + name + ".ptg"))
    {
        if (d) OpenDrawings::global().add(d.get());
    }
    ~Open()
    {
        if (d) OpenDrawings::global().remove(d.get());
    }
    Drawing* operator->() const { return d.get(); }
    Drawing& operator*() const { return *d; }
};

// One redraw: the composite with frames, as after any change.
void BM_Redraw(benchmark::State& state)
{
    Open d("redraw");
    Compositor c;
    DisplayOptions o;
    for (auto _ : state) {
        c.composeDisplay(*d, o, true);
        benchmark::DoNotOptimize(d->display.constBits());
    }
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Each iteration undoes the step and redoes it: two restorations, timed per
// restoration (the counter), against one redraw.
void undoRedo(benchmark::State& state, const std::function<void(Drawing&)>& step)
{
    Open d("step");
    step(*d);
    if (d->undoStack()->count() != 1) state.SkipWithError("the operation recorded no single step");
    for (auto _ : state) {
        d->history().undo();
        d->history().redo();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_UndoRedoMove(benchmark::State& state)
{
    undoRedo(state, [](Drawing& d) {
        DrawingChange drag(d, kStepMove);
        drag->image(5).x += 40;
    });
}
BENCHMARK(BM_UndoRedoMove)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_UndoRedoTurn(benchmark::State& state)
{
    undoRedo(state, [](Drawing& d) {
        d.select(7);
        d.undoStack()->clear();
        ImageTransformer::turnSelected(d, Turn::Mirror);
    });
}
BENCHMARK(BM_UndoRedoTurn)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_UndoRedoCrop(benchmark::State& state)
{
    undoRedo(state, [](Drawing& d) {
        d.select(9);
        d.undoStack()->clear();
        ImageTransformer::cropSelected(d, CropSettings{20, -20, 30, -30, false});
    });
}
BENCHMARK(BM_UndoRedoCrop)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same with the files put back at each undo and redo, as when the next
// operation reads them right away.
void BM_UndoRedoCropWithFiles(benchmark::State& state)
{
    Open d("crop-files");
    d->select(9);
    d->undoStack()->clear();
    ImageTransformer::cropSelected(*d, CropSettings{20, -20, 30, -30, false});
    for (auto _ : state) {
        d->history().undo();
        DrawingHistory::flushAllFiles();
        d->history().redo();
        DrawingHistory::flushAllFiles();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_UndoRedoCropWithFiles)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_UndoRedoMergeAll(benchmark::State& state)
{
    undoRedo(state, [](Drawing& d) { LayerOperations::merge(d, LayerOperations::Merge::All); });
}
BENCHMARK(BM_UndoRedoMergeAll)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_UndoRedoDelete(benchmark::State& state)
{
    undoRedo(state, [](Drawing& d) {
        d.select(12);
        d.undoStack()->clear();
        LayerOperations::deleteSelected(d);
    });
}
BENCHMARK(BM_UndoRedoDelete)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// 200 mixed operations; the counters give the history's largest size seen
// after an operation over its cap (at most 1), and the steps kept.
void BM_MixedOperations200(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto holder = std::make_unique<Open>("mixed");
        Drawing* d = holder->d.get();
        state.ResumeTiming();
        qint64 peak = 0;
        for (int i = 0; i < 200; ++i) {
            const int k = 1 + i % std::max(1, d->lastIndex());
            switch (i % 8) {
            case 0:
                d->select(k);
                break;
            case 1: {
                DrawingChange drag(*d, kStepMove);
                drag->image(k).x += 3;
                break;
            }
            case 2:
                ImageTransformer::turnSelected(*d, Turn::Mirror);
                break;
            case 3:
                LayerOperations::addPlainField(*d);
                break;
            case 4:
                ImageTransformer::cropSelected(*d, CropSettings{5, -5, 5, -5, false});
                break;
            case 5:
                d->setVisible(k, i % 16 != 5);
                break;
            case 6:
                ImageTransformer::resampleSelected(*d, 300 + i, 400);
                break;
            case 7:
                LayerOperations::deleteSelected(*d);
                break;
            }
            peak = std::max(peak, d->history().bytes());
        }
        state.counters["peak_MB"] = double(peak) / (1024 * 1024);
        state.counters["cap_MB"] = double(DrawingHistory::cap()) / (1024 * 1024);
        state.counters["peak_over_cap"] = double(peak) / double(DrawingHistory::cap());
        state.counters["steps_kept"] = d->undoStack()->count();
        state.PauseTiming();
        holder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MixedOperations200)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Each undo/redo iteration is two restorations: half of it against one redraw.
    return bench::runWithRatios(
        argc, argv,
        {{"BM_UndoRedoMove/min_time:1.000", "BM_Redraw/min_time:1.000"},
         {"BM_UndoRedoTurn/min_time:1.000", "BM_Redraw/min_time:1.000"},
         {"BM_UndoRedoCrop/min_time:1.000", "BM_Redraw/min_time:1.000"},
         {"BM_UndoRedoCropWithFiles/min_time:1.000", "BM_Redraw/min_time:1.000"},
         {"BM_UndoRedoMergeAll/min_time:1.000", "BM_Redraw/min_time:1.000"},
         {"BM_UndoRedoDelete/min_time:1.000", "BM_Redraw/min_time:1.000"}},
        2.0);
}
