// The French blazon of the composed arms, the rule of tincture and the
// synonym groups, over the delivered tables.
#include "RegisterArms.h"

#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::registers;

namespace {

// The tables are read only once, on the first call, from the path in QIRO_REGISTER_TABLES. Every
// test then shares them.
const Tables& tables()
{
    static const Tables t = readTables(QStringLiteral(QIRO_REGISTER_TABLES));
    return t;
}

// Searches linearly by word. When nothing matches, it records a non-fatal failure and returns 0,
// so the test keeps running with the first entry.
int indexOf(const QList<Piece>& pieces, const char* word)
{
    for (qsizetype i = 0; i < pieces.size(); ++i)
        if (pieces[i].word == QString::fromUtf8(word)) return int(i);
    ADD_FAILURE() << "no " << word;
    return 0;
}
// Works like indexOf, but over the tincture table and with the word compared as Latin-1.
int tincture(const char* word)
{
    for (qsizetype i = 0; i < tables().tinctures.size(); ++i)
        if (tables().tinctures[i].word == QLatin1String(word)) return int(i);
    ADD_FAILURE() << "no " << word;
    return 0;
}

// Builds arms with charges on the field. Members not set here keep the defaults of Simple.
Simple onField(const char* field, const char* charge, int count, const char* colour)
{
    Simple s;
    s.field = tincture(field);
    s.role = Role::OnField;
    s.charge = indexOf(tables().charges, charge);
    s.count = count;
    s.chargeTincture = tincture(colour);
    return s;
}

// Builds arms with a single ordinary. The role and charge keep their defaults, so no charge is
// added.
Simple withOrdinary(const char* field, const char* ordinary, const char* colour)
{
    Simple s;
    s.field = tincture(field);
    s.ordinary = indexOf(tables().ordinaries, ordinary);
    s.ordinaryTincture = tincture(colour);
    return s;
}

TEST(RegisterBlazon, Grammar)
{
    const Blazoner b(tables());
    struct Case {
        Simple arms;
        const char* blazon;
    };
    // A chevron with three stars around it, giving the "accompagné de" form.
    Simple accompanied = withOrdinary("azur", "chevron", "or");
    accompanied.role = Role::Accompanying;
    accompanied.charge = indexOf(tables().charges, "étoile");
    accompanied.count = 3;
    accompanied.chargeTincture = tincture("argent");
    Simple charged = withOrdinary("gueules", "fasce", "argent");
    charged.role = Role::OnOrdinary;
    charged.charge = indexOf(tables().charges, "lion");
    charged.count = 1;
    charged.chargeTincture = tincture("sable");
    // Partitioned arms use only partition, t1 and t2.
    Simple parted;
    parted.partition = indexOf(tables().partitions, "Parti");
    parted.t1 = tincture("or");
    parted.t2 = tincture("gueules");
    const Case cases[] = {
        {onField("azur", "lion", 1, "or"), "D'azur au lion d'or"},
        {onField("gueules", "aigle", 1, "argent"), "De gueules à l'aigle d'argent"},
        {onField("or", "étoile", 1, "sable"), "D'or à l'étoile de sable"},
        {onField("argent", "molette", 1, "azur"), "D'argent à la molette d'azur"},
        {onField("sable", "étoile", 2, "or"), "De sable à deux étoiles d'or, rangées en fasce"},
        {onField("sable", "lion", 2, "or"), "De sable à deux lions d'or, rangés en fasce"},
        {onField("sinople", "tête de lion", 3, "or"), "De sinople à trois têtes de lion d'or"},
        {withOrdinary("or", "fasce", "azur"), "D'or à la fasce d'azur"},
        {accompanied, "D'azur au chevron d'or, accompagné de trois étoiles d'argent"},
        {charged, "De gueules à la fasce d'argent chargée d'un lion de sable"},
        {parted, "Parti d'or et de gueules"},
    };
    // The false flag gives unquartered arms, so the second Simple stays empty. The true flag below
    // blazons the first Simple as quarters 1 and 4 and the second as quarters 2 and 3.
    for (const Case& c : cases)
        EXPECT_EQ(b.blazon(Arms{false, c.arms, {}}), QString::fromUtf8(c.blazon));
    EXPECT_EQ(b.blazon(Arms{true, onField("or", "lion", 1, "gueules"),
                            onField("azur", "besant", 3, "or")}),
              QString::fromUtf8("Écartelé : aux 1 et 4 d'or au lion de gueules ; aux 2 et 3 "
                                "d'azur à trois besants d'or"));
}

TEST(RegisterBlazon, RuleOfTincture)
{
    EXPECT_TRUE(keepsTheRule(tables(), onField("azur", "lion", 1, "or")));
    EXPECT_FALSE(keepsTheRule(tables(), onField("azur", "lion", 1, "gueules"))); // colour on colour
    EXPECT_FALSE(keepsTheRule(tables(), onField("or", "lion", 1, "argent")));    // metal on metal
    EXPECT_FALSE(keepsTheRule(tables(), withOrdinary("or", "fasce", "argent")));
    Simple charged = withOrdinary("gueules", "fasce", "argent");
    charged.role = Role::OnOrdinary;
    // Any charge does here, since the rule looks at the charge's tincture against the fess.
    charged.charge = 0;
    charged.count = 3;
    charged.chargeTincture = tincture("or"); // metal on the metal fess
    EXPECT_FALSE(keepsTheRule(tables(), charged));
    charged.chargeTincture = tincture("azur");
    EXPECT_TRUE(keepsTheRule(tables(), charged));
}

TEST(RegisterBlazon, EveryFormIsInOneGroupWithItsSpellingWithoutAccents)
{
    // Each group is one string of forms, each followed by '$', such as "lion$lions$".
    // SkipEmptyParts drops the empty piece after the final '$'.
    const QStringList groups = synonymGroups(tables());
    QHash<QString, int> groupOf;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        ASSERT_TRUE(groups[g].endsWith('$'));
        for (const QString& w : groups[g].split('$', Qt::SkipEmptyParts)) {
            // A form found in a second group would overwrite its first group index, so duplicates
            // are reported.
            EXPECT_FALSE(groupOf.contains(w)) << w.toStdString() << " in two groups";
            groupOf.insert(w, int(g));
        }
    }
    // The pairs mix accented and unaccented spellings, singular and plural, and masculine and
    // feminine forms.
    for (const char* pair : {"étoile étoiles", "étoile etoiles", "écartelé ecartele", "lion lions",
                             "accompagné accompagnees", "rangés rangées", "tête tetes"}) {
        const QStringList w = QString::fromUtf8(pair).split(' ');
        ASSERT_TRUE(groupOf.contains(w[0]) && groupOf.contains(w[1])) << pair;
        EXPECT_EQ(groupOf[w[0]], groupOf[w[1]]) << pair;
    }
}

} // namespace
