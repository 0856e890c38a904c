/*
 * Drives Armorial, which holds the records of one loaded file with its path, separator, shown
 * index and modified flag. load validates a file and replaces the open state only when it
 * succeeds. add and remove write the file at once, while setRecord and sort only mark the armorial
 * modified until save. A global environment installs the built messages before every test so that
 * error texts can be compared. Small helpers write UTF-8 armorial files and collect one field from
 * every record.
 */
#include "armorial/Armorial.h"

#include "LanguageTable.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qiro;

namespace {

const QChar kCurrency(0x00A4);

// The messages of the armorial in English, as the program shows them.
class DeliveredMessages : public ::testing::Environment {
public:
    void SetUp() override { test::useBuiltLanguageTable(2); }
};
// gtest takes ownership of the environment and runs its SetUp before the tests. Registering it at
// static initialisation makes it apply to every test in this binary.
const auto* const kMessages = ::testing::AddGlobalTestEnvironment(new DeliveredMessages);

// An armorial file of the lines (UTF-8 text, "¤" separators) in dir, loaded.
QString writeArmorial(const test::TempDir& dir, const QStringList& lines,
                      const QString& name = QStringLiteral("arm.txt"))
{
    const QString path = dir.file(name);
    QByteArray bytes;
    // Each line is written as UTF-8 followed by CRLF, so an empty list gives an empty file.
    for (const QString& l : lines)
        bytes += l.toUtf8() + "\r\n";
    // EXPECT rather than ASSERT is used because gtest's ASSERT macros only work in functions
    // returning void.
    EXPECT_TRUE(test::writeAll(path, bytes));
    return path;
}

QStringList fileLines(const QString& path)
{
    // An unreadable file becomes the single line "<unreadable>", which no expected list holds, so
    // the comparison fails instead of the optional being dereferenced empty.
    return ArmorialFile::readLines(path).value_or(QStringList{QStringLiteral("<unreadable>")});
}

// Collects one field of every record in record order through a pointer to member, such as
// &ArmorialRecord::comment1.
QStringList column(const Armorial& a, QString ArmorialRecord::*field)
{
    QStringList out;
    for (const ArmorialRecord& r : a.records())
        out << r.*field;
    return out;
}

TEST(Armorial, LoadsAValidFileAndRefusesAnInvalidOne)
{
    test::TempDir dir;
    Armorial a;
    const QString path = writeArmorial(dir, {"1¤Dupont¤¤¤D'azur", "2¤Martin¤x¤y¤De gueules"});
    ASSERT_TRUE(a.load(path, kCurrency));
    EXPECT_TRUE(a.isOpen());
    EXPECT_FALSE(a.isModified());
    EXPECT_EQ(a.count(), 2);
    EXPECT_EQ(a.names(), (QStringList{"Dupont", "Martin"}));
    // folder() ends with a slash, and the Ecus and Armes drawing folders are expected beside the
    // file.
    EXPECT_EQ(a.folder(), dir.path() + "/");
    EXPECT_EQ(a.shieldsFolder(), dir.path() + "/Ecus/");
    EXPECT_EQ(a.armsFolder(), dir.path() + "/Armes/");
    // The highest rank is 2, so the next rank is 3.
    EXPECT_EQ(a.nextRank(), 3);

    // Fewer than four separators: not loaded, the open armorial untouched.
    const QString bad = writeArmorial(dir, {"1¤Dupont¤¤¤", "2¤Martin"}, "bad.txt");
    QString error;
    EXPECT_FALSE(a.load(bad, kCurrency, &error));
    // The error gives the missing count: "1¤Dupont¤¤¤" lacks none and "2¤Martin" lacks 3.
    EXPECT_TRUE(error.contains("3")) << error.toStdString();
    EXPECT_EQ(a.filePath(), path);
    EXPECT_EQ(a.count(), 2);
    // The same file with its own separator is refused with another one.
    EXPECT_FALSE(Armorial().load(path, QLatin1Char('$')));
}

TEST(Armorial, EmptyArmorialLoadsShowsAndDeletesHarmlessly)
{
    test::TempDir dir;
    const QString path = writeArmorial(dir, {});
    Armorial a;
    ASSERT_TRUE(a.load(path, kCurrency));
    EXPECT_EQ(a.count(), 0);
    EXPECT_EQ(a.nextRank(), 1);
    // An index past the end of an empty armorial is brought back to 0, and record(0) returns an
    // empty record rather than failing.
    a.setShownIndex(5);
    EXPECT_EQ(a.shownIndex(), 0);
    EXPECT_EQ(a.record(0), ArmorialRecord{});
    EXPECT_FALSE(a.remove(0));
    EXPECT_FALSE(a.setRecord(0, {"1", "x", "", "", ""}));
    // Sorting and saving with no records must succeed and leave a zero-byte file that loads again.
    a.sort(Armorial::SortOrder::Name);
    ASSERT_TRUE(a.save());
    EXPECT_TRUE(test::readAll(path).isEmpty());
    EXPECT_TRUE(Armorial().load(path, kCurrency));
}

TEST(Armorial, NextRankIsTheHighestPlusOne)
{
    // Only ranks that rankNumber reads, and only values above zero, raise the next rank. So "-4"
    // and "0" leave it at 1, while " 12 " counts as 12 and gives 13.
    const struct {
        QStringList ranks;
        qint64 next;
    } cases[] = {
        {{}, 1},        {{"1", "2", "7"}, 8}, {{"7", "2", "1"}, 8}, {{"10", "x", "3"}, 11},
        {{"x", ""}, 1}, {{"-4"}, 1},          {{"0"}, 1},           {{" 12 ", "0003"}, 13},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        QStringList lines;
        for (const QString& r : c.ranks)
            lines << r + "¤n¤¤¤";
        Armorial a;
        ASSERT_TRUE(a.load(writeArmorial(dir, lines), kCurrency));
        EXPECT_EQ(a.nextRank(), c.next) << c.ranks.join(',').toStdString();
    }
}

TEST(Armorial, SortsByRankNameAndBlazonStably)
{
    test::TempDir dir;
    // rank, name, blazon; ties kept in file order.
    const QStringList lines = {
        "10¤abbé¤a¤¤De sable", "2¤Zorn¤b¤¤D'azur", "x¤Écu¤c¤¤D'or",          "2¤Albert¤d¤¤D'azur",
        "-1¤Zorn¤e¤¤Burelé",   "¤Zorn¤f¤¤",        "007¤abbé¤g¤¤De gueules",
    };
    Armorial a;
    ASSERT_TRUE(a.load(writeArmorial(dir, lines), kCurrency));
    // Tracing the rank order: -1 (e), the two 2s in file order (b, d), 007 as 7 (g), 10 (a), then
    // the ranks that are no numbers in file order, x (c) and empty (f).
    const struct {
        Armorial::SortOrder order;
        const char* comments; // the comment 1 of each record after the sort
    } cases[] = {
        // Numbers by value, then the ranks that are none, in their order.
        {Armorial::SortOrder::Rank, "e b d g a c f"},
        // By character code: capitals, then small letters, then accents.
        {Armorial::SortOrder::Name, "d b e f a g c"},
        {Armorial::SortOrder::Blazon, "f e b d c g a"},
    };
    for (const auto& c : cases) {
        Armorial sorted;
        // Each order starts again from the file order by reloading. Because the sort is stable,
        // ties would otherwise keep the previous sort's order.
        ASSERT_TRUE(sorted.load(a.filePath(), kCurrency));
        sorted.sort(c.order);
        EXPECT_EQ(column(sorted, &ArmorialRecord::comment1).join(' '), QLatin1String(c.comments));
        EXPECT_TRUE(sorted.isModified());
        // Sorting a sorted armorial changes nothing.
        sorted.setModified(false);
        sorted.sort(c.order);
        EXPECT_FALSE(sorted.isModified());
    }
}

TEST(Armorial, SortKeepsTheShownIndexOnTheSortedRecords)
{
    test::TempDir dir;
    Armorial a;
    ASSERT_TRUE(a.load(writeArmorial(dir, {"3¤C¤¤¤", "1¤A¤¤¤", "2¤B¤¤¤"}), kCurrency));
    a.setShownIndex(0);
    // The shown index stays 0 while the records move under it, so it now shows A, rank 1, and no
    // longer C.
    a.sort(Armorial::SortOrder::Rank);
    EXPECT_EQ(a.shownIndex(), 0);
    EXPECT_EQ(a.record(a.shownIndex()).name, "A");
    // An edit of the shown record changes that record and no other.
    ASSERT_TRUE(a.setRecord(a.shownIndex(), {"1", "A", "edited", "", ""}));
    EXPECT_EQ(column(a, &ArmorialRecord::comment1), (QStringList{"edited", "", ""}));
    EXPECT_EQ(a.names(), (QStringList{"A", "B", "C"}));
}

TEST(Armorial, EditingCleansLineBreaksAndRefusesTheSeparator)
{
    test::TempDir dir;
    const QString path = writeArmorial(dir, {"1¤Dupont¤¤¤D'azur"});
    Armorial a;
    ASSERT_TRUE(a.load(path, kCurrency));
    // Each CR, LF or U+2028 becomes one space, so "a\r\nb" gives two spaces. The ¤ in the blazon
    // is accepted because the blazon may hold separators.
    ASSERT_TRUE(
        a.setRecord(0, {"1", "Du\npont", "a\r\nb", "c\rd", "D'azur\u2028à la fasce ¤ d'or"}));
    EXPECT_TRUE(a.isModified());
    EXPECT_EQ(a.record(0),
              (ArmorialRecord{"1", "Du pont", "a  b", "c d", "D'azur à la fasce ¤ d'or"}));
    ASSERT_TRUE(a.save());
    EXPECT_FALSE(a.isModified());
    Armorial again;
    ASSERT_TRUE(again.load(path, kCurrency));
    EXPECT_EQ(again.records(), a.records());

    // Refused are the separator in the rank, the name or a comment, and names that cannot make
    // file names: a slash, a backslash, a leading dot or a control character. Each refusal leaves
    // the record as it was.
    const ArmorialRecord refused[] = {
        {"1", "Du¤pont", "", "", ""}, {"1", "Dupont", "a¤", "", ""},
        {"1", "Dupont", "", "¤", ""}, {"1¤", "Dupont", "", "", ""},
        {"1", "Du/pont", "", "", ""}, {"1", "Du\\pont", "", "", ""},
        {"1", ".Dupont", "", "", ""}, {"1", QString("Du") + QChar(7) + "pont", "", "", ""},
    };
    for (const ArmorialRecord& r : refused) {
        QString error;
        EXPECT_FALSE(a.setRecord(0, r, &error)) << r.name.toStdString();
        EXPECT_TRUE(error.contains("separator") || error.contains("file name"))
            << error.toStdString();
        EXPECT_EQ(a.record(0).name, "Du pont");
    }
}

TEST(Armorial, AddingAppendsWithTheNextRankAndSaves)
{
    test::TempDir dir;
    const QString path = writeArmorial(dir, {});
    Armorial a;
    ASSERT_TRUE(a.load(path, kCurrency));
    // The first record may have no name; later ones must.
    ASSERT_TRUE(a.add({"", "", "premier", "", ""}));
    EXPECT_EQ(a.nextRank(), 2);
    QString error;
    EXPECT_FALSE(a.add({"", "", "", "", ""}, &error));
    EXPECT_EQ(error, "Enter the name of the new entry.");
    // The blazon's newline is cleaned to a space on add, just as it is on edit.
    ASSERT_TRUE(a.add({"", "Martin", "", "", "D'or\nplein"}));
    ASSERT_TRUE(a.add({"", "Roux", "", "", "De gueules"}));
    // Each successful add has already saved the file, so nothing is left modified, and the shown
    // index stays on the first record.
    EXPECT_FALSE(a.isModified());
    EXPECT_EQ(a.shownIndex(), 0);
    EXPECT_EQ(fileLines(path),
              (QStringList{"1¤¤premier¤¤", "2¤Martin¤¤¤D'or plein", "3¤Roux¤¤¤De gueules"}));
    // The next rank follows the highest, even after a sort and a delete.
    a.sort(Armorial::SortOrder::Name);
    ASSERT_TRUE(a.remove(0)); // the nameless first record
    ASSERT_TRUE(a.add({"", "Blanc", "", "", ""}));
    // The name sort put the nameless record first; removing it leaves ranks 2 and 3, and Blanc
    // gets 4, the highest plus one.
    EXPECT_EQ(column(a, &ArmorialRecord::rank), (QStringList{"2", "3", "4"}));
    EXPECT_EQ(fileLines(path).size(), 3);
}

TEST(Armorial, DeletingRemovesOneLineAndSaves)
{
    test::TempDir dir;
    const QString path = writeArmorial(dir, {"1¤A¤¤¤", "2¤B¤¤¤", "3¤C¤¤¤"});
    Armorial a;
    ASSERT_TRUE(a.load(path, kCurrency));
    a.setShownIndex(2);
    ASSERT_TRUE(a.remove(2));
    EXPECT_EQ(a.names(), (QStringList{"A", "B"}));
    // Removing the shown record at the end moves the shown index back to the new last record.
    EXPECT_EQ(a.shownIndex(), 1);
    EXPECT_EQ(fileLines(path), (QStringList{"1¤A¤¤¤", "2¤B¤¤¤"}));
    // Indices past the end or below zero are refused and remove nothing.
    EXPECT_FALSE(a.remove(2));
    EXPECT_FALSE(a.remove(-1));
    EXPECT_EQ(a.count(), 2);
}

TEST(Armorial, AFailedSaveChangesNothing)
{
    test::TempDir dir;
    const QString path = writeArmorial(dir, {"1¤A¤¤¤"});
    Armorial a;
    ASSERT_TRUE(a.load(path, kCurrency));
    // A folder now stands where the file was: no file can be renamed over it.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    QString error;
    // add cannot save over the directory, so it refuses and keeps both the record count and the
    // next rank.
    EXPECT_FALSE(a.add({"", "B", "", "", ""}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(a.count(), 1);
    EXPECT_EQ(a.nextRank(), 2);
    EXPECT_FALSE(a.remove(0));
    EXPECT_EQ(a.count(), 1);
    // setRecord edits only in memory and succeeds; the save that follows fails and leaves the
    // armorial modified.
    ASSERT_TRUE(a.setRecord(0, {"1", "A2", "", "", ""}));
    EXPECT_FALSE(a.save());
    EXPECT_TRUE(a.isModified());
    EXPECT_TRUE(QFileInfo(path).isDir());
    // Nothing was left beside it either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"arm.txt"});
}

TEST(Armorial, ThousandsOfRecordsRoundTrip)
{
    test::TempDir dir;
    QStringList lines;
    // Ranks run from 5000 down to 1, so the rank sort must reverse the whole list; names repeat
    // every 97 lines and blazons every 13.
    for (int i = 5000; i > 0; --i)
        lines << QStringLiteral("%1¤Nom %2¤¤¤Blason %3").arg(i).arg(i % 97).arg(i % 13);
    const QString path = writeArmorial(dir, lines);
    Armorial a;
    ASSERT_TRUE(a.load(path, kCurrency));
    EXPECT_EQ(a.count(), 5000);
    EXPECT_EQ(a.nextRank(), 5001);
    a.sort(Armorial::SortOrder::Rank);
    EXPECT_EQ(a.record(0).rank, "1");
    EXPECT_EQ(a.record(4999).rank, "5000");
    ASSERT_TRUE(a.save());
    Armorial again;
    ASSERT_TRUE(again.load(path, kCurrency));
    EXPECT_EQ(again.records(), a.records());
}

TEST(Armorial, CloseClearsEverything)
{
    test::TempDir dir;
    Armorial a;
    ASSERT_TRUE(a.load(writeArmorial(dir, {"4¤A¤¤¤"}), kCurrency));
    a.close();
    EXPECT_FALSE(a.isOpen());
    EXPECT_EQ(a.count(), 0);
    EXPECT_TRUE(a.filePath().isEmpty());
    EXPECT_EQ(a.nextRank(), 1);
    // After close there is no file to write, so save fails.
    EXPECT_FALSE(a.save());
}

} // namespace
