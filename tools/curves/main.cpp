// qiro-curves: writes the data of the curves editor into a staging folder.
//
//   qiro-curves --shields shields.txt --mottos devises.txt --out DIR [--sheet FILE.png]
//
// DIR/sourcesv/formes.txt    the seven shapes of the shape commands, then
//                            one outline per shield shape of the catalogue
//                            (scrambled drawing lines)
// DIR/sourcesv/lezdevis.txt  the mottos, one per line ending with "%"
//                            (scrambled)
// DIR/sourcesv/motifs/motifNN.bmp   fill patterns of the letters
// DIR/sourcesv/curseurs/NAME.png    tool cursors
// The output is checked: every shape line must parse back as one closed
// trace. The same sources give the same bytes.

#include "CurveArt.h"

#include "curves/TraceRenderer.h"
#include "curves/VtgFormat.h"

#include "Pictures.h"
#include "SafeFile.h"
#include "Scrambler.h"
#include "TextFile.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <cstdio>

using namespace qiro;
using namespace qiro::curves;

// Prints the message with the tool's prefix and returns 1, so main can end with return fail(...).
static int fail(const QString& text)
{
    std::fprintf(stderr, "qiro-curves: %s\n", qPrintable(text));
    return 1;
}

// Blank lines and lines beginning with '#' in the first column are dropped. When the file cannot
// be opened the flag comes back false and the list empty, so callers must test the flag rather
// than the list.
static QStringList dataLines(const QString& path, bool* ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    QStringList out;
    for (const QString& l : TextFile::splitLines(QString::fromUtf8(f.readAll())))
        if (!l.trimmed().isEmpty() && !l.startsWith(QLatin1Char('#'))) out << l;
    return out;
}

// The PNG is encoded in memory first, and the whole file goes to SafeFile::write in one call; the
// result is false if either step fails.
static bool writePng(const QImage& img, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return img.save(&buffer, "PNG") && SafeFile::write(path, bytes);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"shields", "The shield shapes of the element catalogue.", "FILE"});
    parser.addOption({"mottos", "The mottos, one a line.", "FILE"});
    parser.addOption({"out", "The staging folder.", "DIR"});
    parser.addOption({"sheet", "A contact sheet of the shapes and patterns.", "FILE"});
    parser.process(app);
    if (!parser.isSet("shields") || !parser.isSet("mottos") || !parser.isSet("out"))
        return fail("--shields, --mottos and --out are required");
    const QDir out(parser.value("out"));
    // mkpath also creates sourcesv itself, which formes.txt and lezdevis.txt need.
    if (!out.mkpath("sourcesv/motifs") || !out.mkpath("sourcesv/curseurs"))
        return fail("cannot create " + out.path());

    // The seven basic shapes come first and the shields follow in file order, so a shape's index
    // is its line in formes.txt.
    QList<Trace> shapes = art::basicShapes();
    bool ok = false;
    for (const QString& l : dataLines(parser.value("shields"), &ok)) {
        // A shield line has three tab-separated fields, the third being its outline; any other
        // count gives an empty trace and stops the run.
        const QStringList f = l.split(QLatin1Char('\t'));
        QString error;
        const Trace t =
            f.size() == 3 ? art::traceFromOutline(f[2], 0.25, 420, 540, &error) : Trace{};
        if (t.points.empty()) return fail("shield \"" + f.value(0) + "\": " + error);
        shapes << t;
    }
    // This is tested after the loop because an unreadable file yields no lines, and the loop then
    // does nothing.
    if (!ok) return fail("cannot read " + parser.value("shields"));
    QStringList lines;
    for (const Trace& t : shapes) {
        const QString line = art::shapeLine(t);
        // Each line is parsed back before scrambling. A failing shape is named by lines.size(),
        // the count already accepted, so 0 to 6 are the basic shapes and 7 is the first shield.
        const auto back = VtgFormat::parse(line);
        if (!back.complete || back.drawing.traces.size() != 1 || !back.drawing.traces[0].isClosed())
            return fail(QStringLiteral("shape %1 does not read back as one closed trace")
                            .arg(lines.size()));
        lines << Scrambler::scramble(line);
    }
    if (!TextFile::writeLines(out.filePath("sourcesv/formes.txt"), lines))
        return fail("cannot write formes.txt");

    const QStringList mottos = dataLines(parser.value("mottos"), &ok);
    // An empty mottos file is refused, as well as an unreadable one.
    if (!ok || mottos.isEmpty()) return fail("cannot read " + parser.value("mottos"));
    QStringList scrambled;
    for (const QString& l : art::mottoLines(mottos))
        scrambled << Scrambler::scramble(l);
    if (!TextFile::writeLines(out.filePath("sourcesv/lezdevis.txt"), scrambled))
        return fail("cannot write lezdevis.txt");

    // Files motif01.bmp to motif08.bmp: n + 1 is padded to two digits with '0'.
    for (int n = 0; n < art::kPatterns; ++n)
        if (!Pictures::writeBmp(art::pattern(n),
                                out.filePath(QStringLiteral("sourcesv/motifs/motif%1.bmp")
                                                 .arg(n + 1, 2, 10, QLatin1Char('0')))))
            return fail("cannot write the patterns");
    for (const QString& name : art::cursorNames())
        if (!writePng(art::cursor(name), out.filePath("sourcesv/curseurs/" + name + ".png")))
            return fail("cannot write the cursors");

    if (parser.isSet("sheet")) {
        // Every shape in a cell of 260 x 300, the patterns and cursors below.
        const int columns = 6, rows = int((shapes.size() + columns - 1) / columns);
        QImage sheet(columns * 260, rows * 300 + 120, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < shapes.size(); ++i) {
            TraceDrawing d;
            d.traces = {shapes[i]};
            d.toView(ViewTransform{});
            // Cell centres are 260 apart across and 300 apart down, starting at (130, 150). Every
            // shape is centred on (1000, 1000), and the last argument is that point minus the cell
            // centre, for example (870, 850) for the first cell.
            const QPoint cell(130 + (i % columns) * 260, 150 + (i / columns) * 300);
            TraceRenderer::draw(p, d, 2, 0, QPoint(1000, 1000) - cell);
        }
        for (int n = 0; n < art::kPatterns; ++n)
            p.drawImage(10 + n * 60, rows * 300 + 10, art::pattern(n));
        // The 32-pixel cursors are laid 36 apart, as the 50-pixel patterns above are laid 60
        // apart.
        int x = 10;
        for (const QString& name : art::cursorNames()) {
            p.drawImage(x, rows * 300 + 60, art::cursor(name));
            x += 36;
        }
        p.end();
        if (!writePng(sheet, parser.value("sheet"))) return fail("cannot write the sheet");
    }
    return 0;
}
