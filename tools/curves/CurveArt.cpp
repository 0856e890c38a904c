/*
 * Computes the curves editor's delivered data from geometry and painting: closed traces for the
 * shape commands and for outlines read from text, their drawing lines, the motto lines, the fill
 * patterns and the tool cursors. Every trace here is made by the local Builder, which keeps each
 * anchor as three points (in-handle, anchor, out-handle) and whose close() ends every shape; arcs
 * and quadratics become cubics on the way in. Shapes are placed about the fixed centre (kCentreX,
 * kCentreY) in a frame with y downwards, so growing angles turn clockwise on screen. Patterns and
 * cursors are painted with QPainter on fixed-size images and depend only on their index or name.
 */
#include "CurveArt.h"

#include "curves/Bezier.h"
#include "curves/VtgFormat.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <cmath>
#include <numbers>

namespace qiro::curves::art {

namespace {

constexpr double kPi = std::numbers::pi;

// Builds a trace as a path is drawn: corner anchors for lines, handles for
// cubic curves.
class Builder {
public:
    // Each anchor is stored as three points: in-handle, anchor, out-handle. A start point or a
    // line corner has both handles on the anchor, so the segment between two such anchors is
    // straight.
    void moveTo(const QPointF& p) { t_.points = {p, p, p}; }
    void lineTo(const QPointF& p) { t_.points.insert(t_.points.end(), {p, p, p}); }
    void cubicTo(const QPointF& c1, const QPointF& c2, const QPointF& p)
    {
        // The previous anchor's out-handle is overwritten with c1 rather than a point being added.
        // The new anchor gets c2 as its in-handle, and its out-handle stays on it until a
        // following cubic replaces it.
        t_.points.back() = c1;
        t_.points.insert(t_.points.end(), {c2, p, p});
    }
    // An arc of circle (angles in radians, y downwards) from the current
    // point, in pieces of at most 90 degrees: each piece is the cubic whose
    // handles lie at 4/3 tan(angle / 4) r along the tangents.
    void arc(const QPointF& c, double r, double from, double sweep)
    {
        // The 1e-9 stops a sweep that is an exact multiple of 90 degrees from gaining a piece
        // through rounding. A full turn of 2 pi gives 4 pieces, 216 degrees gives ceil(2.4) = 3,
        // and a zero sweep still makes one piece.
        const int pieces = std::max(1, int(std::ceil(std::abs(sweep) / (kPi / 2) - 1e-9)));
        const double step = sweep / pieces;
        // k carries the sign of step, so a negative sweep turns the handles round with the
        // direction of travel. For a quarter circle of r = 100, k = 4/3 tan(pi/8) 100, about 55.2.
        const double k = 4.0 / 3.0 * std::tan(step / 4) * r;
        // The arc does not move to its start, so the current point must already be at c + r (cos
        // from, sin from); only handles and end anchors are added.
        for (int i = 0; i < pieces; ++i) {
            const double a = from + i * step, b = a + step;
            const QPointF p0 = c + r * QPointF(std::cos(a), std::sin(a));
            const QPointF p3 = c + r * QPointF(std::cos(b), std::sin(b));
            // For growing angles the tangent at a is (-sin a, cos a): the first handle goes
            // forward along it from p0 and the second back along it from p3.
            cubicTo(p0 + k * QPointF(-std::sin(a), std::cos(a)),
                    p3 - k * QPointF(-std::sin(b), std::cos(b)), p3);
        }
    }
    // Closes on the first anchor: a last anchor within 1e-6 of it is the
    // same point, else a straight segment goes back.
    Trace close()
    {
        // At least one anchor is needed, so moveTo must come first. points[1] is the first anchor
        // and the second point from the end is the last anchor.
        const QPointF first = t_.points[1];
        const QPointF last = t_.points[t_.points.size() - 2];
        // A polygon's last corner is away from the start and gets a closing side. An arc that
        // returns to its start, like the circle's, lands within 1e-6 and gets none.
        if (std::hypot(first.x() - last.x(), first.y() - last.y()) > 1e-6) lineTo(first);
        const size_t n = t_.points.size();
        // Afterwards the first and last triples are the same anchor. The last is snapped exactly
        // onto the first, the first takes the last one's in-handle, and the last takes the first
        // one's out-handle, so both copies carry the handles of the curves that meet there.
        t_.points[n - 2] = first;
        t_.points[0] = t_.points[n - 3];
        t_.points[n - 1] = t_.points[2];
        t_.closed = 1;
        t_.fitLengths();
        return t_;
    }

private:
    Trace t_;
};

// Degrees about the centre, with y downwards: -90 is straight up, so polar(100, -90) is (1000,
// 900).
QPointF polar(double r, double degrees)
{
    const double a = degrees * kPi / 180;
    return {kCentreX + r * std::cos(a), kCentreY + r * std::sin(a)};
}

// Corners go in order and there must be at least one; close() adds the side from the last corner
// back to the first.
Trace polygon(const std::vector<QPointF>& corners)
{
    Builder b;
    b.moveTo(corners[0]);
    for (size_t i = 1; i < corners.size(); ++i)
        b.lineTo(corners[i]);
    return b.close();
}

// Builds 2 x branches corners, alternating outer tips with inner notches half a step later, and
// the first tip points up. With 6 branches the tips are at -90, -30, 30, ... degrees and the
// notches at -60, 0, 60, ...
Trace star(int branches, double outer, double inner)
{
    std::vector<QPointF> corners;
    const double step = 360.0 / branches;
    for (int k = 0; k < branches; ++k) {
        corners.push_back(polar(outer, -90 + k * step));
        corners.push_back(polar(inner, -90 + k * step + step / 2));
    }
    return polygon(corners);
}

Trace heart()
{
    // The two lobes of radius 55 have centres 110 apart, so they touch at (1000, 950), 170 above
    // the tip at (1000, 1120).
    const double r = 55;
    const QPointF left(kCentreX - r, kCentreY - 50), right(kCentreX + r, kCentreY - 50);
    const QPointF tip(kCentreX, kCentreY + 120);
    // The tangent from the tip to the left lobe, on its outer side.
    const QPointF v = tip - left;
    // atan2 gives the direction of the tip seen from the lobe centre, and adding acos(r /
    // distance) turns to the point where a line from the tip grazes the circle. Here v = (55, 170)
    // and the distance is about 178.7; both angles are about 72.1 degrees, so tangent is about
    // 144.1 degrees, on the lobe's lower left.
    const double tangent = std::atan2(v.y(), v.x()) + std::acos(r / std::hypot(v.x(), v.y()));
    const double sweep = 2 * kPi - tangent; // over the top to where the lobes touch
    Builder b;
    b.moveTo(tip);
    b.lineTo(left + r * QPointF(std::cos(tangent), std::sin(tangent)));
    b.arc(left, r, tangent, sweep);
    // The right lobe reuses the same sweep of about 215.9 degrees, starting from pi, its own
    // touching point. It ends near 35.9 degrees, the mirror of the left tangent point, and close()
    // draws the line from there back to the tip.
    b.arc(right, r, kPi, sweep);
    return b.close();
}

Trace crescent()
{
    const double R = 100, r = 85, d = 45;
    const QPointF outer(kCentreX, kCentreY), inner(kCentreX + d, kCentreY);
    // a is the distance from the outer centre to the chord through the two circles' crossings, and
    // h is half that chord. With R = 100, r = 85 and d = 45, a = 4800 / 90, about 53.3, and h is
    // about 84.6, so the horns are at (1053.3, 915.4) and (1053.3, 1084.6).
    const double a = (R * R - r * r + d * d) / (2 * d);
    const double h = std::sqrt(R * R - a * a);
    const double top = std::atan2(-h, a), bottom = std::atan2(h, a);
    const double innerBottom = std::atan2(h, a - d), innerTop = std::atan2(-h, a - d);
    Builder b;
    b.moveTo(outer + QPointF(a, -h));
    // Subtracting 2 pi makes the outer sweep negative, about -244.4 degrees from -57.8. It
    // therefore runs anticlockwise on screen through the top and the left to the lower horn, not
    // the short way across the right.
    b.arc(outer, R, top, (bottom - 2 * kPi) - top); // round the left side
    // Adding 2 pi makes the inner sweep positive, about 191.2 degrees from 84.4, so it runs back
    // through the inner circle's left side (x = 960) to the upper horn. It ends on the start
    // point, so close() adds no segment.
    b.arc(inner, r, innerBottom, (innerTop + 2 * kPi) - innerBottom);
    return b.close();
}

} // namespace

Trace traceFromOutline(const QString& outline, double scale, double ox, double oy, QString* error)
{
    const QStringList tokens =
        outline.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // A missing or non-numeric token reads as 0 and clears ok. ok never rises again, so one bad
    // number fails the whole outline, although the current command still finishes.
    const auto at = [&](qsizetype i, bool& ok) {
        bool good = false;
        const double v = i < tokens.size() ? tokens[i].toDouble(&good) : 0;
        ok = ok && good;
        return v;
    };
    // With the shields' scale of 0.25 about (420, 540), the outline point (820, 540) lands on
    // (1100, 1000).
    const auto place = [&](double x, double y) {
        return QPointF(kCentreX + (x - ox) * scale, kCentreY + (y - oy) * scale);
    };
    Builder b;
    bool started = false, closed = false, ok = true;
    QPointF current;
    // Commands and numbers must be separate tokens ("M 10 20", not "M10,20"). M is accepted once
    // and only first, L, C and Q only after it, and Z only as the very last token, so an outline
    // is exactly one subpath. Anything else clears ok and ends the loop.
    for (qsizetype i = 0; i < tokens.size() && ok;) {
        const QString c = tokens[i];
        if (c == QLatin1String("M") && !started) {
            current = place(at(i + 1, ok), at(i + 2, ok));
            b.moveTo(current);
            started = true;
            i += 3;
        } else if (c == QLatin1String("L") && started) {
            current = place(at(i + 1, ok), at(i + 2, ok));
            b.lineTo(current);
            i += 3;
        } else if (c == QLatin1String("C") && started) {
            const QPointF c1 = place(at(i + 1, ok), at(i + 2, ok));
            const QPointF c2 = place(at(i + 3, ok), at(i + 4, ok));
            current = place(at(i + 5, ok), at(i + 6, ok));
            b.cubicTo(c1, c2, current);
            i += 7;
        } else if (c == QLatin1String("Q") && started) {
            // The cubic of a quadratic: handles at 2/3 of the way to its
            // control point.
            const QPointF q = place(at(i + 1, ok), at(i + 2, ok));
            const QPointF end = place(at(i + 3, ok), at(i + 4, ok));
            // Example: from (0, 0) with control (3, 3) to (6, 0), the handles are (2, 2) and (4,
            // 2).
            b.cubicTo(current + 2.0 / 3.0 * (q - current), end + 2.0 / 3.0 * (q - end), end);
            current = end;
            i += 5;
        } else if (c == QLatin1String("Z") && started && i == tokens.size() - 1) {
            closed = true;
            ++i;
        } else {
            ok = false;
        }
    }
    // An empty outline never starts, so it fails here as unclosed. Because error is optional,
    // callers detect failure by the empty trace.
    if (!ok || !closed) {
        if (error) *error = QStringLiteral("not a closed outline of M, L, C, Q and Z: ") + outline;
        return {};
    }
    // Z only marks the outline as closed; close() draws any final side.
    return b.close();
}

QList<Trace> basicShapes()
{
    // Corners at -90, 30 and 150 degrees put the apex up.
    const double triangle = 200 / std::sqrt(3.0); // circumradius of a side of 200
    Builder circle;
    // The circle starts at its top, (1000, 900), and one full turn of four quarter arcs brings it
    // back there.
    circle.moveTo(polar(100, -90));
    circle.arc({kCentreX, kCentreY}, 100, -kPi / 2, 2 * kPi);
    // The square spans 900 to 1100 on both axes. The six-pointed star's notches come to 100 x 0.5
    // / 0.866, about 57.7, and the eight-pointed star's to 100 x 0.383 / 0.707, about 54.1.
    return {
        polygon({{900, 900}, {1100, 900}, {1100, 1100}, {900, 1100}}),
        circle.close(),
        polygon({polar(triangle, -90), polar(triangle, 30), polar(triangle, 150)}),
        heart(),
        // Inner corners where the branches' edges cross: for n branches
        // joining every m-th point, r = R cos(pi m / n) / cos(pi (m - 1) / n).
        star(6, 100, 100 * std::cos(2 * kPi / 6) / std::cos(kPi / 6)),
        star(8, 100, 100 * std::cos(3 * kPi / 8) / std::cos(2 * kPi / 8)),
        crescent(),
    };
}

// The trace is measured only after toView with a default ViewTransform, so the lengths written are
// those of that view.
QString shapeLine(const Trace& shape)
{
    TraceDrawing d;
    d.traces = {shape};
    d.renumber();
    d.toView(ViewTransform{});
    Bezier::measure(d.traces[0]);
    return VtgFormat::serialise(d, QLatin1Char('.'));
}

QStringList mottoLines(const QStringList& mottos)
{
    QStringList lines;
    for (const QString& m : mottos)
        lines << VtgFormat::stripReserved(m) + QLatin1Char('%');
    return lines;
}

// The colour pair follows n % 4 and the layout follows n % kPatterns. Pattern 5, for example, is
// red checks on white.
QImage pattern(int n)
{
    QImage img(50, 30, QImage::Format_RGB32);
    // Two tinctures a pattern: or and azure, argent and gules, ...
    static const QColor grounds[] = {QColor(255, 215, 0), QColor(255, 255, 255),
                                     QColor(0, 102, 204), QColor(204, 0, 0)};
    static const QColor figures[] = {QColor(0, 51, 153), QColor(204, 0, 0), QColor(255, 215, 0),
                                     QColor(255, 255, 255)};
    img.fill(grounds[n % 4]);
    QPainter p(&img);
    p.setPen(QPen(figures[n % 4], 2));
    p.setBrush(figures[n % 4]);
    switch (n % kPatterns) {
    case 0: // horizontal stripes
        // Five lines, at y = 2, 8, 14, 20 and 26.
        for (int y = 2; y < 30; y += 6)
            p.drawLine(0, y, 50, y);
        break;
    case 1: // vertical stripes
        for (int x = 2; x < 50; x += 6)
            p.drawLine(x, 0, x, 30);
        break;
    case 2: // diagonals
        // Starting at x = -30 lets lines that begin left of the picture fill its lower-left
        // corner; each line rises 30 over 30 across.
        for (int x = -30; x < 50; x += 6)
            p.drawLine(x, 30, x + 30, 0);
        break;
    case 3: // cross-hatching
        for (int x = -30; x < 50; x += 8) {
            p.drawLine(x, 30, x + 30, 0);
            p.drawLine(x, 0, x + 30, 30);
        }
        break;
    case 4: // dots
        p.setPen(Qt::NoPen);
        for (int y = 3; y < 30; y += 6)
            for (int x = 3 + (y / 6 % 2) * 3; x < 50; x += 6)
                p.drawEllipse(QPoint(x, y), 1, 1);
        break;
    case 5: // checks
        p.setPen(Qt::NoPen);
        for (int y = 0; y < 30; y += 5)
            for (int x = (y / 5 % 2) * 5; x < 50; x += 10)
                p.drawRect(x, y, 5, 5);
        break;
    case 6: // waves
        // Without a brush the open wave paths are stroked, not filled.
        p.setBrush(Qt::NoBrush);
        for (int y = 4; y < 30; y += 7) {
            QPainterPath w(QPointF(0, y));
            for (int x = 0; x < 50; x += 10)
                w.cubicTo(x + 3, y - 3, x + 7, y + 3, x + 10, y);
            p.drawPath(w);
        }
        break;
    default: // masonry
        // A thinner pen draws courses 6 high with a joint every 12; alternate courses are offset
        // by 6.
        p.setPen(QPen(figures[n % 4], 1));
        for (int y = 0; y < 30; y += 6) {
            p.drawLine(0, y, 50, y);
            for (int x = (y / 6 % 2) * 6; x < 50; x += 12)
                p.drawLine(x, y, x, y + 6);
        }
        break;
    }
    p.end();
    // The result has 24 bits a pixel, stored blue, green, red.
    return img.convertToFormat(QImage::Format_BGR888);
}

// There are 27 names. Their order is the order in which main writes the cursors and lays them on
// the sheet.
QStringList cursorNames()
{
    return {"CTRACERT", "CTRAFERM", "CTRAJOUT", "CTRAJVRA", "CTRSUPPR", "CTRSUVRA", "CTRINFPR",
            "CTRINFPG", "CTRDEPPT", "CTRDEPTR", "CTRJONCT", "CTRJOVRA", "CTRSCISS", "CTRSCVRA",
            "CURMAIN",  "CTRDEPI",  "DECCUR",   "DECVRA",   "SOUCUR",   "SOUVRA",   "INICUR",
            "INIVRA",   "CTRAJCLC", "CTRSUCLC", "CTRDECLC", "CTRSOCLC", "INISEL"};
}

QImage cursor(const QString& name)
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The cross of the hot spot, black on a white halo.
    const int h = kHotSpot;
    // Antialiasing is off, so the cross stays on whole pixels. The 3-pixel white line goes first
    // and the 1-pixel black line over it; both are 15 pixels long and centred on (7, 7).
    for (const auto& [colour, width] :
         {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        p.setPen(QPen(colour, width));
        p.drawLine(h, 0, h, 2 * h);
        p.drawLine(0, h, 2 * h, h);
    }
    // The tool's sign at the lower right: green for the "valid" variants
    // (a target is under the pointer), black otherwise.
    const bool valid = name.endsWith(QLatin1String("VRA")) || name == QLatin1String("CTRAFERM");
    const QColor ink = valid ? QColor(0, 160, 0) : QColor(Qt::black);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QString core = name.left(5);
    // The sign box covers pixels 16 to 29, and QRect's integer rounding puts its centre c at (22,
    // 22).
    const QRect box(16, 16, 14, 14);
    const QPoint c = box.center();
    // The branches are tried in order and the first match wins, so each name gets at most one
    // sign; a name that matches none keeps only the cross.
    if (name == QLatin1String("CTRACERT")) {
        QPainterPath s(QPointF(16, 28));
        s.cubicTo(18, 16, 28, 30, 30, 17);
        p.drawPath(s);
    } else if (name == QLatin1String("CTRAFERM")) {
        p.drawEllipse(box.adjusted(2, 2, -2, -2));
    } else if (name.startsWith(QLatin1String("CTRAJ"))) {
        p.drawLine(c.x() - 6, c.y(), c.x() + 6, c.y());
        p.drawLine(c.x(), c.y() - 6, c.x(), c.y() + 6);
    } else if (name.startsWith(QLatin1String("CTRSU"))) {
        p.drawLine(c.x() - 6, c.y(), c.x() + 6, c.y());
    } else if (name == QLatin1String("CTRINFPR")) {
        p.drawLine(17, 29, 29, 17);
        p.drawEllipse(QPoint(17, 29), 2, 2);
        p.drawEllipse(QPoint(29, 17), 2, 2);
    } else if (name == QLatin1String("CTRINFPG")) {
        p.drawLine(c, QPoint(29, 17));
        p.drawEllipse(QPoint(29, 17), 2, 2);
    } else if (name == QLatin1String("CTRDEPPT")) {
        p.drawRect(c.x() - 3, c.y() - 3, 6, 6);
    } else if (name == QLatin1String("CTRDEPTR") || name == QLatin1String("CURMAIN")) {
        p.drawLine(c.x() - 7, c.y(), c.x() + 7, c.y());
        p.drawLine(c.x(), c.y() - 7, c.x(), c.y() + 7);
        // For each of the four directions d, side is d turned a quarter. The two barbs run back 3
        // and out 3 either way from the tip, which lies 7 from the centre.
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint tip = c + 7 * d;
            const QPoint side(d.y(), d.x());
            p.drawLine(tip, tip - 3 * d + 3 * side);
            p.drawLine(tip, tip - 3 * d - 3 * side);
        }
        if (name == QLatin1String("CURMAIN")) p.drawEllipse(c, 2, 2);
    } else if (name == QLatin1String("CTRDEPI")) {
        p.drawRect(box.adjusted(0, 2, 0, -2));
        p.drawLine(box.left(), box.bottom() - 2, c.x(), c.y());
    } else if (core == QLatin1String("CTRJO")) {
        p.drawEllipse(QPoint(18, 23), 2, 2);
        p.drawEllipse(QPoint(28, 23), 2, 2);
        p.drawLine(20, 23, 26, 23);
    } else if (core == QLatin1String("CTRSC") || name.startsWith(QLatin1String("DEC")) ||
               name == QLatin1String("CTRDECLC")) {
        p.drawLine(box.topLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomLeft());
        p.drawEllipse(box.bottomLeft() + QPoint(1, -1), 2, 2);
        p.drawEllipse(box.bottomRight() + QPoint(-1, -1), 2, 2);
    } else if (name.startsWith(QLatin1String("SOU")) || name == QLatin1String("CTRSOCLC")) {
        p.drawEllipse(QPoint(20, 23), 4, 4);
        p.drawEllipse(QPoint(26, 23), 4, 4);
    } else if (name.startsWith(QLatin1String("INI"))) {
        p.drawEllipse(c, 5, 5);
        p.setBrush(ink);
        p.drawEllipse(c, 1, 1);
    }
    // Segment designation variants: a bar under the sign.
    if (name.endsWith(QLatin1String("CLC")) || name == QLatin1String("INISEL")) {
        p.setPen(QPen(QColor(0, 0, 200), 2));
        p.drawLine(15, 31, 31, 31);
    }
    p.end();
    return img;
}

} // namespace qiro::curves::art
