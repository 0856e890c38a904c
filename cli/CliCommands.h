#pragma once
// The commands of qiro-cli. Each writes its results to out, its one-line
// errors to err, and returns the process exit code.

#include <QStringList>
#include <QTextStream>

namespace qiro {

class CliCommands {
public:
    enum Exit { Ok = 0, Failed = 1, Usage = 2 };

    // Runs the command line (arguments without the program name).
    static int run(const QStringList& args, QTextStream& out, QTextStream& err);

    static QString help();
    // Loads the designer's language table (English) when one is found: in
    // the working folder's "sources/", in the user's program folder, or in
    // the installed language package.
    static void loadLanguageTable();

private:
    static int render(const QStringList& args, QTextStream& out, QTextStream& err);
    static int info(const QStringList& args, QTextStream& out, QTextStream& err);
    static int thumbnail(const QStringList& args, QTextStream& out, QTextStream& err);
};

} // namespace qiro
