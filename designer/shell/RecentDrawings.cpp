/*
 * Keeps the recent-drawings list in a file, oldest path first. add() reads the file, applies the
 * pure rule in added(), and writes the result back. menuEntries() walks the list newest first.
 */
#include "RecentDrawings.h"

#include "TextFile.h"

namespace qiro {

QStringList RecentDrawings::read(const QString& file)
{
    // An unreadable file is replaced by an empty one, and the list starts empty.
    if (const auto lines = TextFile::readLines(file)) return *lines;
    TextFile::writeLines(file, {});
    return {};
}

QStringList RecentDrawings::added(QStringList lines, const QString& path, int n)
{
    if (lines.isEmpty()) {
        lines << path;
    } else if (lines.last() != path) {
        for (qsizetype i = lines.size() - 2; i >= 0; --i) {
            if (lines[i] == path) {
                lines.removeAt(i);
                break;
            }
        }
        lines << path;
    }
    // Even with n of 0 or less, one line is kept.
    while (lines.size() > qMax(1, n))
        lines.removeFirst();
    return lines;
}

QStringList RecentDrawings::add(const QString& file, const QString& path, int n)
{
    const QStringList before = read(file);
    const QStringList after = added(before, path, n);
    // If the write fails, the list that is still on disk is returned.
    return TextFile::writeLines(file, after) ? after : before;
}

QStringList RecentDrawings::menuEntries(const QStringList& lines, int n)
{
    QStringList out;
    for (qsizetype i = lines.size() - 1; i >= 0 && out.size() < n; --i) {
        const QString& l = lines[i];
        // Skipped lines do not count toward n.
        if (l.trimmed().isEmpty() || l.size() > kMaxPathLength || l.contains(QChar(0))) continue;
        out << l;
    }
    return out;
}

} // namespace qiro
