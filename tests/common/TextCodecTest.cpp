/*
 * Checks the text layer: the Windows-1252 codec and its choice between UTF-8 and 1252 when
 * decoding, the line reader and writer with their line-ending rules, and Fields::field's choice of
 * a separator-delimited field by language number. Round trips carry most checks: decode(encode(s))
 * must give back s for any string, and writing then reading lines must give back the same list.
 */
#include "TextCodec.h"
#include "Fields.h"
#include "TestFiles.h"
#include "TextFile.h"

#include <gtest/gtest.h>

using namespace qiro;

TEST(TextCodec, EveryByteRoundTripsThroughWindows1252)
{
    // All 256 byte values in order, so one decode checks that each byte becomes exactly one
    // character and one encode maps each back to its byte.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = TextCodec::decodeCp1252(all);
    ASSERT_EQ(text.size(), 256);
    bool ok = false;
    EXPECT_EQ(TextCodec::encodeCp1252(text, &ok), all);
    EXPECT_TRUE(ok);
}

TEST(TextCodec, HighControlRangeMapsToWindowsCharacters)
{
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    // Each pair is checked in both directions; a pair whose code point has the same number as its
    // byte is one the codec passes through unchanged.
    const Case cases[] = {{0x80, 0x20AC}, {0x85, 0x2026}, {0x8C, 0x0152}, {0x92, 0x2019},
                          {0x96, 0x2013}, {0x9C, 0x0153}, {0x9F, 0x0178}, {0x81, 0x0081},
                          {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
                          {0xA4, 0x00A4}, {0xE9, 0x00E9}};
    for (const Case& c : cases) {
        const QByteArray b(1, char(c.byte));
        EXPECT_EQ(TextCodec::decodeCp1252(b).at(0).unicode(), c.unicode) << int(c.byte);
        EXPECT_EQ(TextCodec::encodeCp1252(QString(QChar(c.unicode))), b) << int(c.byte);
    }
}

TEST(TextCodec, DecodeChoosesUtf8OnlyForValidMultiByteText)
{
    EXPECT_EQ(TextCodec::decode("caf\xC3\xA9"), QString::fromUtf8("café")); // UTF-8
    EXPECT_EQ(TextCodec::decode("caf\xE9"), QString::fromUtf8("café"));     // 1252
    EXPECT_EQ(TextCodec::decode("\xEF\xBB\xBF"
                                "abc"),
              QStringLiteral("abc"));                                            // BOM
    // A lead byte without a valid continuation makes the whole input fall back to 1252, byte by
    // byte, rather than decoding the valid part as UTF-8.
    EXPECT_EQ(TextCodec::decode("\xC3("), QString::fromUtf8("Ã("));              // broken UTF-8
    // Sequences with well-formed bit patterns but an overlong or surrogate value are refused as
    // UTF-8 too, so the bytes are read as 1252.
    EXPECT_EQ(TextCodec::decode("\xE0\x80\x80"), QString::fromUtf8("à€€"));      // overlong
    EXPECT_EQ(TextCodec::decode("\xED\xA0\x80"), QString::fromUtf8("í\u00A0€")); // surrogate
}

TEST(TextCodec, EncodeNeverLosesCharacters)
{
    // The cases include strings that cannot be 1252 and one whose 1252 bytes would pass a UTF-8
    // check; each must decode back to itself, so encode has to pick a form that decode recognises.
    const QString cases[] = {
        QString::fromUtf8("Écu d'azur ¤ « or » – 100 €"), // all in Windows-1252
        QString::fromUtf8("Łódź ł"),                      // outside Windows-1252
        QString::fromUtf8("Ã©"),                          // 1252 bytes that look like UTF-8
        QString::fromUtf8("漢字 and ✓"),
        QString(),
    };
    for (const QString& s : cases)
        EXPECT_EQ(TextCodec::decode(TextCodec::encode(s)), s) << s.toStdString();
    // Text that fits Windows-1252 is written as single bytes, not as UTF-8: two characters become
    // two bytes.
    EXPECT_EQ(TextCodec::encode(QString::fromUtf8("é¤")), QByteArray("\xE9\xA4"));
}

TEST(TextFile, LinesAreWrittenWithCrLfAndReadFromEitherEnding)
{
    test::TempDir dir;
    const QString path = dir.file("a.txt");
    ASSERT_TRUE(TextFile::writeLines(path, {"Oui\u00A4Yes", "", QString::fromUtf8("été")}));
    // Every line, the last included, ends with CRLF, and an empty line becomes a bare CRLF.
    EXPECT_EQ(test::readAll(path), QByteArray("Oui\xA4Yes\r\n\r\n\xE9t\xE9\r\n"));
    EXPECT_EQ(*TextFile::readLines(path),
              (QStringList{"Oui\u00A4Yes", "", QString::fromUtf8("été")}));

    // A final line ending adds no empty line; a CR ends a line when followed by LF or at the end
    // of the data, while a CR followed by CRLF stays in the line, as the last case shows.
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"\r", {""}},
        {"a\n\r", {"a", ""}},
        {"\n\n", {"", ""}},
        {"a\r\r\nb\n", {"a\r", "b"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(test::writeAll(path, c.bytes));
        EXPECT_EQ(*TextFile::readLines(path), c.lines) << c.bytes.toStdString();
        // The views of the decoded text are the same lines.
        const QString text = *TextFile::readText(path);
        QStringList viewed;
        for (QStringView l : TextFile::lineViews(text))
            viewed << l.toString();
        EXPECT_EQ(viewed, c.lines) << c.bytes.toStdString();
        // Counting lines on raw bytes must agree with the number of lines decodeLines produces,
        // for every case.
        EXPECT_EQ(TextFile::lineCount(c.bytes), TextFile::decodeLines(c.bytes).size())
            << c.bytes.toStdString();
    }
    // A missing file gives an empty optional, not an empty list, so callers can tell it from an
    // empty file.
    EXPECT_FALSE(TextFile::readLines(dir.file("missing.txt")).has_value());
}

TEST(TextFile, AFailedWriteKeepsTheOldFile)
{
    test::TempDir dir;
    const QString path = dir.file("keep.txt");
    ASSERT_TRUE(TextFile::writeLines(path, {"old"}));
    // Two writes that cannot succeed, a missing parent folder and a folder as the target;
    // afterwards the earlier file must still read back unchanged.
    EXPECT_FALSE(TextFile::writeLines(dir.file("no/such/folder.txt"), {"x"}));
    EXPECT_FALSE(TextFile::writeLines(dir.path(), {"x"})); // a folder, not a file
    EXPECT_EQ(*TextFile::readLines(path), QStringList{"old"});
}

TEST(Fields, FieldRule)
{
    // Language n picks the n-th field counting from 1; a language past the last field takes the
    // last one, and a line without a separator is its own field. Empty fields stay empty: "a",
    // sep, sep, "c" with language 2 gives "".
    const QString sep(Fields::kSeparator);
    const struct {
        QString line;
        int language;
        QString expected;
    } cases[] = {
        {"Oui" + sep + "Yes", 1, "Oui"},
        {"Oui" + sep + "Yes", 2, "Yes"},
        {"Oui" + sep + "Yes", 3, "Yes"},
        {"Oui" + sep + "Yes", 8, "Yes"},
        {"Seul", 5, "Seul"},
        {"a" + sep + "b" + sep + "c", 2, "b"},
        {"a" + sep + "b" + sep + "c", 7, "c"},
        {"a" + sep + sep + "c", 2, ""},
        {"a" + sep, 2, ""},
        {"", 4, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fields::field(c.line, c.language), c.expected)
            << c.line.toStdString() << " / " << c.language;
}
