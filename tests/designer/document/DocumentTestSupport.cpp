/*
 * Builds test fixtures: plainImage fills one layer with a single colour and opacity, stackOf
 * stacks n such layers into a drawing and marks it saved, and linksOf and slotsOf read an image's
 * association list with or without its free (-1) slots.
 */
#include "DocumentTestSupport.h"
#include "EditDrawing.h"

#include "Bitmap.h"

namespace qiro::test {

ImageLayer plainImage(const QString& name, int w, int h, QColor colour, int opacity, int x, int y)
{
    ImageLayer im;
    im.colour =
        newBitmap(w, h, quint8(colour.red()), quint8(colour.green()), quint8(colour.blue()));
    im.opacity = OpacityMap(h, w, quint8(opacity));
    im.name = name;
    im.origin = QStringLiteral("in");
    im.x = x;
    im.y = y;
    im.resetLinks(0);
    return im;
}

Drawing stackOf(int n, int w, int h, Drawing::Kind kind)
{
    Drawing d(w, h, kind);
    for (int i = 0; i < n; ++i) {
        ImageLayer im = plainImage(QStringLiteral("i%1").arg(i), 2, 2, Qt::black, 100);
        // Each image's list names only its own index, so the stack starts with no groups.
        im.resetLinks(i);
        edit(d).images.push_back(im);
    }
    if (n > 0) d.select(0);
    d.markSaved();
    return d;
}

std::vector<int> linksOf(const ImageLayer& im)
{
    std::vector<int> v;
    for (int e : im.links)
        if (e != -1) v.push_back(e);
    return v;
}

std::vector<int> slotsOf(const ImageLayer& im)
{
    return {im.links.begin(), im.links.end()};
}

} // namespace qiro::test
