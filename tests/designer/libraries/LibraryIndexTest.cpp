// The word rule of the library index and the index of a small library tree.
#include "TestFiles.h"

#include "libraries/LibraryIndex.h"
#include "shell/Paths.h"

#include "Fields.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace qiro;

namespace {

// The separator ends every path in an index line and splits library list lines.
const QString kSep = QString(Fields::kSeparator);

struct WordCase {
    const char* name;
    const char* fileName;
    QStringList words;
};

// Each WordCase runs as its own test, named by its name field through the lambda at the end of the
// instantiation.
class FileWords : public testing::TestWithParam<WordCase> {};

TEST_P(FileWords, FollowTheWordRule)
{
    EXPECT_EQ(LibraryIndex::fileWords(QString::fromUtf8(GetParam().fileName)), GetParam().words);
}

// These cases show the last four characters are always cut as the extension. "aiglenoir" becomes
// "aigle", and "lion.jpeg" keeps "lion." whose dot then acts as a separator. Only ASCII capitals
// are lowered, so "ÉCU" becomes "Écu". Words holding $ or ¤ are dropped whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileWords,
    testing::Values(
        WordCase{"HyphenIsNoSeparator", "Croix-de-Malte.bmp", {"croix-de-malte"}},
        WordCase{"StopWordDropped", "le lion.gif", {"lion"}},
        WordCase{"EveryStopWordKind", "Chargé de deux lions sur un champ du XVe siècle.jpg",
                 {"lions", "champ"}},
        WordCase{"AllSeparators",
                 "a(b)c;d:e,f.g\xC2\xB0h!i?j+k*l[m]n/o{p}q=r#s\"t'u v.bmp", {}},
        WordCase{"SeparatorsBetweenWords",
                 "aigle(bicéphale);tour:ronde,fleur.lis\xC2\xB0or!az?gu+sx*si[pu]ve/ar{ab}cd=ef#"
                 "gh\"ij'kl mn.bmp",
                 {"aigle", "bicéphale", "tour", "ronde", "fleur", "lis", "or", "az", "gu", "sx",
                  "si", "pu", "ve", "ar", "ab", "cd", "ef", "gh", "ij", "kl", "mn"}},
        WordCase{"OnlyAsciiCapitalsLowered", "ÉCU LION Écartelé.bmp", {"Écu", "lion", "Écartelé"}},
        WordCase{"OneLetterWordsDropped", "a b cd.gif", {"cd"}},
        WordCase{"LongExtensionLeavesItsDot", "lion.jpeg", {"lion"}},
        WordCase{"NoExtensionStillLosesFourCharacters", "aiglenoir", {"aigle"}},
        WordCase{"EachWordOnce", "lion lion Lion.bmp", {"lion"}},
        WordCase{"DollarAndCurrencyNeverIndexed", "prix$10 cr\xC2\xA4ne tour.bmp", {"tour"}},
        WordCase{"ShortName", "ab", {}}),
    [](const testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

// words only splits and drops empty pieces. It neither lowers case nor removes stop words or
// one-letter words, and a hyphen does not split.
TEST(LibraryIndex, WordsCutAtEverySeparatorAndDropEmptyOnes)
{
    EXPECT_EQ(LibraryIndex::words("D'azur au lion,  d'or."),
              QStringList({"D", "azur", "au", "lion", "d", "or"}));
    EXPECT_TRUE(LibraryIndex::words(" ;:, ").isEmpty());
    EXPECT_EQ(LibraryIndex::words("x-y"), QStringList({"x-y"}));
}

// The stop word test ignores case even for "CHARGÉ", but needs the whole word: "chargée" is not a
// stop word.
TEST(LibraryIndex, StopWordsIgnoreCase)
{
    for (const char* w : {"de", "De", "CHARGÉ", "siècle", "avant", "xviiie"})
        EXPECT_TRUE(LibraryIndex::isStopWord(QString::fromUtf8(w))) << w;
    for (const char* w : {"lion", "d", "des-", "chargée"})
        EXPECT_FALSE(LibraryIndex::isStopWord(QString::fromUtf8(w))) << w;
}

// touch makes any missing parent folders under the fixture's lib root, then writes a one-byte
// file.
class LibraryTree : public testing::Test {
protected:
    test::TempDir dir;
    QString root() const { return dir.path() + "/lib"; }
    void touch(const QString& relative)
    {
        const QString path = root() + "/" + relative;
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(test::writeAll(path, "x"));
    }
};

// collectFiles lists a folder's files before its sub-folders and takes sub-folders in name order;
// hidden ".cache" is included. build writes one sorted line per word, "word$" followed by each
// path with a trailing separator, in collection order.
TEST_F(LibraryTree, IndexLinesListFoldersDepthFirstAndFilesInFolderOrder)
{
    touch("Lion rampant.bmp");
    touch("b/le lion.gif");
    touch("a/tour.jpg");
    touch("a/deep/Lion-Tour.png");
    touch(".cache/lion.bmp");
    const QStringList files = LibraryIndex::collectFiles({root()});
    const QString r = root();
    EXPECT_EQ(files, QStringList({r + "/Lion rampant.bmp", r + "/.cache/lion.bmp",
                                  r + "/a/tour.jpg", r + "/a/deep/Lion-Tour.png",
                                  r + "/b/le lion.gif"}));
    EXPECT_EQ(LibraryIndex::build(files),
              QStringList({"lion$" + r + "/Lion rampant.bmp" + kSep + r + "/.cache/lion.bmp" +
                               kSep + r + "/b/le lion.gif" + kSep,
                           "lion-tour$" + r + "/a/deep/Lion-Tour.png" + kSep,
                           "rampant$" + r + "/Lion rampant.bmp" + kSep,
                           "tour$" + r + "/a/tour.jpg" + kSep}));
}

// One link points back to the root and one points to a file. The root is passed twice and "/a"
// once, yet aigle.bmp must appear exactly once.
TEST_F(LibraryTree, SymbolicLinksAreNeverFollowedAndFoldersWalkedOnce)
{
    touch("a/aigle.bmp");
    // A link back to the root would loop forever if followed.
    ASSERT_EQ(::symlink(root().toLocal8Bit().constData(), (root() + "/a/loop").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink((root() + "/a/aigle.bmp").toLocal8Bit().constData(),
                        (root() + "/lien.bmp").toLocal8Bit().constData()),
              0);
    const QStringList files = LibraryIndex::collectFiles({root(), root() + "/a", root()});
    EXPECT_EQ(files, QStringList({root() + "/a/aigle.bmp"}));
}

TEST_F(LibraryTree, MissingAndUnreadableFoldersContributeNothing)
{
    touch("ok/cerf.bmp");
    touch("closed/ours.bmp");
    // All permissions are removed so the folder cannot be read, then given back after collecting
    // so the temporary folder can be deleted.
    QFile::setPermissions(root() + "/closed", QFileDevice::Permissions());
    const QStringList files =
        LibraryIndex::collectFiles({dir.path() + "/nowhere", root(), QString()});
    QFile::setPermissions(root() + "/closed", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
    // Root can read everything: then the closed folder's file is listed too.
    if (::geteuid() == 0)
        EXPECT_EQ(files, QStringList({root() + "/closed/ours.bmp", root() + "/ok/cerf.bmp"}));
    else
        EXPECT_EQ(files, QStringList({root() + "/ok/cerf.bmp"}));
}

// The personal folder under the program root comes first. Then each list line's folder follows its
// ¤, skipping lines with no separator or an empty folder and dropping repeated folders.
TEST(LibraryIndex, LibraryFoldersArePersonalFirstThenTheListEachOnce)
{
    const Paths paths("/prog");
    const QString s = kSep;
    EXPECT_EQ(LibraryIndex::libraryFolders(
                  paths, {"0Mes images" + s + "/home/u/images", "1broken line",
                          "1Encore" + s + "/home/u/images", "0Vide" + s, "1Autre" + s + "/data"}),
              QStringList({"/prog/bibliopers/", "/home/u/images", "/data"}));
}

// Lines without $, with an empty word, or with a separator inside the word are dropped. "vide$" is
// kept with no paths, so splitPaths of its entry is empty.
TEST(LibraryIndex, ReadingSkipsMalformedLines)
{
    const QString s = kSep;
    const auto e = LibraryIndex::parse(
        {"lion$/a/lion.bmp" + s, "no separator", "$/x" + s, "bad" + s + "word$/y" + s,
         "tour$/t.bmp" + s + "/u.bmp" + s, "vide$"});
    EXPECT_EQ(e.words, QStringList({"lion", "tour", "vide"}));
    EXPECT_EQ(LibraryIndex::splitPaths(e.paths[1]), QStringList({"/t.bmp", "/u.bmp"}));
    EXPECT_TRUE(LibraryIndex::splitPaths(e.paths[2]).isEmpty());
}

// Non-ASCII words and paths must survive the write and read. paths keeps each raw list with its
// trailing separator, and read of a missing file gives no value.
TEST(LibraryIndex, WrittenIndexReadsBackTheSameWordsAndPaths)
{
    test::TempDir dir;
    const QString s = kSep;
    const QStringList lines = {"aigle$/a/aigle é.bmp" + s, "écu$/b/écu.bmp" + s};
    ASSERT_TRUE(TextFile::writeLines(dir.file("Index.txt"), lines));
    const auto back = LibraryIndex::read(dir.file("Index.txt"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->words, QStringList({"aigle", "écu"}));
    EXPECT_EQ(back->paths[1], "/b/écu.bmp" + s);
    EXPECT_FALSE(LibraryIndex::read(dir.file("absent.txt")));
}

} // namespace
