/*
 * Exercises the armorial text format through ArmorialFile's static functions. Each line holds five
 * fields split by the first four separators, and everything after the fourth stays in the blazon.
 * Most cases are tables whose rows are parsed, counted for missing separators and, when complete,
 * joined back into the same line. The file cases write raw bytes into a temporary directory and
 * read them back through readLines or readRecords. They check Windows-1252 and UTF-8 decoding, the
 * length and count limits shared by reader and writer, and that a refused write leaves the
 * previous file as it was.
 */
#include "armorial/ArmorialFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace qiro;

namespace {

// U+00A4, the currency sign ¤, is the default separator in these tests; Windows-1252 stores it as
// the single byte 0xA4, which is why the raw byte strings below use \xa4.
const QChar kCurrency(0x00A4);

// One row of the parse table: the raw line, the separator to split it with, the record parseLine
// must return and the count missingSeparators must report, from 0 to 4.
struct ParseCase {
    const char* line; // UTF-8, "¤" the separator unless told
    char16_t separator;
    ArmorialRecord expected;
    int missing;
};

TEST(ArmorialFile, ParsesTheFiveFieldsOfALine)
{
    // missing is four minus the separators found, counting at most four: "8¤Seul" has one, so 3,
    // while "texte" and the empty line have none, so 4, and all their later fields come back
    // empty.
    const ParseCase cases[] = {
        {"1¤Dupont¤c1¤c2¤D'azur à la fasce d'or",
         u'\u00a4',
         {"1", "Dupont", "c1", "c2", "D'azur à la fasce d'or"},
         0},
        // Extra separators stay inside the blazon.
        {"2¤Martin¤¤¤Parti¤coupé¤tranché",
         u'\u00a4',
         {"2", "Martin", "", "", "Parti¤coupé¤tranché"},
         0},
        {"¤¤¤¤", u'\u00a4', {"", "", "", "", ""}, 0},
        {"3$Roux$a$b$De gueules", u'$', {"3", "Roux", "a", "b", "De gueules"}, 0},
        {"4§N§§§B", u'\u00a7', {"4", "N", "", "", "B"}, 0},
        {"5&N&&&B&C", u'&', {"5", "N", "", "", "B&C"}, 0},
        {"6#N###B", u'#', {"6", "N", "", "", "B"}, 0},
        {"7@N@@@B", u'@', {"7", "N", "", "", "B"}, 0},
        // Missing separators: the fields after them stay empty.
        {"8¤Seul", u'\u00a4', {"8", "Seul", "", "", ""}, 3},
        {"texte", u'\u00a4', {"texte", "", "", "", ""}, 4},
        {"", u'\u00a4', {"", "", "", "", ""}, 4},
        // Another separator than the file's is only text.
        {"9$N$a$b$B", u'\u00a4', {"9$N$a$b$B", "", "", "", ""}, 4},
    };
    for (const ParseCase& c : cases) {
        // The literals are UTF-8, so fromUtf8 turns each two-byte ¤ or accented letter into a
        // single QChar before splitting.
        const QString line = QString::fromUtf8(c.line);
        const QChar sep(c.separator);
        EXPECT_EQ(ArmorialFile::parseLine(line, sep), c.expected) << c.line;
        EXPECT_EQ(ArmorialFile::missingSeparators(line, sep), c.missing) << c.line;
        // line() always writes all four separators, so a short line would come back longer than
        // its source; only complete lines are compared with their round trip.
        if (c.missing == 0) {
            EXPECT_EQ(ArmorialFile::line(c.expected, sep), line) << c.line;
        }
    }
}

TEST(ArmorialFile, ValidityTestCountsLinesAndMissingSeparators)
{
    // lines are the file's lines; missing is the total, over all of them, of the separators each
    // one lacks.
    struct Case {
        QStringList lines;
        qsizetype missing;
    } cases[] = {
        {{}, 0}, // an empty armorial is valid
        {{"1¤a¤b¤c¤d", "2¤e¤f¤g¤h"}, 0},
        {{"1¤a¤b¤c¤d", "2¤e"}, 3},
        {{"1¤a", "", "x¤y¤z"}, 3 + 4 + 2},
    };
    // check returns the number of lines and the total missing, and valid() holds exactly when none
    // are missing. For example, "1¤a" lacks 3, "" lacks 4 and "x¤y¤z" lacks 2, which gives 9.
    for (const Case& c : cases) {
        const auto check = ArmorialFile::check(c.lines, kCurrency);
        EXPECT_EQ(check.lines, c.lines.size());
        EXPECT_EQ(check.missing, c.missing);
        EXPECT_EQ(check.valid(), c.missing == 0);
    }
}

TEST(ArmorialFile, ReadsWindows1252AndUtf8Files)
{
    test::TempDir dir;
    const QString expected = QStringLiteral("1¤Béatrice¤¤¤D'or à l'aigle de sable");
    // The same record is stored as Windows-1252 bytes with CRLF, as UTF-8 with LF, and as UTF-8
    // after a byte-order mark with CRLF. Each must read as one identical line, so the reader
    // chooses the codec per file and strips both the mark and either line end.
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"cp1252.txt", QByteArray("1\xa4"
                                  "B\xe9"
                                  "atrice\xa4\xa4\xa4"
                                  "D'or \xe0 l'aigle de sable\r\n")},
        {"utf8.txt", expected.toUtf8() + "\n"},
        {"bom.txt", "\xef\xbb\xbf" + expected.toUtf8() + "\r\n"},
    };
    for (const auto& f : files) {
        ASSERT_TRUE(test::writeAll(dir.file(f.name), f.bytes));
        const auto lines = ArmorialFile::readLines(dir.file(f.name));
        ASSERT_TRUE(lines) << f.name;
        EXPECT_EQ(*lines, QStringList{expected}) << f.name;
    }
}

TEST(ArmorialFile, WritesWindows1252UnlessTheTextNeedsUtf8)
{
    test::TempDir dir;
    const QString path = dir.file("a.txt");
    // A record that Windows-1252 can hold is written in it: é and each ¤ become one byte, and the
    // line ends with CRLF.
    ASSERT_TRUE(ArmorialFile::write(path, {{"1", "Béatrice", "", "", "D'or"}}, kCurrency));
    EXPECT_EQ(test::readAll(path), QByteArray("1\xa4"
                                              "B\xe9"
                                              "atrice\xa4\xa4\xa4"
                                              "D'or\r\n"));
    // A name Windows-1252 cannot hold: the file goes UTF-8 and reads back whole.
    const QList<ArmorialRecord> records = {{"1", "Łukasz", "", "", "D'or"},
                                           {"2", "Zoé", "", "", ""}};
    ASSERT_TRUE(ArmorialFile::write(path, records, kCurrency));
    // The bytes are not compared here. Reading back must return the same records whatever codec
    // the writer chose, so Ł and é survive together.
    const auto lines = ArmorialFile::readLines(path);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2);
    EXPECT_EQ(ArmorialFile::parseLine(lines->at(0), kCurrency), records[0]);
    EXPECT_EQ(ArmorialFile::parseLine(lines->at(1), kCurrency), records[1]);
    // No record: an empty file.
    ASSERT_TRUE(ArmorialFile::write(path, {}, kCurrency));
    EXPECT_TRUE(test::readAll(path).isEmpty());
    // An empty file reads as an optional holding an empty list, not as a failure.
    EXPECT_EQ(ArmorialFile::readLines(path), QStringList());
}

TEST(ArmorialFile, RefusesFilesThatAreNoArmorial)
{
    test::TempDir dir;
    QString error;
    // A path that does not exist fails, and the error names the file.
    EXPECT_FALSE(ArmorialFile::readLines(dir.file("none.txt"), &error));
    EXPECT_TRUE(error.contains("none.txt"));
    // A directory fails as well.
    EXPECT_FALSE(ArmorialFile::readLines(dir.path(), &error));

    // One line longer than a record may be.
    QByteArray huge("1\xa4"
                    "N\xa4\xa4\xa4");
    // The six-character prefix plus kMaxLineLength x's makes the line six characters over the
    // limit. The error must name it by its 1-based number.
    huge.append(QByteArray(ArmorialFile::kMaxLineLength, 'x'));
    ASSERT_TRUE(test::writeAll(dir.file("huge.txt"), huge));
    error.clear();
    EXPECT_FALSE(ArmorialFile::readLines(dir.file("huge.txt"), &error));
    EXPECT_TRUE(error.contains("line 1")) << error.toStdString();
}

// The writer refuses what the reader would refuse, and keeps the old file:
// at each limit the records come back whole, one past it nothing is written.
TEST(ArmorialFile, WriterKeepsToTheReadersLimits)
{
    const ArmorialRecord first{"1", "Dupont", "", "", "D'azur"};
    // A record whose line is `length` characters long (two one-letter fields
    // and four separators).
    const auto ofLength = [](qsizetype length) {
        // ofLength(n) puts n − 6 x's in the blazon. The rank, the name and four separators supply
        // the other six characters, so ofLength(10) is the 10-character line "2¤N¤¤¤xxxx".
        return ArmorialRecord{"2", "N", "", "", QString(length - 6, QLatin1Char('x'))};
    };
    // Each limit is tried at its value and one past it. In the failing rows, reason is the text
    // the error must contain: the record at fault by its 1-based position, or the record count,
    // which here is kMaxRecords + 1 = 1000001.
    const struct {
        const char* what;
        QList<ArmorialRecord> records;
        bool written;
        const char* reason;
    } cases[] = {
        {"a line at the limit", {first, ofLength(ArmorialFile::kMaxLineLength)}, true, ""},
        {"a line one past",
         {first, ofLength(ArmorialFile::kMaxLineLength + 1)},
         false,
         "record 2 is longer"},
        {"records at the limit", QList<ArmorialRecord>(ArmorialFile::kMaxRecords, first), true, ""},
        {"one record past", QList<ArmorialRecord>(ArmorialFile::kMaxRecords + 1, first), false,
         "1000001 records"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh directory, so nothing left by one write can affect the next.
        test::TempDir dir;
        const QString path = dir.file("armorial.txt");
        // The old contents are written first, so a refused write can be seen to leave them in
        // place.
        ASSERT_TRUE(test::writeAll(path, "old\r\n"));
        QString error;
        EXPECT_EQ(ArmorialFile::write(path, c.records, kCurrency, &error), c.written);
        if (c.written) {
            const auto lines = ArmorialFile::readLines(path, &error);
            ASSERT_TRUE(lines) << error.toStdString();
            ASSERT_EQ(lines->size(), c.records.size());
            // Only the last record is parsed back, because it is the one sized at the limit in the
            // line cases.
            EXPECT_EQ(ArmorialFile::parseLine(lines->last(), kCurrency), c.records.last());
        } else {
            // A refusal is reported on a single line as "cannot write <path>: " followed by the
            // reason.
            EXPECT_TRUE(error.startsWith("cannot write " + path + ": ")) << error.toStdString();
            EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
            EXPECT_FALSE(error.contains('\n'));
            EXPECT_EQ(test::readAll(path), "old\r\n");
        }
    }
}

TEST(ArmorialFile, BinaryBytesAreReadAsTextAndFailTheTest)
{
    test::TempDir dir;
    QByteArray bytes;
    // All byte values from 0 to 255 are used except the newline and 0xA4, which become spaces. The
    // first line therefore has no separator and lacks 4, and control bytes such as a lone carriage
    // return stay inside it.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i == '\n' || i == 0xA4 ? ' ' : i));
    // This is a complete record whose blazon starts with a NUL byte. Subtracting 1 from sizeof
    // drops only the literal's terminating zero and keeps the embedded one.
    static const char kRecord[] = "\n1\xa4N\xa4\xa4\xa4\0B\n";
    bytes.append(kRecord, sizeof kRecord - 1);
    ASSERT_TRUE(test::writeAll(dir.file("bin.txt"), bytes));
    const auto lines = ArmorialFile::readLines(dir.file("bin.txt"));
    ASSERT_TRUE(lines);
    // The leading newline of kRecord ends the binary line, so exactly two lines are read.
    ASSERT_EQ(lines->size(), 2);
    const auto check = ArmorialFile::check(*lines, kCurrency);
    // Only the binary line is short; the record line has all four separators, so the total is 4.
    EXPECT_EQ(check.missing, 4);
    // The NUL comes back as QChar(0) before "B", so neither reading nor parsing stops at a zero
    // byte.
    EXPECT_EQ(ArmorialFile::parseLine(lines->at(1), kCurrency).blazon, QString(QChar(0)) + "B");
}

// Records read straight from the file are those of its lines, parsed one by
// one, with the same validity test: line ends, codecs, missing separators,
// empty lines and fields repeated from line to line (which may share their
// text) included.
TEST(ArmorialFile, RecordsReadWholeAreThoseOfTheLines)
{
    test::TempDir dir;
    QByteArray many;
    // These are 3000 lines whose fields repeat every 7, 3 and 5 lines. Row 0, for example, is
    // "0¤N0¤¤¤De gueules" and row 1 is "1¤N1¤seigneur¤¤D'or".
    for (int i = 0; i < 3000; ++i)
        many += QByteArray::number(i) + "\xa4N" + QByteArray::number(i % 7) + "\xa4" +
                (i % 3 ? "seigneur" : "") + "\xa4\xa4" + (i % 5 ? "D'or" : "De gueules") + "\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"crlf.txt", "1\xa4N\xa4\xa4\xa4"
                     "B\r\n2\xa4M\xa4"
                     "c\xa4"
                     "d\xa4"
                     "B\r\n"},
        {"lf-no-end.txt", "1\xa4N\xa4\xa4\xa4"
                          "B\n2\xa4"
                          "B"},
        {"empty-lines.txt", "\n\r\n1\xa4N\xa4\xa4\xa4\xa4\xa4\n\n"},
        {"lone-cr.txt", "\r"},
        {"empty.txt", ""},
        {"utf8.txt", QStringLiteral("1¤Zoé¤¤¤D'or\n2¤Zoé¤¤¤D'or¤plein\n").toUtf8()},
        {"bom.txt", "\xef\xbb\xbf" + QStringLiteral("1¤Łukasz¤a¤b¤c\r\n").toUtf8()},
        {"many.txt", many},
    };
    for (const auto& f : files) {
        ASSERT_TRUE(test::writeAll(dir.file(f.name), f.bytes));
        const auto lines = ArmorialFile::readLines(dir.file(f.name));
        // readRecords must equal readLines followed by one parseLine per line and one check,
        // whatever the line ends, codec or short lines.
        const auto read = ArmorialFile::readRecords(dir.file(f.name), kCurrency);
        ASSERT_TRUE(lines && read) << f.name;
        QList<ArmorialRecord> expected;
        for (const QString& l : *lines)
            expected.append(ArmorialFile::parseLine(l, kCurrency));
        EXPECT_EQ(read->records, expected) << f.name;
        const auto check = ArmorialFile::check(*lines, kCurrency);
        EXPECT_EQ(read->check.lines, check.lines) << f.name;
        EXPECT_EQ(read->check.missing, check.missing) << f.name;
    }
    // The same refusals, with the same reasons.
    QByteArray huge("1\xa4N\xa4\xa4\xa4");
    huge.append(QByteArray(ArmorialFile::kMaxLineLength, 'x'));
    ASSERT_TRUE(test::writeAll(dir.file("huge.txt"), huge));
    for (const QString& path : {dir.file("none.txt"), dir.path(), dir.file("huge.txt")}) {
        QString byLines, byRecords;
        EXPECT_FALSE(ArmorialFile::readLines(path, &byLines));
        EXPECT_FALSE(ArmorialFile::readRecords(path, kCurrency, &byRecords));
        // Each failing path must be refused by both readers with exactly the same error text.
        EXPECT_EQ(byRecords, byLines);
    }
}

// The fields read whole share the storage of the file's text: each must
// still behave as a string of its own, ended by a zero, changed alone, and
// alive after the records and the other fields are gone.
TEST(ArmorialFile, FieldsReadWholeBehaveAsStringsOfTheirOwn)
{
    test::TempDir dir;
    ASSERT_TRUE(test::writeAll(dir.file("a.txt"), "12\xa4Rohan\xa4\xa4"
                                                  "c\xa4"
                                                  "D'or\xa4plein\r\n7\xa4Lannion\xa4x"));
    auto read = ArmorialFile::readRecords(dir.file("a.txt"), kCurrency);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->records.size(), 2);
    // utf16() returns a zero-terminated buffer, so the character just past each field must be
    // zero, even for a field read out of a larger text.
    for (const ArmorialRecord& r : read->records)
        for (const QString* f : {&r.rank, &r.name, &r.comment1, &r.comment2, &r.blazon})
            EXPECT_EQ(f->utf16()[f->size()], 0) << f->toStdString();

    // A copy of the first record: appending to its name and writing into its rank must detach
    // them, so the read records keep "Rohan" and "12".
    ArmorialRecord first = read->records[0];
    first.name.append(QStringLiteral(" de Kergariou"));
    // Writing one character of the copy's rank turns "12" into "32".
    first.rank[0] = QLatin1Char('3');
    EXPECT_EQ(read->records[0].name, "Rohan");
    EXPECT_EQ(read->records[0].rank, "12");
    EXPECT_EQ(read->records[0].comment2, "c");
    EXPECT_EQ(first.name, "Rohan de Kergariou");
    EXPECT_EQ(first.rank, "32");

    // The last holder of the text changes it in place without harm.
    QString name = read->records[1].name;
    QString blazon = read->records[0].blazon;
    // After the read result and the copy are released, name and blazon are the last holders of
    // their texts.
    read.reset();
    first = {};
    name.append(QStringLiteral("-Kerloaguen"));
    name.prepend(QStringLiteral("de "));
    // The blazon was read as "D'or¤plein", because separators past the fourth stay in it. chop(6)
    // removes "¤plein", leaving "D'or".
    blazon.chop(6);
    blazon += QStringLiteral(" plein");
    EXPECT_EQ(name, "de Lannion-Kerloaguen");
    EXPECT_EQ(blazon, QString::fromUtf8("D'or plein"));
}

TEST(ArmorialFile, RankNumbers)
{
    const struct {
        const char* rank;
        std::optional<qint64> value;
    } cases[] = {
        {"1", 1},
        {"0010", 10},
        {" 7 ", 7},
        {"-3", -3},
        {"+4", 4},
        {"", std::nullopt},
        {"x", std::nullopt},
        {"1a", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {"999999999999999", 999999999999999},
        {"1000000000000000", std::nullopt},
        {"٣", std::nullopt},
    };
    // Spaces around the number are trimmed, leading zeros and one sign are accepted, and
    // 999999999999999 is read. An empty text, a lone sign, inner spaces or letters, the value one
    // past fifteen nines, and the Arabic-Indic digit ٣ all give no value.
    for (const auto& c : cases)
        EXPECT_EQ(ArmorialFile::rankNumber(QString::fromUtf8(c.rank)), c.value) << c.rank;
}

} // namespace
