/*
 * Gives every relief step an empty body and keeps the steps in use in one function-local static,
 * created on first use as the do-nothing base; install swaps its argument into that slot and hands
 * the previous object back to the caller.
 */
#include "FilterSteps.h"

namespace qiro {

void FilterSteps::generalFilter(const Drawing&, CompositeBuffer&, int, int) {}
void FilterSteps::halo(const Drawing&, CompositeBuffer&) {}
void FilterSteps::shadow(const Drawing&, CompositeBuffer&) {}
void FilterSteps::light(const Drawing&, CompositeBuffer&) {}
void FilterSteps::texture(const Drawing&, CompositeBuffer&) {}
void FilterSteps::contour(const Drawing&, CompositeBuffer&) {}

namespace {
std::unique_ptr<FilterSteps>& slot()
{
    static std::unique_ptr<FilterSteps> steps = std::make_unique<FilterSteps>();
    return steps;
}
} // namespace

FilterSteps& FilterSteps::installed()
{
    return *slot();
}

std::unique_ptr<FilterSteps> FilterSteps::install(std::unique_ptr<FilterSteps> steps)
{
    // A null argument is replaced by a new base object, so the slot is never empty.
    if (!steps) steps = std::make_unique<FilterSteps>();
    std::swap(steps, slot());
    return steps;
}

} // namespace qiro
