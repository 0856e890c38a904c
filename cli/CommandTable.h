#pragma once
// The verbs of qiro-cli: the table, the help made from it, and the one place
// where a command line is parsed.

#include "Verb.h"

#include <span>

namespace qiro::cli {

class CommandTable {
public:
    static std::span<const Verb> verbs();
    // A verb by its name; a name of two words ("retouch fill") is one verb
    // of a family that shares its first word.
    static const Verb* find(const QString& name);
    // The second words of a family's verbs ("info", "fill"…), in table order.
    static QStringList actionsOf(const QString& family);

    // The whole help ("qiro-cli --help") and the help of one verb
    // ("qiro-cli VERB --help").
    static QString help();
    static QString help(const Verb& verb);

    // Parses args (without the program name) against the verb's row: options
    // anywhere ("--name value", "--name=value"; "--" ends them), then the
    // positional arguments counted against the synopsis. Throws UsageError.
    static Arguments parse(const Verb& verb, const QStringList& args);

    // Runs a command line and gives the exit code: help on out; a wrong
    // command line as one line on err and 2; the handler's code otherwise.
    static int run(const QStringList& args, QTextStream& out, QTextStream& err);
};

} // namespace qiro::cli
