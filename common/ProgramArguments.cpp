/*
 * Turns the program's command-line words into a ProgramArguments value and decides, before any
 * display opens, whether the program runs. judge converts argv, calls parse, and prints help, the
 * version or an error with its exit code. parse walks the words once, taking file names, --help,
 * --version and Qt's own options, plus --screenshot and --action through valueOf when the
 * ProgramCommandLine allows screenshots. Any wrong word stops parsing at once with Action::Error.
 */
#include "ProgramArguments.h"

#include <QDir>
#include <QHash>

#include <cstdio>
#include <optional>

namespace qiro {

namespace {

// "--name=value" or "--name value": the value, the index moved past it.
// nullopt when the option is not name; an empty value is reported missing.
std::optional<QString> valueOf(const QString& name, const QStringList& args, qsizetype& i,
                               bool& missing)
{
    // With "--screenshot out.png" the value is the next word and i is moved onto it, so the
    // caller's loop skips it; "--screenshot=out.png" yields the text after the 13 characters of
    // name and "=".
    const QString& a = args[i];
    if (a == name) {
        // A matching name as the last word has no value: an empty string, not nullopt, is
        // returned, so the caller knows the option was recognised.
        if (i + 1 >= args.size()) {
            missing = true;
            return QString();
        }
        return args[++i];
    }
    if (a.startsWith(name + QLatin1Char('='))) return a.mid(name.size() + 1);
    return std::nullopt;
}

// Qt's own options, which QApplication takes out of the arguments: they are
// skipped (with their value), so that the command line is judged before any
// display is opened. 0: a switch, 1: followed by a value.
int qtOption(const QString& arg)
{
    static const QHash<QString, int> kOptions = {{"platform", 1},
                                                 {"platformpluginpath", 1},
                                                 {"platformtheme", 1},
                                                 {"plugin", 1},
                                                 {"qwindowgeometry", 1},
                                                 {"qwindowicon", 1},
                                                 {"qwindowtitle", 1},
                                                 {"session", 1},
                                                 {"style", 1},
                                                 {"stylesheet", 1},
                                                 {"display", 1},
                                                 {"geometry", 1},
                                                 {"name", 1},
                                                 {"title", 1},
                                                 {"visual", 1},
                                                 {"reverse", 0},
                                                 {"widgetcount", 0},
                                                 {"nograb", 0},
                                                 {"dograb", 0},
                                                 {"sync", 0}};
    // One or two leading dashes are stripped, so "-platform" and "--platform" both match; a name
    // not in the table gives -1, meaning it is not a Qt option.
    QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
    // The QML debugger option carries its value after "=" in the same word, so no following word
    // is skipped.
    if (name.startsWith(QLatin1String("qmljsdebugger="))) return 0;
    return kOptions.value(name, -1);
}

} // namespace

ProgramArguments ProgramArguments::parse(const ProgramCommandLine& line, const QStringList& args,
                                         const QString& workingFolder)
{
    ProgramArguments r;
    const QDir base(workingFolder);
    auto fail = [&](const QString& why) {
        ProgramArguments e;
        e.action = Action::Error;
        e.error = why;
        return e;
    };
    // Names are made absolute against the working folder and cleaned before the duplicate check,
    // so "b.png" and "x/../b.png" are opened once, at the place of their first mention.
    auto addFile = [&](const QString& name) {
        const QString path = QDir::cleanPath(base.absoluteFilePath(name));
        if (!r.files.contains(path)) r.files << path;
    };
    bool optionsEnded = false;
    bool help = false, version = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // After "--" every word is a file, even one starting with '-'; a lone "-" before it is
        // refused with an error.
        if (optionsEnded || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            if (a == QLatin1String("-") && !optionsEnded)
                return fail(QStringLiteral("the standard input cannot be opened"));
            // An empty word does not start with '-', so it arrives here and is refused.
            if (a.isEmpty()) return fail(QStringLiteral("an empty file name was given"));
            addFile(a);
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            help = true;
            continue;
        }
        if (a == QLatin1String("-v") || a == QLatin1String("--version")) {
            version = true;
            continue;
        }
        // For a Qt option that takes a value, the index also passes over that value; if the option
        // is the last word, the loop simply ends.
        if (const int qt = qtOption(a); qt >= 0) {
            i += qt;
            continue;
        }
        // Without screenshot support these options fall through to the unknown-option error.
        if (line.screenshots) {
            bool missing = false;
            if (auto v = valueOf(QStringLiteral("--screenshot"), args, i, missing)) {
                // Both a trailing "--screenshot" and "--screenshot=" are refused.
                if (missing || v->isEmpty())
                    return fail(QStringLiteral("--screenshot needs a file name"));
                r.screenshot = QDir::cleanPath(base.absoluteFilePath(*v));
                continue;
            }
            if (auto v = valueOf(QStringLiteral("--action"), args, i, missing)) {
                if (missing || v->isEmpty())
                    return fail(QStringLiteral("--action needs an action name"));
                // Each --action adds one name in the given order; repeats are kept.
                r.actions << *v;
                continue;
            }
        }
        // Parsing stops at the first unknown word, so anything after it, even --help, is never
        // seen.
        return fail(QStringLiteral("unknown option '%1'").arg(a));
    }
    // Asking for help or the version runs nothing else.
    if (help)
        r.action = Action::Help;
    else if (version)
        r.action = Action::Version;
    else if (!r.actions.isEmpty() && r.screenshot.isEmpty())
        return fail(QStringLiteral("--action is only used with --screenshot"));
    return r;
}

QString ProgramArguments::helpText(const ProgramCommandLine& line)
{
    QString t =
        QStringLiteral("Usage: %1 [OPTION...] [FILE...]\n%2\n\n"
                       "Opens each FILE (%3). When %1 already runs for the same user and\n"
                       "program folder, the files are handed to it and its window comes to\n"
                       "the front.\n\n"
                       "Options:\n"
                       "  -h, --help            show this help and exit\n"
                       "  -v, --version         show the version and exit\n")
            .arg(line.program, line.summary, line.fileKinds);
    // The screenshot lines appear only for programs whose parse accepts those options.
    if (line.screenshots)
        t += QStringLiteral(
            "  --screenshot FILE     once started and the files opened, save a picture of\n"
            "                        the screen as FILE (PNG, BMP, JPEG) and quit; with\n"
            "                        -platform offscreen no display is needed (the\n"
            "                        pictures of the user manual are made this way)\n"
            "  --action NAME         with --screenshot: run the main-window action NAME\n"
            "                        (as mnEC08) before the picture; may be repeated\n");
    t += QStringLiteral(
        "  --                    what follows is a file, even when it begins with '-'\n\n"
        "Qt's options (-platform NAME, -style NAME...) are accepted too.\n");
    return t;
}

QString ProgramArguments::versionText(const ProgramCommandLine& line)
{
    return line.program + QLatin1Char(' ') + QStringLiteral(QIRO_VERSION) + QLatin1Char('\n');
}

std::optional<int> ProgramArguments::judge(const ProgramCommandLine& line, int argc, char** argv,
                                           ProgramArguments* args)
{
    QStringList raw;
    // argv[0], the program name, is skipped, and each word is decoded from the local 8-bit
    // encoding.
    for (int i = 1; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    *args = parse(line, raw, QDir::currentPath());
    auto print = [](FILE* to, const QString& text) {
        std::fputs(text.toLocal8Bit().constData(), to);
        // Flushed at once so the text is out before the caller exits with the returned code.
        std::fflush(to);
    };
    switch (args->action) {
    case Action::Error:
        print(stderr, QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(line.program, args->error));
        // Exit code 2 for a wrong command line, 0 for help and version; Run returns nullopt so the
        // caller carries on starting.
        return 2;
    case Action::Help:
        print(stdout, helpText(line));
        return 0;
    case Action::Version:
        print(stdout, versionText(line));
        return 0;
    case Action::Run:
        break;
    }
    return std::nullopt;
}

} // namespace qiro
