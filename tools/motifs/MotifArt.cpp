/*
 * Draws the semé motif tiles and checks them. A design name picks one of two sources: a repeating
 * division, painted in tile pixels by division(), or a charge from the charges() table. A charge's
 * paths are built in a -1..1 box scaled by kUnit, and quincunx() paints it five times. Both kinds
 * of picture then pass through cleaned(), which snaps antialiased pixels to black, a class colour
 * or a shade of one. drawMotif() joins these steps and turns away sizes outside 8..2000.
 * strayPixels() and seamless() then test a finished tile against the class colours and against its
 * own opposite edges.
 */
#include "MotifArt.h"

#include "colouring/SemeCanvas.h"

#include "Bitmap.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <functional>
#include <map>

namespace qiro::motifs {

using markers::Rgb;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Charges are designed in a box of -1..1 and built kUnit times larger: the
// boolean operations of painter paths flatten curves at a fixed tolerance,
// which would make a unit circle a polygon.
constexpr double kUnit = 100;

// Scales a path written in design units (the -1..1 box) by kUnit. polygon() and star() end with
// it, while circle(), ellipse() and rect() multiply their arguments directly instead.
QPainterPath big(const QPainterPath& p)
{
    return QTransform::fromScale(kUnit, kUnit).map(p);
}

// A charge in a box of -1..1 on both axes (y downwards): its body (charge
// class), its details (detail class) drawn over it, and black strokes.
struct Charge {
    // Filled with the charge colour and outlined. Several charges leave it empty and put their
    // parts in layers instead; fillAndOutline() then skips it.
    QPainterPath body;
    // Filled with the detail colour. It is drawn before the body when detailUnder is set, else
    // after the body and all layers.
    QPainterPath detail;
    // Open lines drawn black with no fill, last of all, over everything else (the stripes,
    // antennae and legs of the bee).
    QPainterPath strokes;
    // Parts drawn one after the other over the body, each with its own outline
    // (the band of a fleur-de-lis over its petals).
    std::vector<QPainterPath> layers;
    bool detailUnder = false; // the details lie under the body (wings)
};

// Centre and radius are in design units, so a radius of 1 spans half the box.
QPainterPath circle(double x, double y, double r)
{
    QPainterPath p;
    p.addEllipse(QPointF(x * kUnit, y * kUnit), r * kUnit, r * kUnit);
    return p;
}

// The transform applies the rotation to each point before the translation, so the ellipse turns
// about its own centre and is then moved to (x, y).
QPainterPath ellipse(double x, double y, double rx, double ry, double degrees = 0)
{
    QPainterPath p;
    p.addEllipse(QPointF(0, 0), rx * kUnit, ry * kUnit);
    return QTransform().translate(x * kUnit, y * kUnit).rotate(degrees).map(p);
}

// The points are in design units; the outline is closed before being scaled by kUnit.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return big(p);
}

QPainterPath rect(double x, double y, double w, double h)
{
    QPainterPath p;
    p.addRect(x * kUnit, y * kUnit, w * kUnit, h * kUnit);
    return p;
}

QPainterPath rotated(const QPainterPath& p, double degrees)
{
    return QTransform().rotate(degrees).map(p);
}

QPainterPath mirrored(const QPainterPath& p)
{
    return QTransform().scale(-1, 1).map(p);
}

// Has 2 x points corners alternating between the outer and inner radius, the first outer corner
// straight up (angle -pi/2, y downwards). For points = 5 the corners are 36 degrees apart, so the
// outer ones fall every 72 degrees.
QPainterPath star(int points, double outer, double inner)
{
    QPolygonF poly;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = -kPi / 2 + i * kPi / points;
        const double r = i % 2 == 0 ? outer : inner;
        poly << QPointF(r * std::cos(a), r * std::sin(a));
    }
    QPainterPath p;
    p.addPolygon(poly);
    p.closeSubpath();
    return big(p);
}

// Union of an upright bar and a crosswise bar. Each arm reaches arm from the centre and is 2 x
// half thick.
QPainterPath greekCross(double arm, double half)
{
    return rect(-half, -arm, 2 * half, 2 * arm).united(rect(-arm, -half, 2 * arm, 2 * half));
}

// A diamond with its corners on the axes, w out sideways and h up and down from the centre.
QPainterPath lozengePath(double w, double h)
{
    return polygon({{0, -h}, {w, 0}, {0, h}, {-w, 0}});
}

// Every part goes into layers and is drawn in the listed order: side petals and side feet first,
// then the foot and the middle petal, and the band last. The band's outline therefore shows across
// the petals it overlaps. The side petal and side foot are built once on the right and mirrored
// about the vertical axis.
Charge fleurDeLis()
{
    Charge c;
    QPainterPath middle;
    middle.moveTo(-0.17, 0.22);
    middle.cubicTo(-0.40, -0.22, -0.24, -0.62, 0, -1.0);
    middle.cubicTo(0.24, -0.62, 0.40, -0.22, 0.17, 0.22);
    middle.closeSubpath();
    QPainterPath side;
    side.moveTo(0.16, 0.20);
    side.cubicTo(0.22, -0.42, 0.92, -0.62, 0.97, -0.10);
    side.cubicTo(1.00, 0.18, 0.86, 0.38, 0.70, 0.36);
    side.cubicTo(0.80, 0.16, 0.72, -0.10, 0.52, -0.06);
    side.cubicTo(0.40, -0.02, 0.34, 0.10, 0.36, 0.22);
    side.closeSubpath();
    QPainterPath foot;
    foot.moveTo(-0.13, 0.34);
    foot.cubicTo(-0.14, 0.62, -0.06, 0.80, 0, 0.92);
    foot.cubicTo(0.06, 0.80, 0.14, 0.62, 0.13, 0.34);
    foot.closeSubpath();
    QPainterPath sideFoot;
    sideFoot.moveTo(0.10, 0.34);
    sideFoot.cubicTo(0.22, 0.58, 0.52, 0.66, 0.68, 0.52);
    sideFoot.cubicTo(0.58, 0.50, 0.50, 0.40, 0.44, 0.34);
    sideFoot.closeSubpath();
    QPainterPath band;
    band.addRoundedRect(QRectF(-0.46, 0.17, 0.92, 0.19), 0.05, 0.05);
    for (const QPainterPath& part :
         {side, mirrored(side), sideFoot, mirrored(sideFoot), foot, middle, band})
        c.layers.push_back(big(part));
    return c;
}

// The wings are the detail and lie under the body. The abdomen, thorax and head are layers, drawn
// in that order.
Charge bee()
{
    Charge c;
    c.detail = ellipse(-0.42, -0.30, 0.42, 0.24, -35).united(ellipse(0.42, -0.30, 0.42, 0.24, 35));
    c.layers = {ellipse(0, 0.28, 0.28, 0.60), circle(0, -0.30, 0.20), circle(0, -0.58, 0.14)};
    for (double y : {0.05, 0.30, 0.55}) {
        // The stripes end on the abdomen's outline. For an ellipse centred at y 0.28 with
        // half-axes 0.28 and 0.60, half = 0.28 * sqrt(1 - ((y - 0.28) / 0.60)^2); at y 0.05 this
        // is about 0.28 * 0.924 = 0.259. The max with 0 keeps the root defined for a y beyond the
        // ellipse.
        const double half = 0.28 * std::sqrt(std::max(0.0, 1 - std::pow((y - 0.28) / 0.60, 2)));
        c.strokes.moveTo(-half, y);
        c.strokes.lineTo(half, y);
    }
    c.detailUnder = true;
    c.strokes.moveTo(-0.06, -0.70);
    c.strokes.quadTo(-0.15, -0.92, -0.30, -0.95);
    c.strokes.moveTo(0.06, -0.70);
    c.strokes.quadTo(0.15, -0.92, 0.30, -0.95);
    for (double y : {-0.35, -0.22}) {
        c.strokes.moveTo(-0.20, y);
        c.strokes.lineTo(-0.42, y + 0.22);
        c.strokes.moveTo(0.20, y);
        c.strokes.lineTo(0.42, y + 0.22);
    }
    // The strokes were written in design units and are scaled only here, once the whole path is
    // complete.
    c.strokes = big(c.strokes);
    return c;
}

// The tail and the three dots are united into one body, so a single outline surrounds the whole
// spot.
Charge ermineSpot()
{
    Charge c;
    QPainterPath tail;
    tail.moveTo(0, -0.42);
    tail.cubicTo(-0.08, 0.05, -0.40, 0.52, -0.52, 0.92);
    tail.lineTo(-0.22, 0.70);
    tail.lineTo(0, 0.97);
    tail.lineTo(0.22, 0.70);
    tail.lineTo(0.52, 0.92);
    tail.cubicTo(0.40, 0.52, 0.08, 0.05, 0, -0.42);
    tail.closeSubpath();
    c.body = big(tail)
                 .united(circle(0, -0.80, 0.14))
                 .united(circle(-0.30, -0.56, 0.14))
                 .united(circle(0.30, -0.56, 0.14));
    return c;
}

Charge heart()
{
    Charge c;
    c.body.moveTo(0, 0.88);
    c.body.cubicTo(-0.50, 0.48, -0.96, 0.06, -0.86, -0.40);
    c.body.cubicTo(-0.76, -0.86, -0.16, -0.92, 0, -0.46);
    c.body.cubicTo(0.16, -0.92, 0.76, -0.86, 0.86, -0.40);
    c.body.cubicTo(0.96, 0.06, 0.50, 0.48, 0, 0.88);
    c.body.closeSubpath();
    c.body = big(c.body);
    return c;
}

Charge drop()
{
    Charge c;
    c.body.moveTo(0, -0.96);
    c.body.cubicTo(0.16, -0.50, 0.62, -0.06, 0.62, 0.36);
    c.body.cubicTo(0.62, 0.74, 0.32, 0.96, 0, 0.96);
    c.body.cubicTo(-0.32, 0.96, -0.62, 0.74, -0.62, 0.36);
    c.body.cubicTo(-0.62, -0.06, -0.16, -0.50, 0, -0.96);
    c.body.closeSubpath();
    c.body = big(c.body);
    return c;
}

Charge escutcheon()
{
    Charge c;
    c.body.moveTo(-0.72, -0.86);
    c.body.lineTo(0.72, -0.86);
    c.body.lineTo(0.72, 0.10);
    c.body.cubicTo(0.72, 0.60, 0.30, 0.82, 0, 0.96);
    c.body.cubicTo(-0.30, 0.82, -0.72, 0.60, -0.72, 0.10);
    c.body.closeSubpath();
    c.body = big(c.body);
    // The chief spans exactly the body's straight top edge, from -0.72 to 0.72, and is drawn over
    // the body.
    c.detail = rect(-0.72, -0.86, 1.44, 0.42); // a chief
    return c;
}

// Each arm narrows from 1.0 across at its end to 0.26 at the centre. Four copies turned by 90
// degrees make the cross, and the 0.30 square covers the middle where the narrow ends meet.
Charge crossPattee()
{
    Charge c;
    QPainterPath arm = polygon({{-0.13, 0}, {-0.50, -0.92}, {0.50, -0.92}, {0.13, 0}});
    QPainterPath cross = arm;
    for (int k = 1; k < 4; ++k)
        cross = cross.united(rotated(arm, 90 * k));
    c.body = cross.united(rect(-0.15, -0.15, 0.30, 0.30));
    return c;
}

// Each of the four turned bars crosses one arm of the thin cross between 0.50 and 0.70 from the
// centre, forming the small crossbars.
Charge crossCrosslet()
{
    Charge c;
    QPainterPath cross = greekCross(0.92, 0.11);
    QPainterPath bar = rect(-0.34, -0.70, 0.68, 0.20);
    for (int k = 0; k < 4; ++k)
        cross = cross.united(rotated(bar, 90 * k));
    c.body = cross;
    return c;
}

// Five petals of radius 0.42 sit 0.48 from the centre, the first straight up. Each barb is a
// triangle halfway between two petals (a + 36 degrees), with its base 0.55 out and its point at
// 0.98. The barbs are the first layer so the petals cover their bases, and the seed is the detail
// drawn over both.
Charge rose()
{
    Charge c;
    QPainterPath petals;
    QPainterPath barbs;
    for (int k = 0; k < 5; ++k) {
        const double a = -kPi / 2 + k * 2 * kPi / 5;
        petals = petals.united(circle(0.48 * std::cos(a), 0.48 * std::sin(a), 0.42));
        const double b = a + kPi / 5;
        barbs = barbs.united(polygon({{0.55 * std::cos(b - 0.20), 0.55 * std::sin(b - 0.20)},
                                      {0.98 * std::cos(b), 0.98 * std::sin(b)},
                                      {0.55 * std::cos(b + 0.20), 0.55 * std::sin(b + 0.20)}}));
    }
    c.layers = {barbs, petals};
    c.detail = circle(0, 0, 0.24);
    return c;
}

// Each petal is an ellipse turned to point outwards along its own angle. The small circle cut from
// the middle leaves a hole through the union.
Charge cinquefoil()
{
    Charge c;
    QPainterPath petals;
    for (int k = 0; k < 5; ++k) {
        const double degrees = -90 + k * 72;
        const double a = degrees * kPi / 180;
        petals =
            petals.united(ellipse(0.50 * std::cos(a), 0.50 * std::sin(a), 0.46, 0.30, degrees));
    }
    c.body = petals.subtracted(circle(0, 0, 0.14));
    return c;
}

// The small middle circle joins the three leaf circles into one body, and the stalk runs to the
// lower right from under it.
Charge trefoil()
{
    Charge c;
    QPainterPath stalk;
    stalk.moveTo(-0.06, 0.10);
    stalk.cubicTo(-0.02, 0.50, 0.10, 0.78, 0.24, 0.96);
    stalk.lineTo(0.36, 0.90);
    stalk.cubicTo(0.20, 0.72, 0.10, 0.45, 0.08, 0.10);
    stalk.closeSubpath();
    c.body = circle(0, -0.50, 0.36)
                 .united(circle(-0.44, 0.02, 0.36))
                 .united(circle(0.44, 0.02, 0.36))
                 .united(circle(0, -0.10, 0.22))
                 .united(big(stalk));
    return c;
}

// Maps a design name to a function that builds a fresh charge on each call; the table is a
// function-local static built on first use. Being a std::map, it makes designs() list charge names
// in QString order. In the lambdas, the brace lists leave detail, strokes and layers empty and
// detailUnder false.
std::map<QString, std::function<Charge()>>& charges()
{
    static std::map<QString, std::function<Charge()>> table = {
        {"bee", bee},
        {"annulet",
         [] {
             return Charge{circle(0, 0, 0.78).subtracted(circle(0, 0, 0.46)), {}, {}, {}};
         }},
        {"roundel",
         [] {
             return Charge{circle(0, 0, 0.78), {}, {}, {}};
         }},
        {"billet",
         [] {
             return Charge{rect(-0.42, -0.84, 0.84, 1.68), {}, {}, {}};
         }},
        {"square",
         [] {
             return Charge{rect(-0.62, -0.62, 1.24, 1.24), {}, {}, {}};
         }},
        {"heart", heart},
        {"crosslet",
         [] {
             return Charge{greekCross(0.90, 0.24), {}, {}, {}};
         }},
        {"cross-pattee", crossPattee},
        {"cross-crosslet", crossCrosslet},
        {"crescent",
         [] {
             return Charge{circle(0, 0.10, 0.84).subtracted(circle(0, -0.28, 0.68)), {}, {}, {}};
         }},
        {"escutcheon", escutcheon},
        {"mullet",
         [] {
             return Charge{star(5, 0.98, 0.40), {}, {}, {}};
         }},
        {"saltorel",
         [] {
             return Charge{rotated(greekCross(0.98, 0.20), 45), {}, {}, {}};
         }},
        {"fleur-de-lis", fleurDeLis},
        {"drop", drop},
        {"ermine", ermineSpot},
        {"lozenge",
         [] {
             return Charge{lozengePath(0.62, 0.96), {}, {}, {}};
         }},
        {"mascle",
         [] {
             return Charge{lozengePath(0.62, 0.96).subtracted(lozengePath(0.30, 0.46)), {}, {}, {}};
         }},
        {"rustre",
         [] {
             return Charge{lozengePath(0.62, 0.96).subtracted(circle(0, 0, 0.24)), {}, {}, {}};
         }},
        {"rowel",
         [] {
             return Charge{star(6, 0.98, 0.42).subtracted(circle(0, 0, 0.18)), {}, {}, {}};
         }},
        {"cinquefoil", cinquefoil},
        {"rose", rose},
        {"trefoil", trefoil},
    };
    return table;
}

// Round caps and joins keep the ends of open strokes and the corners of outlines rounded.
QPen outline(double width)
{
    return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Empty parts are skipped, so a charge may leave its body or its detail empty.
void fillAndOutline(QPainter& p, const QPainterPath& path, const Rgb& colour, double width)
{
    if (path.isEmpty()) return;
    p.setBrush(colour.color());
    p.setPen(outline(width));
    p.drawPath(path);
}

// The charge at the middle and at the four corners (whose quarters meet
// the neighbouring tiles' to make whole charges).
QImage quincunx(const Charge& c, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kField.color());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // scale is pixels per design unit, so the -1..1 box spans 0.48 of the shorter side. For a 200
    // x 200 tile, scale is 48 and line is max(2.5, 200/45) = 4.44 pixels.
    const double scale = std::min(w, h) * 0.24;
    const double line = std::max(2.5, std::min(w, h) / 45.0);
    for (const QPointF centre :
         {QPointF(w / 2.0, h / 2.0), QPointF(0, 0), QPointF(w, 0), QPointF(0, h), QPointF(w, h)}) {
        // save() and restore() undo this centre's translation and scale before the next centre is
        // drawn.
        p.save();
        p.translate(centre);
        // The paths are kUnit times the design size, so dividing by kUnit brings them back to
        // scale pixels per unit.
        p.scale(scale / kUnit, scale / kUnit);
        // Pen width in path units, so the outline ends up line pixels wide after the painter's
        // scaling: 4.44 * 100 / 48 = 9.26 for the tile above.
        const double width = line * kUnit / scale;
        // The drawing order is: detail when under, body, each layer with its own outline, detail
        // when over, then the strokes.
        if (c.detailUnder) fillAndOutline(p, c.detail, kDetail, width);
        fillAndOutline(p, c.body, kCharge, width);
        for (const QPainterPath& layer : c.layers)
            fillAndOutline(p, layer, kCharge, width);
        if (!c.detailUnder) fillAndOutline(p, c.detail, kDetail, width);
        if (!c.strokes.isEmpty()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(outline(width));
            p.drawPath(c.strokes);
        }
        p.restore();
    }
    return img;
}

// Draws a path on the tile and on its eight neighbours' places, so that what
// crosses an edge comes back on the other side.
void wrapped(QPainter& p, const QPainterPath& path, int w, int h, const Rgb& colour, double width)
{
    // Nine copies offset by whole tile sizes make any shape crossing an edge reappear across the
    // opposite edge. This holds for shapes that reach less than one tile beyond the tile.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            fillAndOutline(p, path.translated(dx * w, dy * h), colour, width);
}

// Paths of the divisions, in pixels of the tile.
QPainterPath prect(double x, double y, double w, double h)
{
    // Unlike rect(), the coordinates here are tile pixels with no kUnit scaling; ppoly() below
    // does the same for a closed polygon.
    QPainterPath p;
    p.addRect(x, y, w, h);
    return p;
}

QPainterPath ppoly(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

QImage division(const QString& design, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kField.color());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The outline width is in pixels, whatever the tile size.
    const double line = 4;
    if (design == "chequy") {
        // The top-right and bottom-left quarters take the charge colour, so a 2 x 2 chequer
        // repeats across the tile.
        wrapped(p, prect(w / 2.0, 0, w / 2.0, h / 2.0), w, h, kCharge, line);
        wrapped(p, prect(0, h / 2.0, w / 2.0, h / 2.0), w, h, kCharge, line);
    } else if (design == "lozengy" || design == "fusilly") {
        // The diamond touches the midpoints of the four edges. The tile is filled with the charge
        // colour first and the diamond drawn in the field colour, so the four corners become
        // quarter lozenges that join their neighbours'. Both names draw this same tile.
        const QPainterPath l =
            ppoly({{w / 2.0, 0}, {double(w), h / 2.0}, {w / 2.0, double(h)}, {0, h / 2.0}});
        img.fill(kCharge.color());
        wrapped(p, l, w, h, kField, line);
    } else if (design == "fretty") {
        // Half the strip's thickness along each axis: a twenty-second of the width.
        const double half = w / 22.0;
        // A thin strip whose long edges run from about (0, -h) to (2w, 2h), shifted back by half a
        // tile. wrapped() brings the pieces that leave the tile back in.
        const QPainterPath bend = ppoly({{-half, half - h},
                                         {half, -half - h},
                                         {2.0 * w + half, 2.0 * h - half},
                                         {2.0 * w - half, 2.0 * h + half}})
                                      .translated(-w / 2.0, -h / 2.0);
        // The second strip is the first mirrored about x = w/2 (x becomes w - x).
        const QPainterPath sinister = QTransform().translate(w, 0).scale(-1, 1).map(bend);
        wrapped(p, bend, w, h, kCharge, line);
        wrapped(p, sinister, w, h, kCharge, line);
    } else if (design == "masoned") {
        // The tile is all charge colour, and only the black joints are drawn. Course lines run
        // along the top, middle and bottom. The upright joints sit on the edges in the top course
        // and in the middle in the bottom course, so the bricks are offset by half. Lines on the
        // edges are half cut off and join their neighbours' halves when tiled.
        img.fill(kCharge.color());
        p.setPen(outline(line));
        for (double y : {0.0, h / 2.0, double(h)})
            p.drawLine(QPointF(0, y), QPointF(w, y));
        for (double x : {0.0, double(w)})
            p.drawLine(QPointF(x, 0), QPointF(x, h / 2.0));
        p.drawLine(QPointF(w / 2.0, h / 2.0), QPointF(w / 2.0, h));
    } else if (design == "papelonny") {
        // Each scale is a half disc of radius w/2 with its flat side on y = top. Inside it, a half
        // disc of 0.62 that radius is drawn in the field colour, leaving a band. One scale sits at
        // the centre and two at the top corners; wrapped() carries their overflow to the sides and
        // bottom.
        const double r = w / 2.0;
        auto scale = [&](double cx, double top) {
            QPainterPath outer;
            outer.moveTo(cx - r, top);
            outer.arcTo(QRectF(cx - r, top - r, 2 * r, 2 * r), 180, 180);
            outer.closeSubpath();
            QPainterPath inner;
            const double ri = r * 0.62;
            inner.moveTo(cx - ri, top);
            inner.arcTo(QRectF(cx - ri, top - ri, 2 * ri, 2 * ri), 180, 180);
            inner.closeSubpath();
            wrapped(p, outer, w, h, kCharge, line);
            wrapped(p, inner, w, h, kField, line);
        };
        scale(w / 2.0, h / 2.0);
        scale(0, 0);
        scale(double(w), 0);
    } else if (design == "vair" || design == "counter-vair") {
        // The bells are half a tile wide and half a tile high, with a neck half their width at the
        // top and the skirt at the bottom.
        const double bw = w / 2.0, bh = h / 2.0;
        auto bell = [&](double cx, double top, bool upsideDown) {
            QPainterPath b = ppoly({{-bw / 2, bh},
                                    {-bw / 2, bh * 0.5},
                                    {-bw / 4, bh * 0.25},
                                    {-bw / 4, 0},
                                    {bw / 4, 0},
                                    {bw / 4, bh * 0.25},
                                    {bw / 2, bh * 0.5},
                                    {bw / 2, bh}});
            // Flipping within the bell's own height keeps it in the same row.
            if (upsideDown) b = QTransform().translate(0, bh).scale(1, -1).map(b);
            wrapped(p, b.translated(cx, top), w, h, kCharge, line);
        };
        const bool counter = design == "counter-vair";
        // The top row has two bells, centred at a quarter and at three quarters of the width. In
        // vair the bottom row is upright and shifted by half a bell, centred on the left edge and
        // the middle. In counter-vair it lies under the top row upside down, so the skirts meet.
        for (double cx : {bw / 2, bw * 1.5})
            bell(cx, 0, false);
        for (double cx : {counter ? bw / 2 : 0.0, counter ? bw * 1.5 : bw})
            bell(cx, bh, counter);
    } else {
        return {};
    }
    return img;
}

const QStringList kDivisions = {"chequy",  "lozengy",   "fusilly", "fretty",
                                "masoned", "papelonny", "vair",    "counter-vair"};

// Every pixel of the antialiased picture is snapped to a clean value: black,
// a class colour, or a shade of a class colour towards black (the outline's
// edge). What antialiasing mixes of a class colour with black stays such a
// shade already; the snap only removes the rounding noise of other channels.
QImage cleaned(const QImage& drawn)
{
    // The pixel loop steps three bytes at a time over the copy that to24() returns.
    QImage out = to24(drawn);
    for (int y = 0; y < out.height(); ++y) {
        quint8* q = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x, q += 3) {
            const Rgb c = Rgb::of(q);
            const int m = std::max({c.r, c.g, c.b});
            // Pixels whose strongest channel m is under 60 count as outline and become pure black.
            if (m < 60) {
                markers::kBlack.put(q);
                continue;
            }
            // The channels near the strongest are present, the others absent.
            auto level = [&](quint8 v) { return quint8(v * 2 >= m ? m : 0); };
            Rgb{level(c.r), level(c.g), level(c.b)}.put(q);
        }
    }
    return out;
}

} // namespace

QStringList designs()
{
    // Division names come first in kDivisions order, then the charge names in the map's order.
    QStringList out = kDivisions;
    for (const auto& [name, make] : charges())
        out << name;
    return out;
}

QImage drawMotif(const QString& design, int width, int height)
{
    // Either side outside 8..2000 gives a null image, as does an unknown design.
    if (width < 8 || height < 8 || width > 2000 || height > 2000) return {};
    if (kDivisions.contains(design)) {
        const QImage d = division(design, width, height);
        // A null division is returned unchanged.
        return d.isNull() ? d : cleaned(d);
    }
    const auto it = charges().find(design);
    if (it == charges().end()) return {};
    return cleaned(quincunx(it->second(), width, height));
}

qint64 strayPixels(const QImage& motif)
{
    const QImage img = to24(motif);
    qint64 stray = 0;
    for (int y = 0; y < img.height(); ++y) {
        const quint8* q = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x, q += 3) {
            const Rgb c = Rgb::of(q);
            // A pixel passes if it is pure black, a colour that MotifClass::of places in a class
            // containing it, or a dark pixel with every channel under 100; any other pixel counts.
            if (c == markers::kBlack) continue;
            const auto cls = MotifClass::of(c);
            if (cls && cls->contains(c)) continue;
            if (c.r < 100 && c.g < 100 && c.b < 100) continue;
            ++stray;
        }
    }
    return stray;
}

bool seamless(const QImage& motif)
{
    const QImage img = to24(motif);
    const int w = img.width(), h = img.height();
    // Returns 0 for pixels outside their class, otherwise a bit mask of the class's nonzero
    // channels (1 red, 2 green, 4 blue).
    auto kind = [&](int x, int y) -> int {
        const Rgb c = Rgb::of(img.constScanLine(y) + 3 * x);
        const auto cls = MotifClass::of(c);
        if (!cls || !cls->contains(c)) return 0; // outline
        return (cls->r ? 1 : 0) | (cls->g ? 2 : 0) | (cls->b ? 4 : 0);
    };
    qint64 differ = 0;
    // Compares the left and right columns row by row, then the top and bottom rows column by
    // column. At most a tenth of w + h mismatched pairs pass, so a 200 x 200 tile allows 40.
    for (int y = 0; y < h; ++y)
        differ += kind(0, y) != kind(w - 1, y);
    for (int x = 0; x < w; ++x)
        differ += kind(x, 0) != kind(x, h - 1);
    // An edge pixel and its neighbour across the seam are one pixel apart:
    // they differ only where an outline's edge runs across the seam.
    return differ * 10 <= qint64(w + h);
}

} // namespace qiro::motifs
