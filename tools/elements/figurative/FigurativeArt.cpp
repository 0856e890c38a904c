/*
 * Turns the figurative recipes into the element list and into finished pictures.
 * figurativeElements copies each recipe's element once per family. drawFigurative finds a recipe
 * by its code, runs the chosen entry's drawing and hands the result to drawArt, which sizes the
 * picture to the drawing's proportions and renders it as line art on a red ground. Both lookups
 * live in function-local statics built on first use from figurativeRecipes.
 */
#include "FigurativeArt.h"

#include "FigurativeCatalogue.h"

#include <QHash>

#include <cmath>

namespace qiro::elements {

const std::vector<FigurativeElement>& figurativeElements(char family)
{
    static const auto lists = [] {
        std::array<std::vector<FigurativeElement>, 3> out;
        const char families[3] = {'m', 'a', 'o'};
        for (int f = 0; f < 3; ++f)
            for (const FigurativeRecipe& r : figurativeRecipes(families[f]))
                out[size_t(f)].push_back(r.element);
        return out;
    }();
    static const std::vector<FigurativeElement> none;
    switch (family) {
    case 'm':
        return lists[0];
    case 'a':
        return lists[1];
    case 'o':
        return lists[2];
    default:
        return none;
    }
}

QImage drawArt(const Art& art, QSize box, bool blurredOutline)
{
    if (box.isEmpty()) return QImage();
    const QRectF b = art.bounds();
    QSize size = box;
    if (!b.isEmpty()) {
        // The picture takes the drawing's proportions inside the box.
        const double k = std::min(box.width() / b.width(), box.height() / b.height());
        size = QSize(std::clamp(int(std::lround(b.width() * k)), 1, box.width()),
                     std::clamp(int(std::lround(b.height() * k)), 1, box.height()));
        // A side that already fills more than 90% of the box is widened to the full box. Bounds of
        // 50 x 46 in a 100 x 100 box give k = 2 and 100 x 92; since 92/100 > 0.9 the picture
        // becomes 100 x 100. Bounds of 50 x 40 stay at 100 x 80.
        if (double(size.width()) / box.width() > 0.9) size.setWidth(box.width());
        if (double(size.height()) / box.height() > 0.9) size.setHeight(box.height());
    }
    const LineArtStyle style =
        lineArtStyleFor(std::min(size.width(), size.height()), blurredOutline);
    // Room for the outer half of the contour and the soft fringe, plus one
    // pixel of pure red all round.
    const double margin = std::max(0.5, style.outline - style.detail) + style.blur + 1.5;
    const QRectF target(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin);
    if (target.width() <= 1 || target.height() <= 1 || b.isEmpty()) {
        QImage empty(size, QImage::Format_RGB32);
        empty.fill(qRgb(255, 0, 0));
        return empty;
    }
    return drawLineArt(placed(art, target).parts, size, style);
}

QImage drawFigurative(const QString& code, int entry, QSize box, bool blurredOutline)
{
    if (code.isEmpty()) return QImage();
    static const auto index = [] {
        QHash<QString, const FigurativeRecipe*> out;
        for (char f : {'m', 'a', 'o'})
            for (const FigurativeRecipe& r : figurativeRecipes(f))
                out.insert(r.element.code, &r);
        return out;
    }();
    QString key = code;
    if (key.startsWith(u'b')) // the blurred twin shares the second set's drawings
        key[0] = u'a';
    // The pointers stay valid because figurativeRecipes keeps its vectors in statics that last
    // until exit. An unknown code, or an entry outside 0..size-1, gives a null QImage.
    const FigurativeRecipe* r = index.value(key);
    if (!r || entry < 0 || entry >= int(r->entries.size())) return QImage();
    return drawArt(r->entries[size_t(entry)](), box, blurredOutline);
}

} // namespace qiro::elements
