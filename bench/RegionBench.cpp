// The retoucher's region rule on a 2000 x 1500 picture whose clicked region
// covers about half of it around black rings: the magic wand grown from the
// click, the same over the whole picture, and the fill of that region,
// each against one plain copy of the picture's bytes in the same run.
#include "BenchRatio.h"

#include "Bitmap.h"
#include "Region.h"

#include <cstring>

namespace {

constexpr int kW = 2000;
constexpr int kH = 1500;

// Near white with a slight gradient (so the tolerance matters), black rings
// on the left half and a black wall in the middle.
const QImage& picture()
{
    static const QImage img = [] {
        QImage p = qiro::newBitmap(kW, kH);
        for (int y = 0; y < kH; ++y) {
            quint8* row = p.scanLine(y);
            for (int x = 0; x < kW; ++x, row += 3) {
                const int dx = x % 150 - 75, dy = y % 150 - 75;
                const int r2 = dx * dx + dy * dy;
                const bool ring = x < kW / 2 - 2 && r2 > 30 * 30 && r2 < 33 * 33;
                const bool wall = x >= kW / 2 - 2 && x <= kW / 2 + 2;
                const quint8 v = ring || wall ? 0 : quint8(250 + (x + y) % 6);
                row[0] = row[1] = row[2] = v;
            }
        }
        return p;
    }();
    return img;
}

void copyBaseline(benchmark::State& state)
{
    const QImage& src = picture();
    QImage dst = qiro::newBitmap(kW, kH);
    for (auto _ : state) {
        for (int y = 0; y < kH; ++y)
            std::memcpy(dst.scanLine(y), src.constScanLine(y), 3 * kW);
        benchmark::DoNotOptimize(dst.bits());
    }
}
BENCHMARK(copyBaseline)->Unit(benchmark::kMillisecond);

void wandConnected(benchmark::State& state)
{
    for (auto _ : state) {
        const keldoran::SelectionMask mask = keldoran::regionOf(picture(), {10, 10}, 10, false);
        benchmark::DoNotOptimize(mask.image().constBits());
    }
}
BENCHMARK(wandConnected)->Unit(benchmark::kMillisecond);

void wandWhole(benchmark::State& state)
{
    for (auto _ : state) {
        const keldoran::SelectionMask mask = keldoran::regionOf(picture(), {10, 10}, 10, true);
        benchmark::DoNotOptimize(mask.image().constBits());
    }
}
BENCHMARK(wandWhole)->Unit(benchmark::kMillisecond);

void fillConnected(benchmark::State& state)
{
    for (auto _ : state) {
        QImage img = picture().copy();
        const keldoran::SelectionMask mask = keldoran::regionOf(img, {10, 10}, 10, false);
        benchmark::DoNotOptimize(keldoran::fillRegion(img, mask, qRgb(200, 0, 0)));
    }
}
BENCHMARK(fillConnected)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return qiro::bench::runWithRatios(argc, argv,
                                      {{"wandConnected", "copyBaseline"},
                                       {"wandWhole", "copyBaseline"},
                                       {"fillConnected", "copyBaseline"}},
                                      20.0);
}
