#pragma once
// Runs the built (or an installed) program as the desktop starts it, under
// the offscreen platform, with a runtime folder and a home of the test's own.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace qiro::test {

struct DesktopRun {
    int code = -1; // -1: it did not end in time
    QString out, err;
};

// The environment of a program run by the tests: offscreen, the runtime
// folder and home given (the user's data folder is under home).
inline QProcessEnvironment desktopEnvironment(const QString& runtime, const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    return env;
}

inline DesktopRun runProgram(const QString& program, const QStringList& args,
                             const QString& workingFolder, const QProcessEnvironment& env,
                             int timeoutMs = 60000)
{
    QProcess p;
    p.setWorkingDirectory(workingFolder);
    p.setProcessEnvironment(env);
    p.start(program, args);
    DesktopRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

} // namespace qiro::test
