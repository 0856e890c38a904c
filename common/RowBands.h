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

// At most this many threads (0, the default: one a processor, up to 8).
// Every limit gives the same bytes; the setting is for measurements and tests.
void setRowBandThreadLimit(int threads);

} // namespace qiro
