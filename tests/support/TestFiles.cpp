/*
 * Implements the file helpers: temporary folders, whole-file reads and writes, paths fixed at
 * build time through the QIRO_FIXTURES_DIR and QIRO_BINARY_DIR macros, loading the built language
 * table and listing a ZIP's members.
 */
#include "TestFiles.h"

#include "LanguageTable.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qiro::test {

static QString tempRoot(TempDir::Where where)
{
    // InMemory falls back to the usual temporary folder when /dev/shm is missing or not writable.
    if (where == TempDir::InMemory && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        return QStringLiteral("/dev/shm");
    return QDir::tempPath();
}

// QTemporaryDir replaces the trailing XXXXXX with random characters.
TempDir::TempDir(Where where) : dir_(tempRoot(where) + "/qiro-test-XXXXXX") {}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // An unreadable file gives the same empty result as an empty one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // True only when every byte was written.
    return f.write(data) == data.size();
}

QString fixture(const QString& relative)
{
    return QStringLiteral(QIRO_FIXTURES_DIR "/") + relative;
}

QString builtPackagesFolder()
{
    return QStringLiteral(QIRO_BINARY_DIR "/share/qiro");
}

QString builtLanguageTable()
{
    return QStringLiteral(QIRO_BINARY_DIR "/data/stage/ezxlang/sources/QALLangues.txt");
}

void useBuiltLanguageTable(int language)
{
    LanguageTable& t = LanguageTable::global();
    t.load(builtLanguageTable());
    t.setLanguage(language);
}

QStringList zipMemberNames(const QString& archive)
{
    QStringList names;
    ZipArchive zip(archive);
    if (const auto entries = zip.entries())
        for (const ZipEntry& e : *entries)
            names << e.name;
    return names;
}

} // namespace qiro::test
