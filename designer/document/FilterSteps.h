#pragma once
// The relief steps that compositing runs at fixed places of the stack: the
// general filter after images 1..last, then the halo, the shadow, the light
// and the texture, then (after image 0) the contour. This base class does
// nothing; the filter engine installs the class that does the work. Each
// step changes the pixels of the buffer in place; the compositor decides
// when a step runs (switches, options), a step decides only how.

#include "Drawing.h"

#include <memory>

namespace qiro {

class FilterSteps {
public:
    virtual ~FilterSteps() = default;

    // Profile row `profile` of the general filter picture, applied at
    // `percent` to every pixel of the buffer whatever its opacity.
    virtual void generalFilter(const Drawing& drawing, CompositeBuffer& buffer, int profile,
                               int percent);
    virtual void halo(const Drawing& drawing, CompositeBuffer& buffer);
    virtual void shadow(const Drawing& drawing, CompositeBuffer& buffer);
    virtual void light(const Drawing& drawing, CompositeBuffer& buffer);
    // Does nothing while the drawing's texture index is -1.
    virtual void texture(const Drawing& drawing, CompositeBuffer& buffer);
    virtual void contour(const Drawing& drawing, CompositeBuffer& buffer);

    // The steps in use (never null: a FilterSteps that does nothing until one
    // is installed).
    static FilterSteps& installed();
    // Installs steps (ownership taken) and returns the previous ones; null
    // restores the steps that do nothing.
    static std::unique_ptr<FilterSteps> install(std::unique_ptr<FilterSteps> steps);
};

} // namespace qiro
