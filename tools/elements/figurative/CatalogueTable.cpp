/*
 * Numbers the elements of one family and gathers their entries. add makes a FigurativeRecipe whose
 * code is the family letter and a padded counter, and extend appends entries to an element found
 * by its French name. Each Variant keeps its drawing as a closure, so icons are loaded, mirrored
 * or turned only when the recipe is run.
 */
#include "CatalogueTable.h"

#include <cmath>

namespace qiro::elements {

void Table::add(const QString& fr, const QString& en, std::vector<Variant> variants,
                int naturalWidth)
{
    FigurativeRecipe r;
    // With family 'L' and next_ at 7 the code is "L0007"; rightJustified does not truncate, so
    // numbers past 9999 give longer codes.
    r.element.code = QString(QChar(family_)) + QString::number(next_++).rightJustified(4, u'0');
    r.element.nameFr = fr;
    r.element.nameEn = en;
    r.element.naturalSize = QSize(512, 512);
    // This runs the first variant's recipe at once. With a width of 300 and bounds of 200 x 100,
    // the size becomes 300 x 150.
    if (naturalWidth > 0 && !variants.empty()) {
        const QRectF b = variants.front().art().bounds();
        if (!b.isEmpty())
            r.element.naturalSize =
                QSize(naturalWidth, int(std::lround(naturalWidth * b.height() / b.width())));
    }
    // The hint, keyword and recipe lists stay index-aligned, one slot per variant.
    for (Variant& v : variants) {
        r.element.entries << v.hint;
        r.element.entryKeywords << v.keywords;
        r.entries.push_back(std::move(v.art));
    }
    recipes_.push_back(std::move(r));
}

bool Table::extend(const QString& fr, std::vector<Variant> variants)
{
    // Only the first element with this French name is extended.
    for (FigurativeRecipe& r : recipes_)
        if (r.element.nameFr == fr) {
            for (Variant& v : variants) {
                r.element.entries << v.hint;
                r.element.entryKeywords << v.keywords;
                r.entries.push_back(std::move(v.art));
            }
            return true;
        }
    return false;
}

Variant K(Variant v, std::initializer_list<const char*> keywords)
{
    for (const char* k : keywords)
        v.keywords << QString::fromUtf8(k);
    return v;
}

Variant mirroredAs(const Variant& v, const char* hint)
{
    // The lambda holds its own copy of the std::function, so the new variant outlives `v`.
    return {QString::fromUtf8(hint), [art = v.art] { return mirrored(art()); }, v.keywords};
}

Variant turnedAs(const Variant& v, double degrees, const char* hint)
{
    return {QString::fromUtf8(hint), [art = v.art, degrees] { return turned(art(), degrees); },
            v.keywords};
}

Variant E(const char* name, const char* hint)
{
    const QString n = QString::fromLatin1(name);
    // Keywords start empty; K adds them.
    return {QString::fromUtf8(hint), [n] { return icon(n); }, {}};
}

Variant M(const char* name, const char* hint)
{
    const QString n = QString::fromLatin1(name);
    return {QString::fromUtf8(hint), [n] { return mirrored(icon(n)); }, {}};
}

Variant R(const char* name, double degrees, const char* hint, bool mirror)
{
    const QString n = QString::fromLatin1(name);
    return {QString::fromUtf8(hint),
            [n, degrees, mirror] { return turned(mirror ? mirrored(icon(n)) : icon(n), degrees); },
            {}};
}

Variant D(const char* hint, std::function<Art()> art)
{
    return {QString::fromUtf8(hint), std::move(art), {}};
}

Art wingPair()
{
    const Art wing = icon(QStringLiteral("feathered-wing"));
    // The icon's wing has its base to the right: it is the left wing.
    Art a = placed(wing, QRectF(0, 0, 250, 300));
    // The mirrored wing fills the right half, 250 to 500, parted from the left wing by a line
    // about 8 wide.
    return overlay(a, placed(mirrored(wing), QRectF(250, 0, 250, 300)), 8);
}

} // namespace qiro::elements
