// The word rules of the registers: separators, the indexed words, the
// letter classes, the codes and the scrambling positions of the packages.
#include "registers/RegisterWords.h"
#include "registers/RegisterCodes.h"

#include "Scrambler.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

// One extraction case: the name used as the test suffix, the blazon text in UTF-8 and the expected
// words, already sorted, lower-cased and without repeats.
struct ExtractCase {
    const char* name;
    const char* blazon;
    QStringList words;
};

class Extraction : public testing::TestWithParam<ExtractCase> {};

TEST_P(Extraction, KeepsTheIndexedWords)
{
    EXPECT_EQ(RegisterWords::extract(QString::fromUtf8(GetParam().blazon)), GetParam().words);
}

// The last lambda names each instance after its case, e.g. Cases/Extraction/StopWords; the cases
// show that words of one letter are dropped, that a word may not open with a digit or mark, and
// that ã and á are refused as first letters while à is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, Extraction,
    testing::Values(
        ExtractCase{"SortedWithoutRepeats", "D'azur au lion d'or, au lion", {"azur", "lion", "or"}},
        ExtractCase{"EverySeparator",
                    "aa(bb)cc;dd:ee,ff.gg°hh!ii?jj+kk*ll[mm]nn/oo{pp}qq=rr#ss\"tt'uu",
                    {"aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj",
                     "kk", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu"}},
        ExtractCase{"DollarAndTabSeparate", "gueules$lion\tcroix", {"croix", "gueules", "lion"}},
        ExtractCase{"ShortWordsDropped", "a b c de or", {"or"}},
        ExtractCase{
            "StopWords", "chacun chacune entre tout sur pour mais avec acc à aux fasce", {"fasce"}},
        ExtractCase{"LowerCasedAccentsKept", "ÉCARTELÉ Écu", {"écartelé", "écu"}},
        ExtractCase{"DigitsAndMarksCannotOpen", "3e 12 -x @at _aa aigle", {"aigle"}},
        // "iv" is indexed (the pairs are compared exactly, after lower-casing),
        // "ll…" and "l-…" are not.
        ExtractCase{"RomanNumeralsAndLookAlikes", "IV llama l-x vi", {"iv", "vi"}},
        ExtractCase{"SecondCharacterRule", "a1 b2 c- ab", {"ab"}},
        ExtractCase{"RefusedAccentedFirstLetter", "ãb áb àb", {"àb"}},
        ExtractCase{"EmptyText", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The order of lookupWords is not checked here; sorting it first makes the comparison depend only
// on which words are found with the same separators.
TEST(RegisterWords, LookupUsesTheSameSeparatorsAsExtraction)
{
    const QString text = QStringLiteral("Lion$Croix\tfasce°or=bande#pal");
    QStringList extracted = RegisterWords::extract(text);
    QStringList looked = RegisterWords::lookupWords(text);
    std::sort(looked.begin(), looked.end());
    EXPECT_EQ(extracted, looked);
}

// The cases put a and b in class 1, c and d in 2, f to h in 3, i to m in 4, o to r in 5, s to z in
// 6; accented, digit-led and empty words also give 6.
TEST(RegisterWords, LetterClasses)
{
    const std::pair<const char*, int> cases[] = {
        {"azur", 1},    {"bande", 1}, {"croix", 2},    {"dextre", 2}, {"fasce", 3},
        {"hermine", 3}, {"iv", 4},    {"merlette", 4}, {"or", 5},     {"rose", 5},
        {"sable", 6},   {"zz", 6},    {"écu", 6},      {"3e", 6},     {"", 6}};
    for (const auto& [word, cls] : cases)
        EXPECT_EQ(RegisterWords::letterClass(QString::fromUtf8(word)), cls) << word;
}

// Codes are two characters from a 130-character alphabet with no duplicates and none of $, tab,
// newline or return; code(n) is alphabet[n / 130] then alphabet[n % 130], so 130 gives a[1] a[0].
TEST(RegisterCodes, TwoCharactersInAlphabetOrder)
{
    const QString& a = RegisterCodes::alphabet();
    ASSERT_EQ(a.size(), 130);
    EXPECT_EQ(QSet<QChar>(a.begin(), a.end()).size(), 130);
    for (QChar c : a)
        EXPECT_FALSE(c == QLatin1Char('$') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
                     c == QLatin1Char('\r'));
    EXPECT_EQ(RegisterCodes::code(0), QString(a[0]) + a[0]);
    EXPECT_EQ(RegisterCodes::code(1), QString(a[0]) + a[1]);
    EXPECT_EQ(RegisterCodes::code(129), QString(a[0]) + a[129]);
    EXPECT_EQ(RegisterCodes::code(130), QString(a[1]) + a[0]);
    // number reads a code at the given offset and inverts code up to kCount - 1; a one-character
    // text, or one whose second character is $, gives -1.
    for (int n : {0, 1, 129, 130, 9999, RegisterCodes::kCount - 1})
        EXPECT_EQ(RegisterCodes::number(RegisterCodes::code(n), 0), n);
    EXPECT_EQ(RegisterCodes::number(QStringLiteral("0"), 0), -1);
    EXPECT_EQ(RegisterCodes::number(QStringLiteral("0$"), 0), -1);
}

// The Register positions keep the characters at p % 3 == 1 (1, 4 and 7 of nine) and change all
// others, and unscramble restores the text; the default positions keep p % 4 of 1 or 2.
TEST(RegisterScrambling, PositionsModThree)
{
    const QString plain = QStringLiteral("abcdefghi");
    const QString s = Scrambler::scramble(plain, Scrambler::Positions::Register);
    for (qsizetype p = 0; p < plain.size(); ++p)
        EXPECT_EQ(s[p] == plain[p], p % 3 == 1) << p;
    EXPECT_EQ(Scrambler::unscramble(s, Scrambler::Positions::Register), plain);
    // The language rule is unchanged.
    const QString l = Scrambler::scramble(plain);
    for (qsizetype p = 0; p < plain.size(); ++p)
        EXPECT_EQ(l[p] == plain[p], p % 4 == 1 || p % 4 == 2) << p;
}

} // namespace
