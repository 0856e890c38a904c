// Rotation and resampling of an image against Qt's own transformations of
// the same bitmap, measured in the same run. The figures that matter are the
// ratios printed at the end:
//   rotation   (both bitmaps, holes, trimming, spurs, opacity) / QImage::transformed <= 3
//   resampling (nearest neighbour, 1000 x 1200 -> 2000 x 2400) / QImage::scaled     <= 1.5
#include "compositing/ImageTransforms.h"

#include <QGuiApplication>
#include <QTransform>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

using namespace qiro;

namespace {

constexpr int kW = 1000;
constexpr int kH = 1200;
constexpr double kDegrees = 30;

// A library-like picture: coloured content inside an ellipse, red key around.
QImage picture()
{
    QImage img(kW, kH, QImage::Format_BGR888);
    for (int i = 0; i < kH; ++i) {
        quint8* p = img.scanLine(i);
        for (int j = 0; j < kW; ++j, p += 3) {
            const double u = (j - kW / 2.0) / (kW / 2.0);
            const double v = (i - kH / 2.0) / (kH / 2.0);
            if (u * u + v * v > 1) {
                p[0] = 0, p[1] = 0, p[2] = 255;
            } else {
                p[0] = quint8(j * 7), p[1] = quint8(i * 3 + 1), p[2] = quint8((i + j) / 9);
            }
        }
    }
    return img;
}

const QImage& colour()
{
    static const QImage img = picture();
    return img;
}

const QImage& shape()
{
    static const QImage img = [] {
        QImage s = picture();
        // The uncoloured drawing: white where the colour bitmap has content.
        for (int i = 0; i < s.height(); ++i) {
            quint8* p = s.scanLine(i);
            for (int j = 0; j < s.width(); ++j, p += 3)
                if (!(p[0] == 0 && p[1] == 0 && p[2] == 255)) p[0] = p[1] = p[2] = 255;
        }
        return s;
    }();
    return img;
}

void BM_RotateImage(benchmark::State& state)
{
    const double theta = kDegrees * std::numbers::pi / 180;
    for (auto _ : state) {
        RotatedImage r = ImageTransforms::rotateImage(colour(), shape(), theta, "in");
        benchmark::DoNotOptimize(r.colour.constBits());
    }
}
BENCHMARK(BM_RotateImage)->Unit(benchmark::kMillisecond);

void BM_QtTransformed(benchmark::State& state)
{
    const QTransform t = QTransform().rotate(kDegrees);
    for (auto _ : state) {
        QImage r = colour().transformed(t, Qt::FastTransformation);
        benchmark::DoNotOptimize(r.constBits());
    }
}
BENCHMARK(BM_QtTransformed)->Unit(benchmark::kMillisecond);

void BM_Stretch(benchmark::State& state)
{
    for (auto _ : state) {
        QImage r = ImageTransforms::stretched(colour(), 2 * kW, 2 * kH);
        benchmark::DoNotOptimize(r.constBits());
    }
}
BENCHMARK(BM_Stretch)->Unit(benchmark::kMillisecond);

void BM_QtScaled(benchmark::State& state)
{
    for (auto _ : state) {
        QImage r = colour().scaled(2 * kW, 2 * kH, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        benchmark::DoNotOptimize(r.constBits());
    }
}
BENCHMARK(BM_QtScaled)->Unit(benchmark::kMillisecond);

// Keeps the real time of every benchmark (the median over repetitions when
// there are several) to print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::string name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration)
                times[name] = r.GetAdjustedRealTime();
        }
        for (const auto& [name, t] : medians)
            times[name] = t;
    }

private:
    std::map<std::string, double> medians;
};

void printRatio(const RatioReporter& rep, const char* what, const std::string& ours,
                const std::string& base, double goal)
{
    const auto a = rep.times.find(ours);
    const auto b = rep.times.find(base);
    if (a == rep.times.end() || b == rep.times.end() || b->second <= 0) return;
    const double ratio = a->second / b->second;
    std::printf("%-11s %s / %s = %.2f (goal <= %.1f) %s\n", what, ours.c_str(), base.c_str(), ratio,
                goal, ratio <= goal ? "ok" : "OVER");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Unless told otherwise: several repetitions in random order, compared by
    // their medians, so that a burst of load on the machine weighs on both
    // sides of a ratio alike.
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=7";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    if (argc == 1) {
        args.push_back(reps.data());
        args.push_back(interleave.data());
        args.push_back(aggregates.data());
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "rotation", "BM_RotateImage", "BM_QtTransformed", 3.0);
    printRatio(reporter, "resampling", "BM_Stretch", "BM_QtScaled", 1.5);
    benchmark::Shutdown();
    return 0;
}
