#pragma once
// The command line of the desktop programs: PROGRAM [OPTION...] [FILE...].
//
// Both programs take the files to open (a desktop entry passes them with
// %F), --help and --version; the designer also takes --screenshot FILE and
// --action NAME, which make the pictures of the user manual. Qt's own options
// (-platform NAME, -style NAME…) are skipped: QApplication takes them.

#include <QString>
#include <QStringList>
#include <optional>

namespace qiro {

struct ProgramCommandLine {
    QString program;          // "qiro", "keldoran"
    QString summary;          // one line: what the program is
    QString fileKinds;        // what FILE may be, for --help
    bool screenshots = false; // --screenshot and --action are accepted
};

struct ProgramArguments {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    // The files to open, absolute (relative ones are taken from the working
    // folder at start, before the program changes it), in the given order,
    // each once.
    QStringList files;
    // --screenshot FILE: once the start-up is over and the files are open, the
    // screen is saved as FILE (absolute) and the program quits.
    QString screenshot;
    // --action NAME: the main-window actions run before the screenshot.
    QStringList actions;
    // Action::Error: one line saying what is wrong.
    QString error;

    // args without the program name; workingFolder resolves relative files.
    static ProgramArguments parse(const ProgramCommandLine& line, const QStringList& args,
                                  const QString& workingFolder);
    static QString helpText(const ProgramCommandLine& line);
    static QString versionText(const ProgramCommandLine& line);

    // The start of a program: argv judged before any display is opened.
    // --help and --version are printed on the standard output (exit code 0),
    // a wrong command line on the standard error (2); nullopt when the
    // program is to run, with the arguments in *args.
    static std::optional<int> judge(const ProgramCommandLine& line, int argc, char** argv,
                                    ProgramArguments* args);
};

} // namespace qiro
