/*
 * Counts the layers a drawing of arms would take by walking each shield, its parts and its
 * escutcheons recursively, so a blazon can be refused before drawing, and words each refusal as
 * one English line.
 */
#include "blazon/BlazonLimits.h"

namespace qiro::blazon {

namespace {

int layersOf(const Shield& s, bool top)
{
    int n = top ? 1 : 0; // the field layer is the top shield's alone
    if (!s.field.partition.isEmpty()) ++n;
    if (!s.field.seme.isEmpty()) ++n;
    // A counterchanged piece counts once per part, and twice on a shield without parts: a
    // counterchanged bend over three parts adds 3.
    const int parts = s.parts.empty() ? 2 : int(s.parts.size());
    for (const Ordinary& o : s.ordinaries)
        n += o.tincture == QStringLiteral("contre-changé") ? parts : 1;
    for (const ChargeGroup& c : s.charges)
        n += c.tincture == QStringLiteral("contre-changé") ? parts : 1;
    for (const Shield& p : s.parts)
        n += layersOf(p, false);
    for (const Shield& o : s.overall)
        n += 1 + layersOf(o, false); // the escutcheon, then its contents
    return n;
}

} // namespace

int BlazonLimits::layersOf(const ArmsDescription& arms)
{
    // Example: one unquartered shield with a field and one group of charges counts the shape, the
    // field and the group, 3 in all.
    int n = 1; // the shield shape
    if (arms.quartered()) {
        // Quarters are then counted without a field layer of their own.
        n += 2; // the field and the quartering
        for (const Shield& q : arms.quarters)
            n += blazon::layersOf(q, false);
    } else {
        for (const Shield& s : arms.quarters)
            n += blazon::layersOf(s, true);
    }
    return n;
}

QString BlazonLimits::describe(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::TooLong:
        return QStringLiteral("the blazon is longer than %1 characters").arg(kMaxCharacters);
    case Refusal::TooDeep:
        return QStringLiteral("the blazon nests parts deeper than %1 levels").arg(kMaxDepth);
    case Refusal::TooManyLayers:
        return QStringLiteral("the arms would need more than %1 layers").arg(kMaxLayers);
    }
    // Reached only for a value outside the enumerators, giving an empty line.
    return {};
}

} // namespace qiro::blazon
