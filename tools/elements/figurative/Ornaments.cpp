// The external ornaments: crowns and coronets of rank, helms, mantling,
// wreath, motto scrolls, compartments, collars and the charges set in
// saltire behind a shield. Natural widths are those the ornament takes in a
// 1600 x 1600 armes drawing whose shield is about 600 pixels wide.
#include "CatalogueTable.h"

#include <cmath>
#include <numbers>

namespace qiro::elements {

namespace {

// Builds a closed circle of radius r about c, used below for pearls, rings and the collar's round
// links.
QPainterPath circle(QPointF c, double r)
{
    QPainterPath p;
    p.addEllipse(c, r, r);
    return p;
}

// Joins the corners, in the order given, into one closed subpath. The fill rule stays at the
// path's default unless the caller sets another.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

// The circlet of a coronet: a band 400 wide with its jewels, its top at y = 0.
Art circlet()
{
    Art a;
    QPainterPath band;
    band.moveTo(0, 0);
    // The top and bottom edges both bow down by the same 18-unit control offset, so the band keeps
    // its depth of 56. At x 200 the top lies at y 9 and the bottom at y 65.
    band.quadTo(200, 18, 400, 0);
    band.lineTo(400, 56);
    band.quadTo(200, 74, 0, 56);
    band.closeSubpath();
    a.fill(band);
    for (int k = 0; k < 5; ++k) {
        // The five jewels sit at x 40, 120, 200, 280 and 360, centred on the 400 band. Even k
        // gives an oval and odd k a rectangle.
        const double x = 40 + k * 80;
        QPainterPath jewel;
        if (k % 2 == 0)
            jewel.addEllipse(QPointF(x, 34), 12, 15);
        else
            jewel.addRect(QRectF(x - 10, 22, 20, 24));
        // The jewels are cut rather than drawn, so they show as holes through the band.
        a.cut(jewel);
    }
    return a;
}

// A strawberry leaf of a ducal coronet standing on the band at `x`.
QPainterPath fleuron(double x, double scale)
{
    QPainterPath p;
    // Sits above the band, where y is negative: a tall lobe centred at -62·scale and two side
    // lobes at -34·scale. The stem runs down to 4·scale below y 0, so it overlaps the band's top
    // edge.
    p.addEllipse(QPointF(x, -62 * scale), 20 * scale, 30 * scale);
    p.addEllipse(QPointF(x - 26 * scale, -34 * scale), 20 * scale, 16 * scale);
    p.addEllipse(QPointF(x + 26 * scale, -34 * scale), 20 * scale, 16 * scale);
    p.addRect(QRectF(x - 8 * scale, -40 * scale, 16 * scale, 44 * scale));
    // Winding fill keeps the overlapping lobes and stem solid. Under odd-even filling, their
    // overlaps would come out as holes.
    p.setFillRule(Qt::WindingFill);
    return p;
}

QPainterPath pearlOnPoint(double x, double height, double r)
{
    // The spike is 18 wide at its foot and rises from y 2 to -height. The pearl's centre is r - 4
    // above the tip, so the pearl covers the last 4 units of the spike.
    QPainterPath p = polygon({{x - 9, 2}, {x, -height}, {x + 9, 2}});
    p.addEllipse(QPointF(x, -height - r + 4), r, r);
    p.setFillRule(Qt::WindingFill);
    return p;
}

Art ducal()
{
    Art a;
    // The leaves stand 90 apart. Only the outer two, at x 20 and 380, are drawn at 0.8 scale, and
    // the exact comparison holds because x takes those literal values from the list.
    for (double x : {20.0, 110.0, 200.0, 290.0, 380.0})
        a.fill(fleuron(x, x == 20 || x == 380 ? 0.8 : 1.0));
    // The leaves are built first and the circlet is laid over them, so the band covers the feet of
    // their stems.
    return overlay(a, circlet(), 5);
}

Art marquis()
{
    Art a;
    // Three leaves at 0.9 scale alternate with two pearl groups at x 110 and 290. Each group is a
    // pearl on a 30-high point with a loose pearl 20 to either side at y -28.
    for (double x : {20.0, 200.0, 380.0})
        a.fill(fleuron(x, 0.9));
    for (double x : {110.0, 290.0}) {
        a.fill(pearlOnPoint(x, 30, 12));
        a.fill(circle({x - 20, -28}, 11));
        a.fill(circle({x + 20, -28}, 11));
    }
    return overlay(a, circlet(), 5);
}

Art comital()
{
    Art a;
    // Nine pearls on 70-high points, spaced 45 apart, run from x 20 to x 380 across the band.
    for (int k = 0; k < 9; ++k)
        a.fill(pearlOnPoint(20 + k * 45, 70, 14));
    return overlay(a, circlet(), 5);
}

Art viscount()
{
    Art a;
    for (int k = 0; k < 7; ++k) {
        const double x = 20 + k * 60;
        // The pearls are 60 apart. Even k (x 20, 140, 260, 380) gives four large pearls of radius
        // 26 at y -20, and odd k gives small pearls of radius 14 set lower, at y -10.
        a.fill(k % 2 == 0 ? circle({x, -20}, 26) : circle({x, -10}, 14));
    }
    return overlay(a, circlet(), 5);
}

// A baron's coronet: a band wound about with a string of pearls.
Art baronial()
{
    Art a = circlet();
    // Six strands start at x 14, 86 and so on up to 374. Each strand puts five pearls on a line
    // that runs 48 across and 66 up, from y 64 below the band's foot to y -2 just above its top,
    // so the pearls wind across the band.
    for (int k = 0; k < 6; ++k) {
        const double x0 = 14 + k * 72;
        for (int j = 0; j < 5; ++j) {
            const double t = j / 4.0;
            overlay(a, circle({x0 + 48 * t, 64 - 66 * t}, 10), 4);
        }
    }
    return a;
}

// A mural crown: a masoned wall with five turrets.
Art mural()
{
    Art a;
    QPainterPath wall;
    // The wall is 420 wide and 110 high. Five turrets, each 50 wide, stand at x 10, 100, … 370;
    // they rise 60 above the wall and overlap it by 2, and winding fill merges them with it.
    wall.addRect(QRectF(0, 0, 420, 110));
    for (int k = 0; k < 5; ++k)
        wall.addRect(QRectF(10 + k * 90, -60, 50, 62));
    wall.setFillRule(Qt::WindingFill);
    a.fill(wall);
    for (int row = 0; row < 3; ++row) {
        QPainterPath course;
        // Three mortar courses, at y 30, 60 and 90, are cut through the wall as 5-wide lines.
        course.moveTo(0, 30 + row * 30);
        course.lineTo(420, 30 + row * 30);
        a.cut(stroke(course, 5));
        for (int k = 0; k < 7; ++k) {
            const double x = 30 + k * 60 + (row % 2) * 30;
            QPainterPath joint;
            joint.moveTo(x, row * 30 + (row ? 30 : 0));
            joint.lineTo(x, 30 + row * 30);
            if (x < 410 && row > 0) a.cut(stroke(joint, 5));
        }
    }
    // The gate is 50 wide and centred at x 210. Its jambs run from the foot at y 110 up to y 70,
    // and a half circle of radius 25 over them peaks at y 45.
    QPainterPath gate;
    gate.moveTo(185, 110);
    gate.lineTo(185, 70);
    gate.arcTo(QRectF(185, 45, 50, 50), 180, -180);
    gate.lineTo(235, 110);
    gate.closeSubpath();
    a.cut(gate);
    return a;
}

// A twisted wreath of the two main tinctures: six twists.
Art wreath()
{
    Art a;
    QPainterPath roll;
    // The roll is 600 long and 80 deep, with rounded ends. Both long edges sag at the middle, the
    // top to y 17 and the bottom to y 89.
    roll.moveTo(0, 40);
    roll.cubicTo(0, 0, 30, 0, 60, 4);
    roll.quadTo(300, 30, 540, 4);
    roll.cubicTo(570, 0, 600, 0, 600, 40);
    roll.cubicTo(600, 80, 570, 80, 540, 76);
    roll.quadTo(300, 102, 60, 76);
    roll.cubicTo(30, 80, 0, 80, 0, 40);
    roll.closeSubpath();
    a.fill(roll);
    // Five slanting cuts, 9 wide, at x 100 to 500 split the roll into six twists. Each cut runs
    // from 22 left of its x at y 0 to 22 right of it at y 100, so it crosses the roll's full
    // depth.
    for (int k = 1; k < 6; ++k) {
        const double x = k * 100;
        QPainterPath twist;
        twist.moveTo(x - 22, 0);
        twist.cubicTo(x - 5, 30, x + 5, 60, x + 22, 100);
        a.cut(stroke(twist, 9));
    }
    return a;
}

// A motto scroll: a band bent like an arc of `bend` units, with its folded
// ends cut in swallow tails behind it.
Art scroll(double bend)
{
    Art a;
    // arcY is 0 at the middle, x 550, and equals bend at x 0 and x 1100. With y pointing down, a
    // positive bend lifts the middle above the ends. For example, at x 100 a bend of 110 gives
    // about 73.6.
    const auto arcY = [bend](double x) { return bend * std::pow((x - 550) / 550, 2); };
    for (int side : {-1, 1}) {
        // Each tail runs from the inner x (150 or 950) to the outer end (0 or 1100) and is 120
        // deep. Its top lies 50 below the arc at that outer end, and a notch reaches 50 back
        // inwards at mid-depth, forming the swallow tail.
        const double in = side < 0 ? 150 : 950, out = side < 0 ? 0 : 1100;
        const double y = arcY(out) + 50;
        QPainterPath tail;
        tail.moveTo(in, y);
        tail.lineTo(out, y);
        tail.lineTo(out + side * -50, y + 60);
        tail.lineTo(out, y + 120);
        tail.lineTo(in, y + 120);
        tail.closeSubpath();
        a.fill(tail);
        // The fold: a small triangle where the band turns back.
        const double fx = side < 0 ? 150 : 950;
        // The fold triangle is stroked and then cut, so only its outline shows, as a gap in the
        // tail.
        a.cut(stroke(polygon({{fx, y}, {fx + side * 50, y + 50}, {fx, y + 120}}), 8));
    }
    QPainterPath band;
    // The top edge follows arcY and the bottom edge runs 130 below it, both sampled every 25 from
    // x 100 to 1000. The band therefore covers the tails' inner ends at 150 and 950 when it is
    // laid over them.
    band.moveTo(100, arcY(100));
    for (int x = 100; x <= 1000; x += 25)
        band.lineTo(x, arcY(x));
    for (int x = 1000; x >= 100; x -= 25)
        band.lineTo(x, arcY(x) + 130);
    band.closeSubpath();
    return overlay(a, band, 8);
}

// A grassy mound for the supporters to stand on.
Art grassyMound()
{
    Art a;
    QPainterPath mound;
    // The mound is 1200 wide with its base at y 300. Its crest is at (600, 80).
    mound.moveTo(0, 300);
    mound.cubicTo(40, 160, 200, 90, 600, 80);
    mound.cubicTo(1000, 90, 1160, 160, 1200, 300);
    mound.closeSubpath();
    a.fill(mound);
    // Twenty-three tufts stand 47 apart, from x 60 to x 1094. Their tops follow a sine hump that
    // is 300 at the edges and 80 at x 600, roughly tracing the mound. The tips lean by k % 3 and k
    // % 2, so neighbouring tufts differ.
    for (int k = 0; k < 23; ++k) {
        const double x = 60 + k * 47;
        const double top = 300 - 220 * std::sin(std::numbers::pi * x / 1200);
        a.fill(
            polygon({{x - 14, top + 30}, {x - 6 + (k % 3 - 1) * 10, top - 40}, {x + 2, top + 30}}));
        a.fill(polygon({{x + 4, top + 30}, {x + 16 + (k % 2) * 6, top - 24}, {x + 22, top + 30}}));
    }
    for (int k = 0; k < 14; ++k) {
        // Fourteen blades, 72 apart, are cut from near the base. They curve right or left by the
        // parity of k and reach y 200, 188 or 176 according to k % 3.
        const double x = 110 + k * 72;
        QPainterPath blade;
        blade.moveTo(x, 290);
        blade.quadTo(x + 8, 240, x + (k % 2 ? 22 : -14), 200 - (k % 3) * 12);
        a.cut(stroke(blade, 7));
    }
    return a;
}

// A rocky mound: boulders parted by cracks.
Art rockyMound()
{
    Art a;
    a.fill(polygon({{0, 300},
                    {40, 170},
                    {160, 120},
                    {260, 150},
                    {360, 70},
                    {520, 60},
                    {620, 110},
                    {760, 50},
                    {900, 90},
                    {980, 160},
                    {1100, 150},
                    {1200, 300}}));
    // Each crack is a polyline, stroked 8 wide and cut. Some cracks start at corners of the
    // outline, such as (260,150) and (360,70); others meet at shared points such as (600,200) and
    // (880,190), which splits the rock into separate boulders.
    const std::vector<std::vector<QPointF>> cracks = {
        {{260, 150}, {300, 220}, {260, 300}}, {{620, 110}, {600, 200}, {650, 300}},
        {{900, 90}, {880, 190}, {930, 300}},  {{40, 230}, {200, 240}, {300, 220}},
        {{600, 200}, {760, 230}, {880, 190}}, {{360, 70}, {420, 140}, {410, 200}}};
    for (const auto& c : cracks) {
        QPainterPath crack;
        crack.moveTo(c[0]);
        for (size_t k = 1; k < c.size(); ++k)
            crack.lineTo(c[k]);
        a.cut(stroke(crack, 8));
    }
    return a;
}

// A collar of an order hanging round the shield, its links following a U,
// with `pendant` at the bottom.
Art collar(const Art& pendant)
{
    Art a;
    const double w = 800, h = 900, r = 400;
    // The U: two straight sides down to y = h - r, then a half circle.
    const auto at = [&](double t) -> std::pair<QPointF, double> {
        // t runs from 0 to 1 over the whole U, whose length is 500 + 400π + 500, about 2257. The
        // second value is the angle each link is turned by. For example, t = 0.5 gives s ≈ 1128,
        // which is 628 into the arc; then ang ≈ π/2, which gives the bottom point (400, 900).
        const double side = h - r, arc = std::numbers::pi * r, total = 2 * side + arc;
        double s = t * total;
        if (s < side) return {QPointF(0, s), std::numbers::pi / 2};
        s -= side;
        if (s < arc) {
            const double ang = std::numbers::pi - s / r;
            return {QPointF(r + r * std::cos(ang), side + r * std::sin(ang)),
                    std::numbers::pi - ang + std::numbers::pi / 2};
        }
        s -= arc;
        return {QPointF(w, side - s), -std::numbers::pi / 2};
    };
    // The chain the links hang on, then the links over it.
    QPainterPath chain;
    // Sixty-one samples trace the chain as a polyline. The first sample starts it with moveTo.
    for (int k = 0; k <= 60; ++k) {
        const QPointF c = at(k / 60.0).first;
        k ? chain.lineTo(c) : chain.moveTo(c);
    }
    a.fill(stroke(chain, 18));
    // There are 27 links, at t = k/26 with both ends included. Even k gives a 96-by-54 oval with a
    // 52-by-18 eye cut through it, and odd k gives a round link of radius 22. At the bottom, k =
    // 13 is odd, so the middle link is a round one.
    const int links = 26;
    for (int k = 0; k <= links; ++k) {
        const auto [c, ang] = at(double(k) / links);
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(ang * 180 / std::numbers::pi);
        QPainterPath link;
        if (k % 2 == 0) {
            link.addEllipse(QPointF(0, 0), 48, 27);
            overlay(a, t.map(link), 6);
            QPainterPath eye;
            eye.addEllipse(QPointF(0, 0), 26, 9);
            a.cut(t.map(eye));
        } else {
            link.addEllipse(QPointF(0, 0), 22, 22);
            overlay(a, t.map(link), 6);
        }
    }
    // The pendant hangs from a ring under the middle link.
    overlay(a, circle({w / 2, h + 40}, 20), 6);
    // The pendant is fitted into a 220-by-260 box centred under the ring. The box's top, at h +
    // 52, lies inside the ring, which reaches down to h + 60.
    return overlay(a, placed(pendant, QRectF(w / 2 - 110, h + 52, 220, 260)), 8);
}

QPainterPath crossPatee()
{
    // Four arms are turned by quarter turns about (100, 100). Each arm is 28 wide at the centre
    // and widens to 90 at 100 out, so the cross fills a 200 square. The central disc of radius 22
    // covers the narrow meeting point, and winding fill keeps the overlaps solid.
    QPainterPath p;
    p.moveTo(100, 100);
    for (int k = 0; k < 4; ++k) {
        QTransform t;
        t.translate(100, 100);
        t.rotate(90 * k);
        QPainterPath arm = polygon({{-14, 0}, {-45, -100}, {45, -100}, {14, 0}});
        p.addPath(t.map(arm));
    }
    p.addEllipse(QPointF(100, 100), 22, 22);
    p.setFillRule(Qt::WindingFill);
    return p;
}

// Two charges crossed in saltire behind the shield, the second over the first.
Art saltire(const Art& first, const Art& second, double spread = 45)
{
    // The two charges are turned by opposite angles, so with the default of 45 they cross at right
    // angles.
    Art a = turned(first, -spread);
    return overlay(a, turned(second, spread), 10);
}

// A marshal's baton: a rod with capped ends.
Art baton()
{
    Art a;
    a.fill(QPainterPath([] {
        QPainterPath p;
        // The rod is 44 wide and 900 long, centred on x 0. Caps of 60 by 80, centred at y 60 and y
        // 840, are laid over its ends.
        p.addRoundedRect(QRectF(-22, 0, 44, 900), 18, 18);
        return p;
    }()));
    for (double y : {60.0, 840.0}) {
        QPainterPath cap;
        cap.addRect(QRectF(-30, y - 40, 60, 80));
        overlay(a, cap, 6);
    }
    // Six five-pointed stars, at y 170, 280, … 720, are cut through the rod. Their ten corners
    // alternate between radius 15 and radius 6, starting straight up, so each star is 30 across
    // and fits inside the 44-wide rod.
    for (int k = 0; k < 6; ++k) {
        QPainterPath star;
        const double y = 170 + k * 110;
        for (int j = 0; j < 10; ++j) {
            const double ang = -std::numbers::pi / 2 + j * std::numbers::pi / 5;
            const double rr = j % 2 ? 6 : 15;
            const QPointF q(rr * std::cos(ang), y + rr * std::sin(ang));
            j ? star.lineTo(q) : star.moveTo(q);
        }
        star.closeSubpath();
        a.cut(star);
    }
    return a;
}

// Mantling: cloth falling from the helm down both sides of the shield,
// slashed into curling leaves like acanthus; `lobes` leaves a side. The
// shield sits in the free middle (x 420 .. 980 of 1400).
Art mantling(int lobes)
{
    // A quadratic Bézier from (690, 30), drawn out towards (260, 80) and down to (330, 1080). At t
    // = 0.5 it gives (385, 317.5).
    const auto spine = [](double t) {
        const QPointF a(690, 30), c(260, 80), b(330, 1080);
        return (1 - t) * (1 - t) * a + 2 * t * (1 - t) * c + t * t * b;
    };
    Art side;
    QPainterPath band;
    band.moveTo(spine(0));
    for (int k = 1; k <= 20; ++k)
        band.lineTo(spine(k / 20.0));
    // The cloth itself is this spine stroked 170 wide.
    side.fill(stroke(band, 170));
    // Each leaf sits at t = (k + 0.5)/lobes. The leaves are built from the bottom up, so each
    // higher leaf is laid over the one below it. For example, lobes = 3 gives t = 5/6, 1/2 and
    // 1/6, reaches of 270, 300 and 330, and a width of about 333.
    for (int k = lobes - 1; k >= 0; --k) {
        const double t = (k + 0.5) / lobes;
        const QPointF base = spine(t);
        // The direction comes from a central difference over 0.05 either side, clamped to the
        // range 0 to 1, and is then normalised. out is that direction turned a quarter turn.
        const QPointF ahead = spine(std::min(1.0, t + 0.05)) - spine(std::max(0.0, t - 0.05));
        const double len = std::hypot(ahead.x(), ahead.y());
        const QPointF along(ahead.x() / len, ahead.y() / len);
        const QPointF out(-along.y(), along.x()); // to the outer side (left)
        const double reach = 330 - 30 * k, width = 1000.0 / lobes;
        // The tip lies outwards and forwards from base, in proportion to reach, and the hook curls
        // back from it. The leaf's root spans the spine from 0.55·width behind base to 0.45·width
        // ahead of it.
        const QPointF tip = base + out * (reach * 0.85) + along * (reach * 0.75);
        const QPointF hook = tip - along * (width * 0.35) + out * 25;
        const QPointF top = base - along * (width * 0.55), bottom = base + along * (width * 0.45);
        QPainterPath leaf;
        leaf.moveTo(top);
        leaf.cubicTo(top + out * (reach * 0.7), tip - along * (width * 0.9) + out * 40, hook);
        leaf.quadTo(tip + out * 50 - along * 20, tip);
        leaf.cubicTo(tip - out * 80 + along * 10, bottom + out * (reach * 0.35), bottom);
        leaf.closeSubpath();
        overlay(side, leaf, 10);
        QPainterPath vein;
        vein.moveTo(base + out * 40);
        vein.quadTo(base + out * (reach * 0.6) + along * (reach * 0.15),
                    tip - out * 60 - along * 30);
        side.cut(stroke(vein, 9));
    }
    // The finished side is mirrored by x → 1400 − x and added to itself, giving both halves of the
    // 1400-wide mantling.
    Art a = side;
    QTransform m;
    m.translate(1400, 0);
    m.scale(-1, 1);
    a.add(side.transformed(m));
    return a;
}

// The mantle of a peer: a canopy over the shield and two curtains drawn back.
Art mantle()
{
    Art a;
    QPainterPath cloth;
    // The cloth is a single outline 1500 wide. A canopy peaks at x 750 and sweeps into two
    // curtains that reach the foot at y 1500, leaving an opening from x 460 to x 1040 below y 380.
    cloth.moveTo(750, 0);
    cloth.cubicTo(1100, 0, 1380, 120, 1400, 260);
    cloth.cubicTo(1460, 700, 1420, 1100, 1500, 1500);
    cloth.lineTo(1120, 1500);
    cloth.cubicTo(1160, 1100, 1120, 600, 1040, 380);
    cloth.lineTo(460, 380);
    cloth.cubicTo(380, 600, 340, 1100, 380, 1500);
    cloth.lineTo(0, 1500);
    cloth.cubicTo(80, 1100, 40, 700, 100, 260);
    cloth.cubicTo(120, 120, 400, 0, 750, 0);
    cloth.closeSubpath();
    a.fill(cloth);
    for (int k = 0; k < 4; ++k) {
        for (int side : {-1, 1}) {
            // Each side gets four folds. On the left they start at x 190, 250, 310 and 370,
            // mirrored about 750 on the right, and at the foot each swings outwards by 40 + 30k.
            const double x0 = 750 + side * (560 - k * 60);
            QPainterPath fold;
            fold.moveTo(x0, 320);
            fold.cubicTo(x0 + side * 20, 700, x0 - side * 30, 1100, x0 + side * (40 + k * 30),
                         1480);
            a.cut(stroke(fold, 10));
        }
    }
    QPainterPath fringe;
    // The fringe runs from x 110 to x 1390 across the canopy and sags to y 360 at the middle, just
    // above the opening.
    fringe.moveTo(110, 300);
    fringe.cubicTo(400, 380, 1100, 380, 1390, 300);
    a.cut(stroke(fringe, 12));
    return a;
}

} // namespace

std::vector<FigurativeRecipe> ornamentRecipes()
{
    Table t('o', 1268);
    // The helper converts each pair of names from UTF-8 before passing it to the table, because
    // the French names carry accented letters.
    const auto add = [&t](const char* fr, const char* en, std::vector<Variant> v, int width) {
        t.add(QString::fromUtf8(fr), QString::fromUtf8(en), std::move(v), width);
    };
    // Crowns and coronets of rank
    add("Couronne royale", "Royal crown",
        {E("queen-crown", "fleurdelisée"), E("jewel-crown", "gemmée")}, 520);
    add("Couronne impériale", "Imperial crown", {E("imperial-crown", "fermée")}, 520);
    add("Couronne antique", "Antique crown",
        {E("sharp-crown", "à pointes"), E("crown", "à rayons")}, 500);
    add("Couronne murale", "Mural crown", {D("à cinq tours", mural)}, 480);
    add("Couronne de duc", "Ducal coronet", {D("à cinq fleurons", ducal)}, 520);
    add("Couronne de marquis", "Marquess's coronet", {D("fleurons et perles", marquis)}, 520);
    add("Couronne de comte", "Earl's coronet", {D("à neuf perles", comital)}, 520);
    add("Couronne de vicomte", "Viscount's coronet", {D("à quatre perles", viscount)}, 520);
    add("Couronne de baron", "Baron's coronet", {D("au tortil", baronial)}, 520);
    add("Tiare pontificale", "Papal tiara", {E("pope-crown", "à trois couronnes")}, 360);
    // Helms
    add("Heaume", "Helm",
        {E("visored-helm", "grillé de face"), E("black-knight-helm", "à visière")}, 420);
    add("Heaume fermé", "Closed helm", {E("closed-barbute", "de face"), E("heavy-helm", "cornu")},
        420);
    add("Casque", "Helmet", {E("barbute", "barbute"), E("crested-helmet", "crêté")}, 400);
    // The crest's charge fills the upper 400 of a 600-wide frame. The wreath fills a 100-high
    // strip starting at y 380, so the two overlap by 20.
    add("Cimier", "Crest",
        {D("tête de lion sur bourrelet",
           [] {
               Art a = placed(mirrored(icon(QStringLiteral("lion"))), QRectF(100, 0, 400, 400));
               return overlay(a, placed(wreath(), QRectF(0, 380, 600, 100)), 10);
           }),
         D("vol sur bourrelet",
           [] {
               Art a = placed(wingPair(), QRectF(50, 0, 500, 400));
               return overlay(a, placed(wreath(), QRectF(0, 380, 600, 100)), 10);
           })},
        420);
    // Mantling, mantle, wreath, scrolls, compartments
    add("Lambrequins", "Mantling",
        {D("à trois feuilles", [] { return mantling(3); }),
         D("à quatre feuilles", [] { return mantling(4); })},
        1400);
    // The natural widths 1400 for mantling and 1500 for the mantle are the widths those drawings
    // are built at.
    add("Manteau", "Mantle", {D("de pair", mantle)}, 1500);
    add("Bourrelet", "Wreath", {D("tortillé", wreath)}, 420);
    // Bends of 0, 110 and −110 give a straight band, a band whose middle rises 110 above its ends,
    // and a band whose middle dips 110 below them. The width 1100 is the scroll's drawn span.
    add("Listel", "Motto scroll",
        {D("droit", [] { return scroll(0); }), D("cintré", [] { return scroll(110); }),
         D("voûté", [] { return scroll(-110); })},
        1100);
    add("Terrasse", "Compartment", {D("herbue", grassyMound), D("rocheuse", rockyMound)}, 1300);
    // Collars and decorations
    add("Collier d'ordre", "Collar of an order",
        {D("à la croix", [] { return collar(shape(crossPatee())); }),
         D("à la médaille", [] { return collar(icon(QStringLiteral("medal"))); })},
        820);
    add("Palmes", "Palms", {E("laurels", "de laurier"), E("olive", "rameau d'olivier")}, 1000);
    // Charges crossed behind the shield
    add("Épées en sautoir", "Swords in saltire",
        {D("les pointes en haut",
           [] {
               // Both copies start from the same pre-turned sword, and saltire then turns them by
               // opposite angles.
               const Art s = turned(icon(QStringLiteral("broadsword")), -45);
               return saltire(s, s);
           })},
        1100);
    add("Clés en sautoir", "Keys in saltire",
        {D("adossées",
           [] {
               // The second key is the mirror image of the first, and the keys are crossed with a
               // spread of 50 instead of 45.
               const Art k = icon(QStringLiteral("key"));
               return saltire(k, mirrored(k), 50);
           })},
        1000);
    add("Ancres en sautoir", "Anchors in saltire",
        {D("les pattes en bas",
           [] {
               const Art k = turned(icon(QStringLiteral("anchor")), 45); // the ring up
               // A spread of 35 crosses the anchors at a narrower angle than the default.
               return saltire(k, k, 35);
           })},
        1100);
    // Two separately built batons, crossed at the default spread.
    add("Bâtons en sautoir", "Batons in saltire",
        {D("de maréchal", [] { return saltire(baton(), baton()); })}, 1100);
    return t.take();
}

} // namespace qiro::elements
