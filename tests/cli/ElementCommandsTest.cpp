// qiro-cli's element verbs on a program folder holding the built catalogue:
// the listings, an insertion into a drawing file, the contact sheet, and the
// failures.
#include "RunCli.h"
#include "TestFiles.h"

#include "layers/DrawingCreator.h"
#include "libraries/ElementCatalogue.h"
#include "ptg/PtgReader.h"
#include "ptg/PtgWriter.h"

#include "LanguageTable.h"
#include "ZipArchive.h"

#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

using Outcome = test::CliOutcome;

// Fixture for the element verbs: one catalogue folder shared by the whole suite, which tests only
// read, plus a fresh working folder per test.
class ElementVerbs : public ::testing::Test {
protected:
    // One program folder for the suite: the element and language packages
    // unpacked as the start-up does.
    static void SetUpTestSuite()
    {
        test::useBuiltLanguageTable(1);
        // Created once and freed in TearDownTestSuite, so every test sees the same unpacked
        // packages and none should write into them.
        folder = new test::TempDir;
        for (const char* package : {"ezxelem.zip", "ezxlang.zip"}) {
            ZipArchive zip(test::builtPackagesFolder() + "/" + package);
            // KeepFolders keeps the archives' inner folders, which the "sources/plus..." paths
            // printed by entries rely on. A failed extraction returns from the set-up, so any
            // later package in the list is not unpacked.
            ASSERT_TRUE(zip.extractAll(folder->path(), ZipArchive::Folders::KeepFolders))
                << package;
        }
    }
    static void TearDownTestSuite()
    {
        delete folder;
        // Reset so a later suite set-up never sees a freed folder.
        folder = nullptr;
    }

    Outcome run(QStringList args, bool withFolder = true)
    {
        // The option goes after the verb's own arguments. Pass false for runs that must work
        // without a catalogue or that name their own folder, such as help and "no catalogue".
        if (withFolder) args << "--program-folder" << folder->path();
        return test::runCli(args, work.path());
    }

    // Error lines of the program, without Qt's notes about the session.
    static QStringList errors(const Outcome& r)
    {
        QStringList lines;
        // SkipEmptyParts drops the piece after the final newline. "QStandardPaths:" notes come
        // from Qt, not the program, and would break the one-line rule.
        for (const QString& l : r.err.split('\n', Qt::SkipEmptyParts))
            if (!l.startsWith("QStandardPaths:")) lines << l;
        return lines;
    }

    QString newShield()
    {
        const QString path = work.file("Ecu.ptg");
        // An 840 x 1080 shield, the canvas that the centring checks of the insert test measure
        // against.
        auto d = DrawingCreator::create(Drawing::Kind::Shield, 840, 1080, "Ecu",
                                        work.path() + "/temp/", {});
        // EXPECT rather than ASSERT because the helper returns a value. On failure the path is
        // still returned and the following run fails instead.
        EXPECT_TRUE(d);
        // Both paths are set to the target before writing, so the file lands at Ecu.ptg.
        d->filePath = d->documentFile = path;
        EXPECT_TRUE(PtgWriter::write(*d, DisplayOptions(), true));
        return path;
    }

    static test::TempDir* folder;
    test::TempDir work;
};
// Out-of-class definition of the static pointer, null until SetUpTestSuite.
test::TempDir* ElementVerbs::folder = nullptr;

TEST_F(ElementVerbs, ElementsListsEveryFamilyInMessageOrder)
{
    const Outcome all = run({"elements"});
    ASSERT_EQ(all.code, 0) << all.err.toStdString();
    const QStringList lines = all.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 106);
    // Each line is a code from 1000 to 1300, a family letter from "pzemao" plus four characters, a
    // name, and a positive count, separated by tabs.
    const QRegularExpression shape(
        "^(1[0-2]\\d\\d|1300)\t[pzemao][A-Za-z0-9_]{4}\t[^\t]+\t[1-9]\\d*$");
    for (const QString& l : lines)
        EXPECT_TRUE(shape.match(l).hasMatch()) << l.toStdString();
    EXPECT_EQ(lines.first(), "1000\tp0001\tPer pale\t7");
    EXPECT_TRUE(lines.contains("1060\te0001\tBordure\t14"));

    // With family m and language 1, every name carries a " - " separator between its parts.
    const Outcome french = run({"elements", "--family", "m", "--language", "1"});
    ASSERT_EQ(french.code, 0);
    const QStringList charges = french.out.split('\n', Qt::SkipEmptyParts);
    for (const QString& l : charges) {
        EXPECT_TRUE(l.split('\t')[1].startsWith('m')) << l.toStdString();
        EXPECT_TRUE(l.split('\t')[2].contains(" - ")) << l.toStdString();
    }
    // fromUtf8 is needed because the expected name holds a non-ASCII letter.
    EXPECT_TRUE(charges.contains(QString::fromUtf8("1082\tm0015\tAstres - Étoile\t3")));
}

TEST_F(ElementVerbs, EntriesGivesArchivesAndSizes)
{
    struct Case {
        QStringList args;
        const char* display;
        const char* element;
        const char* firstEntry;
    };
    const Case cases[] = {
        {{"entries", "ecus"},
         "sources/plus_aff/ecus.zip",
         "sources/plus/ecus.zip",
         "ecus_001_Français ancien.gif\tFrançais ancien\t840 x 1080"},
        {{"entries", "positions"},
         "sources/plus_aff/positions.zip",
         "sources/plus/positions.zip",
         "posit001_Chef dextre.gif\tChef dextre\t840 x 1080"},
        {{"entries", "z0006"},
         "sources/plus_aff/ensemble/pieces/z0006.zip",
         "sources/plus/ensemble/pieces/z0006.zip",
         "z0006001_Droit.gif\tDroit\t840 x 1080"},
        {{"entries", "m0027", "--size", "1"},
         "sources/plus_aff/ensemble/meubles/m0027.zip",
         "sources/plus/ensemble/meubles_gt/m0027.zip",
         "m0027001_Debout.gif\tDebout\t"},
        {{"entries", "m0027", "--size", "4"},
         "sources/plus_aff/ensemble/meubles/m0027.zip",
         "sources/plus/ensemble/meubles_tt/m0027.zip",
         "m0027001_Debout.gif\tDebout\t"},
    };
    // Each case checks three lines: the display archive, the element archive chosen by --size, and
    // the start of the first entry.
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[0], QString("display: ") + c.display);
        EXPECT_EQ(lines[1], QString("element: ") + c.element);
        EXPECT_TRUE(lines[2].startsWith(QString::fromUtf8(c.firstEntry))) << lines[2].toStdString();
    }
    // A billet stands taller than wide, largest in size 1.
    const Outcome big = run({"entries", "m0027", "--size", "1"});
    const Outcome small = run({"entries", "m0027", "--size", "4"});
    // The two captures are width then height, taken from the end of the first entry line.
    const QRegularExpression size("\t(\\d+) x (\\d+)$");
    const auto bigSize = size.match(big.out.split('\n')[2]);
    const auto smallSize = size.match(small.out.split('\n')[2]);
    ASSERT_TRUE(bigSize.hasMatch() && smallSize.hasMatch());
    // Heights 600 at size 1 and 150 at size 4; a width under 600 shows the billet is taller than
    // wide.
    EXPECT_EQ(bigSize.captured(2).toInt(), 600);
    EXPECT_EQ(smallSize.captured(2).toInt(), 150);
    EXPECT_LT(bigSize.captured(1).toInt(), 600);
}

TEST_F(ElementVerbs, InsertAddsTheElementAsThePickingDoes)
{
    const QString in = newShield();
    const QString out = work.file("Sortie.ptg");
    // The first insertion goes to index 1 because image 0 holds the shield. A full-canvas piece
    // sits at 0, 0.
    const Outcome first = run({"insert", in, out, "z0006", "Droit"});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, "inserted: index 1, name \"Droit\", size 840 x 1080, position 0, 0\n");
    // Input and output are the same file. The entry is named by its archive file name, and the
    // printed name loses the prefix and the extension.
    const Outcome second =
        run({"insert", out, out, "m0015", QString::fromUtf8("m0015002_À six rais.gif")});
    ASSERT_EQ(second.code, 0) << second.err.toStdString();
    const QRegularExpression line("^inserted: index 2, name \"À six rais\", size (\\d+) x (\\d+), "
                                  "position (\\d+), (\\d+)\n$");
    const auto m = line.match(second.out);
    ASSERT_TRUE(m.hasMatch()) << second.out.toStdString();
    // Smaller pictures are centred with integer division: a width of 600 gives (840 - 600) / 2 =
    // 120.
    EXPECT_EQ(m.captured(3).toInt(), (840 - m.captured(1).toInt()) / 2);
    EXPECT_EQ(m.captured(4).toInt(), (1080 - m.captured(2).toInt()) / 2);
    const Outcome third = run({"insert", out, out, "z0006", "Droit"});
    // A repeated name gets " (1)" appended and the next index, 3.
    EXPECT_EQ(third.out, "inserted: index 3, name \"Droit (1)\", size 840 x 1080, position 0, 0\n");
    // A shield shape replaces image 0.
    const Outcome shield = run({"insert", out, out, "ecus", "Losange"});
    ASSERT_EQ(shield.code, 0) << shield.err.toStdString();
    // A shield shape replaces index 0, so the last index stays 3.
    EXPECT_EQ(shield.out, "inserted: index 0, name \"Losange\", size 840 x 1080, position 0, 0\n");

    test::TempDir temp;
    // Read back into its own temporary folder so the working files are not disturbed.
    const PtgReader::Result back = PtgReader::read(out, temp.path() + "/");
    ASSERT_TRUE(back.drawing);
    ASSERT_EQ(back.drawing->lastIndex(), 3);
    EXPECT_EQ(back.drawing->image(0).name, "Losange");
    EXPECT_EQ(back.drawing->image(1).origin, "in");
    // The cross is transparent outside (its red key), opaque on the cross.
    EXPECT_EQ(back.drawing->image(1).opacity.at(100, 100), 0);
    EXPECT_EQ(back.drawing->image(1).opacity.at(500, 420), 100);
}

TEST_F(ElementVerbs, SheetDrawsAContactSheet)
{
    // A family letter, a named archive and a single element each make one sheet.
    for (const char* what : {"p", "ecus", "m0018"}) {
        const QString png = work.file(QString("%1.png").arg(what));
        const Outcome r = run({"sheet", what, png});
        ASSERT_EQ(r.code, 0) << what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith("sheet: " + png + "\n")) << r.out.toStdString();
        const QImage sheet = QImageReader(png).read();
        ASSERT_FALSE(sheet.isNull()) << what;
        EXPECT_GE(sheet.width(), 1000);
        EXPECT_GT(sheet.height(), 200);
    }
    // The whole first charge set does not fit one picture: it goes on in
    // numbered pages, each written and named.
    const Outcome all = run({"sheet", "m", work.file("m.png")});
    ASSERT_EQ(all.code, 0) << all.err.toStdString();
    const QStringList pages = all.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(pages[1], "sheet: " + work.file("m-2.png"));
    for (const QString& page : pages)
        EXPECT_LE(QImageReader(page.mid(7)).size().height(), 12000) << page.toStdString();
}

TEST_F(ElementVerbs, HelpNamesEveryOptionApartFromItsText)
{
    for (const char* verb : {"elements", "entries", "insert", "sheet"}) {
        // Help is asked without a program folder, so it must not need the catalogue.
        const Outcome r = run({verb, "--help"}, false);
        ASSERT_EQ(r.code, 0) << verb;
        EXPECT_TRUE(r.out.startsWith(QString("Usage: qiro-cli %1 [OPTIONS]").arg(verb))) << verb;
        // simplified() collapses the padding between an option and its text, so layout changes do
        // not matter.
        EXPECT_TRUE(r.out.simplified().contains("--program-folder DIR The program folder"))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.simplified().contains("--language N Language of the names")) << verb;
    }
}

TEST_F(ElementVerbs, FailuresGiveOneLine)
{
    const QString in = newShield();
    struct Case {
        const char* what;
        QStringList args;
        int code;
        bool withFolder;
    };
    // Code 1 is a failure at run time, and 2 is refused usage such as a bad family, size or
    // language.
    const Case cases[] = {
        {"unknown element", {"entries", "z9999"}, 1, true},
        {"unknown entry", {"insert", in, work.file("o.ptg"), "z0006", "Nulle part"}, 1, true},
        {"missing drawing",
         {"insert", work.file("absent.ptg"), work.file("o.ptg"), "z0006", "Droit"},
         1,
         true},
        {"bad family", {"elements", "--family", "q"}, 2, true},
        {"bad size", {"entries", "m0001", "--size", "5"}, 2, true},
        {"bad language", {"elements", "--language", "9"}, 2, true},
        {"no catalogue",
         {"elements", "--program-folder", QDir::tempPath() + "/no-such-qiro-folder"},
         1,
         false},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args, c.withFolder);
        EXPECT_EQ(r.code, c.code) << c.what << ": " << r.err.toStdString();
        const QStringList lines = errors(r);
        ASSERT_EQ(lines.size(), 1) << c.what << ": " << r.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith("qiro-cli: ")) << c.what;
    }
    // None of the failing inserts may leave an output file behind.
    EXPECT_FALSE(QFileInfo(work.file("o.ptg")).exists());
}

} // namespace
