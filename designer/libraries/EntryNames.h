#pragma once
// The names of the catalogue's entries in the eight languages. The entries
// keep their French names in the archives (the hint, which the keyword
// tables, the blazon reader and the layers of a drawing use); what the user
// reads is the entry's name in the interface language, taken from the
// element package's "sources/plus/elements-names.txt": one entry a line,
// scrambled and split into the eight languages as the language table is.
// Its French field is the hint, or "tag:hint" for a name that holds in the
// archives of that tag only (the first five characters of their entries'
// names), where one French word names two things.

#include <QHash>
#include <QString>
#include <QStringList>

namespace qiro {

class Paths;

class EntryNames {
public:
    static constexpr const char* kFile = "elements-names.txt";

    // Reads a table file; false (and the table emptied) when it cannot be read.
    bool load(const QString& path);
    // The unscrambled lines of a table (tools and tests).
    void setLines(const QStringList& lines);
    int size() const { return int(lines_.size()); }

    // The name in `language` (1 to 8) of the archive entry `entry` (its full
    // name, prefix and extension included); its hint when the table does not
    // know it, and always in French.
    QString shown(const QString& entry, int language) const;

    // The table of the installed catalogue under paths' program folder, read
    // when first asked for and again when the program folder changes.
    static const EntryNames& installed(const Paths& paths);
    // The entry's name in the current interface language, from the
    // installed table of the program's paths.
    static QString current(const QString& entry);

private:
    QHash<QString, QString> lines_; // the whole line, by its first field
};

} // namespace qiro
