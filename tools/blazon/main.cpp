// qiro-blazon: writes the keyword files of the blazon entry from the element
// catalogue.
//
//   qiro-blazon --sources DIR --messages-in FILE --tinctures FILE --out DIR
//
// DIR and FILE are those of the element generator (the geometric elements'
// drawings and messages; the figurative elements come from the artwork's
// own list); the tinctures file adds the tinctures and furs. OUT gets
// sources/Clefmots.txt and sources/Indexlien.txt, scrambled Windows-1252
// lines. The same sources always give the same bytes.

#include "Catalogue.h"
#include "GeometricArt.h"
#include "Vocabulary.h"

#include "Scrambler.h"
#include "TextFile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

using namespace qiro;

namespace {

QStringList scrambled(const QStringList& lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString& l : lines)
        out << Scrambler::scramble(l);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        {{"sources", "Folder of shields.txt and geometric.txt.", "DIR"},
         {"messages-in", "Language source of the geometric elements.", "FILE"},
         {"tinctures", "The tinctures and furs.", "FILE"},
         {"out", "Folder receiving sources/Clefmots.txt and sources/Indexlien.txt.", "DIR"}});
    parser.process(app);
    for (const char* required : {"sources", "messages-in", "tinctures", "out"})
        if (!parser.isSet(required)) {
            std::fprintf(stderr, "qiro-blazon: --%s is required\n", required);
            return 2;
        }

    QStringList problems, warnings;
    QList<elements::ShieldShape> shields;
    QString error;
    if (!elements::loadShields(parser.value("sources") + "/shields.txt", shields, &error))
        problems << error;
    QList<elements::Element> all = elements::readGeometric(
        parser.value("messages-in"), parser.value("sources") + "/geometric.txt", shields, problems);
    all += elements::placeFigurative(problems, warnings);
    std::sort(all.begin(), all.end(), [](const elements::Element& a, const elements::Element& b) {
        return a.message < b.message;
    });
    QList<blazon::Tincture> tinctures;
    if (!blazon::readTinctures(parser.value("tinctures"), tinctures, &error)) problems << error;
    if (!problems.isEmpty()) {
        for (const QString& p : problems)
            std::fprintf(stderr, "qiro-blazon: %s\n", qPrintable(p));
        return 1;
    }

    QList<blazon::CatalogueItem> catalogue;
    for (const elements::Element& e : all) {
        blazon::CatalogueItem item{e.code, e.french, {}, {}};
        for (int i = 0; i < e.entries.size(); ++i) {
            item.entries << elements::entryPrefix(e.code, i) + e.entries[i].name + ".gif";
            item.entryKeywords << e.entries[i].keywords;
        }
        catalogue << item;
    }
    const blazon::Files files = blazon::build(catalogue, tinctures);
    // Every element must be reachable through at least one keyword.
    for (const blazon::CatalogueItem& item : catalogue)
        if (blazon::keywordsOf(item.code[0], item.french).isEmpty())
            problems << item.code + " \"" + item.french + "\" gives no keyword";
    const QString sources = parser.value("out") + "/sources";
    if (!QDir().mkpath(sources)) problems << sources + ": cannot be created";
    if (problems.isEmpty() && (!TextFile::writeLines(sources + "/Clefmots.txt",
                                                     scrambled(files.pairs), nullptr, &error) ||
                               !TextFile::writeLines(sources + "/Indexlien.txt",
                                                     scrambled(files.links), nullptr, &error)))
        problems << error;
    if (!problems.isEmpty()) {
        for (const QString& p : problems)
            std::fprintf(stderr, "qiro-blazon: %s\n", qPrintable(p));
        return 1;
    }
    for (const QString& n : files.notes)
        std::fprintf(stderr, "qiro-blazon: note: %s\n", qPrintable(n));
    std::printf("qiro-blazon: %d elements, %d word forms, %d keywords with elements\n",
                int(catalogue.size()), int(files.pairs.size()), int(files.links.size()));
    return 0;
}
