// The user manual as built: the same pages in French and English, every link
// and picture of every page present (anchors included), the pictures real
// pictures, the pages generated from the programs' tables following them; and
// the help commands' pages found where the programs look (French, else
// English).
#include "ManualCheck.h"
#include "ManualPages.h"
#include "TestFiles.h"
#include "blazon/BlazonLexicon.h"
#include "shell/ActionTable.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;

namespace {

const QString kManual = QStringLiteral(QIRO_BINARY_DIR "/share/doc/qiro/manual");

// Only the HTML files directly in the language folder, sorted by name, so the two languages' lists
// compare element by element.
QStringList pagesOf(const QString& language)
{
    return QDir(kManual + "/" + language).entryList({"*.html"}, QDir::Files, QDir::Name);
}

TEST(Manual, BothLanguagesHaveTheSamePagesWithTheHelpTopics)
{
    const QStringList fr = pagesOf("fr"), en = pagesOf("en");
    // Equal lists mean the same page names in the same order; a page in only one language fails
    // here.
    EXPECT_EQ(fr, en);
    for (const ManualHelpCommand& c : ManualPages::helpCommands()) {
        // The place is built from its data and explicit size rather than read up to a terminating
        // null.
        const QString place = QString::fromLatin1(c.place.data(), qsizetype(c.place.size()));
        // The target may end in "#anchor"; only the file part before the first '#' has to be a
        // page.
        const QString page = ManualPages::target(c.program, place).section('#', 0, 0);
        EXPECT_TRUE(en.contains(page)) << page.toStdString();
    }
    for (const char* page : {"files.html", "cli.html", "cli-reference.html", "shortcuts.html",
                             "menus.html", "primer.html", "keldoran.html"})
        EXPECT_TRUE(en.contains(page)) << page;
    // The build's own checks pass on what it installed.
    EXPECT_EQ(manual::checkManual(kManual), QStringList());
}

TEST(Manual, EveryLinkAndPictureIsThere)
{
    // Group 1 tells a link (href) from a picture (src); group 2 is the target, which may be empty
    // and is then rejected below.
    const QRegularExpression reference(R"re((href|src)="([^"]*)")re");
    const QRegularExpression id(R"re(id="([^"]+)")re");
    int links = 0, pictures = 0;
    for (const char* language : {"fr", "en"}) {
        for (const QString& page : pagesOf(language)) {
            const QString path = kManual + "/" + language + "/" + page;
            const QString text = QString::fromUtf8(readAll(path));
            EXPECT_TRUE(text.contains("<h1>")) << path.toStdString();
            EXPECT_FALSE(text.contains("@SHORTCUTS@")) << path.toStdString();
            for (const auto& m : reference.globalMatch(text)) {
                const QString target = m.captured(2);
                ASSERT_FALSE(target.isEmpty()) << path.toStdString();
                // Web and mail addresses lie outside the manual and are neither resolved nor
                // counted.
                if (target.contains("://") || target.startsWith("mailto:")) continue;
                const QString file = target.section('#', 0, 0);
                // Everything after the first '#', empty when there is none:
                // "windows.html#colouring" gives file "windows.html" and anchor "colouring";
                // "#top" has an empty file and resolves to the page itself.
                const QString anchor = target.section('#', 1);
                const QString resolved =
                    file.isEmpty() ? path : QFileInfo(path).dir().absoluteFilePath(file);
                // ASSERT stops the test at the first missing target, so later pages of both
                // languages go unchecked until it is resolved.
                ASSERT_TRUE(QFileInfo(resolved).isFile())
                    << page.toStdString() << " (" << language << ") -> " << target.toStdString();
                if (!anchor.isEmpty()) {
                    bool found = false;
                    // The target page is read again for each anchor; once an id matches, found
                    // stays true.
                    for (const auto& i : id.globalMatch(QString::fromUtf8(readAll(resolved))))
                        found = found || i.captured(1) == anchor;
                    EXPECT_TRUE(found) << page.toStdString() << " -> " << target.toStdString();
                }
                if (m.captured(1) == "src") {
                    ++pictures;
                    // Loading through QImage proves the file is a readable picture, not just a
                    // file with a picture's name.
                    EXPECT_FALSE(QImage(resolved).isNull()) << resolved.toStdString();
                } else {
                    ++links;
                }
            }
        }
    }
    // The pages do point at each other and show pictures.
    EXPECT_GT(links, 400);
    EXPECT_GT(pictures, 60);
}

TEST(Manual, ShortcutsFollowTheActionTable)
{
    for (const char* language : {"fr", "en"}) {
        const QString text =
            QString::fromUtf8(readAll(kManual + "/" + language + "/shortcuts.html"));
        for (const ActionEntry& a : ActionTable::actions()) {
            // An action is skipped when its shortcut string is empty or its name does not start
            // with 'm'.
            if (!*a.shortcut || a.name[0] != 'm') continue;
            EXPECT_TRUE(text.contains(QStringLiteral("<code>%1</code>").arg(a.name)))
                << language << " " << a.name;
        }
    }
    const QString fr = QString::fromUtf8(readAll(kManual + "/fr/shortcuts.html"));
    const QString en = QString::fromUtf8(readAll(kManual + "/en/shortcuts.html"));
    // One known row per language checks that the key and its translated label share a table row.
    EXPECT_TRUE(fr.contains("<td><kbd>Ctrl+M</kbd></td><td>Colorer l'image</td>"));
    EXPECT_TRUE(en.contains("<td><kbd>Ctrl+M</kbd></td><td>Colour the image</td>"));
}

TEST(Manual, MenusAndBlazonWordsFollowTheirTables)
{
    for (const char* language : {"fr", "en"}) {
        const QString menus = QString::fromUtf8(readAll(kManual + "/" + language + "/menus.html"));
        for (const MenuEntry& m : ActionTable::menus())
            for (const char* item : m.items)
                if (ActionTable::find(item))
                    EXPECT_TRUE(menus.contains(QStringLiteral("<code>%1</code>").arg(item)))
                        << language << " " << item;
        const QString words =
            QString::fromUtf8(readAll(kManual + "/" + language + "/glossary.html"));
        for (const blazon::LexiconEntry& e : blazon::BlazonLexicon::builtIn().entries())
            EXPECT_TRUE(words.contains("<tr><td>" + e.french.toHtmlEscaped() + "</td>"))
                << language << " " << e.french.toStdString();
    }
    const QString fr = QString::fromUtf8(readAll(kManual + "/fr/menus.html"));
    const QString en = QString::fromUtf8(readAll(kManual + "/en/menus.html"));
    EXPECT_TRUE(fr.contains("<td>Dessiner ce blason</td>"));
    EXPECT_TRUE(en.contains("<td>Draw this blazon</td>"));
}

TEST(Manual, PagesAreFoundInTheLanguageElseInEnglish)
{
    // Canonical paths let a page reached through another spelling or a link compare equal.
    const QString fr = QFileInfo(kManual + "/fr/windows.html").canonicalFilePath();
    const QString en = QFileInfo(kManual + "/en/windows.html").canonicalFilePath();
    struct Case {
        int language;
        QString page;
    } cases[] = {{1, fr}, {2, en}, {4, en}, {8, en}};
    for (const Case& c : cases) {
        const QUrl url = ManualPages::url(ManualProgram::Designer, "FCOLOR", c.language);
        EXPECT_EQ(QFileInfo(url.toLocalFile()).canonicalFilePath(), c.page) << c.language;
        // Whichever language is chosen, the topic points at the same anchor on the page.
        EXPECT_EQ(url.fragment(), "colouring");
    }
    // The built manual is where the programs look for it.
    EXPECT_EQ(QFileInfo(ManualPages::folder()).canonicalFilePath(),
              QFileInfo(kManual).canonicalFilePath());
}

} // namespace
