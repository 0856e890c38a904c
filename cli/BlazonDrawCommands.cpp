// The verb that draws a blazon: blazon-draw. It reads the text as the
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

int drawBlazon(const Arguments& args, Console& console)
{
    const QString text = args.positional[0];
    const QString out = QFileInfo(args.positional[1]).absoluteFilePath();
    const Paths paths = programPaths(args);
    blazon::ArmsBuildOptions options;
    if (args.has("--shield")) {
        const auto shapes = ElementArchive::entries(ElementCatalogue::shieldsArchive(paths, false));
        const int count = shapes ? int(shapes->size()) : 0;
        if (count == 0)
            return console.fail(QStringLiteral("the program folder holds no shield shapes"));
        options.shield = args.integer("--shield", 1, 1, count) - 1;
    }
    const QStringList palettes = Palettes::names(paths);
    if (args.has("--palette") || !palettes.isEmpty())
        options.palette = paletteOf(args, paths, palettes);

    // The whole text is read and checked against the limits before any
    // layer is made; a refused blazon draws and writes nothing.
    const blazon::BlazonReading reading = blazon::BlazonParser().read(text);
    if (reading.refused()) return console.fail(blazon::BlazonLimits::describe(reading.refusal));

    QTemporaryDir temp;
    if (!temp.isValid()) return console.fail(QStringLiteral("no temporary folder"));
    options.tempFolder = temp.path() + QLatin1Char('/');
    const blazon::ArmsBuild built = blazon::ArmsBuilder(paths).build(
        reading.arms, text, QFileInfo(out).completeBaseName(), options);
    if (!built.drawing) return console.fail(built.error);

    for (const QString& line : blazon::BlazonParser::describe(reading.arms))
        console.out << Console::printable(line) << '\n';
    // The words not placed, then what was understood but has no picture
    // (a line variant, an attitude, a part in another tincture).
    QStringList unknown = reading.unknown;
    for (const QString& what : built.notDrawn)
        if (!unknown.contains(what)) unknown << what;
    for (const QString& word : unknown)
        console.out << "unknown " << Console::printable(word) << '\n';

    const int saved = save(*built.drawing, out, console);
    if (saved != Ok) return saved;
    if (unknown.isEmpty()) return Ok;
    return console.fail(QStringLiteral("%1 of the blazon could not be placed or drawn")
                            .arg(unknown.size() == 1
                                     ? QStringLiteral("1 word")
                                     : QStringLiteral("%1 words").arg(unknown.size())));
}

} // namespace qiro::cli
