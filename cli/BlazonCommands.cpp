// The verbs of the blazon entry: index, blazon, keyword. Each runs the core
// the descriptive-text window and the miniatures window run.
#include "Verbs.h"

#include "ProgramFolder.h"
#include "libraries/BlazonAnalysis.h"
#include "libraries/KeywordEntries.h"
#include "libraries/KeywordTables.h"
#include "libraries/LibraryIndex.h"
#include "shell/Paths.h"

#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace qiro::cli {

namespace {

// --program-folder, else the working folder when it holds the program's
// data, else the user's data folder.
Paths programFolder(const Arguments& args)
{
    // absolutePath resolves a relative --program-folder against the working folder.
    QString folder = args.value("--program-folder");
    if (folder.isEmpty())
        folder = ProgramFolder::holdsData(QDir::currentPath()) ? QDir::currentPath()
                                                               : ProgramFolder::userFolder();
    return Paths(QDir(folder).absolutePath());
}

// The unscrambled lines of a keyword file of the program folder; nullopt
// (after the failure line) when it cannot be read.
std::optional<QStringList> readTable(const QString& file, const char* what, Console& console)
{
    // The failure line is printed here, but the result of console.fail is dropped, so callers
    // return Failed themselves when they get nullopt.
    auto lines = KeywordTables::readScrambled(file);
    if (!lines)
        console.fail(QStringLiteral("%1: the %2 cannot be read (start qiro once to install them, "
                                    "or give --program-folder)")
                         .arg(file, QLatin1String(what)));
    return lines;
}

} // namespace

int buildIndex(const Arguments& args, Console& console)
{
    const Paths paths = programFolder(args);
    QStringList folders;
    // Folders named on the command line replace the library list entirely.
    for (const QString& f : args.positional)
        folders << QDir(f).absolutePath();
    if (folders.isEmpty()) {
        const auto list = TextFile::readLines(paths.libraryList());
        // A library list that cannot be read counts as empty.
        folders = LibraryIndex::libraryFolders(paths, list.value_or(QStringList()));
    }
    // The index lines are always printed; --write also stores them.
    const QStringList lines = LibraryIndex::build(LibraryIndex::collectFiles(folders));
    for (const QString& line : lines)
        console.out << Console::printable(line) << '\n';
    if (args.has("--write")) {
        QString error;
        // If mkpath fails, no error text is set, so the message names the sources folder. A failed
        // write carries the writer's own message.
        if (!QDir().mkpath(paths.sources()) ||
            !TextFile::writeLines(paths.keywordIndex(), lines, nullptr, &error))
            return console.fail(
                error.isEmpty() ? paths.sources() + QStringLiteral(": cannot be created") : error);
    }
    return Ok;
}

int analyseBlazon(const Arguments& args, Console& console)
{
    QString text = args.positional.value(0);
    // A text of "-" means the blazon is read from standard input.
    if (text == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return console.fail(QStringLiteral("standard input cannot be read"));
        // A blazon is a few lines; anything beyond 16 MB is not one.
        const QByteArray bytes = in.read(16 * 1024 * 1024 + 1);
        if (bytes.size() > 16 * 1024 * 1024)
            return console.fail(QStringLiteral("standard input: more than 16 MB"));
        text = QString::fromUtf8(bytes);
    }
    const Paths paths = programFolder(args);
    // Only the keyword pairs table is needed for the analysis.
    const auto pairs = readTable(paths.keywordPairs(), "keyword pairs", console);
    if (!pairs) return Failed;
    KeywordTables tables;
    tables.setPairs(*pairs);
    const QString normalised = BlazonAnalysis::normalise(text);
    const QStringList links = BlazonAnalysis::links(normalised, tables);
    // The page is written before anything is printed, so a failed page write leaves standard
    // output empty.
    if (args.has("--page")) {
        QString error;
        if (!BlazonAnalysis::writePage(args.value("--page"), BlazonAnalysis::content(links),
                                       &error))
            return console.fail(error);
    }
    console.out << Console::printable(normalised) << '\n';
    for (const QString& k : links)
        console.out << "link: " << Console::printable(k) << '\n';
    return Ok;
}

int showKeyword(const Arguments& args, Console& console)
{
    const QString keyword = args.positional.value(0);
    const Paths paths = programFolder(args);
    // Only the word links table is needed to look up a keyword's entries.
    const auto links = readTable(paths.wordLinks(), "word links", console);
    if (!links) return Failed;
    KeywordTables tables;
    tables.setWordLinks(*links);
    const auto entries = KeywordEntries::of(tables, paths, keyword);
    // A keyword with no entries is reported as unknown.
    if (!entries)
        return console.fail(QStringLiteral("%1: no such keyword").arg(Console::printable(keyword)));
    console.out << "title: " << Console::printable(KeywordEntries::title(keyword)) << '\n';
    // One line per entry: code, entry and hint, separated by tabs.
    for (const KeywordEntry& e : *entries)
        console.out << Console::printable(e.code) << '\t' << Console::printable(e.entry) << '\t'
                    << Console::printable(e.hint) << '\n';
    return Ok;
}

} // namespace qiro::cli
