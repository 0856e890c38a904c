// The verb that draws a blazon: blazon draw. It reads the text as the
// descriptive-text window's "Dessiner ce blason" does and builds the same
// drawing through the same builder.
#include "DrawingFiles.h"
#include "Verbs.h"

#include "blazon/ArmsBuilder.h"
#include "blazon/BlazonParser.h"
#include "colouring/Palettes.h"
#include "libraries/ElementArchive.h"
#include "libraries/ElementCatalogue.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace qiro::cli {

namespace {

int drawBlazon(const Arguments& args, Console& console)
{
    // Positional arguments 0 and 1 are indexed without a check, so both must be present when this
    // runs.
    const QString text = args.positional[0];
    const QString out = QFileInfo(args.positional[1]).absoluteFilePath();
    const Paths paths = programPaths(args);
    blazon::ArmsBuildOptions options;
    if (args.has("--shield")) {
        // The shape count is zero when the archive lists nothing, which refuses --shield outright.
        const auto shapes = ElementArchive::entries(ElementCatalogue::shieldsArchive(paths, false));
        const int count = shapes ? int(shapes->size()) : 0;
        if (count == 0)
            return console.fail(QStringLiteral("the program folder holds no shield shapes"));
        // The 1-based choice becomes a 0-based index: --shield 3 gives shield 2.
        options.shield = args.integer("--shield", 1, 1, count) - 1;
    }
    const QStringList palettes = Palettes::names(paths);
    // Without --palette and with no palettes found, options.palette keeps its default.
    if (args.has("--palette") || !palettes.isEmpty())
        options.palette = paletteOf(args, paths, palettes);

    // The whole text is read and checked against the limits before any
    // layer is made; a refused blazon draws and writes nothing.
    const blazon::BlazonReading reading = blazon::BlazonParser().read(text);
    if (reading.refused()) return console.fail(blazon::BlazonLimits::describe(reading.refusal));

    // The temporary folder is removed when temp goes out of scope at any return, so it lasts only
    // as long as this call needs it.
    QTemporaryDir temp;
    if (!temp.isValid()) return console.fail(QStringLiteral("no temporary folder"));
    // The trailing slash lets the builder use the path as a prefix.
    options.tempFolder = temp.path() + QLatin1Char('/');
    // The drawing takes its name from the output file's complete base name.
    const blazon::ArmsBuild built = blazon::ArmsBuilder(paths).build(
        reading.arms, text, QFileInfo(out).completeBaseName(), options);
    // A failed build returns its error before anything is printed.
    if (!built.drawing) return console.fail(built.error);

    for (const QString& line : blazon::BlazonParser::describe(reading.arms))
        console.out << Console::printable(line) << '\n';
    // The words not placed, then what was understood but has no picture
    // (a line variant, an attitude, a part in another tincture).
    QStringList unknown = reading.unknown;
    // Items that were understood but not drawn are appended only when not already listed, so each
    // word appears once.
    for (const QString& what : built.notDrawn)
        if (!unknown.contains(what)) unknown << what;
    for (const QString& word : unknown)
        console.out << "unknown " << Console::printable(word) << '\n';

    // The drawing is saved before the unknown words are judged, so it is written even when the
    // command then fails. A failed save returns its own code.
    const int saved = save(*built.drawing, out, console);
    if (saved != Ok) return saved;
    if (unknown.isEmpty()) return Ok;
    // One unknown word gives "1 word"; three give "3 words".
    return console.fail(QStringLiteral("%1 of the blazon could not be placed or drawn")
                            .arg(unknown.size() == 1
                                     ? QStringLiteral("1 word")
                                     : QStringLiteral("%1 words").arg(unknown.size())));
}

} // namespace

// blazon draw.
std::vector<Verb> blazonDrawVerbs()
{
    return {
        {"blazon draw",
         "TEXT OUT.ptg",
         "Read the blazon TEXT (French or English) and draw its arms into a new drawing OUT.ptg "
         "as \"Dessiner ce blason\" does: print what was understood, one line per element, "
         "\"field NAME TINCTURE...\" (a plain field has its tincture as NAME, a partition its "
         "name and line then its tinctures in order; quartered arms give \"field "
         "\u00e9cartel\u00e9\" "
         "then \"quarter N\" and the lines of each quarter, other partitions blazoned part by "
         "part \"part N\", nested parts \"part N.M\"), \"ordinary NAME TINCTURE\", "
         "\"charge COUNT NAME TINCTURE\" (\"on ORDINARY\" at the end when charged on one, "
         "\"brochant\" when over all the parts), \"overall\" then the lines of an escutcheon "
         "over all; then \"unknown WORD\" for each word that could not be placed and each "
         "line, attitude or part understood that the catalogue cannot draw. Names are French, "
         "singular, lower case, with their line and attitudes (\"bordure engr\u00eal\u00e9e\", "
         "\"lion passant\"). Exit 1 when something was unknown (the drawing is still written "
         "with what was understood). A text longer than 2000 characters, nesting parts deeper "
         "than 4 levels or needing more than 64 layers is refused with one line and nothing "
         "is written; more than 48 charges of one kind are strewn as a sem\u00e9.",
         drawBlazon,
         {{"--shield", "N", "The shield shape, 1 for the first of the catalogue (default 1)."},
          {"--palette", "NAME",
           "The palette, by name or index (default: the one the "
           "preferences fix, else the first)."},
          {"--program-folder", "DIR",
           "The program folder holding the element catalogue and "
           "the palettes."}},
         {"blazon-draw"}},
    };
}

} // namespace qiro::cli
