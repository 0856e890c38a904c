/*
 * Gives a zoom index's factor in quarters, clamping the index to 1 … 12 first.
 */
#include "Zoom.h"

namespace keldoran {

int Zoom::quartersOf(int index)
{
    static constexpr int kQuarters[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 40, 48};
    if (index < kMin) index = kMin;
    if (index > kMax) index = kMax;
    return kQuarters[index - 1];
}

} // namespace keldoran
