/*
 * Loads the multilingual entry-name table, keyed by each line's French field, and answers the
 * displayed name of an archive entry. installed() keeps one process-wide table behind a mutex and
 * reloads it when the file path under the program folder or the file's size changes; current()
 * combines that table with the global interface language.
 */
#include "EntryNames.h"

#include "libraries/ElementArchive.h"
#include "shell/Paths.h"

#include "Fields.h"
#include "LanguageTable.h"
#include "Languages.h"
#include "Scrambler.h"
#include "TextFile.h"

#include <QFileInfo>
#include <QMutex>

namespace qiro {

bool EntryNames::load(const QString& path)
{
    // Cleared before reading, so an unreadable file leaves the table empty.
    lines_.clear();
    auto lines = TextFile::readLines(path);
    if (!lines) return false;
    for (QString& l : *lines)
        l = Scrambler::unscramble(l);
    setLines(*lines);
    return true;
}

void EntryNames::setLines(const QStringList& lines)
{
    lines_.clear();
    for (const QString& l : lines) {
        const QString french = Fields::field(l, 1);
        // Lines with an empty French field are skipped; a repeated French field keeps the later
        // line.
        if (!french.isEmpty()) lines_.insert(french, l);
    }
}

QString EntryNames::shown(const QString& entry, int language) const
{
    const QString hint = ElementArchive::hintOf(entry);
    if (language == Languages::kFrench || hint.isEmpty()) return hint;
    // The tag-qualified key (the entry's first five characters, a colon, then the hint) is tried
    // before the plain hint.
    auto it = lines_.constFind(entry.left(5) + u':' + hint);
    if (it == lines_.constEnd()) it = lines_.constFind(hint);
    if (it == lines_.constEnd()) return hint;
    const QString name = Fields::field(*it, language);
    // An empty field in the requested language also falls back to the hint.
    return name.isEmpty() ? hint : name;
}

const EntryNames& EntryNames::installed(const Paths& paths)
{
    // One table for the program; the tests change the program folder.
    static QMutex mutex;
    static EntryNames table;
    static QString readFrom;
    static qint64 readSize = -1;
    QMutexLocker lock(&mutex);
    const QString path = paths.plus() + QString::fromLatin1(kFile);
    const QFileInfo file(path);
    const qint64 size = file.exists() ? file.size() : -1;
    // A missing file counts as size -1, so its later appearance triggers a reload too.
    if (path != readFrom || size != readSize) {
        table.load(path);
        readFrom = path;
        readSize = size;
    }
    // The reference is to the one static table, which a later call may reload.
    return table;
}

QString EntryNames::current(const QString& entry)
{
    return installed(Paths::global()).shown(entry, LanguageTable::global().language());
}

} // namespace qiro
