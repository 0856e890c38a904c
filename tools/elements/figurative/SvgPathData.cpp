/*
 * Turns SVG path data into a QPainterPath in one pass through the string. The main loop asks
 * PathReader whether a number or a command letter comes next, and reads each command's arguments
 * with number() and, for arcs, flag(). It keeps the current point, the subpath start and the last
 * control point, so that relative, smooth and closing commands resolve correctly. Arcs go to
 * arcTo, which approximates them with cubic curves. Parsing stops at the first error.
 */
#include "SvgPathData.h"

#include <QHash>
#include <QPointF>

#include <cmath>
#include <numbers>

namespace qiro::elements {

namespace {

class PathReader {
public:
    explicit PathReader(QStringView d) : d_(d) {}

    void skipSeparators()
    {
        // Commas and whitespace count alike as separators.
        while (i_ < d_.size() && (d_[i_].isSpace() || d_[i_] == u','))
            ++i_;
    }
    bool atEnd()
    {
        skipSeparators();
        return i_ >= d_.size();
    }
    // A leading sign or dot counts as the start of a number, so in "L10-5" the minus starts the
    // second coordinate.
    bool atNumber()
    {
        skipSeparators();
        if (i_ >= d_.size()) return false;
        const QChar c = d_[i_];
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }
    QChar command() { return d_[i_++]; }

    // A number as SVG writes them: "-1.5e3", ".5", and "1.5.5" being two numbers.
    bool number(double& out)
    {
        skipSeparators();
        const qsizetype start = i_;
        if (i_ < d_.size() && (d_[i_] == u'-' || d_[i_] == u'+')) ++i_;
        bool digits = false;
        while (i_ < d_.size() && d_[i_].isDigit()) {
            ++i_;
            digits = true;
        }
        if (i_ < d_.size() && d_[i_] == u'.') {
            ++i_;
            while (i_ < d_.size() && d_[i_].isDigit()) {
                ++i_;
                digits = true;
            }
        }
        // A sign or dot without digits is not a number. i_ is rewound, so the failure leaves the
        // reader where it was.
        if (!digits) {
            i_ = start;
            return false;
        }
        // The exponent is taken only when digits follow, so "2e" reads as 2. The 'e' is left
        // behind for the next read, which fails on it.
        if (i_ < d_.size() && (d_[i_] == u'e' || d_[i_] == u'E')) {
            qsizetype j = i_ + 1;
            if (j < d_.size() && (d_[j] == u'-' || d_[j] == u'+')) ++j;
            if (j < d_.size() && d_[j].isDigit()) {
                while (j < d_.size() && d_[j].isDigit())
                    ++j;
                i_ = j;
            }
        }
        bool ok = false;
        out = d_.mid(start, i_ - start).toDouble(&ok);
        return ok;
    }

    // Arc flags are single characters "0" or "1" and may be written without
    // a separator before the next number ("a5 5 0 011 1").
    bool flag(bool& out)
    {
        skipSeparators();
        // Exactly one character is read, and any character other than '0' or '1' fails the arc.
        if (i_ < d_.size() && (d_[i_] == u'0' || d_[i_] == u'1')) {
            out = d_[i_] == u'1';
            ++i_;
            return true;
        }
        return false;
    }

private:
    QStringView d_;
    qsizetype i_ = 0;
};

// Appends the elliptical arc from the path's current point to `to` as cubic
// curves, following the endpoint-to-centre conversion of the SVG grammar.
void arcTo(QPainterPath& path, double rx, double ry, double angleDeg, bool large, bool sweep,
           QPointF to)
{
    const QPointF from = path.currentPosition();
    // A zero-length arc draws nothing, as the SVG grammar specifies.
    if (from == to) return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const double phi = angleDeg * std::numbers::pi / 180.0;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    // (x1, y1) is half the chord from `to` back to `from`, rotated into the ellipse's own axes.
    const double dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = -sinPhi * dx + cosPhi * dy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // If lambda exceeds 1, the radii cannot span the chord, and scaling both by √lambda gives the
    // smallest ellipse that does. For example, radii of 1 with a chord of 4 give x1 = 2 and lambda
    // = 4; the radii become 2 and the centre falls on the chord's midpoint.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // max with 0 absorbs rounding that can make num slightly negative after scaling. den is zero
    // only when the chord has zero length, which was handled above.
    double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    // There are two possible centres, and this sign picks the one that matches the requested pair
    // of large-arc and sweep flags.
    if (large == sweep) coef = -coef;
    const double cx1 = coef * rx * y1 / ry;
    const double cy1 = -coef * ry * x1 / rx;
    const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
    const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;
    const auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double theta1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // delta is forced to have the sign the sweep flag asks for, so the arc goes round in the
    // requested direction.
    if (!sweep && delta > 0)
        delta -= 2 * std::numbers::pi;
    else if (sweep && delta < 0)
        delta += 2 * std::numbers::pi;

    // Each cubic spans at most a quarter turn, with control arms of 4/3·tan(step/4). A half turn,
    // for example, becomes two cubics with k ≈ 0.552.
    const int segments = std::max(1, int(std::ceil(std::abs(delta) / (std::numbers::pi / 2))));
    const double step = delta / segments;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    double t = theta1;
    for (int s = 0; s < segments; ++s) {
        const double t2 = t + step;
        const double sx = std::cos(t), sy = std::sin(t), ex = std::cos(t2), ey = std::sin(t2);
        const auto map = [&](double x, double y) {
            return QPointF(cosPhi * x - sinPhi * y + cx, sinPhi * x + cosPhi * y + cy);
        };
        const QPointF p1 = map(rx * (sx - k * sy), ry * (sy + k * sx));
        const QPointF p2 = map(rx * (ex + k * ey), ry * (ey - k * ex));
        // The last segment ends exactly on `to`, so rounding never leaves a gap before the next
        // command.
        const QPointF p3 = s + 1 == segments ? to : map(rx * ex, ry * ey);
        path.cubicTo(p1, p2, p3);
        t = t2;
    }
}

} // namespace

QPainterPath parseSvgPathData(QStringView data, bool* ok)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    PathReader r(data);
    QPointF current, subpathStart, lastControl;
    QChar previous;
    bool good = true;
    QChar cmd;
    while (!r.atEnd()) {
        // A number where a letter was expected repeats the last command, and after a moveto the
        // extra pairs become linetos in the same case. A number before any command, or after a
        // close, is an error.
        if (!r.atNumber()) {
            cmd = r.command();
        } else if (cmd.isNull() || cmd == u'z' || cmd == u'Z') {
            good = false;
            break;
        } else if (cmd == u'm') {
            cmd = u'l'; // further pairs after a moveto are linetos
        } else if (cmd == u'M') {
            cmd = u'L';
        }
        const bool rel = cmd.isLower();
        // base is the origin that relative points are added to. The h and v commands apply their
        // single coordinate themselves.
        const QPointF base = rel ? current : QPointF();
        const char op = char(cmd.toLower().unicode());
        // How many numbers each command takes; arcs read their flags apart.
        static const QHash<char, int> arguments = {{'m', 2}, {'l', 2}, {'h', 1}, {'v', 1}, {'c', 6},
                                                   {'s', 4}, {'q', 4}, {'t', 2}, {'z', 0}};
        // v holds up to six numbers for 'c' and the five numbers of an arc.
        double v[7];
        bool large = false, sweep = false;
        if (op == 'a') {
            good = r.number(v[0]) && r.number(v[1]) && r.number(v[2]) && r.flag(large) &&
                   r.flag(sweep) && r.number(v[3]) && r.number(v[4]);
        } else if (arguments.contains(op)) {
            for (int k = 0; good && k < arguments.value(op); ++k)
                good = r.number(v[k]);
        } else {
            good = false;
        }
        if (!good) break;
        switch (op) {
        case 'm':
            current = base + QPointF(v[0], v[1]);
            path.moveTo(current);
            subpathStart = current;
            break;
        case 'l':
            current = base + QPointF(v[0], v[1]);
            path.lineTo(current);
            break;
        case 'h':
            current.setX((rel ? current.x() : 0) + v[0]);
            path.lineTo(current);
            break;
        case 'v':
            current.setY((rel ? current.y() : 0) + v[0]);
            path.lineTo(current);
            break;
        case 'c': {
            const QPointF c1 = base + QPointF(v[0], v[1]);
            lastControl = base + QPointF(v[2], v[3]);
            current = base + QPointF(v[4], v[5]);
            path.cubicTo(c1, lastControl, current);
            break;
        }
        case 's': {
            const QChar p = previous.toLower();
            // The first control point is the previous second control point reflected through the
            // current point, but only after a cubic. Otherwise it is the current point itself. For
            // example, a current point of (10,0) with a last control of (8,2) gives (12,−2).
            const QPointF c1 = (p == u'c' || p == u's') ? 2 * current - lastControl : current;
            lastControl = base + QPointF(v[0], v[1]);
            current = base + QPointF(v[2], v[3]);
            path.cubicTo(c1, lastControl, current);
            break;
        }
        case 'q':
            lastControl = base + QPointF(v[0], v[1]);
            current = base + QPointF(v[2], v[3]);
            path.quadTo(lastControl, current);
            break;
        case 't': {
            const QChar p = previous.toLower();
            // lastControl is overwritten with the reflected point, so a chain of 't' commands
            // keeps reflecting from each new control.
            lastControl = (p == u'q' || p == u't') ? 2 * current - lastControl : current;
            current = base + QPointF(v[0], v[1]);
            path.quadTo(lastControl, current);
            break;
        }
        case 'a': {
            const QPointF to = base + QPointF(v[3], v[4]);
            arcTo(path, v[0], v[1], v[2], large, sweep, to);
            current = to;
            break;
        }
        case 'z':
            path.closeSubpath();
            // Closing moves the current point back to the subpath's start, so the next relative
            // command is measured from there.
            current = subpathStart;
            break;
        }
        // previous records the command as executed, so an implicit lineto after 'm' counts as 'l'
        // in the smooth-curve rules.
        previous = cmd;
    }
    // ok may be null. The path is returned either way, holding what was read before any error.
    if (ok) *ok = good;
    return path;
}

} // namespace qiro::elements
