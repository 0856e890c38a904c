// The verbs on armorials: armorial check, armorial list, armorial new. They
// run the core the armorial panel and its windows run (designer/armorial).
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
    // With no --separator the armorial file's default separator is used. A value that is not
    // exactly one character, or one character outside the allowed set, is a usage error.
    if (!args.has("--separator")) return ArmorialFile::kDefaultSeparator;
    const QString s = args.value("--separator");
    if (s.size() != 1 || !ArmorialFile::isSeparator(s[0])) {
        // Each allowed separator is listed with a space before it, which supplies the space the
        // message's "one of%1" leaves out.
        QString all;
        for (QChar c : ArmorialFile::separators())
            all += QLatin1Char(' ') + QString(c);
        throw UsageError{
            QStringLiteral("armorial: the separator is one of%1, not \"%2\"").arg(all, s)};
    }
    return s[0];
}

// The match is exact and case-sensitive, so "Rank" is refused like any unknown order.
Armorial::SortOrder sortOrderOf(const QString& order)
{
    if (order == QLatin1String("rank")) return Armorial::SortOrder::Rank;
    if (order == QLatin1String("name")) return Armorial::SortOrder::Name;
    if (order == QLatin1String("blazon")) return Armorial::SortOrder::Blazon;
    throw UsageError{
        QStringLiteral("armorial: the sort order is rank, name or blazon, not \"%1\"").arg(order)};
}

int check(const Arguments& args, Console& console)
{
    const QChar separator = separatorOf(args);
    QString error;
    // A file that cannot be read stops here with the reader's message, and nothing is written to
    // standard output.
    const auto lines = ArmorialFile::readLines(args.positional.value(0), &error);
    if (!lines) return console.fail(error);
    const ArmorialFile::Check c = ArmorialFile::check(*lines, separator);
    // The counts and the verdict are printed even for an invalid armorial; the failure line
    // follows them.
    console.out << "lines: " << c.lines << '\n'
                << "missing separators: " << c.missing << '\n'
                << (c.valid() ? "valid" : "invalid") << '\n';
    if (!c.valid())
        return console.fail(QStringLiteral("%1 is not a valid armorial")
                                .arg(Console::printable(args.positional.value(0))));
    return Ok;
}

int list(const Arguments& args, Console& console)
{
    // The separator and the sort order are parsed before the file is read, so a bad option is
    // reported even for a missing file.
    const QChar separator = separatorOf(args);
    const bool sorted = args.has("--sort");
    const Armorial::SortOrder order =
        sorted ? sortOrderOf(args.value("--sort")) : Armorial::SortOrder::Rank;
    const QString path = args.positional.value(0);
    QString error;
    const auto lines = ArmorialFile::readLines(path, &error);
    if (!lines) return console.fail(error);
    // The validity test runs on the raw lines before loading, so load only ever sees a file that
    // passes. The failure reports how many separators are missing.
    if (const ArmorialFile::Check c = ArmorialFile::check(*lines, separator); !c.valid())
        return console.fail(QStringLiteral("%1: not a valid armorial with the separator \"%2\" "
                                           "(%3 missing separators)")
                                .arg(path, QString(separator))
                                .arg(c.missing));
    Armorial armorial;
    if (!armorial.load(path, separator, &error))
        return console.fail(path + QStringLiteral(": ") + error);
    // Without --sort the records keep file order; the Rank default above is never applied.
    if (sorted) armorial.sort(order);
    console.out << "records: " << armorial.count() << ", next rank: " << armorial.nextRank()
                << '\n';
    // Every field goes through printable and fields are separated by tabs, one record per line.
    for (const ArmorialRecord& r : armorial.records())
        console.out << Console::printable(r.rank) << '\t' << Console::printable(r.name) << '\t'
                    << Console::printable(r.comment1) << '\t' << Console::printable(r.comment2)
                    << '\t' << Console::printable(r.blazon) << '\n';
    return Ok;
}

int create(const Arguments& args, Console& console)
{
    // --folder is checked before anything else is done.
    if (!args.has("--folder"))
        throw UsageError{QStringLiteral("armorial new: --folder is required")};
    const QString name = args.positional.value(0);
    const auto result = ArmorialCreation::create(args.value("--folder"), name);
    using Failure = ArmorialCreation::Failure;
    // Every failure returns here, so result.created is dereferenced only after Failure::None.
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
    // The four created paths are printed in a fixed order: folder, shields, arms, then the file.
    for (const QString& p : {c.folder, c.shields, c.arms, c.file})
        console.out << Console::printable(p) << '\n';
    return Ok;
}

// The same separator option is shared by check and list.
const Option kSeparator = {"--separator", "C",
                           "The field separator: \u00a4 (default), $, \u00a7, &, # or @."};

} // namespace

// Each entry gives the verb's name, its argument, its help text, its handler and its options.
std::vector<Verb> armorialVerbs()
{
    return {
        {"armorial check",
         "FILE",
         "Run the validity test of the armorial panel on the armorial FILE: print \"lines: N\", "
         "\"missing separators: M\", then \"valid\" or \"invalid\" (an invalid armorial "
         "fails).",
         check,
         {kSeparator}},
        {"armorial list",
         "FILE",
         "Load the armorial FILE as the armorial panel does and print \"records: N, next rank: "
         "R\", then one line per record, RANK<TAB>NAME<TAB>COMMENT1<TAB>COMMENT2<TAB>BLAZON, in "
         "file order or sorted.",
         list,
         {kSeparator,
          {"--sort", "ORDER",
           "Sort by rank (as numbers, other ranks last), name or blazon; records of equal keys "
           "keep their order."}}},
        {"armorial new",
         "NAME",
         "Create the armorial NAME in --folder as \"Nouvel armorial\" does (its folder, the Ecus "
         "and Armes sub-folders and the empty file NAME.txt) and print the paths it created; "
         "nothing that exists is replaced.",
         create,
         {{"--folder", "DIR", "The folder the armorial's folder is made in (required)."}}},
    };
}

} // namespace qiro::cli
