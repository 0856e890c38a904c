#include "OwnFigures.h"

namespace qiro::elements {

Art lionRampant(bool crowned)
{
    // The griffin's hindquarters, body and forelegs are a lion's: its wings
    // and eagle's head are cut away and the lion's head set in their place.
    Art a = icon(QStringLiteral("griffin-symbol"));
    QPainterPath wings;
    wings.addPolygon(QPolygonF({{62, 0},
                                {250, 0},
                                {256, 110},
                                {264, 200},
                                {238, 268},
                                {206, 302},
                                {150, 284},
                                {126, 246},
                                {62, 246}}));
    wings.closeSubpath();
    a.cut(wings);
    QPainterPath head;
    head.addPolygon(
        QPolygonF({{200, 0}, {430, 0}, {430, 118}, {380, 138}, {300, 150}, {250, 140}}));
    head.closeSubpath();
    a.cut(head);
    overlay(a, placed(icon(QStringLiteral("lion")), QRectF(196, -10, 220, 220)), 10);
    if (crowned)
        overlay(a, placed(icon(QStringLiteral("queen-crown")), QRectF(262, -44, 100, 72)), 10);
    return mirrored(a);
}

} // namespace qiro::elements
