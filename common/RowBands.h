#pragma once
// Pixel loops over many rows split them into bands of rows, one a thread,
// when the result does not depend on the split (every band touches only its
// own rows).

#include <cstdint>
#include <functional>

namespace qiro {

// Runs band(first, end) over [0, rows): on several threads when pixels (the
// work's size) is large enough to pay for them, otherwise once on the
// calling thread, which always takes the first band.
void forRowBands(int rows, std::int64_t pixels, const std::function<void(int, int)>& band);

// Runs row(y) for every row of [0, rows), the rows split into bands as
// forRowBands splits them.
template <typename Row> void forEachRow(int rows, std::int64_t pixels, Row row)
{
    forRowBands(rows, pixels, [&row](int first, int end) {
        for (int y = first; y < end; ++y)
            row(y);
    });
}

// At most this many threads (0, the default: one a processor, up to 8).
// Every limit gives the same bytes; the setting is for measurements and tests.
void setRowBandThreadLimit(int threads);

} // namespace qiro
