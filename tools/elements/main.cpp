// qiro-elements: draws the element catalogue and packs it as the data
// package the designer installs at start-up.
//
//   qiro-elements --sources DIR --messages-in FILE --package OUT.zip
//                 --messages OUT.txt [--jobs N]
//
// DIR holds shields.txt, geometric.txt, figurative-names.txt (the names of
// the figurative elements in the six languages after French and English) and
// entry-names.txt (the names of the entries in the seven languages after
// French, shipped as sources/plus/elements-names.txt);
// FILE is the language source of the geometric elements. OUT.txt receives the
// messages of the figurative elements in the same source format, for the
// language table. The package holds sources/plus/ and sources/plus_aff/ with
// the documented archives. Any broken rule (names, codes, slots, pixel
// conventions, empty archives) is printed and fails the run; the package is
// then not written.

#include "Catalogue.h"
#include "GeometricArt.h"
#include "Pixels.h"
#include "Scrambler.h"
#include "TextFile.h"
#include "ZipWriter.h"
#include "figurative/FigurativeArt.h"
#include "figurative/IconSet.h"

#include "libraries/ElementCatalogue.h"
#include "libraries/ElementImage.h"
#include "libraries/ElementLists.h"

#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QSaveFile>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <thread>

using namespace qiro;
using namespace qiro::elements;

namespace {

// The pictures' sizes.
const QSize kShieldSize(840, 1080);
const QSize kShieldDisplay(210, 270);
constexpr double kShieldPen = 6; // on the 840 x 1080 picture
constexpr double kChargePen = 9; // on the 1000 x 1000 charge model
const int kChargeBoxes[4] = {600, 420, 270, 150};
// A charge's display picture is drawn at the size its thumbnail takes in
// the element lists (a square charge fills the cell's width): the lists
// show it as it is instead of shrinking a larger one, and decoding it costs
// half as much, which keeps the lists quick to open as they grow.
constexpr int kChargeDisplay = ThumbnailGrid::kCellWidth;
const QSize kOrnamentDisplay(200, 200);

struct Archive {
    QString path; // inside the package
    ZipWriter zip;
};

struct Outcome {
    std::vector<Archive> archives;
    QStringList problems;
    int pictures = 0;
};

QByteArray store(const QImage& picture, const QString& code, const QString& what, Outcome& out)
{
    for (const QString& p : conventionProblems(picture))
        out.problems << what + ": " + p;
    const QByteArray bytes = ElementImage::encode(picture, code);
    if (bytes.isEmpty()) out.problems << what + ": cannot be stored as a GIF";
    ++out.pictures;
    return bytes;
}

// An archive of GIF pictures hardly shrinks when deflated again (a few per
// cent); stored as it is, the first start only copies it out of the package
// instead of inflating it. Archives that do shrink by a fifth stay deflated.
bool worthDeflating(const QByteArray& bytes)
{
    return qCompress(bytes, 6).size() < bytes.size() * 4 / 5;
}

QString entryName(const QString& tag, int index, const QString& name)
{
    return entryPrefix(tag, index) + name + ".gif";
}

// A geometric picture of an element entry at a size.
QImage geometricPicture(const Element& e, const EntryRecipe& entry,
                        const QList<ShieldShape>& shields, bool charge, QSize box)
{
    ElementArt art;
    geometricArt(e.drawing, entry.argument, entry.line, shields, art);
    const double scale = charge ? box.width() / 1000.0 : box.width() / 840.0;
    return render(art, box, penFor(charge ? kChargePen : kShieldPen, scale));
}

// The entry checks that need the pictures: a charge or an ornament lies
// whole inside its picture (ordinaries, partitions and bordures fill theirs
// by design), and no two entries of an element draw the same picture.
struct EntryChecks {
    const Element& element;
    Outcome& out;
    bool keepInside;
    QHash<QByteArray, int> seen;

    void check(int entry, const QImage& picture, const QString& where)
    {
        if (keepInside && touchesEdge(picture))
            out.problems << QString("%1 entry \"%2\" (%3): touches the edge of its picture")
                                .arg(element.code, element.entries[entry].name, where);
        const QImage img = picture.convertToFormat(QImage::Format_RGB32);
        QByteArray key = QCryptographicHash::hash(
            QByteArrayView(img.constBits(), img.sizeInBytes()), QCryptographicHash::Sha1);
        key += QByteArray::number(img.width()) + 'x' + QByteArray::number(img.height());
        const auto it = seen.constFind(key);
        if (it != seen.constEnd())
            out.problems << QString("%1 entries \"%2\" and \"%3\" draw the same picture")
                                .arg(element.code, element.entries[*it].name,
                                     element.entries[entry].name);
        else
            seen.insert(key, entry);
    }
};

Outcome makeElement(const Element& e, const QList<ShieldShape>& shields)
{
    Outcome out;
    EntryChecks checks{e, out, e.figurative, {}};
    const QChar family = e.code[0];
    const QString folder = ElementCatalogue::folderOf(family);
    const bool charge = ElementCatalogue::isCharge(family);
    Archive display{"sources/plus_aff/" + folder + e.code + ".zip", {}};
    auto what = [&](int i, const QString& where) {
        return QString("%1 entry \"%2\" (%3)").arg(e.code, e.entries[i].name, where);
    };
    if (charge) {
        std::vector<Archive> sizes(4), blurred(2);
        for (int s = 0; s < 4; ++s)
            sizes[size_t(s)].path =
                "sources/plus/" + ElementCatalogue::sizeFolder(s + 1) + e.code + ".zip";
        const QString twin = "b" + e.code.mid(1);
        for (int s = 0; s < 2; ++s)
            blurred[size_t(s)].path =
                "sources/plus/" + ElementCatalogue::sizeFolder(s + 1) + twin + ".zip";
        for (int i = 0; i < e.entries.size(); ++i) {
            const QString name = entryName(e.code, i, e.entries[i].name);
            for (int s = 0; s < 4; ++s) {
                const QSize box(kChargeBoxes[s], kChargeBoxes[s]);
                const QImage picture = e.figurative
                                           ? conform(drawFigurative(e.code, i, box))
                                           : geometricPicture(e, e.entries[i], shields, true, box);
                if (s == 0)
                    checks.check(i, picture, sizes[0].path);
                else if (e.figurative && touchesEdge(picture))
                    out.problems << what(i, sizes[size_t(s)].path) +
                                        ": touches the edge of its picture";
                sizes[size_t(s)].zip.add(
                    name, store(picture, e.code, what(i, sizes[size_t(s)].path), out), false);
                if (family == 'a' && s < 2) {
                    const QImage soft = conform(drawFigurative(e.code, i, box, true));
                    blurred[size_t(s)].zip.add(
                        name, store(soft, e.code, what(i, blurred[size_t(s)].path), out), false);
                }
            }
            const QSize box(kChargeDisplay, kChargeDisplay);
            const QImage small = e.figurative
                                     ? conform(drawFigurative(e.code, i, box))
                                     : geometricPicture(e, e.entries[i], shields, true, box);
            display.zip.add(name, store(small, e.code, what(i, display.path), out), false);
        }
        for (auto& a : sizes)
            out.archives.push_back(std::move(a));
        if (family == 'a')
            for (auto& a : blurred)
                out.archives.push_back(std::move(a));
    } else {
        Archive element{"sources/plus/" + folder + e.code + ".zip", {}};
        for (int i = 0; i < e.entries.size(); ++i) {
            const QString name = entryName(e.code, i, e.entries[i].name);
            QImage full, small;
            if (e.figurative) {
                const QSize natural = e.naturalSize.isValid() ? e.naturalSize : QSize(600, 600);
                full = conform(drawFigurative(e.code, i, natural));
                small = conform(drawFigurative(
                    e.code, i, natural.scaled(kOrnamentDisplay, Qt::KeepAspectRatio)));
            } else {
                full = geometricPicture(e, e.entries[i], shields, false, kShieldSize);
                small = geometricPicture(e, e.entries[i], shields, false, kShieldDisplay);
            }
            checks.check(i, full, element.path);
            element.zip.add(name, store(full, e.code, what(i, element.path), out), false);
            display.zip.add(name, store(small, e.code, what(i, display.path), out), false);
        }
        out.archives.push_back(std::move(element));
    }
    out.archives.push_back(std::move(display));
    return out;
}

// ecus.zip and positions.zip, element and display archives.
Outcome makeShieldsAndPositions(const QList<ShieldShape>& shields)
{
    Outcome out;
    Archive ecus{"sources/plus/ecus.zip", {}}, ecusDisplay{"sources/plus_aff/ecus.zip", {}};
    for (int i = 0; i < shields.size(); ++i) {
        const QString name = entryName("ecus_", i, shields[i].french);
        const ElementArt art = shieldArt(shields[i]);
        const QString what = "shield \"" + shields[i].french + "\"";
        ecus.zip.add(name, store(render(art, kShieldSize, kShieldPen), "ecus_", what, out), false);
        ecusDisplay.zip.add(
            name, store(render(art, kShieldDisplay, penFor(kShieldPen, 0.25)), "ecus_", what, out),
            false);
    }
    Archive pos{"sources/plus/positions.zip", {}}, posDisplay{"sources/plus_aff/positions.zip", {}};
    for (int i = 0; i < positions().size(); ++i) {
        const Position& p = positions()[i];
        const QString name = entryName("posit", i, QString::fromUtf8(p.french));
        const ElementArt art = positionArt(p);
        const QString what = "position \"" + QString::fromUtf8(p.french) + "\"";
        pos.zip.add(name, store(render(art, kShieldSize, kShieldPen), "posit", what, out), false);
        posDisplay.zip.add(
            name, store(render(art, kShieldDisplay, penFor(kShieldPen, 0.25)), "posit", what, out),
            false);
    }
    for (Archive* a : {&ecus, &ecusDisplay, &pos, &posDisplay})
        out.archives.push_back(std::move(*a));
    return out;
}

QString messageLine(const Element& e)
{
    QString line = QString("%1\t%2%3\u00a4%2%4").arg(e.message).arg(e.code, e.french, e.english);
    for (const QString& name : e.others)
        line += QChar(0xa4) + e.code + name;
    return line;
}

bool writeText(const QString& path, const QString& text)
{
    QSaveFile out(path);
    const QByteArray bytes = text.toUtf8();
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

// The licences file of the element catalogue: what is our own, then every
// third-party silhouette the drawings used, each with its set, authors and
// licence. Windows-1252 text with CR LF line ends.
QByteArray creditsText(const QStringList& silhouettes)
{
    QStringList l;
    l << "Element catalogue of qiro: licences and attributions"
      << ""
      << "Shield shapes, positions, partitions, pieces, bordures, geometric charges,"
      << "furs, and the charges drawn from their own paths (scallop, pheon, water-"
      << "bouget, maunch, estoile, heraldic rose, among others) are drawn by qiro's"
      << "generators from their own geometry and share qiro's licence."
      << ""
      << "The figurative charges and ornaments below are drawn from (or composed of)"
      << "silhouettes of the Game Icons set (https://game-icons.net), version 1.2.4 of"
      << "the @iconify-json/game-icons package, by the Game Icons contributors"
      << "(Lorc, Delapouite and others: each icon's author is named on its page,"
      << "https://game-icons.net, under the icon's name), licensed under Creative"
      << "Commons Attribution 3.0 Unported (https://creativecommons.org/licenses/by/3.0/)."
      << "They were recoloured, cut, combined and redrawn as heraldic line art."
      << "" << QString("Silhouettes used (%1):").arg(silhouettes.size());
    for (const QString& name : silhouettes)
        l << "  " + name + " - Game Icons, CC BY 3.0";
    return l.join("\r\n").toLatin1() + "\r\n";
}

} // namespace

int main(int argc, char** argv)
{
    // Artwork rendering may need fonts and the SVG renderer: a GUI
    // application on the offscreen platform, never a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        {{"sources", "Folder of shields.txt, geometric.txt and figurative-names.txt.", "DIR"},
         {"messages-in", "Language source of the geometric elements.", "FILE"},
         {"package", "The data package to write.", "OUT.zip"},
         {"messages", "The figurative elements' messages to write.", "OUT.txt"},
         {"jobs", "Pictures drawn at once.", "N"}});
    parser.process(app);
    for (const char* required : {"sources", "messages-in", "package", "messages"})
        if (!parser.isSet(required)) {
            std::fprintf(stderr, "qiro-elements: --%s is required\n", required);
            return 2;
        }
    QElapsedTimer timer;
    timer.start();

    QStringList problems, warnings;
    QList<ShieldShape> shields;
    QString error;
    if (!loadShields(parser.value("sources") + "/shields.txt", shields, &error)) problems << error;
    if (shields.size() < 12) problems << QString("only %1 shield shapes").arg(shields.size());
    QList<Element> all = readGeometric(
        parser.value("messages-in"), parser.value("sources") + "/geometric.txt", shields, problems);
    all += placeFigurative(problems, warnings);
    nameFigurative(parser.value("sources") + "/figurative-names.txt", all, problems, warnings);
    // Every element is named in each of the eight languages.
    for (const Element& e : all)
        if (e.figurative && e.others.size() != 6)
            problems << "figurative element " + e.code + " (" + e.english +
                            ") is not named in every language";
    std::sort(all.begin(), all.end(),
              [](const Element& a, const Element& b) { return a.message < b.message; });
    checkCatalogue(all, problems, warnings);
    // Every entry is named in each of the eight languages: the element
    // entries, the shield shapes and the positions.
    QList<EntryHint> moreHints;
    for (const ShieldShape& shape : shields)
        moreHints << EntryHint{"ecus_", shape.french};
    for (const Position& p : positions())
        moreHints << EntryHint{"posit", QString::fromUtf8(p.french)};
    const QList<EntryHint> hints = entryHints(all, moreHints);
    QStringList nameLines = nameEntries(
        hints, readEntryNames(parser.value("sources") + "/entry-names.txt", problems), problems);
    for (const Element& e : all)
        if (e.code.startsWith('e') && e.entries.size() != shields.size())
            problems << "bordure " + e.code + " does not have one entry per shield shape";
    if (!problems.isEmpty()) {
        for (const QString& p : problems)
            std::fprintf(stderr, "qiro-elements: %s\n", qPrintable(p));
        return 1;
    }

    // Every element is drawn on its own; the package is assembled in
    // catalogue order whatever order the drawings finish in.
    std::vector<Outcome> outcomes(size_t(all.size()) + 1);
    std::atomic<int> next{0};
    const int total = int(all.size()) + 1;
    const int jobs = std::max(1, parser.isSet("jobs") ? parser.value("jobs").toInt()
                                                      : QThread::idealThreadCount());
    auto work = [&] {
        for (int i = next++; i < total; i = next++)
            outcomes[size_t(i)] =
                i == 0 ? makeShieldsAndPositions(shields) : makeElement(all[i - 1], shields);
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t)
        threads.emplace_back(work);
    for (auto& t : threads)
        t.join();

    ZipWriter package;
    int pictures = 0, archives = 0;
    for (Outcome& o : outcomes) {
        problems += o.problems;
        pictures += o.pictures;
        for (Archive& a : o.archives) {
            if (a.zip.isEmpty()) {
                problems << a.path + " is empty";
                continue;
            }
            const QByteArray bytes = a.zip.bytes(&error);
            if (bytes.isEmpty()) problems << a.path + ": " + error;
            package.add(a.path, bytes, worthDeflating(bytes));
            ++archives;
        }
    }
    const QStringList silhouettes = IconSet::installed().usedNames();
    if (silhouettes.isEmpty()) problems << "no silhouette was drawn: the credits would be empty";
    package.add("sources/plus/elements-credits.txt", creditsText(silhouettes), true);
    // The entries' names in the eight languages, one hint a line, in the
    // language table's format (fields in language order, lines scrambled).
    const int names = int(nameLines.size());
    for (QString& line : nameLines)
        line = Scrambler::scramble(line);
    QByteArray nameBytes;
    if (!TextFile::encodeLines("elements-names.txt", nameLines, nameBytes, &error))
        problems << error;
    package.add("sources/plus/elements-names.txt", nameBytes, true);
    if (!problems.isEmpty()) {
        for (const QString& p : problems)
            std::fprintf(stderr, "qiro-elements: %s\n", qPrintable(p));
        return 1;
    }

    QString messages = "# Messages of the figurative elements, written by the element generator.\n";
    for (const Element& e : all)
        if (e.figurative) messages += (e.sameWords ? "#same\n" : "") + messageLine(e) + '\n';
    if (!writeText(parser.value("messages"), messages)) {
        std::fprintf(stderr, "qiro-elements: cannot write %s\n",
                     qPrintable(parser.value("messages")));
        return 1;
    }
    if (!package.write(parser.value("package"), &error)) {
        std::fprintf(stderr, "qiro-elements: %s\n", qPrintable(error));
        return 1;
    }
    for (const QString& w : warnings)
        std::fprintf(stderr, "qiro-elements: note: %s\n", qPrintable(w));
    std::printf("qiro-elements: %d elements, %d archives, %d pictures, %d entry names in %.1f s "
                "(%d jobs)\n",
                int(all.size()), archives, pictures, names, timer.elapsed() / 1000.0, jobs);
    return 0;
}
