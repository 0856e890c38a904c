#pragma once
// The trace file (".vtg"): one scrambled line holding one drawing.
//
// Unscrambled, the line reads "1<", thirteen header values each followed by
// "¤", then for each trace "%" NAME ¤ TEXT ¤ FORMAT ¤ POINTS ¤ SEGMENTS ¤
// CLOSED ¤ TOTAL ¤ "{" lengths joined by ¤ "}" ¤ "{" "(" x ¤ y ")"... "}" "µ",
// and ">". Nothing is escaped: the reserved characters are stripped from
// every text before it is written.
//
// A trace file comes from outside. The reader follows the format's own
// acceptance rules (a trace without points, or whose length group does not
// hold one value per segment, is left out; an older format text without the
// position on the curve is completed) and refuses what would hurt: point and
// segment counts that disagree or a point group of another size (the trace
// is left out), numbers that are not finite or beyond kMaxCoordinate,
// more than kMaxTraces traces or kMaxPoints point entries, texts beyond
// kMaxText characters (cut). Format integers are brought into their ranges.
// A number that cannot be read stops the parse: the traces read before
// stay, the half-read one is dropped, and the result says it is incomplete.
// Decimal commas and points are both read.

#include "TraceDrawing.h"
#include "ViewTransform.h"

#include <QString>

namespace qiro::curves {

class VtgFormat {
public:
    static constexpr QChar kSeparator = QChar(0x00A4); // ¤
    static constexpr QChar kTraceEnd = QChar(0x00B5);  // µ
    static constexpr double kMaxCoordinate = 1.0e6;
    static constexpr int kMaxTraces = 10000;
    static constexpr int kMaxPoints = 600000; // point entries over all traces
    static constexpr int kMaxText = 4000;
    static constexpr int kMaxName = 200; // trace names, font names, carried texts

    // The reserved characters: ¤ $ % µ { } ( ) < >.
    static QString stripReserved(QString text);
    static bool holdsReserved(const QString& text);

    // The unscrambled line of a drawing. Coordinates use the decimal
    // separator given (the regional one by default, see systemSeparator()).
    static QString serialise(const TraceDrawing& drawing, QChar decimal = systemSeparator());
    // Why parse() would not give the drawing back whole (too many traces or
    // points, a text or name beyond its cap, a coordinate out of range), as
    // one line naming the first such thing; empty when it would. A trace
    // without points or of a single anchor is not a refusal: the format
    // leaves it out by rule.
    static QString refusal(const TraceDrawing& drawing);
    static QChar systemSeparator();
    static QString formatNumber(double v, QChar decimal);

    struct Parsed {
        TraceDrawing drawing;
        bool complete = true; // false: the parse stopped at a bad value
        int discarded = 0;    // traces left out by the acceptance rules
        QString problem;      // what stopped the parse or what was refused
    };
    // Parses an unscrambled line; view pixels are computed with view.
    static Parsed parse(const QString& line, const ViewTransform& view = {});
};

} // namespace qiro::curves
