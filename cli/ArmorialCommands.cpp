// The verb on armorials: armorial check|list|new. It runs the core the
// armorial panel and its windows run (designer/armorial).
#include "Verbs.h"

#include "armorial/Armorial.h"
#include "armorial/ArmorialCreation.h"
#include "armorial/ArmorialFile.h"

#include <QDir>

namespace qiro::cli {

namespace {

// The separator of --separator: one of the six an armorial may use.
QChar separatorOf(const Arguments& args)
{
    if (!args.has("--separator")) return ArmorialFile::kDefaultSeparator;
    const QString s = args.value("--separator");
    if (s.size() != 1 || !ArmorialFile::isSeparator(s[0])) {
        QString all;
        for (QChar c : ArmorialFile::separators())
            all += QLatin1Char(' ') + QString(c);
        throw UsageError{
            QStringLiteral("armorial: the separator is one of%1, not \"%2\"").arg(all, s)};
    }
    return s[0];
}

Armorial::SortOrder sortOrderOf(const QString& order)
{
    if (order == QLatin1String("rank")) return Armorial::SortOrder::Rank;
    if (order == QLatin1String("name")) return Armorial::SortOrder::Name;
    if (order == QLatin1String("blazon")) return Armorial::SortOrder::Blazon;
    throw UsageError{
        QStringLiteral("armorial: the sort order is rank, name or blazon, not \"%1\"").arg(order)};
}

// Options that belong to other actions are a wrong command line.
void refuseOptions(const Arguments& args, const QString& action,
                   std::initializer_list<const char*> options)
{
    for (const char* o : options)
        if (args.has(o))
            throw UsageError{
                QStringLiteral("armorial %1: %2 does not apply").arg(action, QLatin1String(o))};
}

int check(const Arguments& args, Console& console)
{
    refuseOptions(args, QStringLiteral("check"), {"--sort", "--folder"});
    const QChar separator = separatorOf(args);
    QString error;
    const auto lines = ArmorialFile::readLines(args.positional.value(1), &error);
    if (!lines) return console.fail(error);
    const ArmorialFile::Check c = ArmorialFile::check(*lines, separator);
    console.out << "lines: " << c.lines << '\n'
                << "missing separators: " << c.missing << '\n'
                << (c.valid() ? "valid" : "invalid") << '\n';
    if (!c.valid())
        return console.fail(QStringLiteral("%1 is not a valid armorial")
                                .arg(Console::printable(args.positional.value(1))));
    return Ok;
}

int list(const Arguments& args, Console& console)
{
    refuseOptions(args, QStringLiteral("list"), {"--folder"});
    const QChar separator = separatorOf(args);
    const bool sorted = args.has("--sort");
    const Armorial::SortOrder order =
        sorted ? sortOrderOf(args.value("--sort")) : Armorial::SortOrder::Rank;
    const QString path = args.positional.value(1);
    QString error;
    const auto lines = ArmorialFile::readLines(path, &error);
    if (!lines) return console.fail(error);
    if (const ArmorialFile::Check c = ArmorialFile::check(*lines, separator); !c.valid())
        return console.fail(QStringLiteral("%1: not a valid armorial with the separator \"%2\" "
                                           "(%3 missing separators)")
                                .arg(path, QString(separator))
                                .arg(c.missing));
    Armorial armorial;
    if (!armorial.load(path, separator, &error))
        return console.fail(path + QStringLiteral(": ") + error);
    if (sorted) armorial.sort(order);
    console.out << "records: " << armorial.count() << ", next rank: " << armorial.nextRank()
                << '\n';
    for (const ArmorialRecord& r : armorial.records())
        console.out << Console::printable(r.rank) << '\t' << Console::printable(r.name) << '\t'
                    << Console::printable(r.comment1) << '\t' << Console::printable(r.comment2)
                    << '\t' << Console::printable(r.blazon) << '\n';
    return Ok;
}

int create(const Arguments& args, Console& console)
{
    refuseOptions(args, QStringLiteral("new"), {"--sort", "--separator"});
    if (!args.has("--folder"))
        throw UsageError{QStringLiteral("armorial new: --folder is required")};
    const QString name = args.positional.value(1);
    const auto result = ArmorialCreation::create(args.value("--folder"), name);
    using Failure = ArmorialCreation::Failure;
    switch (result.failure) {
    case Failure::None:
        break;
    case Failure::NotALetter:
        return console.fail(QStringLiteral("%1: an armorial name begins with a letter A to Z")
                                .arg(Console::printable(name)));
    case Failure::UnsafeName:
        return console.fail(QStringLiteral("%1: an armorial name holds no \"/\", \"\\\" or "
                                           "control character")
                                .arg(Console::printable(name)));
    case Failure::Exists:
        return console.fail(QStringLiteral("%1: already exists").arg(result.where));
    case Failure::CannotCreate:
        return console.fail(QStringLiteral("%1: cannot be created").arg(result.where));
    }
    const ArmorialCreation::Created& c = *result.created;
    for (const QString& p : {c.folder, c.shields, c.arms, c.file})
        console.out << Console::printable(p) << '\n';
    return Ok;
}

} // namespace

int armorial(const Arguments& args, Console& console)
{
    const QString action = args.positional.value(0);
    if (action == QLatin1String("check")) return check(args, console);
    if (action == QLatin1String("list")) return list(args, console);
    if (action == QLatin1String("new")) return create(args, console);
    throw UsageError{
        QStringLiteral("armorial: the action is check, list or new, not \"%1\"").arg(action)};
}

} // namespace qiro::cli
