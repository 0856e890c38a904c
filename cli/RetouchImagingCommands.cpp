// The retoucher's picture verbs ("retouch negative", "retouch cut"…): its
// filters, contour pass, selection shaping, cutting and capture saving, run
// headless on keldoran_core.
#include "Verbs.h"

#include "Captures.h"
#include "Contours.h"
#include "Cutting.h"
#include "FolderCut.h"
#include "PictureFilters.h"
#include "SelectionShaping.h"

#include "Bitmap.h"
#include "Pictures.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace qiro::cli {

namespace {

using keldoran::SelectionMask;

// Whole numbers separated by commas, count of them, each from min to max.
std::vector<int> numbers(const QString& text, const char* option, int count, int min, int max)
{
    // For example "--grid" with "3,4", count 2, and range 1 to 25 gives {3, 4}. "3" fails on the
    // count and "3,40" on the range. The error quotes at most 40 characters of the text.
    const QStringList parts = text.split(QLatin1Char(','));
    std::vector<int> v;
    bool ok = parts.size() == count;
    for (qsizetype i = 0; ok && i < parts.size(); ++i) {
        // toInt sets ok to false for a non-number, which ends the loop. The throw below then
        // discards the partly filled vector.
        const int n = parts[i].trimmed().toInt(&ok);
        ok = ok && n >= min && n <= max;
        v.push_back(n);
    }
    if (!ok)
        throw UsageError{
            QStringLiteral(
                "%1 takes %2 whole numbers from %3 to %4 separated by commas, not \"%5\"")
                .arg(QLatin1String(option))
                .arg(count)
                .arg(min)
                .arg(max)
                .arg(text.left(40))};
    return v;
}

// The picture IN as the retoucher holds it (24-bit), or a failure.
std::optional<QImage> readPicture(const QString& path, Console& console)
{
    // The code is dropped because openToRetouch has already printed the failure; callers return
    // Failed when they see nullopt.
    int code = Ok;
    QImage picture = openToRetouch(path, console, &code);
    if (picture.isNull()) return std::nullopt;
    // to24 gives the picture in the 24-bit form all the filters below work on.
    return to24(picture);
}

// The selection of --mask, which must have the picture's size. ok is false
// after a failure (already reported).
std::optional<SelectionMask> maskOf(const Arguments& args, QSize size, Console& console, bool& ok)
{
    // Without --mask, the result is nullopt with ok true, and the filters are then passed a null
    // mask.
    ok = true;
    if (!args.has("--mask")) return std::nullopt;
    QString error;
    SelectionMask mask = SelectionMask::read(args.value("--mask"), size, &error);
    // The mask is read against the picture's size. A null mask means the read failed, and read's
    // error text is reported.
    if (mask.isNull()) {
        ok = false;
        console.fail(QStringLiteral("--mask: %1").arg(error));
        return std::nullopt;
    }
    return mask;
}

int writePicture(const QImage& picture, const QString& path, Console& console)
{
    QString error;
    // Quality 100 is passed; the format follows from the output path.
    if (!Pictures::save(picture, path, 100, &error)) return console.fail(error);
    console.out << "written " << picture.width() << " x " << picture.height() << '\n';
    return Ok;
}

// negative and grey: one picture in, one out.
int inPlace(const Arguments& args, Console& console, void (*filter)(QImage&, const SelectionMask*))
{
    // positional[0] is IN and positional[1] is OUT.
    std::optional<QImage> picture = readPicture(args.positional[0], console);
    if (!picture) return Failed;
    bool ok = true;
    const std::optional<SelectionMask> mask = maskOf(args, picture->size(), console, ok);
    if (!ok) return Failed;
    // The filter changes the picture in place. The mask pointer points into the optional, which
    // outlives the call.
    filter(*picture, mask ? &*mask : nullptr);
    return writePicture(*picture, args.positional[1], console);
}

// brightness and contrast: V IN OUT, from the picture as read.
int withValue(const Arguments& args, Console& console,
              void (*filter)(const QImage&, QImage&, int, const SelectionMask*))
{
    // V is the first positional, bounded to -200 to 200, so IN and OUT are positionals 1 and 2.
    const int value = args.integerAt(0, "V", 0, -200, 200);
    std::optional<QImage> picture = readPicture(args.positional[1], console);
    if (!picture) return Failed;
    bool ok = true;
    const std::optional<SelectionMask> mask = maskOf(args, picture->size(), console, ok);
    if (!ok) return Failed;
    QImage result;
    // These filters read the original and write into a separate result image.
    filter(*picture, result, value, mask ? &*mask : nullptr);
    return writePicture(result, args.positional[2], console);
}

int shape(const Arguments& args, Console& console, keldoran::SelectionShaping::Operation operation)
{
    // N defaults to 10 and is bounded by kMaxPixels.
    const int n = args.integerAt(0, "N", 10, 0, keldoran::SelectionShaping::kMaxPixels);
    std::optional<QImage> picture = readPicture(args.positional[1], console);
    if (!picture) return Failed;
    // The mask comes straight from the picture given as MASK.
    SelectionMask mask = SelectionMask::fromImage(*picture);
    // If apply reports that nothing is selected, the verb fails before OUT is written.
    if (!keldoran::SelectionShaping::apply(mask, operation, n))
        return console.fail(QStringLiteral("%1 selects nothing").arg(args.positional[1]));
    QString error;
    if (!Pictures::writeBmp(mask.image(), args.positional[2], &error)) return console.fail(error);
    const QRect box = mask.bounds();
    // An empty box is printed as count 0 with four -1 values, so the line always has five numbers.
    if (box.isEmpty())
        console.out << "selected 0 -1 -1 -1 -1\n";
    else
        console.out << "selected " << mask.count() << ' ' << box.left() << ' ' << box.top() << ' '
                    << box.right() << ' ' << box.bottom() << '\n';
    return Ok;
}

// ---- Cutting ---------------------------------------------------------------

struct CutRequest {
    // The grid is set only when --grid is given; it then replaces the guide list when the cut is
    // planned.
    std::optional<std::pair<int, int>> grid; // columns, rows
    std::vector<keldoran::Guide> guides;     // lines or rectangles, in the order given
    // True when any --rect was given; it chooses the rectangle planner over the line planner.
    bool rectangles = false;
    int digits = 2;
    bool dryRun = false;
};

CutRequest cutRequest(const Arguments& args)
{
    CutRequest r;
    const bool lines = args.has("--vline") || args.has("--hline");
    // --vline and --hline count as one kind, so they can be combined, but any mix with --grid or
    // --rect is refused.
    const int kinds = int(args.has("--grid")) + int(lines) + int(args.has("--rect"));
    if (kinds > 1)
        throw UsageError{QStringLiteral("give either --grid, or --vline and --hline, or --rect")};
    if (args.has("--grid")) {
        const std::vector<int> g = numbers(args.value("--grid"), "--grid", 2, 1, 25);
        r.grid = std::make_pair(g[0], g[1]);
    }
    // Line guides as the rulers make them: the full panel height or width,
    // 2 pixels thick, at the given left or top.
    for (const auto& [option, value] : args.sequence()) {
        if (option == QLatin1String("--vline")) {
            const int p = numbers(value, "--vline", 1, -10000, 10000)[0];
            // Fields run name, kind, left, top, width, height: a vertical line at left p and top
            // 0, 2 wide and the panel height tall.
            r.guides.push_back({QStringLiteral("tv"), keldoran::GuideKind::Vertical, p, 0, 2,
                                keldoran::kCutPanelHeight});
        } else if (option == QLatin1String("--hline")) {
            const int p = numbers(value, "--hline", 1, -10000, 10000)[0];
            // A horizontal line at left 0 and top p, the panel width wide and 2 tall.
            r.guides.push_back({QStringLiteral("th"), keldoran::GuideKind::Horizontal, 0, p,
                                keldoran::kCutPanelWidth, 2});
        } else if (option == QLatin1String("--rect")) {
            const std::vector<int> v = numbers(value, "--rect", 4, -10000, 10000);
            r.guides.push_back(
                {QStringLiteral("rc"), keldoran::GuideKind::Rectangle, v[0], v[1], v[2], v[3]});
            r.rectangles = true;
        }
    }
    // Bounded to 2 to 6, default 2, which keeps piece numbers between 2 and 6 digits wide.
    r.digits = args.integer("--digits", 2, 2, 6);
    r.dryRun = args.has("--dry-run");
    return r;
}

// Plans, prints and (unless a dry run) writes the pieces of one picture.
keldoran::CutOutcome cutOne(const QImage& picture, const QString& fileName,
                            const QString& outputFolder, const CutRequest& request,
                            Console& console)
{
    // Guide positions are panel coordinates, so the picture is fitted into the panel first and the
    // planners map guides through fitted.
    const keldoran::FittedRect fitted = keldoran::fitIntoPanel(picture.size());
    std::vector<keldoran::Guide> guides = request.guides;
    // Grid guides are generated from the fitted rectangle. Because cutRequest refuses --grid with
    // other guides, the list replaced here is empty.
    if (request.grid) {
        keldoran::CutGuides grid;
        grid.automaticGrid(fitted, request.grid->first, request.grid->second);
        guides = grid.all();
    }
    const std::vector<keldoran::CutPiece> pieces =
        request.rectangles ? keldoran::planRectangleCut(picture.size(), fitted, guides)
                           : keldoran::planLineCut(picture.size(), fitted, guides);
    console.out << "fit " << fitted.left << ' ' << fitted.top << ' ' << fitted.width << ' '
                << fitted.height << '\n';
    keldoran::CutOutcome outcome;
    // A dry run leaves outcome default-constructed and writes nothing; the loop then prints every
    // planned piece.
    if (!request.dryRun)
        outcome = keldoran::writePieces(picture, pieces, outputFolder, fileName, request.digits);
    for (size_t i = 0; i < pieces.size(); ++i) {
        // When writing stops early, only pieces with an entry in outcome.written are printed. For
        // example, 6 planned and 4 written print 4 lines, and the caller reports the error
        // afterwards.
        if (!request.dryRun && qsizetype(i) >= outcome.written.size()) break;
        const keldoran::CutPiece& p = pieces[i];
        // The printed path is the output folder joined to pieceFileName for the piece number and
        // width.
        const QString path = outputFolder + QLatin1Char('/') +
                             keldoran::pieceFileName(fileName, p.number, request.digits);
        console.out << "piece " << p.number << ' ' << Console::printable(path) << ' '
                    << p.source.width() << ' ' << p.source.height() << ' ' << p.source.x() << ' '
                    << p.source.y() << '\n';
    }
    return outcome;
}

const Option kMask = {
    "--mask", "M",
    "A mask picture of the same size: only its white pixels change (all when it has none)."};
// These options are shared by cut and cut-folder; the trailing true marks the options that may be
// repeated.
const std::vector<Option> kCutOptions = {
    {"--grid", "C,L", "The automatic grid: C columns and L rows (1 to 25)."},
    {"--vline", "P", "A vertical line guide whose left is P (may be given more than once).", true},
    {"--hline", "P", "A horizontal line guide whose top is P (may be given more than once).", true},
    {"--rect", "L,T,W,H",
     "A rectangle guide; the last one given is piece 1 (may be given more than once).", true},
    {"--digits", "D", "The numbering width, 2 to 6 (default 2)."},
    {"--out", "DIR", "Where the pieces go (default: the \"decoupe\" folder beside the picture)."},
    {"--dry-run", nullptr, "Print the pieces without writing them."}};

int retouchNegative(const Arguments& args, Console& console)
{
    return inPlace(args, console, keldoran::PictureFilters::negative);
}

int retouchGrey(const Arguments& args, Console& console)
{
    return inPlace(args, console, keldoran::PictureFilters::grey);
}

int retouchBrightness(const Arguments& args, Console& console)
{
    return withValue(args, console, keldoran::PictureFilters::brightness);
}

int retouchContrast(const Arguments& args, Console& console)
{
    return withValue(args, console, keldoran::PictureFilters::contrast);
}

int retouchContours(const Arguments& args, Console& console)
{
    keldoran::ContourColours colours;
    // enableList returns false for a list it refuses, which becomes a usage error before the
    // picture is read.
    if (args.has("--entries") && !colours.enableList(args.value("--entries")))
        throw UsageError{
            QStringLiteral(
                "--entries takes entry numbers from 0 to 9 separated by commas, not \"%1\"")
                .arg(args.value("--entries").left(40))};
    if (args.has("--other")) {
        const std::vector<int> c = numbers(args.value("--other"), "--other", 3, 0, 255);
        // Only entry kOther takes a colour from the command line.
        colours[keldoran::ContourColours::kOther].colour = QColor(c[0], c[1], c[2]);
    }
    // Without --background the contours become white.
    QColor background(255, 255, 255);
    if (args.has("--background")) {
        const std::vector<int> c = numbers(args.value("--background"), "--background", 3, 0, 255);
        background = QColor(c[0], c[1], c[2]);
    }
    // All option parsing happens before the picture is read, so usage errors come before file
    // errors.
    std::optional<QImage> picture = readPicture(args.positional[0], console);
    if (!picture) return Failed;
    bool ok = true;
    const std::optional<SelectionMask> mask = maskOf(args, picture->size(), console, ok);
    if (!ok) return Failed;
    return writePicture(
        keldoran::Contours::pass(*picture, colours, background, mask ? &*mask : nullptr),
        args.positional[1], console);
}

int retouchDilate(const Arguments& args, Console& console)
{
    return shape(args, console, keldoran::SelectionShaping::Operation::Dilate);
}

int retouchContract(const Arguments& args, Console& console)
{
    return shape(args, console, keldoran::SelectionShaping::Operation::Contract);
}

int retouchFringe(const Arguments& args, Console& console)
{
    return shape(args, console, keldoran::SelectionShaping::Operation::Fringe);
}

int retouchCut(const Arguments& args, Console& console)
{
    const CutRequest request = cutRequest(args);
    const QString in = args.positional[0];
    std::optional<QImage> picture = readPicture(in, console);
    if (!picture) return Failed;
    // An explicit --out is cleaned. Otherwise documentOutputFolder derives the folder from IN's
    // absolute path with an empty second argument.
    const QString out = args.has("--out")
                            ? QDir::cleanPath(args.value("--out"))
                            : keldoran::documentOutputFolder(QFileInfo(in).absoluteFilePath(), {});
    const keldoran::CutOutcome outcome =
        cutOne(*picture, QFileInfo(in).fileName(), out, request, console);
    // The error comes after the fit and piece lines already printed, and fails the verb.
    if (!outcome.error.isEmpty()) return console.fail(outcome.error);
    return Ok;
}

int retouchCutFolder(const Arguments& args, Console& console)
{
    const CutRequest request = cutRequest(args);
    const QString folder = QFileInfo(args.positional[0]).absoluteFilePath();
    keldoran::FolderCut run;
    QString error;
    // The folder check comes before choose, so a missing folder gets its own message.
    if (!QFileInfo(folder).isDir())
        return console.fail(QStringLiteral("%1: no such folder").arg(folder));
    // choose gets the folder, the masks of readable picture files, and --out or an empty string
    // when it is absent; a failure prints its error text.
    if (!run.choose(folder, Pictures::readableMasks(),
                    args.has("--out") ? args.value("--out") : QString(), &error))
        return console.fail(error);
    int cut = 0, failed = 0;
    // reported counts the skipped names already printed. The skipped list grows as loadNext passes
    // files it cannot read, so new names are printed before each picture and once more after the
    // loop.
    qsizetype reported = 0;
    while (run.loadNext()) {
        for (; reported < run.skipped().size(); ++reported)
            console.out << "skipped " << Console::printable(run.skipped()[reported])
                        << ": not a picture\n";
        console.out << "picture " << run.progressText() << ' '
                    << Console::printable(run.currentFile()) << '\n';
        const keldoran::CutOutcome outcome =
            cutOne(run.picture(), run.currentFile(), run.outputFolder(), request, console);
        // A failed picture is counted and the loop goes on to the next one.
        if (!outcome.error.isEmpty()) {
            console.out << "failed " << Console::printable(run.currentFile()) << ": "
                        << Console::printable(outcome.error) << '\n';
            ++failed;
        } else {
            ++cut;
        }
        console.out.flush();
    }
    for (; reported < run.skipped().size(); ++reported)
        console.out << "skipped " << Console::printable(run.skipped()[reported])
                    << ": not a picture\n";
    console.out << "cut " << cut << ", skipped " << run.skipped().size() << ", failed " << failed
                << '\n';
    // Any failed picture makes the verb fail; skipped files do not.
    return failed ? Failed : Ok;
}

int retouchCapture(const Arguments& args, Console& console)
{
    // values returns every --from in order; with none the verb is a usage error.
    const QStringList files = args.values("--from");
    if (files.isEmpty()) throw UsageError{QStringLiteral("capture needs --from FILE")};
    const QString programFolder =
        args.has("--program-folder") ? args.value("--program-folder") : QDir::currentPath();
    auto source = std::make_unique<keldoran::ScriptedCaptureSource>();
    // The raw pointer is taken before ownership moves into watch; it stays valid while watch
    // lives.
    keldoran::ScriptedCaptureSource* scripted = source.get();
    keldoran::CaptureWatch watch(std::move(source),
                                 QDir::cleanPath(programFolder + QStringLiteral("/images")));
    keldoran::CaptureNaming& naming = watch.naming();
    // Giving either --folder or --name turns on automatic naming.
    naming.automatic = args.has("--folder") || args.has("--name");
    if (args.has("--folder")) naming.folder = QDir::cleanPath(args.value("--folder"));
    naming.name = args.value("--name");
    naming.digits = args.integer("--digits", keldoran::CaptureNaming::kDefaultDigits, 2, 6);
    if (args.has("--start") && !naming.automatic)
        throw UsageError{QStringLiteral("--start needs --folder or --name")};
    if (naming.automatic) {
        // The result is discarded: the call only makes Arguments::integer refuse a --start that is
        // not a number from 1 to 999999999 before validate sees the text.
        args.integer("--start", 1, 1, 999999999); // a start that is not a number is refused here
        naming.validate(args.has("--start") ? args.value("--start") : QStringLiteral("1"));
    }

    QString written, failure;
    // The lambdas store into locals by reference, so the captured path and the failure reason are
    // read back once tick returns.
    QObject::connect(&watch, &keldoran::CaptureWatch::captured,
                     [&written](const QString& path, bool) { written = path; });
    QObject::connect(&watch, &keldoran::CaptureWatch::failed,
                     [&failure](const QString& reason) { failure = reason; });
    // Each file is read, delivered and ticked in turn. The first file that cannot be read or saved
    // ends the verb, and the paths already printed stay printed.
    for (const QString& file : files) {
        std::optional<QImage> picture = readPicture(file, console);
        if (!picture) return Failed;
        // written is cleared before each tick, so an empty value afterwards means this file
        // produced no captured signal.
        written.clear();
        watch.turnOn();
        scripted->deliver(*picture);
        watch.tick();
        if (written.isEmpty())
            return console.fail(failure.isEmpty() ? QStringLiteral("no capture") : failure);
        console.out << Console::printable(written) << '\n';
    }
    // naming.counter() is read after the last save and printed as the next counter.
    console.out << "next " << naming.counter() << '\n';
    return Ok;
}

} // namespace

// The retoucher's imaging, selection, cutting and capture verbs.
std::vector<Verb> retouchImagingVerbs()
{
    return {
        {"retouch negative",
         "IN OUT",
         "Write the negative of the picture IN (every channel c becomes 255 - c) to OUT, as the "
         "retoucher's \"Négatif\" does; OUT's extension gives the format. Prints \"written W x "
         "H\".",
         retouchNegative,
         {kMask}},
        {"retouch grey",
         "IN OUT",
         "Write the picture IN in grey to OUT, as \"Griser l'image\" does: Y = (130 R + 220 G + 70 "
         "B) "
         "div 420, each channel round(sqrt(Y / 255) x 255).",
         retouchGrey,
         {kMask}},
        {"retouch brightness",
         "V IN OUT",
         "Add V (-200 to 200) to every channel of the picture IN, clamped to 0 to 255, and write "
         "OUT.",
         retouchBrightness,
         {kMask}},
        {"retouch contrast",
         "V IN OUT",
         "Move every channel of the pixels of IN whose mean is 160 or more by V (-200 to 200), of "
         "the "
         "others by -V, clamped to 0 to 255, and write OUT.",
         retouchContrast,
         {kMask}},
        {"retouch contours",
         "IN OUT",
         "Run the contour pass of \"Contours\" over IN and write OUT: an inner pixel takes the "
         "background colour where its neighbours have contour colours (the enabled entries of the "
         "colour table: 0 (255,0,0), 1 (255,255,128), 2 (0,0,255), 3 (0,255,0), 4 (255,0,255), "
         "5 (0,255,255), 6 (0,0,0), 7 (192,192,192), 8 (255,255,255), 9 the other colour).",
         retouchContours,
         {{"--entries", "LIST",
           "The enabled entries, numbers 0 to 9 separated by commas (default 0)."},
          {"--other", "R,G,B", "The colour of entry 9 (default 255,255,255)."},
          {"--background", "R,G,B", "The colour the contours take (default 255,255,255)."},
          kMask}},
        {"retouch dilate", "N MASK OUT",
         "Widen the selection of the mask picture MASK (its white pixels) by N + 1 pixels in every "
         "direction (N from 0 to 50), as \"Dilater\" does, and write the mask to OUT (24-bit BMP). "
         "Prints \"selected COUNT X0 Y0 X1 Y1\": the selected pixels and their box, X1 Y1 the last "
         "column and row (-1 when nothing is left).",
         retouchDilate},
        {"retouch contract", "N MASK OUT",
         "Narrow the selection of MASK by N + 1 pixels, also away from the picture's edges, as "
         "\"Contracter\" does; prints \"selected COUNT X0 Y0 X1 Y1\".",
         retouchContract},
        {"retouch fringe", "N MASK OUT",
         "Select the band across the edge of the selection of MASK, as \"Frange\" does: with f = N "
         "div 2, "
         "what f + 1 dilation steps select and N - f + 1 contraction steps do not; prints "
         "\"selected COUNT X0 Y0 X1 Y1\".",
         retouchFringe},
        {"retouch cut", "IN",
         "Cut the picture IN into pieces as the cutting window does and write each piece as a "
         "24-bit "
         "BMP named after IN (its name up to the last dot, \"_\", the number, \".bmp\"). Guide "
         "positions are panel pixels of the window (980 x 710, the picture fitted into it). Prints "
         "\"fit LEFT TOP W H\", then \"piece N PATH W H SX SY\" for each piece. Without guides the "
         "whole picture is one piece.",
         retouchCut, kCutOptions},
        {"retouch cut-folder", "DIR",
         "Cut every picture of the folder DIR, in name order, with the same guides, as the cutting "
         "window's folder mode does; the pieces go to DIR/decoupe. Prints \"picture I/N FILE\" "
         "before "
         "the lines of each picture, \"skipped FILE: not a picture\" for each file that cannot be "
         "read, "
         "and at the end \"cut C, skipped S, failed F\".",
         retouchCutFolder, kCutOptions},
        {"retouch capture",
         "",
         "Save each picture FILE as a screen capture is saved: with --folder or --name, as "
         "FOLDER/NAME "
         "followed by the counter zero-padded to --digits and \".bmp\"; otherwise as "
         "images/capture.bmp "
         "of the program folder. Prints each path written, then \"next N\", the next counter.",
         retouchCapture,
         {{"--from", "FILE", "A picture taken as a capture (may be given more than once).", true},
          {"--folder", "D", "The folder of automatic saving."},
          {"--name", "S", "The name before the number."},
          {"--digits", "D", "The numbering width, 2 to 6 (default 4)."},
          {"--start", "N", "The first number (default 1)."},
          {"--program-folder", "DIR",
           "The retoucher's program folder (default: the working folder)."}}},
    };
}

} // namespace qiro::cli
