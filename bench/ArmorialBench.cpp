// Loading and sorting an armorial of a region.
//
// An armorial of 100,000 records is loaded (read, decoded, validity test,
// records built) and sorted by each of the three orders, against splitting
// the same file into lines and sorting the names with std::sort: the goal
// is a ratio of at most 3 for each order.
#include "BenchRatio.h"

#include "armorial/Armorial.h"

#include "TextCodec.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace qiro;

namespace {

constexpr int kRecords = 100000;
const QChar kSeparator = ArmorialFile::kDefaultSeparator;

const char* const kFamilies[] = {"de Rohan",     "Le Gonidec",      "de Kergariou", "Du Guesclin",
                                 "de Coëtlogon", "Le Borgne",       "de Quélen",    "Tréouret",
                                 "de Lannion",   "abbaye de Bégard"};
const char* const kBlazons[] = {
    "D'hermine plain",
    "De gueules à neuf macles d'or, 3, 3 et 3",
    "D'argent à l'aigle éployée de sable, becquée et membrée de gueules",
    "D'azur au château d'or maçonné de sable",
    "Fascé d'argent et de gueules de six pièces",
    "D'or à la croix engrêlée de sable",
};

struct File {
    QTemporaryDir dir{QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/qiro-bench-XXXXXX")
                                                : QDir::tempPath() + "/qiro-bench-XXXXXX"};
    QString path;
    File()
    {
        path = dir.path() + "/Bretagne.txt";
        QStringList lines;
        lines.reserve(kRecords);
        // Ranks in a shuffled order, names and blazons with many ties.
        for (int i = 0; i < kRecords; ++i) {
            const int rank = int((qint64(i) * 7919) % kRecords) + 1;
            lines << QStringLiteral("%1¤%2 %3¤seigneur de %4¤réf. %5¤%6")
                         .arg(rank)
                         .arg(QString::fromUtf8(kFamilies[(i * 31) % 10]))
                         .arg((i * 17) % 4999)
                         .arg(i % 997)
                         .arg(i)
                         .arg(QString::fromUtf8(kBlazons[(i * 13) % 6]));
        }
        TextFile::writeLines(path, lines);
    }
};

File& file()
{
    static File f;
    return f;
}

void loadAndSort(benchmark::State& state, Armorial::SortOrder order)
{
    const QString path = file().path;
    for (auto _ : state) {
        Armorial a;
        if (!a.load(path, kSeparator)) state.SkipWithError("not loaded");
        a.sort(order);
        benchmark::DoNotOptimize(a.records().constData());
    }
}

void BM_LoadSortRank(benchmark::State& s)
{
    loadAndSort(s, Armorial::SortOrder::Rank);
}
void BM_LoadSortName(benchmark::State& s)
{
    loadAndSort(s, Armorial::SortOrder::Name);
}
void BM_LoadSortBlazon(benchmark::State& s)
{
    loadAndSort(s, Armorial::SortOrder::Blazon);
}

// The baseline: the file read and decoded, split into lines, the name of
// each line taken and the names sorted with std::sort.
void BM_SplitLinesSortNames(benchmark::State& state)
{
    const QString path = file().path;
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QStringList lines = TextFile::splitLines(TextCodec::decode(f.readAll()));
        QStringList names;
        names.reserve(lines.size());
        for (const QString& l : lines) {
            const qsizetype from = l.indexOf(kSeparator) + 1;
            names << l.mid(from, l.indexOf(kSeparator, from) - from);
        }
        std::sort(names.begin(), names.end());
        benchmark::DoNotOptimize(names.constData());
    }
}

BENCHMARK(BM_SplitLinesSortNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSortRank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSortName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSortBlazon)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The file is written before any run, so that no run counts its making
    // (under callgrind, a run's instructions are then its own).
    file();
    return bench::runWithRatios(argc, argv,
                                {{"BM_LoadSortRank", "BM_SplitLinesSortNames"},
                                 {"BM_LoadSortName", "BM_SplitLinesSortNames"},
                                 {"BM_LoadSortBlazon", "BM_SplitLinesSortNames"}},
                                3.0);
}
