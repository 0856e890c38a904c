#include "OwnFigures.h"

#include <QPainterPathStroker>

namespace qiro::elements {

QPainterPath smoothOutline(const std::vector<QPointF>& p)
{
    QPainterPath path;
    const size_t n = p.size();
    if (n < 3)
        return path;
    path.moveTo(p[0]);
    for (size_t i = 0; i < n; ++i) {
        const QPointF& p0 = p[(i + n - 1) % n];
        const QPointF& p1 = p[i];
        const QPointF& p2 = p[(i + 1) % n];
        const QPointF& p3 = p[(i + 2) % n];
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    return path;
}

namespace {

QPainterPath stroke(const QPainterPath& p, double width)
{
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(Qt::RoundCap);
    s.setJoinStyle(Qt::RoundJoin);
    return s.createStroke(p);
}

} // namespace

Art lionRampant(bool crowned)
{
    // The griffin's hindquarters, body and forelegs are a lion's: its wings
    // and eagle's head are cut away and the lion's head set in their place.
    Art a = icon(QStringLiteral("griffin-symbol"));
    QPainterPath wings;
    wings.addPolygon(QPolygonF({{62, 0}, {250, 0}, {256, 110}, {264, 200}, {238, 268}, {206, 302},
                                {150, 284}, {126, 246}, {62, 246}}));
    wings.closeSubpath();
    a.cut(wings);
    QPainterPath head;
    head.addPolygon(QPolygonF({{200, 0}, {430, 0}, {430, 118}, {380, 138}, {300, 150}, {250, 140}}));
    head.closeSubpath();
    a.cut(head);
    const Art lion = placed(icon(QStringLiteral("lion")), QRectF(196, -10, 220, 220));
    for (const SilhouettePart& part : lion.parts)
        if (!part.cut)
            a.cut(stroke(part.path, 10));
    a.add(lion);
    if (crowned) {
        const Art crown = placed(icon(QStringLiteral("queen-crown")), QRectF(262, -44, 100, 72));
        for (const SilhouettePart& part : crown.parts)
            if (!part.cut)
                a.cut(stroke(part.path, 10));
        a.add(crown);
    }
    return mirrored(a);
}

} // namespace qiro::elements
