#pragma once
// The layout of a trace's text: each letter placed along the curve and
// turned to follow it.
//
// Lengths along the curve come from one walk of the trace's view pixels
// (CurveWalk): segment by segment, m = nearest(|P0P1|) + nearest(|P1P2|) +
// nearest(|P2P3|) steps (at least 1), t growing by 1/m in single precision,
// integer Bezier points, repeated points skipped, nearest(distance) summed
// from the first anchor across the segments. The same walk gives both the
// position of a distance and the length the layout stops at, so a letter is
// never placed beyond the end of the curve nor sent back to its start.
//
// Placing (letter widths w(c), full stop width w("."), character height H):
//   advance a(c) = |w(".") - w(c)| + approach when approach != 0, else w(c);
//     a blank with "espaces" becomes nearest(a * (spaceWidth + 1) / 10);
//   text width W = the sum of |w(".") - w(c)| + approach (approach != 0) or
//     w(c) + 1, plus spaceWidth for each blank with "espaces";
//   start D: left margin-or-0; right L - W (+ margin); centre (L - W) div 2
//     (+ margin), L the walk's length;
//   offset from the curve h: above H, centred 2H div 3, below H div 3;
//   each letter: Q = a(c), E = D + P + Q, P += Q; the layout stops when
//     E > L or when the letter's middle D + P - Q + Q div 2 is beyond L; a
//     letter with E <= 0 (before the curve's start) is not placed;
//   rotation: the tangent angle at the letter's middle (or the fixed angle,
//     in degrees), in tenths of a degree, plus 10 x inclination; the letter's
//     top-left corner is the curve point at its start moved by h against the
//     letter's up direction: (B.x - sin A * h, B.y - cos A * h).

#include "Trace.h"

#include <QString>
#include <vector>

namespace qiro::curves {

// The widths and height of the letters of one font.
class LetterMetrics {
public:
    virtual ~LetterMetrics() = default;
    // The width of the one-letter string c (a surrogate pair counts as one).
    virtual int width(const QString& c) const = 0;
    // The character height (ascent + descent).
    virtual int height() const = 0;
};

// The walk of a trace's view pixels that measures distances along it.
class CurveWalk {
public:
    explicit CurveWalk(const Trace& trace);

    struct Position {
        int segment = 0;
        float t = 0;
    };
    // The length of the walk (view pixels).
    int length() const { return length_; }
    int segmentCount() const { return segments_; }
    // The segment and parameter where the walked distance first reaches x,
    // with t kept inside (0, 1): 1 becomes 0.99999, 0 becomes 0.00000001.
    // Past the end: the end of the last segment.
    Position at(long long x) const;

    // Caps the work of one walk, whatever the coordinates.
    static constexpr long long kMaxSteps = 4000000;

private:
    struct Step {
        int sum;
        int segment;
        float t;
    };
    std::vector<Step> steps_;
    int length_ = 0;
    int segments_ = 0;
};

struct PlacedLetter {
    QString letter;
    int index = 0; // position of the letter in the laid-out text, from 0
    int x = 0;     // top-left reference, view pixels
    int y = 0;
    int rotation = 0; // tenths of a degree, counter-clockwise on screen
    bool operator==(const PlacedLetter&) const = default;
};

class TextLayout {
public:
    // At most this many letters of a trace are laid out.
    static constexpr int kMaxLetters = 1000;

    // The text as laid out: tabs, carriage returns and line feeds removed.
    static QString layoutText(const QString& text);
    // The text cut into letters (surrogate pairs kept whole), at most
    // kMaxLetters of them.
    static std::vector<QString> letters(const QString& text);

    // The tangent angle (radians, counter-clockwise on screen) at parameter
    // t of segment s, 0 < t < 1: the direction from the point at t to the one
    // at t + 0.001 (from t - 0.001 to t near the end). A direction of zero
    // length gives `previous`.
    static double tangentAngle(const Trace& trace, int segment, float t, double previous);

    // Places the letters of the trace's text along its view pixels. The
    // zoom scales the approach and the margin (the metrics come from a font
    // already scaled). An empty text, or a trace without a segment, places
    // nothing.
    static std::vector<PlacedLetter> layout(const Trace& trace, const LetterMetrics& metrics,
                                            double zoom = 1.0);
};

} // namespace qiro::curves
