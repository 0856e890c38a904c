/*
 * Works out where charges go on a shield, as squares in the coordinates of the rectangle it is
 * given. rows turns a count and an arrangement phrase into the number of charges in each row.
 * onField places charges in an area, handing the work to the helpers for rows, orles and lines.
 * around places charges in the field beside a named ordinary, and along places them on the
 * ordinary's own box. spread and the two-group arrangements call back into onField for each
 * sub-area.
 */
#include "blazon/ChargeLayout.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace qiro::blazon {

namespace {

constexpr double kFill = 0.82; // share of its cell a charge covers

QRectF square(QPointF centre, double side)
{
    return {centre.x() - side / 2, centre.y() - side / 2, side, side};
}

// The fractions are of r's width and height, so part(r, 0, 0, 1, 0.34) is the top 34% of r.
QRectF part(const QRectF& r, double x0, double y0, double x1, double y1)
{
    return {r.left() + x0 * r.width(), r.top() + y0 * r.height(), (x1 - x0) * r.width(),
            (y1 - y0) * r.height()};
}

// Rows of cells, each row centred, the cells as large as the widest row and
// the number of rows allow; a lone charge is larger than a cell of several.
QList<QRectF> byRows(const QList<int>& rows, const QRectF& area)
{
    QList<QRectF> out;
    if (rows.isEmpty()) return out;
    const int widest = *std::max_element(rows.begin(), rows.end());
    // The cell is square, so the limit is whichever of width per widest row or height per row is
    // smaller. For rows {2, 1} in a 100×120 area: cell = min(50, 60) = 50, side = 41, and the
    // block is centred at 100 high, so the centres are (25, 35), (75, 35) and (50, 85).
    const double cell = std::min(area.width() / widest, area.height() / rows.size());
    const double side = cell * (rows.size() == 1 && widest == 1 ? 0.9 : kFill);
    const double top = area.center().y() - cell * rows.size() / 2;
    for (int r = 0; r < rows.size(); ++r) {
        const double y = top + cell * (r + 0.5);
        const double left = area.center().x() - cell * rows[r] / 2;
        for (int c = 0; c < rows[r]; ++c)
            out << square({left + cell * (c + 0.5), y}, side);
    }
    return out;
}

// count charges evenly along a segment, as large as their spacing allows.
QList<QRectF> alongLine(int count, QPointF a, QPointF b, double maxSide)
{
    QList<QRectF> out;
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    // max(1, count) keeps a zero count from dividing by zero; the loop then adds nothing.
    const double side = std::min(maxSide, length / std::max(1, count) * kFill);
    for (int i = 0; i < count; ++i) {
        // Each charge sits at the middle of its share of the segment, so none falls on an end. For
        // count 3: 1/6, 1/2, 5/6.
        const double f = (i + 0.5) / count;
        out << square(a + (b - a) * f, side);
    }
    return out;
}

// count charges around the edge of area (an orle), clockwise from the top left.
QList<QRectF> orle(int count, const QRectF& area, double maxSide = 1e9)
{
    QList<QRectF> out;
    // Two neighbours around a corner are at least half their spacing apart
    // along one of the axes.
    const double perimeter = 2 * (area.width() + area.height());
    // First estimate: half the spacing along the outer edge, capped at a quarter of the width and
    // at maxSide. The path is then shrunk by that size, and the side is recomputed on the shorter
    // path. After that the path is shrunk by the final side, so every square stays inside area.
    const double first =
        std::min({perimeter / std::max(1, count) * 0.5, area.width() / 4, maxSide});
    QRectF path = area.adjusted(first / 2, first / 2, -first / 2, -first / 2);
    const double side =
        std::min(first, 2 * (path.width() + path.height()) / std::max(1, count) * 0.5);
    path = area.adjusted(side / 2, side / 2, -side / 2, -side / 2);
    const double p = 2 * (path.width() + path.height());
    for (int i = 0; i < count; ++i) {
        // The distance is measured along the inset path: the top edge left to right, the right
        // edge down, the bottom right to left, then the left edge up. Each test subtracts the edge
        // just passed, so d becomes the offset along the current edge. For count 4 on a 100×100
        // area: side 25, path 75×75, so d = 37.5, 112.5, 187.5 and 262.5 fall at the middle of
        // each edge in turn.
        double d = p * (i + 0.5) / count;
        QPointF c;
        if (d < path.width()) {
            c = {path.left() + d, path.top()};
        } else if ((d -= path.width()) < path.height()) {
            c = {path.right(), path.top() + d};
        } else if ((d -= path.height()) < path.width()) {
            c = {path.right() - d, path.bottom()};
        } else {
            d -= path.width();
            c = {path.left(), path.bottom() - d};
        }
        out << square(c, side);
    }
    return out;
}

// Shares count out over parts as evenly as possible, the first parts first.
QList<QRectF> spread(int count, const QList<QRectF>& parts)
{
    QList<QRectF> out;
    const int n = int(parts.size());
    for (int i = 0; i < n; ++i) {
        // Any remainder goes to the first parts. For 5 over two parts that gives 3 and 2; a part
        // whose share is zero gets nothing.
        const int here = count / n + (i < count % n ? 1 : 0);
        if (here > 0) out << ChargeLayout::onField(here, QString(), parts[i]);
    }
    return out;
}

} // namespace

QList<int> ChargeLayout::rows(int count, const QString& arrangement)
{
    if (count <= 0) return {};
    // Numbers said: "2 et 1", "3, 2 et 1", "4, 3 et 4".
    static const QRegularExpression digits(QStringLiteral("^\\d+(?:(?:, | et )\\d+)+$"));
    if (digits.match(arrangement).hasMatch()) {
        QList<int> out;
        int total = 0;
        for (const QString& n : arrangement.split(QRegularExpression(QStringLiteral(", | et "))))
            total += out.emplace_back(n.toInt());
        // The numbers are used only when their sum equals count. "2 et 1" with count 4 falls
        // through and gives {2, 2}.
        if (total == count) return out;
    }
    // "mal ordonné": one above, two below, the reverse of the usual order.
    if (arrangement == QStringLiteral("mal ordonné") && count == 3) return {1, 2};
    if (arrangement == QLatin1String("en pal") || arrangement == QStringLiteral("l'un sur l'autre"))
        return QList<int>(count, 1);
    if (arrangement == QLatin1String("en fasce") || arrangement == QLatin1String("en chef") ||
        arrangement == QLatin1String("en pointe"))
        return {count};
    // Counts 8 and 11 or more are not in this table. They use rows of ceil(sqrt(count)): 8 gives
    // {3, 3, 2}, 12 gives {4, 4, 4}.
    switch (count) {
    case 1:
        return {1};
    case 2:
        return {2};
    case 3:
        return {2, 1};
    case 4:
        return {2, 2};
    case 5:
        return {2, 1, 2};
    case 6:
        return {3, 2, 1};
    case 7:
        return {3, 3, 1};
    case 9:
        return {3, 3, 3};
    case 10:
        return {4, 3, 2, 1};
    default:
        break;
    }
    QList<int> out;
    const int perRow = int(std::ceil(std::sqrt(double(count))));
    for (int left = count; left > 0; left -= perRow)
        out << std::min(perRow, left);
    return out;
}

QList<QRectF> ChargeLayout::onField(int count, const QString& arrangement, const QRectF& area)
{
    if (count <= 0) return {};
    // "2 en chef et 1 en pointe": each group in its own part.
    if (arrangement.contains(QStringLiteral(" et ")) && arrangement.front().isDigit()) {
        QList<QRectF> out;
        int total = 0;
        for (const QString& g : arrangement.split(QStringLiteral(" et "))) {
            const int n = g.section(QLatin1Char(' '), 0, 0).toInt();
            const QString where = g.section(QLatin1Char(' '), 1);
            if (n <= 0 || !where.startsWith(QLatin1String("en "))) {
                out.clear();
                break;
            }
            total += n;
            out << onField(n, where, area);
        }
        // Falls through if the group counts do not add up to count.
        if (total == count && !out.isEmpty()) return out;
    }
    if (arrangement == QLatin1String("en chef"))
        return byRows(rows(count, arrangement), part(area, 0, 0, 1, 0.34));
    // The lower third, narrowed to its middle 70%.
    if (arrangement == QLatin1String("en pointe"))
        return byRows(rows(count, arrangement), part(area, 0.15, 0.66, 0.85, 1));
    if (arrangement == QLatin1String("en orle")) return orle(count, area);
    if (arrangement == QLatin1String("en bande") || arrangement == QLatin1String("en barre")) {
        const bool bend = arrangement == QLatin1String("en bande");
        // The largest square centred in the area. The diagonal runs from that square's top-left
        // corner for a bend, or its top-right corner for "en barre". The side is capped at a third
        // of the square.
        const QRectF sq = square(area.center(), std::min(area.width(), area.height()));
        return alongLine(count, bend ? sq.topLeft() : sq.topRight(),
                         bend ? sq.bottomRight() : sq.bottomLeft(), sq.width() / 3);
    }
    // Only odd counts have a centre charge; even counts go to the rows below.
    if ((arrangement == QLatin1String("en croix") || arrangement == QLatin1String("en sautoir")) &&
        count % 2 == 1) {
        // The centre, then the arms in turn.
        const QRectF sq = square(area.center(), std::min(area.width(), area.height()));
        const double side = sq.width() / std::max(3, count / 2 + 2) * kFill;
        QList<QRectF> out{square(sq.center(), side)};
        const bool cross = arrangement == QLatin1String("en croix");
        const QPointF arms[4] = {
            cross ? QPointF(0, -1) : QPointF(-1, -1), cross ? QPointF(0, 1) : QPointF(1, 1),
            cross ? QPointF(-1, 0) : QPointF(1, -1), cross ? QPointF(1, 0) : QPointF(-1, 1)};
        // The charges beyond the centre are shared evenly over the four arms. For 7 that is one
        // per arm, and the 2 left over go slightly further out on the first two arms in the list.
        // The 0.72 factor makes up for the diagonal directions being about 1.41 long. For 5 "en
        // croix" on a 90 square: side 18.45, step 30.
        const int perArm = (count - 1) / 4;
        const double step = (sq.width() / 2) / (perArm + 0.5);
        for (int k = 1; k <= perArm; ++k)
            for (const QPointF& a : arms)
                out << square(sq.center() + a * (k * step * (cross ? 1 : 0.72)), side);
        for (int extra = 0; out.size() < count; ++extra)
            out << square(sq.center() + arms[extra % 4] * ((perArm + 1) * step * 0.7), side);
        return out;
    }
    return byRows(rows(count, arrangement), area);
}

QList<QRectF> ChargeLayout::around(const QString& o, int count, const QRectF& f)
{
    if (o == QLatin1String("fasce") || o == QLatin1String("burelle") ||
        o == QLatin1String("jumelle")) {
        // The larger half goes above the fess: 3 gives 2 above and 1 below.
        const int above = (count + 1) / 2;
        return onField(above, QString(), part(f, 0.1, 0.04, 0.9, 0.34)) +
               onField(count - above, QString(), part(f, 0.22, 0.62, 0.78, 0.9));
    }
    if (o == QLatin1String("chevron")) {
        // A third of the charges go under the chevron, and the rest are split between the two
        // upper corners with the dexter side taking any odd one. 3 gives 1, 1, 1; 6 gives 2, 2, 2.
        const int below = count / 3 > 0 ? count / 3 : 0;
        const int left = (count - below + 1) / 2;
        return onField(left, QString(), part(f, 0.04, 0.04, 0.42, 0.4)) +
               onField(count - below - left, QString(), part(f, 0.58, 0.04, 0.96, 0.4)) +
               onField(below, QString(), part(f, 0.38, 0.76, 0.62, 1));
    }
    if (o == QLatin1String("pal") || o == QLatin1String("vergette"))
        return spread(count, {part(f, 0.04, 0.08, 0.34, 0.8), part(f, 0.66, 0.08, 0.96, 0.8)});
    if (o == QLatin1String("bande") || o == QLatin1String("cotice"))
        return spread(count, {part(f, 0.5, 0.04, 0.96, 0.46), part(f, 0.04, 0.5, 0.5, 0.9)});
    if (o == QLatin1String("barre"))
        return spread(count, {part(f, 0.04, 0.04, 0.5, 0.46), part(f, 0.5, 0.5, 0.96, 0.9)});
    if (o == QLatin1String("croix"))
        return spread(count, {part(f, 0.04, 0.04, 0.4, 0.36), part(f, 0.6, 0.04, 0.96, 0.36),
                              part(f, 0.08, 0.6, 0.4, 0.9), part(f, 0.6, 0.6, 0.92, 0.9)});
    if (o == QLatin1String("sautoir"))
        return spread(count, {part(f, 0.3, 0.02, 0.7, 0.26), part(f, 0.3, 0.68, 0.7, 0.92),
                              part(f, 0.02, 0.3, 0.28, 0.64), part(f, 0.72, 0.3, 0.98, 0.64)});
    if (o == QLatin1String("chef"))
        return onField(count, QString(), part(f, 0.08, 0.36, 0.92, 0.88));
    if (o == QLatin1String("écusson") || o == QLatin1String("orle") ||
        o == QLatin1String("trescheur"))
        return orle(count, part(f, 0.02, 0.02, 0.98, 0.86));
    return onField(count, QString(), part(f, 0.1, 0.08, 0.9, 0.85));
}

// b is the ordinary's bounding box and f the field; side limits are taken from f's width or from
// b.
QList<QRectF> ChargeLayout::along(const QString& o, int count, const QRectF& b, const QRectF& f)
{
    if (count <= 0) return {};
    if (o == QLatin1String("bordure")) // along the middle of the bordure
        return orle(count, f, f.width() * 0.085);
    if (o == QLatin1String("pal") || o == QLatin1String("vergette"))
        return alongLine(count, {b.center().x(), b.top()}, {b.center().x(), b.bottom()},
                         b.width() * kFill);
    if (o == QLatin1String("bande"))
        return alongLine(count, b.topLeft(), b.bottomRight(), f.width() * 0.16);
    if (o == QLatin1String("barre"))
        return alongLine(count, b.topRight(), b.bottomLeft(), f.width() * 0.16);
    if (o == QLatin1String("croix") || o == QLatin1String("sautoir")) {
        const double side = f.width() * 0.15;
        // A single charge sits on the centre of the ordinary instead of using the crossing layout.
        if (count == 1) return {square(b.center(), side)};
        return onField(count,
                       o == QLatin1String("croix") ? QStringLiteral("en croix")
                                                   : QStringLiteral("en sautoir"),
                       square(b.center(), std::min(b.width(), b.height())));
    }
    if (o == QLatin1String("chevron")) {
        // Along both arms from the dexter foot over the top to the sinister foot.
        const QPointF top(b.center().x(), b.top() + b.height() * 0.2);
        const QPointF l(b.left() + b.width() * 0.12, b.bottom() - b.height() * 0.12);
        const QPointF r(b.right() - b.width() * 0.12, b.bottom() - b.height() * 0.12);
        QList<QRectF> out;
        const double side = f.width() * 0.13;
        for (int i = 0; i < count; ++i) {
            // t runs from 0 to 1. The first half is mapped from the dexter foot to the top, the
            // second from the top to the sinister foot. A single charge gets t = 0.5, the apex;
            // three charges sit at the two feet and the apex.
            const double t = count == 1 ? 0.5 : double(i) / (count - 1);
            out << square(t < 0.5 ? l + (top - l) * (t * 2) : top + (r - top) * ((t - 0.5) * 2),
                          side);
        }
        return out;
    }
    // A fess, a chief and the others: a row along the middle of the box.
    return alongLine(count, {b.left(), b.center().y()}, {b.right(), b.center().y()},
                     b.height() * kFill);
}

} // namespace qiro::blazon
