#include "Attitudes.h"

#include "OwnFigures.h"

#include <cmath>
#include <numbers>

namespace qiro::elements {

namespace {

constexpr double kPi = std::numbers::pi;

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

QPainterPath circle(QPointF c, double r)
{
    QPainterPath p;
    p.addEllipse(c, r, r);
    return p;
}

// A region of `art` given by fractions of its bounds.
QPainterPath region(const Art& art, std::initializer_list<QPointF> fractions)
{
    QPolygonF poly;
    for (const QPointF& f : fractions)
        poly << at(art, f.x(), f.y());
    QPainterPath p;
    p.addPolygon(poly);
    p.closeSubpath();
    return p;
}

// The silhouette `icon` with its head cut away and the head `head` set in
// its place (the icon faces right); the result faces dexter.
Art withHead(const QString& body, std::initializer_list<QPointF> headRegion, const Art& head,
             double fx, double fy, double fw, double fh)
{
    Art a = icon(body);
    const QRectF place = within(a, fx, fy, fw, fh);
    a.cut(region(a, headRegion));
    overlay(a, placed(head, place), 10);
    return mirrored(a);
}

} // namespace

QPointF at(const Art& art, double fx, double fy)
{
    const QRectF b = art.bounds();
    return {b.left() + fx * b.width(), b.top() + fy * b.height()};
}

QRectF within(const Art& art, double fx, double fy, double fw, double fh)
{
    const QRectF b = art.bounds();
    return {b.left() + fx * b.width(), b.top() + fy * b.height(), fw * b.width(), fh * b.height()};
}

namespace {

// `art` kept inside `keep` only: its fills clipped, so that its bounds
// shrink to what stays.
double area(const QPolygonF& p)
{
    double sum = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QPointF& a = p[i];
        const QPointF& b = p[(i + 1) % p.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(sum) / 2;
}

// `art` kept inside `keep` only: its fills clipped, so that its bounds
// shrink to what stays, and the crumbs the clipping leaves (a paw's tip,
// the end of a tail, less than 6 % of the figure) dropped.
Art clipped(const Art& art, const QPainterPath& keep)
{
    std::vector<QList<QPolygonF>> pieces;
    double largest = 0;
    for (const SilhouettePart& p : art.parts) {
        pieces.push_back(p.path.intersected(keep).toSubpathPolygons());
        if (!p.cut)
            for (const QPolygonF& poly : pieces.back())
                largest = std::max(largest, area(poly));
    }
    // A piece stays when it is large or lies inside a large one (a hole,
    // an eye); the small pieces outside are crumbs.
    std::vector<QPolygonF> large;
    for (size_t k = 0; k < art.parts.size(); ++k)
        if (!art.parts[k].cut)
            for (const QPolygonF& poly : pieces[k])
                if (area(poly) >= 0.06 * largest) large.push_back(poly);
    auto inLarge = [&](const QPolygonF& poly) {
        const QPointF c = poly.boundingRect().center();
        for (const QPolygonF& l : large)
            if (&l != &poly && l.containsPoint(c, Qt::OddEvenFill)) return true;
        return false;
    };
    Art out;
    for (size_t k = 0; k < art.parts.size(); ++k) {
        QPainterPath path;
        for (const QPolygonF& poly : pieces[k])
            if (art.parts[k].cut || area(poly) >= 0.06 * largest || inLarge(poly)) {
                path.addPolygon(poly);
                path.closeSubpath();
            }
        path.setFillRule(Qt::WindingFill);
        if (!path.isEmpty()) out.parts.push_back({path, art.parts[k].cut});
    }
    return out;
}

} // namespace

Art couped(const Art& art, double keep)
{
    const QRectF b = art.bounds();
    QPainterPath region;
    region.addRect(QRectF(b.left() - 10, b.top() - 10, b.width() + 20, keep * b.height() + 10));
    return clipped(art, region);
}

Art foreQuarter(const Art& art, double width, double height)
{
    const QRectF b = art.bounds();
    QPainterPath region;
    region.addRect(
        QRectF(b.left() - 10, b.top() - 10, width * b.width() + 10, height * b.height() + 10));
    return clipped(art, region);
}

Art issuing(const Art& art, double keep)
{
    // The lower corners are left out as well: what reaches down there (a
    // paw, a tail's tip) would stand apart from the body.
    const QRectF b = art.bounds();
    const double y = b.top() + keep * b.height(), corner = 0.2 * b.height();
    QPainterPath region;
    region.addPolygon(QPolygonF({{b.left() - 10, b.top() - 10},
                                 {b.right() + 10, b.top() - 10},
                                 {b.right() + 10, y - corner},
                                 {b.right() - 0.15 * b.width(), y},
                                 {b.left() + 0.15 * b.width(), y},
                                 {b.left() - 10, y - corner}}));
    region.closeSubpath();
    return clipped(art, region);
}

Art erased(const Art& art, double keep)
{
    // Ragged tufts: a saw edge of uneven teeth across the neck.
    const QRectF b = art.bounds();
    const double y = b.top() + keep * b.height(), tooth = 0.06 * b.height();
    QPolygonF edge;
    edge << QPointF(b.left() - 10, b.top() - 10) << QPointF(b.left() - 10, y);
    const int teeth = 9;
    for (int k = 0; k <= 2 * teeth; ++k) {
        const double x = b.left() + b.width() * k / (2.0 * teeth);
        const double depth = k % 2 ? tooth * (k % 4 == 1 ? 1.0 : 0.6) : 0;
        edge << QPointF(x, y - depth);
    }
    edge << QPointF(b.right() + 10, y) << QPointF(b.right() + 10, b.top() - 10);
    QPainterPath region;
    region.addPolygon(edge);
    region.closeSubpath();
    return clipped(art, region);
}

Art lionRampantVariant(bool regardant, LionTail tail)
{
    Art a = mirrored(lionRampant()); // facing right, as the griffin it is made of
    if (regardant) {
        // The head turned back over the shoulder.
        const QRectF place = within(a, 0.38, -0.02, 0.5, 0.36);
        a.cut(region(a, {{0.4, -0.02}, {0.9, -0.02}, {0.9, 0.3}, {0.6, 0.36}, {0.42, 0.3}}));
        overlay(a, placed(mirrored(icon(QStringLiteral("lion"))), place), 10);
    }
    if (tail != LionTail::Plain) {
        // A second tail springing from the first's root, ending in a tuft.
        const double w = a.bounds().width();
        QPainterPath branch;
        branch.moveTo(at(a, 0.2, 0.66));
        if (tail == LionTail::Forked)
            branch.cubicTo(at(a, 0.04, 0.72), at(a, -0.02, 0.6), at(a, 0.02, 0.5));
        else
            branch.cubicTo(at(a, 0.02, 0.76), at(a, 0.0, 0.44), at(a, 0.16, 0.38));
        QPainterPath t = stroke(branch, 0.035 * w);
        t.addPath(circle(branch.currentPosition(), 0.035 * w));
        t.setFillRule(Qt::WindingFill);
        overlay(a, t, 8);
    }
    return mirrored(a);
}

namespace {

// The lion on the feline's walking body, its four feet on the ground.
Art lionStanding(bool guardant)
{
    const Art head = guardant ? icon(QStringLiteral("tiger-head")) : icon(QStringLiteral("lion"));
    return guardant
               ? withHead(QStringLiteral("feline"),
                          {{0.64, -0.02}, {1.02, -0.02}, {1.02, 0.46}, {0.86, 0.5}, {0.72, 0.36}},
                          head, 0.64, -0.2, 0.36, 0.6)
               : withHead(QStringLiteral("feline"),
                          {{0.64, -0.02}, {1.02, -0.02}, {1.02, 0.46}, {0.86, 0.5}, {0.72, 0.36}},
                          head, 0.6, -0.22, 0.44, 0.62);
}

// A leg drawn as a round-ended stroke through `points`, ending in a paw.
QPainterPath limb(std::initializer_list<QPointF> points, double width)
{
    QPainterPath p;
    auto it = points.begin();
    p.moveTo(*it);
    for (++it; it != points.end(); ++it)
        p.lineTo(*it);
    QPainterPath l = stroke(p, width);
    QPainterPath thigh;
    thigh.moveTo(*points.begin());
    thigh.lineTo(*std::next(points.begin()));
    l.addPath(stroke(thigh, 1.5 * width));
    l.addPath(circle(p.currentPosition(), 0.6 * width));
    l.setFillRule(Qt::WindingFill);
    return l;
}

} // namespace

Art withHeadOf(const QString& body, const QString& head)
{
    // The feline's head is cut away as for the lion; the new head sits on
    // its neck, a little forward.
    return mirrored(
        withHead(body, {{0.64, -0.02}, {1.02, -0.02}, {1.02, 0.46}, {0.86, 0.5}, {0.72, 0.36}},
                 icon(head), 0.62, -0.16, 0.4, 0.56));
}

Art lionStatant()
{
    return lionStanding(false);
}

Art lionPassant(bool guardant)
{
    // The standing lion with its dexter foreleg raised and bent forward.
    Art a = mirrored(lionStanding(guardant)); // facing right again
    const QRectF b = a.bounds();
    const double w = b.width();
    a.cut(region(a, {{0.76, 0.72}, {1.04, 0.72}, {1.04, 1.04}, {0.76, 1.04}}));
    overlay(a, limb({at(a, 0.8, 0.62), at(a, 0.93, 0.74), at(a, 1.0, 0.7)}, 0.075 * w), 8);
    // What stays of the cut leg's foot is dropped with the crumbs.
    return mirrored(couped(a, 1.0));
}

Art running(const Art& standing, double belly, QPointF fore, QPointF hind, double leg)
{
    Art a = mirrored(standing); // facing right: forelegs on the right
    const QRectF b = a.bounds();
    const double w = b.width() * leg;
    a.cut(region(a, {{-0.04, belly}, {1.04, belly}, {1.04, 1.04}, {-0.04, 1.04}}));
    const QPointF f = at(a, 1 - fore.x(), fore.y()), h = at(a, 1 - hind.x(), hind.y());
    const double H = b.height(), W = b.width();
    // Forelegs reach forward, one higher than the other; hind legs push back.
    overlay(a, limb({f, f + QPointF(0.16 * W, 0.1 * H), f + QPointF(0.26 * W, 0.06 * H)}, w), 8);
    overlay(a,
            limb({f + QPointF(-0.03 * W, 0.02 * H), f + QPointF(0.1 * W, 0.2 * H),
                  f + QPointF(0.2 * W, 0.22 * H)},
                 w),
            8);
    overlay(a, limb({h, h + QPointF(-0.12 * W, 0.16 * H), h + QPointF(-0.26 * W, 0.22 * H)}, w), 8);
    overlay(a,
            limb({h + QPointF(0.03 * W, 0.02 * H), h + QPointF(-0.06 * W, 0.22 * H),
                  h + QPointF(-0.18 * W, 0.3 * H)},
                 w),
            8);
    return mirrored(a);
}

Art horse(HorseAttitude attitude, bool unicorn)
{
    // The centaur's lower body is a horse walking with a foreleg raised: the
    // rider's torso and bow are cut away and a horse's (or the unicorn's)
    // head and neck set on its shoulders.
    const Art head = icon(unicorn ? QStringLiteral("unicorn") : QStringLiteral("horse-head"));
    const Art passant = withHead(
        QStringLiteral("centaur"),
        {{0.16, -0.02}, {1.02, -0.02}, {1.02, 0.58}, {0.62, 0.56}, {0.5, 0.5}, {0.16, 0.46}}, head,
        0.56, 0.13, 0.46, 0.52);
    switch (attitude) {
    case HorseAttitude::Passant:
        return passant;
    case HorseAttitude::Rearing:
        return turned(passant, 38);
    case HorseAttitude::Courant:
        return running(passant, 0.7, {0.3, 0.66}, {0.78, 0.64}, 0.06);
    case HorseAttitude::Salient:
        return turned(running(passant, 0.7, {0.3, 0.66}, {0.78, 0.64}, 0.06), 24);
    }
    return passant;
}

Art lionSejant()
{
    return withHead(QStringLiteral("sitting-dog"),
                    {{0.36, -0.02}, {1.02, -0.02}, {1.02, 0.34}, {0.62, 0.36}, {0.4, 0.33}},
                    icon(QStringLiteral("lion")), 0.34, -0.14, 0.62, 0.52);
}

Art lionCouchant()
{
    // The lying body is the Egyptian sphinx's, a lion's; its head-dress is
    // cut away and the lion's head set in its place.
    return withHead(QStringLiteral("egyptian-sphinx"),
                    {{-0.02, -0.02}, {1.02, -0.02}, {1.02, 0.5}, {0.62, 0.58}, {-0.02, 0.58}},
                    icon(QStringLiteral("lion")), 0.48, -0.08, 0.5, 0.66);
}

Art lionSalient()
{
    return turned(lionRampant(), -28);
}

Art eagleDoubleHeaded()
{
    // The single head is cut away; two heads on spread necks look either way.
    Art a = icon(QStringLiteral("eagle-emblem"));
    a.cut(region(a, {{0.38, 0.18}, {0.64, 0.18}, {0.64, 0.42}, {0.5, 0.46}, {0.38, 0.42}}));
    const Art head = icon(QStringLiteral("eagle-head"));
    overlay(a, placed(mirrored(head), within(a, 0.28, 0.12, 0.22, 0.3)), 10);
    overlay(a, placed(head, within(a, 0.5, 0.12, 0.22, 0.3)), 10);
    return a;
}

Art alerion()
{
    Art a = icon(QStringLiteral("eagle-emblem"));
    // No feet, no beak: the claws and the hooked tip are cut away.
    a.cut(region(a, {{0.18, 0.7}, {0.44, 0.7}, {0.44, 0.95}, {0.18, 0.95}}));
    a.cut(region(a, {{0.56, 0.7}, {0.82, 0.7}, {0.82, 0.95}, {0.56, 0.95}}));
    a.cut(region(a, {{0.6, 0.26}, {0.7, 0.26}, {0.7, 0.4}, {0.6, 0.4}}));
    return a;
}

Art eagleWingsInverted()
{
    Art body = icon(QStringLiteral("eagle-emblem"));
    // The raised wings are cut away and wings whose tips point down take
    // their place.
    body.cut(region(body, {{-0.02, -0.02}, {0.38, -0.02}, {0.38, 0.62}, {-0.02, 0.62}}));
    body.cut(region(body, {{0.62, -0.02}, {1.02, -0.02}, {1.02, 0.62}, {0.62, 0.62}}));
    const Art wing = icon(QStringLiteral("feathered-wing"));
    const QRectF b = body.bounds();
    Art a = body;
    overlay(a,
            placed(reversed(wing), QRectF(b.left() - 0.12 * b.width(), b.top() + 0.05 * b.height(),
                                          0.55 * b.width(), 0.8 * b.height())),
            8);
    overlay(a,
            placed(mirrored(reversed(wing)),
                   QRectF(b.left() + 0.57 * b.width(), b.top() + 0.05 * b.height(),
                          0.55 * b.width(), 0.8 * b.height())),
            8);
    return a;
}

Art scallop()
{
    // A fan of nine ribs from the hinge at the bottom, its edge bulging
    // between them; two ears at the hinge, parted from the fan by a line.
    const QPointF hinge(500, 860);
    const double radius = 640;
    constexpr int kRibs = 9;
    auto point = [&](double degrees, double r) {
        const double a = degrees * kPi / 180;
        return QPointF(hinge.x() + r * std::cos(a), hinge.y() + r * std::sin(a));
    };
    const double from = -165, to = -15;
    QPainterPath fan;
    fan.moveTo(hinge);
    fan.lineTo(point(from, radius * 0.92));
    for (int k = 0; k < kRibs; ++k) {
        const double a0 = from + (to - from) * k / kRibs, a1 = from + (to - from) * (k + 1) / kRibs;
        const double r0 = k == 0 ? radius * 0.92 : radius,
                     r1 = k == kRibs - 1 ? radius * 0.92 : radius;
        (void)r0;
        fan.quadTo(point((a0 + a1) / 2, radius * 1.12), point(a1, r1));
    }
    fan.closeSubpath();
    Art a = shape(fan);
    for (int k = 1; k < kRibs; ++k) {
        const double ang = from + (to - from) * k / kRibs;
        const double side = 90 / 180.0 * kPi;
        (void)side;
        const QPointF p0 = point(ang, radius * 0.18), p1 = point(ang, radius * 0.98);
        QPainterPath rib;
        rib.moveTo(p0);
        rib.lineTo(p1);
        a.cut(stroke(rib, 14));
    }
    QPainterPath ears = polygon({{290, 820}, {500, 770}, {710, 820}, {690, 960}, {310, 960}});
    overlay(a, ears, 14);
    return a;
}

Art pheon()
{
    // Pointing down: two barbs at the top, the socket between them, the
    // inner edges engrailed (scalloped, points outward).
    QPainterPath p;
    p.moveTo(90, 120);
    p.lineTo(500, 950);
    p.lineTo(910, 120);
    p.lineTo(790, 120);
    // Inner right edge, engrailed: three arcs from the barb down to the socket.
    const QPointF r0(790, 120), r1(560, 470);
    for (int k = 0; k < 3; ++k) {
        const QPointF a = r0 + (r1 - r0) * (k / 3.0), b = r0 + (r1 - r0) * ((k + 1) / 3.0);
        const QPointF mid = (a + b) / 2, dir = b - a;
        const QPointF normal(-dir.y(), dir.x());
        p.quadTo(mid + normal * 0.35, b);
    }
    p.lineTo(560, 60);
    p.lineTo(440, 60);
    p.lineTo(440, 470);
    const QPointF l0(440, 470), l1(210, 120);
    for (int k = 0; k < 3; ++k) {
        const QPointF a = l0 + (l1 - l0) * (k / 3.0), b = l0 + (l1 - l0) * ((k + 1) / 3.0);
        const QPointF mid = (a + b) / 2, dir = b - a;
        const QPointF normal(-dir.y(), dir.x());
        p.quadTo(mid + normal * 0.35, b);
    }
    p.closeSubpath();
    return shape(p);
}

Art waterBouget()
{
    Art a;
    for (const double x0 : {270.0, 730.0}) {
        QPainterPath bag;
        bag.addEllipse(QPointF(x0 - 85, 700), 120, 170);
        bag.addEllipse(QPointF(x0 + 85, 700), 120, 170);
        bag.addRect(QRectF(x0 - 130, 230, 260, 430));
        bag.setFillRule(Qt::WindingFill);
        a.fill(bag);
        QPainterPath split;
        split.moveTo(x0, 640);
        split.lineTo(x0, 880);
        a.cut(stroke(split, 14));
    }
    QPainterPath yoke;
    yoke.moveTo(80, 250);
    yoke.quadTo(500, 120, 920, 250);
    yoke.lineTo(920, 330);
    yoke.quadTo(500, 200, 80, 330);
    yoke.closeSubpath();
    overlay(a, yoke, 14);
    return a;
}

Art maunch()
{
    QPainterPath p;
    p.moveTo(200, 80);
    p.cubicTo(450, 30, 780, 110, 830, 300);
    p.lineTo(880, 480);
    p.lineTo(700, 540);
    p.cubicTo(650, 400, 520, 330, 440, 340);
    p.cubicTo(400, 520, 420, 760, 380, 910);
    p.quadTo(290, 980, 200, 910);
    p.cubicTo(150, 620, 110, 320, 200, 80);
    p.closeSubpath();
    Art a = shape(p);
    QPainterPath cuff;
    cuff.moveTo(790, 290);
    cuff.lineTo(672, 450);
    a.cut(stroke(cuff, 14));
    QPainterPath hem;
    hem.moveTo(230, 160);
    hem.cubicTo(420, 120, 700, 170, 770, 300);
    a.cut(stroke(hem, 12));
    return a;
}

Art garb()
{
    // The sheaf of ears bound by a band across its waist.
    const Art a0 = placed(icon(QStringLiteral("wheat")), QRectF(0, 0, 1000, 1000));
    Art a = a0;
    overlay(a,
            polygon({at(a0, 0.18, 0.6), at(a0, 0.82, 0.6), at(a0, 0.82, 0.68), at(a0, 0.18, 0.68)}),
            14);
    return a;
}

Art estoile(int rays)
{
    // Each ray is a tapering band that waves along its length.
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
    const QPointF c(500, 500);
    for (int k = 0; k < rays; ++k) {
        const double a = -kPi / 2 + 2 * kPi * k / rays;
        const QPointF along(std::cos(a), std::sin(a)), across(-std::sin(a), std::cos(a));
        QPolygonF left, right;
        constexpr int kSteps = 24;
        for (int s = 0; s <= kSteps; ++s) {
            const double t = double(s) / kSteps;
            const double r = 60 + 430 * t;
            const double half = 46 * (1 - t) + 2;
            const double wave = 30 * std::sin(t * 2.5 * kPi) * t;
            const QPointF mid = c + along * r + across * wave;
            left << mid + across * half;
            right << mid - across * half;
        }
        QPolygonF ray = left;
        for (qsizetype i = right.size() - 1; i >= 0; --i)
            ray << right[i];
        all.addPolygon(ray);
        all.closeSubpath();
    }
    all.addPath(circle(c, 95));
    return shape(all);
}

Art heraldicRose()
{
    const QPointF c(500, 500);
    QPainterPath barbs;
    barbs.setFillRule(Qt::WindingFill);
    QPainterPath petals;
    petals.setFillRule(Qt::WindingFill);
    for (int k = 0; k < 5; ++k) {
        const double a = -kPi / 2 + 2 * kPi * k / 5, b = a + kPi / 5;
        petals.addPath(circle(c + QPointF(std::cos(a), std::sin(a)) * 215, 190));
        const QPointF d(std::cos(b), std::sin(b)), n(-std::sin(b), std::cos(b));
        barbs.addPolygon(QPolygonF({c + d * 280 + n * 70, c + d * 480, c + d * 280 - n * 70}));
        barbs.closeSubpath();
    }
    Art a = shape(barbs);
    overlay(a, petals, 12);
    // The petals parted from each other by short lines toward the heart.
    for (int k = 0; k < 5; ++k) {
        const double b = -kPi / 2 + 2 * kPi * k / 5 + kPi / 5;
        QPainterPath line;
        line.moveTo(c + QPointF(std::cos(b), std::sin(b)) * 150);
        line.lineTo(c + QPointF(std::cos(b), std::sin(b)) * 330);
        a.cut(stroke(line, 12));
    }
    overlay(a, circle(c, 120), 14);
    for (int k = 0; k < 6; ++k) {
        const double s = 2 * kPi * k / 6;
        a.cut(circle(c + QPointF(std::cos(s), std::sin(s)) * 62, 13));
    }
    a.cut(circle(c, 13));
    return a;
}

Art fleurFlorencee()
{
    Art a = icon(QStringLiteral("fleur-de-lys"));
    const double w = a.bounds().width();
    for (const int side : {-1, 1}) {
        // A stamen: a slender stalk ending in a small bud of three seeds.
        QPainterPath stalk;
        const QPointF base = at(a, 0.5 + side * 0.1, 0.5);
        const QPointF tip = at(a, 0.5 + side * 0.27, 0.12);
        stalk.moveTo(base);
        stalk.quadTo(at(a, 0.5 + side * 0.2, 0.36), tip);
        QPainterPath s = stroke(stalk, 0.025 * w);
        s.addPath(circle(tip + QPointF(0, -0.03 * w), 0.035 * w));
        s.addPath(circle(tip + QPointF(-0.035 * w, 0.01 * w), 0.03 * w));
        s.addPath(circle(tip + QPointF(0.035 * w, 0.01 * w), 0.03 * w));
        s.setFillRule(Qt::WindingFill);
        overlay(a, s, 0.012 * w);
    }
    return a;
}

} // namespace qiro::elements
