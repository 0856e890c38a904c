// The verb table: help made from its rows, and the one command-line parser.
#include "CommandTable.h"

#include <gtest/gtest.h>

using namespace qiro::cli;

namespace {

// Every row here points at this handler, which just returns Ok; only parsing is tested.
int probe(const Arguments&, Console&)
{
    return Ok;
}

// The synopsis names two required positionals and an optional SIZE; --level takes a value labelled
// N, while --fast has a null label and takes none.
const Verb kProbe{"probe",
                  "IN OUT [SIZE]",
                  "Probe verb.",
                  probe,
                  {{"--level", "N", "A level."}, {"--fast", nullptr, "A switch."}}};
// "FILE..." means one or more: four names parse, none is a usage error.
const Verb kMany{"many", "FILE...", "Any number of files, at least one.", probe};

} // namespace

TEST(CommandTable, HelpListsEveryVerbAndOption)
{
    const QString all = CommandTable::help();
    for (const Verb& v : CommandTable::verbs()) {
        const QString name = QLatin1String(v.name);
        // trimmed() drops the trailing space a verb with an empty synopsis would leave, matching
        // the rule below that no help line ends with a space.
        const QString heading = QString("  " + name + " " + QLatin1String(v.synopsis)).trimmed();
        EXPECT_TRUE(all.contains("\n  " + heading + "\n")) << v.name;
        const QString own = CommandTable::help(v);
        EXPECT_TRUE(own.startsWith("Usage: qiro-cli " + name)) << own.toStdString();
        for (const Option& o : v.options) {
            EXPECT_TRUE(all.contains(QLatin1String(o.name))) << v.name << " " << o.name;
            EXPECT_TRUE(own.contains(QLatin1String(o.name))) << v.name << " " << o.name;
        }
        // find must return the address of the row inside the table, not a copy.
        EXPECT_EQ(CommandTable::find(name), &v);
    }
    for (const QString& line : all.split('\n')) {
        // Every help line fits 79 columns.
        EXPECT_LE(line.size(), 79) << line.toStdString();
        EXPECT_FALSE(line.endsWith(' ')) << line.toStdString();
    }
    // Short option labels keep their help beside them, in one column.
    EXPECT_TRUE(all.contains("\n      --quality N      JPEG quality")) << all.toStdString();
    // An unknown verb is not found.
    EXPECT_EQ(CommandTable::find("paint"), nullptr);
}

TEST(CommandTable, ParsesAgainstTheRow)
{
    const struct {
        const Verb* verb;
        QStringList args;
        bool usage; // a wrong command line
        QStringList positional;
        QString level;
    } cases[] = {
        {&kProbe, {"a", "b"}, false, {"a", "b"}, {}},
        {&kProbe, {"a", "b", "9"}, false, {"a", "b", "9"}, {}},
        {&kProbe, {"--level", "3", "a", "b"}, false, {"a", "b"}, "3"},
        {&kProbe, {"a", "--level=4", "b"}, false, {"a", "b"}, "4"},
        {&kProbe, {"--", "--level", "b"}, false, {"--level", "b"}, {}},
        {&kProbe, {"-", "b"}, false, {"-", "b"}, {}},
        {&kProbe, {"a"}, true, {}, {}},
        {&kProbe, {"a", "b", "c", "d"}, true, {}, {}},
        {&kProbe, {"a", "b", "--level"}, true, {}, {}},
        {&kProbe, {"a", "b", "--fast=1"}, true, {}, {}},
        {&kProbe, {"a", "b", "--slow"}, true, {}, {}},
        {&kProbe, {"a", "b", "-x"}, true, {}, {}},
        {&kProbe, {"a", "b", "--fast", "--fast"}, true, {}, {}},
        {&kMany, {"x", "y", "z", "w"}, false, {"x", "y", "z", "w"}, {}},
        {&kMany, {}, true, {}, {}},
    };
    // parse either returns Arguments or throws UsageError; a case marked usage must throw, any
    // other must not.
    for (const auto& c : cases) {
        const std::string what = c.args.join(' ').toStdString();
        try {
            const Arguments a = CommandTable::parse(*c.verb, c.args);
            EXPECT_FALSE(c.usage) << what;
            EXPECT_EQ(a.positional, c.positional) << what;
            // An absent option reads back as an empty string.
            EXPECT_EQ(a.value("--level"), c.level) << what;
        } catch (const UsageError& e) {
            EXPECT_TRUE(c.usage) << what << ": " << e.text.toStdString();
            // The error text must fit on one line, since run prints it as the single line on
            // standard error.
            EXPECT_FALSE(e.text.contains('\n')) << what;
        }
    }
}

// Only plain decimal text in the given range passes: 101, a sign, a space, a suffix, an empty
// string, an exponent and a number too big for int are all refused.
TEST(CommandTable, IntegerValues)
{
    const struct {
        QString text;
        bool ok;
        int value;
    } cases[] = {{"0", true, 0},   {"100", true, 100}, {"101", false, 0},
                 {"-1", false, 0}, {" 5", false, 0},   {"5x", false, 0},
                 {"", false, 0},   {"1e2", false, 0},  {"99999999999", false, 0}};
    for (const auto& c : cases) {
        // "--" keeps a value such as "-1" a positional argument rather than an unknown option.
        const Arguments a =
            CommandTable::parse(kProbe, {"--level", c.text, "a", "b", "--", c.text});
        // The same text is checked as the --level value and as positional 2, the optional SIZE, so
        // both readers keep the same rules.
        for (int at : {0, 1}) {
            try {
                const int v =
                    at == 0 ? a.integer("--level", -5, 0, 100) : a.integerAt(2, "SIZE", -5, 0, 100);
                EXPECT_TRUE(c.ok) << c.text.toStdString();
                EXPECT_EQ(v, c.value) << c.text.toStdString();
            } catch (const UsageError&) {
                EXPECT_FALSE(c.ok) << c.text.toStdString();
            }
        }
    }
    const Arguments none = CommandTable::parse(kProbe, {"a", "b"});
    // Without the option or the third positional, the given default comes back: 75 and 128 here.
    EXPECT_EQ(none.integer("--level", 75, 0, 100), 75);
    EXPECT_EQ(none.integerAt(2, "SIZE", 128, 1, 4096), 128);
}

// run returns the exit code; help goes to standard output starting with the usage line, and any
// error is exactly one line on standard error starting "qiro-cli: ".
TEST(CommandTable, RunGivesExitCodesAndOneLine)
{
    const struct {
        QStringList args;
        int code;
        bool toOut; // help goes to standard output, errors to standard error
    } cases[] = {
        {{}, Usage, false},
        {{"paint"}, Usage, false},
        {{"--help"}, Ok, true},
        {{"help", "render"}, Ok, true},
        {{"help", "paint"}, Usage, false},
        {{"render", "--help"}, Ok, true},
        {{"thumbnail", "a", "-h"}, Ok, true},
        {{"info"}, Usage, false},
        {{"info", "a", "b"}, Usage, false},
        {{"render", "--quality", "x", "a.ptg", "b.png"}, Usage, false},
        {{"render", "a.ptg", "b.tiff"}, Usage, false},
        {{"thumbnail", "a.ptg", "b.png", "0"}, Usage, false},
        {{"render", "a.ptg", "b.bmp", "--background", "0,0,255"}, Usage, false},
        {{"render", "a.ptg", "b.png", "--background", "300,0,0"}, Usage, false},
        {{"render", "a.ptg", "b.png", "--background", "blue"}, Usage, false},
        // The print verbs: help, the output's extension, paper and sizes.
        {{"help", "print"}, Ok, true},
        {{"vtg-print", "--help"}, Ok, true},
        {{"print", "a.ptg"}, Usage, false},
        {{"print", "a.ptg", "b.png"}, Usage, false},
        {{"print", "a.ptg", "b.pdf", "--paper", "A5"}, Usage, false},
        {{"print", "a.ptg", "b.pdf", "--width-mm", "0"}, Usage, false},
        {{"print", "a.ptg", "b.pdf", "--height-mm", "-5"}, Usage, false},
        {{"print", "a.ptg", "b.pdf", "--ppi", "abc"}, Usage, false},
        {{"print", "a.ptg", "b.pdf", "--width-mm", "10", "--ppi", "100"}, Usage, false},
        {{"print", "a.ptg", "b.pdf", "--width-mm"}, Usage, false},
        {{"vtg-print", "a.vtg", "b.pdf", "--landscape", "x"}, Usage, false},
        {{"vtg-print", "a.vtg", "b.pdf", "--height-mm", "0,0"}, Usage, false},
        // Verbs of two words: the family alone, a wrong action, help.
        {{"retouch"}, Usage, false},
        {{"retouch", "paint", "a.bmp"}, Usage, false},
        {{"retouch", "info"}, Usage, false},
        {{"help", "retouch", "info"}, Ok, true},
        {{"retouch", "info", "--help"}, Ok, true},
    };
    for (const auto& c : cases) {
        // The streams write into these strings; they are flushed before the strings are read so
        // that buffered text is not missed.
        QString out, err;
        QTextStream o(&out), e(&err);
        const int code = CommandTable::run(c.args, o, e);
        o.flush();
        e.flush();
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(code, c.code) << what;
        if (c.toOut) {
            EXPECT_TRUE(out.startsWith("Usage: qiro-cli")) << what;
            EXPECT_TRUE(err.isEmpty()) << what;
        } else {
            EXPECT_TRUE(out.isEmpty()) << what;
            EXPECT_EQ(err.count('\n'), 1) << what << ": " << err.toStdString();
            EXPECT_TRUE(err.startsWith("qiro-cli: ")) << what;
        }
    }
}

TEST(Console, ControlCharactersAreEscaped)
{
    const struct {
        QString in, out;
    } cases[] = {
        {"plain é ü", "plain é ü"},
        {QString("a\x1b[31mb"), "a\\x1b[31mb"},
        {QString("osc\x1b]0;title\x07"), "osc\\x1b]0;title\\x07"},
        {QString("nul") + QChar(0) + "x", "nul\\x00x"},
        {"two\nlines\r", "two\\x0alines\\x0d"},
        {QString("del\x7f"), "del\\x7f"},
        {QString("c1") + QChar(0x9b) + "2J", "c1\\x9b2J"},
        {QString("rtl") + QChar(0x202e) + "gpj", "rtl\\u{202e}gpj"},
        {QString("lone") + QChar(0xd800), "lone\\u{d800}"},
        {QString::fromUtf8("emoji 😀"), QString::fromUtf8("emoji 😀")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Console::printable(c.in), c.out) << c.out.toStdString();
}
