// qiro-motifs: draws the delivered semé motifs and a few starter semés and
// packs them as the data package the designer installs at start-up.
//
//   qiro-motifs --sources DIR --package OUT.zip [--sheet OUT.png]
//
// DIR holds motifs.txt (one motif a line: archive, entry, design, tile size)
// and starters.txt (starter semés: name, motif, repeats, class colours). The
// package holds the motif archives sources/motifs/ARCHIVE.zip and the starter
// semés semes_pers/NAME.bmp. A motif with pixels outside the class rules, a
// tile that does not repeat without seams, an archive the designer does not
// list or a wrong line is printed and fails the run; nothing is written then.

#include "MotifArt.h"
#include "ZipWriter.h"

#include "colouring/SemeCanvas.h"
#include "colouring/SemeList.h"
#include "colouring/SemeMotifs.h"

#include "Pictures.h"
#include "TextFile.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <map>

using namespace qiro;

namespace {

// One drawn motif: its archive, its entry name inside that archive, and the picture, kept for the
// contact sheet.
struct Drawn {
    QString archive;
    QString entry;
    QImage picture;
};

// Blank lines and lines starting with '#' are dropped. An unreadable file adds a problem and gives
// no list, so the caller skips that whole section.
std::optional<QStringList> linesOf(const QString& path, QStringList& problems)
{
    const auto lines = TextFile::readLines(path);
    if (!lines) {
        problems << path + ": cannot be read";
        return std::nullopt;
    }
    QStringList out;
    for (const QString& l : *lines)
        if (!l.trimmed().isEmpty() && !l.startsWith(QLatin1Char('#'))) out << l;
    return out;
}

// Needs exactly three integers, each 0..255. "20,60,170" gives {20, 60, 170}; "20,60" or
// "20,60,300" gives no value.
std::optional<markers::Rgb> rgbOf(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3) return std::nullopt;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok || v[i] < 0 || v[i] > 255) return std::nullopt;
    }
    return markers::Rgb{quint8(v[0]), quint8(v[1]), quint8(v[2])};
}

// Colours every class of a semé flat; the class is named by its hue.
bool colourClasses(SemeCanvas& canvas, const std::map<QString, markers::Rgb>& colours)
{
    // Scans the untouched motif for a pixel whose class name matches and colours from there. The
    // scan goes on while colour() returns 0, and the call fails when no pixel of that class took
    // the colour.
    const QImage& u = canvas.untouched();
    for (const auto& [name, colour] : colours) {
        bool found = false;
        for (int y = 0; y < u.height() && !found; ++y)
            for (int x = 0; x < u.width() && !found; ++x) {
                const markers::Rgb c = markers::Rgb::of(u.constScanLine(y) + 3 * x);
                const auto cls = MotifClass::of(c);
                if (!cls || !cls->contains(c) || name != QLatin1String(cls->name())) continue;
                found = canvas.colour({x, y}, Material{nullptr, colour}) > 0;
            }
        if (!found) return false;
    }
    return true;
}

QImage sheetOf(const std::vector<Drawn>& drawn)
{
    // Six columns of 200-pixel cells, each 18 pixels taller to hold the label. Rows round up, so
    // 31 motifs need 6 rows.
    const int cell = 200, columns = 6;
    const int rows = int((drawn.size() + columns - 1) / columns);
    QImage sheet(columns * cell, rows * (cell + 18), QImage::Format_RGB32);
    sheet.fill(Qt::lightGray);
    QPainter p(&sheet);
    for (size_t i = 0; i < drawn.size(); ++i) {
        // Each motif as a semé: azure field, or charges, gueules details.
        SemeCanvas s;
        s.setSize(QSize(cell - 10, cell - 10));
        s.loadMotif(drawn[i].picture);
        // One class is coloured per call and the results are ignored, so a motif without details
        // simply shows none.
        colourClasses(s, {{"red", {20, 60, 170}}});
        colourClasses(s, {{"green", {240, 200, 40}}});
        colourClasses(s, {{"blue", {200, 20, 30}}});
        const int x = int(i % columns) * cell, y = int(i / columns) * (cell + 18);
        p.drawImage(x + 5, y + 5, s.canvas());
        p.drawText(QRect(x, y + cell - 2, cell, 18), Qt::AlignCenter,
                   drawn[i].archive + " " + SemeMotifs::labelOf(drawn[i].entry));
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv)
{
    // Defaults to the offscreen platform so the tool runs without a display; a value that is
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"sources", "Folder of motifs.txt and starters.txt.", "DIR"});
    parser.addOption({"package", "The data package to write.", "OUT.zip"});
    parser.addOption({"sheet", "A contact sheet of every motif as a coloured semé.", "OUT.png"});
    parser.process(app);
    const QString sources = parser.value("sources");
    const QString package = parser.value("package");
    // Exit code 2 means missing options; 1 means problems or a failed write.
    if (sources.isEmpty() || package.isEmpty()) {
        std::fprintf(stderr, "qiro-motifs: --sources and --package are required\n");
        return 2;
    }

    // Every fault is collected in problems, and nothing is written unless it stays empty.
    QStringList problems;
    QStringList archives;
    // The archives the designer lists; categories with a null archive are left out.
    for (const MotifCategory& c : SemeMotifs::categories())
        if (c.archive) archives << QLatin1String(c.archive);

    std::vector<Drawn> drawn;
    std::map<QString, elements::ZipWriter> zips;
    std::map<QString, QImage> byEntry;
    // What each archive holds, against what the designer shows of one.
    struct Shown {
        qsizetype count = 0;
        qint64 largest = 0;
    };
    std::map<QString, Shown> shownOf;
    if (const auto lines = linesOf(sources + "/motifs.txt", problems)) {
        for (const QString& l : *lines) {
            const QStringList f = l.split(QLatin1Char('\t'));
            // Tab-separated fields: archive, entry, design, width, height.
            const int w = f.value(3).toInt(), h = f.value(4).toInt();
            // A line needs five fields, a listed archive, and an entry of at least seven
            // characters ending in ".bmp".
            if (f.size() != 5 || !archives.contains(f[0]) || f[1].size() < 7 ||
                !f[1].endsWith(QLatin1String(".bmp"))) {
                problems << "motifs.txt: a wrong line: " + l;
                continue;
            }
            const QImage picture = motifs::drawMotif(f[2], w, h);
            if (picture.isNull()) {
                problems << f[1] + ": no design " + f[2] +
                                QStringLiteral(" at %1 x %2").arg(w).arg(h);
                continue;
            }
            // The checks go on after a failure, so every fault of a line is reported.
            if (const qint64 n = motifs::strayPixels(picture))
                problems << f[1] + QStringLiteral(": %1 pixels outside the class rules").arg(n);
            if (!motifs::seamless(picture)) problems << f[1] + ": the tile shows seams";
            // A repeated entry is reported, and the later picture replaces the earlier one in
            // byEntry.
            if (byEntry.count(f[1])) problems << f[1] + ": twice";
            byEntry[f[1]] = picture;
            const QByteArray bmp = Pictures::encodeBmp(picture);
            // Count and largest encoded size for each archive, which SemeMotifs::archiveRefusal
            // judges below.
            Shown& shown = shownOf[f[0]];
            ++shown.count;
            shown.largest = std::max<qint64>(shown.largest, bmp.size());
            // Each motif goes into its archive's own zip, which the map creates on first use.
            zips[f[0]].add(f[1], bmp, true);
            drawn.push_back({f[0], f[1], picture});
        }
    }
    // Fewer than 30 drawn motifs fail the run.
    if (drawn.size() < 30) problems << QStringLiteral("only %1 motifs").arg(drawn.size());
    for (const QString& a : archives)
        if (!zips.count(a)) problems << a + ": an archive without motifs";
    for (const auto& [archive, shown] : shownOf)
        if (const QString why = SemeMotifs::archiveRefusal(shown.count, shown.largest);
            !why.isEmpty())
            problems << archive + ": " + why;

    elements::ZipWriter out;
    for (const auto& [archive, zip] : zips) {
        QString error;
        // Each archive's zip becomes one entry of the package under sources/motifs/.
        const QByteArray bytes = zip.bytes(&error);
        if (bytes.isEmpty()) problems << archive + ": " + error;
        out.add("sources/motifs/" + archive + ".zip", bytes, false);
    }
    if (const auto lines = linesOf(sources + "/starters.txt", problems)) {
        for (const QString& l : *lines) {
            // Fields: name, motif entry, repeats as "CxR", then one or more class=R,G,B fields.
            const QStringList f = l.split(QLatin1Char('\t'));
            const QStringList repeats = f.value(2).split(QLatin1Char('x'));
            const auto motif = byEntry.find(f.value(1));
            std::map<QString, markers::Rgb> colours;
            // The motif must have been drawn from motifs.txt above, which is why that file is read
            // first.
            bool ok = f.size() >= 4 && repeats.size() == 2 && motif != byEntry.end() &&
                      SemeList::acceptableName(f[0]);
            for (int i = 3; ok && i < f.size(); ++i) {
                const QStringList kv = f[i].split(QLatin1Char('='));
                const auto rgb = rgbOf(kv.value(1));
                ok = kv.size() == 2 && rgb.has_value();
                if (ok) colours[kv[0]] = *rgb;
            }
            if (!ok) {
                problems << "starters.txt: a wrong line: " + l;
                continue;
            }
            SemeCanvas s;
            const QSize tile = motif->second.size();
            // The canvas is the tile times the repeats in each direction; a 100 x 80 tile at 3x2
            // gives 300 x 160.
            if (!s.setSize(
                    QSize(tile.width() * repeats[0].toInt(), tile.height() * repeats[1].toInt())) ||
                !s.loadMotif(motif->second) || !colourClasses(s, colours)) {
                problems << f[0] + ": cannot be made";
                continue;
            }
            out.add("semes_pers/" + f[0] + ".bmp", Pictures::encodeBmp(s.canvas()), true);
        }
    }

    // Problems are printed to stderr and the run fails with nothing written.
    if (!problems.isEmpty()) {
        for (const QString& p : problems)
            std::fprintf(stderr, "qiro-motifs: %s\n", qPrintable(p));
        return 1;
    }
    QString error;
    if (!out.write(package, &error)) {
        std::fprintf(stderr, "qiro-motifs: %s\n", qPrintable(error));
        return 1;
    }
    // The sheet is drawn only after the package has been written.
    if (parser.isSet("sheet") && !sheetOf(drawn).save(parser.value("sheet"))) {
        std::fprintf(stderr, "qiro-motifs: cannot write %s\n", qPrintable(parser.value("sheet")));
        return 1;
    }
    return 0;
}
