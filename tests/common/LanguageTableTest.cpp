/*
 * Tests the scrambling of language-file lines, the loading and querying of a LanguageTable, and
 * the start-up rules of the per-user language file. Scrambler swaps characters through a pair of
 * alphabets at some positions of a line and must round-trip every character. The table loads
 * scrambled lines, unscrambles them and picks one field per line by the current language.
 * UserLanguageFile::resolve reads the user's language number, asks through a callback only when
 * there is none, and rewrites the first line while keeping the others.
 */
#include "LanguageTable.h"
#include "Fields.h"
#include "Scrambler.h"
#include "TestFiles.h"
#include "TextCodec.h"
#include "TextFile.h"
#include "UserLanguageFile.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace qiro;

// The two alphabets hold the same characters, none repeated, and no position pairs a character
// with itself, so every character that is scrambled really changes.
TEST(Scrambler, AlphabetsArePermutationsWithoutFixedPoints)
{
    const QString& s = Scrambler::sourceAlphabet();
    const QString& t = Scrambler::targetAlphabet();
    ASSERT_EQ(s.size(), t.size());
    QSet<QChar> a(s.begin(), s.end()), b(t.begin(), t.end());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.size(), s.size());
    for (qsizetype i = 0; i < s.size(); ++i)
        EXPECT_NE(s[i], t[i]);
    // Nothing that structures a line is ever touched.
    for (QChar c : {QChar(' '), Fields::kSeparator, QChar('\r'), QChar('\n'), QChar('\t')})
        EXPECT_FALSE(s.contains(c));
}

TEST(Scrambler, EveryCharacterRoundTripsAtEveryPosition)
{
    // Each character of the first 64 K code points, placed at positions 0..3
    // of a line, survives scramble then unscramble.
    for (char16_t u = 1; u < 0xD800; ++u) {
        // The two leading characters put the four copies at indices 2 to 5, one for each remainder
        // modulo 4.
        const QString line = QString("ab") + QChar(u) + QChar(u) + QChar(u) + QChar(u) + "z";
        const QString sc = Scrambler::scramble(line);
        ASSERT_EQ(Scrambler::unscramble(sc), line) << int(u);
    }
}

// With ten equal characters only the indices whose remainder modulo 4 is 0 or 3 differ after
// scrambling: 0, 3, 4, 7 and 8.
TEST(Scrambler, OnlyPositionsZeroAndThreeModuloFourChange)
{
    const QString line = "AAAAAAAAAA";
    const QString sc = Scrambler::scramble(line);
    for (int p = 0; p < line.size(); ++p) {
        const bool changes = p % 4 == 0 || p % 4 == 3;
        EXPECT_EQ(sc[p] != line[p], changes) << p;
    }
    // Scrambled Windows-1252 text stays inside Windows-1252.
    bool ok = false;
    // The ok flag becomes false when a scrambled character has no Windows-1252 byte; the encoded
    // bytes themselves are not compared with anything.
    TextCodec::encodeCp1252(Scrambler::scramble(QString::fromUtf8("Écu d'azur, à la fasce d'or")),
                            &ok);
    EXPECT_TRUE(ok);
}

TEST(LanguageTable, LoadsScrambledLinesAndPicksTheLanguage)
{
    test::TempDir dir;
    const QString sep(Fields::kSeparator);
    const QStringList plain = {"Titre", "Oui" + sep + "Yes",
                               "Fichier" + sep + "File" + sep + "File_it"};
    QStringList scrambled;
    for (const QString& l : plain)
        scrambled << Scrambler::scramble(l);
    ASSERT_TRUE(TextFile::writeLines(dir.file("t.txt"), scrambled));

    LanguageTable t;
    ASSERT_TRUE(t.load(dir.file("t.txt")));
    EXPECT_EQ(t.lines(), plain);
    EXPECT_EQ(t.message(1), "Oui");
    t.setLanguage(2);
    EXPECT_EQ(t.message(1), "Yes");
    EXPECT_EQ(t.message(2), "File");
    t.setLanguage(3);
    EXPECT_EQ(t.message(2), "File_it");
    EXPECT_EQ(t.message(1), "Yes");
    EXPECT_EQ(t.messageIn(2, 1), "Fichier");
    EXPECT_TRUE(t.isMessageInAnyLanguage(1, "Oui"));
    // The text is compared with every field of the line, so "Oui" matches while "Si" matches none.
    EXPECT_FALSE(t.isMessageInAnyLanguage(1, "Si"));

    // After setCurrentMessage, message(0) gives the new text while messageIn(0, 3), with 3 the
    // current language, still gives the loaded field.
    t.setCurrentMessage(0, "App");
    EXPECT_EQ(t.message(0), "App");
    EXPECT_EQ(t.messageIn(0, 3), "Titre");

    // A failed load leaves the table as it was, still three lines.
    EXPECT_FALSE(t.load(dir.file("missing.txt")));
    EXPECT_EQ(t.size(), 3);
}

// Indices beyond the table, negative ones included, give "[message n]" in any language rather than
// an empty text, so a missing entry stays visible.
TEST(LanguageTable, MessageBeyondTheTableGivesAVisiblePlaceholder)
{
    LanguageTable t;
    t.setLines({"a"});
    EXPECT_EQ(t.message(5), "[message 5]");
    EXPECT_EQ(t.message(-1), "[message -1]");
    EXPECT_EQ(t.messageIn(9, 2), "[message 9]");
}

// resolve returns the number on the file's first line. A missing or empty file calls the chooser
// and stores its answer; a first line that is not a number, or out of range like 12, becomes 1
// without asking. Lines after the first are written back unchanged, with CRLF endings.
TEST(UserLanguageFile, StartUpRules)
{
    test::TempDir dir;
    const QString path = dir.file("QUSLangues.txt");
    int asked = 0;
    // Counts its calls and always answers 4, so the written file shows where the chooser's answer
    // went.
    auto chooser = [&] {
        ++asked;
        return 4;
    };
    const struct {
        const char* name;
        std::optional<QByteArray> content; // nullopt: no file
        int language;
        bool asks;
        QByteArray written;
    } cases[] = {
        {"missing file asks", std::nullopt, 4, true, "4\r\n"},
        {"empty file asks", QByteArray(""), 4, true, "4\r\n"},
        {"number", QByteArray("2\r\n"), 2, false, "2\r\n"},
        {"not a number", QByteArray("abc\r\nkeep\r\n"), 1, false, "1\r\nkeep\r\n"},
        {"out of range", QByteArray("12\r\n"), 1, false, "1\r\n"},
        {"other lines kept", QByteArray("8\r\nx\r\ny\r\n"), 8, false, "8\r\nx\r\ny\r\n"},
    };
    for (const auto& c : cases) {
        // Each case starts without a file; only cases with content write one before resolving.
        QFile::remove(path);
        if (c.content) {
            ASSERT_TRUE(test::writeAll(path, *c.content));
        }
        asked = 0;
        EXPECT_EQ(UserLanguageFile::resolve(path, chooser), c.language) << c.name;
        EXPECT_EQ(asked, c.asks ? 1 : 0) << c.name;
        EXPECT_EQ(test::readAll(path), c.written) << c.name;
    }
    // store replaces only the number: the file left by the last case keeps its lines x and y.
    ASSERT_TRUE(UserLanguageFile::store(path, 5));
    EXPECT_EQ(test::readAll(path), QByteArray("5\r\nx\r\ny\r\n"));
}
