// The parser over a sample of real arms (tests/designer/blazon/fixtures/
// armorial-sample.txt): the share of blazons whose every word is placed, and
// the share that give the right field, ordinaries and charges. Both must
// reach 90%; the figures and the misses are printed.
#include "blazon/BlazonParser.h"

#include <QFile>

#include <gtest/gtest.h>

#include <iostream>

using namespace qiro::blazon;

namespace {

// One line of the fixture: where the arms come from, the blazon, and the expected lines of
// describe() joined by " | ".
struct Sample {
    QString origin, blazon, expected;
};

// Reads the fixture as tab-separated lines. Blank lines and lines starting with '#' are skipped. A
// line without exactly three columns is reported as a failure, but the remaining lines are still
// read. A file that cannot be opened gives an empty list, which the size check in the test then
// rejects.
QList<Sample> samples()
{
    QFile f(QStringLiteral(QIRO_BLAZON_FIXTURES "/armorial-sample.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<Sample> out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() != 3) {
            ADD_FAILURE() << "bad sample line: " << line.toStdString();
            continue;
        }
        out << Sample{cols[0], cols[1], cols[2]};
    }
    return out;
}

TEST(ArmorialSample, PlacesTheWordsAndDrawsTheRightElementsOfNineInTen)
{
    const QList<Sample> all = samples();
    // Stops the test before any rate is divided by the sample count, which would be zero if the
    // fixture was missing.
    ASSERT_GE(all.size(), 200);
    int placed = 0, right = 0, words = 0, unplacedWords = 0;
    const BlazonParser parser;
    for (const Sample& s : all) {
        const BlazonReading r = parser.read(s.blazon);
        const QString got = BlazonParser::describe(r.arms).join(QStringLiteral(" | "));
        words += r.words;
        for (const QString& u : r.unknown)
            unplacedWords += int(u.split(QLatin1Char(' ')).size());
        if (r.complete()) ++placed;
        if (got == s.expected) ++right;
        // Only blazons that are incomplete or misread are printed. The "read:" line is added only
        // when the lines differ from the expected ones.
        if (!r.complete() || got != s.expected)
            std::cout << "  " << s.origin.toStdString() << ": " << s.blazon.toStdString()
                      << "\n    unknown: " << r.unknown.join(QStringLiteral(", ")).toStdString()
                      << (got == s.expected ? "" : "\n    read:    " + got.toStdString()) << '\n';
    }
    const double placedRate = double(placed) / all.size();
    const double rightRate = double(right) / all.size();
    // Each rate is cut, not rounded, to one decimal. For example, 0.91376 becomes int(913.76) /
    // 10.0 = 91.3%.
    std::cout << all.size() << " blazons, " << words << " words: every word placed in " << placed
              << " (" << int(placedRate * 1000) / 10.0 << "%), right elements in " << right << " ("
              << int(rightRate * 1000) / 10.0 << "%), " << unplacedWords << " words not placed ("
              << int(1000.0 * unplacedWords / words) / 10.0 << "%)\n";
    // The raw counts are stored as properties of the test in gtest's XML output.
    RecordProperty("placed", placed);
    RecordProperty("right", right);
    EXPECT_GE(placedRate, 0.9);
    EXPECT_GE(rightRate, 0.9);
}

} // namespace
