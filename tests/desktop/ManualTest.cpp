// The user manual as built: the same pages in French and English, every link
// and picture of every page present (anchors included), the pictures real
// pictures, the shortcuts page following the action table; and the help
// commands' page lookup (French, else English).
#include "TestFiles.h"
#include "shell/ActionTable.h"
#include "shell/UserManual.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;

namespace {

const QString kManual = QStringLiteral(QIRO_BINARY_DIR "/share/doc/qiro/manual");

QStringList pagesOf(const QString& language)
{
    return QDir(kManual + "/" + language).entryList({"*.html"}, QDir::Files, QDir::Name);
}

TEST(Manual, BothLanguagesHaveTheSamePagesWithTheHelpTopics)
{
    const QStringList fr = pagesOf("fr"), en = pagesOf("en");
    EXPECT_EQ(fr, en);
    for (auto topic : {UserManual::Topic::Contents, UserManual::Topic::GettingStarted,
                       UserManual::Topic::Windows, UserManual::Topic::Glossary})
        EXPECT_TRUE(en.contains(UserManual::fileName(topic)))
            << UserManual::fileName(topic).toStdString();
    for (const char* page : {"files.html", "cli.html", "shortcuts.html"})
        EXPECT_TRUE(en.contains(page)) << page;
}

TEST(Manual, EveryLinkAndPictureIsThere)
{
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
                if (target.contains("://") || target.startsWith("mailto:")) continue;
                const QString file = target.section('#', 0, 0);
                const QString anchor = target.section('#', 1);
                const QString resolved =
                    file.isEmpty() ? path : QFileInfo(path).dir().absoluteFilePath(file);
                ASSERT_TRUE(QFileInfo(resolved).isFile())
                    << page.toStdString() << " (" << language << ") -> " << target.toStdString();
                if (!anchor.isEmpty()) {
                    bool found = false;
                    for (const auto& i : id.globalMatch(QString::fromUtf8(readAll(resolved))))
                        found = found || i.captured(1) == anchor;
                    EXPECT_TRUE(found) << page.toStdString() << " -> " << target.toStdString();
                }
                if (m.captured(1) == "src") {
                    ++pictures;
                    EXPECT_FALSE(QImage(resolved).isNull()) << resolved.toStdString();
                } else {
                    ++links;
                }
            }
        }
    }
    // The pages do point at each other and show pictures.
    EXPECT_GT(links, 50);
    EXPECT_GT(pictures, 20);
}

TEST(Manual, ShortcutsFollowTheActionTable)
{
    for (const char* language : {"fr", "en"}) {
        const QString text =
            QString::fromUtf8(readAll(kManual + "/" + language + "/shortcuts.html"));
        for (const ActionEntry& a : ActionTable::actions()) {
            if (!*a.shortcut || a.name[0] != 'm') continue;
            EXPECT_TRUE(text.contains(QStringLiteral("<code>%1</code>").arg(a.name)))
                << language << " " << a.name;
        }
    }
    const QString fr = QString::fromUtf8(readAll(kManual + "/fr/shortcuts.html"));
    const QString en = QString::fromUtf8(readAll(kManual + "/en/shortcuts.html"));
    EXPECT_TRUE(fr.contains("<td><kbd>Ctrl+M</kbd></td><td>Colorer l'image</td>"));
    EXPECT_TRUE(en.contains("<td><kbd>Ctrl+M</kbd></td><td>Colour the image</td>"));
}

TEST(Manual, PagesAreFoundInTheLanguageElseInEnglish)
{
    TempDir dir;
    UserManual::setFolder(dir.path());
    QDir(dir.path()).mkpath("fr");
    QDir(dir.path()).mkpath("en");
    writeAll(dir.file("fr/index.html"), "fr");
    writeAll(dir.file("en/index.html"), "en");
    writeAll(dir.file("en/glossary.html"), "en");
    struct Case {
        UserManual::Topic topic;
        int language;
        QString expected;
    } cases[] = {
        {UserManual::Topic::Contents, 1, dir.file("fr/index.html")},
        {UserManual::Topic::Contents, 2, dir.file("en/index.html")},
        {UserManual::Topic::Contents, 4, dir.file("en/index.html")}, // German reads English
        {UserManual::Topic::Glossary, 1, dir.file("en/glossary.html")},
        {UserManual::Topic::Windows, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserManual::page(c.topic, c.language), c.expected) << c.language;
    UserManual::setFolder({});
    // The built manual is where the programs look for it.
    EXPECT_EQ(QFileInfo(UserManual::folder()).canonicalFilePath(),
              QFileInfo(kManual).canonicalFilePath());
}

} // namespace
