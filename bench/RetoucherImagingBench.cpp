// keldoran's filters, contour pass and selection shaping on a 4000 x 3000
// picture, each against one plain copy of the picture's bytes in the same
// run (goal: 4 copies at most). The picture holds red areas and noise, so
// that the contour pass finds contours; the mask is a large ellipse, so that
// the shaping works over most of the picture.
#include "BenchRatio.h"

#include "Contours.h"
#include "PictureFilters.h"
#include "SelectionShaping.h"

#include "Bitmap.h"
#include "RowBands.h"

#include <QPainter>

#include <cstdlib>
#include <cstring>

using namespace keldoran;

namespace {

constexpr int kW = 4000, kH = 3000;

const QImage& picture()
{
    static const QImage img = [] {
        QImage p = qiro::newBitmap(kW, kH);
        quint32 seed = 12345;
        for (int y = 0; y < kH; ++y) {
            uchar* row = p.scanLine(y);
            for (int x = 0; x < kW; ++x, row += 3) {
                seed = seed * 1664525u + 1013904223u;
                const bool red = ((x / 200) + (y / 150)) % 3 == 0;
                row[0] = red ? 0 : uchar(seed >> 24);
                row[1] = red ? 0 : uchar(seed >> 16);
                row[2] = red ? 255 : uchar(seed >> 8);
            }
        }
        return p;
    }();
    return img;
}

const SelectionMask& ellipse()
{
    static const SelectionMask mask = [] {
        SelectionMask m(kW, kH);
        QImage& bits = m.image();
        QPainter painter(&bits);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRect(300, 200, kW - 600, kH - 400));
        painter.end();
        return m;
    }();
    return mask;
}

void BM_CopyPicture(benchmark::State& state)
{
    const QImage& src = picture();
    QImage dst(src.size(), QImage::Format_BGR888);
    for (auto _ : state) {
        std::memcpy(dst.bits(), src.constBits(), size_t(src.sizeInBytes()));
        benchmark::DoNotOptimize(dst.bits());
    }
}
BENCHMARK(BM_CopyPicture)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Negative and grey work in place; each round starts from a fresh copy made
// outside the timing.
template <typename Op> void inPlace(benchmark::State& state, Op op)
{
    QImage work = picture().copy();
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work.bits(), picture().constBits(), size_t(work.sizeInBytes()));
        state.ResumeTiming();
        op(work);
        benchmark::DoNotOptimize(work.bits());
    }
}

void BM_Negative(benchmark::State& state)
{
    inPlace(state, [](QImage& p) { PictureFilters::negative(p); });
}
BENCHMARK(BM_Negative)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_NegativeSelection(benchmark::State& state)
{
    inPlace(state, [](QImage& p) { PictureFilters::negative(p, &ellipse()); });
}
BENCHMARK(BM_NegativeSelection)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Grey(benchmark::State& state)
{
    inPlace(state, [](QImage& p) { PictureFilters::grey(p); });
}
BENCHMARK(BM_Grey)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_GreySelection(benchmark::State& state)
{
    inPlace(state, [](QImage& p) { PictureFilters::grey(p, &ellipse()); });
}
BENCHMARK(BM_GreySelection)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Brightness(benchmark::State& state)
{
    QImage target = picture().copy();
    for (auto _ : state) {
        PictureFilters::brightness(picture(), target, 40);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_Brightness)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_BrightnessSelection(benchmark::State& state)
{
    QImage target = picture().copy();
    for (auto _ : state) {
        PictureFilters::brightness(picture(), target, 40, &ellipse());
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_BrightnessSelection)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Contrast(benchmark::State& state)
{
    QImage target = picture().copy();
    for (auto _ : state) {
        PictureFilters::contrast(picture(), target, 40);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_Contrast)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ContrastSelection(benchmark::State& state)
{
    QImage target = picture().copy();
    for (auto _ : state) {
        PictureFilters::contrast(picture(), target, 40, &ellipse());
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_ContrastSelection)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Red and black, on the whole picture or on the ellipse; then every entry
// of the table, the most colours a pixel is compared with.
void contours(benchmark::State& state, const ContourColours& colours, const SelectionMask* mask)
{
    QImage target = picture().copy();
    for (auto _ : state) {
        Contours::pass(picture(), target, colours, Qt::white, mask);
        benchmark::DoNotOptimize(target.bits());
    }
}

ContourColours redAndBlack()
{
    ContourColours colours;    // red
    colours[6].enabled = true; // and black
    return colours;
}

void BM_Contours(benchmark::State& state)
{
    contours(state, redAndBlack(), nullptr);
}
BENCHMARK(BM_Contours)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ContoursSelection(benchmark::State& state)
{
    contours(state, redAndBlack(), &ellipse());
}
BENCHMARK(BM_ContoursSelection)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ContoursEveryEntry(benchmark::State& state)
{
    ContourColours colours;
    for (int i = 0; i < ContourColours::kEntries; ++i)
        colours[i].enabled = true;
    contours(state, colours, nullptr);
}
BENCHMARK(BM_ContoursEveryEntry)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Shaping by the dialog's preset, 10 pixels (11 steps), in place on a fresh
// copy of the mask.
void shaping(benchmark::State& state, SelectionShaping::Operation op)
{
    SelectionMask mask = ellipse();
    mask.image().detach();
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(mask.image().bits(), ellipse().image().constBits(),
                    size_t(mask.image().sizeInBytes()));
        state.ResumeTiming();
        SelectionShaping::apply(mask, op, 10);
        benchmark::DoNotOptimize(mask.image().bits());
    }
}

void BM_Dilate(benchmark::State& state)
{
    shaping(state, SelectionShaping::Operation::Dilate);
}
BENCHMARK(BM_Dilate)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Contract(benchmark::State& state)
{
    shaping(state, SelectionShaping::Operation::Contract);
}
BENCHMARK(BM_Contract)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Fringe(benchmark::State& state)
{
    shaping(state, SelectionShaping::Operation::Fringe);
}
BENCHMARK(BM_Fringe)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

// QIRO_BENCH_THREADS=1 measures on one thread (the default: the rows are
// split over the processors).
int main(int argc, char** argv)
{
    if (const char* threads = std::getenv("QIRO_BENCH_THREADS"))
        qiro::setRowBandThreadLimit(std::atoi(threads));
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* name :
         {"BM_Negative", "BM_NegativeSelection", "BM_Grey", "BM_GreySelection", "BM_Brightness",
          "BM_BrightnessSelection", "BM_Contrast", "BM_ContrastSelection", "BM_Contours",
          "BM_ContoursSelection", "BM_ContoursEveryEntry", "BM_Dilate", "BM_Contract", "BM_Fringe"})
        pairs.emplace_back(std::string(name) + "/min_time:1.000", "BM_CopyPicture/min_time:1.000");
    return qiro::bench::runWithRatios(argc, argv, pairs, 4.0);
}
