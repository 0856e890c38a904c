#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qiro::test {

static QString tempRoot(TempDir::Where where)
{
    if (where == TempDir::InMemory && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        return QStringLiteral("/dev/shm");
    return QDir::tempPath();
}

TempDir::TempDir(Where where) : dir_(tempRoot(where) + "/qiro-test-XXXXXX") {}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(data) == data.size();
}

QString fixture(const QString& relative)
{
    return QStringLiteral(QIRO_FIXTURES_DIR "/") + relative;
}

} // namespace qiro::test
