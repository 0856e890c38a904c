#pragma once
// Small helpers for tests that work through files.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace qiro::test {

// A fresh temporary folder, removed at the end of the test. InMemory puts it
// on /dev/shm when there is one (for tests that write thousands of files).
class TempDir {
public:
    enum Where { OnDisk, InMemory };
    explicit TempDir(Where where = OnDisk);
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

QByteArray readAll(const QString& path);
bool writeAll(const QString& path, const QByteArray& data);
// Path of a fixture under tests/fixtures.
QString fixture(const QString& relative);

// What the build made of the delivered data: the folder of the ezx*.zip
// packages and the designer's language table.
QString builtPackagesFolder();
QString builtLanguageTable();
// Loads the built language table as the global one, in the given language
// (1: French, the program's first), so that msg(N) gives the delivered texts.
void useBuiltLanguageTable(int language = 1);

// Stored names of an archive's members in the archive's order; empty when it
// cannot be read.
QStringList zipMemberNames(const QString& archive);

} // namespace qiro::test
