#pragma once
// The verbs of qiro-cli: the one table joined from the rows of the verb
// files, the help made from it, and the one place where a command line is
// parsed and dispatched.

#include "Verb.h"

#include <span>

namespace qiro::cli {

class CommandTable {
public:
    static std::span<const Verb> verbs();
    // A verb by its name or one of its older spellings; a name of two words
    // ("retouch fill") is one verb of a family that shares its first word.
    static const Verb* find(const QString& name);
    // The second words of a family's verbs ("info", "fill"…), in table order.
    static QStringList actionsOf(const QString& family);

    // The verb a command line begins with, two words looked up before one,
    // and the command line without the words that name it. Options may come
    // before a family's action ("registers --page 2 search lion"). No verb
    // when none matches.
    struct Resolved {
        const Verb* verb = nullptr;
        QStringList arguments;
    };
    static Resolved resolve(const QStringList& args);

    // The whole help ("qiro-cli --help"): the verbs, then the older
    // spellings; the help of one verb ("qiro-cli VERB --help"); the help of
    // a family's verbs ("qiro-cli vtg --help"), empty for a word that is no
    // family.
    static QString help();
    static QString help(const Verb& verb);
    static QString familyHelp(const QString& family);

    // Parses args (without the program name) against the verb's row: options
    // anywhere ("--name value", "--name=value"; "--" ends them), then the
    // positional arguments counted against the synopsis. Throws UsageError.
    static Arguments parse(const Verb& verb, const QStringList& args);

    // Runs a command line and gives the exit code: help on out; a wrong
    // command line as one line on err and 2; the handler's code otherwise.
    static int run(const QStringList& args, QTextStream& out, QTextStream& err);
};

} // namespace qiro::cli
