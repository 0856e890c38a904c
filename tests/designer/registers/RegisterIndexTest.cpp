// Building, loading and searching the registers index over small packages.
#include "RegisterFixture.h"

#include "registers/RegisterCodes.h"
#include "registers/RegisterIndex.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace qiro;
using namespace qiro::test;

namespace {

// Each test starts from a dessins folder with the word lists and one package, reg, of five
// entries. The pictures are named c, a, b, d, e in line order, so sorting by picture gives Beta,
// Gamma, Alpha, Delta, Epsilon; search results are indexes into that order.
class Registers : public testing::Test {
protected:
    void SetUp() override
    {
        dessins = dir.file(QStringLiteral("dessins"));
        // The first list holds groups of words that search as one, each ending in $; the second
        // holds the lines the tests call the number list.
        writeLists(dessins,
                   {QStringLiteral("lion$lionne$lions$"), QStringLiteral("croix$croix$"),
                    QStringLiteral("or$ors$"), QStringLiteral("étoile$etoile$étoiles$")},
                   {QStringLiteral("deux$2"), QStringLiteral("3e$3")});
        // Epsilon's blazon holds a tab, which the build turns into $.
        writeEntries(
            dessins, QStringLiteral("reg"),
            {registerLine("reg", "c.gif", "Alpha", "one", "D'azur au lion d'or"),
             registerLine("reg", "a.gif", "Beta", "two", "De gueules à la croix d'or"),
             registerLine("reg", "b.gif", "Gamma", "three",
                          "D'or à la lionne de gueules, à la croix d'azur"),
             registerLine("reg", "d.gif", "Delta", "four", "D'argent à deux étoiles au 3e"),
             registerLine("reg", "e.gif", "Epsilon", "five", "De sable\tà trois lions")});
    }

    // find returns entry indexes, which namesOf maps to names in the order given.
    std::vector<int> find(const char* criteria) const
    {
        return index.search(QString::fromUtf8(criteria));
    }
    QStringList namesOf(const std::vector<int>& results) const
    {
        QStringList out;
        for (int n : results)
            out << index.names()[n];
        return out;
    }

    TempDir dir;
    QString dessins;
    RegisterIndex index;
};

TEST_F(Registers, BuildSortsByPictureAndWritesEveryFileAndMarker)
{
    // A build of the five entries must succeed and leave them in picture order, not line order.
    const RegisterBuildReport report = index.build(dessins);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(report.entries, 5);
    EXPECT_EQ(index.names(), (QStringList{"Beta", "Gamma", "Alpha", "Delta", "Epsilon"}));
    // A tab inside the blazon became "$".
    EXPECT_EQ(index.blazons()[4], QStringLiteral("De sable$à trois lions"));
    // Every one of these numbered index files must exist after the build.
    for (int n : {3, 4, 5, 6, 17, 21, 22, 23, 24, 25, 26})
        EXPECT_TRUE(QFileInfo::exists(dessins + "/" + RegisterIndex::fileName(n))) << n;
    EXPECT_TRUE(QFileInfo::exists(dessins + "/reg/ver.ver"));
    // Each package gets a ver.ver marker holding only CRLF, and after the build needsBuild reports
    // nothing to do.
    EXPECT_EQ(readAll(dessins + "/reg/ver.ver"), QByteArray("\r\n"));
    EXPECT_FALSE(RegisterIndex::needsBuild(dessins));
    // No temporary file is left behind.
    EXPECT_TRUE(QDir(dessins).entryList({"*.new"}, QDir::Files).isEmpty());
    // Groups, user words and the number list.
    EXPECT_TRUE(index.groups().contains("lion$lionne$lions$"));
    // User words keep a capital first letter, one per group; codes ignore case, so lionne and
    // LIONS share their group's code.
    EXPECT_TRUE(index.userWords().contains("Lion"));
    EXPECT_EQ(index.groups().size(), index.userWords().size());
    EXPECT_EQ(index.codeOf("lionne"), index.codeOf("LIONS"));
    EXPECT_EQ(index.groupOf(index.codeOf("lionne")), QStringLiteral("lion$lionne$lions$"));
    // A word of the number list keeps the code of its group when a blazon
    // brought one in; a word no blazon indexes has the list's own code.
    EXPECT_EQ(index.groupOf(index.codeOf("deux")), QStringLiteral("deux$"));
    EXPECT_FALSE(index.codeOf("3e").isEmpty());
    EXPECT_EQ(index.groupOf(index.codeOf("3e")), QString());
}

// name becomes the suffix of the test's name through the generator below, so it must be a valid
// gtest name: letters, digits and underscores only.
struct SearchCase {
    const char* name;
    const char* criteria;
    QStringList found;
};

// The parameterised fixture reuses the Registers SetUp, so each case searches the same five
// entries.
class RegisterSearch : public Registers, public testing::WithParamInterface<SearchCase> {};

TEST_P(RegisterSearch, FindsTheEntriesOfEveryKnownWord)
{
    ASSERT_TRUE(index.build(dessins).ok);
    EXPECT_EQ(namesOf(find(GetParam().criteria)), GetParam().found);
    // The same answers from the files read back.
    RegisterIndex loaded;
    ASSERT_TRUE(loaded.load(dessins));
    EXPECT_EQ(loaded.search(QString::fromUtf8(GetParam().criteria)), find(GetParam().criteria));
}

// Results come in entry order, not in order of match: Lionne reaches Gamma (lionne), Alpha (lion)
// and Epsilon (lions) through their group. Words joined with a comma or a space must all match;
// unknown words are dropped unless nothing else is left, short words such as a are ignored, and
// empty criteria find nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterSearch,
    testing::Values(
        SearchCase{"SynonymFindsTheWholeGroup", "Lionne", {"Gamma", "Alpha", "Epsilon"}},
        SearchCase{"Conjunction", "lion, croix", {"Gamma"}},
        SearchCase{"CaseIgnored", "GUEULES", {"Beta", "Gamma"}},
        SearchCase{"UnknownWordsDoNotNarrow", "lion licorne", {"Gamma", "Alpha", "Epsilon"}},
        SearchCase{"OnlyUnknownWordsFindNothing", "licorne dragon", {}},
        SearchCase{"AccentsOnlyThroughGroups", "etoile", {"Delta"}},
        SearchCase{"AccentedWordWithoutGroupIsItsOwn", "argent", {"Delta"}},
        SearchCase{"NumberListWord", "3E", {"Delta"}},
        SearchCase{"NumberWordThroughItsGroup", "trois", {"Epsilon"}},
        SearchCase{"WordAfterTab", "sable", {"Epsilon"}},
        SearchCase{"ShortWordsIgnored", "a lion", {"Gamma", "Alpha", "Epsilon"}},
        SearchCase{"EmptyCriteria", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Registers, AccentedSpellingWithoutGroupStaysApart)
{
    // Neither spelling belongs to a group, so bordure and bordüre stay separate words and each
    // finds only its own entry.
    writeEntries(dessins, "reg2",
                 {registerLine("reg2", "z.gif", "Zeta", "", "De sinople à la bordure"),
                  registerLine("reg2", "y.gif", "Eta", "", "De sinople à la bordüre")});
    ASSERT_TRUE(index.build(dessins).ok);
    EXPECT_EQ(namesOf(find("bordure")), QStringList{"Zeta"});
    EXPECT_EQ(namesOf(find("bordüre")), QStringList{"Eta"});
}

TEST_F(Registers, EqualPicturesKeepPackageFileAndLineOrder)
{
    // Four entries share one picture name: two lines of aaa's usual file, one of its second file
    // z.txt, one of package zzz. They keep package, file and line order, and a second build gives
    // the same order.
    writeEntries(dessins, "aaa",
                 {registerLine("aaa", "same.gif", "First", "", "or"),
                  registerLine("aaa", "same.gif", "Second", "", "or")});
    writeEntries(dessins, "aaa", {registerLine("aaa", "same.gif", "Third", "", "or")}, "z.txt");
    writeEntries(dessins, "zzz", {registerLine("zzz", "same.gif", "Fourth", "", "or")});
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(index.build(dessins).ok);
        const qsizetype at = index.names().indexOf("First");
        ASSERT_GE(at, 0);
        EXPECT_EQ(index.names().mid(at, 4), (QStringList{"First", "Second", "Third", "Fourth"}));
    }
}

TEST_F(Registers, MalformedLinesAreSkippedAndCounted)
{
    // Of the four lines before Fine, three are counted as malformed; only Fine is added, so reg's
    // five entries make six.
    writeEntries(dessins, "bad",
                 {QStringLiteral("bad\tonly\tthree"), QString(),
                  registerLine("../up", "x.gif", "Up", "", "or"),
                  registerLine("", "x.gif", "Empty", "", "or"),
                  registerLine("bad", "x.gif", "Fine", "", "or")});
    const RegisterBuildReport report = index.build(dessins);
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.malformedLines, 3);
    EXPECT_EQ(report.entries, 6);
    EXPECT_TRUE(index.names().contains("Fine"));
}

TEST_F(Registers, MissingListsAbandonTheBuildWithoutMarkers)
{
    // Removing either word list stops the build with an error naming it, writes no marker and
    // leaves the index empty; the list is put back before the next round.
    for (const char* list : {"INDX.txt", "INDC.txt"}) {
        SCOPED_TRACE(list);
        const QByteArray keep = readAll(dessins + "/" + list);
        QFile::remove(dessins + "/" + list);
        const RegisterBuildReport report = index.build(dessins);
        EXPECT_FALSE(report.ok);
        EXPECT_TRUE(report.error.contains(QLatin1String(list)));
        EXPECT_FALSE(QFileInfo::exists(dessins + "/reg/ver.ver"));
        EXPECT_TRUE(RegisterIndex::needsBuild(dessins));
        EXPECT_EQ(index.entryCount(), 0);
        writeAll(dessins + "/" + list, keep);
    }
}

TEST_F(Registers, MarkersAndManifestDecideTheRebuild)
{
    EXPECT_TRUE(RegisterIndex::needsBuild(dessins)); // no marker yet
    ASSERT_TRUE(index.build(dessins).ok);
    EXPECT_FALSE(RegisterIndex::needsBuild(dessins));

    // A new package without its marker.
    writeEntries(dessins, "new", {registerLine("new", "n.gif", "New", "", "or")});
    // A package folder without its marker asks for a rebuild, and the rebuild writes the marker.
    EXPECT_TRUE(RegisterIndex::needsBuild(dessins));
    ASSERT_TRUE(index.build(dessins).ok);
    EXPECT_TRUE(QFileInfo::exists(dessins + "/new/ver.ver"));
    EXPECT_FALSE(RegisterIndex::needsBuild(dessins));

    // An updated package keeps its marker but no longer matches the manifest.
    writeEntries(dessins, "new",
                 {registerLine("new", "n.gif", "New", "", "or"),
                  registerLine("new", "m.gif", "More", "", "or")});
    EXPECT_TRUE(RegisterIndex::needsBuild(dessins));
    ASSERT_TRUE(index.build(dessins).ok);
    EXPECT_FALSE(RegisterIndex::needsBuild(dessins));

    // A removed package.
    QDir(dessins + "/new").removeRecursively();
    EXPECT_TRUE(RegisterIndex::needsBuild(dessins));
    ASSERT_TRUE(index.build(dessins).ok);
    // The rebuild drops the removed package's entries.
    EXPECT_FALSE(index.names().contains("New"));

    // An index of an older build without manifest is trusted as its markers say.
    QFile::remove(dessins + "/" + RegisterIndex::manifestName());
    EXPECT_FALSE(RegisterIndex::needsBuild(dessins));
}

// Index files whose line counts still agree are checked against the
// checksums of the manifest: any change brings a rebuild.
TEST_F(Registers, IndexFilesChangedInPlaceAreRebuilt)
{
    ASSERT_TRUE(index.build(dessins).ok);
    for (int n : {3, 4, 5, 17, 21, 24, 26}) {
        SCOPED_TRACE(n);
        const QString path = dessins + "/" + RegisterIndex::fileName(n);
        const QByteArray keep = readAll(path);
        // Every line replaced, their number kept.
        writeAll(path, QByteArray("x\r\n").repeated(keep.count('\n')));
        EXPECT_TRUE(RegisterIndex::needsBuild(dessins));
        writeAll(path, keep);
        EXPECT_FALSE(RegisterIndex::needsBuild(dessins));
    }
    // A manifest written before the checksums were kept is rebuilt once.
    const QString manifest = dessins + "/" + RegisterIndex::manifestName();
    auto lines = TextFile::readLines(manifest);
    ASSERT_TRUE(lines);
    // Removing the manifest's index lines imitates a manifest without checksums; one build writes
    // them again.
    lines->removeIf([](const QString& l) { return l.startsWith("index\t"); });
    ASSERT_TRUE(TextFile::writeLines(manifest, *lines));
    EXPECT_TRUE(RegisterIndex::needsBuild(dessins));
    ASSERT_TRUE(index.build(dessins).ok);
    EXPECT_FALSE(RegisterIndex::needsBuild(dessins));
}

TEST_F(Registers, IndexFilesOfUnequalLengthsAreNotTrusted)
{
    ASSERT_TRUE(index.build(dessins).ok);
    for (int n : {3, 4, 17, 24, 26}) {
        SCOPED_TRACE(n);
        const QString path = dessins + "/" + RegisterIndex::fileName(n);
        const QByteArray keep = readAll(path);
        // One extra line in any of these files makes its length disagree with the others: load
        // fails and leaves an empty index that finds nothing.
        writeAll(path, keep + "extra\r\n");
        RegisterIndex loaded;
        QString why;
        EXPECT_FALSE(loaded.load(dessins, {}, &why));
        EXPECT_EQ(loaded.entryCount(), 0);
        EXPECT_TRUE(loaded.search("lion").empty());
        writeAll(path, keep);
    }
    // A missing index file also fails the load.
    QFile::remove(dessins + "/" + RegisterIndex::fileName(25));
    RegisterIndex loaded;
    EXPECT_FALSE(loaded.load(dessins));
}

TEST_F(Registers, ProgressGivesTheLoadingStepsInOrder)
{
    QList<int> messages;
    int steps = 0;
    // The first callback receives each message number, the second counts steps; build and load
    // each report their messages in a fixed order.
    RegisterProgress progress{[&](int m) { messages << m; }, [&] { ++steps; }};
    ASSERT_TRUE(index.build(dessins, progress).ok);
    EXPECT_EQ(messages, (QList<int>{676, 677, 678, 679, 680, 672}));
    EXPECT_GT(steps, 0);
    messages.clear();
    ASSERT_TRUE(index.load(dessins, progress));
    EXPECT_EQ(messages, (QList<int>{671, 673, 674, 675}));
}

TEST_F(Registers, WhenCodesRunOutTheGroupsLeftWithoutOneAreNamed)
{
    // 16,900 codes: more distinct words than that leave the last groups
    // without a code, and the build says which.
    QStringList lines;
    QString blazon;
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    int made = 0;
    // Each word is three letters taken from i in base 26, then q: 0 gives aaaq, 1 aabq, 27 abbq;
    // the 17,576 such words leave enough room for kCount + 100 distinct ones. A line is written
    // per 100 words, and the rest go on the last line.
    for (int i = 0; made < RegisterCodes::kCount + 100; ++i) {
        const QString w = QString(letters[i / 676 % 26]) + letters[i / 26 % 26] + letters[i % 26] +
                          QStringLiteral("q");
        blazon += w + QLatin1Char(' ');
        ++made;
        if (made % 100 == 0) {
            lines << registerLine("big", QString::number(made) + ".gif", "Big", "", blazon);
            blazon.clear();
        }
    }
    lines << registerLine("big", "last.gif", "Big", "", blazon);
    writeEntries(dessins, "big", lines);
    const RegisterBuildReport report = index.build(dessins);
    ASSERT_TRUE(report.ok);
    // Every code is used and at least five groups are left without one, the number list's lines
    // among them; the first word made, aaaq, got a code.
    EXPECT_EQ(report.codes, RegisterCodes::kCount);
    EXPECT_GE(report.uncodedGroups.size(), 5);
    // The number list's lines come after the groups, so they ran out too.
    EXPECT_TRUE(report.uncodedGroups.contains("deux$2"));
    EXPECT_TRUE(index.codeOf(report.uncodedGroups.first().section('$', 0, 0)).isEmpty());
    EXPECT_FALSE(index.codeOf("aaaq").isEmpty());
}

TEST_F(Registers, EntryNumbersGoBeyondTenThousand)
{
    QStringList lines;
    // Picture names are padded to five digits, m00000 to m10049, so sorting by picture keeps line
    // order after reg's five entries; odd lines mention lion, so the last match lies beyond 9999.
    for (int i = 0; i < 10050; ++i)
        lines << registerLine("many", QStringLiteral("m%1.gif").arg(i, 5, 10, QLatin1Char('0')),
                              "Many", "", i % 2 ? "d'or au lion" : "de gueules");
    writeEntries(dessins, "many", lines);
    ASSERT_TRUE(index.build(dessins).ok);
    const std::vector<int> found = find("lion");
    ASSERT_FALSE(found.empty());
    EXPECT_GT(found.back(), 9999);
    EXPECT_EQ(index.blazons()[found.back()], QStringLiteral("d'or au lion"));
}

// ---- Pictures and hostile packages ----

TEST_F(Registers, PicturesAreReadFromTheArchiveInMemory)
{
    // a.gif gets a real stored GIF, b.gif bytes that are no picture, and c.gif no member at all;
    // indexes 0, 1, 2 are Beta, Gamma, Alpha in picture order, and the out-of-range -1 and 99 give
    // a null image.
    addPicture(dessins, "reg", "a.gif", storedGif(Qt::red));
    addPicture(dessins, "reg", "b.gif", QByteArray("not a picture"));
    ASSERT_TRUE(index.build(dessins).ok);
    const QImage a = index.picture(dessins, 0); // Beta, a.gif
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a.size(), QSize(95, 110));
    EXPECT_EQ(QColor(a.pixel(10, 10)), QColor(Qt::red));
    EXPECT_TRUE(index.picture(dessins, 1).isNull()); // b.gif: not a GIF
    EXPECT_TRUE(index.picture(dessins, 2).isNull()); // c.gif: no member
    EXPECT_TRUE(index.picture(dessins, -1).isNull());
    EXPECT_TRUE(index.picture(dessins, 99).isNull());
    // Nothing was extracted beside the archive.
    EXPECT_EQ(QDir(dessins + "/reg").entryList(QDir::Files).size(), 3);
}

TEST_F(Registers, HostilePackagesAreRefusedWithoutHarm)
{
    // An archive that is no archive, a package named in a line that is not a
    // folder of "dessins", a picture member larger than the cap, a
    // package folder that is a link.
    writeEntries(dessins, "junk",
                 {registerLine("junk", "x.gif", "Junk", "", "or"),
                  registerLine("elsewhere", "x.gif", "Elsewhere", "", "or"),
                  registerLine("big", "huge.gif", "Huge", "", "or")});
    // junk.img is 1000 x bytes, no archive; big's only member is one byte over kMaxPictureBytes.
    writeAll(dessins + "/junk/junk.img", QByteArray(1000, 'x'));
    QDir().mkpath(dessins + "/big");
    addPicture(dessins, "big", "huge.gif", QByteArray(RegisterIndex::kMaxPictureBytes + 1, 'x'));
    const QString outside = dir.file("outside");
    // A package written outside dessins and reached through a symbolic link: the build indexes
    // none of its entries and writes no marker there.
    writeEntries(dir.path(), "outside", {registerLine("outside", "o.gif", "Outside", "", "or")});
    ASSERT_EQ(::symlink(outside.toLocal8Bit().constData(),
                        (dessins + "/linked").toLocal8Bit().constData()),
              0);
    ASSERT_TRUE(index.build(dessins).ok);
    EXPECT_FALSE(index.names().contains("Outside"));
    EXPECT_FALSE(QFileInfo::exists(outside + "/ver.ver"));
    // Entries whose pictures cannot be read are still indexed; only their pictures come back null.
    for (const char* name : {"Junk", "Elsewhere", "Huge"}) {
        const qsizetype n = index.names().indexOf(name);
        ASSERT_GE(n, 0) << name;
        EXPECT_TRUE(index.picture(dessins, int(n)).isNull()) << name;
    }
}

TEST_F(Registers, HostileIndexFilesLoadWithoutCrash)
{
    ASSERT_TRUE(index.build(dessins).ok);
    // Code strings of odd length and characters outside the alphabet.
    QStringList codes(5, QStringLiteral("\x01\x02\x03"));
    TextFile::writeLines(dessins + "/" + RegisterIndex::fileName(26), codes);
    RegisterIndex loaded;
    ASSERT_TRUE(loaded.load(dessins));
    EXPECT_TRUE(loaded.search("lion").empty());
    // A codes file holding something that is not a code.
    TextFile::writeLines(dessins + "/" + RegisterIndex::fileName(24),
                         QStringList(index.codes().size(), QStringLiteral("$$$")));
    EXPECT_FALSE(loaded.load(dessins));
}

} // namespace
