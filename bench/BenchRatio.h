#pragma once
// Runs the registered benchmarks and prints, after the usual table, each
// measured figure as a ratio to its baseline (pairs given by name).

#include <benchmark/benchmark.h>

#ifdef QIRO_BENCH_LANGUAGE_TABLE
#include "LanguageTable.h"
#endif

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qiro::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean")
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Runs everything, then prints "measured / baseline = ratio (goal)" lines.
inline int runWithRatios(int argc, char** argv,
                         const std::vector<std::pair<std::string, std::string>>& pairs, double goal)
{
    benchmark::Initialize(&argc, argv);
#ifdef QIRO_BENCH_LANGUAGE_TABLE
    // Messages are looked up by the code under measure (window titles, status
    // texts); without the table each lookup would log a warning.
    if (!LanguageTable::global().load(QStringLiteral(QIRO_BENCH_LANGUAGE_TABLE)))
        std::fprintf(stderr, "the language table %s could not be read\n",
                     QIRO_BENCH_LANGUAGE_TABLE);
#endif
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (goal <= %.2f):\n", goal);
    for (const auto& [measured, baseline] : pairs) {
        auto m = reporter.times.find(measured), b = reporter.times.find(baseline);
        if (m == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
        std::printf("  %-40s / %-28s = %.2f\n", measured.c_str(), baseline.c_str(),
                    m->second / b->second);
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace qiro::bench
