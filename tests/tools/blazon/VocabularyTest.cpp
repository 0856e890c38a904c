// The blazon keywords the generator draws from the catalogue's names, and
// the delivered keyword files.
#include "Vocabulary.h"
#include "TestFiles.h"

#include "libraries/BlazonAnalysis.h"
#include "libraries/KeywordTables.h"

#include "Fields.h"
#include "LanguageTable.h"
#include "ZipArchive.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::blazon;

namespace {

// Joins a keyword to one of its forms in the pairs, and a keyword to its references in the links,
// so the expected lines below follow whatever Fields::kSeparator is.
const QString kSep = QString(Fields::kSeparator);

// One case of keywordsOf: name only labels the generated test, family is the first letter of a
// catalogue code, and french is decoded from UTF-8 before the call.
struct NameCase {
    const char* name;
    char family;
    const char* french;
    QStringList keywords;
};

// Each NameCase becomes its own test, named after NameCase::name by the lambda at the end of the
// instantiation.
class Keywords : public testing::TestWithParam<NameCase> {};

TEST_P(Keywords, OfAName)
{
    // The lists are compared in order, so the cases also fix the order: "Croix - De Malte" gives
    // "malte" before "croix", with the words after " - " first and the category word last.
    EXPECT_EQ(keywordsOf(QLatin1Char(GetParam().family), QString::fromUtf8(GetParam().french)),
              GetParam().keywords);
}

// A one-word category is kept and made singular ("Animaux" gives "animal", "Oiseaux" gives
// "oiseau"), while "Figures géométriques", a longer category, adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Keywords,
    testing::Values(
        NameCase{"Plain", 'z', "Chef", {"chef"}},
        NameCase{"PluralBecomesSingular", 'z', "Burelles", {"burelle"}},
        NameCase{"StopWordsDropped",
                 'z',
                 "Fasce accompagnée de cotices",
                 {"fasce", "accompagné", "cotice"}},
        NameCase{"RemarkDropped", 'z', "Chaussé (pièce)", {"chaussé"}},
        NameCase{"FeminineBecomesMasculine", 'e', "Bordure engrêlée", {"bordure", "engrêlé"}},
        NameCase{"ChargeOneWordCategory", 'm', "Croix - De Malte", {"malte", "croix"}},
        NameCase{"ChargeLongCategoryLeftOut", 'm', "Figures géométriques - Besant", {"besant"}},
        NameCase{"ApostropheSplits", 'm', "Animaux - Tête d'ours", {"tête", "ours", "animal"}},
        NameCase{"HyphenKept", 'z', "Franc-quartier", {"franc-quartier"}},
        NameCase{"EauxAndAux", 'a', "Oiseaux - Corbeaux", {"corbeau", "oiseau"}},
        NameCase{"EndingInXKept", 'a', "Outils - Faux", {"faux", "outil"}}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(Vocabulary, FormsHoldPluralsFeminineAndUnaccentedWords)
{
    // formsOf expands a keyword into every written form it matches. "pal" gains both "paux" and
    // "pals", while "croix", which ends in x, gets no plural.
    EXPECT_EQ(formsOf("lion"), QStringList({"lion", "lions"}));
    EXPECT_EQ(formsOf("croix"), QStringList({"croix"}));
    EXPECT_EQ(formsOf("pal"), QStringList({"pal", "paux", "pals"}));
    EXPECT_EQ(formsOf("oiseau"), QStringList({"oiseau", "oiseaux"}));
    // An accented word lists its own eight masculine, feminine and plural forms first, then the
    // same forms without accents.
    EXPECT_EQ(formsOf(QString::fromUtf8("engrêlé")),
              QString::fromUtf8("engrêlé engrêlés engrêlée engrêlées engrele engreles engrelee "
                                "engrelees")
                  .split(' '));
    // unaccented keeps case and turns the ligature into two letters, so "Cœur" becomes "Coeur".
    EXPECT_EQ(unaccented(QString::fromUtf8("Cœur Éléphant Âne")), "Coeur Elephant Ane");
}

TEST(Vocabulary, FormsBelongToOneKeywordAndLinksListEveryEntry)
{
    // "Bande" and "Bandé" share their unaccented text, and "Croix" is the name of both a charge
    // and a piece. This lets the test check how build settles a form claimed by two keywords, and
    // how one keyword gathers the entries of several elements.
    const QList<CatalogueItem> catalogue = {
        {"z0004", "Bande", {"z0004001_Bande.gif", "z0004002_Bande ondée.gif"}},
        {"p0019", QString::fromUtf8("Bandé"), {"p0019001_De six.gif"}},
        {"m0001", "Croix - Alésée", {"m0001001_Croix.gif"}},
        {"z0006", "Croix", {"z0006001_Croix.gif"}},
    };
    // Tinctures come with their extra forms: "or" has none, and "hermine" adds "herminé" on top of
    // its generated forms.
    const Files files = build(catalogue, {{"or", {}}, {"hermine", {QString::fromUtf8("herminé")}}});
    // "bande" (the unaccented "bandé") stays with the keyword that writes it.
    EXPECT_TRUE(files.pairs.contains("bande" + kSep + "bande"));
    EXPECT_FALSE(files.pairs.contains(QString::fromUtf8("bandé") + kSep + "bande"));
    // "bandé" keeps the forms that no other keyword claims, such as its unaccented feminine
    // "bandee".
    EXPECT_TRUE(files.pairs.contains(QString::fromUtf8("bandé") + kSep + "bandee"));
    EXPECT_TRUE(files.pairs.contains("hermine" + kSep + "hermine"));
    EXPECT_TRUE(files.pairs.contains("hermine" + kSep + "hermines"));
    EXPECT_TRUE(files.pairs.contains("hermine" + kSep + QString::fromUtf8("herminé")));
    EXPECT_TRUE(files.pairs.contains("or" + kSep + "or"));
    // Any remark build made is printed when the check fails.
    EXPECT_TRUE(files.notes.isEmpty()) << files.notes.join('\n').toStdString();
    // Every form once.
    QSet<QString> forms;
    // std::exchange hands back the set as it was before this form is added, so contains() asks
    // whether an earlier pair already held it. Case-folding also counts forms that differ only in
    // case as duplicates.
    for (const QString& p : files.pairs)
        EXPECT_FALSE(std::exchange(forms, forms + QSet<QString>{p.section(kSep, 1).toCaseFolded()})
                         .contains(p.section(kSep, 1).toCaseFolded()))
            << p.toStdString();
    // A link line is a keyword, the separator, then one reference per entry: "1", the family
    // folder (meubles for m, pieces for z, partitions for p), the code, the entry and a closing
    // "$". "croix" gathers the m0001 entry and the z0006 entry on one line.
    EXPECT_EQ(files.links, QStringList({"alésé" + kSep + "1meubles\\m0001\\m0001001_Croix.gif$",
                                        "bande" + kSep + "1pieces\\z0004\\z0004001_Bande.gif$" +
                                            "1pieces\\z0004\\z0004002_Bande ondée.gif$",
                                        QString::fromUtf8("bandé") + kSep +
                                            "1partitions\\p0019\\p0019001_De six.gif$",
                                        "croix" + kSep + "1meubles\\m0001\\m0001001_Croix.gif$" +
                                            "1pieces\\z0006\\z0006001_Croix.gif$"}));
    // What the generator writes, the designer reads back item by item.
    KeywordTables tables;
    // The generated links go back through KeywordTables, which the designer uses, so the writer
    // and the reader must agree on the format.
    tables.setWordLinks(files.links);
    const auto items = KeywordTables::items(*tables.referencesOf("croix"));
    ASSERT_EQ(items.size(), 2);
    // Item 1 is the pieces entry, the second reference on the "croix" line.
    EXPECT_EQ(items[1].code, "z0006");
    EXPECT_EQ(items[1].entry, "z0006001_Croix.gif");
}

TEST(Vocabulary, EntryKeywordsLinkTheirEntryAlone)
{
    // An alérion among the eagles, found by its own word; a word the
    // element's name gives already adds no second link.
    const QList<CatalogueItem> catalogue = {
        {"m1141",
         "Oiseaux - Aigle",
         {"m1141001_éployée.gif", "m1141002_alérion.gif", "m1141003_alérion contourné.gif"},
         {{}, {QString::fromUtf8("Alérions")}, {QString::fromUtf8("alérion"), "aigle"}}},
    };
    // No tinctures are given, so every pair and link comes from the catalogue alone.
    const Files files = build(catalogue, {});
    // The prefix that every reference to element m1141 shares: family folder, code, and the code
    // part of the entry name.
    const QString base = "1meubles\\m1141\\m1141";
    // The fourth field gives each entry its own words. "Alérions" on the second entry and
    // "alérion" on the third merge into one keyword that links only those two entries.
    EXPECT_TRUE(files.links.contains(QString::fromUtf8("alérion") + kSep + base +
                                     "002_alérion.gif$" + base + "003_alérion contourné.gif$"))
        << files.links.join('\n').toStdString();
    // The element's name already links "aigle" to all three entries, so the third entry's own
    // "aigle" adds no reference.
    EXPECT_TRUE(files.links.contains("aigle" + kSep + base + "001_éployée.gif$" + base +
                                     "002_alérion.gif$" + base + "003_alérion contourné.gif$"))
        << files.links.join('\n').toStdString();
    EXPECT_TRUE(files.pairs.contains(QString::fromUtf8("alérion") + kSep + "alerions"));
}

TEST(Vocabulary, BadTincturesSourceIsRefused)
{
    test::TempDir dir;
    QList<Tincture> out;
    QString error;
    // The source format: "#" lines are comments, lines end in CRLF, and a tincture may be followed
    // by a tab and its extra forms separated by spaces.
    ASSERT_TRUE(test::writeAll(dir.file("t.txt"), "# c\r\nor\r\nvair\tvairé vairs\r\n"));
    ASSERT_TRUE(readTinctures(dir.file("t.txt"), out, &error)) << error.toStdString();
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[1].extraForms, QStringList({QString::fromUtf8("vairé"), "vairs"}));
    // A name with a space, a second tab, or an apostrophe each make readTinctures return false.
    for (const char* bad : {"two words\r\n", "a\tb\tc\r\n", "d'or\r\n"}) {
        ASSERT_TRUE(test::writeAll(dir.file("b.txt"), bad));
        EXPECT_FALSE(readTinctures(dir.file("b.txt"), out, &error)) << bad;
    }
}

// The delivered files: every element of the catalogue is reached by a
// keyword, and every reference names an entry of its display archive.
TEST(DeliveredKeywords, ReachEveryElementOfTheCatalogue)
{
    test::TempDir folder;
    // The keyword files, the display archives and the language table come from three packages.
    // Extracting them into one folder with their paths kept puts all of them under sources/.
    for (const char* package : {"ezxelem.zip", "ezxblaz.zip", "ezxlang.zip"}) {
        ZipArchive zip(test::builtPackagesFolder() + "/" + package);
        ASSERT_TRUE(zip.extractAll(folder.path(), ZipArchive::Folders::KeepFolders)) << package;
    }
    // Both files are stored scrambled; an empty optional marks a read failure, which the next
    // check stops on.
    const auto pairs = KeywordTables::readScrambled(folder.file("sources/Clefmots.txt"));
    const auto links = KeywordTables::readScrambled(folder.file("sources/Indexlien.txt"));
    ASSERT_TRUE(pairs && links);
    KeywordTables tables;
    tables.setPairs(*pairs);
    tables.setWordLinks(*links);
    QSet<QString> linked;
    // Collects each referenced code. Every reference must also name an entry in the display
    // archive of its family: m, a and b share meubles, p uses partitions, z pieces, e bordures,
    // and any other letter ornements.
    for (const QString& refs : tables.references())
        for (const KeywordItem& item : KeywordTables::items(refs)) {
            linked.insert(item.code);
            ZipArchive display(folder.path() + "/sources/plus_aff/" +
                               (QString("mab").contains(item.code[0]) ? "ensemble/meubles/"
                                : item.code[0] == 'p'                 ? "ensemble/partitions/"
                                : item.code[0] == 'z'                 ? "ensemble/pieces/"
                                : item.code[0] == 'e'                 ? "bordures/"
                                                                      : "ornements/") +
                               item.code + ".zip");
            EXPECT_TRUE(display.read(item.entry)) << item.entry.toStdString();
        }
    LanguageTable table;
    ASSERT_TRUE(table.load(folder.file("sources/QALLangues.txt")));
    int elements = 0;
    // The French text (language 1) of each message from 1000 to 1300 that describes an element
    // starts with its five-character code. Shorter texts are skipped.
    for (int m = 1000; m <= 1300; ++m) {
        const QString code = table.messageIn(m, 1).left(5);
        if (code.size() < 5) continue;
        ++elements;
        EXPECT_TRUE(linked.contains(code)) << code.toStdString();
    }
    // Stops the loop from passing with nothing checked, as it would if the table held no element
    // messages.
    EXPECT_GT(elements, 250);
    // Every keyword with elements has at least its own form.
    for (const QString& k : tables.linkKeywords())
        EXPECT_EQ(tables.keywordOf(k), k) << k.toStdString();
    // links picks out the linked keywords of a whole blazon: "d'azur" splits at the apostrophe,
    // "merlettes" comes back as "merlette", and the expected list is compared in this order.
    EXPECT_EQ(BlazonAnalysis::links(QString::fromUtf8("Écartelé d'azur et de vair, au chef "
                                                      "d'argent chargé de trois merlettes"),
                                    tables),
              QString::fromUtf8("argent azur chef merlette vair écartelé").split(' '));
}

} // namespace
