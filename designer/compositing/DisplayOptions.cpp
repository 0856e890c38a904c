/*
 * Builds the fixed item lists of the division and application combos once, in function-local
 * statics, so every caller shares the same vectors; applicationPercent maps a combo index to its
 * percent.
 */
#include "DisplayOptions.h"

#include <cstddef>

namespace qiro {

const std::vector<int>& DisplayOptions::gridDivisionValues()
{
    static const std::vector<int> values = [] {
        std::vector<int> v;
        for (int n = 2; n <= 20; ++n)
            v.push_back(n);
        v.insert(v.end(), {26, 30, 40});
        return v;
    }();
    return values;
}

const std::vector<int>& DisplayOptions::applicationValues()
{
    static const std::vector<int> values = [] {
        std::vector<int> v;
        for (int p = 5; p <= 70; p += 5)
            v.push_back(p);
        for (int p = 80; p <= 95; p += 5)
            v.push_back(p);
        return v;
    }();
    return values;
}

int DisplayOptions::applicationPercent(int itemIndex)
{
    const auto& v = applicationValues();
    // Example: index 13 gives 70 and index 14 gives 80, skipping 75; index 18 or -1 gives -1.
    return itemIndex >= 0 && itemIndex < int(v.size()) ? v[std::size_t(itemIndex)] : -1;
}

} // namespace qiro
