// qiro-cli registers: build, search with its pages, entry and words, on a
// small package.
#include "../designer/registers/RegisterFixture.h"
#include "RunCli.h"

#include "registers/RegisterIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;

namespace {

// SetUp writes 45 register lines for package "reg". Entries where i % 3 is 0 (0, 3, … 42) get the
// croix blazon, which is 15 entries; the other 30 get the lion blazon. Only p00.gif gets a
// picture.
class RegisterVerbs : public testing::Test {
protected:
    void SetUp() override
    {
        dessins = folder.file("dessins");
        writeLists(dessins, {"lion$lionne$", "croix$croix$"}, {"2e$2"});
        QStringList lines;
        for (int i = 0; i < 45; ++i)
            lines << registerLine("reg", QStringLiteral("p%1.gif").arg(i, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("Name %1").arg(i), "Composed arms",
                                  i % 3 ? "D'or au lion de gueules" : "D'azur à la croix d'or");
        writeEntries(dessins, "reg", lines);
        addPicture(dessins, "reg", "p00.gif", storedGif(Qt::blue));
    }

    // Every call gets the "registers" verb in front and the fixture's program folder at the end.
    // The CLI runs in the separate work folder, so the package can only be found through
    // --program-folder.
    CliOutcome run(QStringList args)
    {
        args.prepend("registers");
        args << "--program-folder" << folder.path();
        return runCli(args, work.path());
    }

    TempDir folder, work;
    QString dessins;
};

// The first build prints four tab-separated fields: "built", the 45 entries, and two counts where
// the second is one more than the first. A second build with nothing changed only reports
// "current".
TEST_F(RegisterVerbs, BuildThenCurrent)
{
    CliOutcome r = run({"build"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList fields = r.out.trimmed().split('\t');
    ASSERT_EQ(fields.size(), 4) << r.out.toStdString();
    EXPECT_EQ(fields[0], "built");
    EXPECT_EQ(fields[1], "45");
    EXPECT_GT(fields[2].toInt(), 0);
    EXPECT_EQ(fields[3].toInt(), fields[2].toInt() + 1); // the number list's line
    EXPECT_TRUE(QFileInfo::exists(dessins + "/reg/ver.ver"));
    r = run({"build"});
    EXPECT_EQ(r.out, "current\t45\n");
}

// Each output starts with "results\tN" and then "page\tindex\tfirst\tlast\tprevious\tnext". A page
// past the end is brought back to the last page (9 gives page 1, entries 20 to 29). An empty
// result shows last as -1. Every word must match, so "lion croix" finds nothing, while "croix or"
// finds the 15 croix entries.
TEST_F(RegisterVerbs, SearchPages)
{
    struct Case {
        QStringList args;
        QString head;
        int lines;
    };
    const Case cases[] = {
        {{"search", "Lionne"}, "results\t30\npage\t0\t0\t29\tprevious=off\tnext=off", 30},
        {{"search", "--page-size", "20", "lionne"},
         "results\t30\npage\t0\t0\t19\tprevious=off\tnext=on",
         20},
        {{"search", "--page-size", "20", "--page", "1", "lion"},
         "results\t30\npage\t1\t20\t29\tprevious=on\tnext=off",
         10},
        {{"search", "--page-size", "20", "--page", "9", "lion"},
         "results\t30\npage\t1\t20\t29\tprevious=on\tnext=off",
         10},
        {{"search", "--page-size", "all", "croix", "or"},
         "results\t15\npage\t0\t0\t14\tprevious=off\tnext=off",
         15},
        {{"search", "lion", "croix"}, "results\t0\npage\t0\t0\t-1\tprevious=off\tnext=off", 0},
        {{"search", "licorne"}, "results\t0\npage\t0\t0\t-1\tprevious=off\tnext=off", 0},
    };
    for (const Case& c : cases) {
        const CliOutcome r = run(c.args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.mid(0, 2).join('\n'), c.head) << c.args.join(' ').toStdString();
        EXPECT_EQ(lines.size() - 2, c.lines) << c.args.join(' ').toStdString();
    }
    // After the two head lines, each result is index, package, picture and name. The first croix
    // entry is entry 0.
    const QStringList lines = run({"search", "croix"}).out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[2], "0\treg\tp00.gif\tName 0");
}

TEST_F(RegisterVerbs, EntryAndWords)
{
    // Only p00.gif was added, so entry 0 shows a picture size and entry 1 shows "unreadable".
    // Entries run from 0 to 44, so 45 fails with exit code 1.
    CliOutcome r = run({"entry", "0"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString::fromUtf8("entry\t0\npackage\treg\npicture\tp00.gif\t95 x 110\n"
                                       "name\tName 0\nsecond\tComposed arms\n"
                                       "blazon\tD'azur à la croix d'or\n"));
    r = run({"entry", "1"});
    EXPECT_TRUE(r.out.contains("picture\tp01.gif\tunreadable\n"));
    r = run({"entry", "45"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.errLines().size(), 1);

    r = run({"words"});
    ASSERT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.split('\n').contains("Lion"));
    EXPECT_TRUE(r.out.split('\n').contains("Croix"));
    // Each query gives one line that starts with the word exactly as typed. "licorne", which is in
    // no list, gets "-" and an empty last field.
    r = run({"words", "LIONNE", "licorne", "2e"});
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("LIONNE\t"));
    EXPECT_TRUE(lines[0].endsWith("\tlion$lionne$"));
    EXPECT_EQ(lines[1], "licorne\t-\t");
    EXPECT_TRUE(lines[2].startsWith("2e\t"));
    EXPECT_TRUE(lines[2].endsWith("\t"));
}

TEST_F(RegisterVerbs, FailuresAndWrongCommandLines)
{
    // Without INDX.txt the build fails with exit code 1 before writing ver.ver. The loop that
    // follows gives wrong command lines, which exit with 2.
    QFile::remove(dessins + "/INDX.txt");
    CliOutcome r = run({"build"});
    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(r.errLines().size(), 1);
    EXPECT_TRUE(r.errLines()[0].startsWith("qiro-cli: ")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dessins + "/reg/ver.ver"));
    for (const QStringList& args :
         {QStringList{"rebuild"}, QStringList{"entry", "x"},
          QStringList{"search", "--page-size", "0", "lion"}, QStringList{"build", "extra"}}) {
        r = run(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.errLines().size(), 1) << args.join(' ').toStdString();
    }
}

// A package received from elsewhere may hold links where the build writes:
// its marker, the manifest, an index file, a stale temporary file. The build
// replaces each link by its own file and never writes where a link points;
// a link to a folder is refused with one line.
TEST_F(RegisterVerbs, BuildNeverWritesThroughAPlantedLink)
{
    TempDir outside;
    const QString index = RegisterIndex::fileName(4);
    const QStringList planted = {"reg/" + RegisterIndex::markerName(),
                                 RegisterIndex::manifestName(), index, index + ".new"};
    for (const QString& name : planted) {
        // Each victim is named by the planted path with '/' turned to '_', so every victim is a
        // flat file in outside and can be found again after the build.
        const QString victim = outside.file(QString(name).replace('/', '_'));
        ASSERT_TRUE(writeAll(victim, "precious"));
        ASSERT_TRUE(QFile::link(victim, dessins + "/" + name)) << name.toStdString();
    }
    const CliOutcome r = run({"build"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    for (const QString& name : planted) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(readAll(outside.file(QString(name).replace('/', '_'))), "precious");
    }
    // Only the first three names have to end up as regular files in the package; for the ".new"
    // temporary it is enough that its victim was left untouched.
    for (const QString& name : planted.mid(0, 3)) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(QFileInfo(dessins + "/" + name).isSymLink());
        EXPECT_TRUE(QFileInfo(dessins + "/" + name).isFile());
    }
    // A third build reporting "current" shows that the files written in place of the links form a
    // complete index.
    EXPECT_EQ(run({"build"}).out, "current\t45\n");

    // The marker a link to a folder, and a package added (the index must be
    // built again): refused, the folder as it was.
    const QString marker = dessins + "/reg/" + RegisterIndex::markerName();
    ASSERT_TRUE(QFile::remove(marker));
    ASSERT_TRUE(QDir().mkpath(outside.file("folder")));
    ASSERT_TRUE(QFile::link(outside.file("folder"), marker));
    writeEntries(dessins, "neu", {registerLine("neu", "n.gif", "Neu", "Arms", "D'or plein")});
    const CliOutcome refused = run({"build"});
    EXPECT_EQ(refused.code, 1);
    ASSERT_EQ(refused.errLines().size(), 1) << refused.err.toStdString();
    EXPECT_TRUE(refused.errLines()[0].contains("link to a folder")) << refused.err.toStdString();
    EXPECT_TRUE(QFileInfo(marker).isSymLink());
    EXPECT_TRUE(QDir(outside.file("folder"))
                    .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

} // namespace
