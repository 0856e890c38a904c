// Showing an element list of 40 entries in the miniatures window (read from
// the display archive, decoded in memory, thumbnails placed) against
// decoding the same GIF files with giflib alone; the reading of the archive
// and the decoding alone are measured too, to show where the time goes.
// Browsing a folder of 500 pictures whose miniature archive is up to date
// (the library panel of the miniatures window, the drawing browser's image
// mode) against decoding the 500 stored miniatures alone, one after another.
#include "BenchRatio.h"

#include "libraries/ElementArchive.h"
#include "libraries/ElementImage.h"
#include "libraries/MiniatureArchive.h"
#include "libraries/ui/DrawingBrowser.h"
#include "libraries/ui/MiniaturesWindow.h"
#include "shell/Paths.h"

#include "LanguageTable.h"
#include "Pictures.h"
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
        benchmark::DoNotOptimize(
            ElementArchive::pictures(Paths::global().plusDisplay() + "ecus.zip"));
}
BENCHMARK(BM_ArchivePictures)->Unit(benchmark::kMillisecond);

// A window of type W shown at the given size, made once per type.
template <typename W> W* shownOnce(QSize size)
{
    static W* w = [size] {
        auto* made = new W;
        made->resize(size);
        made->show();
        QApplication::processEvents();
        return made;
    }();
    return w;
}

void BM_ShowElementList(benchmark::State& state)
{
    fixture();
    MiniaturesWindow* w = shownOnce<MiniaturesWindow>({420, 600});
    for (auto _ : state) {
        w->showList(ListKind::Shields);
        if (w->thumbnailCount() != kEntries) state.SkipWithError("entries missing");
    }
}
BENCHMARK(BM_ShowElementList)->Unit(benchmark::kMillisecond);

constexpr int kPictures = 500;
const char* const kMasks = "*.png;*.jpg;*.gif;*.bmp";

// A folder of 500 pictures with its miniature archive, made once.
struct PictureFolder {
    QTemporaryDir dir;
    std::vector<QByteArray> miniatures; // the stored members, as read
    PictureFolder()
    {
        // The image-file masks of the library panel.
        QStringList lines(399);
        lines[398] = kMasks;
        LanguageTable::global().setLines(lines);
        for (int n = 0; n < kPictures; ++n) {
            QImage img(160 + n % 50, 120 + n % 70, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(n % 360, 200, 220));
            Pictures::save(img, dir.filePath(QString("pic%1.png").arg(n, 3, 10, QChar('0'))));
        }
        MiniatureArchive::create(dir.path(), kMasks);
        ZipArchive zip(MiniatureArchive::archiveOf(dir.path()));
        const auto entries = zip.entries();
        for (const ZipEntry& e : entries.value_or(std::vector<ZipEntry>()))
            miniatures.push_back(zip.read(e.name).value_or(QByteArray()));
    }
};

PictureFolder& pictureFolder()
{
    static PictureFolder f;
    return f;
}

void BM_DecodeMiniatures(benchmark::State& state)
{
    PictureFolder& f = pictureFolder();
    for (auto _ : state)
        for (const QByteArray& m : f.miniatures)
            benchmark::DoNotOptimize(Pictures::decodeBmp(m));
}
BENCHMARK(BM_DecodeMiniatures)->Unit(benchmark::kMillisecond);

void BM_BrowseLibraryFolder(benchmark::State& state)
{
    PictureFolder& f = pictureFolder();
    MiniaturesWindow* w = shownOnce<MiniaturesWindow>({420, 600});
    for (auto _ : state) {
        w->browseFolder(f.dir.path());
        if (w->thumbnailCount() != kPictures) state.SkipWithError("pictures missing");
    }
}
BENCHMARK(BM_BrowseLibraryFolder)->Unit(benchmark::kMillisecond);

void BM_BrowserImageFolder(benchmark::State& state)
{
    PictureFolder& f = pictureFolder();
    DrawingBrowser* b = shownOnce<DrawingBrowser>({900, 700});
    DrawingBrowser::Mode mode;
    mode.kind = DrawingBrowser::Kind::Images;
    mode.folder = f.dir.path();
    mode.mask = kMasks;
    b->setMode(mode);
    for (auto _ : state) {
        b->showFolder(f.dir.path());
        if (b->files().size() != kPictures) state.SkipWithError("pictures missing");
    }
}
BENCHMARK(BM_BrowserImageFolder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Pictures and windows need a platform, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runWithRatios(argc, argv,
                                {{"BM_ShowElementList", "BM_GiflibDecode"},
                                 {"BM_ArchivePictures", "BM_GiflibDecode"},
                                 {"BM_ElementDecode", "BM_GiflibDecode"},
                                 {"BM_BrowseLibraryFolder", "BM_DecodeMiniatures"},
                                 {"BM_BrowserImageFolder", "BM_DecodeMiniatures"}},
                                1.5);
}
