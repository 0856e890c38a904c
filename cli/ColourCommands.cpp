// The verbs of the colouring subsystem: colour, palettes.
#include "DrawingFiles.h"
#include "Verbs.h"

#include "ProgramFolder.h"
#include "colouring/ColouringSession.h"
#include "colouring/Palettes.h"
#include "colouring/TinctureSet.h"
#include "compositing/DisplayOptions.h"
#include "ptg/PtgReader.h"
#include "ptg/PtgWriter.h"
#include "shell/Paths.h"

#include "LanguageTable.h"
#include "TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace qiro::cli {

// The program folder: --program-folder, else the working folder when it
// holds the program's data, else the user's data folder. Its language table
// gives the texts of the refusals when it has one.
Paths programPaths(const Arguments& args)
{
    // An empty value, as in --program-folder=, is treated like an absent option and falls through
    // to the working or user folder.
    QString folder = args.value("--program-folder");
    if (folder.isEmpty())
        folder = ProgramFolder::holdsData(QDir::currentPath()) ? QDir::currentPath()
                                                               : ProgramFolder::userFolder();
    // The folder is made absolute here, so a relative --program-folder is resolved once against
    // the working folder and every path built from it is absolute.
    Paths paths(QDir(folder).absolutePath());
    LanguageTable& table = LanguageTable::global();
    // The table is switched to language 2 (the English that --language documents as its default)
    // only when the file exists and loads; otherwise the global table is left as it was.
    if (QFileInfo(paths.languageTable()).isFile() && table.load(paths.languageTable()))
        table.setLanguage(2);
    return paths;
}

// The palette of --palette (a name or an index), else the one the
// preferences fix, else the first.
QString paletteOf(const Arguments& args, const Paths& paths, const QStringList& names)
{
    // Names are tried before indexes, case-insensitively, so a palette literally named "1" wins
    // over the palette at index 1.
    if (args.has("--palette")) {
        const QString wanted = args.value("--palette");
        for (const QString& n : names)
            if (n.compare(wanted, Qt::CaseInsensitive) == 0) return n;
        bool ok = false;
        const int i = wanted.toInt(&ok);
        // With three palettes, "0" to "2" select by position; "3" or "-1" fall through to the
        // usage error, which exits with code 2.
        if (ok && i >= 0 && i < names.size()) return names[i];
        throw UsageError{QStringLiteral("no palette \"%1\" (see qiro-cli palettes)")
                             .arg(Console::printable(wanted))};
    }
    // The default is 0. Every preference line starting with "PA" whose fixed index is in range
    // overrides it, so the last valid line wins. A missing preferences file or out-of-range values
    // leave the first palette.
    int index = 0;
    if (const auto lines = TextFile::readLines(paths.preferences()))
        for (const QString& l : *lines)
            if (l.startsWith(QLatin1String("PA"))) {
                const int fixed = Palettes::fixedByPreference(l);
                if (fixed >= 0 && fixed < names.size()) index = fixed;
            }
    // value() gives an empty string instead of failing when names is empty; colourImage only calls
    // this with a non-empty list.
    return names.value(index);
}

// Parses --colour as exactly three comma-separated whole numbers, each 0 to 255. "10,20" fails the
// count and "0,0,256" fails the range. The loop stops at the first bad part, and the quoted text
// in the error is cut to 40 characters.
markers::Rgb colourOf(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    int v[3] = {0, 0, 0};
    bool ok = parts.size() == 3;
    for (int i = 0; ok && i < 3; ++i) {
        v[i] = parts[i].toInt(&ok);
        ok = ok && v[i] >= 0 && v[i] <= 255;
    }
    if (!ok)
        throw UsageError{
            QStringLiteral("--colour takes R,G,B from 0 to 255, not \"%1\"").arg(text.left(40))};
    return {quint8(v[0]), quint8(v[1]), quint8(v[2])};
}

// Returns the entry whose label matches exactly (case-sensitive), else the text read as an index
// in range, else -1. A label that is itself a number therefore shadows that index.
int tinctureEntry(const TinctureSet& set, const QString& wanted)
{
    for (int n = 0; n < set.size(); ++n)
        if (set.entries()[size_t(n)].label == wanted) return n;
    bool ok = false;
    const int number = wanted.toInt(&ok);
    return ok && number >= 0 && number < set.size() ? number : -1;
}

// Reads --at as X,Y. value() keeps a single part such as "5" from indexing past the list, and the
// size test then rejects it, as it rejects "1,2,3". No range check against the image is made here.
QPoint pointOf(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    bool okX = false, okY = false;
    const int x = parts.value(0).toInt(&okX);
    const int y = parts.value(1).toInt(&okY);
    if (parts.size() != 2 || !okX || !okY)
        throw UsageError{
            QStringLiteral("--at takes X,Y in image pixels, not \"%1\"").arg(text.left(40))};
    return {x, y};
}

namespace {

// Both an absent --tool and "tincture" give the tincture tool. The other names are compared
// case-sensitively, so "Colour" is a usage error.
ColouringSession::Tool toolOf(const Arguments& args)
{
    const QString t = args.value("--tool");
    if (!args.has("--tool") || t == QLatin1String("tincture"))
        return ColouringSession::Tool::Tincture;
    if (t == QLatin1String("colour")) return ColouringSession::Tool::Colour;
    if (t == QLatin1String("transparent")) return ColouringSession::Tool::Transparent;
    if (t == QLatin1String("opaque")) return ColouringSession::Tool::Opaque;
    throw UsageError{QStringLiteral("--tool is tincture, colour, transparent or opaque")};
}

// Other, and any value not listed in the switch, leave it and fall through to "other".
const char* familyName(FurFamily f)
{
    switch (f) {
    case FurFamily::Ermine:
        return "ermine";
    case FurFamily::CounterErmine:
        return "counter-ermine";
    case FurFamily::Other:
        break;
    }
    return "other";
}

} // namespace

// All option errors are raised before any file is read, so a bad command line exits with code 2
// without touching the drawing. Then, in order: program folder, load, refusal check, session
// set-up, tinctures, clicks, validation, save.
int colourImage(const Arguments& args, Console& console)
{
    // Two positionals are present: parse enforces the synopsis "IN.ptg OUT.ptg" before this
    // handler runs.
    const QString in = QFileInfo(args.positional[0]).absoluteFilePath();
    const QString out = QFileInfo(args.positional[1]).absoluteFilePath();
    if (!args.has("--image")) throw UsageError{QStringLiteral("colour needs --image N")};
    if (!args.has("--at")) throw UsageError{QStringLiteral("colour needs at least one --at X,Y")};
    // The fallback 0 is never used here, since --image was required just above.
    const int image = args.integer("--image", 0, 0, 1000000);
    std::vector<QPoint> points;
    for (const QString& at : args.values("--at"))
        points.push_back(pointOf(at));
    const ColouringSession::Tool tool = toolOf(args);
    const int tolerance = args.integer("--tolerance", ColouringSession::kDefaultTolerance, 0,
                                       ColouringSession::kMaxTolerance);
    // Luminance and contrast are bounded symmetrically by kMaxSetting, so a value of -50 reaches
    // here as a value rather than as an option, thanks to parse's negative-number rule.
    const int luminance = args.integer("--luminance", 0, -ColouringSession::kMaxSetting,
                                       ColouringSession::kMaxSetting);
    const int contrast = args.integer("--contrast", 0, -ColouringSession::kMaxSetting,
                                      ColouringSession::kMaxSetting);
    const markers::Rgb colour =
        args.has("--colour") ? colourOf(args.value("--colour")) : markers::kBlack;
    // Resolved before the drawing is loaded so that the refusal and failure texts below come from
    // this folder's language table.
    const Paths paths = programPaths(args);

    Loaded loaded;
    if (!loadWithImage(in, image, loaded, console)) return Failed;
    Drawing& d = *loaded.result.drawing;
    // The drawing is refused before a session is opened, and the refusal's own text is the
    // one-line error.
    const ColouringSession::Refusal refusal = ColouringSession::check(d);
    if (refusal.refused()) return console.fail(refusal.text);

    ColouringSession session;
    if (!session.open(d)) return console.fail(msg(151));
    session.tool = tool;
    // The whole zone is used unless --connected is given; greys count as zones only with --greyed.
    session.ensemble = !args.has("--connected");
    session.greyed = args.has("--greyed");
    // One --tolerance sets both the transparent and the opaque tolerance.
    session.transparentTolerance = session.opaqueTolerance = tolerance;
    session.colour = colour;

    TinctureSet set;
    // Palettes are looked up only for the tincture tool, so the colour, transparent and opaque
    // tools work even when the program folder has no palette.
    if (tool == ColouringSession::Tool::Tincture) {
        const QStringList names = Palettes::names(paths);
        const QString palette = names.isEmpty() ? QString() : paletteOf(args, paths, names);
        // Clicks with no tincture to lay would mark nothing and save the
        // drawing unchanged as if it had been coloured.
        if (palette.isEmpty())
            return console.fail(QStringLiteral("no palette in %1palettes/").arg(paths.plus()));
        // Only NotUsable stops the command. The message compares the number of files in the
        // palette's folder with the Palettes::kTinctures expected.
        if (set.load(paths, palette) == TinctureSet::Status::NotUsable)
            return console.fail(
                QStringLiteral("the palette \"%1\" is not usable: it holds %2 pictures, not %3")
                    .arg(Console::printable(palette))
                    .arg(Palettes::files(Palettes::fullFolder(paths, palette)).size())
                    .arg(Palettes::kTinctures));
        // The session is handed the address of set, which lives on this stack frame until after
        // the clicks, validation and save.
        session.setTinctures(&set);
        if (args.has("--tincture")) {
            const QString wanted = args.value("--tincture");
            const int entry = tinctureEntry(set, wanted);
            if (entry < 0)
                return console.fail(
                    QStringLiteral("no tincture \"%1\" in %2")
                        .arg(Console::printable(wanted),
                             palette.isEmpty() ? QStringLiteral("any palette") : palette));
            // A damaged tincture is named: the palette holds many pictures.
            if (!session.selectEntry(entry))
                return console.fail(msg(151) + ' ' + set.entries()[size_t(entry)].path);
        } else if (!set.isEmpty() && !session.selectEntry(0)) {
            // Without --tincture the first entry is selected. An empty set skips selection instead
            // of failing.
            return console.fail(msg(151) + ' ' + set.entries().front().path);
        }
        // Luminance and contrast are applied after an entry is selected and only for the tincture
        // tool.
        session.setLuminance(luminance);
        session.setContrast(contrast);
    }

    // Clicks run in the order the --at options were given, each printing how many pixels it marked
    // (0 when it did nothing).
    for (const QPoint& p : points)
        console.out << "click " << p.x() << ',' << p.y() << ": marked " << session.click(p) << '\n';

    QString error;
    // Validation must succeed before anything is written; on failure OUT.ptg is not saved.
    if (!session.validate(&error)) return console.fail(error);
    return save(d, out, console);
}

int listPalettes(const Arguments& args, Console& console)
{
    const Paths paths = programPaths(args);
    const QStringList names = Palettes::names(paths);
    TinctureSet set;
    // The printed index i is the same index --palette accepts, since both come from the order of
    // Palettes::names.
    for (int i = 0; i < names.size(); ++i) {
        const bool usable = Palettes::usable(paths, names[i]);
        console.out << "palette\t" << i << '\t' << Console::printable(names[i]) << '\t'
                    << (usable ? "usable" : "unusable");
        // Each label is derived from one file of the palette's folder, in the order
        // Palettes::files returns.
        for (const QString& f : Palettes::files(Palettes::fullFolder(paths, names[i])))
            console.out << '\t' << Console::printable(TinctureSet::labelOf(f));
        console.out << '\n';
    }
    const QStringList tinctures = Palettes::tinctureNames();
    for (const QString& f : TinctureSet::furFiles(paths.furs())) {
        const QString label = TinctureSet::labelOf(f);
        const FurFamily family = TinctureTexture::familyOf(label);
        // The green and red marker tinctures of a fur are indexes into the tincture names, printed
        // by name.
        console.out << "fur\t" << Console::printable(label) << '\t' << familyName(family) << '\t'
                    << tinctures[TinctureTexture::greenTincture(family)] << '\t'
                    << tinctures[TinctureTexture::redTincture(family)] << '\n';
    }
    // Listing succeeds even when there is no palette or fur; it then prints nothing.
    return Ok;
}

} // namespace qiro::cli
