#pragma once
// Small helpers for tests that work through files.

#include <QByteArray>
#include <QString>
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

} // namespace qiro::test
