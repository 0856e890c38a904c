// The registers index over 100,000 entries.
//
// The build (reading the packages, grouping, coding and writing the index
// files) has a budget of 5 seconds; a search of two words, a budget of
// 10 ms, and it is timed against `grep -c` of one of those words over a plain
// file of the same blazons. The memory the loaded index takes is printed
// from the process's resident size.
#include "BenchRatio.h"

#include "registers/RegisterIndex.h"

#include "Scrambler.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace qiro;

namespace {

// BM_Build checks the build report's entry count against this.
constexpr int kEntries = 100000;

// Writes the register input once: a synonym file, an empty INDC.txt, 100,000 scrambled entry lines
// under dessins/big, and the same blazons unscrambled for grep.
struct Sample {
    // Uses /dev/shm when it exists, a memory-backed filesystem on Linux, so building and grepping
    // touch no disk; otherwise the system temp folder. XXXXXX is QTemporaryDir's placeholder for a
    // unique suffix.
    QTemporaryDir dir{QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/qiro-bench-XXXXXX")
                                                : QDir::tempPath() + "/qiro-bench-XXXXXX"};
    QString dessins;
    QString plain;
    Sample()
    {
        dessins = dir.path() + "/dessins";
        plain = dir.path() + "/blazons.txt";
        QDir().mkpath(dessins + "/big");
        // A vocabulary of 3,000 words in 1,000 synonym groups of three.
        QStringList words, synonyms;
        for (int g = 0; g < 1000; ++g) {
            const QString stem = QStringLiteral("mot%1").arg(g);
            words << stem << stem + "s" << stem + "e";
            // Each synonym line holds the three forms of one stem, each ended by "$", scrambled
            // with the same Register positions as the entry lines.
            synonyms << Scrambler::scramble(stem + "$" + stem + "s$" + stem + "e$",
                                            Scrambler::Positions::Register);
        }
        // These four words are added after the groups, so words has 3,004 entries, and these four
        // belong to no synonym group.
        words << "lion"
              << "croix"
              << "azur"
              << "gueules";
        TextFile::writeLines(dessins + "/INDX.txt", synonyms);
        TextFile::writeLines(dessins + "/INDC.txt", {});
        QStringList lines, blazons;
        quint32 seed = 12345;
        // A linear congruential generator with a fixed seed, so every run produces the same
        // blazons. Arithmetic is modulo 2^32 through unsigned wrap-around.
        const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        for (int i = 0; i < kEntries; ++i) {
            QString blazon = QStringLiteral("D'azur");
            for (int k = 0; k < 10; ++k)
                blazon += QStringLiteral(" au ") + words[int((next() >> 8) % words.size())];
            blazons << blazon;
            // Tab-separated fields in which i gives each entry its own file and name; for example,
            // i = 7 gives big, 7.gif, Nom 7.
            lines << Scrambler::scramble(QStringLiteral("big\t%1.gif\tNom %1\tComposé\t").arg(i) +
                                             blazon,
                                         Scrambler::Positions::Register);
        }
        TextFile::writeLines(dessins + "/big/entries.txt", lines);
        TextFile::writeLines(plain, blazons);
    }
};

Sample& sample()
{
    static Sample s;
    return s;
}

// Returns the VmRSS value from /proc/self/status, in kB, or -1 when the file cannot be opened or
// has no such line. For "VmRSS:\t 5120 kB", mid(6) skips the label, trimming and splitting leave
// "5120".
long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void BM_Build(benchmark::State& state)
{
    // The same index object is rebuilt each round, three rounds in all.
    RegisterIndex index;
    for (auto _ : state) {
        const RegisterBuildReport r = index.build(sample().dessins);
        if (!r.ok || r.entries != kEntries) state.SkipWithError("build failed");
    }
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Load(benchmark::State& state)
{
    RegisterIndex index;
    for (auto _ : state)
        if (!index.load(sample().dessins)) state.SkipWithError("load failed");
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Search(benchmark::State& state)
{
    // Static, so the load happens once across all of this benchmark's runs; an entry count of zero
    // stands for "not loaded yet".
    static RegisterIndex index;
    if (index.entryCount() == 0) index.load(sample().dessins);
    std::size_t found = 0;
    for (auto _ : state)
        found += index.search(QStringLiteral("mot17s lion")).size();
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_Search)->Unit(benchmark::kMicrosecond);

// The worst case: words that every entry holds (the longest posting lists).
void BM_SearchCommon(benchmark::State& state)
{
    // A separate static from BM_Search's, so this one loads its own copy once.
    static RegisterIndex index;
    if (index.entryCount() == 0) index.load(sample().dessins);
    std::size_t found = 0;
    for (auto _ : state)
        found += index.search(QStringLiteral("azur gueules")).size();
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_SearchCommon)->Unit(benchmark::kMicrosecond);

void BM_GrepCount(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess p;
        // grep -c prints the number of matching lines. The output is never read; only the
        // process's run time counts.
        p.start(QStringLiteral("grep"),
                {QStringLiteral("-c"), QStringLiteral("mot17s"), sample().plain});
        p.waitForFinished();
    }
}
// Fixed at 50 rounds, because each round starts a new process.
BENCHMARK(BM_GrepCount)->Unit(benchmark::kMicrosecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The sample is written before the first resident reading, so generating it does not count as
    // index memory.
    sample();
    const long before = residentKb();
    {
        RegisterIndex index;
        index.load(sample().dessins);
        if (index.entryCount() == 0) {
            RegisterIndex built;
            built.build(sample().dessins);
        }
    }
    RegisterIndex index;
    index.load(sample().dessins);
    // The growth in kB between the two readings, divided by 1024 to print whole MB.
    const long after = residentKb();
    std::printf("index of %d entries in memory: about %ld MB (resident size growth)\n",
                index.entryCount(), (after - before) / 1024);
    // Both searches are paired with the grep baseline by its full name, with the "/iterations:50"
    // suffix.
    return bench::runWithRatios(argc, argv,
                                {{"BM_Search", "BM_GrepCount/iterations:50"},
                                 {"BM_SearchCommon", "BM_GrepCount/iterations:50"}},
                                1.0);
}
