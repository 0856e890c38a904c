// Showing an element list of 40 entries in the miniatures window (read from
// the display archive, decoded in memory, thumbnails placed) against
// decoding the same GIF files with giflib alone; the reading of the archive
// and the decoding alone are measured too, to show where the time goes.
#include "BenchRatio.h"

#include "libraries/ElementArchive.h"
#include "libraries/ElementImage.h"
#include "libraries/ui/MiniaturesWindow.h"
#include "shell/Paths.h"

#include "ZipArchive.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <gif_lib.h>

#include <cstring>
#include <vector>

using namespace qiro;

namespace {

constexpr int kEntries = 40;

// An element of a few colours on the red key, as the display archives hold.
QImage element(int n)
{
    QImage img(180, 220, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::black, 3));
    p.drawEllipse(QRect(10 + n % 7, 10, 160 - n % 11, 200));
    p.drawRect(QRect(40, 30 + n % 13, 100, 60));
    return img;
}

struct Fixture {
    QTemporaryDir dir;
    std::vector<QByteArray> gifs; // the same pictures as plain GIF files
    Fixture()
    {
        Paths::global() = Paths(dir.path());
        QDir().mkpath(Paths::global().plusDisplay());
        ZipArchive zip(Paths::global().plusDisplay() + "ecus.zip");
        for (int n = 0; n < kEntries; ++n) {
            const QByteArray stored = ElementImage::encode(element(n), "e0001");
            zip.addData(QString("e00010%1_Ecu %1.gif").arg(n, 2, 10, QChar('0')), stored);
            gifs.push_back("GIF89a" + stored.mid(ElementImage::kHeaderSize));
        }
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

struct Reader {
    const QByteArray* data;
    int at = 0;
};

int readGif(GifFileType* gif, GifByteType* out, int size)
{
    auto* r = static_cast<Reader*>(gif->UserData);
    const int n = std::min(size, int(r->data->size()) - r->at);
    std::memcpy(out, r->data->constData() + r->at, size_t(n));
    r->at += n;
    return n;
}

void BM_GiflibDecode(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        for (const QByteArray& g : f.gifs) {
            Reader r{&g};
            int error = 0;
            GifFileType* gif = DGifOpen(&r, readGif, &error);
            if (!gif) state.SkipWithError("giflib refused a picture");
            DGifSlurp(gif);
            benchmark::DoNotOptimize(gif->SavedImages);
            DGifCloseFile(gif, &error);
        }
    }
}
BENCHMARK(BM_GiflibDecode)->Unit(benchmark::kMillisecond);

void BM_ElementDecode(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        for (const QByteArray& g : f.gifs) {
            QByteArray stored = QByteArray(ElementImage::kHeaderSize, 'x') + g.mid(6);
            benchmark::DoNotOptimize(ElementImage::decode(stored));
        }
}
BENCHMARK(BM_ElementDecode)->Unit(benchmark::kMillisecond);

void BM_ArchivePictures(benchmark::State& state)
{
    fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(ElementArchive::pictures(Paths::global().plusDisplay() + "ecus.zip"));
}
BENCHMARK(BM_ArchivePictures)->Unit(benchmark::kMillisecond);

void BM_ShowElementList(benchmark::State& state)
{
    fixture();
    static MiniaturesWindow* w = [] {
        auto* m = new MiniaturesWindow;
        m->resize(420, 600);
        m->show();
        QApplication::processEvents();
        return m;
    }();
    for (auto _ : state) {
        w->showList(ListKind::Shields);
        if (w->thumbnailCount() != kEntries) state.SkipWithError("entries missing");
    }
}
BENCHMARK(BM_ShowElementList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::runWithRatios(argc, argv, {{"BM_ShowElementList", "BM_GiflibDecode"},
                                           {"BM_ArchivePictures", "BM_GiflibDecode"},
                                           {"BM_ElementDecode", "BM_GiflibDecode"}}, 1.5);
}
