// The whole filter pass on 840 x 1080 (light with two fields, a contour, a
// texture, the shadow at distance 20 and the halo at width 8, all at their
// largest, then the general filter) against one plain copy of the picture's
// bytes in the same run; also the preview the filters window redoes after a
// slider moved (maps and files reused), and the composition that lays the
// stored results over a drawing.
#include "BenchRatio.h"

#include "compositing/Compositor.h"
#include "document/DrawingChange.h"
#include "filters/FilterResults.h"
#include "filters/GeneralFilter.h"
#include "filters/ReliefSteps.h"

#include "Bitmap.h"
#include "Fields.h"
#include "Pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <cstring>

using namespace qiro;

namespace {

constexpr int kW = 840, kH = 1080;

// A program folder with two light fields, a contour and a texture.
struct Sources {
    QTemporaryDir dir;
    Sources()
    {
        const QString f = dir.path() + "/sources/filtres22/";
        for (const char* sub : {"champsec", "formes", "textures"})
            QDir().mkpath(f + sub);
        QImage a = newBitmap(420, 540), b = newBitmap(420, 540), t = newBitmap(420, 540);
        for (int y = 0; y < 540; ++y)
            for (int x = 0; x < 420; ++x) {
                quint8* pa = a.scanLine(y) + 3 * x;
                quint8* pb = b.scanLine(y) + 3 * x;
                quint8* pt = t.scanLine(y) + 3 * x;
                const int k = (270 - y) / 3, j = (x - 210) / 3;
                pa[0] = 128, pa[1] = quint8(128 - k), pa[2] = quint8(128 + k);
                pb[0] = 128, pb[1] = quint8(128 - j), pb[2] = quint8(128 + j);
                pt[0] = pt[1] = pt[2] = quint8(200 + (x * 7 + y * 13) % 56);
            }
        Pictures::writeBmp(a, f + "champsec/chsec01.bmp");
        Pictures::writeBmp(b, f + "champsec/chsec02.bmp");
        Pictures::writeJpeg(t, f + "textures/grain.jpg", 90);
        QImage c = newBitmap(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int edge = std::min({x, y, kW - 1 - x, kH - 1 - y});
                if (edge < 40) std::memset(c.scanLine(y) + 3 * x, 255 - (40 - edge) * 4, 3);
            }
        Pictures::writeBmp(c, f + "formes/ec001 bord.bmp");
        QFile codes(dir.path() + "/sources/Ecus filtres.txt");
        codes.open(QIODevice::WriteOnly);
        codes.write("ec001Ancien\r\n");
    }
    QString folder() const { return dir.path(); }
};

Sources& sources()
{
    static Sources s;
    return s;
}

FilterSettings settings()
{
    const QString s(Fields::kSeparator);
    return FilterSettings::parse({"CH10" + s + "\\x\\chsec01.bmp", "CH12" + s + "\\x\\chsec02.bmp",
                                  "FO10" + s + "\\x\\ec001 bord.bmp", "TE10" + s + "\\x\\grain.jpg",
                                  "OM8" + s + "20" + s + "1" + s + "4", "FL8" + s + "8"});
}

// A light shield with black outlines and charges: dark pixels cast shadows.
QImage base()
{
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(QColor(200, 40, 40));
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 8));
    p.setBrush(QColor(240, 200, 40));
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QRect(100 + (i % 3) * 230, 200 + (i / 3) * 380, 180, 180));
    p.drawRect(20, 20, kW - 40, kH - 40);
    p.end();
    return to24(img);
}

void BM_CopyPicture(benchmark::State& state)
{
    const QImage src = base();
    std::vector<uchar> target(size_t(src.sizeInBytes()));
    for (auto _ : state) {
        std::memcpy(target.data(), src.constBits(), target.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPicture)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Files read, maps built, every filter laid, then the general filter.
void BM_WholeFilterPass(benchmark::State& state)
{
    const QImage b = base();
    const FilterSources src(sources().folder());
    const FilterSettings s = FilterResults::resolve(settings(), src, true, "ec001");
    for (auto _ : state) {
        FilterResults computer; // nothing reused
        FilterResults::Computed c = computer.compute(b, s, src, true);
        GeneralFilter::apply(c.preview, 26, 40);
        benchmark::DoNotOptimize(c.preview.constBits());
    }
}
BENCHMARK(BM_WholeFilterPass)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The filters window after a slider was released: files and the shadow and
// halo maps of unchanged settings are reused.
void BM_WindowPreviewAfterSlider(benchmark::State& state)
{
    const QImage b = base();
    const FilterSources src(sources().folder());
    FilterSettings s = FilterResults::resolve(settings(), src, true, "ec001");
    FilterResults computer;
    computer.compute(b, s, src, true);
    int v = 0;
    for (auto _ : state) {
        s.lights[0].value = 5 + (v++ % 10);
        const FilterResults::Computed c = computer.compute(b, s, src, true);
        benchmark::DoNotOptimize(c.preview.constBits());
    }
}
BENCHMARK(BM_WindowPreviewAfterSlider)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The full preview of a drawing with its stored results (what export,
// "ap.bmp" and qiro-cli render compose), against the same without filters.
Drawing& filteredDrawing()
{
    static std::unique_ptr<Drawing> d = [] {
        auto drawing = std::make_unique<Drawing>(kW, kH, Drawing::Kind::Shield);
        {
            DrawingChange change(*drawing, kStepChange, DrawingChange::Record::Silently);
            ImageLayer im;
            im.colour = base();
            im.opacity = OpacityMap(kH, kW, 100);
            im.name = "base";
            change->images.push_back(im);
            ImageLayer top;
            top.colour = newBitmap(kW, kH);
            top.opacity = OpacityMap(kH, kW, 0);
            top.name = "ecu";
            change->images.insert(change->images.begin(), top);
        }
        const FilterSources src(sources().folder());
        const FilterSettings s = FilterResults::resolve(settings(), src, true, "ec001");
        FilterResults computer;
        FilterResults::store(*drawing, computer.compute(base(), s, src, true), s, true);
        return drawing;
    }();
    return *d;
}

void BM_FullPreviewWithoutFilters(benchmark::State& state)
{
    Drawing& d = filteredDrawing();
    Compositor c;
    for (auto _ : state) {
        c.composeFullPreview(d, DisplayOptions{}, false, false);
        benchmark::DoNotOptimize(d.fullPreview.constBits());
    }
}
BENCHMARK(BM_FullPreviewWithoutFilters)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_FullPreviewWithFilters(benchmark::State& state)
{
    Drawing& d = filteredDrawing();
    ReliefSteps steps;
    Compositor c(steps);
    DisplayOptions o;
    o.generalFilterOn = true;
    o.filters3D = true;
    for (auto _ : state) {
        c.composeFullPreview(d, o, true, true);
        benchmark::DoNotOptimize(d.fullPreview.constBits());
    }
}
BENCHMARK(BM_FullPreviewWithFilters)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    // Pictures and windows need a platform, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The halo at width 8 alone scans the picture 64 times and the shadow at
    // distance 20 twenty times: the goal is about a hundred copies' worth
    // of scans of 1 to 2 bytes a pixel each.
    const std::string t1 = "/min_time:1.000", t2 = "/min_time:2.000";
    return bench::runWithRatios(
        argc, argv,
        {{"BM_WholeFilterPass" + t2, "BM_CopyPicture" + t1},
         {"BM_WindowPreviewAfterSlider" + t2, "BM_CopyPicture" + t1},
         {"BM_FullPreviewWithFilters" + t1, "BM_CopyPicture" + t1},
         {"BM_FullPreviewWithFilters" + t1, "BM_FullPreviewWithoutFilters" + t1}},
        4000);
}
