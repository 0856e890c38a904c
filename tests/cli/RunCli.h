#pragma once
// Runs the built qiro-cli in a working folder and collects what it did.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace qiro::test {

struct CliOutcome {
    int code = -1; // -1: it did not finish
    QString out, err;

    QStringList errLines() const { return err.split('\n', Qt::SkipEmptyParts); }
};

// input, when given, is written to the program's standard input. Qt's note
// on a missing runtime folder is left out of the standard error.
inline CliOutcome runCli(const QStringList& args, const QString& workingFolder,
                         const QByteArray& input = {})
{
    QProcess p;
    p.setWorkingDirectory(workingFolder);
    p.start(QStringLiteral(QIRO_BINARY_DIR "/bin/qiro-cli"), args);
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    CliOutcome r;
    if (!p.waitForFinished(120000)) return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& l :
         QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts))
        if (!l.startsWith(QLatin1String("QStandardPaths:"))) r.err += l + '\n';
    return r;
}

} // namespace qiro::test
