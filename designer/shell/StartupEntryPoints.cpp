/*
 * Fills the shared ShellState lists from data files and folders. Each entry point takes the Paths,
 * overwrites its own part of the state and does not depend on the others. A missing file or folder
 * leaves its lists empty. Only the library list is recreated, as an empty file.
 */
#include "StartupEntryPoints.h"

#include "Fields.h"
#include "Paths.h"
#include "Scrambler.h"
#include "ShellState.h"
#include "TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace qiro {

namespace {

QStringList namesIn(const QString& folder, QDir::Filters filters)
{
    // Sorted by name, without "." and "..".
    return QDir(folder).entryList(filters | QDir::NoDotAndDotDot, QDir::Name);
}

void splitPairs(const QString& file, QStringList& left, QStringList& right)
{
    // Cleared first, so a failed read leaves both lists empty rather than stale. For each line,
    // left and right gain one entry, so they always stay the same length.
    left.clear();
    right.clear();
    const auto lines = TextFile::readLines(file);
    if (!lines) return;
    for (const QString& scrambled : *lines) {
        const QString line = Scrambler::unscramble(scrambled);
        const qsizetype cut = line.indexOf(Fields::kSeparator);
        // A line without the separator goes whole to the left, and the right gets an empty string.
        left << (cut < 0 ? line : line.left(cut));
        right << (cut < 0 ? QString() : line.mid(cut + 1));
    }
}

} // namespace

QStringList StartupEntryPoints::imageExtensions(const QString& masks)
{
    QStringList out;
    for (const QString& mask : masks.split(QLatin1Char(';'))) {
        const QString m = mask.trimmed();
        // Drops the first character of each mask: "*.bmp; *.GIF" gives ".bmp" and ".gif". Masks of
        // one character or none are skipped.
        if (m.size() > 1) out << m.mid(1).toLower();
    }
    return out;
}

void StartupEntryPoints::scanRegisters(const Paths& paths, ShellState& state)
{
    state.registerFolders = namesIn(paths.registers(), QDir::Dirs | QDir::NoSymLinks);
    // Reset before the scan, so a rescan can clear a stale flag. Any one package folder without
    // "ver.ver" sets it.
    state.registersIndexStale = false;
    for (const QString& f : std::as_const(state.registerFolders))
        if (!QFileInfo::exists(paths.registers() + QLatin1Char('/') + f +
                               QStringLiteral("/ver.ver")))
            state.registersIndexStale = true;
}

bool StartupEntryPoints::loadLibraryList(const Paths& paths, ShellState& state)
{
    if (const auto lines = TextFile::readLines(paths.libraryList())) {
        state.libraryList = *lines;
        return true;
    }
    state.libraryList.clear();
    // The result here reports whether the empty file could be created.
    return TextFile::writeLines(paths.libraryList(), {});
}

void StartupEntryPoints::listPalettes(const Paths& paths, ShellState& state)
{
    state.paletteFolders = namesIn(paths.path(QStringLiteral("/sources/plus/palettes/")),
                                   QDir::Dirs | QDir::NoSymLinks);
}

void StartupEntryPoints::loadShieldFilters(const Paths& paths, ShellState& state)
{
    state.shieldFilterCodes.clear();
    state.shieldFilterNames.clear();
    const auto lines = TextFile::readLines(paths.shieldFilters());
    if (!lines) return;
    for (const QString& line : *lines) {
        // A line shorter than five characters becomes the whole code and an empty name.
        state.shieldFilterCodes << line.left(5);
        state.shieldFilterNames << line.mid(5);
    }
}

void StartupEntryPoints::listPersonalFiles(const Paths& paths, ShellState& state)
{
    state.personalMotifs = namesIn(paths.personalMotifs(), QDir::Files);
    state.personalSemes = namesIn(paths.personalSemes(), QDir::Files);
}

void StartupEntryPoints::loadKeywordFiles(const Paths& paths, ShellState& state)
{
    splitPairs(paths.wordLinks(), state.wordLinksLeft, state.wordLinksRight);
    splitPairs(paths.keywordPairs(), state.keywordsLeft, state.keywordsRight);
}

void StartupEntryPoints::buildElementLists(const Paths&, int) {}
void StartupEntryPoints::buildWordIndex(const Paths&) {}

} // namespace qiro
