#pragma once
// The entries of an element archive (display or element archive). Every
// entry is one element image named with a nine-character prefix, the name
// shown and a four-character extension. Entries are listed by their bare
// names and read into memory: nothing is ever extracted by a stored path.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace qiro {

class ElementArchive {
public:
    static constexpr int kPrefixLength = 9;
    static constexpr int kExtensionLength = 4;
    // Cap on one stored element (the largest are a few hundred kilobytes).
    static constexpr qint64 kMaxEntrySize = 64LL * 1024 * 1024;
    // What pictures() reads at once: the largest entry times the entries.
    static constexpr qint64 kMaxBulkRead = 32LL * 1024 * 1024;

    // The bare names of the entries, sorted; folders and names that cannot be
    // an entry's are skipped. nullopt when the archive is missing or unreadable.
    static std::optional<QStringList> entries(const QString& archive);
    // The hint of an entry: its name without the prefix and the extension.
    static QString hintOf(const QString& entry);
    // The stored bytes of an entry (matched by bare name); nullopt when it is
    // missing, larger than the cap or unreadable.
    static std::optional<QByteArray> read(const QString& archive, const QString& entry);
    // The entry as a 24-bit bitmap, or a null image.
    static QImage picture(const QString& archive, const QString& entry);
    // Every entry (as entries() lists them) with its picture, through one
    // listing of the archive; an entry that cannot be read has a null image.
    // nullopt when the archive is missing or unreadable.
    static std::optional<QList<std::pair<QString, QImage>>> pictures(const QString& archive);
};

} // namespace qiro
