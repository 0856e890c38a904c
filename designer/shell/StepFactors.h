#pragma once
// The keyboard step state shared by all drawing windows: the main window sees
// every key first and sets these while Shift, Ctrl or Alt is held.

namespace qiro {

struct StepFactors {
    int shift = 1; // 10 while Shift is held: the step factor
    int ctrl = 1;  // 5 while Ctrl is held: the multiplier (and guide mode)
    int alt = 1;   // 100 while Alt is held

    bool guideMode() const { return ctrl != 1; }
    void reset() { *this = StepFactors{}; }

    static StepFactors& global()
    {
        static StepFactors factors;
        return factors;
    }
};

} // namespace qiro
