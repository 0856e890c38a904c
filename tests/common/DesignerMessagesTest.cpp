// The designer's language table against the code that uses it: every message
// number written as a literal in msg(N), tag(N) or messageIn(N, ...) must have
// a French and an English text in the delivered table, the delivered
// (scrambled) table must hold exactly the texts of its readable sources, and
// every message of the sources speaks all eight languages.

#include "Fields.h"
#include "LanguageTable.h"
#include "Languages.h"
#include "TestFiles.h"
#include "TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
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

// The comment line that, directly above a message, says that the texts it
// repeats across languages are genuinely the same words there ("Zoom",
// "Armorial", "QIRO").
const QString kSameMarker = QStringLiteral("#same");

// The entries of the readable sources: "N<TAB>text" lines, "#" comments and
// blank lines skipped. Malformed lines and numbers given twice (in one source
// or across sources) go to `errors`; the numbers of the messages right below
// a kSameMarker line go to `marked` when it is given.
QMap<int, QString> readSources(const QStringList& paths, QStringList* errors,
                               QSet<int>* marked = nullptr)
{
    QMap<int, QString> entries;
    for (const QString& path : paths) {
        const QStringList lines = TextFile::splitLines(QString::fromUtf8(test::readAll(path)));
        const QString name = QFileInfo(path).fileName();
        for (int i = 0; i < lines.size(); ++i) {
            const QString& l = lines[i];
            if (l.trimmed().isEmpty() || l.startsWith('#')) continue;
            const bool same = i > 0 && lines[i - 1].trimmed() == kSameMarker;
            const qsizetype tab = l.indexOf('\t');
            bool ok = false;
            const int n = tab > 0 ? l.left(tab).toInt(&ok) : -1;
            if (!ok || n < 0)
                *errors << QString("%1:%2 is not \"N<TAB>text\"").arg(name).arg(i + 1);
            else if (entries.contains(n))
                *errors << QString("%1:%2: message %3 given twice").arg(name).arg(i + 1).arg(n);
            else {
                entries.insert(n, l.mid(tab + 1));
                if (same && marked) marked->insert(n);
            }
        }
    }
    return entries;
}

const char* const kLanguageNames[] = {"French",  "English", "Italian",    "German",
                                      "Spanish", "Dutch",   "Portuguese", "Brazilian Portuguese"};

// What keeps a source text from speaking the eight languages, or nothing.
// Each language needs its own non-empty field; a field of the six other
// languages that repeats the French or the English text (most often a text
// left untranslated) is accepted only on a line marked as genuinely the same
// word, and a marked line may then also be one text for every language. A
// marker on a line that repeats nothing is reported too, so that markers stay
// meaningful.
QString eightLanguagesProblem(const QString& text, bool marked)
{
    const QStringList f = Fields::split(text);
    if (f.size() == 1 && marked) return f[0].isEmpty() ? "is empty" : QString();
    if (f.size() != Languages::kCount)
        return QString("has %1 fields instead of %2").arg(f.size()).arg(Languages::kCount);
    for (int k = 0; k < f.size(); ++k)
        if (f[k].trimmed().isEmpty()) return QString("has no %1 text").arg(kLanguageNames[k]);
    QStringList repeats;
    for (int k = 2; k < f.size(); ++k)
        if (f[k] == f[0] || f[k] == f[1]) repeats << kLanguageNames[k];
    if (!marked && !repeats.isEmpty())
        return QString("repeats the French or English text in %1 (translate it, or mark a "
                       "genuinely shared word with a \"%2\" line above it)")
            .arg(repeats.join(", "), kSameMarker);
    if (marked && repeats.isEmpty())
        return QString("is marked \"%1\" but repeats nothing").arg(kSameMarker);
    return {};
}

// The problems of the messages of the given sources against the eight-language
// rule, one "N problem" line each, with the sources' own errors; a source
// without any message is a problem too.
QStringList eightLanguagesProblems(const QStringList& paths)
{
    QStringList problems;
    QSet<int> marked;
    const QMap<int, QString> source = readSources(paths, &problems, &marked);
    if (source.isEmpty()) problems << "no message in " + paths.join(", ");
    for (auto it = source.cbegin(); it != source.cend(); ++it)
        if (const QString p = eightLanguagesProblem(it.value(), marked.contains(it.key()));
            !p.isEmpty())
            problems << QString("%1 %2").arg(it.key()).arg(p);
    return problems;
}

// The readable sources of the designer's table: every data/languages/designer*.txt
// file and the figurative elements' messages that the element generator writes.
QStringList designerSources()
{
    QStringList paths;
    for (const QFileInfo& f : QDir(kSourceDir).entryInfoList({"designer*.txt"}, QDir::Files))
        paths << f.filePath();
    paths << QStringLiteral(QIRO_BINARY_DIR "/data/designer-elements-figurative.txt");
    return paths;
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
    const QMap<int, QString> source = readSources(designerSources(), &errors);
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

TEST(DesignerMessages, SameMarkerCoversOnlyTheMessageRightBelowIt)
{
    test::TempDir dir;
    ASSERT_TRUE(test::writeAll(dir.file("designer-a.txt"), "#same\n"
                                                           "1\tZoom\n"
                                                           "2\tA\n"
                                                           "#same\n"
                                                           "# a comment between\n"
                                                           "3\tB\n"
                                                           "#same\n"
                                                           "\n"
                                                           "4\tC\n"
                                                           "#same \r\n"
                                                           "5\tD\r\n"));
    QStringList errors;
    QSet<int> marked;
    const QMap<int, QString> entries = readSources({dir.file("designer-a.txt")}, &errors, &marked);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(entries.size(), 5);
    EXPECT_EQ(marked, QSet<int>({1, 5}));
}

TEST(DesignerMessages, EightLanguagesRuleCases)
{
    const auto line = [](const char* fields) {
        return QString::fromUtf8(fields).replace('|', Fields::kSeparator);
    };
    struct Case {
        const char* text; // fields separated by "|"
        bool marked;
        const char* problem; // the start of the problem, "" for none
    };
    const Case cases[] = {
        {"Rouge|Red|Rosso|Rot|Gules|Keel|Vermelho|Vermelho", false, ""},
        // Portuguese and Brazilian Portuguese may share their text.
        {"Fermer|Close|Chiudi|Schließen|Cerrar|Sluiten|Fechar|Fechar", false, ""},
        {"Oui|Yes", false, "has 2 fields"},
        {"Oui|Yes", true, "has 2 fields"},
        {"QIRO", false, "has 1 fields"},
        {"QIRO", true, ""},
        {"", true, "is empty"},
        {"a|b|c|d|e|f|g|h|i", false, "has 9 fields"},
        {"Rouge|Red|Rosso||Gules|Keel|Vermelho|Vermelho", false, "has no German text"},
        {"Rouge|Red|Rosso|Rot|Gules|Keel|Vermelho| ", false, "has no Brazilian Portuguese text"},
        // An English text left in another language, or the French one.
        {"Zoom|Zoom|Zoom|Zoom|Zoom|Zoom|Zoom|Zoom", false,
         "repeats the French or English text in "
         "Italian, German, Spanish, Dutch, "
         "Portuguese, Brazilian Portuguese"},
        {"Zoom|Zoom|Zoom|Zoom|Zoom|Zoom|Zoom|Zoom", true, ""},
        {"Fermer|Close|Chiudi|Close|Cerrar|Sluiten|Fechar|Fechar", false,
         "repeats the French or English text in German"},
        {"Grande|Large|Grande|Groß|Grande|Groot|Grande|Grande", false,
         "repeats the French or English text in Italian, Spanish"},
        {"Grande|Large|Grande|Groß|Grande|Groot|Grande|Grande", true, ""},
        {"Rouge|Red|Rosso|Rot|Gules|Keel|Vermelho|Vermelho", true, "is marked"},
    };
    for (const Case& c : cases) {
        const QString problem = eightLanguagesProblem(line(c.text), c.marked);
        if (*c.problem == 0)
            EXPECT_TRUE(problem.isEmpty()) << c.text << ": " << qPrintable(problem);
        else
            EXPECT_TRUE(problem.startsWith(QString::fromUtf8(c.problem)))
                << c.text << (c.marked ? " (marked)" : "") << ": " << qPrintable(problem);
    }
}

// Every message of the language sources, named `what` in the failure, in the
// eight languages.
void expectEightLanguages(const QStringList& sources, const char* what)
{
    const QStringList problems = eightLanguagesProblems(sources);
    EXPECT_TRUE(problems.isEmpty())
        << problems.size() << " messages of " << what << " do not speak the eight languages:\n"
        << qPrintable(problems.join("\n"));
}

TEST(DesignerMessages, EveryMessageSpeaksTheEightLanguages)
{
    expectEightLanguages(designerSources(), "data/languages/designer*.txt");
}

TEST(DesignerMessages, EveryMessageOfTheCurvesEditorSpeaksTheEightLanguages)
{
    // The curves editor's own table, numbered apart from the designer's.
    expectEightLanguages({kSourceDir + "/curves.txt"}, "data/languages/curves.txt");
}

// The retoucher's own table: every data/languages/keldoran*.txt source.
QStringList retoucherSources()
{
    QStringList paths;
    for (const QFileInfo& f : QDir(kSourceDir).entryInfoList({"keldoran*.txt"}, QDir::Files))
        paths << f.filePath();
    return paths;
}

TEST(RetoucherMessages, EveryMessageSpeaksTheEightLanguages)
{
    expectEightLanguages(retoucherSources(), "data/languages/keldoran*.txt");
}

TEST(RetoucherMessages, EveryNumberUsedByTheRetoucherIsInItsTable)
{
    const QString path =
        QStringLiteral(QIRO_BINARY_DIR "/data/stage/KELDORANlang/sources/ZYLLangues.txt");
    LanguageTable table;
    ASSERT_TRUE(table.load(path)) << "the built table is missing: " << qPrintable(path);
    QStringList errors;
    const QMap<int, QString> source = readSources(retoucherSources(), &errors);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    ASSERT_EQ(table.size(), source.lastKey() + 1);
    for (auto it = source.cbegin(); it != source.cend(); ++it)
        EXPECT_EQ(table.lines()[it.key()].toStdString(), it.value().toStdString());

    const SourceScan scan = scanSources(QStringLiteral(QIRO_SOURCE_DIR), {"retoucher"});
    ASSERT_GT(scan.filesScanned, 0);
    const QList<int> missing = missingMessages(table, scan.uses.keys());
    QString report;
    for (int n : missing)
        report += QString("\n  %1 (used in %2)").arg(n).arg(scan.uses.value(n).join(", "));
    EXPECT_TRUE(missing.isEmpty())
        << "messages without a French and an English text in data/languages/keldoran*.txt:"
        << qPrintable(report);
}

} // namespace
