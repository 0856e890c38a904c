// The element catalogue: codes and names from the language table, the
// archives of each family and size, the listing of present elements only.
#include "TestFiles.h"

#include "libraries/ElementCatalogue.h"
#include "shell/Paths.h"

#include "LanguageTable.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

// Each case gives parse one table line with message number 1000. A valid line splits into its
// first five characters as the code and everything after them as the name, and the message number
// is kept. "aXY_1x" yields code "aXY_1" and name "x", so the four characters after the family
// letter need not be digits.
TEST(ElementCatalogue, ParsesCodeAndName)
{
    struct Case {
        const char* text;
        bool valid;
        const char* code;
        const char* name;
    };
    const Case cases[] = {
        {"p0001Parti", true, "p0001", "Parti"},
        {"m0015Astres - Étoile", true, "m0015", "Astres - Étoile"},
        {"o0001 Couronne", true, "o0001", " Couronne"}, // the name is all from character 6 on
        {"aXY_1x", true, "aXY_1", "x"},
        {"p0001", false, "", ""}, // a code and no name
        {"", false, "", ""},
        {"x0001Autre chose", false, "", ""}, // no family
        {"P0001Parti", false, "", ""},       // the letters are lower case
    };
    for (const Case& c : cases) {
        const auto e = ElementCatalogue::parse(1000, QString::fromUtf8(c.text));
        ASSERT_EQ(e.has_value(), c.valid) << c.text;
        // An invalid case has no value to look into, so the loop moves on before dereferencing it.
        if (!e) continue;
        EXPECT_EQ(e->code, QString::fromUtf8(c.code)) << c.text;
        EXPECT_EQ(e->name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(e->message, 1000);
    }
}

// The category is the text before the first " - " and the sub-category is the text after it.
// "Animaux -Lion" lacks the space after the hyphen, so the whole name is the category and the
// sub-category is empty. " - Lion" gives an empty category.
TEST(ElementCatalogue, SplitsChargeNames)
{
    struct Case {
        const char* name;
        const char* category;
        const char* sub;
    };
    const Case cases[] = {
        {"Animaux - Lion", "Animaux", "Lion"},
        {"Croix - Pattée - fichée", "Croix", "Pattée - fichée"}, // at the first " - "
        {"Sans-tiret", "Sans-tiret", ""},
        {"Animaux -Lion", "Animaux -Lion", ""},
        {" - Lion", "", "Lion"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ElementCatalogue::category(QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.category));
        EXPECT_EQ(ElementCatalogue::subCategory(QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.sub));
    }
}

// The display archive depends only on the family letter and always lies under plus_aff. For "m"
// and "a", the element archive under plus picks its folder by size: 1 gt, 2 mt, 3 pt, 4 tt; size 5
// gives an empty path. Blurred "a" elements of size 1 or 2 take the "b" twin: "a0002", size 1,
// blurred gives meubles_gt/b0002.zip.
TEST(ElementCatalogue, ArchivePathsPerFamilyAndSize)
{
    const Paths paths("/pf");
    struct Case {
        const char* code;
        int size;
        bool blurred;
        const char* display;
        const char* element;
    };
    const Case cases[] = {
        {"p0001", 2, false, "/pf/sources/plus_aff/ensemble/partitions/p0001.zip",
         "/pf/sources/plus/ensemble/partitions/p0001.zip"},
        {"z0040", 1, true, "/pf/sources/plus_aff/ensemble/pieces/z0040.zip",
         "/pf/sources/plus/ensemble/pieces/z0040.zip"},
        {"e0003", 4, false, "/pf/sources/plus_aff/bordures/e0003.zip",
         "/pf/sources/plus/bordures/e0003.zip"},
        {"o0007", 3, false, "/pf/sources/plus_aff/ornements/o0007.zip",
         "/pf/sources/plus/ornements/o0007.zip"},
        {"m0015", 1, false, "/pf/sources/plus_aff/ensemble/meubles/m0015.zip",
         "/pf/sources/plus/ensemble/meubles_gt/m0015.zip"},
        {"m0015", 3, true, "/pf/sources/plus_aff/ensemble/meubles/m0015.zip",
         "/pf/sources/plus/ensemble/meubles_pt/m0015.zip"}, // blurred twins are for "a" only
        {"a0002", 2, false, "/pf/sources/plus_aff/ensemble/meubles/a0002.zip",
         "/pf/sources/plus/ensemble/meubles_mt/a0002.zip"},
        {"a0002", 1, true, "/pf/sources/plus_aff/ensemble/meubles/a0002.zip",
         "/pf/sources/plus/ensemble/meubles_gt/b0002.zip"},
        {"a0002", 2, true, "/pf/sources/plus_aff/ensemble/meubles/a0002.zip",
         "/pf/sources/plus/ensemble/meubles_mt/b0002.zip"},
        {"a0002", 3, true, "/pf/sources/plus_aff/ensemble/meubles/a0002.zip",
         "/pf/sources/plus/ensemble/meubles_pt/a0002.zip"}, // sizes 3 and 4 have no twin
        {"a0002", 4, true, "/pf/sources/plus_aff/ensemble/meubles/a0002.zip",
         "/pf/sources/plus/ensemble/meubles_tt/a0002.zip"},
        {"m0015", 5, false, "/pf/sources/plus_aff/ensemble/meubles/m0015.zip", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ElementCatalogue::displayArchive(paths, c.code), QString::fromUtf8(c.display))
            << c.code;
        EXPECT_EQ(ElementCatalogue::elementArchive(paths, c.code, c.size, c.blurred),
                  QString::fromUtf8(c.element))
            << c.code << " size " << c.size << " blurred " << c.blurred;
    }
    // For shields and positions, the flag chooses plus_aff when true and plus when false.
    EXPECT_EQ(ElementCatalogue::shieldsArchive(paths, false), "/pf/sources/plus/ecus.zip");
    EXPECT_EQ(ElementCatalogue::shieldsArchive(paths, true), "/pf/sources/plus_aff/ecus.zip");
    EXPECT_EQ(ElementCatalogue::positionsArchive(paths, false), "/pf/sources/plus/positions.zip");
    EXPECT_EQ(ElementCatalogue::positionsArchive(paths, true),
              "/pf/sources/plus_aff/positions.zip");
}

// The table is built so that a line's index equals its message number. The element lines then
// start at 1000 behind 1000 empty lines.
TEST(ElementCatalogue, ListsOnlyElementsWhoseDisplayArchiveExists)
{
    test::TempDir dir;
    const Paths paths(dir.path());
    // Lines 1000 to 1009: French ¤ English.
    QStringList lines;
    for (int n = 0; n < 1000; ++n)
        lines << QString();
    // Each line is French, then ¤, then English. A line without ¤, like a0001, is expected to show
    // the same name in both languages.
    lines << QString::fromUtf8("p0001Parti\u00a4p0001Per pale") // 1000, present
          << QString::fromUtf8("p0002Coupé\u00a4p0002Per fess") // 1001, archive missing
          << QString::fromUtf8("m0001Croix - Alésée\u00a4m0001Crosses - Couped") // present
          << QString::fromUtf8("x0001Pas un élément")                            // no family
          << QString::fromUtf8("a0001Animaux - Lion") // same in every language
          << QString::fromUtf8("o0001Heaume");        // archive missing
    LanguageTable table;
    table.setLines(lines);
    // Only these codes get a display archive file. Its "PK" content merely makes the file exist.
    // Any code whose displayArchive path is empty is skipped.
    for (const char* code : {"p0001", "m0001", "a0001", "x0001"}) {
        const QString archive = ElementCatalogue::displayArchive(paths, code);
        if (archive.isEmpty()) continue;
        QDir().mkpath(QFileInfo(archive).path());
        ASSERT_TRUE(test::writeAll(archive, "PK"));
    }
    ElementCatalogue catalogue;
    // The same catalogue is built again for language 2. The size checks of 1 prove that build
    // replaces the earlier entries rather than adding to them.
    for (int language : {1, 2}) {
        table.setLanguage(language);
        catalogue.build(table, paths);
        ASSERT_EQ(catalogue.family('p').size(), 1);
        EXPECT_EQ(catalogue.family('p')[0].code, "p0001");
        EXPECT_EQ(catalogue.family('p')[0].message, 1000);
        EXPECT_EQ(catalogue.family('p')[0].name, language == 1 ? "Parti" : "Per pale");
        ASSERT_EQ(catalogue.family('m').size(), 1);
        EXPECT_EQ(catalogue.family('m')[0].name, language == 1 ? QString::fromUtf8("Croix - Alésée")
                                                               : QString("Crosses - Couped"));
        ASSERT_EQ(catalogue.family('a').size(), 1);
        EXPECT_EQ(catalogue.family('a')[0].name, "Animaux - Lion");
        EXPECT_TRUE(catalogue.family('o').isEmpty());
        EXPECT_TRUE(catalogue.family('z').isEmpty());
        EXPECT_TRUE(catalogue.family('x').isEmpty());
        // find returns the address of the element held in its family list. For p0002, whose
        // archive was never written, it returns nullptr.
        EXPECT_EQ(catalogue.find("a0001"), &catalogue.family('a')[0]);
        EXPECT_EQ(catalogue.find("p0002"), nullptr);
    }
}

} // namespace
