// Which entry of an element a blazon's charge takes.
#include "blazon/ElementFinder.h"

#include <gtest/gtest.h>

using namespace qiro::blazon;

namespace {

struct EntryCase {
    const char* what;
    QStringList entries; // as the keyword tables list them, in any order
    QStringList variants;
    QString expected;
    QStringList missing;
};

TEST(ElementFinder, BestEntryPrefersTheAttitudeThenTheUsualDrawing)
{
    // The scallop is the coquille's first entry; the whelk has a shorter
    // name but only "buccin" names it.
    const QStringList shells{"m1160003_buccin.gif", "m1160002_renversée.gif", "m1160001_en pal.gif",
                             "m1160004_buccin contourné.gif"};
    const QStringList horses{"m1134002_naissant contourné.gif", "m1134001_naissant.gif",
                             "m1134003_cheval passant.gif", "m1134005_cheval cabré.gif",
                             "m1134006_cheval cabré contourné.gif"};
    const EntryCase cases[] = {
        {"no attitude: the first entry", shells, {}, "m1160001_en pal.gif", {}},
        {"a word of one entry", shells, {"buccin"}, "m1160003_buccin.gif", {}},
        {"the attitude, then the fewest other words",
         horses,
         {"cabré"},
         "m1134005_cheval cabré.gif",
         {}},
        {"no entry shows the word: the first, not the shortest name",
         shells,
         {"ondé"},
         "m1160001_en pal.gif",
         {"ondé"}},
        {"an attitude no entry shows is missing",
         horses,
         {"courant"},
         "m1134001_naissant.gif",
         {"courant"}},
    };
    for (const EntryCase& c : cases) {
        QStringList missing;
        EXPECT_EQ(ElementFinder::bestEntry(c.entries, c.variants, &missing), c.expected) << c.what;
        EXPECT_EQ(missing, c.missing) << c.what;
    }
}

} // namespace
