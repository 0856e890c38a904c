// The verbs of the curves editor: vtg-info, vtg-write, vtg-edit, vtg-hit,
// vtg-render, vtg-insert. They run the editor's own model (designer/curves/)
// at zoom 100 %, where a view pixel is a drawing unit taken to the nearest
// integer.
#include "Arith.h"
#include "DrawingFiles.h"
#include "TraceFiles.h"
#include "Verbs.h"

#include "ProgramFolder.h"
#include "curves/Bezier.h"
#include "curves/HitTest.h"
#include "curves/TextPainter.h"
#include "curves/TraceEditing.h"
#include "curves/TraceRenderer.h"
#include "curves/VtgFile.h"
#include "layers/LayerOperations.h"

#include "Bitmap.h"
#include "Pictures.h"
#include "TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace qiro::cli {

using namespace qiro::curves;

namespace {

// The grid step of exported pictures (the edit view's grid at zoom 100 %).
constexpr int kExportGrid = 15;

// Always uses '.' as the decimal mark, whatever the locale, so printed numbers read back the same
// everywhere.
QString number(double v)
{
    return VtgFormat::formatNumber(v, QLatin1Char('.'));
}

// Accepts a comma as the decimal mark, so "1,5" gives 1.5. Infinite, NaN or out-of-range values
// fail like text that is not a number. The error quotes at most 40 characters of the input,
// escaped.
double numberOf(const QString& text, const char* what)
{
    bool ok = false;
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || !withinMagnitude(v, VtgFormat::kMaxCoordinate))
        throw UsageError{QStringLiteral("%1 must be a number, not \"%2\"")
                             .arg(QLatin1String(what), Console::printable(text.left(40)))};
    return v;
}

// Both bounds are inclusive. The error quotes at most 40 characters, escaped, and names the range,
// as "the pen width must be an integer from 1 to 30".
int integerOf(const QString& text, const char* what, int min, int max)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < min || v > max)
        throw UsageError{QStringLiteral("%1 must be an integer from %2 to %3, not \"%4\"")
                             .arg(QLatin1String(what))
                             .arg(min)
                             .arg(max)
                             .arg(Console::printable(text.left(40)))};
    return v;
}

} // namespace

// Reads a trace file; a file read only in part fails after the traces read.
bool loadTraces(const QString& path, TraceDrawing& d, Console& console, bool acceptPartial)
{
    // d is filled before the partial check, so even a failing partial read leaves in d the traces
    // that were read.
    QString error;
    const auto parsed = VtgFile::load(path, ViewTransform{}, &error);
    if (!parsed) {
        console.fail(error);
        return false;
    }
    d = parsed->drawing;
    if (!parsed->complete && !acceptPartial) {
        console.fail(QStringLiteral("%1 was read only in part: %2")
                         .arg(Console::printable(path), parsed->problem));
        return false;
    }
    return true;
}

// Measures at zoom 100 % and writes; prints "traces N" of what the file now
// holds.
int saveTraces(TraceDrawing& d, const QString& path, Console& console)
{
    // Rounds the drawing to zoom 100 % and measures every trace again, so the lengths written
    // match the rounded points. The count printed comes from the drawing the save returns, not
    // from d, so it leaves out the traces the file drops.
    d.toView(ViewTransform{});
    for (Trace& t : d.traces)
        Bezier::measure(t);
    QString error;
    const auto reparsed = VtgFile::save(path, d, ViewTransform{}, QLatin1Char('.'), &error);
    if (!reparsed) return console.fail(error);
    console.out << "traces " << reparsed->drawing.traces.size() << '\n';
    if (reparsed->discarded)
        console.out << "left out " << reparsed->discarded
                    << " (traces of a single anchor are not kept by the file)\n";
    return Ok;
}

namespace {

// The trace of a 1-based number.
int traceOf(const TraceDrawing& d, const QString& text)
{
    // The upper bound is at least 1, so the range stays valid on an empty drawing; "1" then passes
    // here and anchorOf rejects it. With 3 traces, "3" gives index 2.
    return integerOf(text, "the trace number", 1, std::max(1, int(d.traces.size()))) - 1;
}

int anchorOf(const TraceDrawing& d, int trace, const QString& text)
{
    // Needed because traceOf lets "1" through on a drawing with no trace.
    if (trace >= int(d.traces.size()))
        throw UsageError{QStringLiteral("the drawing has no trace %1").arg(trace + 1)};
    return integerOf(text, "the anchor number", 1,
                     std::max(1, d.traces[size_t(trace)].anchorCount())) -
           1;
}

// Returns true for the first end, false for the last; any other word is a usage error.
bool endOf(const QString& text)
{
    if (text == QLatin1String("first")) return true;
    if (text == QLatin1String("last")) return false;
    throw UsageError{QStringLiteral("an end is \"first\" or \"last\", not \"%1\"")
                         .arg(Console::printable(text.left(40)))};
}

QPoint viewPoint(const QString& x, const QString& y)
{
    // A default ViewTransform is zoom 100 %, so the point becomes view pixels taken to the nearest
    // integer.
    const ViewTransform unit;
    return unit.toView({numberOf(x, "X"), numberOf(y, "Y")});
}

// The description of vtg-write, one statement a line.
bool describe(const QStringList& lines, TraceDrawing& d, QString& error)
{
    // Index of the trace that statements attach to; -1 until the first "trace", so "anchor",
    // "text" and "font" fail before it.
    int current = -1;
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // The statement word ends at the first space; runs of spaces between arguments are
        // skipped.
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QString word = space < 0 ? line : line.left(space);
        const QString rest = space < 0 ? QString() : line.mid(space + 1).trimmed();
        const QStringList args = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        try {
            if (word == QLatin1String("trace")) {
                current = TraceEditing::beginTrace(d, TextFormat{});
                if (!args.isEmpty() && args != QStringList{QStringLiteral("closed")})
                    throw UsageError{QStringLiteral("\"trace\" takes only \"closed\"")};
                // A closed value of -1 marks a trace to close once the whole description is read.
                if (!args.isEmpty()) d.traces[size_t(current)].closed = -1; // closed at its end
            } else if (word == QLatin1String("anchor")) {
                if (current < 0)
                    throw UsageError{QStringLiteral("\"anchor\" before any \"trace\"")};
                if (args.size() != 2 && args.size() != 6)
                    throw UsageError{QStringLiteral("\"anchor\" takes X Y [IX IY OX OY]")};
                Trace& t = d.traces[size_t(current)];
                const QPointF a(numberOf(args[0], "X"), numberOf(args[1], "Y"));
                // Keeps the -1 mark through later anchors; any other trace is set open.
                t.closed = t.closed < 0 ? -1 : 0;
                // Each anchor takes three entries: in handle, anchor, out handle. All start on the
                // anchor, so with two arguments the handles lie on it.
                t.points.insert(t.points.end(), {a, a, a});
                if (args.size() == 6) {
                    // With six arguments, the entry three from the end becomes the in handle and
                    // the last entry becomes the out handle. The anchor stays in the middle.
                    t.points[t.points.size() - 3] = {numberOf(args[2], "IX"),
                                                     numberOf(args[3], "IY")};
                    t.points[t.points.size() - 1] = {numberOf(args[4], "OX"),
                                                     numberOf(args[5], "OY")};
                }
                t.fitLengths();
            } else if (word == QLatin1String("text")) {
                if (current < 0) throw UsageError{QStringLiteral("\"text\" before any \"trace\"")};
                // The text is the whole rest of the line, inner spaces kept, with reserved
                // characters stripped.
                d.traces[size_t(current)].text = VtgFormat::stripReserved(rest);
            } else if (word == QLatin1String("font")) {
                if (current < 0) throw UsageError{QStringLiteral("\"font\" before any \"trace\"")};
                if (args.size() < 2) throw UsageError{QStringLiteral("\"font\" takes SIZE NAME")};
                TextFormat& f = d.traces[size_t(current)].format;
                f.fontSize = integerOf(args[0], "the font size", 2, 300);
                // The name is everything after the size, so "font 12 Times New Roman" gives size
                // 12 and the name "Times New Roman".
                f.fontName = VtgFormat::stripReserved(rest.mid(rest.indexOf(QLatin1Char(' ')) + 1));
            } else if (word == QLatin1String("pen")) {
                // Pen and background belong to the whole drawing, so they need no current trace.
                if (args.size() != 2)
                    throw UsageError{QStringLiteral("\"pen\" takes WIDTH COLOUR")};
                d.previewWidth = integerOf(args[0], "the pen width", 1, 30);
                d.previewColour = integerOf(args[1], "the pen colour", 0, 0xFFFFFF);
            } else if (word == QLatin1String("background")) {
                if (args.size() != 1)
                    throw UsageError{QStringLiteral("\"background\" takes COLOUR")};
                d.backgroundColour = integerOf(args[0], "the background colour", 0, 0xFFFFFF);
            } else {
                throw UsageError{QStringLiteral("unknown statement \"%1\"")
                                     .arg(Console::printable(word.left(40)))};
            }
        } catch (const UsageError& e) {
            // Line numbers count from 1 and include blank and comment lines, so they match the
            // input file.
            error = where + e.text;
            return false;
        }
    }
    // "trace closed": closed on its first anchor once all its anchors are in.
    for (int i = 0; i < int(d.traces.size()); ++i) {
        Trace& t = d.traces[size_t(i)];
        if (t.closed >= 0) continue;
        // The -1 mark is cleared before closing. A close that fails is reported as a trace with
        // fewer than two anchors, and the description is refused.
        t.closed = 0;
        if (!TraceEditing::close(d, i)) {
            error = QStringLiteral("trace %1: a closed trace needs two anchors").arg(i + 1);
            return false;
        }
    }
    return true;
}

const char* kindOf(int entry)
{
    // Entries repeat as in, anchor, out, so entry 4 is the anchor of the second anchor and entry 5
    // its out handle.
    switch (entry % 3) {
    case 0:
        return "in";
    case 1:
        return "anchor";
    default:
        return "out";
    }
}

} // namespace

int describeTraces(const Arguments& args, Console& console)
{
    const QString in = args.positional[0];
    QString error;
    // Loads directly rather than through loadTraces, so a partly read file is still printed in
    // full before the command fails.
    const auto parsed = VtgFile::load(in, ViewTransform{}, &error);
    if (!parsed) return console.fail(error);
    const TraceDrawing& d = parsed->drawing;
    QTextStream& out = console.out;
    // Output is tab-separated, one record a line: a drawing header, then for each trace its
    // summary, format, text and one line per point entry.
    out << "traces\t" << d.traces.size() << '\n';
    out << "pen\t" << d.previewWidth << '\t' << d.previewColour << '\n';
    out << "colours\t" << d.traceColour << '\t' << d.backgroundColour << '\n';
    out << "background\t" << Console::printable(d.backgroundImage) << '\t' << d.backgroundX << '\t'
        << d.backgroundY << '\n';
    for (size_t i = 0; i < d.traces.size(); ++i) {
        const Trace& t = d.traces[i];
        out << "trace\t" << i + 1 << '\t' << Console::printable(t.name) << '\t' << t.pointCount()
            << '\t' << t.segmentCount() << '\t' << t.closed << '\t' << t.totalLength << '\n';
        out << "format\t" << Console::printable(t.format.toText()) << '\n';
        out << "text\t" << Console::printable(t.text) << '\n';
        for (int e = 0; e < t.pointCount(); ++e)
            out << "point\t" << i + 1 << '\t' << e << '\t' << kindOf(e) << '\t'
                << number(t.points[size_t(e)].x()) << '\t' << number(t.points[size_t(e)].y())
                << '\n';
    }
    if (parsed->discarded) out << "left out\t" << parsed->discarded << '\n';
    if (!parsed->complete)
        return console.fail(QStringLiteral("%1 was read only in part: %2")
                                .arg(Console::printable(in), parsed->problem));
    return Ok;
}

int writeTraces(const Arguments& args, Console& console)
{
    const QString desc = args.positional[0];
    QStringList lines;
    // "-" reads the description from standard input as UTF-8, taking at most the maximum file size
    // in characters.
    if (desc == QLatin1String("-")) {
        QTextStream in(stdin);
        in.setEncoding(QStringConverter::Utf8);
        lines = TextFile::splitLines(in.read(VtgFile::kMaxFileSize));
    } else {
        const auto read = TextFile::readLines(desc);
        if (!read)
            return console.fail(QStringLiteral("cannot read %1").arg(Console::printable(desc)));
        lines = *read;
    }
    TraceDrawing d;
    QString error;
    if (!describe(lines, d, error)) return console.fail(Console::printable(desc) + ": " + error);
    return saveTraces(d, args.positional[1], console);
}

int editTraces(const Arguments& args, Console& console)
{
    TraceDrawing d;
    if (!loadTraces(args.positional[0], d, console)) return Failed;
    const QString out = args.positional[1];
    const QStringList ops = args.positional.mid(2);
    // Throws unless the operation at position at and its arguments, count items in all, are still
    // on the command line.
    const auto need = [&ops](qsizetype at, int count, const char* usage) {
        if (at + count > ops.size())
            throw UsageError{QStringLiteral("%1 takes %2").arg(ops[at], QLatin1String(usage))};
    };
    // Operations run in command-line order, and each advances k past its own arguments.
    for (qsizetype k = 0; k < ops.size();) {
        const QString op = ops[k];
        // Rounds to view coordinates before each operation, because hit tests and edits work in
        // view pixels and the previous operation may have moved points.
        d.toView(ViewTransform{});
        bool done = false;
        if (op == QLatin1String("add-point") || op == QLatin1String("cut")) {
            need(k, 3, "X Y");
            const auto hit = HitTest::curve(d, viewPoint(ops[k + 1], ops[k + 2]));
            if (!hit)
                return console.fail(
                    QStringLiteral("%1: no curve at %2, %3").arg(op, ops[k + 1], ops[k + 2]));
            // cut takes the segment one lower than the hit reports; the hit's own segment is what
            // vtg-hit prints.
            done = op == QLatin1String("cut")
                       ? TraceEditing::cut(d, hit->trace, hit->segment - 1, hit->t)
                       : TraceEditing::insertPoint(d, *hit);
            k += 3;
        } else if (op == QLatin1String("delete-point") || op == QLatin1String("split") ||
                   op == QLatin1String("initialise")) {
            need(k, 3, "TRACE ANCHOR");
            const int t = traceOf(d, ops[k + 1]);
            const int a = anchorOf(d, t, ops[k + 2]);
            done = op == QLatin1String("split")        ? TraceEditing::split(d, t, a)
                   : op == QLatin1String("initialise") ? TraceEditing::initialisePoint(d, t, a)
                                                       : TraceEditing::deletePoint(d, t, a);
            k += 3;
        } else if (op == QLatin1String("join") || op == QLatin1String("weld")) {
            need(k, 5, "TRACE first|last TRACE first|last");
            const int a = traceOf(d, ops[k + 1]);
            const bool aFirst = endOf(ops[k + 2]);
            const int b = traceOf(d, ops[k + 3]);
            const bool bFirst = endOf(ops[k + 4]);
            done = op == QLatin1String("join") ? TraceEditing::join(d, a, aFirst, b, bFirst)
                                               : TraceEditing::weld(d, a, aFirst, b, bFirst);
            k += 5;
        } else if (op == QLatin1String("autoweld")) {
            // autoweld never fails: it reports how many welds and closings it made, possibly none.
            const auto count = TraceEditing::autoWeld(d);
            console.out << "autoweld\t" << count.welds << " weld(s)\t" << count.closings
                        << " closing(s)\n";
            done = true;
            k += 1;
        } else if (op == QLatin1String("reverse") || op == QLatin1String("close")) {
            need(k, 2, "TRACE");
            const int t = traceOf(d, ops[k + 1]);
            done = op == QLatin1String("reverse") ? TraceEditing::reverse(d, t)
                                                  : TraceEditing::close(d, t);
            k += 2;
        } else if (op == QLatin1String("centre")) {
            need(k, 3, "X Y");
            TraceEditing::centre(d, {numberOf(ops[k + 1], "X"), numberOf(ops[k + 2], "Y")});
            done = true;
            k += 3;
        } else if (op == QLatin1String("shape")) {
            need(k, 2, "N");
            const int n = integerOf(ops[k + 1], "the shape number", 0, 1000);
            // The shapes folder is --program-folder if given, else the current folder if it holds
            // the program's data, else the user folder.
            QString folder = args.value("--program-folder");
            if (folder.isEmpty())
                folder = ProgramFolder::holdsData(QDir::currentPath())
                             ? QDir::currentPath()
                             : ProgramFolder::userFolder();
            const QString file = QDir(folder).filePath(QStringLiteral("sourcesv/formes.txt"));
            QString error;
            const auto lines = VtgFile::readUnscrambled(file, &error);
            if (!lines) return console.fail(QStringLiteral("the shapes file is missing: ") + file);
            // Shape numbers count from 0, so a file of 10 shapes accepts 0 to 9.
            if (n >= lines->size())
                return console.fail(QStringLiteral("shape %1: the shapes file holds %2 shapes")
                                        .arg(n)
                                        .arg(lines->size()));
            const auto shape = VtgFormat::parse(lines->at(n));
            TraceEditing::appendTraces(d, shape.drawing);
            // A shape that parses to no trace counts as a failed operation.
            done = !shape.drawing.traces.empty();
            k += 2;
        } else {
            throw UsageError{
                QStringLiteral("unknown operation \"%1\"").arg(Console::printable(op.left(40)))};
        }
        // One operation that fails stops the whole command, and nothing is written, even for the
        // operations already done.
        if (!done) return console.fail(QStringLiteral("%1 cannot be done on this drawing").arg(op));
    }
    // The output file is written once, after every operation has run.
    return saveTraces(d, out, console);
}

int hitTraces(const Arguments& args, Console& console)
{
    TraceDrawing d;
    if (!loadTraces(args.positional[0], d, console)) return Failed;
    const QPoint at = viewPoint(args.positional[1], args.positional[2]);
    // A point or handle under the cursor wins over a curve through it; the line printed gives the
    // kind, the trace from 1 and the point entry.
    if (const auto p = HitTest::point(d, at)) {
        console.out << (p->anchor ? "anchor" : "handle") << '\t' << p->trace + 1 << '\t'
                    << p->entry;
        if (p->openEnd) console.out << "\tend";
        if (p->interior) console.out << "\tinterior";
        console.out << '\n';
    } else if (const auto c = HitTest::curve(d, at)) {
        // The parameter along the segment is printed with 6 significant digits.
        console.out << "curve\t" << c->trace + 1 << '\t' << c->segment << '\t'
                    << QString::number(double(c->t), 'g', 6) << '\n';
    } else {
        console.out << "none\n";
    }
    return Ok;
}

QString tooManyLetters(const TraceDrawing& d)
{
    return QStringLiteral("the texts hold %1 letters, beyond the limit of %2 letters in all")
        .arg(TextPainter::letterCount(d))
        .arg(TextPainter::kMaxLettersInAll);
}

namespace {

// The one line refusing a picture beyond the caps, naming the cap.
QString beyondLimit(const QSize& size)
{
    // Names the side cap when the size breaks it, and the total-pixel cap otherwise.
    const QString which =
        TraceRenderer::limitOf(size.width(), size.height()) == TraceRenderer::Limit::Side
            ? QStringLiteral("%1 pixels a side").arg(kMaxSide)
            : QStringLiteral("%1 pixels in all (64 M)").arg(kMaxPixels);
    return QStringLiteral("the picture would be %1 x %2 pixels, beyond the limit of %3")
        .arg(size.width())
        .arg(size.height())
        .arg(which);
}

// The picture of vtg-render and vtg-insert, sized by the options.
QImage renderedPicture(const Arguments& args, const TraceDrawing& d, Console& console, bool& failed,
                       const QString& defaultWhat = QStringLiteral("traces"))
{
    // Set first, so every early return below reports failure; usage errors are thrown instead and
    // leave it unused.
    failed = true;
    const QString what = args.has("--what") ? args.value("--what") : defaultWhat;
    if (what != QLatin1String("traces") && what != QLatin1String("texts"))
        throw UsageError{QStringLiteral("--what is traces or texts")};
    if (d.traces.empty()) {
        console.fail(QStringLiteral("nothing to export: there is no trace"));
        return {};
    }
    const bool texts = what == QLatin1String("texts");
    if (texts && !TextPainter::hasText(d)) {
        console.fail(QStringLiteral("nothing to export: no trace carries a text"));
        return {};
    }
    if (texts && TextPainter::tooManyLetters(d)) {
        console.fail(tooManyLetters(d));
        return {};
    }
    // The length in the message is measured on a copy rounded to zoom 100 %, so d itself stays
    // untouched.
    if (!texts && TraceRenderer::tooLongToStroke(d, d.previewWidth)) {
        TraceDrawing unit = d;
        unit.toView(ViewTransform{});
        console.fail(QStringLiteral("the traces are %1 pixels long in all, beyond the limit of %2 "
                                    "pixels for a pen wider than one pixel")
                         .arg(TraceRenderer::strokedLength(unit))
                         .arg(TraceRenderer::kMaxStrokedLength));
        return {};
    }
    QSize refused;
    // The renderers report in refused the size they would have needed when their natural picture
    // breaks the caps.
    QImage picture =
        texts ? TextPainter::textPicture(d, kExportGrid, d.backgroundColour, 0, &refused)
              : TraceRenderer::tracePicture(d, kExportGrid, d.previewWidth, d.previewColour,
                                            d.backgroundColour, &refused);
    if (!refused.isEmpty()) {
        console.fail(beyondLimit(refused));
        return {};
    }
    if (picture.isNull()) {
        console.fail(texts ? QStringLiteral("nothing to export: no letter is placed on a trace")
                           : QStringLiteral("nothing to export: no trace of two anchors or more"));
        return {};
    }
    // Either both --width and --height set an exact size, or --percent scales the natural size;
    // the two ways cannot be mixed. Example: a 400 x 300 picture at --percent 50 becomes 200 x
    // 150, and at 1 % a 50-pixel side gives 0, raised to 1.
    const bool sized = args.has("--width") || args.has("--height");
    if (sized && args.has("--percent"))
        throw UsageError{QStringLiteral("give --width and --height, or --percent")};
    QSize size = picture.size();
    if (sized) {
        if (!args.has("--width") || !args.has("--height"))
            throw UsageError{QStringLiteral("--width and --height go together")};
        size = {args.integer("--width", 0, 1, 20000), args.integer("--height", 0, 1, 20000)};
    } else if (args.has("--percent")) {
        const int p = args.integer("--percent", 100, 1, 1000);
        size = {std::max(1, picture.width() * p / 100), std::max(1, picture.height() * p / 100)};
    }
    // The requested size is checked against the same caps, because scaling can exceed them where
    // the natural picture did not.
    if (TraceRenderer::limitOf(size.width(), size.height()) != TraceRenderer::Limit::None) {
        console.fail(beyondLimit(size));
        return {};
    }
    // Only a picture whose size changed is scaled and converted to 24-bit BGR; a picture kept at
    // its natural size keeps its format.
    if (size != picture.size())
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_BGR888);
    failed = false;
    return picture;
}

} // namespace

int renderTraces(const Arguments& args, Console& console)
{
    TraceDrawing d;
    if (!loadTraces(args.positional[0], d, console)) return Failed;
    bool failed = false;
    const QImage picture = renderedPicture(args, d, console, failed);
    if (failed) return Failed;
    const QString out = args.positional[1];
    QString error;
    // The JPEG-style quality defaults to 75 and must lie from 1 to 100; an empty error from the
    // save falls back to "cannot write".
    if (!Pictures::save(picture, out, args.integer("--quality", 75, 1, 100), &error))
        return console.fail(error.isEmpty() ? QStringLiteral("cannot write ") + out : error);
    console.out << "picture\t" << picture.width() << " x " << picture.height() << '\n';
    return Ok;
}

int printTraces(const Arguments& args, Console& console)
{
    // The print job is read from the options before the file is loaded. Printing puts texts on the
    // picture by default, where vtg-render puts traces.
    const PrintJob job = printJobOf(args);
    TraceDrawing d;
    if (!loadTraces(args.positional[0], d, console)) return Failed;
    bool failed = false;
    const QImage picture = renderedPicture(args, d, console, failed, QStringLiteral("texts"));
    if (failed) return Failed;
    return printPicture(picture, job, args.positional[1], console);
}

int insertTraces(const Arguments& args, Console& console)
{
    TraceDrawing traces;
    // The arguments run drawing, trace file, output. The trace file is loaded and rendered first,
    // so a bad picture fails before the drawing is opened.
    if (!loadTraces(args.positional[1], traces, console)) return Failed;
    bool failed = false;
    const QImage picture = renderedPicture(args, traces, console, failed);
    if (failed) return Failed;
    Loaded loaded;
    if (!load(QFileInfo(args.positional[0]).absoluteFilePath(), loaded, console)) return Failed;
    Drawing& d = *loaded.result.drawing;
    // As the editor's export: the picture becomes "reprendrevtg.bmp" of the
    // temporary folder, inserted as a picture file is.
    const QString file = QDir(loaded.temp.path()).filePath(QStringLiteral("reprendrevtg.bmp"));
    QString error;
    // The BMP is written into the loaded drawing's temporary folder, so insertion reads it from
    // there like any picture file.
    if (!Pictures::writeBmp(picture, file, &error)) return console.fail(error);
    const LayerStatus s = LayerOperations::insertImageFromFile(d, file);
    if (s.index < 0) return console.fail(QStringLiteral("the picture could not be inserted"));
    // The drawing is saved before anything is printed, so the report describes an insertion that
    // is already on disk.
    if (save(d, QFileInfo(args.positional[2]).absoluteFilePath(), console) != Ok) return Failed;
    const ImageLayer& image = d.image(s.index);
    console.out << "inserted: index " << s.index << ", name \"" << Console::printable(image.name)
                << "\", size " << image.width() << " x " << image.height() << ", position "
                << image.x << ", " << image.y << '\n';
    return Ok;
}

} // namespace qiro::cli
