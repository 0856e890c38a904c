// The verbs of the registers viewer: registers build, search, entry and
// words. They run the index of the viewer window: the same build, search and
// paging.
#include "Verbs.h"

#include "registers/RegisterIndex.h"
#include "registers/RegisterPaging.h"
#include "shell/Paths.h"

#include <QDir>

namespace qiro::cli {

namespace {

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
    if (!RegisterIndex::needsBuild(dessins) && index.load(dessins)) return true;
    const RegisterBuildReport report = index.build(dessins);
    if (!report.ok) {
        console.fail(QStringLiteral("the registers index cannot be built: %1").arg(report.error));
        return false;
    }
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
    if (!openIndex(dessins, index, console, &report)) return Failed;
    if (report.ok) {
        console.out << "built\t" << report.entries << '\t' << report.groups << '\t' << report.codes
                    << '\n';
        if (report.malformedLines > 0)
            console.out << "malformed\t" << report.malformedLines << '\n';
        for (const QString& g : std::as_const(report.uncodedGroups))
            console.out << "uncoded\t" << Console::printable(g) << '\n';
    } else {
        console.out << "current\t" << index.entryCount() << '\n';
    }
    return Ok;
}

int search(const Arguments& args, Console& console)
{
    RegisterPaging paging;
    if (args.has("--page-size")) {
        const QString size = args.value("--page-size");
        paging.setPageSize(size == QLatin1String("all")
                               ? 0
                               : args.integer("--page-size", RegisterPaging::kDefaultSize, 1,
                                              RegisterIndex::kMaxEntries));
    }
    const int page = args.integer("--page", 0, 0, RegisterIndex::kMaxEntries);
    RegisterIndex index;
    const QString dessins = dessinsOf(args);
    if (!openIndex(dessins, index, console)) return Failed;
    const std::vector<int> results = index.search(args.positional.join(QLatin1Char(' ')));
    paging.setResultCount(int(results.size()));
    for (int k = 0; k < page && paging.nextEnabled(); ++k)
        paging.nextPage();
    console.out << "results\t" << results.size() << '\n';
    console.out << "page\t" << paging.page() << '\t' << paging.first() << '\t' << paging.last()
                << "\tprevious=" << onOff(paging.previousEnabled())
                << "\tnext=" << onOff(paging.nextEnabled()) << '\n';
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
    if (args.positional.size() != 1)
        throw UsageError{QStringLiteral("registers entry: give one entry number")};
    const int n = args.integerAt(0, "the entry number", 0, 0, RegisterIndex::kMaxEntries);
    RegisterIndex index;
    const QString dessins = dessinsOf(args);
    if (!openIndex(dessins, index, console)) return Failed;
    if (n >= index.entryCount())
        return console.fail(
            QStringLiteral("no entry %1: the registers hold %2").arg(n).arg(index.entryCount()));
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
    if (args.positional.size() <= 1) {
        for (const QString& w : index.userWords())
            console.out << Console::printable(w) << '\n';
        return Ok;
    }
    for (const QString& w : args.positional.mid(1)) {
        const QString code = index.codeOf(w);
        console.out << Console::printable(w) << '\t'
                    << (code.isEmpty() ? QStringLiteral("-") : Console::printable(code)) << '\t'
                    << Console::printable(index.groupOf(code)) << '\n';
    }
    return Ok;
}

} // namespace

int registers(const Arguments& args, Console& console)
{
    const QString action = args.positional.value(0);
    Arguments rest = args;
    rest.positional.removeFirst();
    if (action == QLatin1String("build")) {
        if (!rest.positional.isEmpty())
            throw UsageError{QStringLiteral("registers build: takes no argument")};
        return build(rest, console);
    }
    if (action == QLatin1String("search")) return search(rest, console);
    if (action == QLatin1String("entry")) return entry(rest, console);
    if (action == QLatin1String("words")) return words(args, console);
    throw UsageError{
        QStringLiteral("registers: the action is build, search, entry or words, not \"%1\"")
            .arg(action)};
}

} // namespace qiro::cli
