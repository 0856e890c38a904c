#pragma once
// Alignments and spacings of the selected image's association group.
//
// The members are the indices of the selected image's association list. An
// alignment (tags 1..6) keeps the selected image where it is and lines every
// other member up with it; a spacing (tags 11..16) spreads the members
// evenly between the smallest and the largest key, keeping their order, with
// the member of the largest key as the anchor.

#include "document/Drawing.h"

#include <vector>

namespace qiro {

class Dispositions {
public:
    // Alignments: 1 tops, 2 vertical centres, 3 bottoms, 4 left edges,
    // 5 horizontal centres, 6 right edges. Spacings: 11..16, the same keys.
    static constexpr int kTopAlign = 1;
    static constexpr int kLastAlign = 6;
    static constexpr int kTopSpacing = 11;
    static constexpr int kLastSpacing = 16;
    // Messages shown when the group is too small: nothing changes then.
    static constexpr int kTooFewToAlign = 627; // fewer than 2 members
    static constexpr int kTooFewToSpace = 628; // fewer than 3 members

    struct Result {
        bool changed = false;
        int message = 0; // 627 or 628 when the group is too small
    };

    // Runs the disposition of the tag (another tag does nothing) as one
    // step of the history.
    static Result run(Drawing& d, int tag);

    // The key of a member for a tag (1..6 or 11..16): top Y, vertical centre
    // Y + trunc(h / 2), bottom Y + h, left X, horizontal centre X + trunc(w /
    // 2), right X + w.
    static int keyOf(const ImageLayer& im, int tag);
};

} // namespace qiro
