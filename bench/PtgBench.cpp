// Saving and reopening a 20-layer drawing against "zip -1" of the same member
// files, in the same run.
#include "BenchDrawing.h"
#include "BenchRatio.h"

#include "document/OpenDrawings.h"
#include "ptg/PtgReader.h"
#include "ptg/PtgWriter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

using namespace qiro;

namespace {

struct Setup {
    QTemporaryDir dir;
    std::unique_ptr<Drawing> d;
    // Members are built in the order declared, so dir exists before the constructor body uses its
    // path, and it is destroyed last, after the drawing has gone.
    QString file;
    QStringList memberFiles;
    Setup()
    {
        file = dir.path() + "/Bench.ptg";
        d = bench::layeredDrawing(dir.path() + "/temp/", file);
        d->documentFile = file;
        // A first save puts every member file in the working folder.
        PtgWriter::write(*d, DisplayOptions(), true);
        // entryList(QDir::Files) lists only plain files, not subfolders. These full paths are what
        // BM_Zip1 hands to zip.
        const QDir wf(d->workingFolder);
        for (const QString& name : wf.entryList(QDir::Files))
            memberFiles << wf.filePath(name);
    }
};

// A function-local static, built on the first call; main calls it before any benchmark runs.
Setup& setup()
{
    static Setup s;
    return s;
}

void BM_Zip1(benchmark::State& state)
{
    Setup& s = setup();
    const QString out = s.dir.path() + "/baseline.zip";
    for (auto _ : state) {
        QFile::remove(out);
        QProcess zip;
        // -1 is zip's fastest deflate level, -q silences it, and -j stores each member under its
        // bare name. Removing out first makes every round create a new archive rather than update
        // the last one.
        zip.start("zip", QStringList{"-1", "-q", "-j", out} + s.memberFiles);
        // waitForFinished(-1) waits with no timeout. A process that fails to start or exits
        // non-zero skips the benchmark.
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0) state.SkipWithError("zip failed");
    }
    // The size of the archive left by the last round, in MiB (1 << 20 bytes), to compare with
    // BM_Save's counter.
    state.counters["MB"] = double(QFile(out).size()) / (1 << 20);
}
// A fixed count of five rounds; Google Benchmark then appends "/iterations:5" to the reported
// name, which main's pairs use.
BENCHMARK(BM_Zip1)->Unit(benchmark::kMillisecond)->Iterations(5);

// Saving over the drawing's own file: unchanged members are taken from it.
void BM_SaveAndReopen(benchmark::State& state)
{
    Setup& s = setup();
    const QString temp = s.dir.path() + "/reopen/";
    for (auto _ : state) {
        s.d->markUnsaved();
        const DocumentStatus saved = PtgWriter::write(*s.d, DisplayOptions(), true);
        // Reopens into its own folder, apart from the drawing's working folder; a null r.drawing
        // means the read failed.
        auto r = PtgReader::read(s.file, temp);
        if (!saved || !r.drawing) state.SkipWithError("save or reopen failed");
    }
}
BENCHMARK(BM_SaveAndReopen)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every member compressed: no earlier file to take unchanged members from
// (the first save of a drawing, or "Enregistrer sous" a new name).
void BM_SaveFreshAndReopen(benchmark::State& state)
{
    Setup& s = setup();
    const QString temp = s.dir.path() + "/reopen/";
    for (auto _ : state) {
        // Removed each round; otherwise every round after the first would find the file the
        // previous round wrote.
        QFile::remove(s.file);
        s.d->markUnsaved();
        const DocumentStatus saved = PtgWriter::write(*s.d, DisplayOptions(), true);
        auto r = PtgReader::read(s.file, temp);
        if (!saved || !r.drawing) state.SkipWithError("save or reopen failed");
    }
}
BENCHMARK(BM_SaveFreshAndReopen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveFresh(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        QFile::remove(s.file);
        if (!PtgWriter::write(*s.d, DisplayOptions(), true)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveFresh)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Save(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        // No removal here, so this writes over whatever file the earlier benchmarks or Setup's
        // first save left at s.file.
        if (!PtgWriter::write(*s.d, DisplayOptions(), true)) state.SkipWithError("save failed");
    }
    // The saved file's size in MiB, matching BM_Zip1's counter.
    state.counters["MB"] = double(QFile(s.file).size()) / (1 << 20);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Reopen(benchmark::State& state)
{
    Setup& s = setup();
    const QString temp = s.dir.path() + "/reopen/";
    for (auto _ : state) {
        // Reads the file last written, which is the one BM_Save leaves when the benchmarks run in
        // registration order.
        auto r = PtgReader::read(s.file, temp);
        if (!r.drawing) state.SkipWithError("reopen failed");
    }
}
BENCHMARK(BM_Reopen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Unlike a check-then-set, this always forces the offscreen platform, so QGuiApplication
    // starts without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Builds the drawing, does the first save and lists the members before anything is timed.
    setup();
    // Every benchmark is paired with BM_Zip1 by its full reported name, including the
    // "/iterations:5" suffix.
    return bench::runWithRatios(argc, argv,
                                {{"BM_SaveFreshAndReopen/iterations:5", "BM_Zip1/iterations:5"},
                                 {"BM_SaveFresh/iterations:5", "BM_Zip1/iterations:5"},
                                 {"BM_SaveAndReopen/iterations:5", "BM_Zip1/iterations:5"},
                                 {"BM_Save/iterations:5", "BM_Zip1/iterations:5"},
                                 {"BM_Reopen/iterations:5", "BM_Zip1/iterations:5"}},
                                1.5);
}
