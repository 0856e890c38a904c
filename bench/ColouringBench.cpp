// One click of the tincture tool on a 1050 x 1650 image whose zone covers
// about half of it (fill mask, tiled texture with luminance and contrast,
// blend) against a plain scanline flood fill of the same zone with a
// constant colour, in the same run. Then opening the colouring model on such
// an image and validating it, against one redraw of a 20-layer drawing.
#include "BenchDrawing.h"
#include "BenchRatio.h"

#include "colouring/ColouringSession.h"
#include "colouring/TinctureTexture.h"
#include "colouring/ZoneColouring.h"
#include "compositing/Compositor.h"
#include "document/DrawingHistory.h"
#include "document/OpenDrawings.h"
#include "layers/ImageInsertion.h"

#include "Bitmap.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <vector>

using namespace qiro;

namespace {

constexpr int kW = 1050;
constexpr int kH = 1650;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// White, split by a black column in the middle, with a few black rings in
// the left half (the zone) so that the fill has outlines to go around.
QImage source()
{
    QImage img = newBitmap(kW, kH);
    for (int y = 0; y < kH; ++y) {
        quint8* p = img.scanLine(y);
        for (int x = 0; x < kW; ++x, p += 3) {
            const int dx = x % 150 - 75, dy = y % 150 - 75;
            const int r2 = dx * dx + dy * dy;
            const bool ring = x < kW / 2 - 2 && r2 > 30 * 30 && r2 < 33 * 33;
            const bool wall = x >= kW / 2 - 2 && x <= kW / 2 + 2;
            if (ring || wall) p[0] = p[1] = p[2] = 0;
        }
    }
    return img;
}

// The baseline: the classic scanline flood fill that paints the white
// surface with a constant colour, using the picture itself as its mark.
void plainFlood(QImage& img, int x0, int y0, const quint8 colour[3])
{
    const RowTable rows(img);
    auto white = [&](int x, int y) {
        const quint8* p = rows[y] + 3 * x;
        return p[0] == 255 && p[1] == 255 && p[2] == 255;
    };
    struct Seed {
        int x, y;
    };
    std::vector<Seed> seeds{{x0, y0}};
    while (!seeds.empty()) {
        const Seed s = seeds.back();
        seeds.pop_back();
        if (!white(s.x, s.y)) continue;
        int l = s.x, r = s.x;
        while (l > 0 && white(l - 1, s.y))
            --l;
        while (r + 1 < img.width() && white(r + 1, s.y))
            ++r;
        quint8* p = rows[s.y];
        for (int x = l; x <= r; ++x)
            std::copy(colour, colour + 3, p + 3 * x);
        for (const int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= img.height()) continue;
            bool run = false;
            for (int x = l; x <= r; ++x) {
                const bool w = white(x, ny);
                if (w && !run) seeds.push_back({x, ny});
                run = w;
            }
        }
    }
}

void BM_PlainFlood(benchmark::State& state)
{
    const QImage src = source();
    const quint8 colour[3] = {40, 30, 200};
    for (auto _ : state) {
        QImage img = src.copy();
        plainFlood(img, 10, 10, colour);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PlainFlood)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_TinctureClick(benchmark::State& state)
{
    const QImage src = source();
    const OpacityMap opaque(kH, kW, OpacityMap::kOpaque);
    // A full-size palette picture with a grain, adjusted as the sliders do.
    QImage tile = newBitmap(kW, kH);
    for (int y = 0; y < kH; ++y) {
        quint8* p = tile.scanLine(y);
        for (int x = 0; x < kW; ++x, p += 3)
            p[0] = quint8(150 + (x * 7 + y * 13) % 11), p[1] = 30, p[2] = 190;
    }
    const TinctureTexture texture(tile, 20, 30);
    const ZoneOptions options{false, false, true};
    qint64 marked = 0;
    for (auto _ : state) {
        QImage result = src.copy();
        const FillMask mask = ZoneColouring::zoneMask(src, opaque, {10, 10}, options);
        ZoneColouring::paint(result, src, mask, markers::kWhite, options, {&texture, {}});
        marked = mask.count();
        benchmark::DoNotOptimize(result.constBits());
    }
    state.counters["zone"] = double(marked) / (kW * kH);
}
BENCHMARK(BM_TinctureClick)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One redraw of a 20-layer drawing: the composite with frames.
void BM_Redraw(benchmark::State& state)
{
    auto d = bench::layeredDrawing(folder().path() + "/redraw/", folder().path() + "/redraw.ptg");
    OpenDrawings::global().add(d.get());
    Compositor c;
    DisplayOptions o;
    for (auto _ : state) {
        c.composeDisplay(*d, o, true);
        benchmark::DoNotOptimize(d->display.constBits());
    }
    OpenDrawings::global().remove(d.get());
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A drawing holding one 1050 x 1650 library image, selected.
struct ColouringDrawing {
    Drawing d{kW, kH, Drawing::Kind::Arms};
    bool ready = false;
    ColouringDrawing()
    {
        d.workingFolder = folder().path() + "/colour/";
        d.tempFolder = folder().path() + "/";
        const int index =
            ImageInsertion::add(d, source(), QStringLiteral("piece"), QStringLiteral("in"),
                                ImageInsertion::Variant::WorkingFolder);
        if (index < 0) return;
        d.select(index);
        OpenDrawings::global().add(&d);
        ready = true;
    }
    ~ColouringDrawing() { OpenDrawings::global().remove(&d); }
};

// False (and the benchmark skipped) when the drawing could not be made.
bool ready(benchmark::State& state, const ColouringDrawing& cd)
{
    if (!cd.ready) state.SkipWithError("the image could not be inserted");
    return cd.ready;
}

// Opens the session and clicks once with a plain colour that changes at
// every call, so that each "Valider" has something to write.
void openAndClick(ColouringSession& s, Drawing& d)
{
    static int shade = 0;
    s.open(d);
    s.tool = ColouringSession::Tool::Colour;
    s.colour = {quint8(shade++ % 200), 40, 90};
    s.click({10, 10});
}

// Opening the colouring model alone: the source drawing read from its file.
void BM_Open(benchmark::State& state)
{
    ColouringDrawing cd;
    if (!ready(state, cd)) return;
    ColouringSession s;
    for (auto _ : state) {
        s.open(cd.d);
        benchmark::DoNotOptimize(s.isOpen());
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Opening the colouring model on a 1050 x 1650 library image (its source
// drawing read from its file), one click, and "Valider" (three files
// written, one step of the drawing's history).
void BM_OpenClickValidate(benchmark::State& state)
{
    ColouringDrawing cd;
    if (!ready(state, cd)) return;
    ColouringSession s;
    for (auto _ : state) {
        openAndClick(s, cd.d);
        s.validate();
    }
}
BENCHMARK(BM_OpenClickValidate)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// "Valider" alone, after one click: the picture and the source drawing
// encoded, three files written, one step of the drawing's history.
void BM_Validate(benchmark::State& state)
{
    ColouringDrawing cd;
    if (!ready(state, cd)) return;
    ColouringSession s;
    for (auto _ : state) {
        state.PauseTiming();
        openAndClick(s, cd.d);
        state.ResumeTiming();
        s.validate();
    }
}
BENCHMARK(BM_Validate)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    DrawingHistory::setCap(64LL * 1024 * 1024);
    return bench::runWithRatios(
        argc, argv,
        {{"BM_TinctureClick/min_time:1.000", "BM_PlainFlood/min_time:1.000"},
         {"BM_Open/min_time:1.000", "BM_Redraw/min_time:1.000"},
         {"BM_Validate/min_time:1.000", "BM_Redraw/min_time:1.000"},
         {"BM_OpenClickValidate/min_time:1.000", "BM_Redraw/min_time:1.000"}},
        2.0);
}
