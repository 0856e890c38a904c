// The verbs of texts on traces and trace transformations: vtg-layout and
// vtg-transform. They run the editor's own layout and transformations
// (designer/curves/) at zoom 100 %, where a view pixel is a drawing unit
// taken to the nearest integer.
#include "Arith.h"
#include "TraceFiles.h"
#include "Verbs.h"

#include "curves/TextPainter.h"
#include "curves/TraceTransform.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <set>

namespace qiro::cli {

using namespace qiro::curves;

namespace {

// The selected traces: "--traces 1,3" (from 1), or every trace.
std::vector<int> selectedTraces(const Arguments& args, const TraceDrawing& d)
{
    // Without --traces, every trace is selected in order.
    std::vector<int> traces;
    if (!args.has("--traces")) {
        for (int i = 0; i < int(d.traces.size()); ++i)
            traces.push_back(i);
        return traces;
    }
    // A set drops repeats and sorts, so "3,1,3" selects traces 1 and 3 as indexes 0 and 2.
    std::set<int> chosen;
    for (const QString& item : args.value("--traces").split(QLatin1Char(','))) {
        bool ok = false;
        // An empty item, as in "1,,3", does not convert and is refused.
        const int n = item.trimmed().toInt(&ok);
        if (!ok || n < 1)
            throw UsageError{
                QStringLiteral("--traces takes trace numbers from 1, as 1,3, not \"%1\"")
                    .arg(Console::printable(item.left(40)))};
        if (n > int(d.traces.size()))
            throw UsageError{QStringLiteral("the drawing has no trace %1").arg(n)};
        chosen.insert(n - 1);
    }
    return {chosen.begin(), chosen.end()};
}

// The numbers of a two-value option ("--size W H").
std::pair<double, double> pairOf(const Arguments& args, const char* option, double min, double max,
                                 bool integers)
{
    // The option's value must be exactly two parts split on single spaces, as "--size 10 20". A
    // double space makes an empty part and fails.
    const QStringList parts = args.value(option).split(QLatin1Char(' '));
    std::pair<double, double> v;
    for (int k = 0; k < 2; ++k) {
        bool ok = parts.size() == 2;
        const QString text = ok ? parts[k] : QString();
        // With integers set, the value is read as a whole number and widened, so "1.5" fails
        // rather than rounding.
        const double x = integers ? double(text.toInt(&ok)) : text.toDouble(&ok);
        if (!ok || !std::isfinite(x) || x < min || x > max)
            throw UsageError{QStringLiteral("%1 takes two %2 from %3 to %4, not \"%5\"")
                                 .arg(QLatin1String(option), integers
                                                                 ? QStringLiteral("whole numbers")
                                                                 : QStringLiteral("numbers"))
                                 .arg(min)
                                 .arg(max)
                                 .arg(Console::printable(args.value(option).left(40)))};
        (k == 0 ? v.first : v.second) = x;
    }
    return v;
}

// These options only make sense with the param operation; the checks below require them with it
// and refuse them without it.
constexpr const char* kParamOptions[] = {"--size", "--scale", "--rotate", "--position", "--move"};

} // namespace

int layoutTraces(const Arguments& args, Console& console)
{
    TraceDrawing d;
    if (!loadTraces(args.positional[0], d, console)) return Failed;
    // Checked before any layout, so no letter lines are printed for a drawing over the limit.
    if (TextPainter::tooManyLetters(d)) return console.fail(tooManyLetters(d));
    for (size_t i = 0; i < d.traces.size(); ++i)
        for (const PlacedLetter& l : TextPainter::layout(d.traces[i]))
            console.out << "letter\t" << i + 1 << '\t' << l.index + 1 << '\t'
                        << Console::printable(l.letter) << '\t' << l.x << '\t' << l.y << '\t'
                        << l.rotation << '\n';
    return Ok;
}

int transformTraces(const Arguments& args, Console& console)
{
    // A wrong command line is told before the file is read.
    const QString op = args.positional[2];
    static const char* const operations[] = {"flip-h",          "flip-v",          "pivot-right",
                                             "pivot-left",      "mirror-h",        "mirror-v",
                                             "mirror-joined-h", "mirror-joined-v", "param"};
    // The operation is checked against the list before anything else, so a misspelt operation
    // never reads the file.
    if (std::none_of(std::begin(operations), std::end(operations),
                     [&op](const char* o) { return op == QLatin1String(o); }))
        throw UsageError{
            QStringLiteral("unknown operation \"%1\"").arg(Console::printable(op.left(40)))};
    const bool param = op == QLatin1String("param");
    bool anyParam = false;
    for (const char* o : kParamOptions)
        anyParam = anyParam || args.has(o);
    if (anyParam && !param)
        throw UsageError{QStringLiteral("--size, --scale, --rotate, --position and --move go with "
                                        "\"param\"")};
    if (param && !anyParam)
        throw UsageError{QStringLiteral("param needs at least one of --size, --scale, --rotate, "
                                        "--position, --move")};
    TraceDrawing d;
    if (!loadTraces(args.positional[0], d, console)) return Failed;
    const std::vector<int> traces = selectedTraces(args, d);
    // Only reached when the drawing has no trace, because --traces already refuses numbers beyond
    // the drawing.
    if (traces.empty()) return console.fail(QStringLiteral("the drawing has no trace"));

    static const std::pair<const char*, TraceTransform::Turn> turns[] = {
        {"flip-h", TraceTransform::Turn::FlipHorizontal},
        {"flip-v", TraceTransform::Turn::FlipVertical},
        {"pivot-right", TraceTransform::Turn::PivotRight},
        {"pivot-left", TraceTransform::Turn::PivotLeft}};
    // Each turn returns once done; the code after the loop handles the mirrors and param.
    for (const auto& [name, how] : turns)
        if (op == QLatin1String(name)) {
            if (!TraceTransform::turn(d, traces, how))
                return console.fail(QStringLiteral("%1: the traces have no anchor").arg(op));
            return saveTraces(d, args.positional[1], console);
        }
    // A name ending in "-h" uses the horizontal axis, which covers both mirror-h and
    // mirror-joined-h.
    const auto axisOf = [&op] {
        return op.endsWith(QLatin1String("-h")) ? TraceTransform::Axis::Horizontal
                                                : TraceTransform::Axis::Vertical;
    };
    if (op == QLatin1String("mirror-h") || op == QLatin1String("mirror-v")) {
        const auto copies = TraceTransform::mirror(d, traces, axisOf());
        if (copies.empty()) return console.fail(QStringLiteral("%1: nothing to mirror").arg(op));
        return saveTraces(d, args.positional[1], console);
    }
    if (op == QLatin1String("mirror-joined-h") || op == QLatin1String("mirror-joined-v")) {
        // Traces are handled in sorted order, and the first trace with a single anchor stops the
        // command before anything is saved.
        for (int i : traces)
            if (!TraceTransform::joinedSymmetry(d, i, axisOf()))
                return console.fail(
                    QStringLiteral("%1: trace %2 has a single anchor").arg(op).arg(i + 1));
        return saveTraces(d, args.positional[1], console);
    }
    TransformFrame::Parameters p;
    // Size, position and move values, and the resulting frame, are kept within a magnitude of one
    // million.
    constexpr double big = 1.0e6;
    if (args.has("--size")) {
        const auto [w, h] = pairOf(args, "--size", 1, big, true);
        p.size = QSizeF(w, h);
    }
    if (args.has("--scale")) {
        const auto [x, y] = pairOf(args, "--scale", 1, 100000, true);
        p.scale = QPointF(x, y);
    }
    if (args.has("--rotate")) {
        bool ok = false;
        const double a = args.value("--rotate").toDouble(&ok);
        // The angle may be fractional but must lie within 36000 degrees either way.
        if (!ok || !std::isfinite(a) || !withinMagnitude(a, 36000))
            throw UsageError{QStringLiteral("--rotate takes degrees, not \"%1\"")
                                 .arg(Console::printable(args.value("--rotate").left(40)))};
        p.rotation = a;
    }
    if (args.has("--position")) {
        const auto [x, y] = pairOf(args, "--position", -big, big, true);
        p.position = QPointF(x, y);
    }
    if (args.has("--move")) {
        const auto [x, y] = pairOf(args, "--move", -big, big, true);
        p.moveBy = QPointF(x, y);
    }
    const auto extent = TraceTransform::drawnExtent(d, traces);
    TransformFrame frame;
    // setUp runs only when the selected traces have a drawn extent; either failing is reported as
    // having no point.
    if (!extent || !frame.setUp(d, traces, *extent))
        return console.fail(QStringLiteral("param: the traces have no point"));
    // The parameters are applied to the frame first, then the frame's change is carried onto the
    // drawing.
    frame.parametric(p);
    frame.apply(d);
    // Frame handles 1 and 8 are checked after the change; if either lies beyond the bound, the
    // command fails and the file is left as it was.
    for (const QPointF& q : {frame.handle(1), frame.handle(8)})
        if (!withinMagnitude(q.x(), big) || !withinMagnitude(q.y(), big))
            return console.fail(QStringLiteral("param: the traces would go beyond the drawing"));
    return saveTraces(d, args.positional[1], console);
}

} // namespace qiro::cli
