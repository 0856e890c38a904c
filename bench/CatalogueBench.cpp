// The element catalogue's first installation and the opening of its charge
// lists, for two builds of its data package measured in the same run: the
// package of today (TODAY_DIR/ezxelem.zip) and a new one (NEW_DIR/ezxelem.zip).
//
//   bench_catalogue TODAY_DIR NEW_DIR [benchmark options]
//
// Installing is what the first start does with the package (extracted into
// an empty program folder); opening the lists reads and decodes every entry
// of every charge element's display archive, as the miniatures window does
// when each of them is shown. Ratios: new / today.
#include "BenchRatio.h"

#include "libraries/ElementArchive.h"
#include "libraries/ElementCatalogue.h"
#include "shell/DataPackages.h"
#include "shell/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace qiro;

namespace {

QString packages[2]; // today, new

// An empty program folder holding only the package.
struct Folder {
    QTemporaryDir dir;
    explicit Folder(int which)
    {
        QFile::copy(packages[which] + "/ezxelem.zip", dir.filePath("ezxelem.zip"));
    }
};

void BM_Install(benchmark::State& state)
{
    const int which = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder(which);
        state.ResumeTiming();
        const auto failures = DataPackages::installProgramPackages(Paths(folder.dir.path()));
        if (!failures.isEmpty()) state.SkipWithError("the package did not install");
    }
}
BENCHMARK(BM_Install)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// One installed folder of each package, kept for the list openings.
const QString& installed(int which)
{
    static Folder* folders[2] = {nullptr, nullptr};
    static QString paths[2];
    if (!folders[which]) {
        folders[which] = new Folder(which);
        DataPackages::installProgramPackages(Paths(folders[which]->dir.path()));
        paths[which] = folders[which]->dir.path();
    }
    return paths[which];
}

void BM_OpenChargeLists(benchmark::State& state)
{
    const int which = int(state.range(0));
    const Paths paths(installed(which));
    // The two charge families may share a folder: each list is opened once.
    QStringList archives;
    for (const char family : {'m', 'a'}) {
        const QString folder = paths.plusDisplay() + ElementCatalogue::folderOf(QChar(family));
        for (const QString& f : QDir(folder).entryList({"*.zip"}, QDir::Files, QDir::Name))
            if (!archives.contains(folder + f)) archives << folder + f;
    }
    qint64 entries = 0;
    for (auto _ : state) {
        entries = 0;
        for (const QString& a : archives)
            if (const auto pictures = ElementArchive::pictures(a)) entries += pictures->size();
    }
    state.counters["lists"] = double(archives.size());
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_OpenChargeLists)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_catalogue TODAY_DIR NEW_DIR [benchmark options]\n");
        return 2;
    }
    packages[0] = QString::fromLocal8Bit(argv[1]);
    packages[1] = QString::fromLocal8Bit(argv[2]);
    argc -= 2;
    for (int i = 1; i < argc; ++i)
        argv[i] = argv[i + 2];
    return bench::runWithRatios(argc, argv,
                                {{"BM_Install/1/iterations:3", "BM_Install/0/iterations:3"},
                                 {"BM_OpenChargeLists/1", "BM_OpenChargeLists/0"}},
                                1.5);
}
