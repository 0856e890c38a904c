#pragma once
// Shaping a selection mask: "Dilater", "Contracter" and "Frange" by a number
// of pixels n (0 ... 50).
//
// The rules are stated as repeated steps over the working window (the
// bounding box of the selection widened by n + 1 on every side, clamped to
// the picture): a grow step gives a colour to every pixel that has it among
// its eight neighbours; a contract step grows black, then blackens the
// window's outermost rows and columns. "Dilater" is n + 1 grow steps of
// white, "Contracter" n + 1 contract steps, "Frange" with f = n div 2 keeps
// what f + 1 grow steps select and n - f + 1 contract steps do not.
//
// Repeated steps of a 3 x 3 square are a square of side 2k + 1, so k steps
// are computed at once: dilation selects every pixel within k pixels (in
// both directions) of a selected one; contraction keeps a pixel only when
// every pixel within k of it is selected, counting the pixels beyond the
// picture's edge as not selected (which is what blackening the window's
// border at each step does where the window meets the edge). The square is
// split into a row pass and a column pass over a bit plane, 64 pixels a word.

#include "SelectionMask.h"

#include <QString>

namespace keldoran {

class SelectionShaping {
public:
    static constexpr int kMaxPixels = 50;
    static constexpr int kDefaultPixels = 10;

    enum class Operation { Dilate, Contract, Fringe };

    // The dialog's value: empty or not a number gives 10, others are clamped
    // to 0 ... 50.
    static int normalisedCount(const QString& text);

    // Shapes the mask by n pixels (clamped to 0 ... 50). False, and the mask
    // unchanged, when it selects nothing.
    static bool apply(SelectionMask& mask, Operation operation, int n);
};

} // namespace keldoran
