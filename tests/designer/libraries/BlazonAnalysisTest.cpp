// The blazon analysis (normalisation, links, the page) and the keyword
// tables it reads, hostile files included.
#include "TestFiles.h"

#include "libraries/BlazonAnalysis.h"
#include "libraries/KeywordEntries.h"
#include "libraries/KeywordTables.h"
#include "shell/Paths.h"

#include "Fields.h"
#include "Scrambler.h"
#include "TextFile.h"
#include "ZipArchive.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

// The separator between a keyword and its forms, as a QString so that it joins with + below.
const QString kSep = QString(Fields::kSeparator);

KeywordTables tables()
{
    KeywordTables t;
    // Each line is "keyword, separator, form". "x&y" checks escaping, "aigle"/"Aigles" checks
    // case, "tour" and "second" share the form "tour" to check which pair wins, and "sans form"
    // has no separator, so its form is empty.
    t.setPairs({"lion" + kSep + "lion", "lion" + kSep + "lions", "bordure" + kSep + "bordure",
                "azur" + kSep + "azur", "or" + kSep + "or", "gueules" + kSep + "gueules",
                "a" + kSep + "a", "x&y" + kSep + "etxy", "aigle" + kSep + "Aigles",
                "tour" + kSep + "tour", "second" + kSep + "tour", "sans form"});
    return t;
}

struct NormaliseCase {
    const char* name;
    QString text;
    QString expected;
};

class Normalise : public testing::TestWithParam<NormaliseCase> {};

// The cases show every CR, LF, CRLF, Unicode line or paragraph separator and tab becoming a space,
// with each run collapsed to one; leading and trailing spaces stay as one and are not trimmed.
TEST_P(Normalise, LeavesOneParagraphOfSingleSpaces)
{
    EXPECT_EQ(BlazonAnalysis::normalise(GetParam().text), GetParam().expected);
}

// The last argument names each instance after its case, so a failure reports "CrLf" rather than an
// index; names must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, Normalise,
    testing::Values(
        NormaliseCase{"CrLf", "azur\r\nau lion", "azur au lion"},
        NormaliseCase{"LoneLfAndCr", "azur\nau\rlion", "azur au lion"},
        NormaliseCase{"ParagraphSeparator", QString("azur") + QChar(0x2029) + QChar(0x2028) + "lion",
                      "azur lion"},
        NormaliseCase{"Tabs", "azur\t\tau\tlion", "azur au lion"},
        NormaliseCase{"SpacesAroundBreaks", "azur  \r\n \t lion   ", "azur lion "},
        NormaliseCase{"CrLfCrLf", "a\r\n\r\nb", "a b"},
        NormaliseCase{"LeadingSpacesKeptAsOne", "   lion", " lion"},
        NormaliseCase{"Unchanged", "D'azur au lion d'or.", "D'azur au lion d'or."},
        NormaliseCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<NormaliseCase>& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* name;
    QString text;
    QStringList links;
};

class Links : public testing::TestWithParam<LinkCase> {};

// The expected lists are sorted and free of duplicates: in RealBlazon the text gives azur, lion,
// or, bordure, gueules but the result is alphabetical. The apostrophe in "d'or" splits words,
// while "-" and plain adjacency do not.
TEST_P(Links, AreTheKeywordsOfKnownWords)
{
    EXPECT_EQ(BlazonAnalysis::links(GetParam().text, tables()), GetParam().links);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Links,
    testing::Values(
        LinkCase{"RealBlazon",
                 QString::fromUtf8("D'azur au lion d'or, à la bordure engrêlée de gueules"),
                 {"azur", "bordure", "gueules", "lion", "or"}},
        LinkCase{"CaseAndCommaIgnored", "Lions, lions LION", {"lion"}},
        LinkCase{"SameWordTwiceOneLink", "tour tour", {"tour"}},
        LinkCase{"FirstPairWins", "tour", {"tour"}},
        LinkCase{"OneLetterWordNeverLinks", "a b a", {}},
        LinkCase{"OddSpacingAndBreaks", "  azur\r\n\r\n\tlion\t\tor  ", {"azur", "lion", "or"}},
        LinkCase{"WordsGlueAtNoSeparator", "azur-lion lionor", {}},
        LinkCase{"FormsIgnoreCase", "aigles AIGLES", {"aigle"}},
        LinkCase{"EmptyFormNeverMatches", "sans form", {}},
        LinkCase{"Nothing", "", {}}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// The link for "etxy" is the keyword "x&y", and the list comes back sorted by keyword. The page is
// three lines, each ending in CRLF; content puts a space before each anchor and escapes &, <, >
// and " both in href and in the text.
TEST(BlazonPage, IsThreeCrLfLinesWithEscapedLinks)
{
    test::TempDir dir;
    const QString file = dir.file("hqds.html");
    const QStringList links = BlazonAnalysis::links("etxy lion azur", tables());
    ASSERT_EQ(links, QStringList({"azur", "lion", "x&y"}));
    ASSERT_TRUE(BlazonAnalysis::writePage(file, BlazonAnalysis::content(links)));
    EXPECT_EQ(test::readAll(file),
              "<html><body leftmargin=\"0\" topmargin=\"0\"><head></head><font "
              "face=\"Arial,Helvetica,Geneva,Swiss,SunSans-Regular\" size=\"2\">\r\n"
              " <a href=\"azur\">azur</a> <a href=\"lion\">lion</a> <a "
              "href=\"x&amp;y\">x&amp;y</a>\r\n"
              "</font></body></html>\r\n");
    EXPECT_EQ(BlazonAnalysis::content({"<\"b\">"}),
              " <a href=\"&lt;&quot;b&quot;&gt;\">&lt;&quot;b&quot;&gt;</a>");
    // No links give empty content, not a lone space.
    EXPECT_EQ(BlazonAnalysis::content({}), "");
}

// The text after the last '/' is the keyword, and the page's own name "hqds.html", in any case,
// gives an empty keyword.
TEST(BlazonPage, TargetsGiveTheirLastComponent)
{
    EXPECT_EQ(BlazonAnalysis::keywordOfTarget("lion"), "lion");
    EXPECT_EQ(BlazonAnalysis::keywordOfTarget("file:///prog/temp/croix de malte"),
              "croix de malte");
    EXPECT_EQ(BlazonAnalysis::keywordOfTarget("file:///prog/temp/hqds.html"), "");
    EXPECT_EQ(BlazonAnalysis::keywordOfTarget("HQDS.HTML"), "");
}

TEST(KeywordTables, ReadScrambledFilesAndSplitAtTheFirstSeparator)
{
    test::TempDir dir;
    const Paths paths(dir.path());
    QDir().mkpath(paths.sources());
    auto scrambled = [](const QStringList& lines) {
        QStringList out;
        for (const QString& l : lines)
            out << Scrambler::scramble(l);
        return out;
    };
    // The pair and word-link files are written line by line through Scrambler::scramble; the
    // keyword index below is plain text.
    ASSERT_TRUE(TextFile::writeLines(paths.keywordPairs(),
                                     scrambled({"lion" + kSep + "lions" + kSep + "x", "nu"})));
    ASSERT_TRUE(TextFile::writeLines(
        paths.wordLinks(), scrambled({"lion" + kSep + "1meubles\\m0001\\m0001001_Lion.gif$"})));
    ASSERT_TRUE(TextFile::writeLines(paths.keywordIndex(), {"aigle$/a.bmp" + kSep, "Lion$"}));
    KeywordTables t;
    t.load(paths);
    EXPECT_EQ(t.keywords(), QStringList({"lion", "nu"}));
    // Only the first separator splits: "lion, lions, x" gives keyword "lion" with form
    // "lions<sep>x", and "nu", with no separator, gets an empty form, so the two lists keep the
    // same length.
    EXPECT_EQ(t.forms(), QStringList({"lions" + kSep + "x", ""}));
    // The lookup ignores case ("LION" finds "lion") and returns an empty optional for a word with
    // no links.
    EXPECT_EQ(t.referencesOf("LION"), "1meubles\\m0001\\m0001001_Lion.gif$");
    EXPECT_FALSE(t.referencesOf("aigle"));
    // The index keeps the text before '$' with its case: "aigle$/a.bmp" gives "aigle", "Lion$"
    // gives "Lion".
    EXPECT_EQ(t.keywordList(), QStringList({"aigle", "Lion"}));
}

TEST(KeywordTables, HostileFilesLoadWithoutHarm)
{
    test::TempDir dir;
    const Paths paths(dir.path());
    QDir().mkpath(paths.sources());
    // Binary noise, a NUL, a line of separators only, an empty file, a
    // folder in place of a file.
    QByteArray noise;
    // Because 131 is odd, each run of 256 consecutive i gives every byte value once; 4096 bytes is
    // sixteen such runs.
    for (int i = 0; i < 4096; ++i)
        noise += char((i * 131 + 7) % 256);
    ASSERT_TRUE(test::writeAll(paths.keywordPairs(), noise + "\r\n\xA4\xA4\xA4\r\n$$$\r\n"));
    // The explicit length of 6 keeps the leading NUL and the bytes after it; without it the array
    // would stop at the NUL.
    ASSERT_TRUE(test::writeAll(paths.wordLinks(), QByteArray("\0\xA4$\\\\$", 6)));
    // A folder at the index path makes reading that path as a file fail.
    QDir().mkpath(paths.keywordIndex());
    KeywordTables t;
    t.load(paths);
    // Whatever lines survive, keywords and forms stay parallel lists.
    EXPECT_EQ(t.keywords().size(), t.forms().size());
    EXPECT_TRUE(t.index().words.isEmpty());
    // The word-link file still yields one keyword, but its references split into no items.
    EXPECT_EQ(t.linkKeywords().size(), 1);
    EXPECT_TRUE(KeywordTables::items(t.references().value(0)).isEmpty());
    // The analysis of any text over them stays sound.
    EXPECT_NO_THROW(BlazonAnalysis::links(QString::fromLatin1(noise), t));
}

struct ItemCase {
    const char* name;
    QString references;
    QList<std::pair<QString, QString>> items;
};

class Items : public testing::TestWithParam<ItemCase> {};

// items splits at each '$'; an item "1meubles\m0001\m0001001_Lion.gif" gives code "m0001" and
// entry "m0001001_Lion.gif".
TEST_P(Items, SplitAtEveryDollar)
{
    QList<std::pair<QString, QString>> got;
    for (const KeywordItem& i : KeywordTables::items(GetParam().references))
        got.append({i.code, i.entry});
    EXPECT_EQ(got, GetParam().items);
}

// Rejected: an item without backslashes, a code like "m01", an empty entry, an entry with a path
// or "..", and any text after the last '$'.
INSTANTIATE_TEST_SUITE_P(
    Cases, Items,
    testing::Values(
        ItemCase{"Two",
                 "1meubles\\m0001\\m0001001_Lion.gif$1pieces\\z0006\\z0006001_Croix.gif$",
                 {{"m0001", "m0001001_Lion.gif"}, {"z0006", "z0006001_Croix.gif"}}},
        ItemCase{"TextAfterLastDollarIgnored", "1x\\m0001\\e.gif$1x\\m0002\\f.gif",
                 {{"m0001", "e.gif"}}},
        ItemCase{"NoBackslash", "1m0001e.gif$", {}},
        ItemCase{"ShortCode", "1x\\m01$", {}},
        ItemCase{"EmptyEntry", "1x\\m0001\\$", {}},
        ItemCase{"EntryWithAPath", "1x\\m0001\\../../etc.gif$1x\\m0001\\a\\b.gif$", {}},
        ItemCase{"DotDot", "1x\\m0001\\..$", {}},
        ItemCase{"Empty", "", {}}),
    [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

TEST(KeywordEntries, DropItemsThatCannotBeShown)
{
    test::TempDir dir;
    const Paths paths(dir.path());
    // Charges live under "ensemble/meubles/" and bordures under "bordures/", each in a zip named
    // after its code.
    const QString charges = paths.plusDisplay() + "ensemble/meubles/";
    const QString bordures = paths.plusDisplay() + "bordures/";
    QDir().mkpath(charges);
    QDir().mkpath(bordures);
    ZipArchive zip(charges + "m0001.zip");
    ASSERT_TRUE(zip.addData("m0001001_Lion.gif", QByteArray("x")));
    ASSERT_TRUE(zip.addData("m0001002_Lion passant.gif", QByteArray("y")));
    ASSERT_TRUE(ZipArchive(bordures + "e0001.zip").addData("e0001001_Bordure.gif", "z"));
    KeywordTables t;
    // Of these seven items only three can be shown: m0001002 and m0001001 are in m0001.zip and
    // e0001001 in e0001.zip. m0001009 is not in its archive, m0404 and q0001 have no archive, and
    // the code "m/../" holds a path.
    t.setWordLinks({"lion" + kSep + "1meubles\\m0001\\m0001002_Lion passant.gif$" +
                    "1meubles\\m0001\\m0001009_Absent.gif$" + "1meubles\\m0404\\m0404001_X.gif$" +
                    "1bordures\\e0001\\e0001001_Bordure.gif$" + "1x\\q0001\\q0001001_Q.gif$" +
                    "1x\\m/../\\m0001001_Lion.gif$" + "1meubles\\m0001\\m0001001_Lion.gif$"});
    const auto entries = KeywordEntries::of(t, paths, "Lion");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3);
    // The kept items stay in reference order, and the hint is the entry without its prefix and
    // extension.
    EXPECT_EQ((*entries)[0].entry, "m0001002_Lion passant.gif");
    EXPECT_EQ((*entries)[0].hint, "Lion passant");
    EXPECT_EQ((*entries)[0].displayArchive, charges + "m0001.zip");
    EXPECT_EQ((*entries)[1].code, "e0001");
    EXPECT_EQ((*entries)[2].entry, "m0001001_Lion.gif");
    // A word with no references gives an empty optional, not an empty list.
    EXPECT_FALSE(KeywordEntries::of(t, paths, "aigle"));
    EXPECT_EQ(KeywordEntries::title("lion"), "Mot : lion");
}

} // namespace
