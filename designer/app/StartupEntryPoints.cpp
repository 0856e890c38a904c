/*
 * Start-up steps that each read one data folder or file located through Paths and store the result
 * in ShellState or in the global keyword tables. The folder listings come back sorted by name, and
 * missing files or folders give empty lists. Only loadLibraryList reports a failure, and only when
 * it cannot even write an empty list. buildWordIndex reads the library list from the global shell
 * state, so loadLibraryList must have filled that state first.
 */
#include "StartupEntryPoints.h"

#include "libraries/KeywordTables.h"
#include "libraries/LibraryIndex.h"
#include "registers/RegisterIndex.h"
#include "shell/Paths.h"
#include "shell/ShellState.h"

#include "TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace qiro {

namespace {

// Names come back sorted, without "." and ".."; a folder that does not exist gives an empty list.
QStringList namesIn(const QString& folder, QDir::Filters filters)
{
    return QDir(folder).entryList(filters | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Example: "*.bmp; *.JPG;" gives ".bmp" and ".jpg". Empty pieces, and a piece of a single
// character such as "*", are skipped by the size check.
QStringList StartupEntryPoints::imageExtensions(const QString& masks)
{
    QStringList out;
    for (const QString& mask : masks.split(QLatin1Char(';'))) {
        const QString m = mask.trimmed();
        if (m.size() > 1) out << m.mid(1).toLower();
    }
    return out;
}

void StartupEntryPoints::scanRegisters(const Paths& paths, ShellState& state)
{
    state.registerFolders = RegisterIndex::packageFolders(paths.registers());
    state.registersIndexStale = RegisterIndex::needsBuild(paths.registers());
}

bool StartupEntryPoints::loadLibraryList(const Paths& paths, ShellState& state)
{
    // An empty optional means the list could not be read.
    if (const auto lines = TextFile::readLines(paths.libraryList())) {
        state.libraryList = *lines;
        return true;
    }
    state.libraryList.clear();
    // The result of writing the empty file is the step's result.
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
        // A line shorter than five characters becomes the whole code with an empty name: "AB"
        // gives code "AB" and name "".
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
    KeywordTables& tables = KeywordTables::global();
    tables.load(paths);
    // Read after load so that the state holds the tables just loaded.
    state.wordLinksLeft = tables.linkKeywords();
    state.wordLinksRight = tables.references();
    state.keywordsLeft = tables.keywords();
    state.keywordsRight = tables.forms();
}

void StartupEntryPoints::buildElementLists(const Paths&, int) {}
void StartupEntryPoints::buildWordIndex(const Paths& paths)
{
    // A failure leaves the index of the last build, if any.
    LibraryIndex::rebuild(paths, ShellState::global().libraryList);
    KeywordTables::global().loadIndex(paths.keywordIndex());
}

} // namespace qiro
