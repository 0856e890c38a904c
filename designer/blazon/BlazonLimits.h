#pragma once
// The bounds of drawing from a typed blazon. A blazon is a few lines of
// text and its arms a few dozen layers; past these bounds a text is not a
// blazon (a paste of the wrong text, a hostile input) and is refused whole,
// before any layer is made, so that an answer never costs more than a
// moment or more memory than a drawing of normal arms.

#include "blazon/ArmsDescription.h"

#include <QString>

namespace qiro::blazon {

struct BlazonLimits {
    // Characters of text analysed (the longest real blazons hold about a
    // thousand).
    static constexpr int kMaxCharacters = 2000;
    // Parts within parts ("écartelé : au 1 parti : au 1 coupé …"), the
    // escutcheon over all counting as one level.
    static constexpr int kMaxDepth = 4;
    // Layers of one drawing built from a blazon, the shield shape included.
    static constexpr int kMaxLayers = 64;
    // Charges of one group placed one by one; more are strewn as a semé.
    static constexpr int kMaxCharges = 48;

    enum class Refusal { None, TooLong, TooDeep, TooManyLayers };

    // The layers the builder makes for arms: the shield shape, the field,
    // each partition, semé, ordinary and group of charges (a group
    // counterchanged over a partition once per part).
    static int layersOf(const ArmsDescription& arms);

    // The line that names the limit a refused blazon passed, in English for
    // the command line.
    static QString describe(Refusal refusal);
};

} // namespace qiro::blazon
