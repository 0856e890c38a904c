#pragma once
// What a qiro-cli verb is made of. A verb is one word ("render") or two
// ("vtg info": a family and its action), with one row each. The rows live
// beside their handlers, one file per subsystem (DrawingCommands.cpp…), which
// exports them (Verbs.h); CommandTable joins them into one table. The command
// line is parsed in one place, CommandTable::run(), from the row: a handler
// receives its positional arguments and options already checked against the
// row's synopsis and option list.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <initializer_list>
#include <vector>

namespace qiro::cli {

enum Exit { Ok = 0, Failed = 1, Usage = 2 };

struct Option {
    const char* name;  // "--quality"
    const char* value; // name of its value ("N"), or nullptr for a switch
    const char* help;
    bool repeatable = false; // may be given more than once (values kept in order)
    // How many arguments the value takes ("--size W H": 2); they are kept
    // joined by blanks, negative numbers included.
    int arity = 1;
};

// A wrong command line found by a handler (a value out of range, an
// unknown extension): CommandTable::run() prints it and exits with 2.
struct UsageError {
    QString text;
};

// The checked command line of one verb.
class Arguments {
public:
    QStringList positional;

    bool has(const char* option) const { return options_.contains(QLatin1String(option)); }
    // The value of an option (the last one given for a repeatable option).
    QString value(const char* option) const { return options_.value(QLatin1String(option)); }
    // Every value of a repeatable option, in the order given.
    QStringList values(const char* option) const { return repeated_.value(QLatin1String(option)); }
    // The integer value of an option, fallback when it is absent; a value
    // that is not an integer from min to max throws UsageError.
    int integer(const char* option, int fallback, int min, int max) const;
    // The same for a positional argument (fallback when it was not given).
    int integerAt(qsizetype index, const char* what, int fallback, int min, int max) const;

    // Every option with its value, in the order given (options that go
    // together, as a zone and its colour, are paired by their order).
    const QList<std::pair<QString, QString>>& sequence() const { return sequence_; }

    void set(const QString& option, const QString& value)
    {
        options_.insert(option, value);
        repeated_[option].append(value);
        sequence_.append({option, value});
    }

private:
    QMap<QString, QString> options_;
    QMap<QString, QStringList> repeated_;
    QList<std::pair<QString, QString>> sequence_;
};

// Where a verb writes: results on out, at most one line on err per failure.
class Console {
public:
    Console(QTextStream& out, QTextStream& err) : out(out), err_(err) {}

    QTextStream& out;

    // Prints "qiro-cli: text" as one line, control characters escaped, and
    // gives the exit code of a failure.
    int fail(const QString& text);
    int usage(const QString& text);

    // text with every character that could act on a terminal shown as an
    // escape: C0 controls (line breaks included), DEL and C1 controls as
    // "\xHH", invisible format characters (bidirectional overrides, zero
    // widths) and unpaired surrogates as "\u{HHHH}".
    static QString printable(const QString& text);

private:
    QTextStream& err_;
};

using Handler = int (*)(const Arguments&, Console&);

struct Verb {
    const char* name; // "render", "vtg info"
    // The positional arguments: "IN.ptg OUT.png [SIZE]". Names in brackets
    // are optional (after the required ones); a name ending in "..." takes
    // any number.
    const char* synopsis;
    const char* help;
    Handler handler;
    std::vector<Option> options = {};
    // Older spellings of the verb that scripts use ("vtg-info"), still
    // accepted and listed in the help as such.
    std::vector<const char*> aliases = {};
    // The verb draws text and needs fonts: qiro-cli starts the GUI
    // application (offscreen) for it.
    bool drawsText = false;
};

} // namespace qiro::cli
