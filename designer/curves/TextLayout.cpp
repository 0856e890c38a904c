/*
 * Measures a trace's view-pixel curve with CurveWalk and places the letters of its text along it.
 * The walk's constructor records, for each new integer point met, the running length with its
 * segment and parameter. at() maps a distance back to a position with a binary search over those
 * sums. layout() cleans and splits the text, works out advances and the total width from
 * LetterMetrics and picks the start from the alignment. Each letter then takes its base point from
 * the position of its start and its angle from the tangent at its middle.
 */
#include "TextLayout.h"

#include "Arith.h"
#include "Bezier.h"
#include "VtgFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qiro::curves {

namespace {

long double dist(const QPoint& a, const QPoint& b)
{
    const long double dx = a.x() - b.x(), dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

int nearest(long double v)
{
    return int(roundHalfEven(double(v)));
}

QPointF floatPoint(const Trace& tr, int s, float t)
{
    const auto& q = tr.screen;
    // Segment s uses screen entries 3s+1 to 3s+4, its start anchor, two handles and end anchor.
    const QPointF p = Bezier::point(q[size_t(3 * s + 1)], q[size_t(3 * s + 2)],
                                    q[size_t(3 * s + 3)], q[size_t(3 * s + 4)], t);
    // The single-precision form of the point.
    return {double(float(p.x())), double(float(p.y()))};
}

} // namespace

CurveWalk::CurveWalk(const Trace& trace)
{
    const auto& q = trace.screen;
    // Without a segment, or with screen out of step with points, the walk stays empty: length 0,
    // and at() gives segment 0 at t 0.99999 for any distance.
    if (trace.segmentCount() < 1 || q.size() != trace.points.size()) return;
    segments_ = trace.segmentCount();
    QPoint prev = q[1];
    long long sum = 0, total = 0;
    // The first anchor is the walk's first point: a distance of 0 or less
    // is the start of the curve.
    steps_.push_back({0, 0, 0.0f});
    for (int s = 0; s < segments_; ++s) {
        const QPoint& q0 = q[size_t(3 * s + 1)];
        const QPoint& q1 = q[size_t(3 * s + 2)];
        const QPoint& q2 = q[size_t(3 * s + 3)];
        const QPoint& q3 = q[size_t(3 * s + 4)];
        // Control legs of 3, 4 and 5 pixels give m = 12 steps, t growing by 1/12.
        long long m = nearest(dist(q0, q1)) + nearest(dist(q1, q2)) + nearest(dist(q2, q3));
        // A segment whose four points coincide still takes one step.
        if (m <= 0) m = 1;
        // Once kMaxSteps steps are spent the remaining segments are not walked, and the length
        // ends where the walk stopped.
        m = std::min(m, kMaxSteps - total);
        if (m <= 0) break;
        total += m;
        const float step = 1.0f / float(m);
        float t = 0;
        for (long long i = 0; i < m; ++i) {
            t += step;
            const QPoint p = Bezier::pointInt(q0, q1, q2, q3, t);
            // Skipping repeated pixels means every recorded step adds at least 1, so the sums rise
            // strictly until the cap, keeping steps_ sorted for lower_bound in at().
            if (p == prev) continue;
            sum += nearest(dist(prev, p));
            prev = p;
            // Lengths are view pixels of bounded coordinates; the cap keeps
            // the sum an int whatever the file held.
            steps_.push_back({int(std::min<long long>(sum, 1 << 30)), s, t});
        }
    }
    // steps_ always holds the initial step here, so the length is the last sum.
    length_ = steps_.empty() ? 0 : steps_.back().sum;
}

CurveWalk::Position CurveWalk::at(long long x) const
{
    const auto inside = [](float t) {
        if (t >= 1) return 0.99999f;
        if (t <= 0) return 0.00000001f;
        return t;
    };
    // The first step whose sum is at least x: with sums 0, 1, 2, 4 a distance of 3 gives the step
    // of sum 4, and any x <= 0 gives the initial step, its t raised to 0.00000001.
    const auto it = std::lower_bound(steps_.begin(), steps_.end(), x,
                                     [](const Step& s, long long v) { return s.sum < v; });
    if (it == steps_.end()) return {std::max(0, segments_ - 1), 0.99999f};
    return {it->segment, inside(it->t)};
}

QString TextLayout::layoutText(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('\t'));
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t.left(VtgFormat::kMaxText);
}

std::vector<QString> TextLayout::letters(const QString& text)
{
    std::vector<QString> out;
    // A lone surrogate with no partner counts as a letter by itself.
    for (qsizetype i = 0; i < text.size() && int(out.size()) < kMaxLetters; ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.push_back(text.mid(i, 2));
            ++i;
        } else {
            out.push_back(QString(text[i]));
        }
    }
    return out;
}

double TextLayout::tangentAngle(const Trace& trace, int segment, float t, double previous)
{
    QPointF a, b;
    // For t = 0.9995, t + 0.001 passes 1, so the difference is taken backwards from t - 0.001 to
    // t.
    if (t + 0.001f > 1) {
        a = floatPoint(trace, segment, t - 0.001f);
        b = floatPoint(trace, segment, t);
    } else {
        a = floatPoint(trace, segment, t);
        b = floatPoint(trace, segment, t + 0.001f);
    }
    const float dx = float(b.x() - a.x()), dy = float(b.y() - a.y());
    if (dx == 0 && dy == 0) return previous;
    // Screen y grows downwards, hence the negated atan2; a straight downward direction is -pi/2.
    if (dx == 0) return dy > 0 ? -std::numbers::pi_v<float> / 2 : std::numbers::pi_v<float> / 2;
    return -std::atan2(dy, dx);
}

std::vector<PlacedLetter> TextLayout::layout(const Trace& trace, const LetterMetrics& metrics,
                                             double zoom)
{
    std::vector<PlacedLetter> placed;
    const std::vector<QString> text = letters(layoutText(trace.text));
    if (text.empty() || trace.segmentCount() < 1 || trace.screen.size() != trace.points.size())
        return placed;
    const TextFormat& f = trace.format;
    const CurveWalk walk(trace);
    const long long length = walk.length();
    // The approach and the margin are scaled by the zoom, while letter widths come from the
    // already scaled metrics.
    const long long approach = roundHalfEven(f.approach * zoom);
    const long long margin = f.marginOn ? roundHalfEven(f.margin * zoom) : 0;
    const long long stop = metrics.width(QStringLiteral("."));
    const bool spaces = f.spacesOn != 0;
    const auto isBlank = [](const QString& c) { return c == QLatin1String(" "); };

    const auto advance = [&](const QString& c) -> long long {
        // With w(".") = 5, w("W") = 15 and approach 2 the advance is 12; with approach 0 it is 15.
        long long a =
            approach != 0 ? std::llabs(stop - metrics.width(c)) + approach : metrics.width(c);
        // spaceWidth 9 leaves a blank's advance as it is; 19 doubles it.
        if (spaces && isBlank(c)) a = roundHalfEven(double(a) * (f.spaceWidth + 1) / 10.0);
        return a;
    };
    long long width = 0;
    for (const QString& c : text) {
        // The total width follows its own formula, adding 1 per letter or spaceWidth per blank,
        // and serves only to choose the start.
        width +=
            approach != 0 ? std::llabs(stop - metrics.width(c)) + approach : metrics.width(c) + 1;
        if (spaces && isBlank(c)) width += f.spaceWidth;
    }
    long long start = 0;
    switch (f.alignment) {
    case 1:
        // With L = 200, W = 150 and margin 10 the text starts at 60.
        start = length - width + margin;
        break;
    case 0:
        // Integer division truncates towards zero: L - W = -5 gives -2.
        start = (length - width) / 2 + margin;
        break;
    default:
        start = margin;
        break;
    }
    const long long h = metrics.height();
    // A curvePosition of 0 gives 2H div 3, 1 gives H div 3, and any other value, -1 included,
    // gives H.
    const long long offset = f.curvePosition == 0 ? (2 * h) / 3 : f.curvePosition == 1 ? h / 3 : h;

    CurveWalk::Position p = walk.at(start);
    // c is the middle of the first letter, where its tangent is taken.
    CurveWalk::Position c = walk.at(start + advance(text.front()) / 2);
    long long done = 0;
    double angle = 0;
    placed.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const long long q = advance(text[i]);
        const long long end = start + done + q;
        done += q;
        // Both the letter's end and its middle must lie within the walk's length; the first letter
        // that fails ends the layout.
        if (end > length || start + (done - q) + q / 2 > length) break;
        // The skipped letter's advance stays counted in done.
        if (end <= 0) continue;
        if (f.fixedAngleOn)
            angle = f.fixedAngle * std::numbers::pi / 180.0;
        else
            angle = double(float(tangentAngle(trace, c.segment, c.t, angle)));
        const int rotation =
            int(roundHalfEven(angle * 180.0 / std::numbers::pi * 10.0)) + 10 * f.inclination;
        const QPointF b = floatPoint(trace, p.segment, p.t);
        placed.push_back({text[i], int(i),
                          int(roundHalfEven(b.x() - std::sin(angle) * double(offset))),
                          int(roundHalfEven(b.y() - std::cos(angle) * double(offset))), rotation});
        p = walk.at(end);
        c = walk.at(end + q / 2);
    }
    return placed;
}

} // namespace qiro::curves
