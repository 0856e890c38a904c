#pragma once
// Small helpers for tests that work through files.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace qiro::test {

// A fresh temporary folder, removed at the end of the test.
class TempDir {
public:
    TempDir();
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
