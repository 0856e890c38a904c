// qiro-cli armorial check|list|new: the validity test, the records in file
// order or sorted, the creation of a new armorial, and the failures.
#include "RunCli.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

using Outcome = test::CliOutcome;

Outcome run(const QStringList& args)
{
    return test::runCli(args, QString());
}

// A Windows-1252 armorial ("¤" is byte 0xA4).
const QByteArray kArmorial = "10\xa4"
                             "abb\xe9\xa4"
                             "c1\xa4"
                             "c2\xa4"
                             "De sable\r\n"
                             "2\xa4Zorn\xa4\xa4\xa4"
                             "D'azur\xa4plein\r\n"
                             "x\xa4\xc9"
                             "cu\xa4\xa4\xa4"
                             "D'or\r\n";

// Each line needs four separators. In bad.txt the lines lack 0, 3 and 4 (the blank last line
// counts), which gives 7. The dollar file lacks all 4 until "$" is named as the separator.
TEST(ArmorialVerb, CheckCountsLinesAndMissingSeparators)
{
    test::TempDir dir;
    ASSERT_TRUE(test::writeAll(dir.file("good.txt"), kArmorial));
    ASSERT_TRUE(test::writeAll(dir.file("bad.txt"), "1\xa4N\xa4\xa4\xa4"
                                                    "B\r\n2\xa4M\r\n\r\n"));
    ASSERT_TRUE(test::writeAll(dir.file("empty.txt"), ""));
    ASSERT_TRUE(test::writeAll(dir.file("dollar.txt"), "1$N$a$b$B\n"));
    const struct {
        QStringList args;
        const char* out;
        int code; // an invalid armorial fails
    } cases[] = {
        {{"good.txt"}, "lines: 3\nmissing separators: 0\nvalid\n", 0},
        {{"bad.txt"}, "lines: 3\nmissing separators: 7\ninvalid\n", 1},
        {{"empty.txt"}, "lines: 0\nmissing separators: 0\nvalid\n", 0},
        {{"dollar.txt"}, "lines: 1\nmissing separators: 4\ninvalid\n", 1},
        {{"dollar.txt", "--separator", "$"}, "lines: 1\nmissing separators: 0\nvalid\n", 0},
    };
    for (const auto& c : cases) {
        // The file path comes first, followed by the case's remaining options.
        QStringList args = {"armorial", "check", dir.file(c.args[0])};
        args += c.args.mid(1);
        const Outcome r = run(args);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        // The number of stderr lines equals the exit code: one line for an invalid armorial, none
        // for a valid one.
        EXPECT_EQ(r.errLines().size(), c.code) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.out, QLatin1String(c.out)) << c.args.join(' ').toStdString();
    }
}

// Ranks sort as numbers, so 2 comes before 10, and the non-numeric rank "x" comes last. The name
// order Zorn, abbé, Écu matches plain character codes, not dictionary order.
TEST(ArmorialVerb, ListPrintsTheRecordsInFileOrderOrSorted)
{
    test::TempDir dir;
    ASSERT_TRUE(test::writeAll(dir.file("a.txt"), kArmorial));
    // The next rank is the highest numeric rank plus one, 10 + 1; "x" does not count.
    const QString head = "records: 3, next rank: 11\n";
    const QString abbe = "10\tabbé\tc1\tc2\tDe sable\n";
    // The separator inside the last field stays as text, and the fields are printed tab-separated
    // in UTF-8.
    const QString zorn = "2\tZorn\t\t\tD'azur¤plein\n";
    const QString ecu = "x\tÉcu\t\t\tD'or\n";
    const struct {
        QStringList options;
        QString out;
    } cases[] = {
        {{}, head + abbe + zorn + ecu},
        {{"--sort", "rank"}, head + zorn + abbe + ecu},
        {{"--sort", "name"}, head + zorn + abbe + ecu},
        {{"--sort", "blazon"}, head + zorn + ecu + abbe},
    };
    for (const auto& c : cases) {
        const Outcome r = run(QStringList{"armorial", "list", dir.file("a.txt")} + c.options);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.options.join(' ').toStdString();
    }
    // The file is only read.
    EXPECT_EQ(test::readAll(dir.file("a.txt")), kArmorial);
}

TEST(ArmorialVerb, ListEscapesControlsAndRefusesInvalidFiles)
{
    test::TempDir dir;
    // A tab inside a field and an escape byte in the blazon are printed as \x09 and \x1b. This
    // keeps the columns tab-separated and keeps control bytes out of the output.
    ASSERT_TRUE(test::writeAll(dir.file("tab.txt"), "1\xa4"
                                                    "A\tB\xa4\xa4\xa4\x1b[2J\n"));
    Outcome r = run({"armorial", "list", dir.file("tab.txt")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "records: 1, next rank: 2\n1\tA\\x09B\t\t\t\\x1b[2J\n");

    // A single separator leaves 3 missing. The file is refused with exit 1, one stderr line and
    // nothing on stdout.
    ASSERT_TRUE(test::writeAll(dir.file("bad.txt"), "1\xa4N\n"));
    r = run({"armorial", "list", dir.file("bad.txt")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.isEmpty());
    ASSERT_EQ(r.errLines().size(), 1);
    EXPECT_TRUE(r.err.startsWith("qiro-cli: ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("3 missing separators")) << r.err.toStdString();

    r = run({"armorial", "list", dir.file("none.txt")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.errLines().size(), 1);
}

// "new" creates a folder named after the armorial, with Ecus and Armes inside it and an empty text
// file, and prints each path. A second run refuses to touch the existing file. The names that
// follow are refused too, and afterwards only Bretagne exists in the folder.
TEST(ArmorialVerb, NewCreatesTheFoldersAndTheFileOnce)
{
    test::TempDir dir;
    const QString base = dir.path() + "/Bretagne/";
    Outcome r = run({"armorial", "new", "Bretagne", "--folder", dir.path()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, base + "\n" + base + "Ecus/\n" + base + "Armes/\n" + base + "Bretagne.txt\n");
    EXPECT_TRUE(QFileInfo(base + "Ecus").isDir());
    EXPECT_TRUE(QFileInfo(base + "Armes").isDir());
    EXPECT_EQ(QFileInfo(base + "Bretagne.txt").size(), 0);
    // The new, empty armorial is valid and lists.
    r = run({"armorial", "list", base + "Bretagne.txt"});
    EXPECT_EQ(r.out, "records: 0, next rank: 1\n");

    ASSERT_TRUE(test::writeAll(base + "Bretagne.txt", "1\xa4keep\xa4\xa4\xa4\r\n"));
    r = run({"armorial", "new", "Bretagne", "--folder", dir.path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.errLines().size(), 1);
    EXPECT_EQ(test::readAll(base + "Bretagne.txt"), "1\xa4keep\xa4\xa4\xa4\r\n");

    for (const char* name : {"1789", "../Evil", "A/B", ".hidden"}) {
        r = run({"armorial", "new", name, "--folder", dir.path()});
        EXPECT_EQ(r.code, 1) << name;
        EXPECT_EQ(r.errLines().size(), 1) << name;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"Bretagne"});
}

// Usage errors exit with 2, unlike the failures above, which exit with 1. The cases are an unknown
// verb, a missing file, a letter or two-character separator, an unknown sort key, --sort on check,
// new without --folder, --separator on new, and --folder on list.
TEST(ArmorialVerb, WrongCommandLinesExitWithTwo)
{
    test::TempDir dir;
    ASSERT_TRUE(test::writeAll(dir.file("a.txt"), kArmorial));
    const QString a = dir.file("a.txt");
    const QStringList cases[] = {
        {"armorial", "show", a},
        {"armorial", "check"},
        {"armorial", "check", a, "--separator", "x"},
        {"armorial", "check", a, "--separator", "$$"},
        {"armorial", "list", a, "--sort", "date"},
        {"armorial", "check", a, "--sort", "rank"},
        {"armorial", "new", "Nom"},
        {"armorial", "new", "Nom", "--folder", dir.path(), "--separator", "$"},
        {"armorial", "list", a, "--folder", dir.path()},
    };
    for (const QStringList& args : cases) {
        const Outcome r = run(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.errLines().size(), 1) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // None of the refused "new" lines may create the folder.
    EXPECT_FALSE(QFileInfo::exists(dir.file("Nom")));
}

} // namespace
