#include "Lines.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace qiro::elements {

const QList<LineInfo>& lineVariants()
{
    static const QList<LineInfo> variants = {
        {Line::Straight, "Droit", "Straight"},     {Line::Indented, "Denché", "Indented"},
        {Line::Dancetty, "Vivré", "Dancetty"},     {Line::Wavy, "Ondé", "Wavy"},
        {Line::Engrailed, "Engrêlé", "Engrailed"}, {Line::Invected, "Cannelé", "Invected"},
        {Line::Embattled, "Crénelé", "Embattled"},
    };
    return variants;
}

namespace {

struct Shape {
    double period;    // along the line
    double amplitude; // across it
};

Shape shapeOf(Line line)
{
    switch (line) {
    case Line::Indented:
        return {48, 18};
    case Line::Dancetty:
        return {170, 62};
    case Line::Wavy:
        return {130, 30};
    case Line::Engrailed:
    case Line::Invected:
        return {80, 24};
    case Line::Embattled:
        return {90, 30};
    case Line::Straight:
        break;
    }
    return {1, 0};
}

// Offset across the line at phase u (0..1 within one period), in units of
// the amplitude; positive to the left of the direction of travel.
double offsetAt(Line line, double u)
{
    switch (line) {
    case Line::Indented:
    case Line::Dancetty:
        return u < 0.5 ? 2 * u : 2 - 2 * u;
    case Line::Wavy:
        return std::sin(2 * M_PI * u);
    // Engrailed arcs bite into the piece, their points outwards; invected
    // arcs stand out of it.
    case Line::Engrailed:
        return std::sqrt(std::max(0.0, 1 - (2 * u - 1) * (2 * u - 1)));
    case Line::Invected:
        return -std::sqrt(std::max(0.0, 1 - (2 * u - 1) * (2 * u - 1)));
    case Line::Embattled:
        return u < 0.5 ? 0 : -1;
    case Line::Straight:
        break;
    }
    return 0;
}

} // namespace

void lineTo(QPainterPath& path, QPointF to, Line line, double scale)
{
    const QPointF from = path.currentPosition();
    const double length = QLineF(from, to).length();
    if (line == Line::Straight || length < 1) {
        path.lineTo(to);
        return;
    }
    const Shape shape = shapeOf(line);
    const double period = shape.period * scale;
    const int periods = std::max(1, int(std::lround(length / period)));
    const QPointF dir = (to - from) / length;
    const QPointF left(dir.y(), -dir.x()); // left of the travel with y downwards
    const double amplitude = shape.amplitude * scale;
    const double step = length / periods;
    if (line == Line::Embattled || line == Line::Indented || line == Line::Dancetty) {
        // Corners exactly: square or triangular teeth.
        for (int k = 0; k < periods; ++k) {
            const QPointF base = from + dir * (k * step);
            if (line == Line::Embattled) {
                const QPointF mid = base + dir * (step / 2);
                path.lineTo(mid);
                path.lineTo(mid - left * amplitude);
                path.lineTo(base + dir * step - left * amplitude);
                path.lineTo(base + dir * step);
            } else {
                path.lineTo(base + dir * (step / 2) + left * amplitude);
                path.lineTo(base + dir * step);
            }
        }
        path.lineTo(to);
        return;
    }
    const int samples = std::max(8, int(step / 2));
    for (int k = 0; k < periods; ++k)
        for (int s = 1; s <= samples; ++s) {
            const double u = double(s) / samples;
            path.lineTo(from + dir * (k * step + u * step) +
                        left * (amplitude * offsetAt(line, u)));
        }
    path.lineTo(to);
}

QPainterPath closedShape(QList<QPointF> corners, Line line, double scale)
{
    QPainterPath path;
    if (corners.size() < 3) return path;
    // With y downwards, a positive sum runs clockwise on screen, where the
    // inside is on the right of the travel: such corners are reversed.
    double sum = 0;
    for (qsizetype i = 0; i < corners.size(); ++i) {
        const QPointF a = corners[i], b = corners[(i + 1) % corners.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    if (sum > 0) std::reverse(corners.begin(), corners.end());
    // Each side keeps half a period straight at both ends: decorations that
    // met right at a corner would leave a needle of zero width there.
    const double straight = shapeOf(line).period * scale / 2;
    path.moveTo(corners[0]);
    for (qsizetype i = 1; i <= corners.size(); ++i) {
        const QPointF from = path.currentPosition(), to = corners[i % corners.size()];
        const double length = QLineF(from, to).length();
        if (line == Line::Straight || length < 4 * straight) {
            lineTo(path, to, line, scale);
            continue;
        }
        const QPointF dir = (to - from) / length;
        path.lineTo(from + dir * straight);
        lineTo(path, to - dir * straight, line, scale);
        path.lineTo(to);
    }
    path.closeSubpath();
    return path;
}

} // namespace qiro::elements
