// The names of the catalogue's entries in the interface languages: read from
// the scrambled table the element package ships, looked up by the entry's
// archive name, with the French hint whenever the table has no name.
#include "TestFiles.h"

#include "libraries/EntryNames.h"
#include "shell/Paths.h"

#include "Scrambler.h"
#include "TextFile.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

const QString kSep = QString(QChar(0xa4));

QStringList table()
{
    return {
        QStringList{"arrach\u00e9e", "erased", "strappata", "abgerissen", "arrancada", "uitgerukt",
                    "arrancada", "arrancada"}
            .join(kSep),
        QStringList{"C\u0153ur", "Heart", "Cuore", "Herz", "Coraz\u00f3n", "Hart",
                    "Cora\u00e7\u00e3o", "Cora\u00e7\u00e3o"}
            .join(kSep),
        QStringList{"posit:C\u0153ur", "Fess point", "Cuore", "Herzstelle", "Centro del escudo",
                    "Hartpunt", "Cora\u00e7\u00e3o", "Cora\u00e7\u00e3o"}
            .join(kSep),
        // Fewer fields: a language beyond the last takes the last.
        QStringList{"Tau", "Tau", "Antoniuskreuz"}.join(kSep),
    };
}

TEST(EntryNames, ShowsTheNameOfTheLanguageAndTheHintWhenItHasNone)
{
    EntryNames names;
    names.setLines(table());
    struct Case {
        const char* entry;
        int language;
        QString shown;
    };
    const Case cases[] = {
        {"a0101004_arrach\u00e9e.gif", 2, "erased"},
        {"a0101004_arrach\u00e9e.gif", 4, "abgerissen"},
        {"a0101004_arrach\u00e9e.gif", 8, "arrancada"},
        {"a0101004_arrach\u00e9e.gif", 1, "arrach\u00e9e"}, // French: the hint
        {"m0032001_C\u0153ur.gif", 2, "Heart"},
        {"posit006_C\u0153ur.gif", 2, "Fess point"}, // the positions' own name
        {"posit006_C\u0153ur.gif", 4, "Herzstelle"},
        {"m0011001_Tau.gif", 3, "Antoniuskreuz"},
        {"m0011001_Tau.gif", 8, "Antoniuskreuz"},
        {"m0011002_Tau fich\u00e9.gif", 2, "Tau fich\u00e9"}, // unknown: the hint
        {"a0101009_licorne.gif", 5, "licorne"},
        {"short.gif", 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names.shown(QString::fromUtf8(c.entry), c.language), c.shown)
            << c.entry << " in " << c.language;
}

TEST(EntryNames, TheInstalledTableIsReadFromTheElementPackagesFolder)
{
    test::TempDir dir;
    const Paths paths(dir.path());
    // No table: every entry shows its hint.
    EXPECT_EQ(EntryNames::installed(paths).shown("a0101004_arrach\u00e9e.gif", 2), "arrach\u00e9e");
    QDir().mkpath(paths.plus());
    QStringList scrambled;
    for (const QString& l : table())
        scrambled << Scrambler::scramble(l);
    ASSERT_TRUE(TextFile::writeLines(paths.plus() + EntryNames::kFile, scrambled));
    const EntryNames& installed = EntryNames::installed(paths);
    EXPECT_EQ(installed.size(), 4);
    EXPECT_EQ(installed.shown("a0101004_arrach\u00e9e.gif", 6), "uitgerukt");
    EXPECT_EQ(installed.shown("posit006_C\u0153ur.gif", 5), "Centro del escudo");

    EntryNames missing;
    EXPECT_FALSE(missing.load(dir.file("none.txt")));
    EXPECT_EQ(missing.size(), 0);
}

} // namespace
