/*
 * Forwards each relief step of compositing to ReliefOperations, which lays the drawing's stored
 * filter result for that step over the buffer's pixels in place. The general filter step instead
 * hands the pixels to GeneralFilter with the profile and percent it receives. installForThisRun
 * registers one ReliefSteps with FilterSteps, so compositions only show the stored results once it
 * has run.
 */
#include "ReliefSteps.h"

#include "FilterResults.h"
#include "GeneralFilter.h"
#include "ReliefOperations.h"

namespace qiro {

void ReliefSteps::generalFilter(const Drawing&, CompositeBuffer& buffer, int profile, int percent)
{
    GeneralFilter::apply(buffer.pixels, profile, percent);
}

void ReliefSteps::halo(const Drawing& d, CompositeBuffer& buffer)
{
    ReliefOperations::applyHalo(d.filterResults()[FilterResults::kHalo], buffer.pixels);
}

void ReliefSteps::shadow(const Drawing& d, CompositeBuffer& buffer)
{
    const QImage& map = d.filterResults()[FilterResults::kShadow];
    // A degressive shadow is laid with the halo operation, which takes no intensity: the loss is
    // not scaled by i / 10, so shadowIntensity only matters for a plain shadow.
    if (d.content().degressive)
        ReliefOperations::applyHalo(map, buffer.pixels);
    else
        ReliefOperations::applyShadow(d.content().shadowIntensity, map, buffer.pixels);
}

void ReliefSteps::light(const Drawing& d, CompositeBuffer& buffer)
{
    ReliefOperations::applyLight(d.content().lightStrength,
                                 d.filterResults()[FilterResults::kLight], buffer.pixels);
}

void ReliefSteps::texture(const Drawing& d, CompositeBuffer& buffer)
{
    // A negative textureIndex means no texture was chosen, and the buffer is left as it is.
    if (d.content().textureIndex < 0) return;
    ReliefOperations::applyTexture(d.content().textureIntensity,
                                   d.filterResults()[FilterResults::kTexture], buffer.pixels);
}

void ReliefSteps::contour(const Drawing& d, CompositeBuffer& buffer)
{
    ReliefOperations::applyContour(d.filterResults()[FilterResults::kContour], buffer.pixels);
}

void ReliefSteps::installForThisRun()
{
    FilterSteps::install(std::make_unique<ReliefSteps>());
}

} // namespace qiro
