#pragma once
// The recently opened drawings ("sources/Anciens.txt"): one absolute path a
// line, the oldest first, the most recent last, at most N lines (preference
// OC).

#include <QString>
#include <QStringList>

namespace qiro {

class RecentDrawings {
public:
    // Lines longer than this are no path: never offered in the menu.
    static constexpr int kMaxPathLength = 4096;

    // The lines of the file; an unreadable file is replaced by an empty one.
    static QStringList read(const QString& file);
    // The add rule on a list: the path goes to the end, its older entry (the
    // nearest to the end) removed, then the oldest lines dropped down to n.
    static QStringList added(QStringList lines, const QString& path, int n);
    // Reads the file, applies the add rule and writes it. Returns the new
    // list (the old one when the file cannot be written).
    static QStringList add(const QString& file, const QString& path, int n);
    // The menu entries: from the last line to the first, at most n, lines
    // that cannot be a path skipped.
    static QStringList menuEntries(const QStringList& lines, int n);
};

} // namespace qiro
