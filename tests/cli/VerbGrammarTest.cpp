// The grammar of qiro-cli: every verb is one word or two, with its own row,
// options and help; the older spellings that scripts use still reach the
// same verbs and are listed in the help.
#include "BlazonProgramFolder.h"
#include "CommandTable.h"
#include "RunCli.h"
#include "TestFiles.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::cli;

namespace {

// The same three results as CliOutcome, but they come from CommandTable::run inside this process.
struct Ran {
    int code;
    QString out, err;
};

// CommandTable runs in-process and writes into two strings through QTextStream. The streams
// buffer, so without the flushes the strings could miss text.
Ran runTable(const QStringList& args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = CommandTable::run(args, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

// Splits on single spaces: "vtg info" gives two words, "blazon" one.
QStringList wordsOf(const char* name)
{
    return QString::fromUtf8(name).split(' ');
}

// The fewest positional arguments the row's synopsis accepts, as dummies.
QStringList requiredArguments(const Verb& v)
{
    // For example, the synopsis "[OPTIONS] FILE" gives {"x"}, and an empty synopsis gives no
    // arguments.
    QStringList args;
    for (const QString& word : QString::fromUtf8(v.synopsis).split(' ', Qt::SkipEmptyParts))
        if (!word.startsWith('[')) args << "x";
    return args;
}

// A wrong command line: exit 2, nothing on standard output, one line on
// standard error.
void expectOneUsageLine(const Ran& r, const std::string& what)
{
    // count('\n') of 1 means the error is exactly one line ending in a newline.
    EXPECT_EQ(r.code, Usage) << what;
    EXPECT_TRUE(r.out.isEmpty()) << what;
    EXPECT_EQ(r.err.count('\n'), 1) << what << ": " << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith("qiro-cli: ")) << what << ": " << r.err.toStdString();
}

} // namespace

TEST(VerbGrammar, NamesAreOneOrTwoWordsAndEverySpellingIsUnique)
{
    // A word starts with a lowercase letter, then has only lowercase letters and hyphens, so
    // "cut-folder" passes and digits or capitals fail.
    const QRegularExpression word("^[a-z][a-z-]*$");
    QSet<QString> spellings;
    QSet<QString> families;
    // Names and aliases go into one set. A repeated name, an alias equal to some verb's name, or
    // two verbs with one alias all fail the same check.
    for (const Verb& v : CommandTable::verbs()) {
        const QStringList words = wordsOf(v.name);
        EXPECT_LE(words.size(), 2) << v.name;
        for (const QString& w : words)
            EXPECT_TRUE(word.match(w).hasMatch()) << v.name;
        if (words.size() == 2) families.insert(words[0]);
        EXPECT_FALSE(spellings.contains(v.name)) << v.name;
        spellings.insert(v.name);
        for (const char* alias : v.aliases) {
            EXPECT_FALSE(spellings.contains(alias)) << alias;
            spellings.insert(alias);
        }
    }
    // An older spelling of one word never hides a family's actions.
    for (const Verb& v : CommandTable::verbs())
        for (const char* alias : v.aliases)
            EXPECT_FALSE(families.contains(alias)) << alias;
    // The first word of every two-word name is a family. These six must all be among them.
    for (const char* family : {"armorial", "registers", "miniatures", "macro", "vtg", "retouch"})
        EXPECT_TRUE(families.contains(family)) << family;
}

// Each spelling of today, with the verb it reaches. The table holds every
// older spelling of the rows, so a new one cannot go untested.
TEST(VerbGrammar, TodaysSpellingsReachTheSameVerbs)
{
    const struct {
        QStringList spelling;
        const char* verb;
    } cases[] = {
        {{"vtg-info"}, "vtg info"},
        {{"vtg-write"}, "vtg write"},
        {{"vtg-edit"}, "vtg edit"},
        {{"vtg-hit"}, "vtg hit"},
        {{"vtg-render"}, "vtg render"},
        {{"vtg-print"}, "vtg print"},
        {{"vtg-insert"}, "vtg insert"},
        {{"vtg-layout"}, "vtg layout"},
        {{"vtg-transform"}, "vtg transform"},
        {{"blazon-draw"}, "blazon draw"},
        {{"blazon"}, "blazon"},
        {{"armorial", "check"}, "armorial check"},
        {{"armorial", "list"}, "armorial list"},
        {{"armorial", "new"}, "armorial new"},
        {{"registers", "build"}, "registers build"},
        {{"registers", "search"}, "registers search"},
        {{"registers", "entry"}, "registers entry"},
        {{"registers", "words"}, "registers words"},
        {{"miniatures", "create"}, "miniatures create"},
        {{"miniatures", "update"}, "miniatures update"},
        {{"miniatures", "list"}, "miniatures list"},
        {{"macro", "previews"}, "macro previews"},
        {{"macro", "clean"}, "macro clean"},
        {{"macro", "extract"}, "macro extract"},
        {{"macro", "shape"}, "macro shape"},
        {{"macro", "filters"}, "macro filters"},
        {{"retouch", "cut-folder"}, "retouch cut-folder"},
        // Options before the action, as when the action was an argument.
        {{"registers", "--program-folder", "p", "search"}, "registers search"},
        {{"armorial", "--separator=$", "list"}, "armorial list"},
        {{"macro", "--format", "jpg", "--percent", "50", "extract"}, "macro extract"},
        {{"miniatures", "--program-folder=p", "update"}, "miniatures update"},
    };
    // Holds each spelling tried. After the loop, every alias of the table must be among them, so
    // adding an alias without a case here fails.
    QSet<QString> tested;
    for (const auto& c : cases) {
        const std::string what = c.spelling.join(' ').toStdString();
        const Verb* expected = CommandTable::find(QString::fromUtf8(c.verb));
        ASSERT_NE(expected, nullptr) << c.verb;
        EXPECT_STREQ(expected->name, c.verb);
        // Followed by an argument, as on a real command line: what is left
        // once the words naming the verb are taken out goes to its row.
        const CommandTable::Resolved r = CommandTable::resolve(c.spelling + QStringList{"a.vtg"});
        ASSERT_NE(r.verb, nullptr) << what;
        EXPECT_EQ(r.verb, expected) << what;
        EXPECT_EQ(r.verb->handler, expected->handler) << what;
        // For {"registers", "--program-folder", "p", "search"}, mid(1) gives {"--program-folder",
        // "p", "search"}. Removing "search", section 1 of "registers search", leaves
        // {"--program-folder", "p"}, and "a.vtg" is added. For a one-word alias such as
        // "vtg-info", mid(1) is empty and nothing is removed.
        QStringList rest = c.spelling.mid(1);
        rest.removeOne(QString::fromUtf8(c.verb).section(' ', 1));
        EXPECT_EQ(r.arguments, rest + QStringList{"a.vtg"}) << what;
        // run() dispatches the spelling to the verb: the verb's own help.
        const Ran help = runTable(c.spelling + QStringList{"--help"});
        EXPECT_EQ(help.code, Ok) << what;
        EXPECT_EQ(help.out, CommandTable::help(*expected)) << what;
        tested.insert(c.spelling.join(' '));
    }
    for (const Verb& v : CommandTable::verbs())
        for (const char* alias : v.aliases)
            EXPECT_TRUE(tested.contains(QLatin1String(alias))) << alias << " is not in the table";
}

TEST(VerbGrammar, EachTwoWordVerbParsesItsOwnRow)
{
    int twoWordVerbs = 0;
    for (const Verb& v : CommandTable::verbs()) {
        const QStringList words = wordsOf(v.name);
        if (words.size() != 2) continue;
        ++twoWordVerbs;
        // Only the positional arguments that are not bracketed are filled in, so a parse failure
        // points at the option and not at a missing argument.
        const QStringList required = requiredArguments(v);
        // The row parses its synopsis and each of its options.
        EXPECT_NO_THROW(CommandTable::parse(v, required)) << v.name;
        for (const Option& o : v.options) {
            // Each option is added after the required arguments, followed by arity copies of "1"
            // when it takes a value. A UsageError is caught and reported with the verb and option,
            // so one bad row does not end the loop.
            QStringList args = required;
            args << QLatin1String(o.name);
            if (o.value)
                for (int i = 0; i < o.arity; ++i)
                    args << "1";
            try {
                const Arguments a = CommandTable::parse(v, args);
                EXPECT_TRUE(a.has(o.name)) << v.name << " " << o.name;
            } catch (const UsageError& e) {
                ADD_FAILURE() << v.name << " " << o.name << ": " << e.text.toStdString();
            }
        }
        // An option the row does not hold: exit 2 and one line naming it.
        const Ran r = runTable(words + required + QStringList{"--bogus"});
        expectOneUsageLine(r, v.name);
        EXPECT_TRUE(r.err.contains("unknown option --bogus")) << r.err.toStdString();
        // Its own help.
        const Ran help = runTable(words + QStringList{"--help"});
        EXPECT_EQ(help.code, Ok) << v.name;
        EXPECT_EQ(help.out, CommandTable::help(v)) << v.name;
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: qiro-cli ") + v.name))
            << help.out.toStdString();
        EXPECT_TRUE(help.err.isEmpty()) << v.name;
    }
    // The count is checked so the loop cannot pass by finding no two-word verbs.
    EXPECT_GT(twoWordVerbs, 30);
}

// The options of one action are no longer taken by its siblings.
TEST(VerbGrammar, AnActionRefusesTheOptionsOfAnother)
{
    // Each line gives an action an option that belongs to a sibling of the same family. Every one
    // must be refused as unknown.
    const QStringList cases[] = {
        {"macro", "clean", "d", "--format", "jpg"},
        {"macro", "previews", "d", "--settings", "f.fil"},
        {"macro", "extract", "d", "e", "--shape", "s.bmp"},
        {"macro", "filters", "d", "--name", "n"},
        {"registers", "build", "--page", "2"},
        {"registers", "entry", "3", "--page-size", "all"},
        {"miniatures", "list", "d", "--program-folder", "p"},
        {"armorial", "new", "Nom", "--sort", "name"},
        {"vtg", "info", "a.vtg", "--percent", "50"},
        {"vtg", "layout", "a.vtg", "--what", "texts"},
    };
    for (const QStringList& args : cases) {
        const Ran r = runTable(args);
        expectOneUsageLine(r, args.join(' ').toStdString());
        EXPECT_TRUE(r.err.contains("unknown option")) << r.err.toStdString();
    }
}

TEST(VerbGrammar, HelpListsTheVerbsAndTheOlderSpellings)
{
    // Every line of the full help must fit in 79 characters.
    const QString all = CommandTable::help();
    for (const QString& line : all.split('\n'))
        EXPECT_LE(line.size(), 79) << line.toStdString();
    // The leading newline makes the heading start a line. Greater than 0 is required because the
    // offset is later used as the start of the alias search.
    const qsizetype older = all.indexOf("\nOlder spellings, still accepted:\n");
    ASSERT_GT(older, 0);
    for (const Verb& v : CommandTable::verbs()) {
        const QString heading =
            QString(QLatin1String(v.name) + " " + QLatin1String(v.synopsis)).trimmed();
        // The heading is the name and synopsis with a two-space indent. trimmed drops the trailing
        // space when the synopsis is empty. It must appear before the older spellings section.
        const qsizetype at = all.indexOf("\n  " + heading + "\n");
        EXPECT_TRUE(at > 0 && at < older) << v.name;
        for (const char* alias : v.aliases) {
            // "  vtg-info             vtg info": the spelling, then its verb.
            const QRegularExpression line(
                QStringLiteral("\n  %1 +%2\n")
                    .arg(QRegularExpression::escape(alias),
                         QRegularExpression::escape(QLatin1String(v.name))));
            // The match starts at the older section. An alias line is only found there, as the
            // alias, spaces, then the verb's name.
            const QRegularExpressionMatch m = line.match(all, older);
            EXPECT_TRUE(m.hasMatch()) << alias;
            EXPECT_TRUE(CommandTable::help(v).contains(alias)) << alias;
        }
    }
    // A verb's help says nothing of its siblings.
    const QString info = CommandTable::help(*CommandTable::find("vtg info"));
    EXPECT_FALSE(info.contains("vtg render")) << info.toStdString();
}

TEST(VerbGrammar, AFamilyWordShowsItsVerbs)
{
    const struct {
        const char* family;
        QStringList actions;
    } cases[] = {
        {"vtg",
         {"info", "write", "edit", "hit", "render", "print", "insert", "layout", "transform"}},
        {"macro", {"previews", "clean", "extract", "shape", "filters"}},
        {"armorial", {"check", "list", "new"}},
        {"registers", {"build", "search", "entry", "words"}},
        {"miniatures", {"create", "update", "list"}},
    };
    for (const auto& c : cases) {
        // The list comparison also checks order, which must follow the row order of the table.
        EXPECT_EQ(CommandTable::actionsOf(c.family), c.actions) << c.family;
        const QString help = CommandTable::familyHelp(c.family);
        EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: qiro-cli %1 ACTION").arg(c.family)))
            << help.toStdString();
        for (const QString& action : c.actions)
            EXPECT_TRUE(help.contains(QStringLiteral("\n  %1 %2").arg(c.family, action)))
                << c.family << " " << action.toStdString();
        // "FAMILY --help" and "help FAMILY" must both print familyHelp exactly, with exit Ok.
        for (const QStringList& args :
             {QStringList{c.family, "--help"}, QStringList{"help", c.family}}) {
            const Ran r = runTable(args);
            EXPECT_EQ(r.code, Ok) << c.family;
            EXPECT_EQ(r.out, help) << c.family;
        }
    }
    // render is only an action of vtg, not a family, so it has no family help.
    EXPECT_TRUE(CommandTable::familyHelp("render").isEmpty());
}

TEST(VerbGrammar, AWrongCommandIsOneLine)
{
    // The cases are a bare family, an unknown action, an unknown word, help with two words,
    // missing arguments (the older spelling gives the same message), and one argument too many.
    const struct {
        QStringList args;
        const char* error; // a part of the one line
    } cases[] = {
        {{"vtg"},
         "vtg takes one of: info, write, edit, hit, render, print, insert, layout "
         "or transform"},
        {{"vtg", "paint", "a.vtg"}, "vtg: the action is info,"},
        {{"miniatures", "erase", "d"}, "create, update or list, not \"erase\""},
        {{"macro", "polish", "d"}, "previews, clean, extract, shape or filters"},
        {{"vtg-paint"}, "unknown verb \"vtg-paint\""},
        {{"help", "vtg", "paint"}, "help takes one verb"},
        {{"vtg", "info"}, "vtg info takes IN.vtg"},
        {{"vtg-info"}, "vtg info takes IN.vtg"},
        {{"armorial", "list", "a.txt", "b.txt"}, "armorial list takes FILE"},
    };
    for (const auto& c : cases) {
        const Ran r = runTable(c.args);
        expectOneUsageLine(r, c.args.join(' ').toStdString());
        EXPECT_TRUE(r.err.contains(QLatin1String(c.error))) << r.err.toStdString();
    }
}

// The program itself: a verb spelt both ways does the same work, the verbs
// that draw text included (they start the application that gives fonts).
class VerbSpellings : public test::BlazonFolderSuite {
protected:
    // Unlike runTable, this runs the built binary in work. BlazonFolderSuite provides the program
    // folder used by blazon draw.
    test::CliOutcome run(const QStringList& args) { return test::runCli(args, work.path()); }

    test::TempDir work;
};

TEST_F(VerbSpellings, OldAndNewSpellingsGiveTheSameResults)
{
    // The input text for vtg write: a trace with one text and two anchor lines.
    ASSERT_TRUE(test::writeAll(work.file("t.txt"), "trace\n"
                                                   "text AB\n"
                                                   "anchor 100 500 100 500 200 500\n"
                                                   "anchor 400 500 300 500 400 500\n"));
    const QString f = folder->path();
    // Each pair: the spelling of today and the new one, writing to OLD and
    // NEW where they write a file.
    const struct {
        QStringList before, after;
        const char* file; // the file both write, compared byte for byte
    } cases[] = {
        {{"vtg-write", "t.txt", "OLD.vtg"}, {"vtg", "write", "t.txt", "NEW.vtg"}, "%1.vtg"},
        {{"vtg-info", "OLD.vtg"}, {"vtg", "info", "NEW.vtg"}, nullptr},
        {{"vtg-layout", "OLD.vtg"}, {"vtg", "layout", "NEW.vtg"}, nullptr},
        {{"vtg-render", "OLD.vtg", "OLD.bmp", "--what", "texts"},
         {"vtg", "render", "NEW.vtg", "NEW.bmp", "--what", "texts"},
         "%1.bmp"},
        {{"blazon-draw", "D'azur à trois fleurs de lys d'or", "OLD.ptg", "--program-folder", f},
         {"blazon", "draw", "D'azur à trois fleurs de lys d'or", "NEW.ptg", "--program-folder", f},
         nullptr},
        {{"info", "OLD.ptg"}, {"info", "NEW.ptg"}, nullptr},
    };
    // The order of cases matters. info, layout and render read the .vtg files written by the first
    // pair, and the last pair reads the .ptg files that blazon draw wrote. ASSERT on the older
    // spelling stops the test before a later case can read a file that was never written.
    for (const auto& c : cases) {
        const std::string what = c.after.join(' ').toStdString();
        const test::CliOutcome before = run(c.before);
        const test::CliOutcome after = run(c.after);
        ASSERT_EQ(before.code, 0) << what << ": " << before.err.toStdString();
        EXPECT_EQ(after.code, 0) << what << ": " << after.err.toStdString();
        EXPECT_FALSE(after.out.isEmpty()) << what;
        // Outputs may name the files they read or wrote, so OLD is replaced by NEW before the
        // texts are compared.
        QString expected = before.out;
        expected.replace("OLD", "NEW");
        EXPECT_EQ(after.out, expected) << what;
        EXPECT_TRUE(after.err.isEmpty()) << what << ": " << after.err.toStdString();
        // %1 is filled with OLD, then NEW. The older file must not be empty, so two missing files
        // cannot pass as equal.
        if (c.file) {
            const QByteArray old = test::readAll(work.file(QString(c.file).arg("OLD")));
            EXPECT_FALSE(old.isEmpty()) << what;
            EXPECT_EQ(test::readAll(work.file(QString(c.file).arg("NEW"))), old) << what;
        }
    }
}

TEST_F(VerbSpellings, HelpOfTheProgramFitsEightyColumns)
{
    // Runs the real binary's help, held to the same 79-character bound as the in-process help. It
    // must show both the verb heading and an older spelling.
    const test::CliOutcome all = run({"--help"});
    ASSERT_EQ(all.code, 0);
    EXPECT_TRUE(all.out.contains("\n  vtg info IN.vtg\n")) << all.out.toStdString();
    EXPECT_TRUE(all.out.contains("\n  vtg-info")) << all.out.toStdString();
    for (const QString& line : all.out.split('\n'))
        EXPECT_LT(line.size(), 80) << line.toStdString();
    // armorial list's own help starts with its synopsis and lists its --sort, but not --folder.
    const test::CliOutcome one = run({"armorial", "list", "--help"});
    ASSERT_EQ(one.code, 0);
    EXPECT_TRUE(one.out.startsWith("Usage: qiro-cli armorial list [OPTIONS] FILE\n"))
        << one.out.toStdString();
    EXPECT_TRUE(one.out.contains("--sort")) << one.out.toStdString();
    EXPECT_FALSE(one.out.contains("--folder")) << one.out.toStdString();
}
