#include "RowBands.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace qiro {

namespace {

std::atomic<int> threadLimit{0};

// Below this many pixels the threads cost more than they save.
constexpr std::int64_t kParallelFrom = 256 * 1024;

} // namespace

void setRowBandThreadLimit(int threads)
{
    threadLimit.store(std::max(0, threads));
}

void forRowBands(int rows, std::int64_t pixels, const std::function<void(int, int)>& band)
{
    unsigned n = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    if (const int limit = threadLimit.load(); limit > 0) n = std::min(n, unsigned(limit));
    if (n < 2 || pixels < kParallelFrom || rows < int(2 * n)) {
        band(0, rows);
        return;
    }
    const int per = (rows + int(n) - 1) / int(n);
    std::vector<std::thread> threads;
    threads.reserve(n - 1);
    int done = per; // the threads take the bands after the first
    try {
        for (; done < rows; done += per) {
            const int a = done, b = std::min(rows, done + per);
            threads.emplace_back([&band, a, b] { band(a, b); });
        }
    } catch (...) {
        // No more threads: the calling thread does the rest.
    }
    band(0, std::min(rows, per));
    if (done < rows) band(done, rows);
    for (std::thread& t : threads)
        t.join();
}

} // namespace qiro
