/*
 * Builds drawings as ordered lists of filled and cut paths. fill and cut append one part, add
 * appends another drawing's parts, and transformed maps every path through a QTransform. The free
 * functions mirror, flip, turn or fit a drawing about the centre of its bounds, and those bounds
 * count fills only. overlay cuts a stroked outline of the new fills before adding them, so they
 * are parted from what lies under them by a line.
 */
#include "Art.h"

#include "IconSet.h"

#include <QPainterPathStroker>

namespace qiro::elements {

QRectF Art::bounds() const
{
    QRectF r;
    // Cuts only take away, so they never widen the bounds; a drawing with no fills gives a null
    // rect.
    for (const SilhouettePart& p : parts)
        if (!p.cut) r = r.united(p.path.boundingRect());
    return r;
}

Art Art::transformed(const QTransform& t) const
{
    Art out;
    for (const SilhouettePart& p : parts)
        out.parts.push_back({t.map(p.path), p.cut});
    return out;
}

Art& Art::add(const Art& other)
{
    parts.insert(parts.end(), other.parts.begin(), other.parts.end());
    return *this;
}

Art& Art::fill(const QPainterPath& path)
{
    QPainterPath p = path;
    // Winding fill keeps overlapping subpaths of the same direction filled instead of leaving
    // even-odd holes where they cross.
    p.setFillRule(Qt::WindingFill);
    parts.push_back({p, false});
    return *this;
}

Art& Art::cut(const QPainterPath& path)
{
    QPainterPath p = path;
    p.setFillRule(Qt::WindingFill);
    parts.push_back({p, true});
    return *this;
}

Art icon(const QString& name)
{
    Art a;
    const QPainterPath p = IconSet::installed().path(name);
    if (!p.isEmpty()) a.parts.push_back({p, false});
    return a;
}

Art mirrored(const Art& art)
{
    const QRectF b = art.bounds();
    QTransform t;
    // The steps compose as a move of the centre to x = 0, a flip, and a move back: with bounds
    // from x 100 to 300 (centre 200), x 120 maps to 280.
    t.translate(b.center().x(), 0);
    t.scale(-1, 1);
    t.translate(-b.center().x(), 0);
    return art.transformed(t);
}

Art reversed(const Art& art)
{
    const QRectF b = art.bounds();
    QTransform t;
    t.translate(0, b.center().y());
    t.scale(1, -1);
    t.translate(0, -b.center().y());
    return art.transformed(t);
}

Art turned(const Art& art, double degrees)
{
    const QRectF b = art.bounds();
    QTransform t;
    t.translate(b.center().x(), b.center().y());
    t.rotate(degrees);
    t.translate(-b.center().x(), -b.center().y());
    return art.transformed(t);
}

Art placed(const Art& art, const QRectF& target)
{
    const QRectF b = art.bounds();
    // An empty rect has zero width or height, which would divide by zero in the scale below.
    if (b.isEmpty()) return art;
    // Keeping the smaller ratio keeps the aspect: bounds of 200 x 100 fitted into 100 x 100 give k
    // = 0.5, a 100 x 50 drawing centred in the target.
    const double k = std::min(target.width() / b.width(), target.height() / b.height());
    QTransform t;
    t.translate(target.center().x(), target.center().y());
    t.scale(k, k);
    t.translate(-b.center().x(), -b.center().y());
    return art.transformed(t);
}

Art shape(const QPainterPath& path)
{
    Art a;
    a.fill(path);
    return a;
}

QPainterPath stroke(const QPainterPath& path, double width)
{
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(Qt::RoundCap);
    s.setJoinStyle(Qt::RoundJoin);
    return s.createStroke(path);
}

Art& overlay(Art& art, const QPainterPath& p, double gap)
{
    // The cut must come first; if the fill came first, the cut would take the outline's inner half
    // out of it.
    art.cut(stroke(p, gap));
    art.fill(p);
    return art;
}

Art& overlay(Art& art, const Art& other, double gap)
{
    for (const SilhouettePart& part : other.parts)
        if (!part.cut) art.cut(stroke(part.path, gap));
    art.add(other);
    return art;
}

} // namespace qiro::elements
