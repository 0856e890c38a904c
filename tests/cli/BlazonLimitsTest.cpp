// Hostile texts given to qiro-cli blazon-draw: each is answered (drawn or
// refused with one line naming the limit) within two seconds of processor
// time and 300 MB for the whole process, and a refused text writes nothing.
#include "BlazonProgramFolder.h"
#include "RunCli.h"
#include "TestFiles.h"

#include "ZipArchive.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace qiro;

namespace {

class BlazonLimits : public test::BlazonFolderSuite {
protected:
    test::TempDir work;
};

// Repeats piece until the text holds length characters.
QString repeated(const QString& piece, int length)
{
    QString out;
    while (out.size() + piece.size() <= length)
        out += piece;
    return out;
}

// Heraldic words in no order, as a paste of the wrong text gives.
QString wordSoup(int length)
{
    const QStringList words = {"d'or",  "lion",       "parti",   "chargé", "de",  "gueules",
                               "trois", "accompagné", "fasce",   "au",     "1",   "écartelé",
                               "sur",   "le",         "tout",    "azur",   "et",  "bordure",
                               "en",    "chef",       "étoiles", ";",      "aux", "2"};
    QString out;
    for (int i = 0; out.size() < length; ++i)
        out += words[(i * 7 + i / 5) % words.size()] + ' ';
    return out.left(length);
}

QString nested(int levels)
{
    QString out = "Écartelé : au 1 ";
    for (int i = 1; i < levels; ++i)
        out += "écartelé, au 1 ";
    return out + "d'or, au 2 de gueules";
}

struct HostileCase {
    const char* name;
    QString text;
    int code;
    const char* refusal; // the error line's words; empty when drawn
};

// The largest resident size of the programs run so far, in kilobytes.
long largestChild()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_maxrss;
}

// The processor time the programs run so far used, in milliseconds. The
// machine is shared: the time a program waits for a processor is not its
// own cost.
qint64 childrenTime()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return qint64(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
}

TEST_F(BlazonLimits, HostileTextsAreAnsweredWithinTheBounds)
{
    QString controls = "D'or\x01\x02 au lion\x07 de gueules\x1b[31m";
    const HostileCase cases[] = {
        {"word soup", wordSoup(1990), 1, ""},
        {"word soup of 2 KB", wordSoup(2048), 1, "longer than 2000 characters"},
        {"4 KB of one word", repeated("lion ", 4096), 1, "longer than 2000 characters"},
        {"charges one by one", "D'azur" + repeated(", un lion d'or", 1900), 1,
         "more than 64 layers"},
        {"a count past the limit is a semé", "D'azur à 999 besants d'or", 0, ""},
        {"deep nesting", nested(8), 1, "deeper than 4 levels"},
        {"nesting within the limit", nested(3), 0, ""},
        {"control characters", controls, 1, ""},
        {"control characters only", repeated("\x01\x02\x03\x7f", 1996), 0, ""},
    };
    for (const HostileCase& c : cases) {
        const QString ptg = work.file("hostile.ptg");
        QFile::remove(ptg);
        const qint64 before = childrenTime();
        const test::CliOutcome r = test::runCli(
            {"blazon-draw", c.text, ptg, "--program-folder", folder->path()}, work.path());
        const qint64 ms = childrenTime() - before;
        EXPECT_EQ(r.code, c.code) << c.name << ": " << r.err.toStdString();
        EXPECT_LT(ms, 2000) << c.name;
        if (*c.refusal) {
            ASSERT_EQ(r.errLines().size(), 1) << c.name;
            EXPECT_TRUE(r.err.contains(c.refusal)) << c.name << ": " << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty()) << c.name;
            EXPECT_FALSE(QFile::exists(ptg)) << c.name;
        } else {
            EXPECT_TRUE(QFile::exists(ptg)) << c.name;
        }
    }
    EXPECT_LT(largestChild(), 300 * 1024);
}

} // namespace
