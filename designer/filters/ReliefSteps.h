#pragma once
// The relief steps of compositing with their real bodies: each lays one of
// the drawing's stored filter results over the buffer (see
// ReliefOperations), and the general filter lays its profile.

#include "compositing/FilterSteps.h"

namespace qiro {

class ReliefSteps : public FilterSteps {
public:
    void generalFilter(const Drawing& drawing, CompositeBuffer& buffer, int profile,
                       int percent) override;
    void halo(const Drawing& drawing, CompositeBuffer& buffer) override;
    void shadow(const Drawing& drawing, CompositeBuffer& buffer) override;
    void light(const Drawing& drawing, CompositeBuffer& buffer) override;
    void texture(const Drawing& drawing, CompositeBuffer& buffer) override;
    void contour(const Drawing& drawing, CompositeBuffer& buffer) override;

    // Installs these steps for every composition of the run (the designer
    // and qiro-cli call it at start).
    static void installForThisRun();
};

} // namespace qiro
