/*
 * Tests BlazonParser's reading of French and English blazons, mostly through the lines of
 * describe() joined by " | ". A parameterised table takes each construction of the grammar
 * (fields, partitions, semés, ordinaries, charges, quarterings, nested parts) to its exact lines
 * and requires no word to be left unplaced. Other tests look at what the lines do not show:
 * attitudes, details, arrangements and lines of partition. Others check that unknown or misplaced
 * words are reported while the rest is still read, that texts past BlazonLimits are refused with
 * nothing kept, and how words are counted.
 */
#include "blazon/BlazonParser.h"

#include <gtest/gtest.h>

using namespace qiro::blazon;

namespace {

// One construction: the blazon in UTF-8 and the joined lines it must give.
struct GrammarCase {
    const char* blazon;
    const char* understood; // the lines of describe(), joined by " | "
};

// Reads the blazon and returns its describe() lines joined by " | ". When unknown is not null, it
// also receives the words the parser could not place; when it is null, they are dropped.
QString understood(const QString& blazon, QStringList* unknown = nullptr)
{
    const BlazonReading r = BlazonParser().read(blazon);
    if (unknown) *unknown = r.unknown;
    return BlazonParser::describe(r.arms).join(QStringLiteral(" | "));
}

// Runs ReadsTheConstruction once for each GrammarCase in the instantiation below.
class Grammar : public ::testing::TestWithParam<GrammarCase> {};

// Both checks are needed, because a blazon can give the right lines while still leaving words
// unplaced.
TEST_P(Grammar, ReadsTheConstruction)
{
    QStringList unknown;
    EXPECT_EQ(understood(QString::fromUtf8(GetParam().blazon), &unknown).toStdString(),
              GetParam().understood);
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(' ').toStdString();
}

// Each construction of a blazon, in French then in English.
INSTANTIATE_TEST_SUITE_P(
    BlazonParser, Grammar,
    ::testing::Values(
        // Plain fields, elisions, furs.
        GrammarCase{"D'or", "field or"}, GrammarCase{"De gueules plain", "field gueules"},
        GrammarCase{"D'hermine", "field hermine"}, GrammarCase{"Vair", "field vair"},
        GrammarCase{"Ermine", "field hermine"}, GrammarCase{"Azure", "field azur"},
        // Partitions with their tinctures in order, lines of partition.
        GrammarCase{"Parti d'or et d'azur", "field parti or azur"},
        GrammarCase{"Coupé de gueules et d'argent", "field coupé gueules argent"},
        GrammarCase{"Per pale gules and or", "field parti gueules or"},
        GrammarCase{"Tiercé en fasce d'azur, d'or et de gueules",
                    "field tiercé en fasce azur or gueules"},
        GrammarCase{"Échiqueté d'argent et de sable", "field échiqueté argent sable"},
        GrammarCase{"Losangé d'or et de gueules", "field losangé or gueules"},
        GrammarCase{"Écartelé d'or et de gueules", "field écartelé or gueules"},
        GrammarCase{"Quarterly or and gules", "field écartelé or gueules"},
        // Semés.
        GrammarCase{"D'azur semé de fleurs de lys d'or", "field semé de fleur de lys azur or"},
        GrammarCase{"Azure semy of fleurs-de-lis or", "field semé de fleur de lys azur or"},
        // Ordinaries and their lines; the chief and the bordure.
        GrammarCase{"D'or à la fasce de gueules", "field or | ordinary fasce gueules"},
        GrammarCase{"D'argent à la bande ondée d'azur", "field argent | ordinary bande ondée azur"},
        GrammarCase{"Or, a fess wavy azure", "field or | ordinary fasce ondée azur"},
        GrammarCase{"D'azur au chef d'or", "field azur | ordinary chef or"},
        GrammarCase{"De gueules à la bordure engrêlée d'or",
                    "field gueules | ordinary bordure engrêlée or"},
        GrammarCase{"D'argent à deux fasces de gueules",
                    "field argent | ordinary fasce gueules | ordinary fasce gueules"},
        // Charges: number, elision, agreement, attitude, English forms.
        GrammarCase{"D'azur à trois fleurs de lys d'or", "field azur | charge 3 fleur de lys or"},
        GrammarCase{"Azure, three fleurs-de-lis or", "field azur | charge 3 fleur de lys or"},
        GrammarCase{"De gueules au lion d'or", "field gueules | charge 1 lion or"},
        GrammarCase{"D'or à l'aigle éployée de sable", "field or | charge 1 aigle éployée sable"},
        GrammarCase{"Or, an eagle displayed sable", "field or | charge 1 aigle éployée sable"},
        GrammarCase{"Gules, a lion rampant or", "field gueules | charge 1 lion rampant or"},
        GrammarCase{"De gueules à deux léopards d'or l'un sur l'autre",
                    "field gueules | charge 2 léopard or"},
        GrammarCase{"Gules, three lions passant guardant in pale or",
                    "field gueules | charge 3 léopard or"},
        GrammarCase{"D'azur à une étoile et un croissant d'argent",
                    "field azur | charge 1 étoile argent | charge 1 croissant argent"},
        // "chargé de", "accompagné de", "on", "between".
        GrammarCase{"D'azur à la fasce d'or chargée de trois étoiles de gueules",
                    "field azur | ordinary fasce or | charge 3 étoile gueules on fasce"},
        GrammarCase{"Argent, on a chief gules three mullets or",
                    "field argent | ordinary chef gueules | charge 3 étoile or on chef"},
        GrammarCase{"D'or au chevron de gueules accompagné de trois roses de même",
                    "field or | ordinary chevron gueules | charge 3 rose gueules"},
        GrammarCase{"Argent, a chevron gules between three roses gules",
                    "field argent | ordinary chevron gueules | charge 3 rose gueules"},
        GrammarCase{"D'azur au chef d'or chargé d'un lion issant de gueules",
                    "field azur | ordinary chef or | charge 1 lion issant gueules on chef"},
        // Details: "armé et lampassé de …".
        GrammarCase{"D'or au lion de sable, armé et lampassé de gueules",
                    "field or | charge 1 lion sable"},
        GrammarCase{"Or, a lion rampant sable armed and langued gules",
                    "field or | charge 1 lion rampant sable"},
        // Quarterings with numbered quarters.
        GrammarCase{"Écartelé : aux 1 et 4 d'azur à trois fleurs de lys d'or ; aux 2 et 3 de "
                    "gueules au lion d'or",
                    "field écartelé | quarter 1 | field azur | charge 3 fleur de lys or | "
                    "quarter 2 | field gueules | charge 1 lion or | quarter 3 | field gueules | "
                    "charge 1 lion or | quarter 4 | field azur | charge 3 fleur de lys or"},
        GrammarCase{"Quarterly, 1st and 4th or, 2nd and 3rd gules",
                    "field écartelé | quarter 1 | field or | quarter 2 | field gueules | "
                    "quarter 3 | field gueules | quarter 4 | field or"},
        GrammarCase{"Écartelé, au 1 d'or, au 2 d'azur, au 3 de gueules, au 4 d'argent",
                    "field écartelé | quarter 1 | field or | quarter 2 | field azur | quarter 3 | "
                    "field gueules | quarter 4 | field argent"},
        // Every partition takes its parts' contents, nested parts their own.
        GrammarCase{"Parti : au 1 d'or au lion de sable, au 2 d'argent à la fasce de gueules",
                    "field parti | part 1 | field or | charge 1 lion sable | part 2 | "
                    "field argent | ordinary fasce gueules"},
        GrammarCase{"Coupé : au 1 d'azur à l'étoile d'or, au 2 de gueules au croissant d'argent",
                    "field coupé | part 1 | field azur | charge 1 étoile or | part 2 | "
                    "field gueules | charge 1 croissant argent"},
        GrammarCase{"Per fess, in the first azure a mullet or, in the second gules a crescent "
                    "argent",
                    "field coupé | part 1 | field azur | charge 1 étoile or | part 2 | "
                    "field gueules | charge 1 croissant argent"},
        GrammarCase{"Tranché : au 1 d'or, au 2 de sinople à la rose d'argent",
                    "field tranché | part 1 | field or | part 2 | field sinople | "
                    "charge 1 rose argent"},
        GrammarCase{"Écartelé : au 1 parti, au 1 d'or, au 2 de gueules ; au 2 d'azur ; au 3 "
                    "d'argent ; au 4 de sable",
                    "field écartelé | quarter 1 | field parti | part 1.1 | field or | part 1.2 | "
                    "field gueules | quarter 2 | field azur | quarter 3 | field argent | "
                    "quarter 4 | field sable"},
        GrammarCase{"Écartelé : aux 1 et 4 d'or ; aux 2 et 3 de gueules ; sur le tout d'azur à "
                    "la fleur de lys d'or",
                    "field écartelé | quarter 1 | field or | quarter 2 | field gueules | "
                    "quarter 3 | field gueules | quarter 4 | field or | overall | field azur | "
                    "charge 1 fleur de lys or"},
        GrammarCase{"Parti : au 1 d'or, au 2 d'azur ; à la bande de gueules brochant sur le tout",
                    "field parti | part 1 | field or | part 2 | field azur | "
                    "ordinary bande gueules brochant"},
        // Counts said by the words, pieces by "of six".
        GrammarCase{"De gueules aux léopards d'or l'un sur l'autre",
                    "field gueules | charge 2 léopard or"},
        GrammarCase{"Barry of six argent and azure", "field fascé argent azur"},
        GrammarCase{"Or, three torteaux", "field or | charge 3 tourteau gueules"},
        GrammarCase{"Or, three bezants", "field or | charge 3 besant or"},
        // Lines and attitudes in the names, agreed with the piece.
        GrammarCase{"Parti emmanché d'or et de gueules", "field parti emmanché or gueules"},
        GrammarCase{"Coupé ondé d'azur et d'argent", "field coupé ondé azur argent"},
        GrammarCase{"Argent, a cross engrailed sable",
                    "field argent | ordinary croix engrêlée sable"},
        GrammarCase{"D'argent à trois têtes de loup arrachées de sable",
                    "field argent | charge 3 tête de loup arrachée sable"},
        GrammarCase{"Or, an eagle displayed double-headed sable",
                    "field or | charge 1 aigle éployée bicéphale sable"},
        GrammarCase{"Parti d'or et d'azur au lion de l'un en l'autre",
                    "field parti or azur | charge 1 lion contre-changé"}));

// The parts of the description the lines do not show.
TEST(BlazonParser, KeepsAttitudesDetailsArrangementsAndLines)
{
    // "couronné" comes after the details but is still added to the attitude. The single tincture
    // "d'azur" is given to both "armé" and "lampassé".
    const BlazonReading r = BlazonParser().read(
        QStringLiteral("D'or au lion rampant de gueules, armé et lampassé d'azur, couronné"));
    // An undivided shield is read as exactly one entry in quarters.
    ASSERT_EQ(r.arms.quarters.size(), 1);
    // value(0) gives a default ChargeGroup when there is no charge, so a misreading fails on the
    // fields below instead of indexing past the end.
    const ChargeGroup& lion = r.arms.quarters[0].charges.value(0);
    EXPECT_EQ(lion.attitude, QStringLiteral("rampant couronné"));
    EXPECT_EQ(lion.details, (QList<Detail>{{QStringLiteral("armé"), QStringLiteral("azur")},
                                           {QStringLiteral("lampassé"), QStringLiteral("azur")}}));
    EXPECT_TRUE(r.complete());

    // The spelled-out counts "deux … une" must come back as digits in the arrangement, and the
    // feminine "ondée" must be stored as the line "ondé".
    const BlazonReading a = BlazonParser().read(QStringLiteral(
        "D'azur à la fasce ondée d'argent, accompagnée de trois étoiles d'or, deux en chef et "
        "une en pointe"));
    const Shield& s = a.arms.quarters[0];
    EXPECT_EQ(s.ordinaries.value(0).line, QStringLiteral("ondé"));
    EXPECT_TRUE(s.charges.value(0).accompanying);
    EXPECT_EQ(s.charges.value(0).arrangement, QStringLiteral("2 en chef et 1 en pointe"));
    EXPECT_TRUE(a.complete()) << a.unknown.join(' ').toStdString();

    // An empty expected arrangement, as for "deux bars adossés", means the word is placed
    // elsewhere and not kept as an arrangement. The English "in pale" must come back as the French
    // "en pal".
    struct Case {
        const char* blazon;
        const char* arrangement;
    };
    for (const Case& c : {Case{"D'or à trois tourteaux de gueules, 2 et 1", "2 et 1"},
                          Case{"D'azur à deux bars adossés d'or", ""},
                          Case{"D'argent à six roses de gueules, 3, 2 et 1", "3, 2 et 1"},
                          Case{"D'or à huit merlettes de sable en orle", "en orle"},
                          Case{"De gueules à trois besants d'or rangés en bande", "en bande"},
                          Case{"Or, three roundels gules in pale", "en pal"},
                          Case{"D'azur à trois étoiles d'or en chef", "en chef"}}) {
        const BlazonReading x = BlazonParser().read(QString::fromUtf8(c.blazon));
        // quarters[0] is indexed directly, relying on every reading here having at least one
        // shield.
        EXPECT_EQ(x.arms.quarters[0].charges.value(0).arrangement.toStdString(), c.arrangement)
            << c.blazon;
        EXPECT_TRUE(x.complete()) << c.blazon << ": " << x.unknown.join(' ').toStdString();
    }
}

// A blazon, the unknown words it must report joined by spaces, and the lines still read from the
// rest.
struct UnknownCase {
    const char* blazon;
    const char* unknown; // joined by " "
    const char* understood;
};

// Runs AreReportedInOrder once for each UnknownCase in the instantiation below.
class UnknownWords : public ::testing::TestWithParam<UnknownCase> {};

// Words not known, and known words with no place, are reported as typed;
// the rest is still read.
TEST_P(UnknownWords, AreReportedInOrder)
{
    QStringList unknown;
    const QString got = understood(QString::fromUtf8(GetParam().blazon), &unknown);
    // Joining with single spaces means the order of the reported words is checked, not just which
    // words they are.
    EXPECT_EQ(unknown.join(' ').toStdString(), GetParam().unknown);
    EXPECT_EQ(got.toStdString(), GetParam().understood);
}

// The cases cover several situations: a tincture after an unknown charge ("wyvern d'or") is
// reported with it; an unknown word among known charges drops only that word; "chargé" with no
// piece to charge, and a second tincture on a finished ordinary, are reported as unplaced. An
// empty text still gives the single line "field".
INSTANTIATE_TEST_SUITE_P(
    BlazonParser, UnknownWords,
    ::testing::Values(UnknownCase{"D'azur au wyvern d'or", "wyvern d'or", "field azur"},
                      UnknownCase{"De gueules à trois zorglubs et un lion d'or", "zorglubs",
                                  "field gueules | charge 1 lion or"},
                      UnknownCase{"D'or, chargé d'azur", "chargé azur", "field or"},
                      UnknownCase{"D'or à la fasce de gueules d'azur", "azur",
                                  "field or | ordinary fasce gueules"},
                      UnknownCase{"Azure, a lion or blorp", "blorp",
                                  "field azur | charge 1 lion or"},
                      UnknownCase{"D'or parti", "parti", "field or"},
                      UnknownCase{"", "", "field"}));

// Each case must give exactly the listed refusal. Any refused reading must also keep no shields.
TEST(BlazonParser, RefusesTextsPastTheLimits)
{
    struct Case {
        QString text;
        BlazonLimits::Refusal refusal;
    };
    // Nests kMaxDepth "parti" levels inside the quartering, which must be refused as TooDeep.
    QString deep = QStringLiteral("Écartelé : au 1 ");
    for (int i = 0; i < BlazonLimits::kMaxDepth; ++i)
        deep += QStringLiteral("parti, au 1 ");
    deep += QStringLiteral("d'or, au 2 de gueules");
    // Adds kMaxLayers lions on top of the field, which must be refused as TooManyLayers.
    QString many = QStringLiteral("D'azur");
    for (int i = 0; i < BlazonLimits::kMaxLayers; ++i)
        many += QStringLiteral(", un lion d'or");
    // The length limit is checked at its edge: one character over kMaxCharacters is refused, while
    // exactly kMaxCharacters is not, even though those characters form no known word. A count of
    // 999 is not a refusal for the parser.
    for (const Case& c :
         {Case{QString(BlazonLimits::kMaxCharacters + 1, QLatin1Char('a')),
               BlazonLimits::Refusal::TooLong},
          Case{QString(BlazonLimits::kMaxCharacters, QLatin1Char('a')),
               BlazonLimits::Refusal::None},
          Case{deep, BlazonLimits::Refusal::TooDeep},
          Case{many, BlazonLimits::Refusal::TooManyLayers},
          Case{QStringLiteral("D'azur à 999 besants d'or"), BlazonLimits::Refusal::None}}) {
        const BlazonReading r = BlazonParser().read(c.text);
        // Only the first 60 characters are printed, keeping the long generated texts out of
        // failure messages.
        EXPECT_EQ(r.refusal, c.refusal) << c.text.left(60).toStdString();
        // Nothing of a refused text is kept to draw.
        if (r.refused()) {
            EXPECT_TRUE(r.arms.quarters.isEmpty());
        }
    }
}

TEST(BlazonParser, CountsTheWordsOfTheText)
{
    // Seven space-separated tokens give 9 words. The count therefore matches each elided "D'" and
    // "d'" being counted apart from "azur" and "or", while the final period adds nothing.
    EXPECT_EQ(BlazonParser().read(QStringLiteral("D'azur à trois fleurs de lys d'or.")).words, 9);
}

} // namespace
