// One figurative charge drawn as a heraldic line drawing, against Qt's own
// anti-aliased fill of the same silhouette (its parts and cuts) at the same size (the least any
// drawing of it costs), in the same run.
#include "Art.h"
#include "BenchRatio.h"
#include "FigurativeArt.h"
#include "OwnFigures.h"

#include <QGuiApplication>
#include <QPainter>

using namespace qiro::elements;

namespace {

const QString kCode = QStringLiteral("m1098"); // the lion rampant: two silhouettes and cuts

void BM_QtFillSilhouette(benchmark::State& state)
{
    const int side = int(state.range(0));
    const Art lion = placed(lionRampant(), QRectF(0, 0, side, side));
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        for (const SilhouettePart& part : lion.parts) {
            p.setCompositionMode(part.cut ? QPainter::CompositionMode_Clear
                                          : QPainter::CompositionMode_SourceOver);
            p.fillPath(part.path, Qt::black);
        }
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_QtFillSilhouette)->Arg(120)->Arg(600)->Unit(benchmark::kMillisecond);

void BM_FigurativeCharge(benchmark::State& state)
{
    const int side = int(state.range(0));
    for (auto _ : state) {
        const QImage img = drawFigurative(kCode, 0, QSize(side, side));
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_FigurativeCharge)->Arg(120)->Arg(600)->Unit(benchmark::kMillisecond);

void BM_FigurativeChargeBlurred(benchmark::State& state)
{
    const int side = int(state.range(0));
    for (auto _ : state) {
        const QImage img = drawFigurative(QStringLiteral("b1223"), 0, QSize(side, side), true);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_FigurativeChargeBlurred)->Arg(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    drawFigurative(kCode, 0, QSize(16, 16)); // loads the icon set outside the timings
    return qiro::bench::runWithRatios(
        argc, argv,
        {{"BM_FigurativeCharge/120", "BM_QtFillSilhouette/120"},
         {"BM_FigurativeCharge/600", "BM_QtFillSilhouette/600"},
         {"BM_FigurativeChargeBlurred/600", "BM_QtFillSilhouette/600"}},
        30.0);
}
