// The generic machinery of the verbs: the table joined from the verb files,
// the help made from it, the parser and the dispatch.
#include "CommandTable.h"

#include "Verbs.h"

#include <iterator>

namespace qiro::cli {

namespace {

// The rows of every verb file, in the order the help lists them.
const std::vector<Verb>& table()
{
    static const std::vector<Verb> rows = [] {
        std::vector<Verb> all;
        for (auto rowsOf :
             {drawingVerbs, macroVerbs, elementVerbs, miniatureVerbs, colourVerbs, semeVerbs,
              blazonVerbs, blazonDrawVerbs, armorialVerbs, curveVerbs, curveTextVerbs,
              registerVerbs, retouchVerbs, retouchToolVerbs, retouchImagingVerbs}) {
            std::vector<Verb> more = rowsOf();
            all.insert(all.end(), std::make_move_iterator(more.begin()),
                       std::make_move_iterator(more.end()));
        }
        return all;
    }();
    return rows;
}

constexpr int kWidth = 79;

// text wrapped at kWidth, every line indented by indent spaces.
QString wrapped(const QString& text, int indent)
{
    QString out;
    QString line;
    const QString pad(indent, QLatin1Char(' '));
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > kWidth) {
            out += pad + line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty()) out += pad + line + QLatin1Char('\n');
    return out;
}

QString optionLabel(const Option& o)
{
    QString label = QLatin1String(o.name);
    if (o.value) label += QLatin1Char(' ') + QLatin1String(o.value);
    return label;
}

// An option's label at indent and its help in a column beside it, or below
// it when the label is too long for the column.
QString optionBlock(const Option& o, int indent)
{
    const int column = indent + 17;
    const QString label = optionLabel(o);
    QString text = wrapped(QString::fromUtf8(o.help), column);
    if (label.size() >= column - indent - 1) return wrapped(label, indent) + text;
    text.replace(0, column,
                 QString(indent, QLatin1Char(' ')) + label.leftJustified(column - indent));
    return text;
}

QString verbBlock(const Verb& v)
{
    QString out =
        QStringLiteral("  %1 %2").arg(QLatin1String(v.name), QLatin1String(v.synopsis)).trimmed();
    out = QStringLiteral("  ") + out + QLatin1Char('\n');
    out += wrapped(QString::fromUtf8(v.help), 6);
    for (const Option& o : v.options)
        out += optionBlock(o, 6);
    return out;
}

struct Arity {
    qsizetype min = 0, max = 0; // max < 0: any number
};

Arity arityOf(const Verb& v)
{
    Arity a;
    for (const QString& word :
         QString::fromUtf8(v.synopsis).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.endsWith(QLatin1String("...")) || word.endsWith(QLatin1String("...]"))) {
            if (!word.startsWith(QLatin1Char('['))) ++a.min;
            a.max = -1;
            break;
        }
        ++a.max;
        if (!word.startsWith(QLatin1Char('['))) ++a.min;
    }
    return a;
}

const Option* findOption(const Verb& v, const QString& name)
{
    for (const Option& o : v.options)
        if (name == QLatin1String(o.name)) return &o;
    return nullptr;
}

QString seeHelp(const Verb& v)
{
    return QStringLiteral(" (see qiro-cli %1 --help)").arg(QLatin1String(v.name));
}

bool isHelp(const QString& a)
{
    return a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("help");
}

// "a, b or c".
QString choice(const QStringList& words)
{
    if (words.size() < 2) return words.join(QString());
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           words.last();
}

// Whether "--help" or "-h" comes before "--".
bool asksForHelp(const QStringList& args)
{
    for (const QString& a : args) {
        if (a == QLatin1String("--")) return false;
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) return true;
    }
    return false;
}

constexpr int kAliasColumn = 23;

// Whether a word of the command line is an option: a negative number
// ("-50") or "-" alone is a value.
bool isOption(const QString& a)
{
    return a.startsWith(QLatin1Char('-')) && a != QLatin1String("-") && !a[1].isDigit();
}

// How many values the option takes in the rows of the family (0 when none
// of them holds it).
int valuesOf(const QString& family, const QString& option)
{
    const QString prefix = family + QLatin1Char(' ');
    for (const Verb& v : table())
        if (QString::fromUtf8(v.name).startsWith(prefix))
            if (const Option* o = findOption(v, option)) return o->value ? o->arity : 0;
    return 0;
}

// Where the action word of a family's command line (family first) is: the
// first word that is neither an option nor an option's value; -1 when there
// is none.
qsizetype actionAt(const QStringList& args)
{
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--")) return i + 1 < args.size() ? i + 1 : -1;
        if (!isOption(a)) return i;
        if (!a.contains(QLatin1Char('='))) i += valuesOf(args[0], a);
    }
    return -1;
}

} // namespace

QStringList CommandTable::actionsOf(const QString& family)
{
    QStringList actions;
    const QString prefix = family + QLatin1Char(' ');
    for (const Verb& v : table())
        if (const QString name = QString::fromUtf8(v.name); name.startsWith(prefix))
            actions.append(name.mid(prefix.size()));
    return actions;
}

std::span<const Verb> CommandTable::verbs()
{
    return table();
}

const Verb* CommandTable::find(const QString& name)
{
    for (const Verb& v : table()) {
        if (name == QLatin1String(v.name)) return &v;
        for (const char* alias : v.aliases)
            if (name == QLatin1String(alias)) return &v;
    }
    return nullptr;
}

CommandTable::Resolved CommandTable::resolve(const QStringList& args)
{
    if (args.isEmpty()) return {};
    if (args.size() >= 2)
        if (const Verb* v = find(args[0] + QLatin1Char(' ') + args[1])) return {v, args.mid(2)};
    if (const Verb* v = find(args[0])) return {v, args.mid(1)};
    // Options may come before a family's action ("registers --page 2 search
    // lion"), as they could when the action was an argument of one verb.
    const qsizetype at = actionAt(args);
    if (at < 0) return {};
    const Verb* v = find(args[0] + QLatin1Char(' ') + args[at]);
    if (!v) return {};
    QStringList rest = args.mid(1);
    rest.removeAt(at - 1);
    return {v, rest};
}

QString CommandTable::help()
{
    QString out = QStringLiteral("Usage: qiro-cli VERB [OPTIONS] ARGUMENTS\n\n") +
                  wrapped(QStringLiteral("Headless companion of the qiro arms designer. A verb "
                                         "is one word, or two: a family and one of its actions "
                                         "(\"vtg info\")."),
                          0) +
                  QStringLiteral("\nVerbs:\n");
    for (const Verb& v : table())
        out += verbBlock(v);
    out += QStringLiteral("  help [VERB], --help, -h\n") +
           wrapped(QStringLiteral("Print this help, the help of one verb (also \"qiro-cli VERB "
                                  "--help\") or of a family's verbs (\"qiro-cli vtg --help\")."),
                   6);
    out += QStringLiteral("\nOlder spellings, still accepted:\n");
    for (const Verb& v : table())
        for (const char* alias : v.aliases)
            out += (QStringLiteral("  ") + QLatin1String(alias)).leftJustified(kAliasColumn - 1) +
                   QLatin1Char(' ') + QLatin1String(v.name) + QLatin1Char('\n');
    out += QLatin1Char('\n') +
           wrapped(QStringLiteral("A failure gives one line \"qiro-cli: ...\" on standard error "
                                  "and exit code 1; a wrong command line gives exit code 2."),
                   0);
    return out;
}

QString CommandTable::help(const Verb& v)
{
    QString out = QStringLiteral("Usage: qiro-cli %1%2 %3")
                      .arg(QLatin1String(v.name),
                           v.options.empty() ? QString() : QStringLiteral(" [OPTIONS]"),
                           QLatin1String(v.synopsis))
                      .trimmed() +
                  QStringLiteral("\n\n");
    out += wrapped(QString::fromUtf8(v.help), 0);
    if (!v.options.empty()) {
        out += QStringLiteral("\nOptions:\n");
        for (const Option& o : v.options)
            out += optionBlock(o, 2);
    }
    if (!v.aliases.empty()) {
        QStringList aliases;
        for (const char* alias : v.aliases)
            aliases << QLatin1String(alias);
        out += QLatin1Char('\n') + wrapped(QStringLiteral("Older spelling, still accepted: %1.")
                                               .arg(aliases.join(QStringLiteral(", "))),
                                           0);
    }
    return out;
}

QString CommandTable::familyHelp(const QString& family)
{
    const QStringList actions = actionsOf(family);
    if (actions.isEmpty()) return {};
    QString out = QStringLiteral("Usage: qiro-cli %1 ACTION [OPTIONS] ARGUMENTS\n\n"
                                 "Actions:\n")
                      .arg(family);
    for (const QString& action : actions)
        out += verbBlock(*find(family + QLatin1Char(' ') + action));
    return out;
}

Arguments CommandTable::parse(const Verb& v, const QStringList& args)
{
    Arguments parsed;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (optionsEnd || !isOption(a)) {
            parsed.positional << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnd = true;
            continue;
        }
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? a : a.left(eq);
        const Option* o = findOption(v, name);
        if (!o) throw UsageError{QStringLiteral("unknown option %1").arg(name) + seeHelp(v)};
        if (parsed.has(o->name) && !o->repeatable)
            throw UsageError{QStringLiteral("%1 is given twice").arg(name)};
        QString value;
        if (o->value) {
            if (o->arity > 1 && eq < 0) {
                if (i + o->arity >= args.size())
                    throw UsageError{QStringLiteral("%1 needs %2").arg(name, o->value)};
                value = args.mid(i + 1, o->arity).join(QLatin1Char(' '));
                i += o->arity;
            } else if (eq >= 0)
                value = a.mid(eq + 1);
            else if (i + 1 < args.size())
                value = args[++i];
            else
                throw UsageError{QStringLiteral("%1 needs a value %2").arg(name, o->value)};
        } else if (eq >= 0) {
            throw UsageError{QStringLiteral("%1 takes no value").arg(name)};
        }
        parsed.set(name, value);
    }
    const Arity arity = arityOf(v);
    const qsizetype n = parsed.positional.size();
    if (n < arity.min || (arity.max >= 0 && n > arity.max))
        throw UsageError{
            QStringLiteral("%1 takes %2").arg(QLatin1String(v.name), QLatin1String(v.synopsis)) +
            seeHelp(v)};
    return parsed;
}

int CommandTable::run(const QStringList& args, QTextStream& out, QTextStream& err)
{
    Console console(out, err);
    if (args.isEmpty()) return console.usage(QStringLiteral("no verb given (see qiro-cli --help)"));
    const QString& first = args.front();
    if (isHelp(first)) {
        if (args.size() == 1) {
            out << help();
            return Ok;
        }
        const QStringList asked = args.mid(1);
        if (const Resolved r = resolve(asked); r.verb && r.arguments.isEmpty()) {
            out << help(*r.verb);
            return Ok;
        }
        if (asked.size() == 1 && !actionsOf(asked[0]).isEmpty()) {
            out << familyHelp(asked[0]);
            return Ok;
        }
        return console.usage(QStringLiteral("help takes one verb (see qiro-cli --help)"));
    }
    const Resolved r = resolve(args);
    if (!r.verb) {
        const QStringList actions = actionsOf(first);
        if (actions.isEmpty())
            return console.usage(
                QStringLiteral("unknown verb \"%1\" (see qiro-cli --help)").arg(first));
        if (asksForHelp(args.mid(1))) {
            out << familyHelp(first);
            return Ok;
        }
        const QString see = QStringLiteral(" (see qiro-cli %1 --help)").arg(first);
        const qsizetype at = actionAt(args);
        if (at < 0)
            return console.usage(QStringLiteral("%1 takes one of: %2").arg(first, choice(actions)) +
                                 see);
        return console.usage(QStringLiteral("%1: the action is %2, not \"%3\"")
                                 .arg(first, choice(actions), args[at]) +
                             see);
    }
    const Verb& v = *r.verb;
    if (asksForHelp(r.arguments)) {
        out << help(v);
        return Ok;
    }
    try {
        return v.handler(parse(v, r.arguments), console);
    } catch (const UsageError& e) {
        return console.usage(e.text);
    }
}

// ---- Arguments -------------------------------------------------------------

namespace {

int checkedInteger(const QString& text, const QString& what, int min, int max)
{
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok || v < min || v > max || text.trimmed() != text)
        throw UsageError{QStringLiteral("%1 takes a whole number from %2 to %3, not \"%4\"")
                             .arg(what)
                             .arg(min)
                             .arg(max)
                             .arg(text.left(40))};
    return int(v);
}

} // namespace

int Arguments::integer(const char* option, int fallback, int min, int max) const
{
    if (!has(option)) return fallback;
    return checkedInteger(value(option), QLatin1String(option), min, max);
}

int Arguments::integerAt(qsizetype index, const char* what, int fallback, int min, int max) const
{
    if (index >= positional.size()) return fallback;
    return checkedInteger(positional[index], QLatin1String(what), min, max);
}

} // namespace qiro::cli
