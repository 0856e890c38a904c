#pragma once
// Runs the built qiro-cli in a working folder and collects what it did.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace qiro::test {

struct CliOutcome {
    int code = -1; // -1: it did not finish
    QString out, err;
};

inline CliOutcome runCli(const QStringList& args, const QString& workingFolder)
{
    QProcess p;
    p.setWorkingDirectory(workingFolder);
    p.start(QStringLiteral(QIRO_BINARY_DIR "/bin/qiro-cli"), args);
    CliOutcome r;
    if (!p.waitForFinished(120000)) return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace qiro::test
