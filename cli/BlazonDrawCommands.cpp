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

    const blazon::BlazonReading reading = blazon::BlazonParser().read(text);
    for (const QString& line : blazon::BlazonParser::describe(reading.arms))
        console.out << Console::printable(line) << '\n';
    for (const QString& word : reading.unknown)
        console.out << "unknown " << Console::printable(word) << '\n';

    QTemporaryDir temp;
    if (!temp.isValid()) return console.fail(QStringLiteral("no temporary folder"));
    options.tempFolder = temp.path() + QLatin1Char('/');
    const blazon::ArmsBuild built = blazon::ArmsBuilder(paths).build(
        reading.arms, text, QFileInfo(out).completeBaseName(), options);
    if (!built.drawing) return console.fail(built.error);
    const int saved = save(*built.drawing, out, console);
    if (saved != Ok) return saved;
    if (reading.complete()) return Ok;
    return console.fail(QStringLiteral("%1 of the blazon could not be placed")
                            .arg(reading.unknown.size() == 1
                                     ? QStringLiteral("1 word")
                                     : QStringLiteral("%1 words").arg(reading.unknown.size())));
}

} // namespace qiro::cli
