/*
 * Carries out the alignment and spacing commands on the selected image's association group. run
 * filters the tag and the member list, then, inside one DrawingChange, either moves every other
 * member onto the selected image's key or spreads the members between the largest and the smallest
 * key. keyOf and placeKey turn a tag into the edge or centre being compared and the axis being
 * moved.
 */
#include "layers/Dispositions.h"

#include "LanguageTable.h"
#include "document/DrawingChange.h"

#include <algorithm>

namespace qiro {

namespace {

// The caption of "Alignements et espacements" names the step.
constexpr int kStepDispositions = 624;

// Keys 1..3 (tops, vertical centres, bottoms) are measured on Y, so placing a member by them moves
// it vertically; keys 4..6 move it horizontally.
bool vertical(int tag)
{
    const int k = tag > Dispositions::kLastAlign ? tag - 10 : tag;
    return k <= 3;
}

// Moves a member so that its key for the tag takes the value.
void placeKey(ImageLayer& im, int tag, int key)
{
    const int shift = key - Dispositions::keyOf(im, tag);
    if (vertical(tag))
        im.y += shift;
    else
        im.x += shift;
}

} // namespace

int Dispositions::keyOf(const ImageLayer& im, int tag)
{
    switch (tag > kLastAlign ? tag - 10 : tag) {
    case 1:
        return im.y;
    case 2:
        return im.y + im.height() / 2;
    case 3:
        return im.y + im.height();
    case 4:
        return im.x;
    case 5:
        return im.x + im.width() / 2;
    default:
        return im.x + im.width();
    }
}

Dispositions::Result Dispositions::run(Drawing& d, int tag)
{
    const bool align = tag >= kTopAlign && tag <= kLastAlign;
    const bool space = tag >= kTopSpacing && tag <= kLastSpacing;
    if ((!align && !space) || d.images().empty()) return {};
    std::vector<int> members = d.groupOfSelected();
    // The list holds the selected image itself (slot 0) and may hold stale entries; sorting,
    // removing duplicates and dropping indices outside the stack leaves each valid member once, in
    // ascending order.
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    std::erase_if(members, [&](int i) { return i < 0 || i > d.lastIndex(); });
    if (align && members.size() < 2) return {false, kTooFewToAlign};
    if (space && members.size() < 3) return {false, kTooFewToSpace};

    // Every member moved below belongs to this one history step, which is recorded when the change
    // goes out of scope on return.
    DrawingChange change(d, qiro::tag(kStepDispositions));
    if (align) {
        const ImageLayer& r = d.image(d.selected());
        const int rx = r.x, ry = r.y, rw = r.width(), rh = r.height();
        for (int i : members) {
            if (i == d.selected()) continue;
            ImageLayer& m = change->image(i);
            switch (tag) {
            case 1:
                m.y = ry;
                break;
            case 2:
                // Centring truncates: a member 10 high against a reference 25 high starts at ry +
                // 7.
                m.y = ry + (rh - m.height()) / 2;
                break;
            case 3:
                m.y = ry + rh - m.height();
                break;
            case 4:
                m.x = rx;
                break;
            case 5:
                m.x = rx + (rw - m.width()) / 2;
                break;
            default:
                m.x = rx + rw - m.width();
                break;
            }
        }
        return {true, 0};
    }

    // Decreasing key, ties in ascending index order: the first is the anchor.
    std::vector<int> order = members;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keyOf(d.image(a), tag) > keyOf(d.image(b), tag); });
    const int max = keyOf(d.image(order.front()), tag);
    const int min = keyOf(d.image(order.back()), tag);
    // The range is spread over n - 1 gaps: keys 100, 30 and 0 give step 101 / 2 = 50, so the
    // middle member moves to key 50 and the last to 0.
    const int step = (max - min + 1) / int(order.size() - 1);
    for (size_t k = 1; k < order.size(); ++k)
        placeKey(change->image(order[k]), tag, max - int(k) * step);
    return {true, 0};
}

} // namespace qiro
