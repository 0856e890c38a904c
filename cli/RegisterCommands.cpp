// The verbs of the registers viewer: registers build, registers search,
// registers entry and registers words. They run the index of the viewer window: the same build,
// search and paging.
#include "Verbs.h"

#include "registers/RegisterIndex.h"
#include "registers/RegisterPaging.h"
#include "shell/Paths.h"

#include <QDir>

namespace qiro::cli {

namespace {

// The program folder from the options is made absolute, and Paths gives its registers folder;
// every register verb opens its index from that folder.
QString dessinsOf(const Arguments& args)
{
    return Paths(QDir(programFolderOf(args)).absolutePath()).registers();
}

// The index of the program folder, built first when the start-up would
// build it (a package not indexed yet, or index files that cannot be
// trusted). False after the failure line.
bool openIndex(const QString& dessins, RegisterIndex& index, Console& console,
               RegisterBuildReport* built = nullptr)
{
    // A load is attempted only when needsBuild says none is needed. If that load fails, the code
    // falls through to a build, so unreadable index files are rebuilt rather than reported.
    if (!RegisterIndex::needsBuild(dessins) && index.load(dessins)) return true;
    // The index is built whenever it was not loaded. Only a build that succeeds reaches the report
    // copy below.
    const RegisterBuildReport report = index.build(dessins);
    if (!report.ok) {
        // fail's return value is dropped here; each caller turns false into Failed itself.
        console.fail(QStringLiteral("the registers index cannot be built: %1").arg(report.error));
        return false;
    }
    // built is optional. Only the build verb asks for the report; search, entry and words pass
    // nothing.
    if (built) *built = report;
    return true;
}

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

int build(const Arguments& args, Console& console)
{
    const QString dessins = dessinsOf(args);
    RegisterIndex index;
    RegisterBuildReport report;
    // openIndex writes report only after a build, so report.ok separates a fresh build from an
    // index that was loaded as current.
    if (!openIndex(dessins, index, console, &report)) return Failed;
    if (report.ok) {
        console.out << "built\t" << report.entries << '\t' << report.groups << '\t' << report.codes
                    << '\n';
        if (report.malformedLines > 0)
            console.out << "malformed\t" << report.malformedLines << '\n';
        // std::as_const keeps the range-for from detaching the Qt container.
        for (const QString& g : std::as_const(report.uncodedGroups))
            console.out << "uncoded\t" << Console::printable(g) << '\n';
    } else {
        // No build ran, so the only figure available is the entry count of the loaded index.
        console.out << "current\t" << index.entryCount() << '\n';
    }
    return Ok;
}

int search(const Arguments& args, Console& console)
{
    RegisterPaging paging;
    // "all" becomes page size 0. Any other text is parsed as a number from 1 to kMaxEntries.
    // Without --page-size the paging keeps its own default.
    if (args.has("--page-size")) {
        const QString size = args.value("--page-size");
        paging.setPageSize(size == QLatin1String("all")
                               ? 0
                               : args.integer("--page-size", RegisterPaging::kDefaultSize, 1,
                                              RegisterIndex::kMaxEntries));
    }
    // The page is parsed before the index is opened, so a bad --page is refused without building
    // anything.
    const int page = args.integer("--page", 0, 0, RegisterIndex::kMaxEntries);
    RegisterIndex index;
    const QString dessins = dessinsOf(args);
    if (!openIndex(dessins, index, console)) return Failed;
    // All positionals are joined with spaces into one criteria string. With none given the search
    // gets an empty string.
    const std::vector<int> results = index.search(args.positional.join(QLatin1Char(' ')));
    paging.setResultCount(int(results.size()));
    // The loop steps forward up to page times and stops as soon as next is disabled, so a K beyond
    // the end leaves the last reachable page.
    for (int k = 0; k < page && paging.nextEnabled(); ++k)
        paging.nextPage();
    console.out << "results\t" << results.size() << '\n';
    console.out << "page\t" << paging.page() << '\t' << paging.first() << '\t' << paging.last()
                << "\tprevious=" << onOff(paging.previousEnabled())
                << "\tnext=" << onOff(paging.nextEnabled()) << '\n';
    // first and last are inclusive. When nothing is shown first exceeds last and the loop does not
    // run. Each result is an entry number into the parallel lists packages, pictures and names.
    for (int i = paging.first(); i <= paging.last(); ++i) {
        const int n = results[std::size_t(i)];
        console.out << n << '\t' << Console::printable(index.packages()[n]) << '\t'
                    << Console::printable(index.pictures()[n]) << '\t'
                    << Console::printable(index.names()[n]) << '\n';
    }
    return Ok;
}

int entry(const Arguments& args, Console& console)
{
    // The number is bounded only by kMaxEntries here; the real entry count is checked once the
    // index is open.
    const int n = args.integerAt(0, "the entry number", 0, 0, RegisterIndex::kMaxEntries);
    RegisterIndex index;
    const QString dessins = dessinsOf(args);
    if (!openIndex(dessins, index, console)) return Failed;
    // This check keeps n inside the parallel field lists read below.
    if (n >= index.entryCount())
        return console.fail(
            QStringLiteral("no entry %1: the registers hold %2").arg(n).arg(index.entryCount()));
    // A picture that cannot be read does not fail the verb; it is reported as "unreadable" in
    // place of its size.
    const QImage picture = index.picture(dessins, n);
    console.out << "entry\t" << n << '\n'
                << "package\t" << Console::printable(index.packages()[n]) << '\n'
                << "picture\t" << Console::printable(index.pictures()[n]) << '\t'
                << (picture.isNull()
                        ? QStringLiteral("unreadable")
                        : QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height()))
                << '\n'
                << "name\t" << Console::printable(index.names()[n]) << '\n'
                << "second\t" << Console::printable(index.secondTexts()[n]) << '\n'
                << "blazon\t" << Console::printable(index.blazons()[n]) << '\n';
    return Ok;
}

int words(const Arguments& args, Console& console)
{
    RegisterIndex index;
    if (!openIndex(dessinsOf(args), index, console)) return Failed;
    // With no words, the whole user word list is printed; otherwise each word is looked up.
    if (args.positional.isEmpty()) {
        for (const QString& w : index.userWords())
            console.out << Console::printable(w) << '\n';
        return Ok;
    }
    for (const QString& w : args.positional) {
        // An empty code means the word is not indexed. groupOf is still called with that empty
        // code and its result printed.
        const QString code = index.codeOf(w);
        console.out << Console::printable(w) << '\t'
                    << (code.isEmpty() ? QStringLiteral("-") : Console::printable(code)) << '\t'
                    << Console::printable(index.groupOf(code)) << '\n';
    }
    return Ok;
}

const Option kRegistersFolder = {"--program-folder", "DIR",
                                 "The program folder whose dessins folder holds the register "
                                 "packages."};

} // namespace

// All four verbs take kRegistersFolder to choose the program folder.
std::vector<Verb> registerVerbs()
{
    return {
        {"registers build",
         "",
         "Build the registers index of the dessins folder as the registers viewer does at "
         "start-up, when it needs building (a package without its ver.ver marker, or changed "
         "since the last build). Prints built<TAB>ENTRIES<TAB>GROUPS<TAB>CODES after a build "
         "(then malformed<TAB>N for skipped entry lines and uncoded<TAB>GROUP for groups left "
         "without a code), or current<TAB>ENTRIES when the index was up to date.",
         build,
         {kRegistersFolder}},
        {"registers search",
         "[CRITERIA...]",
         "Search the registers as the viewer does (building the index first when it needs it) "
         "and print results<TAB>R, then "
         "page<TAB>K<TAB>FIRST<TAB>LAST<TAB>previous=on|off<TAB>next=on|off (FIRST > LAST when "
         "nothing is shown), then one line per result shown: "
         "NUMBER<TAB>PACKAGE<TAB>PICTURE<TAB>NAME.",
         search,
         {{"--page-size", "N|all", "Results per page, or all of them (default 40)."},
          {"--page", "K",
           "The page to print, from 0 (default 0; the last page when K is beyond it)."},
          kRegistersFolder}},
        {"registers entry",
         "N",
         "Print the fields of entry N of the registers index (building it first when it needs "
         "it) and the size of its picture.",
         entry,
         {kRegistersFolder}},
        {"registers words",
         "[WORD...]",
         "Print the word list of the registers viewer (building the index first when it needs "
         "it), or WORD<TAB>CODE<TAB>GROUP for each WORD given (CODE \"-\" when the word is not "
         "indexed, GROUP empty for a word of the number list).",
         words,
         {kRegistersFolder}},
    };
}

} // namespace qiro::cli
