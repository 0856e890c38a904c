/*
 * Draws geometric heraldic art as Qt painter paths. Partitions and ordinaries are drawn in the
 * shield picture, where the field spans 40–800 across and 40–1040 down. Charges are drawn in a
 * 1000 by 1000 square centred on (500, 500). Each drawer fills an ElementArt: body is the filled
 * shape, lines are strokes on top, partitions also set a white ground. Shield pieces run past the
 * picture edges so their outer sides never show. geometricArt looks a drawing name up in the
 * shield table first, then the charge table. The same code also parses shield outlines from a text
 * file and draws shield and position art.
 */
#include "GeometricArt.h"

#include "TextFile.h"

#include <QFile>
#include <QLineF>
#include <QPainterPathStroker>
#include <QTransform>

#include <cmath>
#include <functional>
#include <map>

namespace qiro::elements {

namespace {

// ---- Shield-sized model ----------------------------------------------------

constexpr double kLeft = 40, kRight = 800, kTop = 40, kBottom = 1040;
// The field is 760 wide and 1000 tall.
constexpr double kWidth = kRight - kLeft, kHeight = kBottom - kTop;
// The centre point of the field that partitions, bends, saltires and pall rays pass through.
const QPointF kFessPoint(420, 500);
// Far outside the picture: pieces run off its edges there.
constexpr double kFar = 140;
const QRectF kBeyond(-kFar, -kFar, 840 + 2 * kFar, 1080 + 2 * kFar);
// The bend runs from the dexter chief towards the sinister base.
const QPointF kBend = QPointF(760, 880) / QLineF(0, 0, 760, 880).length();
// The bend's direction mirrored left to right, so it runs down towards the dexter base.
const QPointF kBendSinister(-kBend.x(), kBend.y());

QPointF unit(QPointF v)
{
    return v / std::hypot(v.x(), v.y());
}

// Turns a direction a quarter turn: (1, 0) gives (0, 1), which points down on screen because y
// grows downwards.
QPointF normalOf(QPointF d)
{
    return {-d.y(), d.x()};
}

// Corners go top-left, top-right, bottom-right, bottom-left. Each edge takes the given line style,
// but for pieces only the edges that fall inside the picture are seen.
QPainterPath rect(double x1, double y1, double x2, double y2, Line line = Line::Straight)
{
    return closedShape({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, line);
}

// A straight band of width w along the line through p with direction d,
// running off the picture at both ends.
QPainterPath band(QPointF p, QPointF d, double w, Line line = Line::Straight, double reach = 1600)
{
    // The direction is normalised so that w and reach are in picture units, whatever d's length.
    d = unit(d);
    const QPointF n = normalOf(d) * (w / 2);
    // A reach of 1600 is more than the picture's diagonal (about 1368 for 840 by 1080), so from
    // any point in the picture both ends of the band lie off it.
    return closedShape({p - d * reach + n, p + d * reach + n, p + d * reach - n, p - d * reach - n},
                       line);
}

// A band from p (extended back by w / 2) out along d.
QPainterPath ray(QPointF p, QPointF d, double w, Line line)
{
    d = unit(d);
    const QPointF n = normalOf(d) * (w / 2);
    // Starting half a width behind p means rays that meet at p overlap there, so the pall's joint
    // is filled with no notch.
    const QPointF a = p - d * (w / 2);
    const QPointF b = p + d * 1600;
    return closedShape({a + n, b + n, b - n, a - n}, line);
}

void addLine(QPainterPath& path, QPointF a, QPointF b, Line line)
{
    // Each call starts a new subpath, so several lines added to one path stay unconnected.
    path.moveTo(a);
    lineTo(path, b, line);
}

// A line of partition through p with direction d, across the whole picture.
void addLineThrough(QPainterPath& path, QPointF p, QPointF d, Line line)
{
    d = unit(d);
    // 1600 each way takes the line past every edge of the picture from any point inside it.
    addLine(path, p - d * 1600, p + d * 1600, line);
}

QPainterPath unite(const QList<QPainterPath>& parts)
{
    QPainterPath all;
    for (const QPainterPath& p : parts)
        all = all.isEmpty() ? p : all.united(p);
    return all.simplified();
}

QPainterPath strokeOf(const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    // Round joins and caps keep the stroke outline the same distance from the path all round,
    // corners included, which inset and the bordure depend on.
    return stroker.createStroke(path);
}

// The shape shrunk by d on every side.
QPainterPath inset(const QPainterPath& shape, double d)
{
    // The stroke covers d on each side of the outline, so subtracting it removes a margin of d
    // inside. Example: inset(shield, 85) is the shield shrunk by 85 all round.
    return shape.subtracted(strokeOf(shape, 2 * d)).simplified();
}

QPainterPath mirrored(const QPainterPath& path, double width = 840)
{
    // Maps x to width - x. The default 840 mirrors about x = 420, the vertical centre line of the
    // shield picture, which turns dexter pieces into sinister ones.
    return QTransform(-1, 0, 0, 1, width, 0).map(path);
}

QPainterPath rotated(const QPainterPath& path, double degrees, QPointF centre)
{
    // The rotation happens about centre: move centre to the origin, rotate, then move back. With y
    // pointing down, positive degrees turn clockwise on screen.
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    t.translate(-centre.x(), -centre.y());
    return t.map(path);
}

QPainterPath disc(QPointF c, double r)
{
    QPainterPath p;
    p.addEllipse(c, r, r);
    return p;
}

// Points every `spacing` along the outline of a closed shape, with the unit
// normal that points out of the shape.
struct EdgePoint {
    QPointF point;
    QPointF outward;
    double angle; // degrees, of the tangent
};

QList<EdgePoint> pointsAlong(const QPainterPath& shape, double spacing)
{
    QList<EdgePoint> points;
    const double length = shape.length();
    // At least four points are taken, else the outline length divided by spacing, rounded.
    // Example: an outline 2600 long with spacing 52 gives 50 points.
    const int count = std::max(4, int(std::lround(length / spacing)));
    for (int i = 0; i < count; ++i) {
        // percentAtLength turns an even step of arc length into the percent that pointAtPercent
        // and angleAtPercent take. That percent is not proportional to length along curves.
        const double t = shape.percentAtLength(length * i / count);
        const QPointF p = shape.pointAtPercent(t);
        const double a = shape.angleAtPercent(t);
        const double rad = a * M_PI / 180;
        // Qt's angle runs counter-clockwise with y up, so the tangent on screen is (cos, -sin),
        // and (-sin, -cos) is perpendicular to it.
        QPointF n(-std::sin(rad), -std::cos(rad));
        // Probes 3 units along the normal and flips the normal if that point is inside, so it
        // always points out of the shape whichever way the outline runs.
        if (shape.contains(p + n * 3)) n = -n;
        points.append({p, n, a});
    }
    return points;
}

// ---- Partitions --------------------------------------------------------------

QPointF chevronLeg(bool left)
{
    // Each leg drops 1.1 units for every 1 unit across, to the left or the right.
    return unit(QPointF(left ? -1 : 1, 1.1));
}

void addChevronLine(QPainterPath& path, QPointF apex, Line line)
{
    // One subpath: in from 1400 out along the left leg, through the apex, and out along the right
    // leg. Both ends are far off the picture.
    path.moveTo(apex + chevronLeg(true) * 1400);
    lineTo(path, apex, line);
    lineTo(path, apex + chevronLeg(false) * 1400, line);
}

// Offsets along the normal of d at which n equal pieces of the field meet.
QList<double> piecesAcross(QPointF d, int n)
{
    // Each field corner is projected onto the normal, measured from the fess point, so lo and hi
    // are the field's extent across d. The n - 1 offsets between them split it into n equal
    // strips. Example: d = (1, 0) gives a normal of (0, 1) and an extent of -460 to 540, so n = 2
    // gives 40, a line at y = 540. An n of 1 or less gives no offsets.
    const QPointF nrm = normalOf(unit(d));
    double lo = 1e9, hi = -1e9;
    for (QPointF c : {QPointF(kLeft, kTop), QPointF(kRight, kTop), QPointF(kLeft, kBottom),
                      QPointF(kRight, kBottom)}) {
        const double v = QPointF::dotProduct(c - kFessPoint, nrm);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    QList<double> out;
    for (int k = 1; k < n; ++k)
        out << lo + (hi - lo) * k / n;
    return out;
}

QPair<int, Line> countAndLine(const QString& argument)
{
    // The argument reads "count/line". "6/2" gives six pieces in line variant 2's style. "6" alone
    // reads the missing index as 0, giving variant 0's line. An index out of range falls back to
    // Straight. A missing count reads as 0, and then no line is drawn.
    const QStringList parts = argument.split('/');
    const int count = parts.value(0).toInt();
    const int l = parts.value(1).toInt();
    const auto& variants = lineVariants();
    return {count, l >= 0 && l < variants.size() ? variants[l].line : Line::Straight};
}

using Drawer = std::function<void(ElementArt&, const QString&, Line, const QList<ShieldShape>&)>;

void partition(ElementArt& art)
{
    // Partitions have no body, only their lines on a white ground.
    art.ground = ElementArt::Ground::White;
}

const std::map<QString, Drawer>& drawers()
{
    // The table is built once, on first use, by this lambda. Its keys are the drawing names that
    // readGeometric checks with isKnownDrawing. Each drawer receives the entry's argument, line
    // style and the loaded shield shapes.
    static const std::map<QString, Drawer> table = [] {
        std::map<QString, Drawer> t;
        // Partitions.
        t["per-pale"] = [](ElementArt& a, const QString&, Line l, auto&) {
            partition(a);
            // Runs from kFar above the picture to kFar below it, so the line style carries on past
            // both edges.
            addLine(a.lines, {420, -kFar}, {420, 1080 + kFar}, l);
        };
        t["per-fess"] = [](ElementArt& a, const QString&, Line l, auto&) {
            partition(a);
            addLine(a.lines, {-kFar, 500}, {840 + kFar, 500}, l);
        };
        t["per-bend"] = [](ElementArt& a, const QString&, Line l, auto&) {
            partition(a);
            addLineThrough(a.lines, kFessPoint, kBend, l);
        };
        t["per-bend-sinister"] = [](ElementArt& a, const QString&, Line l, auto&) {
            partition(a);
            addLineThrough(a.lines, kFessPoint, kBendSinister, l);
        };
        t["quarterly"] = [](ElementArt& a, const QString&, Line l, auto&) {
            partition(a);
            addLine(a.lines, {420, -kFar}, {420, 1080 + kFar}, l);
            addLine(a.lines, {-kFar, 500}, {840 + kFar, 500}, l);
        };
        t["per-saltire"] = [](ElementArt& a, const QString&, Line l, auto&) {
            partition(a);
            addLineThrough(a.lines, kFessPoint, kBend, l);
            addLineThrough(a.lines, kFessPoint, kBendSinister, l);
        };
        t["gyronny"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            partition(a);
            // At least four gyrons. There are n / 2 lines through the fess point, spaced π / (n /
            // 2) apart. Eight gyrons start at 0 (0°, 45°, 90°, 135°); other counts start at 90°,
            // so six gives 90°, 150° and 210°. The line style argument is ignored.
            const int n = std::max(4, arg.toInt());
            for (int k = 0; k < n / 2; ++k) {
                const double angle = M_PI * k / (n / 2) + (n == 8 ? 0 : M_PI / 2);
                addLineThrough(a.lines, kFessPoint, {std::cos(angle), std::sin(angle)},
                               Line::Straight);
            }
        };
        t["tierced-pale"] = [](ElementArt& a, const QString&, Line l, auto&) {
            partition(a);
            for (int k = 1; k <= 2; ++k) {
                // Example: the lines fall at x = 40 + 760·1/3 ≈ 293.3 and 40 + 760·2/3 ≈ 546.7.
                const double x = kLeft + kWidth * k / 3;
                addLine(a.lines, {x, -kFar}, {x, 1080 + kFar}, l);
            }
        };
        t["tierced-fess"] = [](ElementArt& a, const QString&, Line l, auto&) {
            partition(a);
            for (int k = 1; k <= 2; ++k) {
                // Example: the lines fall at y = 40 + 1000·1/3 ≈ 373.3 and ≈ 706.7.
                const double y = kTop + kHeight * k / 3;
                addLine(a.lines, {-kFar, y}, {840 + kFar, y}, l);
            }
        };
        // Makes a drawer for either diagonal. Two lines parallel to d sit at the offsets that cut
        // the field into three equal strips across d.
        auto tiercedDiagonal = [](QPointF d) {
            return [d](ElementArt& a, const QString&, Line l, auto&) {
                partition(a);
                const QPointF n = normalOf(unit(d));
                for (double off : piecesAcross(d, 3))
                    addLineThrough(a.lines, kFessPoint + n * off, d, l);
            };
        };
        t["tierced-bend"] = tiercedDiagonal(kBend);
        t["tierced-bend-sinister"] = tiercedDiagonal(kBendSinister);
        t["tierced-pall"] = [](ElementArt& a, const QString&, Line l, auto&) {
            partition(a);
            // Two lines run up from the fess point at the chevron's slope, and the third runs
            // straight down past the base.
            addLine(a.lines, kFessPoint, kFessPoint + unit({-1, -1.1}) * 1400, l);
            addLine(a.lines, kFessPoint, kFessPoint + unit({1, -1.1}) * 1400, l);
            addLine(a.lines, kFessPoint, {420, 1080 + kFar}, l);
        };
        t["per-chevron"] = [](ElementArt& a, const QString&, Line l, auto&) {
            partition(a);
            // A single chevron line with its apex above the fess point.
            addChevronLine(a.lines, {420, 420}, l);
        };
        t["chevronny"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            partition(a);
            const int n = std::max(2, arg.toInt());
            // Apexes are spaced evenly from y = -380, above the picture, down to 1040. Example: n
            // = 2 gives one line with its apex at -380 + 1420/2 = 330. At least two pieces.
            const double first = -380, last = 1040;
            for (int k = 1; k < n; ++k)
                addChevronLine(a.lines, {420, first + (last - first) * k / n}, Line::Straight);
        };
        t["chequy"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            partition(a);
            const int n = std::max(2, arg.toInt());
            // The cells are square, with a side of one n-th of the field width. Example: n = 8
            // gives side 95, with verticals at 135, 230 and so on. The rows repeat that side from
            // kTop down past the picture.
            const double side = kWidth / n;
            for (int k = 1; k < n; ++k)
                addLine(a.lines, {kLeft + side * k, -kFar}, {kLeft + side * k, 1080 + kFar},
                        Line::Straight);
            for (double y = kTop + side; y < 1080; y += side)
                addLine(a.lines, {-kFar, y}, {840 + kFar, y}, Line::Straight);
        };
        t["lozengy"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            partition(a);
            const int n = std::max(2, arg.toInt());
            // The lozenges are w wide and 1.5·w tall. Lines in both diagonal directions start from
            // points along the top edge, w apart. k runs from -3n to 3n, so lines that start far
            // to either side still cross the whole field.
            const double w = kWidth / n, h = w * 1.5;
            for (int k = -3 * n; k <= 3 * n; ++k) {
                const QPointF p(kLeft + w * k, kTop);
                addLineThrough(a.lines, p, {w / 2, h / 2}, Line::Straight);
                addLineThrough(a.lines, p, {-w / 2, h / 2}, Line::Straight);
            }
        };
        t["paly"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            partition(a);
            // The argument is "count/line", read by countAndLine.
            const auto [n, l] = countAndLine(arg);
            for (int k = 1; k < n; ++k) {
                const double x = kLeft + kWidth * k / n;
                addLine(a.lines, {x, -kFar}, {x, 1080 + kFar}, l);
            }
        };
        t["barry"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            partition(a);
            const auto [n, l] = countAndLine(arg);
            for (int k = 1; k < n; ++k) {
                const double y = kTop + kHeight * k / n;
                addLine(a.lines, {-kFar, y}, {840 + kFar, y}, l);
            }
        };
        // Makes a drawer for either diagonal. The n - 1 lines parallel to d sit at the offsets
        // from piecesAcross, so the pieces are equal across the field.
        auto bendy = [](QPointF d) {
            return [d](ElementArt& a, const QString& arg, Line, auto&) {
                partition(a);
                const auto [n, l] = countAndLine(arg);
                const QPointF nrm = normalOf(unit(d));
                for (double off : piecesAcross(d, n))
                    addLineThrough(a.lines, kFessPoint + nrm * off, d, l);
            };
        };
        t["bendy"] = bendy(kBend);
        t["bendy-sinister"] = bendy(kBendSinister);

        // Pieces.
        t["chief"] = [](ElementArt& a, const QString&, Line l, auto&) {
            // Only the lower edge, at y = 330, falls inside the picture, so it is the only edge
            // that shows the line style.
            a.body = rect(-kFar, -kFar, 840 + kFar, 330, l);
        };
        t["fess"] = [](ElementArt& a, const QString&, Line l, auto&) {
            // 220 tall, centred on y = 500.
            a.body = rect(-kFar, 390, 840 + kFar, 610, l);
        };
        t["pale"] = [](ElementArt& a, const QString&, Line l, auto&) {
            // 220 wide, centred on x = 420.
            a.body = rect(310, -kFar, 530, 1080 + kFar, l);
        };
        t["bend"] = [](ElementArt& a, const QString&, Line l, auto&) {
            a.body = band(kFessPoint, kBend, 210, l);
        };
        t["bend-sinister"] = [](ElementArt& a, const QString&, Line l, auto&) {
            a.body = band(kFessPoint, kBendSinister, 210, l);
        };
        t["cross"] = [](ElementArt& a, const QString&, Line l, auto&) {
            // A vertical and a horizontal bar, each 180 wide, crossing at (420, 500). They are
            // united so the crossing has no inner edges.
            a.body = unite(
                {rect(330, -kFar, 510, 1080 + kFar, l), rect(-kFar, 410, 840 + kFar, 590, l)});
        };
        t["saltire"] = [](ElementArt& a, const QString&, Line l, auto&) {
            a.body =
                unite({band(kFessPoint, kBend, 180, l), band(kFessPoint, kBendSinister, 180, l)});
        };
        t["chevron"] = [](ElementArt& a, const QString&, Line l, auto&) {
            // The lower apex is 190·hypot(1, 1.1) below the upper one. Along the leg's normal that
            // vertical gap measures exactly 190, so both legs are 190 wide.
            const QPointF top(420, 330), bottom(420, 330 + 190 * std::hypot(1.0, 1.1));
            const QPointF dl = chevronLeg(true) * 1400, dr = chevronLeg(false) * 1400;
            // Out along the upper left leg, over the upper apex and out along the right. Back
            // along the lower right leg, through the lower apex and out along the lower left.
            a.body = closedShape({top + dl, top, top + dr, bottom + dr, bottom, bottom + dl}, l);
        };
        t["pall"] = [](ElementArt& a, const QString&, Line l, auto&) {
            // Three rays 170 wide: up-left and up-right at the chevron slope, and straight down.
            // They start 85 behind the fess point, so their joint overlaps.
            a.body = unite({ray(kFessPoint, {-1, -1.1}, 170, l), ray(kFessPoint, {1, -1.1}, 170, l),
                            ray(kFessPoint, {0, 1}, 170, l)});
        };
        t["pile"] = [](ElementArt& a, const QString&, Line l, auto&) {
            // A triangle 380 wide above the top of the picture, narrowing to its point at (420,
            // 880).
            a.body = closedShape({{230, -kFar}, {610, -kFar}, {420, 880}}, l);
        };
        t["point"] = [](ElementArt& a, const QString&, Line l, auto&) {
            // A triangle whose base lies below the picture, rising to its point at (420, 520).
            a.body = closedShape({{130, 1080 + kFar}, {710, 1080 + kFar}, {420, 520}}, l);
        };
        t["orle"] = [](ElementArt& a, const QString& arg, Line, const QList<ShieldShape>& s) {
            // Always uses shield shape 1. QList::value gives a default shape, and so an empty
            // outline and an empty body, when fewer than two shapes were loaded.
            const QPainterPath shield = s.value(1).outline;
            // A ring 60 wide, 85 in from the shield's outline. Argument "1" gives two narrower
            // rings at 70–110 and 140–180 instead.
            a.body = inset(shield, 85).subtracted(inset(shield, 145));
            if (arg == "1")
                a.body = inset(shield, 70)
                             .subtracted(inset(shield, 110))
                             .united(inset(shield, 140).subtracted(inset(shield, 180)));
        };
        t["tressure"] = [](ElementArt& a, const QString& arg, Line, const QList<ShieldShape>& s) {
            const QPainterPath shield = s.value(1).outline;
            // A ring 28 wide, 100 in from shield shape 1's outline. Argument "1" adds a second
            // ring at 150–178.
            a.body = inset(shield, 100).subtracted(inset(shield, 128));
            if (arg == "1")
                a.body = a.body.united(inset(shield, 150).subtracted(inset(shield, 178)));
        };
        t["canton"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // A square reaching from beyond the top-left corner to 40 + 760/3 ≈ 293.3 on both
            // axes, a third of the field width. Argument "1" mirrors it to the sinister side.
            a.body = rect(-kFar, -kFar, kLeft + kWidth / 3, kTop + kWidth / 3);
            if (arg == "1") a.body = mirrored(a.body);
        };
        t["quarter"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // The dexter chief quarter, from beyond the corner to the fess point. Argument "1"
            // mirrors it.
            a.body = rect(-kFar, -kFar, 420, 500);
            if (arg == "1") a.body = mirrored(a.body);
        };
        t["gyron"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // A triangle between the fess point, a point 900 out along the up-left chevron slope,
            // and the left side at y = 500. Argument "1" mirrors it.
            a.body = closedShape({kFessPoint + unit({-1, -1.1}) * 900, kFessPoint, {-kFar, 500}},
                                 Line::Straight);
            if (arg == "1") a.body = mirrored(a.body);
        };
        t["flaunches"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            const double reach = arg == "1" ? 150 : 230;
            const double r = 700;
            // A disc of radius 700 whose centre sits 700 left of x = reach, so it bulges in to
            // exactly x = reach (230, or 150 for argument "1") at y = 540. The mirrored copy gives
            // the other flank.
            const QPainterPath left = disc({reach - r, 540}, r);
            a.body = left.united(mirrored(left));
        };
        t["base"] = [](ElementArt& a, const QString&, Line l, auto&) {
            // Only the upper edge, at y = 810, falls inside the picture.
            a.body = rect(-kFar, 810, 840 + kFar, 1080 + kFar, l);
        };
        t["chief-diminutive"] = [](ElementArt& a, const QString&, Line l, auto&) {
            // A chief cut short to y = 170.
            a.body = rect(-kFar, -kFar, 840 + kFar, 170, l);
        };
        t["fillet"] = [](ElementArt& a, const QString&, Line l, auto&) {
            // A thin fess, 80 tall, centred on y = 500.
            a.body = rect(-kFar, 460, 840 + kFar, 540, l);
        };
        // The field height is split into 2n + 1 equal parts, and bar k is centred at 1.5 + 2k
        // parts. Single bars are share·part tall. Example: n = 2 gives parts of 200, centres 340
        // and 740, and full-share bars covering the second and fourth parts. For groups, the share
        // is unused; thin bars 26 tall with gaps of 30 are centred on the same points.
        auto bars = [](double share, int perGroup) {
            return [share, perGroup](ElementArt& a, const QString& arg, Line, auto&) {
                const int n = std::max(1, arg.toInt());
                const double part = kHeight / (2 * n + 1);
                QList<QPainterPath> parts;
                for (int k = 0; k < n; ++k) {
                    const double centre = kTop + part * (2 * k + 1.5);
                    if (perGroup == 1) {
                        const double h = part * share / 2;
                        parts << rect(-kFar, centre - h, 840 + kFar, centre + h);
                    } else {
                        const double h = 26, gap = 30;
                        for (int j = 0; j < perGroup; ++j) {
                            const double c = centre + (j - (perGroup - 1) / 2.0) * (h + gap);
                            parts << rect(-kFar, c - h / 2, 840 + kFar, c + h / 2);
                        }
                    }
                }
                a.body = unite(parts);
            };
        };
        // Each bar fills its part.
        t["bars"] = bars(1.0, 1);
        // Each bar is 55 % of its part.
        t["barrulets"] = bars(0.55, 1);
        // Pairs of thin bars, centred 28 above and below each bar's centre.
        t["gemels"] = bars(0, 2);
        // Three thin bars per group, 56 apart.
        t["triplets"] = bars(0, 3);
        // The same scheme as the bars, across the width. Each pallet is 0.7 of a part wide,
        // centred at 1.5 + 2k parts from the field's left side.
        t["pallets"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            const int n = std::max(1, arg.toInt());
            const double part = kWidth / (2 * n + 1);
            QList<QPainterPath> parts;
            for (int k = 0; k < n; ++k) {
                const double c = kLeft + part * (2 * k + 1.5);
                parts << rect(c - part * 0.35, -kFar, c + part * 0.35, 1080 + kFar);
            }
            a.body = unite(parts);
        };
        // piecesAcross with 2n + 1 pieces gives 2n cuts. Bendlet k is centred between cuts 2k and
        // 2k + 1, in the second, fourth and later strips, and is 0.7 of a strip wide. Example: n =
        // 1 puts one bendlet in the middle third.
        auto bendlets = [](QPointF d) {
            return [d](ElementArt& a, const QString& arg, Line, auto&) {
                const int n = std::max(1, arg.toInt());
                const QPointF nrm = normalOf(unit(d));
                const QList<double> cuts = piecesAcross(d, 2 * n + 1);
                QList<QPainterPath> parts;
                for (int k = 0; k < n; ++k) {
                    const double c = (cuts[2 * k] + cuts[2 * k + 1]) / 2;
                    const double w = (cuts[1] - cuts[0]) * 0.7;
                    parts << band(kFessPoint + nrm * c, d, w);
                }
                a.body = unite(parts);
            };
        };
        t["bendlets"] = bendlets(kBend);
        t["bendlets-sinister"] = bendlets(kBendSinister);
        t["chevronels"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            const int n = std::max(1, arg.toInt());
            QList<QPainterPath> parts;
            // The same vertical-gap rule as the chevron makes each leg 80 wide.
            const double w = 80 * std::hypot(1.0, 1.1);
            for (int k = 0; k < n; ++k) {
                // Apexes start at y = 250 and step down 630 / (n + 1). Example: n = 3 gives 250,
                // 407.5 and 565.
                const QPointF top(420, 250 + k * 210.0 * 3 / (n + 1)), bottom = top + QPointF(0, w);
                const QPointF dl = chevronLeg(true) * 1400, dr = chevronLeg(false) * 1400;
                parts << closedShape({top + dl, top, top + dr, bottom + dr, bottom, bottom + dl},
                                     Line::Straight);
            }
            a.body = unite(parts);
        };
        t["fess-cotised"] = [](ElementArt& a, const QString&, Line l, auto&) {
            // A fess 160 tall with a cotise 40 tall on each side, 40 away from it.
            a.body =
                unite({rect(-kFar, 420, 840 + kFar, 580, l), rect(-kFar, 340, 840 + kFar, 380, l),
                       rect(-kFar, 620, 840 + kFar, 660, l)});
        };
        t["bend-cotised"] = [](ElementArt& a, const QString&, Line l, auto&) {
            const QPointF n = normalOf(kBend);
            // A bend 160 wide, with cotises 40 wide whose centre lines lie 125 either side of its
            // own. That leaves a gap of 25.
            a.body =
                unite({band(kFessPoint, kBend, 160, l), band(kFessPoint + n * 125, kBend, 40, l),
                       band(kFessPoint - n * 125, kBend, 40, l)});
        };
        t["baton"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            const QPointF d = arg == "1" ? kBendSinister : kBend;
            // A bar 70 wide and 800 long, centred on the fess point. Argument "1" runs it sinister
            // instead.
            const QPointF n = normalOf(d) * 35;
            const QPointF p = kFessPoint - d * 400, q = kFessPoint + d * 400;
            a.body = closedShape({p + n, q + n, q - n, p - n}, Line::Straight);
        };
        t["chape"] = [](ElementArt& a, const QString&, Line l, auto&) {
            const QPointF top(420, 0), foot(40, 1040);
            // The left half covers everything outside the line from the top centre (420, 0)
            // towards the dexter base corner (40, 1040), continued 1400 past it. Uniting the
            // mirror covers the other side.
            const QPointF far = top + unit(foot - top) * 1400;
            const QPainterPath left =
                closedShape({{-kFar, -kFar}, {420, -kFar}, top, far, {-kFar - 400, far.y()}}, l);
            a.body = left.united(mirrored(left));
        };
        t["chausse"] = [](ElementArt& a, const QString&, Line l, auto&) {
            const QPointF foot(420, 1080), corner(40, 40);
            // The left half covers everything below the line from the base centre (420, 1080)
            // towards the top-left corner (40, 40). The mirror completes it.
            const QPointF far = foot + unit(corner - foot) * 1400;
            const QPainterPath left = closedShape(
                {{-kFar - 400, far.y()}, far, foot, {420, 1080 + kFar}, {-kFar - 400, 1080 + kFar}},
                l);
            a.body = left.united(mirrored(left));
        };
        t["inescutcheon"] = [](ElementArt& a, const QString& arg, Line,
                               const QList<ShieldShape>& s) {
            // Shield shape number arg is scaled to 34 % about its point (420, 540). That point is
            // placed 20 below the fess point.
            const QPainterPath shape = s.value(arg.toInt()).outline;
            QTransform tr;
            tr.translate(kFessPoint.x(), kFessPoint.y() + 20);
            tr.scale(0.34, 0.34);
            tr.translate(-420, -540);
            a.body = tr.map(shape);
        };
        t["gusset"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            const QPainterPath left = closedShape({{-kFar, -kFar},
                                                   {-40, -kFar},
                                                   {280, 330},
                                                   {280, 1080 + kFar},
                                                   {-kFar, 1080 + kFar}},
                                                  Line::Straight);
            // "0" keeps the dexter gusset only, "1" the sinister one only, and any other argument
            // both.
            if (arg == "0")
                a.body = left;
            else if (arg == "1")
                a.body = mirrored(left);
            else
                a.body = left.united(mirrored(left));
        };
        t["fretty"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // Bands 44 wide run along both diagonals at the n - 1 equal offsets from piecesAcross.
            const int n = std::max(2, arg.toInt());
            QList<QPainterPath> parts;
            for (QPointF d : {QPointF(1, 1), QPointF(-1, 1)}) {
                const QPointF nrm = normalOf(unit(d));
                for (double off : piecesAcross(d, n))
                    parts << band(kFessPoint + nrm * off, d, 44);
            }
            a.body = unite(parts);
        };
        t["papellony"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // The body fills the whole picture and the scales are drawn only as lines over it.
            a.body = rect(-kFar, -kFar, 840 + kFar, 1080 + kFar);
            const int n = std::max(2, arg.toInt());
            // Cells are w wide and rows 0.62·w apart. Alternate rows shift half a cell, and the
            // loops carry on past the picture edges.
            const double w = kWidth / n, h = w * 0.62;
            for (int row = 0; kTop + row * h < 1080 + w; ++row) {
                const double y = kTop + row * h;
                const double shift = row % 2 ? w / 2 : 0;
                for (double x = kLeft - w + shift; x < 840 + w; x += w) {
                    // moveTo puts the pen at the arc's start (angle 180, the circle's left point),
                    // so no line joins one scale to the next. The 180° sweep draws the lower half
                    // circle.
                    a.lines.moveTo(x, y);
                    a.lines.arcTo(QRectF(x, y - w / 2, w, w), 180, 180);
                }
            }
        };
        t["vetu"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            QPainterPath inner;
            if (arg == "1")
                inner.addEllipse(QRectF(kLeft, kTop, kWidth, kHeight));
            else
                inner = closedShape({{420, kTop}, {kRight, 540}, {420, kBottom}, {kLeft, 540}},
                                    Line::Straight);
            // The whole picture minus an inner lozenge whose points touch the field's edges.
            // Argument "1" uses an ellipse filling the field instead.
            a.body = rect(-kFar, -kFar, 840 + kFar, 1080 + kFar).subtracted(inner);
        };
        t["fess-couped"] = [](ElementArt& a, const QString&, Line l, auto&) {
            // A fess stopped short of both flanks, from x = 140 to 700.
            a.body = rect(140, 400, 700, 600, l);
        };
        t["emanche"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            const int n = std::max(2, arg.toInt());
            const double step = kWidth / n;
            // The body runs from the top of the picture down to y = 110. Then come n teeth, walked
            // from right to left: each spans one step along y = 110 and has its point at y = 440
            // in the middle of the step.
            QList<QPointF> pts = {{-kFar, -kFar}, {840 + kFar, -kFar}, {840 + kFar, 110}};
            for (int k = n; k >= 1; --k) {
                pts << QPointF(kLeft + k * step, 110) << QPointF(kLeft + (k - 0.5) * step, 440);
            }
            pts << QPointF(kLeft, 110) << QPointF(-kFar, 110);
            a.body = closedShape(pts, Line::Straight);
        };

        // Bordures: a band along the inside of each shield shape, running a
        // little under the shield's own outline so that no gap shows.
        auto bordure = [](double width, int kind) {
            // Makes a bordure drawer from a width and a kind. Kind 0 is plain, 1 engrailed, 2
            // indented, 3 embattled, 4 invected, 5 compony and 6 bezanty, as the table below names
            // them.
            return [width, kind](ElementArt& a, const QString& arg, Line,
                                 const QList<ShieldShape>& s) {
                // The argument picks the shield shape; an empty or non-numeric argument reads as
                // 0.
                const QPainterPath shield = s.value(arg.toInt()).outline;
                // Growing the outline by 15 (half of a stroke 30 wide) makes the band cover the
                // shield's edge.
                const QPainterPath outer = shield.united(strokeOf(shield, 30)).simplified();
                const QPainterPath inner = inset(shield, width);
                QPainterPath bandPath = outer.subtracted(inner);
                const double r = 26;
                // Mark centres are placed every 2r = 52 along the inner edge, so neighbouring
                // marks just touch.
                if (kind >= 1 && kind <= 4) {
                    // All the marks in one path, cut from or added to the
                    // band at once: engrailed and indented bite into it,
                    // invected and embattled (every second place) stand out.
                    QPainterPath marks;
                    // With winding fill, overlapping marks stay filled. Odd-even fill would cancel
                    // where two marks overlap.
                    marks.setFillRule(Qt::WindingFill);
                    int i = 0;
                    for (const EdgePoint& e : pointsAlong(inner, 2 * r)) {
                        const QPointF c = e.point;
                        // Engrailed: discs centred on the inner edge. Invected: discs moved 0.2r
                        // out of the shape. Indented: squares of half-side 0.75r turned 45° to the
                        // tangent, so their corners point across the edge. Embattled: on every
                        // second point, a block r wide and 2r long across the edge, moved 0.5r out
                        // of the shape.
                        if (kind == 1)
                            marks.addPath(disc(c, r));
                        else if (kind == 4)
                            marks.addPath(disc(c - e.outward * r * 0.2, r));
                        else if (kind == 2)
                            marks.addPath(rotated(rect(c.x() - r * 0.75, c.y() - r * 0.75,
                                                       c.x() + r * 0.75, c.y() + r * 0.75),
                                                  45 - e.angle, c));
                        else if (i % 2 == 0)
                            marks.addPath(
                                rotated(rect(c.x() - r / 2, c.y() - r, c.x() + r / 2, c.y() + r),
                                        -e.angle, c)
                                    .translated(-e.outward * r * 0.5));
                        ++i;
                    }
                    // Kinds 1 and 2 are cut from the band; kinds 3 and 4 are added to it.
                    bandPath = kind <= 2 ? bandPath.subtracted(marks) : bandPath.united(marks);
                }
                a.body = bandPath.simplified();
                if (kind == 5) {
                    // Compony: cross lines every 95 along the inner edge, reaching width + 40
                    // outward so they cross the whole band.
                    for (const EdgePoint& e : pointsAlong(inner, 95)) {
                        a.lines.moveTo(e.point);
                        a.lines.lineTo(e.point + e.outward * (width + 40));
                    }
                } else if (kind == 6) {
                    // Bezanty: circles with a radius of 0.3·width, every 120 along the band's
                    // centre line.
                    const QPainterPath middle = inset(shield, width / 2);
                    for (const EdgePoint& e : pointsAlong(middle, 120))
                        a.lines.addEllipse(e.point, width * 0.3, width * 0.3);
                }
            };
        };
        t["bordure"] = bordure(90, 0);
        t["bordure-narrow"] = bordure(48, 0);
        t["bordure-engrailed"] = bordure(95, 1);
        t["bordure-indented"] = bordure(95, 2);
        t["bordure-embattled"] = bordure(80, 3);
        t["bordure-invected"] = bordure(80, 4);
        t["bordure-compony"] = bordure(90, 5);
        t["bordure-bezanty"] = bordure(95, 6);
        return t;
    }();
    return table;
}

// ---- Charges (1000 x 1000 square) --------------------------------------------

const QPointF kC(500, 500);

// An axis-aligned rectangle in the charge square, always with straight edges.
QPainterPath square(double x1, double y1, double x2, double y2)
{
    return rect(x1, y1, x2, y2);
}

// The arm is drawn pointing up from the centre. Copies turned 0°, 90°, 180° and 270° about (500,
// 500) are united into one cross.
QPainterPath fourTimes(const QPainterPath& arm)
{
    QList<QPainterPath> parts;
    for (int k = 0; k < 4; ++k)
        parts << rotated(arm, 90 * k, kC);
    return unite(parts);
}

QPainterPath polygon(const QList<QPointF>& pts)
{
    return closedShape(pts, Line::Straight);
}

// Two bars w wide, each reaching reach from the centre in both directions.
QPainterPath crossCouped(double w, double reach)
{
    return unite({square(500 - w / 2, 500 - reach, 500 + w / 2, 500 + reach),
                  square(500 - reach, 500 - w / 2, 500 + reach, 500 + w / 2)});
}

// The arm starts at y = 560, below the centre, so the four rotated copies overlap there. It widens
// to 340 across at y = 60. When rounded, the top end bows up through a quadratic curve.
QPainterPath formyArm(bool rounded)
{
    QPainterPath arm;
    arm.moveTo(455, 560);
    arm.lineTo(420, 330);
    arm.lineTo(330, 60);
    if (rounded)
        arm.quadTo(500, 0, 670, 60);
    else
        arm.lineTo(670, 60);
    arm.lineTo(580, 330);
    arm.lineTo(545, 560);
    arm.closeSubpath();
    return arm;
}

// There are 2·points vertices, alternating between outer and inner radius, with the first tip
// straight up. Example: 5 points gives tips every 72° and inner corners halfway between. turn
// rotates the whole star, in radians.
QPainterPath star(int points, double outer, double inner, double turn = 0)
{
    QList<QPointF> pts;
    for (int k = 0; k < 2 * points; ++k) {
        const double r = k % 2 ? inner : outer;
        const double a = -M_PI / 2 + M_PI * k / points + turn;
        pts << kC + QPointF(std::cos(a), std::sin(a)) * r;
    }
    return polygon(pts);
}

// Each ray runs from its left inner point to its tip, then to its right inner point, in 40 steps
// per side. The right inner point of ray k is the left inner point of ray k + 1 (both lie at angle
// a + π/points), so a single moveTo gives one continuous outline.
QPainterPath estoile(int points)
{
    QPainterPath p;
    const double outer = 480, inner = 130;
    for (int k = 0; k < points; ++k) {
        const double a = -M_PI / 2 + 2 * M_PI * k / points;
        const double half = M_PI / points;
        const QPointF tip = kC + QPointF(std::cos(a), std::sin(a)) * outer;
        const QPointF left = kC + QPointF(std::cos(a - half), std::sin(a - half)) * inner;
        const QPointF right = kC + QPointF(std::cos(a + half), std::sin(a + half)) * inner;
        const QPointF along = unit(tip - kC), across = normalOf(along);
        if (k == 0) p.moveTo(left);
        // Wavy sides: the ray swells and narrows twice on its way out.
        for (int s = 1; s <= 40; ++s) {
            const double u = s / 40.0;
            const QPointF base = left + (tip - left) * u;
            // The offset 22·sin(2πu) is faded by (1 - u) on the way out and by u on the way back.
            // It is zero at both inner points and at the tip, so the wavy sides meet there
            // exactly.
            p.lineTo(base + across * (22 * std::sin(2 * M_PI * u) * (1 - u)));
        }
        for (int s = 1; s <= 40; ++s) {
            const double u = s / 40.0;
            const QPointF base = tip + (right - tip) * u;
            p.lineTo(base + across * (22 * std::sin(2 * M_PI * u) * u));
        }
    }
    p.closeSubpath();
    return p;
}

// count discs of the given radius sit at distance from the centre, the first at turn degrees (-90
// is straight up). A central disc of radius distance fills the middle.
QPainterPath petals(int count, double distance, double radius, double turn = -90)
{
    QList<QPainterPath> parts;
    for (int k = 0; k < count; ++k) {
        const double a = (turn + 360.0 * k / count) * M_PI / 180;
        parts << disc(kC + QPointF(std::cos(a), std::sin(a)) * distance, radius);
    }
    parts << disc(kC, distance);
    return unite(parts);
}

QPainterPath shieldInSquare(const ShieldShape& s)
{
    QTransform tr;
    tr.translate(500, 500);
    // Scales the shield by 0.9 about its point (420, 540) and places that point on the square's
    // centre.
    tr.scale(0.9, 0.9);
    tr.translate(-420, -540);
    return tr.map(s.outline);
}

QPainterPath lozenge(double halfWidth, double halfHeight)
{
    return polygon({{500, 500 - halfHeight},
                    {500 + halfWidth, 500},
                    {500, 500 + halfHeight},
                    {500 - halfWidth, 500}});
}

// Adds the hole as a second subpath and switches to odd-even fill, so the inside is left unfilled
// without a boolean subtraction. This needs the hole to lie inside outer.
QPainterPath withHole(QPainterPath outer, const QPainterPath& hole)
{
    outer.addPath(hole);
    outer.setFillRule(Qt::OddEvenFill);
    return outer;
}

QPainterPath chevronShape()
{
    const QPointF top(500, 200);
    // As with the chevron piece, a vertical gap of 150·hypot(1, 1.1) makes each leg 150 wide. Legs
    // run 520 from the apex.
    const double w = 150 * std::hypot(1.0, 1.1);
    const QPointF dl = chevronLeg(true) * 520, dr = chevronLeg(false) * 520;
    const QPointF bottom = top + QPointF(0, w);
    return polygon(
        {top + dl, top, top + dr, top + dr + QPointF(0, w), bottom, top + dl + QPointF(0, w)});
}

QPainterPath fitchyFoot(double w)
{
    // A foot w wide, from the centre down to y = 760, tapering to a point at (500, 970).
    return polygon({{500 - w / 2, 500},
                    {500 + w / 2, 500},
                    {500 + w / 2, 760},
                    {500, 970},
                    {500 - w / 2, 760}});
}

const std::map<QString, Drawer>& chargeDrawers()
{
    // Built once on first use, like drawers(). Each charge fills the 1000 by 1000 square. The
    // argument picks a variant of the charge, and the line style is never used here.
    static const std::map<QString, Drawer> table = [] {
        std::map<QString, Drawer> t;
        t["cross-couped"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            a.body = crossCouped(200, 420);
            // Argument "1" swaps the plain cross for one whose upright runs from 80 to 600, with a
            // crossbar from 80 to 920 and a pointed foot added below.
            if (arg == "1")
                a.body = unite(
                    {square(500 - 100, 80, 600, 600), square(80, 400, 920, 600), fitchyFoot(200)});
        };
        t["cross-formy"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            a.body = fourTimes(formyArm(arg == "1"));
        };
        t["cross-potent"] = [](ElementArt& a, const QString&, Line, auto&) {
            // Each arm is a shaft ending in a crossbar 340 wide, from y = 80 to 180.
            const QPainterPath arm = unite({square(430, 160, 570, 560), square(330, 80, 670, 180)});
            a.body = fourTimes(arm);
        };
        t["cross-moline"] = [](ElementArt& a, const QString&, Line, auto&) {
            // A shaft from below the centre up to y = 260, splitting into two curved horns whose
            // tips are at (250, 90) and (750, 90).
            QPainterPath fork;
            fork.moveTo(450, 560);
            fork.lineTo(450, 260);
            fork.cubicTo(420, 200, 330, 190, 250, 90);
            fork.cubicTo(360, 110, 450, 130, 500, 200);
            fork.cubicTo(550, 130, 640, 110, 750, 90);
            fork.cubicTo(670, 190, 580, 200, 550, 260);
            fork.lineTo(550, 560);
            fork.closeSubpath();
            a.body = fourTimes(fork);
        };
        t["cross-crosslet"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // Each arm has a crossbar 340 wide. The top, right and left arms always use it. The
            // foot is either a fourth arm or, for argument "1", a shorter crossed foot that ends
            // in a point at (500, 960); the triangle starts at 759 so it overlaps the foot.
            const QPainterPath arm = unite({square(445, 60, 555, 560), square(330, 170, 670, 270)});
            QList<QPainterPath> parts = {arm, rotated(arm, 90, kC), rotated(arm, 270, kC)};
            if (arg == "1")
                parts << unite({square(445, 500, 555, 760), square(330, 600, 670, 700)})
                             .united(polygon({{445, 759}, {555, 759}, {500, 960}}));
            else
                parts << rotated(arm, 180, kC);
            a.body = unite(parts);
        };
        t["cross-pommelly"] = [](ElementArt& a, const QString&, Line, auto&) {
            // Each arm ends in a disc of radius 85 centred at (500, 120).
            a.body = fourTimes(unite({square(440, 150, 560, 560), disc({500, 120}, 85)}));
        };
        t["cross-botonny"] = [](ElementArt& a, const QString&, Line, auto&) {
            // Each arm ends in three discs of radius 70, arranged as a trefoil.
            a.body = fourTimes(unite({square(445, 180, 555, 560), disc({500, 110}, 70),
                                      disc({420, 190}, 70), disc({580, 190}, 70)}));
        };
        t["cross-maltese"] = [](ElementArt& a, const QString&, Line, auto&) {
            // Each arm is a quadrilateral from (500, 520), just below the centre, out to two tips,
            // with a notch at (500, 170).
            a.body = fourTimes(polygon({{500, 520}, {340, 40}, {500, 170}, {660, 40}}));
        };
        t["cross-patriarchal"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // Argument "0" widens both crossbars, from 400 to 560 across for the upper and from
            // 520 to 560 for the lower.
            const bool lorraine = arg == "0";
            a.body = unite({square(445, 40, 555, 960),
                            square(lorraine ? 300 : 330, 200, lorraine ? 700 : 670, 290),
                            square(lorraine ? 220 : 240, 430, lorraine ? 780 : 760, 520)});
        };
        t["cross-latin"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // Argument "1" gives a shorter shaft standing on three steps that widen downwards.
            // Otherwise a plain tall cross.
            if (arg == "1")
                a.body = unite({square(450, 40, 550, 700), square(290, 190, 710, 290),
                                square(360, 700, 640, 780), square(280, 780, 720, 860),
                                square(200, 860, 800, 940)});
            else
                a.body = unite({square(430, 40, 570, 960), square(210, 230, 790, 370)});
        };
        t["cross-tau"] = [](ElementArt& a, const QString&, Line, auto&) {
            // A wide top bar with slanted ends, on a shaft that widens slightly towards the base.
            a.body = unite({polygon({{120, 100}, {880, 100}, {850, 280}, {150, 280}}),
                            polygon({{420, 270}, {580, 270}, {610, 920}, {390, 920}})});
        };
        t["saltire-couped"] = [](ElementArt& a, const QString&, Line, auto&) {
            // A bar 140 wide, turned 45° each way about the centre.
            const QPainterPath bar = square(430, 20, 570, 980);
            a.body = unite({rotated(bar, 45, kC), rotated(bar, -45, kC)});
        };
        t["cross-fitchy"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // "0" gives three formy arms on a long pointed foot. Any other argument gives a plain
            // cross with a foot 120 wide.
            if (arg == "0") {
                const QPainterPath arm = formyArm(false);
                a.body = unite({arm, rotated(arm, 90, kC), rotated(arm, 270, kC),
                                polygon({{440, 480}, {560, 480}, {500, 980}})});
            } else {
                a.body =
                    unite({square(440, 60, 560, 600), square(100, 380, 900, 500), fitchyFoot(120)});
            }
        };
        t["cross-voided"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // Argument "1" makes a formy cross with its own copy, scaled to 0.6 about the centre,
            // as the hole. Otherwise a couped cross 260 wide with a cross 110 wide as the hole.
            if (arg == "1") {
                const QPainterPath outer = fourTimes(formyArm(false));
                QTransform tr;
                tr.translate(500, 500);
                tr.scale(0.6, 0.6);
                tr.translate(-500, -500);
                a.body = withHole(outer, tr.map(outer));
            } else {
                a.body = withHole(crossCouped(260, 440), crossCouped(110, 370));
            }
        };
        t["mullet"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            const int n = std::max(4, arg.toInt());
            // At least four points. For five points the inner radius is 0.382 of the outer, which
            // makes each point's sides line up as in a regular five-pointed star. Other counts use
            // 0.45.
            a.body = star(n, 490, n == 5 ? 490 * 0.382 : 490 * 0.45);
        };
        t["mullet-pierced"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            const int n = std::max(4, arg.toInt());
            // The same star with a central disc of radius 90 as a hole.
            a.body = withHole(star(n, 490, n == 5 ? 200 : 220), disc(kC, 90));
        };
        t["estoile"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            a.body = estoile(std::max(4, arg.toInt()));
        };
        t["crescent"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // A disc of radius 420 at (500, 540) minus one of radius 350 at (500, 400) leaves
            // horns pointing up. The argument is clamped to 0–3 to pick a turn of 0°, 180°, -90°
            // or 90°.
            const QPainterPath c = disc({500, 540}, 420).subtracted(disc({500, 400}, 350));
            static const double turns[] = {0, 180, -90, 90};
            a.body = rotated(c, turns[std::clamp(arg.toInt(), 0, 3)], kC);
        };
        t["sun"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            QList<QPainterPath> rays;
            // There are 16 rays, 22.5° apart, each built pointing up and then rotated. Even rays
            // are straight triangles. Odd rays have sides that wobble by 25·sin(3πu), fading out
            // to meet at (500, 80).
            for (int k = 0; k < 16; ++k) {
                const double ang = 360.0 * k / 16;
                QPainterPath ray;
                if (k % 2 == 0) {
                    ray = polygon({{465, 500}, {500, 20}, {535, 500}});
                } else {
                    ray.moveTo(470, 500);
                    for (int s = 0; s <= 30; ++s) {
                        const double u = s / 30.0;
                        ray.lineTo(470 + 30 * u + 25 * std::sin(3 * M_PI * u) * (1 - u),
                                   500 - 420 * u);
                    }
                    for (int s = 30; s >= 0; --s) {
                        const double u = s / 30.0;
                        ray.lineTo(530 - 30 * u + 25 * std::sin(3 * M_PI * u) * (1 - u),
                                   500 - 420 * u);
                    }
                    ray.closeSubpath();
                }
                rays << rotated(ray, ang, kC);
            }
            rays << disc(kC, 250);
            a.body = unite(rays);
            a.lines.addEllipse(kC, 250, 250);
            // Argument "0" draws a face on the disc: eyes, a nose and a mouth, all as lines.
            if (arg == "0") {
                a.lines.addEllipse(QPointF(430, 460), 28, 18);
                a.lines.addEllipse(QPointF(570, 460), 28, 18);
                a.lines.moveTo(500, 480);
                a.lines.lineTo(485, 560);
                a.lines.lineTo(510, 565);
                a.lines.moveTo(430, 620);
                a.lines.quadTo(500, 670, 570, 620);
            }
        };
        t["roundel"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            a.body = disc(kC, 460);
            if (arg == "1") {
                for (int k = 1; k <= 5; ++k) {
                    // Five lines at y = 40 + 920k/6, each stopping 40 inside the disc. Example: k
                    // = 3 gives y = 500 and a half-length of 420.
                    const double y = 40 + 920.0 * k / 6;
                    const double half =
                        std::sqrt(std::max(0.0, 460.0 * 460 - (y - 500) * (y - 500))) - 40;
                    a.lines.moveTo(500 - half, y);
                    lineTo(a.lines, {500 + half, y}, Line::Wavy, 0.9);
                }
            }
        };
        t["roundel-party"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            a.body = disc(kC, 460);
            // Argument "1" divides the disc horizontally; any other argument divides it
            // vertically.
            if (arg == "1") {
                a.lines.moveTo(40, 500);
                a.lines.lineTo(960, 500);
            } else {
                a.lines.moveTo(500, 40);
                a.lines.lineTo(500, 960);
            }
        };
        t["annulet"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            if (arg == "1") {
                QPainterPath rings;
                // Six circles with odd-even fill leave three filled rings: 470–390, 310–230 and
                // 150–70.
                for (double r : {470.0, 390.0, 310.0, 230.0, 150.0, 70.0})
                    rings.addEllipse(kC, r, r);
                rings.setFillRule(Qt::OddEvenFill);
                a.body = rings;
            } else {
                // A ring 150 wide.
                a.body = withHole(disc(kC, 470), disc(kC, 320));
            }
        };
        t["lozenge"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // Argument "1" lays the lozenge on its side.
            a.body = arg == "1" ? lozenge(480, 330) : lozenge(330, 480);
        };
        t["fusil"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // A narrower lozenge; argument "1" lays it on its side.
            a.body = arg == "1" ? lozenge(480, 210) : lozenge(210, 480);
        };
        t["mascle"] = [](ElementArt& a, const QString&, Line, auto&) {
            // A lozenge voided by a smaller lozenge.
            a.body = withHole(lozenge(340, 480), lozenge(190, 270));
        };
        t["rustre"] = [](ElementArt& a, const QString&, Line, auto&) {
            // A lozenge pierced by a round hole of radius 120.
            a.body = withHole(lozenge(340, 480), disc(kC, 120));
        };
        t["billet"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // Argument "1" lays the billet horizontally.
            a.body = arg == "1" ? square(40, 250, 960, 750) : square(250, 40, 750, 960);
        };
        t["square"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // Argument "1" gives a square turned 45°, a lozenge with equal half-sizes of 470.
            a.body = arg == "1" ? lozenge(470, 470) : square(120, 120, 880, 880);
        };
        t["triangle"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            const QPainterPath tri = polygon({{500, 60}, {960, 860}, {40, 860}});
            // "1" voids the triangle, "2" turns it point down, and anything else leaves it point
            // up.
            if (arg == "1")
                a.body = withHole(tri, polygon({{500, 330}, {730, 730}, {270, 730}}));
            else if (arg == "2")
                a.body = rotated(tri, 180, kC);
            else
                a.body = tri;
        };
        t["escutcheon"] = [](ElementArt& a, const QString& arg, Line, const QList<ShieldShape>& s) {
            // The argument picks the shield shape; QList::value gives an empty outline when it is
            // out of range.
            a.body = shieldInSquare(s.value(arg.toInt()));
        };
        t["goutte"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            QPainterPath g;
            // A drop with its point up at (500, 30) and its round end at the bottom. Argument "1"
            // turns it upside down.
            g.moveTo(500, 30);
            g.cubicTo(560, 260, 780, 420, 780, 680);
            g.cubicTo(780, 850, 650, 970, 500, 970);
            g.cubicTo(350, 970, 220, 850, 220, 680);
            g.cubicTo(220, 420, 440, 260, 500, 30);
            g.closeSubpath();
            a.body = arg == "1" ? rotated(g, 180, kC) : g;
        };
        t["heart"] = [](ElementArt& a, const QString&, Line, auto&) {
            QPainterPath h;
            // Two mirrored halves: from the point at (500, 960) up round each lobe, meeting in the
            // notch at (500, 240).
            h.moveTo(500, 960);
            h.cubicTo(380, 800, 60, 620, 60, 340);
            h.cubicTo(60, 170, 180, 70, 300, 70);
            h.cubicTo(410, 70, 480, 140, 500, 240);
            h.cubicTo(520, 140, 590, 70, 700, 70);
            h.cubicTo(820, 70, 940, 170, 940, 340);
            h.cubicTo(940, 620, 620, 800, 500, 960);
            h.closeSubpath();
            a.body = h;
        };
        t["quatrefoil"] = [](ElementArt& a, const QString&, Line, auto&) {
            // Four petals, with a small circle drawn as a line at the centre.
            a.body = petals(4, 250, 235, -90);
            a.lines.addEllipse(kC, 70, 70);
        };
        t["cinquefoil"] = [](ElementArt& a, const QString&, Line, auto&) {
            a.body = petals(5, 250, 220);
            a.lines.addEllipse(kC, 70, 70);
        };
        t["trefoil"] = [](ElementArt& a, const QString&, Line, auto&) {
            // The leaves are raised by 60, so their centre line circle sits at (500, 440) and the
            // stalk curves down to the right from under them.
            QPainterPath leaf = petals(3, 200, 190, -90).translated(0, -60);
            QPainterPath stalk;
            stalk.moveTo(480, 600);
            stalk.cubicTo(500, 720, 560, 840, 640, 960);
            stalk.lineTo(600, 975);
            stalk.cubicTo(520, 860, 450, 740, 430, 610);
            stalk.closeSubpath();
            a.body = unite({leaf, stalk});
            a.lines.addEllipse(QPointF(500, 440), 55, 55);
        };
        t["rose"] = [](ElementArt& a, const QString&, Line, auto&) {
            QList<QPainterPath> parts;
            // The five pointed barbs are turned 36 + 72k degrees, which sets them midway between
            // the five petals. Petals start straight up and are 72° apart.
            for (int k = 0; k < 5; ++k) {
                const double ang = 36 + 72.0 * k;
                parts << rotated(polygon({{470, 200}, {500, 20}, {530, 200}}), ang, kC);
            }
            parts << petals(5, 235, 200);
            a.body = unite(parts);
            a.lines.addEllipse(kC, 110, 110);
            for (int k = 0; k < 5; ++k) {
                const double ang = (-90 + 72.0 * k) * M_PI / 180;
                a.lines.addEllipse(kC + QPointF(std::cos(ang), std::sin(ang)) * 65, 22, 22);
            }
        };
        t["chevron-couped"] = [](ElementArt& a, const QString& arg, Line, auto&) {
            // Argument "1" turns the chevron upside down.
            a.body = arg == "1" ? rotated(chevronShape(), 180, kC) : chevronShape();
        };
        t["fret"] = [](ElementArt& a, const QString&, Line, auto&) {
            const QPainterPath bar = square(455, 40, 545, 960);
            // A voided lozenge with two diagonal bars through it, united into one shape.
            a.body = unite({withHole(lozenge(300, 300), lozenge(190, 190)).simplified(),
                            rotated(bar, 45, kC), rotated(bar, -45, kC)});
        };
        return t;
    }();
    return table;
}

} // namespace

// Reads a whitespace-separated command list: M and L take 2 numbers, Q takes 4, C takes 6 and Z
// takes none. Example: "M 0 0 L 10 0 Z". An unknown command, a missing number or a number that
// does not parse makes the whole result empty. That includes "10,0", since commas are not
// separators.
QPainterPath parseOutline(const QString& text)
{
    QPainterPath path;
    const QStringList tokens = text.simplified().split(' ', Qt::SkipEmptyParts);
    qsizetype i = 0;
    auto number = [&](bool& ok) {
        if (i >= tokens.size()) {
            ok = false;
            return 0.0;
        }
        return tokens[i++].toDouble(&ok);
    };
    while (i < tokens.size()) {
        const QString command = tokens[i++];
        const int count = command == "M" || command == "L" ? 2
                          : command == "C"                 ? 6
                          : command == "Q"                 ? 4
                          : command == "Z"                 ? 0
                                                           : -1;
        if (count < 0) return {};
        double v[6] = {};
        bool ok = true;
        for (int k = 0; k < count && ok; ++k)
            v[k] = number(ok);
        if (!ok) return {};
        if (command == "M")
            path.moveTo(v[0], v[1]);
        else if (command == "L")
            path.lineTo(v[0], v[1]);
        else if (command == "C")
            path.cubicTo(v[0], v[1], v[2], v[3], v[4], v[5]);
        else if (command == "Q")
            path.quadTo(v[0], v[1], v[2], v[3]);
        else
            path.closeSubpath();
    }
    return path;
}

bool loadShields(const QString& file, QList<ShieldShape>& shapes, QString* error)
{
    // error is written to without a check, so callers must pass a non-null pointer.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = "cannot read " + file;
        return false;
    }
    const QStringList lines = TextFile::splitLines(QString::fromUtf8(in.readAll()));
    // Stops at the first bad line. Shapes added from earlier lines stay in the list, and error
    // names the file and line.
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (l.trimmed().isEmpty() || l.startsWith('#')) continue;
        const QStringList f = l.split('\t');
        const QPainterPath outline = f.size() == 3 ? parseOutline(f[2]) : QPainterPath();
        // A line is rejected unless it has exactly three tab-separated fields and an outline that
        // parses to a non-empty path lying inside the shield picture.
        if (outline.isEmpty() || !shieldModel().contains(outline.boundingRect())) {
            *error = QString("%1:%2: expected French<TAB>English<TAB>outline inside the picture")
                         .arg(file)
                         .arg(i + 1);
            return false;
        }
        shapes.append({f[0], f[1], outline});
    }
    return true;
}

ElementArt shieldArt(const ShieldShape& shape)
{
    ElementArt art;
    // The outline acts as a mask for the ground, drawn in the shield picture.
    art.ground = ElementArt::Ground::ShieldMask;
    art.body = shape.outline;
    art.model = shieldModel();
    return art;
}

const QList<Position>& positions()
{
    // Named points in shield-picture coordinates. The centre one is the fess point (420, 500).
    static const QList<Position> list = {
        {"Chef dextre", {230, 170}},     {"Chef", {420, 170}},
        {"Chef senestre", {610, 170}},   {"Point d'honneur", {420, 340}},
        {"Flanc dextre", {170, 520}},    {"Cœur", {420, 500}},
        {"Flanc senestre", {670, 520}},  {"Nombril", {420, 680}},
        {"Pointe dextre", {250, 860}},   {"Pointe", {420, 900}},
        {"Pointe senestre", {590, 860}},
    };
    return list;
}

ElementArt positionArt(const Position& position)
{
    ElementArt art;
    art.model = shieldModel();
    // A disc of radius 46 with a ring of radius 12 drawn as a line, and four ticks from 24 to 46
    // out along the horizontal and vertical axes.
    art.body = disc(position.point, 46);
    art.lines.addEllipse(position.point, 12, 12);
    for (QPointF d : {QPointF(1, 0), QPointF(0, 1)}) {
        art.lines.moveTo(position.point - d * 46);
        art.lines.lineTo(position.point - d * 24);
        art.lines.moveTo(position.point + d * 24);
        art.lines.lineTo(position.point + d * 46);
    }
    return art;
}

bool isKnownDrawing(const QString& drawing)
{
    // readGeometric uses this, so both tables have to be known to it.
    return drawers().count(drawing) || chargeDrawers().count(drawing);
}

bool geometricArt(const QString& drawing, const QString& argument, Line line,
                  const QList<ShieldShape>& shields, ElementArt& art)
{
    // Resets art so nothing from a previous drawing is carried over. An unknown name returns false
    // and leaves the art empty.
    art = ElementArt();
    // The shield table is searched first, so a name in both tables would draw as a shield piece.
    if (const auto it = drawers().find(drawing); it != drawers().end()) {
        art.model = shieldModel();
        it->second(art, argument, line, shields);
        return true;
    }
    if (const auto it = chargeDrawers().find(drawing); it != chargeDrawers().end()) {
        // Charges are drawn in their own 1000 by 1000 square and marked for cropping.
        art.model = QRectF(0, 0, 1000, 1000);
        art.crop = true;
        it->second(art, argument, line, shields);
        return true;
    }
    return false;
}

} // namespace qiro::elements
