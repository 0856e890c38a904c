// The desktop entries and the AppStream metadata, checked by the tools the
// desktops use (skipped where a tool is missing), and what they promise: the
// entries pass the files (%F), the metadata names the entries and the
// program's version.
#include "TestFiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace qiro::test;

namespace {

// Ends in a slash so that entry and metadata names, and "man/" plus a page name, can be appended
// directly.
const QString kDesktop = QStringLiteral(QIRO_SOURCE_DIR "/data/desktop/");

// Code stays -1 when the tool did not finish within check's 60 seconds, which fails every check
// that expects 0; output holds standard output and standard error together.
struct Checked {
    int code = -1;
    QString output;
};

Checked check(const QString& tool, const QStringList& args)
{
    QProcess p;
    // Merged channels put a tool's hints, on whichever stream they come, into output, so the
    // empty-output check below sees all of them.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, args);
    Checked c;
    // waitForFinished also returns false when the tool could not start, so that case likewise ends
    // as code -1 with empty output.
    if (!p.waitForFinished(60000)) return c;
    c.code = p.exitCode();
    c.output = QString::fromUtf8(p.readAll());
    return c;
}

TEST(DesktopFiles, EntriesPassTheFilesAndValidate)
{
    for (const char* entry : {"qiro.desktop", "keldoran.desktop"}) {
        const QString text = QString::fromUtf8(readAll(kDesktop + entry));
        // Keeps the part before the first dot: "qiro.desktop" gives "qiro", the command and icon
        // name the entry must use.
        const QString program = QString(entry).section('.', 0, 0);
        // The newline on each side makes the whole line match, so "Exec=qiro %F --x" would not
        // pass; the key cannot be the file's first line.
        EXPECT_TRUE(text.contains("\nExec=" + program + " %F\n")) << entry;
        EXPECT_TRUE(text.contains("\nIcon=" + program + "\n")) << entry;
    }
    // The leading newline and the trailing semicolon require the drawing type to be the first type
    // listed on the line.
    EXPECT_TRUE(QString::fromUtf8(readAll(kDesktop + "qiro.desktop"))
                    .contains(QRegularExpression("\nMimeType=application/x-qiro-drawing;")));
    const QString tool = QStandardPaths::findExecutable("desktop-file-validate");
    // The skip comes after the content checks, so those still run on machines without the
    // validator.
    if (tool.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed";
    for (const char* entry : {"qiro.desktop", "keldoran.desktop"}) {
        const Checked c = check(tool, {kDesktop + entry});
        EXPECT_EQ(c.code, 0) << entry << ": " << c.output.toStdString();
        EXPECT_EQ(c.output, "") << entry; // not even a hint
    }
}

TEST(DesktopFiles, MetainfoNamesEntryAndVersionAndValidates)
{
    struct Case {
        const char* file;
        const char* id;
        const char* launchable;
    } cases[] = {{"qiro.metainfo.xml", "org.qiro.Qiro", "qiro.desktop"},
                 {"keldoran.metainfo.xml", "org.qiro.Keldoran", "keldoran.desktop"}};
    for (const Case& c : cases) {
        QXmlStreamReader xml(readAll(kDesktop + c.file));
        QString id, launchable, firstRelease;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            // Id and launchable keep the last element of that name; release keeps the first whose
            // version attribute is not empty, which the check below takes as the newest.
            if (xml.name() == u"id")
                id = xml.readElementText();
            else if (xml.name() == u"launchable")
                launchable = xml.readElementText();
            else if (xml.name() == u"release" && firstRelease.isEmpty())
                firstRelease = xml.attributes().value("version").toString();
        }
        // An error also ends the loop through atEnd, so ids read before a malformed part could
        // otherwise pass unnoticed.
        EXPECT_FALSE(xml.hasError()) << c.file << ": " << xml.errorString().toStdString();
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(launchable, c.launchable);
        // The newest release is the version the programs print.
        EXPECT_EQ(firstRelease, QIRO_VERSION) << c.file;
    }
    const QString tool = QStandardPaths::findExecutable("appstreamcli");
    if (tool.isEmpty()) GTEST_SKIP() << "appstreamcli is not installed";
    for (const Case& c : cases) {
        // --no-net keeps the validation offline, so it does not fetch the URLs the metadata names.
        const Checked r = check(tool, {"validate", "--no-net", kDesktop + c.file});
        EXPECT_EQ(r.code, 0) << c.file << ": " << r.output.toStdString();
    }
}

TEST(DesktopFiles, ManualPagesFormatWithoutWarnings)
{
    const QString man = QStandardPaths::findExecutable("man");
    if (man.isEmpty()) GTEST_SKIP() << "man is not installed";
    for (const char* page : {"qiro.1", "qiro-cli.1", "keldoran.1"}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A fixed width and the C locale keep the layout and English headings stable, such as
        // "NAME" followed by a seven-space indent.
        env.insert("MANWIDTH", "80");
        env.insert("LC_ALL", "C.UTF-8");
        p.setProcessEnvironment(env);
        // -l formats the file at this path instead of an installed page; --warnings sends
        // formatter warnings to standard error, which must stay empty.
        p.start(man, {"--warnings", "-l", kDesktop + "man/" + page});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        const QString warnings = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 0) << page;
        EXPECT_EQ(warnings, "") << page;
        // "qiro-cli.1" gives "qiro-cli", the name the NAME section must begin with.
        const QString program = QString(page).section('.', 0, 0);
        EXPECT_TRUE(text.contains("NAME\n       " + program + " - "))
            << page << text.left(300).toStdString();
        EXPECT_TRUE(text.contains("SEE ALSO")) << page;
    }
}

} // namespace
