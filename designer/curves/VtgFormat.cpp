/*
 * Converts a drawing to and from the unscrambled trace-file line. serialise() writes the header
 * and each trace with reserved characters stripped from texts. refusal() finds what parse() would
 * cut or drop, so a save can be refused first. parse() reads four integer header values, then the
 * optional rest of the header, then splits the remainder on the trace end mark and hands each
 * piece to parseTrace(). The Outcome it returns decides whether the trace is kept, counted as left
 * out, or ends the parse; a running point count shared across pieces enforces kMaxPoints.
 */
#include "VtgFormat.h"

#include "Arith.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace qiro::curves {

namespace {

constexpr int kMaxName = VtgFormat::kMaxName;

// Surrounding whitespace is ignored; text that QString::toInt rejects, including a value beyond
// int, gives nullopt.
std::optional<int> toInt(const QString& s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// A coordinate: either decimal separator, finite and bounded.
std::optional<double> toNumber(QString s)
{
    s = s.trimmed();
    // Commas become points and the C locale reads the result, so "1,5" and "1.5" both give 1.5
    // whatever the system locale.
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(v) || !withinMagnitude(v, VtgFormat::kMaxCoordinate))
        return std::nullopt;
    return v;
}

QString capped(const QString& text, int max)
{
    return text.size() > max ? text.left(max) : text;
}

// The outcome of one trace's piece.
// KeptFollowed: the trace is read whole, but text follows its points (a
// lost end mark makes the next trace trailing text of this one).
enum class Outcome { Kept, KeptFollowed, Discarded, Stopped };

// Reads ¤-terminated fields of `text` from `pos`.
struct Cursor {
    // A reference member: the Cursor must not outlive the string it reads.
    const QString& text;
    qsizetype pos = 0;

    bool field(QString& out)
    {
        const qsizetype end = text.indexOf(VtgFormat::kSeparator, pos);
        if (end < 0) return false;
        out = text.mid(pos, end - pos);
        pos = end + 1;
        return true;
    }
    // The content of the brace group starting at pos.
    bool group(QString& out)
    {
        if (pos >= text.size() || text[pos] != QLatin1Char('{')) return false;
        // The first '}' after pos ends the group, and the content excludes both braces. Example:
        // on "{3¤4}x" from pos 0 this yields "3¤4" and leaves pos at 5.
        const qsizetype end = text.indexOf(QLatin1Char('}'), pos);
        if (end < 0) return false;
        out = text.mid(pos + 1, end - pos - 1);
        pos = end + 1;
        return true;
    }
};

// Accepts exactly 18 '$'-separated items (the older form) or 28 and more; 19 to 27 items fail.
// Items 1 to 17 are integers in the order below. In the newer form, items 18 to 22 are integers,
// 23 to 26 are texts, and everything from item 27 on is rejoined with '$' into the fifth text, so
// 30 items still read.
bool parseFormat(const QString& text, TextFormat& f)
{
    const QStringList items = text.split(QLatin1Char('$'));
    const qsizetype n = items.size();
    if (n < 18 || (n > 18 && n < 28)) return false;
    f.fontName = capped(items[0], kMaxName);
    int* ints[] = {&f.fontSize,    &f.styleCode,    &f.textColour,  &f.patternIndex,
                   &f.borderWidth, &f.borderColour, &f.inclination, &f.fixedAngleOn,
                   &f.fixedAngle,  &f.approach,     &f.marginOn,    &f.margin,
                   &f.spacesOn,    &f.spaceWidth,   &f.weight,      &f.widthValue,
                   &f.alignment};
    for (size_t i = 0; i < std::size(ints); ++i) {
        const auto v = toInt(items[qsizetype(i) + 1]);
        if (!v) return false;
        *ints[i] = *v;
    }
    if (n == 18) {
        // An older file: no position on the curve nor carried values.
        f.curvePosition = -1;
        f.reservedInts = {};
        f.reservedTexts = {};
    } else {
        int* more[] = {&f.curvePosition, &f.reservedInts[0], &f.reservedInts[1], &f.reservedInts[2],
                       &f.reservedInts[3]};
        for (size_t i = 0; i < std::size(more); ++i) {
            const auto v = toInt(items[qsizetype(i) + 18]);
            if (!v) return false;
            *more[i] = *v;
        }
        for (int i = 0; i < 4; ++i)
            f.reservedTexts[size_t(i)] = capped(items[23 + i], kMaxName);
        f.reservedTexts[4] = capped(items.mid(27).join(QLatin1Char('$')), kMaxName);
    }
    // Only unreadable integers fail above; readable but out-of-range ones are left to clamp().
    f.clamp();
    return true;
}

// Skips the piece's first character (the '%' of a well-formed piece) and reads the fields in file
// order into t. Faults confined to this trace return Discarded; cut fields, unreadable numbers and
// the kMaxPoints budget return Stopped. problem is prefixed with the trace number. pointsSoFar
// grows only once every point of the trace has been read.
Outcome parseTrace(const QString& piece, const ViewTransform& view, int& pointsSoFar, Trace& t,
                   QString& problem, int number)
{
    Cursor c{piece, 1};
    const QString where = QStringLiteral("trace %1: ").arg(number);
    QString name, text, format, pc, sc, closed, total;
    if (!c.field(name) || !c.field(text) || !c.field(format)) {
        problem = where + QStringLiteral("cut short");
        return Outcome::Stopped;
    }
    t.name = capped(name, kMaxName);
    t.text = capped(text, VtgFormat::kMaxText);
    if (!parseFormat(format, t.format)) {
        problem = where + QStringLiteral("unreadable format");
        return Outcome::Stopped;
    }
    if (!c.field(pc)) {
        problem = where + QStringLiteral("cut short");
        return Outcome::Stopped;
    }
    const auto pointCount = toInt(pc);
    if (!pointCount) {
        problem = where + QStringLiteral("unreadable point count");
        return Outcome::Stopped;
    }
    // A zero count ends here, before the remaining fields are read and without setting problem;
    // the caller counts the trace as left out.
    if (*pointCount == 0) return Outcome::Discarded;
    if (!c.field(sc) || !c.field(closed) || !c.field(total)) {
        problem = where + QStringLiteral("cut short");
        return Outcome::Stopped;
    }
    const auto segmentCount = toInt(sc);
    const auto closedFlag = toInt(closed);
    const auto totalLength = toInt(total);
    if (!segmentCount || !closedFlag || !totalLength) {
        problem = where + QStringLiteral("unreadable count");
        return Outcome::Stopped;
    }
    // The count must be a positive multiple of 3, with segments equal to count / 3 − 1. Example: 6
    // points need 1 segment, so 6 points with 2 segments are discarded.
    if (*pointCount < 3 || *pointCount % 3 != 0 || *segmentCount != *pointCount / 3 - 1) {
        problem = where + QStringLiteral("point and segment counts disagree");
        return Outcome::Discarded;
    }
    // Written as a subtraction so no sum can overflow. Example: with 599 997 points already read,
    // a trace of 6 stops the parse.
    if (*pointCount > VtgFormat::kMaxPoints - pointsSoFar) {
        problem = where + QStringLiteral("too many points");
        return Outcome::Stopped;
    }
    QString lengths;
    if (!c.group(lengths)) {
        problem = where + QStringLiteral("cut short");
        return Outcome::Stopped;
    }
    // One value per segment: a trace without segments (an empty group
    // counts one value) is never loaded.
    if (lengths.count(VtgFormat::kSeparator) + 1 != *segmentCount) return Outcome::Discarded;
    t.segmentLengths.clear();
    for (const QString& v : lengths.split(VtgFormat::kSeparator)) {
        const auto n = toInt(v);
        if (!n) {
            problem = where + QStringLiteral("unreadable length");
            return Outcome::Stopped;
        }
        t.segmentLengths.push_back(std::max(0, *n));
    }
    // The total is recomputed from the lengths (negatives stored as 0), saturating at INT_MAX. The
    // file's TOTAL field is only checked to be an integer.
    t.totalLength = 0;
    for (int l : t.segmentLengths)
        t.totalLength = int(std::min<qint64>(qint64(t.totalLength) + l, INT_MAX));
    t.closed = *closedFlag != 0 ? 1 : 0;

    QString points;
    // The lengths group must be followed directly by one separator and then the points group;
    // group() skips nothing.
    if (c.pos >= piece.size() || piece[c.pos] != VtgFormat::kSeparator) {
        problem = where + QStringLiteral("cut short");
        return Outcome::Stopped;
    }
    ++c.pos;
    if (!c.group(points)) {
        problem = where + QStringLiteral("cut short");
        return Outcome::Stopped;
    }
    t.points.assign(size_t(*pointCount), QPointF());
    qsizetype p = 0;
    // Each point is found as the next '(', then the next separator, then the next ')', so text
    // between points is skipped. Example: "(1¤2)(3,5¤4)" gives (1, 2) and (3.5, 4).
    for (int i = 0; i < *pointCount; ++i) {
        const qsizetype open = points.indexOf(QLatin1Char('('), p);
        const qsizetype mid = open < 0 ? -1 : points.indexOf(VtgFormat::kSeparator, open);
        const qsizetype close = mid < 0 ? -1 : points.indexOf(QLatin1Char(')'), mid);
        if (close < 0) {
            problem = where + QStringLiteral("fewer points than its count");
            return Outcome::Discarded;
        }
        const auto x = toNumber(points.mid(open + 1, mid - open - 1));
        const auto y = toNumber(points.mid(mid + 1, close - mid - 1));
        // Unlike a short point list, a bad or out-of-range number ends the whole parse.
        if (!x || !y) {
            problem = where + QStringLiteral("unreadable or out-of-range coordinate");
            return Outcome::Stopped;
        }
        t.points[size_t(i)] = QPointF(*x, *y);
        p = close + 1;
    }
    // A further '(' shows the count was too small, so the trace is left out.
    if (points.indexOf(QLatin1Char('('), p) >= 0) {
        problem = where + QStringLiteral("more points than its count");
        return Outcome::Discarded;
    }
    pointsSoFar += *pointCount;
    t.toView(view);
    if (!piece.mid(c.pos).trimmed().isEmpty()) {
        problem = where + QStringLiteral("text after its points (a damaged end mark)");
        return Outcome::KeptFollowed;
    }
    return Outcome::Kept;
}

} // namespace

// Reserved characters are removed rather than escaped, so a written text can lose characters:
// "a{b}" is written as "ab".
QString VtgFormat::stripReserved(QString text)
{
    static const QString reserved = QStringLiteral("\u00A4$%\u00B5{}()<>");
    text.removeIf([](QChar c) { return reserved.contains(c); });
    return text;
}

bool VtgFormat::holdsReserved(const QString& text)
{
    return stripReserved(text).size() != text.size();
}

QChar VtgFormat::systemSeparator()
{
    // The regional decimal point is used only when it is a single character; otherwise '.' is
    // used.
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 ? point[0] : QLatin1Char('.');
}

QString VtgFormat::formatNumber(double v, QChar decimal)
{
    if (v == 0) v = 0; // no "-0"
    QString s = QString::number(v, 'g', 15);
    if (decimal != QLatin1Char('.')) s.replace(QLatin1Char('.'), decimal);
    return s;
}

// Writes the line in the order parse() reads it. The five integers here are parse()'s four fixed
// header values plus reservedInt, which parse() reads as the first of the nine values that follow.
// After those come the path, the two positions and the carried texts.
QString VtgFormat::serialise(const TraceDrawing& d, QChar decimal)
{
    const QChar sep = kSeparator;
    QString s = QStringLiteral("1<");
    for (int v :
         {d.previewWidth, d.traceColour, d.backgroundColour, d.previewColour, d.reservedInt})
        s += QString::number(v) + sep;
    // A path that holds a reserved character cannot be stored.
    s += (holdsReserved(d.backgroundImage) ? QString() : d.backgroundImage) + sep;
    s += stripReserved(d.backgroundX) + sep + stripReserved(d.backgroundY) + sep;
    for (const QString& r : d.reservedTexts)
        s += stripReserved(r) + sep;
    for (const Trace& t : d.traces) {
        // A copy, so stripping the format's texts leaves the drawing unchanged.
        TextFormat f = t.format;
        f.fontName = stripReserved(f.fontName);
        for (QString& r : f.reservedTexts)
            r = stripReserved(r);
        const int segments = t.segmentCount();
        s += QLatin1Char('%') + stripReserved(t.name) + sep + stripReserved(t.text) + sep +
             f.toText() + sep + QString::number(t.pointCount()) + sep + QString::number(segments) +
             sep + QString::number(t.closed) + sep;
        QStringList lengths;
        qint64 total = 0;
        for (int i = 0; i < segments; ++i) {
            // Missing lengths are written as 0 so the group holds exactly `segments` values, which
            // parse() requires; TOTAL saturates the same way parse() recomputes it.
            const int l = size_t(i) < t.segmentLengths.size() ? t.segmentLengths[size_t(i)] : 0;
            lengths << QString::number(l);
            total = std::min<qint64>(total + std::max(0, l), INT_MAX);
        }
        s += QString::number(total) + sep + QLatin1Char('{') + lengths.join(sep) +
             QLatin1Char('}') + sep + QLatin1Char('{');
        for (const QPointF& p : t.points)
            s += QLatin1Char('(') + formatNumber(p.x(), decimal) + sep +
                 formatNumber(p.y(), decimal) + QLatin1Char(')');
        s += QLatin1Char('}') + kTraceEnd;
    }
    s += QLatin1Char('>');
    return s;
}

// Checks, in order, the background path, the carried texts, the trace count, then each trace's
// texts and points, and finally the total point count; the first hit is returned. Texts are
// measured after stripping, since that is what gets written.
QString VtgFormat::refusal(const TraceDrawing& d)
{
    const auto tooLong = [](const QString& text, int max) {
        return stripReserved(text).size() > max;
    };
    const auto longer = [](const QString& what, int max) {
        return QStringLiteral("%1 is longer than the %2 characters it may hold").arg(what).arg(max);
    };
    if (!holdsReserved(d.backgroundImage) && d.backgroundImage.size() > kMaxText)
        return longer(QStringLiteral("the background's path"), kMaxText);
    for (size_t i = 0; i < d.reservedTexts.size(); ++i)
        if (tooLong(d.reservedTexts[i], kMaxName))
            return longer(QStringLiteral("carried text %1").arg(i + 1), kMaxName);
    if (d.traces.size() > size_t(kMaxTraces))
        return QStringLiteral("%1 traces, more than the %2 a trace file may hold")
            .arg(d.traces.size())
            .arg(kMaxTraces);
    qint64 points = 0;
    for (size_t n = 0; n < d.traces.size(); ++n) {
        const Trace& t = d.traces[n];
        const QString where = QStringLiteral("trace %1: ").arg(n + 1);
        if (tooLong(t.name, kMaxName)) return where + longer(QStringLiteral("its name"), kMaxName);
        if (tooLong(t.text, kMaxText)) return where + longer(QStringLiteral("its text"), kMaxText);
        if (tooLong(t.format.fontName, kMaxName))
            return where + longer(QStringLiteral("its font name"), kMaxName);
        for (const QString& r : t.format.reservedTexts)
            if (tooLong(r, kMaxName))
                return where + longer(QStringLiteral("a carried text of its format"), kMaxName);
        for (const QPointF& p : t.points)
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()) ||
                !withinMagnitude(p.x(), kMaxCoordinate) || !withinMagnitude(p.y(), kMaxCoordinate))
                return where + QStringLiteral("a point lies beyond %1 units")
                                   .arg(kMaxCoordinate, 0, 'f', 0);
        // Summed in 64 bits so the total stays exact before the kMaxPoints comparison.
        points += qint64(t.points.size());
    }
    if (points > kMaxPoints)
        return QStringLiteral("%1 points, more than the %2 a trace file may hold")
            .arg(points)
            .arg(kMaxPoints);
    return {};
}

// Reads the line with or without the leading "1" and the '<'…'>' frame. Everything after the first
// '>' is ignored. A missing '>' still reads all traces and marks the result incomplete only at the
// end.
VtgFormat::Parsed VtgFormat::parse(const QString& input, const ViewTransform& view)
{
    Parsed r;
    TraceDrawing& d = r.drawing;
    QString line = input;
    if (line.startsWith(QLatin1String("1<"))) line.remove(0, 1);
    QString body;
    bool ended = true;
    if (line.startsWith(QLatin1Char('<'))) {
        const qsizetype end = line.indexOf(QLatin1Char('>'));
        ended = end >= 0;
        body = ended ? line.mid(1, end - 1) : line.mid(1);
    } else {
        body = line;
    }
    const auto stop = [&r](const QString& why) {
        r.complete = false;
        r.problem = why;
        return r;
    };

    Cursor c{body, 0};
    int header[4];
    for (int& h : header) {
        QString f;
        if (!c.field(f)) return stop(QStringLiteral("header cut short"));
        const auto v = toInt(f);
        if (!v) return stop(QStringLiteral("unreadable header value"));
        h = *v;
    }
    // Out-of-range values are clamped, not refused: a width of 0 becomes 1 and a colour of −5
    // becomes 0.
    d.previewWidth = std::clamp(header[0], 1, 30);
    d.traceColour = std::clamp(header[1], 0, 0xFFFFFF);
    d.backgroundColour = std::clamp(header[2], 0, 0xFFFFFF);
    d.previewColour = std::clamp(header[3], 0, 0xFFFFFF);

    // Nothing of the header may be read across the first trace: the full
    // header holds nine more values, each followed by its separator, before
    // the first "%". A separator lost or added shifts every value after it.
    const qsizetype firstTrace = body.indexOf(QLatin1Char('%'), c.pos);
    if (c.pos < body.size() && body[c.pos] != QLatin1Char('%')) {
        const qsizetype percent = body.indexOf(QLatin1Char('%'), c.pos);
        const QString head = body.mid(c.pos, percent < 0 ? -1 : percent - c.pos);
        // The separators before the first '%' decide the form: 9 means a full header, 0 a single
        // value, any other count damage. Example: 8 separators are reported as 12 values.
        const qsizetype fields = head.count(kSeparator);
        if (fields != 0 && fields != 9) {
            // The values are not where they belong: they are left at their
            // defaults, the traces still read, and the damage reported.
            r.complete = false;
            r.problem = QStringLiteral("the header holds %1 values instead of 13").arg(fields + 4);
            c.pos = percent < 0 ? body.size() : percent;
        } else if (!head.contains(kSeparator)) {
            // A short header: a single number.
            const auto n = toInt(head);
            // An unreadable value or 100 resets the reserved integer, the background path and its
            // position; any other number leaves their defaults.
            if (!n || *n == 100) {
                d.reservedInt = 0;
                d.backgroundImage.clear();
                d.backgroundX = d.backgroundY = QStringLiteral("0");
            }
            c.pos = percent < 0 ? body.size() : percent;
        } else {
            QString f[9];
            for (QString& v : f)
                if (!c.field(v)) return stop(QStringLiteral("header cut short"));
            const auto reserved = toInt(f[0]);
            if (!reserved) return stop(QStringLiteral("unreadable header value"));
            d.reservedInt = *reserved;
            d.backgroundImage = capped(f[1], kMaxText);
            // The position is an integer of drawing units.
            const auto position = [](const QString& v) {
                const auto n = toInt(v);
                // Example: "12" stays "12", while "1.5" or "2000000" become "0".
                return n && withinMagnitude(*n, kMaxCoordinate) ? QString::number(*n)
                                                                : QStringLiteral("0");
            };
            d.backgroundX = position(f[2]);
            d.backgroundY = position(f[3]);
            for (int i = 0; i < 5; ++i)
                d.reservedTexts[size_t(i)] = capped(f[4 + i], kMaxName);
        }
    }

    const qsizetype first = firstTrace;
    if (first >= 0) {
        // Each piece between end marks is one trace. Blank pieces, such as the one after the last
        // mark, are skipped and not numbered.
        const QStringList pieces = body.mid(first).split(kTraceEnd);
        int points = 0;
        int number = 0;
        for (const QString& piece : pieces) {
            if (piece.trimmed().isEmpty()) continue;
            ++number;
            // Once kMaxTraces traces are kept, any further non-blank piece stops the parse;
            // discarded pieces do not count toward the cap.
            if (int(d.traces.size()) >= kMaxTraces) return stop(QStringLiteral("too many traces"));
            Trace t;
            QString problem;
            switch (parseTrace(piece, view, points, t, problem, number)) {
            case Outcome::Kept:
                d.traces.push_back(std::move(t));
                break;
            case Outcome::KeptFollowed:
                d.traces.push_back(std::move(t));
                // What follows was most likely the next trace: it is counted
                // as left out, and the file as read in part.
                if (piece.indexOf(QLatin1Char('%'), 1) >= 0) ++r.discarded;
                // While the parse is still complete, this message replaces one left by a discarded
                // trace. Once the parse is incomplete, the earlier reason stays.
                if (r.complete) r.problem = problem;
                r.complete = false;
                break;
            case Outcome::Discarded:
                ++r.discarded;
                if (!problem.isEmpty() && r.problem.isEmpty()) r.problem = problem;
                break;
            case Outcome::Stopped:
                return stop(problem);
            }
        }
    }
    // Reported only after the loop, so every trace read is kept.
    if (!ended) return stop(QStringLiteral("the line has no end"));
    return r;
}

} // namespace qiro::curves
