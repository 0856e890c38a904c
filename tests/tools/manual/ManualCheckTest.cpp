// The build's checks of the manual: a manual where every place of the help
// table has its page and section passes; each kind of fault is found and
// named.
#include "ManualCheck.h"
#include "ManualPages.h"
#include "TestFiles.h"

#include <QDir>
#include <QImage>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>

using namespace qiro;
using namespace qiro::manual;
using namespace qiro::test;

namespace {

// A manual that holds exactly the pages and sections the help table needs,
// in both languages, with a picture and links between pages.
void writeGoodManual(const QString& folder)
{
    // Builds a map from page file to the section ids it must hold, taken from the help table. For
    // example, "windows.html#colouring" files id "colouring" under "windows.html", while a bare
    // "index.html" still creates an empty entry, so that page is written with no sections.
    QMap<QString, QSet<QString>> sections;
    for (const ManualPlace& p : ManualPages::places()) {
        const QString target = QString::fromLatin1(p.target.data(), qsizetype(p.target.size()));
        auto& ids = sections[target.section('#', 0, 0)];
        if (target.contains('#')) ids.insert(target.section('#', 1));
    }
    // Both language folders get the same pages, sections and picture, because one fault case
    // relies on the two languages matching until it is spoiled.
    for (const char* language : {"fr", "en"}) {
        QDir(folder).mkpath(QString("%1/images").arg(language));
        QImage(4, 4, QImage::Format_RGB32)
            .save(QString("%1/%2/images/a.png").arg(folder, language));
        for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
            // Every page carries a heading, a link to index.html and the picture saved above, so
            // the link and picture checks have real targets to resolve.
            QString body = "<h1>t</h1><a href=\"index.html\">i</a><img src=\"images/a.png\">";
            for (const QString& id : it.value())
                body += QString("<h2 id=\"%1\">s</h2><a href=\"#%1\">s</a>").arg(id);
            writeAll(QString("%1/%2/%3").arg(folder, language, it.key()), body.toUtf8());
        }
    }
}

TEST(ManualCheck, AManualWithEveryPlaceAndLinkPasses)
{
    TempDir dir;
    writeGoodManual(dir.path());
    // An empty list means checkManual found nothing to report.
    EXPECT_EQ(checkManual(dir.path()), QStringList());
}

TEST(ManualCheck, EachFaultIsFoundAndNamed)
{
    // Returns a spoiler that appends text to the end of one page, leaving its good content in
    // place.
    const auto append = [](const char* page, const char* text) {
        return [=](const QString& folder) {
            QFile f(folder + "/" + page);
            f.open(QIODevice::Append);
            f.write(text);
        };
    };
    struct Case {
        const char* what;
        std::function<void(const QString&)> spoil;
        const char* fault;
    } cases[] = {
        {"link to a missing page", append("en/index.html", "<a href=\"nowhere.html\">x</a>"),
         "missing nowhere.html"},
        {"link to a missing section",
         append("fr/index.html", "<a href=\"windows.html#nope\">x</a>"),
         "no section \"nope\" in windows.html"},
        {"missing picture", append("en/glossary.html", "<img src=\"images/b.png\">"),
         "missing images/b.png"},
        {"a picture that is not one",
         [](const QString& folder) {
             // The file exists but holds text, so the expected fault is about its content, not a
             // missing file.
             writeAll(folder + "/en/images/c.png", "text");
             QFile f(folder + "/en/index.html");
             f.open(QIODevice::Append);
             f.write("<img src=\"images/c.png\">");
         },
         "not a picture: images/c.png"},
        {"a placeholder left", append("fr/glossary.html", "@LEXICON@"), "a placeholder was left"},
        {"a page in one language only",
         [](const QString& folder) { writeAll(folder + "/en/extra.html", "<h1>x</h1>"); },
         "do not hold the same pages"},
        {"a window's section missing",
         [](const QString& folder) {
             // Overwrites the French windows.html with only the "main" section, so the place
             // FCOLOR loses its "colouring" section in French only.
             writeAll(folder + "/fr/windows.html", "<h1>x</h1><h2 id=\"main\">m</h2>");
         },
         "place \"FCOLOR\" (fr): no section \"colouring\" in windows.html"},
        {"a help command's page missing",
         [](const QString& folder) { QFile::remove(folder + "/en/keldoran.html"); },
         "place \"contents\" (en): missing keldoran.html"},
    };
    // Each case starts from its own fresh temporary manual, so one spoil cannot carry over into
    // the next case.
    for (const Case& c : cases) {
        TempDir dir;
        writeGoodManual(dir.path());
        c.spoil(dir.path());
        const QStringList faults = checkManual(dir.path());
        // The check is a substring match on all faults joined together, so further faults that a
        // spoil also triggers do not fail the case.
        EXPECT_TRUE(faults.join('\n').contains(c.fault)) << c.what << ":\n"
                                                         << faults.join('\n').toStdString();
    }
}

} // namespace
