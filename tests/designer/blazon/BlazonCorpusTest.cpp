// The corpus of real arms: every blazon, French or English, gives exactly
// the lines it must, including the words it reports as unknown.
#include "blazon/BlazonParser.h"

#include "TextFile.h"

#include <gtest/gtest.h>

using namespace qiro::blazon;

namespace {

struct Arms {
    QString origin, blazon, expected;
};

// origin<TAB>blazon<TAB>expected lines joined by " | ".
QList<Arms> corpus()
{
    QList<Arms> out;
    for (const char* name : {"arms-corpus.txt"}) {
        const auto lines =
            qiro::TextFile::readLines(QStringLiteral(QIRO_BLAZON_FIXTURES "/") + name);
        EXPECT_TRUE(lines.has_value()) << name;
        for (const QString& line : lines.value_or(QStringList())) {
            if (line.isEmpty() || line.startsWith('#')) continue;
            const QStringList cols = line.split('\t');
            if (cols.size() != 3) {
                ADD_FAILURE() << "bad corpus line: " << line.toStdString();
                continue;
            }
            out << Arms{cols[0], cols[1], cols[2]};
        }
    }
    return out;
}

// What the reading gives: its lines, then "unknown WORD" for each word not
// placed, joined by " | ".
QString reading(const QString& blazon)
{
    const BlazonReading r = BlazonParser().read(blazon);
    QStringList lines = BlazonParser::describe(r.arms);
    for (const QString& u : r.unknown)
        lines << QStringLiteral("unknown ") + u;
    return lines.join(QStringLiteral(" | "));
}

TEST(BlazonCorpus, EveryBlazonGivesItsLines)
{
    const QList<Arms> all = corpus();
    ASSERT_GE(all.size(), 300);
    for (const Arms& a : all)
        EXPECT_EQ(reading(a.blazon).toStdString(), a.expected.toStdString())
            << a.origin.toStdString() << ": " << a.blazon.toStdString();
}

} // namespace
