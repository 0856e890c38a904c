// qiro-cli's blazon verbs (index, blazon, keyword) on a program folder
// holding the built catalogue and keyword files.
#include "RunCli.h"
#include "TestFiles.h"

#include "Scrambler.h"
#include "TextFile.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

// The field separator of the index and keyword lines, the sign U+00A4. The test below writes the
// raw byte \xA4 into Bibliotheques.txt for the same separator.
const QString kSep = QString(QChar(0x00A4));

using Outcome = test::CliOutcome;

// One program folder is shared by the whole suite and built from the extracted catalogue and
// keyword packages. Each test gets a fresh work folder, which serves as the program's working
// folder and holds its outputs.
class BlazonVerbs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new test::TempDir;
        // Both packages are extracted into the same folder with their folders kept, so the verbs
        // find the catalogue archives and the keyword files side by side. A failed extraction
        // stops the setup at that package.
        for (const char* package : {"ezxelem.zip", "ezxblaz.zip"}) {
            ZipArchive zip(test::builtPackagesFolder() + "/" + package);
            ASSERT_TRUE(zip.extractAll(folder->path(), ZipArchive::Folders::KeepFolders))
                << package;
        }
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    // The caller's arguments come first, then "--program-folder". An empty programFolder means the
    // suite's shared folder, so a test can point the program at a folder of its own. input is
    // passed to runCli for the "-" form that reads standard input.
    Outcome run(QStringList args, const QByteArray& input = {}, const QString& programFolder = {})
    {
        args << "--program-folder" << (programFolder.isEmpty() ? folder->path() : programFolder);
        return test::runCli(args, work.path(), input);
    }

    static test::TempDir* folder;
    test::TempDir work;
};
test::TempDir* BlazonVerbs::folder = nullptr;

TEST_F(BlazonVerbs, TheDeliveredTablesLinkChargesBorduresAndTinctures)
{
    // blazon prints the text back as its first line, then one "link: KEYWORD" line for each
    // keyword it finds in the text.
    const Outcome r =
        run({"blazon", QString::fromUtf8("D'azur au lion d'or, à la bordure engrêlée de gueules")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], QString::fromUtf8("D'azur au lion d'or, à la bordure engrêlée de gueules"));
    for (const char* k : {"link: azur", "link: bordure", "link: gueules", "link: lion", "link: or"})
        EXPECT_TRUE(lines.contains(k)) << k;
    // Plural and unaccented forms find their keyword too.
    const Outcome forms = run({"blazon", QString::fromUtf8("trois etoiles, deux lions, Hermines")});
    // mid(1) drops the echoed text. The unaccented plural "etoiles" finds "étoile", "lions" finds
    // "lion" and the capitalised plural "Hermines" finds "hermine". They must appear in exactly
    // this order.
    EXPECT_EQ(forms.out.split('\n', Qt::SkipEmptyParts).mid(1),
              QStringList({"link: hermine", "link: lion", QString::fromUtf8("link: étoile")}));
}

TEST_F(BlazonVerbs, BlazonFromStandardInputLeavesOneParagraphAndWritesThePage)
{
    const QString page = work.file("hqds.html");
    const Outcome r =
        run({"blazon", "--page", page, "-"}, "  D'or\r\n\r\n\tau   LION\tde gueules,\nlions. \r\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Every run of whitespace, including the CR LF pairs, the blank line and the tabs, becomes one
    // space, so the paragraph stays one line with its leading and trailing space. "LION" keeps its
    // capitals in the echo, but its link is lowercase.
    EXPECT_EQ(r.out, " D'or au LION de gueules, lions. \nlink: gueules\nlink: lion\nlink: or\n");
    // The page uses CR LF line ends and holds one anchor per link, in the printed order. Each
    // anchor's href and text are the keyword, preceded by a space.
    EXPECT_EQ(test::readAll(page),
              "<html><body leftmargin=\"0\" topmargin=\"0\"><head></head><font "
              "face=\"Arial,Helvetica,Geneva,Swiss,SunSans-Regular\" size=\"2\">\r\n"
              " <a href=\"gueules\">gueules</a> <a href=\"lion\">lion</a> <a href=\"or\">or</a>\r\n"
              "</font></body></html>\r\n");
}

TEST_F(BlazonVerbs, KeywordListsTheEntriesOfTheCatalogue)
{
    const Outcome r = run({"keyword", "Lion"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    // The title repeats the keyword as typed, capital included.
    EXPECT_EQ(lines[0], "title: Mot : Lion");
    for (const QString& l : lines.mid(1)) {
        const QStringList f = l.split('\t');
        ASSERT_EQ(f.size(), 3) << l.toStdString();
        EXPECT_TRUE(f[0].startsWith('m') || f[0].startsWith('a')) << l.toStdString();
        EXPECT_TRUE(f[1].startsWith(f[0])) << l.toStdString();
        // The third field is the file name without its first 9 characters and its extension. For
        // example, "m1098001_rampant.gif" with mid(9) gives "rampant.gif", and chopped(4) then
        // gives "rampant".
        EXPECT_EQ(f[1].mid(9).chopped(4), f[2]);
    }
    // A keyword of the catalogue's other families: a bordure entry per shield.
    const Outcome bordure = run({"keyword", "bordure"});
    ASSERT_EQ(bordure.code, 0);
    // Bordure entries come from another family, whose names start with "e" rather than "m" or "a".
    EXPECT_TRUE(bordure.out.split('\n', Qt::SkipEmptyParts).mid(1).first().startsWith("e0001\t"));
}

TEST_F(BlazonVerbs, KeywordDropsEntriesTheCatalogueLacks)
{
    test::TempDir own;
    QDir().mkpath(own.path() + "/sources");
    // The parent folder is made first because QFile::copy does not create folders.
    for (const QString& f : {QString("/sources/plus_aff/ensemble/meubles/m1098.zip")}) {
        QDir().mkpath(QFileInfo(own.path() + f).path());
        ASSERT_TRUE(QFile::copy(folder->path() + f, own.path() + f));
    }
    // "lion" names an entry that is there, one that is not, and an element
    // whose archive is missing.
    const QString links = "lion" + kSep + "1meubles\\m1098\\m1098001_rampant.gif$" +
                          "1meubles\\m1098\\m1098999_absent.gif$" +
                          "1meubles\\m1099\\m1099001_x.gif$";
    // The links line is the keyword, the separator, then three entries, each ending in "$". It is
    // scrambled and written as the only line of Indexlien.txt.
    ASSERT_TRUE(
        TextFile::writeLines(own.path() + "/sources/Indexlien.txt", {Scrambler::scramble(links)}));
    const Outcome r = run({"keyword", "lion"}, {}, own.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Only the entry present in m1098.zip survives. The absent file and the m1099 entry, whose
    // archive was never copied, are dropped.
    EXPECT_EQ(r.out, "title: Mot : lion\nm1098\tm1098001_rampant.gif\trampant\n");
}

TEST_F(BlazonVerbs, FailuresGiveOneLine)
{
    const Outcome unknown = run({"keyword", "azur"});
    EXPECT_EQ(unknown.code, 1);
    EXPECT_EQ(unknown.err, "qiro-cli: azur: no such keyword\n");
    test::TempDir empty;
    // A program folder with no tables makes blazon fail with exit 1 and a single error line.
    const Outcome noTables = run({"blazon", "lion"}, {}, empty.path());
    EXPECT_EQ(noTables.code, 1);
    EXPECT_EQ(noTables.err.count('\n'), 1);
    EXPECT_TRUE(noTables.err.startsWith("qiro-cli: ")) << noTables.err.toStdString();
    // Usage errors exit with 2: blazon with no text, and keyword with two words.
    EXPECT_EQ(run({"blazon"}).code, 2);
    EXPECT_EQ(run({"keyword", "a", "b"}).code, 2);
}

TEST_F(BlazonVerbs, IndexPrintsAndWritesTheLinesOfTheLibraries)
{
    test::TempDir program;
    const QString lib = work.path() + "/lib";
    QDir().mkpath(lib + "/sub");
    QDir().mkpath(program.path() + "/bibliopers");
    QDir().mkpath(program.path() + "/sources");
    ASSERT_TRUE(test::writeAll(lib + "/Lion rampant.bmp", "x"));
    ASSERT_TRUE(test::writeAll(lib + "/sub/le lion.gif", "x"));
    ASSERT_TRUE(test::writeAll(program.path() + "/bibliopers/Tour.jpg", "x"));
    // Each line is a library name, the separator byte and the library's path, ending in CR LF.
    ASSERT_TRUE(test::writeAll(program.path() + "/sources/Bibliotheques.txt",
                               "0Mes lions\xA4" + lib.toUtf8() + "\r\n"));
    // With a folder argument, index covers only that folder and its subfolders, and prints without
    // writing.
    const Outcome given = run({"index", lib}, {}, program.path());
    ASSERT_EQ(given.code, 0) << given.err.toStdString();
    // Each word of a file name, lowercased and without its extension, gives a line: the word, "$",
    // then every file holding it, each followed by the separator. "lion" lists both files and
    // "rampant" only the first; "le" gives no line.
    EXPECT_EQ(given.out, "lion$" + lib + "/Lion rampant.bmp" + kSep + lib + "/sub/le lion.gif" +
                             kSep + "\nrampant$" + lib + "/Lion rampant.bmp" + kSep + "\n");
    EXPECT_FALSE(QFile::exists(program.path() + "/sources/Index.txt"));

    // With --write and no folder, index reads the libraries of Bibliotheques.txt plus bibliopers
    // and writes sources/Index.txt.
    const Outcome all = run({"index", "--write"}, {}, program.path());
    ASSERT_EQ(all.code, 0) << all.err.toStdString();
    const QString tour = "tour$" + program.path() + "/bibliopers/Tour.jpg" + kSep;
    EXPECT_EQ(all.out.split('\n', Qt::SkipEmptyParts).last(), tour);
    // The index file holds three lines: lion and rampant from the library, and tour from
    // bibliopers.
    EXPECT_EQ(QString::fromLatin1(test::readAll(program.path() + "/sources/Index.txt"))
                  .split("\r\n", Qt::SkipEmptyParts)
                  .size(),
              3);
}

TEST_F(BlazonVerbs, HelpDocumentsTheVerbs)
{
    // No program folder is given here, since help alone needs none.
    const test::CliOutcome r = test::runCli({"--help"}, work.path());
    ASSERT_NE(r.code, -1); // it finished
    const QString& help = r.out;
    for (const char* v : {"  index [FOLDER...]", "  blazon TEXT|-", "  keyword KEYWORD"})
        EXPECT_TRUE(help.contains(v)) << v;
}

} // namespace
