#include "FilterSteps.h"

namespace qiro {

void FilterSteps::generalFilter(const Drawing&, Imfd&, int, int) {}
void FilterSteps::halo(const Drawing&, Imfd&) {}
void FilterSteps::shadow(const Drawing&, Imfd&) {}
void FilterSteps::light(const Drawing&, Imfd&) {}
void FilterSteps::texture(const Drawing&, Imfd&) {}
void FilterSteps::contour(const Drawing&, Imfd&) {}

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
    if (!steps) steps = std::make_unique<FilterSteps>();
    std::swap(steps, slot());
    return steps;
}

} // namespace qiro
