// Export and batch output.
//
// 1. The extraction macro over a folder of drawings against its baseline,
//    reading and decoding the same full previews (Google Benchmark).
// 2. "qiro-cli render" of a 20-layer 840 x 1080 drawing, timed as a whole
//    process, against ImageMagick flattening the same 20 layers (and the
//    shield image) from uncompressed RGBA files:
//        convert l*.pam -background white -flatten out.bmp
//    Both run alternately in the same run; medians and peak memory are
//    compared. Skipped when "convert" or GNU time is not installed.
// 3. "qiro-cli print" of the same drawing to a PDF page at the default size,
//    whole process, against "qiro-cli render" of it to a PNG picture, run
//    alternately; the goal is at most twice the time.
#include "BenchDrawing.h"
#include "BenchRatio.h"

#include "output/DrawingMacros.h"
#include "ptg/PtgWriter.h"

#include "Pictures.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using namespace qiro;

namespace {

constexpr int kDrawings = 8;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Writes the bench drawing once and copies it kDrawings times.
QString drawings()
{
    static QString path;
    if (!path.isEmpty()) return path;
    path = folder().path() + "/dessins";
    QDir().mkpath(path);
    auto d = bench::layeredDrawing(folder().path() + "/temp/", path + "/arms0.ptg");
    // Each file under its own name, its members named after it.
    for (int i = kDrawings - 1; i >= 0; --i) {
        d->filePath = d->documentFile = path + QStringLiteral("/arms%1.ptg").arg(i);
        if (!PtgWriter::write(*d, DisplayOptions(), true)) std::abort();
    }
    // The layers as uncompressed RGBA files for ImageMagick, bottom first:
    // images 1..last, then image 0 (composited last).
    for (int i = 1; i <= d->lastIndex() + 1; ++i) {
        const ImageLayer& im = d->image(i <= d->lastIndex() ? i : 0);
        QByteArray pam = QStringLiteral("P7\nWIDTH %1\nHEIGHT %2\nDEPTH 4\nMAXVAL 255\n"
                                        "TUPLTYPE RGB_ALPHA\nENDHDR\n")
                             .arg(im.colour.width())
                             .arg(im.colour.height())
                             .toLatin1();
        for (int y = 0; y < im.colour.height(); ++y) {
            const uchar* row = im.colour.constScanLine(y);
            const quint8* m = im.opacity.row(y);
            for (int x = 0; x < im.colour.width(); ++x) {
                const char px[4] = {char(row[3 * x + 2]), char(row[3 * x + 1]), char(row[3 * x]),
                                    char((m[x] * 255 + 50) / 100)};
                pam.append(px, 4);
            }
        }
        QFile f(folder().path() + QStringLiteral("/l%1.pam").arg(i, 2, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly) || f.write(pam) != pam.size()) std::abort();
    }
    return path;
}

void BM_ExtractRun(benchmark::State& state)
{
    const QStringList files = DrawingMacros::drawingsIn(drawings());
    const QString dest = folder().path() + "/images";
    QDir().mkpath(dest);
    ExportSettings s;
    s.current = {840, 1080};
    s.output = {420, 540};
    s.percent = "50";
    s.format = ExportFormat::Jpeg;
    for (auto _ : state)
        for (const QString& f : files)
            if (DrawingMacros::extract(f, dest, s).kind != MacroOutcome::Kind::Processed)
                state.SkipWithError("extract failed");
}
BENCHMARK(BM_ExtractRun)->Unit(benchmark::kMillisecond);

// Baseline: reading and decoding the same previews, nothing written.
void BM_ReadPreviews(benchmark::State& state)
{
    const QStringList files = DrawingMacros::drawingsIn(drawings());
    for (auto _ : state)
        for (const QString& f : files) {
            ZipArchive zip(f);
            const auto bytes = zip.read(Drawing::baseNameOf(f) + "ap.bmp");
            benchmark::DoNotOptimize(Pictures::decodeBmp(bytes.value_or(QByteArray())));
        }
}
BENCHMARK(BM_ReadPreviews)->Unit(benchmark::kMillisecond);

struct Process {
    double seconds = 0;
    long peakKb = 0;
    bool ok = false;
};

// Runs args under GNU time, which reports the elapsed time and the peak
// resident memory of that process alone (a process started from this one
// would be charged with this one's memory).
Process runProcess(std::vector<std::string> args)
{
    const std::string report = folder().path().toStdString() + "/time.txt";
    args.insert(args.begin(), {"/usr/bin/time", "-f", "%e %M", "-o", report});
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Process p;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return p;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    p.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    p.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    QFile f(QString::fromStdString(report));
    if (f.open(QIODevice::ReadOnly)) p.peakKb = f.readAll().split(' ').value(1).trimmed().toLong();
    posix_spawn_file_actions_destroy(&actions);
    return p;
}

void compareWithImageMagick()
{
    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty() || !QFile::exists("/usr/bin/time")) {
        std::printf("\nImageMagick's convert or GNU time not found: render comparison skipped.\n");
        return;
    }
    drawings();
    const std::string dir = folder().path().toStdString();
    std::vector<std::string> layers;
    for (const QString& n : QDir(folder().path()).entryList({"l*.pam"}, QDir::Files, QDir::Name))
        layers.push_back(dir + "/" + n.toStdString());
    std::vector<std::string> im = {convert.toStdString()};
    im.insert(im.end(), layers.begin(), layers.end());
    for (const char* a : {"-background", "white", "-flatten"})
        im.push_back(a);
    im.push_back(dir + "/im.bmp");
    const std::vector<std::string> qiro = {
        QIRO_CLI, "render", "--program-folder", dir, dir + "/dessins/arms0.ptg", dir + "/qiro.bmp"};
    std::vector<double> tq, ti;
    long mq = 0, mi = 0;
    for (int i = 0; i < 7; ++i) {
        const Process a = runProcess(qiro), b = runProcess(im);
        if (!a.ok || !b.ok) {
            std::printf("\nrender comparison failed (qiro %d, convert %d)\n", a.ok, b.ok);
            return;
        }
        tq.push_back(a.seconds);
        ti.push_back(b.seconds);
        mq = std::max(mq, a.peakKb);
        mi = std::max(mi, b.peakKb);
    }
    std::sort(tq.begin(), tq.end());
    std::sort(ti.begin(), ti.end());
    std::printf("\nqiro-cli render vs convert -flatten, %zu layers of 840 x 1080, median of 7:\n",
                layers.size());
    std::printf("  qiro-cli render  %.3f s, peak %ld KB\n", tq[3], mq);
    std::printf("  convert          %.3f s, peak %ld KB\n", ti[3], mi);
    std::printf("  time ratio %.2f (goal <= 0.60), memory ratio %.2f (goal <= 1.00)\n",
                tq[3] / ti[3], double(mq) / double(mi));
}

void comparePrintWithRender()
{
    if (!QFile::exists("/usr/bin/time")) {
        std::printf("\nGNU time not found: print comparison skipped.\n");
        return;
    }
    drawings();
    const std::string dir = folder().path().toStdString();
    const std::string in = dir + "/dessins/arms0.ptg";
    const std::vector<std::string> print = {QIRO_CLI, "print", "--program-folder",
                                            dir,      in,      dir + "/page.pdf"};
    const std::vector<std::string> render = {QIRO_CLI, "render", "--program-folder",
                                             dir,      in,       dir + "/arms.png"};
    std::vector<double> tp, tr;
    long mp = 0, mr = 0;
    for (int i = 0; i < 7; ++i) {
        const Process a = runProcess(print), b = runProcess(render);
        if (!a.ok || !b.ok) {
            std::printf("\nprint comparison failed (print %d, render %d)\n", a.ok, b.ok);
            return;
        }
        tp.push_back(a.seconds);
        tr.push_back(b.seconds);
        mp = std::max(mp, a.peakKb);
        mr = std::max(mr, b.peakKb);
    }
    std::sort(tp.begin(), tp.end());
    std::sort(tr.begin(), tr.end());
    std::printf("\nqiro-cli print (A4 PDF, default size) vs render (PNG), 20 layers of 840 x 1080, "
                "median of 7:\n");
    std::printf("  qiro-cli print   %.3f s, peak %ld KB\n", tp[3], mp);
    std::printf("  qiro-cli render  %.3f s, peak %ld KB\n", tr[3], mr);
    std::printf("  time ratio %.2f (goal <= 2.00), memory ratio %.2f\n", tp[3] / tr[3],
                double(mp) / double(mr));
}

} // namespace

int main(int argc, char** argv)
{
    const int code = bench::runWithRatios(argc, argv, {{"BM_ExtractRun", "BM_ReadPreviews"}}, 3.0);
    compareWithImageMagick();
    comparePrintWithRender();
    return code;
}
