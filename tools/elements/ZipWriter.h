#pragma once
// Deterministic ZIP archives: members in the order given, every member dated
// at the same fixed moment, no extra fields, so the same members give the
// same bytes at every build.

#include <QByteArray>
#include <QString>

#include <vector>

namespace qiro::elements {

class ZipWriter {
public:
    void add(const QString& name, QByteArray data, bool compress);
    bool isEmpty() const { return members_.empty(); }
    // The archive as bytes, or empty with error set.
    QByteArray bytes(QString* error) const;
    // Writes the archive to path (replacing it).
    bool write(const QString& path, QString* error) const;

private:
    struct Member {
        QString name;
        QByteArray data;
        bool compress;
    };
    std::vector<Member> members_;
};

} // namespace qiro::elements
