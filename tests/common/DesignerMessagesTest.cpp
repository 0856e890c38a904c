// The designer's language table against the code that uses it: every message
// number written as a literal in msg(N), tag(N) or messageIn(N, ...) must have
// a French and an English text in the delivered table, and the delivered
// (scrambled) table must hold exactly the texts of its readable sources.

#include "Fields.h"
#include "LanguageTable.h"
#include "TestFiles.h"
#include "TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

const QString kTablePath = test::builtLanguageTable();
// The table is built from every data/languages/designer*.txt source.
const QString kSourceDir = QStringLiteral(QIRO_SOURCE_DIR "/data/languages");

struct SourceScan {
    // Message number -> the files (relative to the scanned base) that use it.
    QMap<int, QStringList> uses;
    int filesScanned = 0;
};

// Finds the message numbers written as decimal literals in the *.h and *.cpp
// files under base/root for each root. A literal too large for an int is
// recorded as -1, which no table holds.
SourceScan scanSources(const QString& base, const QStringList& roots)
{
    static const QRegularExpression use(
        QStringLiteral(R"(\b(?:msg|tag)\s*\(\s*(\d+)\s*\)|\bmessageIn\s*\(\s*(\d+)\s*,)"));
    SourceScan scan;
    const QDir baseDir(base);
    for (const QString& root : roots) {
        QDirIterator it(baseDir.filePath(root), {"*.h", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) continue;
            ++scan.filesScanned;
            const QString text = QString::fromUtf8(f.readAll());
            const QString rel = baseDir.relativeFilePath(path);
            auto m = use.globalMatch(text);
            while (m.hasNext()) {
                const auto hit = m.next();
                const QString digits =
                    hit.captured(1).isEmpty() ? hit.captured(2) : hit.captured(1);
                bool ok = false;
                int n = digits.toInt(&ok);
                if (!ok) n = -1;
                QStringList& files = scan.uses[n];
                if (!files.contains(rel)) files << rel;
            }
        }
    }
    return scan;
}

// The numbers whose line is absent from the table or has an empty French or
// English text.
QList<int> missingMessages(const LanguageTable& table, const QList<int>& numbers)
{
    QList<int> missing;
    for (int n : numbers) {
        if (n < 0 || n >= table.size() || table.messageIn(n, 1).isEmpty() ||
            table.messageIn(n, 2).isEmpty())
            missing << n;
    }
    return missing;
}

// The entries of the readable sources: "N<TAB>text" lines, "#" comments and
// blank lines skipped. Malformed lines and numbers given twice (in one source
// or across sources) go to `errors`.
QMap<int, QString> readSources(const QStringList& paths, QStringList* errors)
{
    QMap<int, QString> entries;
    for (const QString& path : paths) {
        const QStringList lines = TextFile::splitLines(QString::fromUtf8(test::readAll(path)));
        const QString name = QFileInfo(path).fileName();
        for (int i = 0; i < lines.size(); ++i) {
            const QString& l = lines[i];
            if (l.trimmed().isEmpty() || l.startsWith('#')) continue;
            const qsizetype tab = l.indexOf('\t');
            bool ok = false;
            const int n = tab > 0 ? l.left(tab).toInt(&ok) : -1;
            if (!ok || n < 0)
                *errors << QString("%1:%2 is not \"N<TAB>text\"").arg(name).arg(i + 1);
            else if (entries.contains(n))
                *errors << QString("%1:%2: message %3 given twice").arg(name).arg(i + 1).arg(n);
            else
                entries.insert(n, l.mid(tab + 1));
        }
    }
    return entries;
}

TEST(DesignerMessages, ScanFindsEveryFormOfLiteralUse)
{
    test::TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("src/sub"));
    ASSERT_TRUE(test::writeAll(dir.file("src/a.cpp"), "setText(msg(12));\n"
                                                      "x = msg( 34 ) + qiro::msg(12);\n"
                                                      "Action{\"mnFI01\", tag(56)},\n"
                                                      "t.messageIn( 78 , lang);\n"
                                                      "t.messageIn(90,\n  2);\n"
                                                      "msg(n); msg(k + 1); tag(0x10);\n"
                                                      "mymsg(91); Tag(92); retag(93);\n"
                                                      "messageIn(94); msg(99999999999);\n"));
    ASSERT_TRUE(
        test::writeAll(dir.file("src/sub/b.h"), "inline QString t() { return msg(12); }\n"));
    // Only C++ sources count.
    ASSERT_TRUE(test::writeAll(dir.file("src/sub/notes.txt"), "msg(55)\n"));
    ASSERT_TRUE(test::writeAll(dir.file("src/sub/c.hpp"), "msg(56)\n"));

    const SourceScan scan = scanSources(dir.path(), {"src"});
    EXPECT_EQ(scan.filesScanned, 2);
    // Each number with its files, sorted: "12: src/a.cpp src/sub/b.h".
    QStringList found;
    for (auto it = scan.uses.cbegin(); it != scan.uses.cend(); ++it) {
        QStringList files = it.value();
        files.sort();
        found << QString::number(it.key()) + ": " + files.join(' ');
    }
    const QStringList expected = {
        "-1: src/a.cpp", "12: src/a.cpp src/sub/b.h",
        "34: src/a.cpp", "56: src/a.cpp",
        "78: src/a.cpp", "90: src/a.cpp",
    };
    EXPECT_EQ(found.join('\n').toStdString(), expected.join('\n').toStdString());
}

TEST(DesignerMessages, MissingMeansAbsentOrWithoutFrenchOrEnglish)
{
    const QString sep(Fields::kSeparator);
    LanguageTable table;
    table.setLines({
        "Oui" + sep + "Yes",               // 0: both
        "QIRO",                            // 1: one text for every language
        sep + "No",                        // 2: no French
        "Non" + sep,                       // 3: no English
        "",                                // 4: a gap of the source
        "a" + sep + "b" + sep + sep + "d", // 5: later fields do not matter
    });
    EXPECT_EQ(missingMessages(table, {0, 1, 2, 3, 4, 5, 6, 900, -1}),
              QList<int>({2, 3, 4, 6, 900, -1}));
}

TEST(DesignerMessages, EveryNumberUsedByTheCodeHasFrenchAndEnglish)
{
    LanguageTable table;
    ASSERT_TRUE(table.load(kTablePath)) << "the built table is missing: " << qPrintable(kTablePath);

    const SourceScan scan =
        scanSources(QStringLiteral(QIRO_SOURCE_DIR), {"common", "designer", "cli"});
    // The roots exist and hold sources: a wrong path would find nothing and pass.
    ASSERT_GT(scan.filesScanned, 0);

    const QList<int> missing = missingMessages(table, scan.uses.keys());
    QString report;
    for (int n : missing)
        report += QString("\n  %1 (used in %2)").arg(n).arg(scan.uses.value(n).join(", "));
    EXPECT_TRUE(missing.isEmpty())
        << "messages without a French and an English text in data/languages/designer*.txt:"
        << qPrintable(report);
}

TEST(DesignerMessages, BuiltTableHoldsExactlyTheSourceTexts)
{
    QStringList errors;
    QStringList paths;
    for (const QFileInfo& f : QDir(kSourceDir).entryInfoList({"designer*.txt"}, QDir::Files))
        paths << f.filePath();
    // The figurative elements' messages, which the element generator writes.
    paths << QStringLiteral(QIRO_BINARY_DIR "/data/designer-elements-figurative.txt");
    const QMap<int, QString> source = readSources(paths, &errors);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    ASSERT_FALSE(source.isEmpty());

    LanguageTable table;
    ASSERT_TRUE(table.load(kTablePath)) << "the built table is missing: " << qPrintable(kTablePath);
    ASSERT_EQ(table.size(), source.lastKey() + 1);
    for (int n = 0; n < table.size(); ++n) {
        // Numbers the source leaves out are empty lines of the table.
        EXPECT_EQ(table.lines()[n].toStdString(), source.value(n).toStdString()) << "message " << n;
    }
    // Every text of the source is usable in French and in English.
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        EXPECT_FALSE(Fields::field(it.value(), 1).isEmpty()) << "message " << it.key();
        EXPECT_FALSE(Fields::field(it.value(), 2).isEmpty()) << "message " << it.key();
    }
}

} // namespace
