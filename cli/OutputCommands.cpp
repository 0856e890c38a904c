// The verbs of export and batch work: macro previews, clean, extract, shape
// and filters (the five batch runs of the macros window over a folder of
// drawings), and the page of the print verbs. The sizes of render follow the
// export rules of output/ExportSize; the page follows PrintLayout, as the
// print windows do.
#include "DrawingFiles.h"
#include "Interruption.h"
#include "Verbs.h"

#include "output/DrawingMacros.h"
#include "output/ExportSize.h"
#include "output/MacroRunner.h"
#include "output/PictureExport.h"

#include "Pictures.h"
#include "TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace qiro::cli {

namespace {

// The output size of render's options, from the current size.
QSize renderSize(const Arguments& args, QSize current)
{
    // Each has() becomes 0 or 1, so given is 0 to 3; for example --scale with --width gives 2 and
    // is refused before any value is parsed.
    const int given =
        int(args.has("--scale")) + int(args.has("--width")) + int(args.has("--height"));
    if (given > 1)
        throw UsageError{QStringLiteral("give at most one of --scale, --width and --height")};
    // With none of the three options the output stays the current size, and it still goes through
    // the size check below.
    QSize output = current;
    if (args.has("--scale")) {
        // An empty optional means the text was refused. A value is turned into the output size by
        // fromHundredths, relative to the current size.
        const auto hundredths = ExportSize::parseHundredths(args.value("--scale"));
        if (!hundredths)
            throw UsageError{QStringLiteral("--scale: \"%1\" is not a percentage")
                                 .arg(Console::printable(args.value("--scale")))};
        output = ExportSize::fromHundredths(current, *hundredths);
    } else if (args.has("--width") || args.has("--height")) {
        // Since at most one option was given, exactly one of --width or --height is present here.
        // The option picked names both the value read and the error message.
        const char* option = args.has("--width") ? "--width" : "--height";
        const auto side = ExportSize::wholeNumber(args.value(option));
        if (!side)
            throw UsageError{
                QStringLiteral("%1: \"%2\" is not a whole number")
                    .arg(QLatin1String(option), Console::printable(args.value(option)))};
        // Only the output member of fromWidth's or fromHeight's result is kept; the other side
        // comes from the current size by those functions.
        output = args.has("--width") ? ExportSize::fromWidth(current, *side).output
                                     : ExportSize::fromHeight(current, *side).output;
    }
    // Every output size is checked, whether an option gave it or it is the unchanged current size.
    // None returns it, and TooLarge reports kMaxSide and kMaxPixels. Any other problem falls
    // through to the throw after the switch.
    switch (ExportSize::check(output)) {
    case ExportSize::Problem::None:
        return output;
    case ExportSize::Problem::TooLarge:
        throw UsageError{QStringLiteral("the output size %1 x %2 is above %3 pixels a side or %4 "
                                        "pixels in all")
                             .arg(output.width())
                             .arg(output.height())
                             .arg(kMaxSide)
                             .arg(kMaxPixels)};
    // Any Problem value other than None and TooLarge breaks out here and gets the single "side
    // below 1 pixel" message below.
    default:
        break;
    }
    throw UsageError{QStringLiteral("the output size %1 x %2 has a side below 1 pixel")
                         .arg(output.width())
                         .arg(output.height())};
}

} // namespace

// Usage errors from renderSize reach the caller before any bitmap is made. With no size options
// the picture keeps its own size.
QImage scaledForRender(const Arguments& args, const QImage& picture)
{
    const QSize size = renderSize(args, picture.size());
    return PictureExport::outputBitmap(picture, size);
}

// For example "10, 20,30" splits into three parts that are trimmed and parsed, giving QColor(10,
// 20, 30). "10,20" fails on the count and "10,20,300" fails on the range. The error quotes at most
// 40 characters of the text.
QColor backgroundOf(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    int v[3] = {0, 0, 0};
    // ok starts false unless there are exactly three parts, which skips the loop. Inside the loop
    // toInt overwrites ok for each part and the range test is chained onto it, so the first bad
    // part stops the loop.
    bool ok = parts.size() == 3;
    for (int i = 0; ok && i < 3; ++i) {
        v[i] = parts[i].trimmed().toInt(&ok);
        ok = ok && v[i] >= 0 && v[i] <= 255;
    }
    if (!ok)
        throw UsageError{QStringLiteral("--background takes R,G,B from 0 to 255, not \"%1\"")
                             .arg(Console::printable(text.left(40)))};
    return QColor(v[0], v[1], v[2]);
}

PrintJob printJobOf(const Arguments& args)
{
    // QStringList::value returns an empty string when there is no second positional; its suffix is
    // not "pdf", so a missing output gets the same error as a wrong one.
    const QString out = args.positional.value(1);
    // The suffix is lowercased first, so "out.PDF" is accepted.
    if (QFileInfo(out).suffix().toLower() != QLatin1String("pdf"))
        throw UsageError{
            QStringLiteral("%1: the output must be a .pdf file").arg(Console::printable(out))};
    const QString paper = args.has("--paper") ? args.value("--paper") : QStringLiteral("A4");
    // The paper name and the --landscape flag go together to PrintLayout::paper. An empty result
    // means the name was not recognised.
    const auto page = PrintLayout::paper(paper, args.has("--landscape"));
    if (!page)
        throw UsageError{QStringLiteral("--paper: A4, A3 or Letter, not \"%1\"")
                             .arg(Console::printable(paper.left(40)))};
    // options and kinds are parallel arrays: options[i] sets a size of kinds[i].
    const char* options[] = {"--width-mm", "--height-mm", "--ppi"};
    const PrintSize::Kind kinds[] = {PrintSize::Kind::Width, PrintSize::Kind::Height,
                                     PrintSize::Kind::Ppi};
    // When none of the three options is given, job.size stays a default PrintSize.
    PrintJob job{*page, PrintSize{}};
    int given = 0;
    // Each option given is parsed and overwrites job.size. A bad value throws inside the loop, so
    // with two options and one bad value, the parse error is reported rather than the "at most
    // one" error.
    for (int i = 0; i < 3; ++i) {
        if (!args.has(options[i])) continue;
        ++given;
        const auto value = PrintLayout::parseSize(args.value(options[i]));
        if (!value)
            throw UsageError{QStringLiteral("%1 takes a number above 0, not \"%2\"")
                                 .arg(QLatin1String(options[i]),
                                      Console::printable(args.value(options[i]).left(40)))};
        job.size = PrintSize{kinds[i], *value};
    }
    if (given > 1)
        throw UsageError{QStringLiteral("give at most one of --width-mm, --height-mm and --ppi")};
    return job;
}

// On failure writePdf's error text becomes the failure line. On success the placement it filled in
// is described on one output line and Ok is returned.
int printPicture(const QImage& picture, const PrintJob& job, const QString& out, Console& console)
{
    // The resolution of the printers the print windows open by default.
    constexpr int kResolution = 1200;
    PrintLayout::Placement placement;
    QString error;
    if (!PrintLayout::writePdf(out, picture, job.page, job.size, kResolution, &placement, &error))
        return console.fail(error);
    console.out << PrintLayout::describe(placement) << '\n';
    return Ok;
}

namespace {

// A run of the macros window over the drawings of the folder DIR.
int runMacro(MacroMode which, const Arguments& args, Console& console)
{
    // positional[0] is indexed without a bounds check, so the verb relies on DIR always being
    // supplied.
    const QString folder = args.positional[0];
    if (!QFileInfo(folder).isDir())
        return console.fail(QStringLiteral("%1: no such folder").arg(Console::printable(folder)));

    MacroRunner::Setup setup;
    // The temporary folder is created for every mode but used only by Shape and Filters. It lives
    // until runMacro returns, so it exists for the whole run; QTemporaryDir removes it on
    // destruction.
    QTemporaryDir temp;
    if (which == MacroMode::Extract) {
        // An absent or empty --format means bmp. A name fromName does not know is a usage error,
        // thrown before any drawing is touched.
        const auto format = ExportSettings::fromName(
            args.value("--format").isEmpty() ? QStringLiteral("bmp") : args.value("--format"));
        if (!format) throw UsageError{QStringLiteral("--format: bmp, jpg or gif")};
        setup.export_.format = *format;
        // Arguments::integer supplies 75 when --quality is absent and bounds it to 1 to 100.
        setup.export_.quality = args.integer("--quality", 75, 1, 100);
        // A percentage other than 100 scales each preview, as the export
        // window does when its output size differs from the current size.
        const QString percent =
            args.has("--percent") ? args.value("--percent") : QStringLiteral("100");
        const auto hundredths = ExportSize::parseHundredths(percent);
        // A percentage is refused both when it does not parse and when it parses to less than 1
        // hundredth.
        if (!hundredths || *hundredths < 1)
            throw UsageError{QStringLiteral("--percent: \"%1\" is not a percentage above 0")
                                 .arg(Console::printable(percent))};
        // The raw percentage text is stored alongside the output size computed from it.
        setup.export_.percent = percent;
        // current is a fixed size, and output is derived from it by the parsed percentage, so the
        // pair carries the scale to the runner; no picture is measured here.
        setup.export_.current = QSize(10000, 10000);
        setup.export_.output = ExportSize::fromHundredths(setup.export_.current, *hundredths);
        // Only Extract uses a second positional. DEST must already be a folder; it is not created.
        setup.destination = args.positional[1];
        if (!QFileInfo(setup.destination).isDir())
            return console.fail(
                QStringLiteral("%1: no such folder").arg(Console::printable(setup.destination)));
    } else if (which == MacroMode::Shape) {
        // An empty --name value counts as missing. --shape only has to be present, because a bad
        // path fails at the load just below.
        if (!args.has("--shape") || args.value("--name").isEmpty())
            throw UsageError{QStringLiteral("macro shape needs --shape SHAPE.bmp and --name NAME")};
        const QImage bitmap = Pictures::load(args.value("--shape"));
        if (bitmap.isNull())
            return console.fail(QStringLiteral("%1: not a readable picture")
                                    .arg(Console::printable(args.value("--shape"))));
        // The canvas is built once from the loaded bitmap and shared by the job for every drawing.
        setup.shape = DrawingMacros::shapeCanvas(bitmap);
        setup.shapeName = args.value("--name");
    } else if (which == MacroMode::Filters) {
        if (!args.has("--settings"))
            throw UsageError{QStringLiteral("macro filters needs --settings FILE.fil")};
        // An unreadable settings file fails the verb before the run starts, so no drawing is
        // changed.
        const auto lines = TextFile::readLines(args.value("--settings"));
        if (!lines)
            return console.fail(QStringLiteral("%1: cannot be read")
                                    .arg(Console::printable(args.value("--settings"))));
        setup.filterSettings = *lines;
    }
    // A temporary folder that cannot be created fails only the Shape and Filters runs; previews,
    // clean and extract never check it.
    if (which == MacroMode::Shape || which == MacroMode::Filters) {
        if (!temp.isValid())
            return console.fail(
                QStringLiteral("cannot create a temporary folder in %1").arg(QDir::tempPath()));
        // Interruption is told the temporary folder for the duration of the run and is cleared
        // right after MacroRunner::run returns.
        Interruption::setTemporaryFolder(temp.path());
        // The runner receives the folder with a trailing '/', as a path prefix.
        setup.tempFolder = temp.path() + QLatin1Char('/');
        setup.programFolder = programFolderOf(args);
    }

    MacroRunner::Callbacks callbacks;
    // The callback prints each drawing's report line as soon as that drawing is done and flushes,
    // so progress shows during a long run. It captures console by reference, which holds because
    // run is called within this function.
    callbacks.after = [&](int i, int n, const QString& file, const MacroOutcome& outcome) {
        console.out << Console::printable(MacroRunner::reportLine(i, n, file, outcome)) << '\n';
        console.out.flush();
    };
    // drawingsIn lists the drawings of the folder, and jobFor builds the per-drawing job for the
    // mode from the setup filled above.
    const MacroRunner::Totals totals = MacroRunner::run(
        DrawingMacros::drawingsIn(folder), MacroRunner::jobFor(which, setup), callbacks);
    // The folder is cleared before the summary, while temp still exists; temp is removed when
    // runMacro returns.
    Interruption::setTemporaryFolder({});
    console.out << "processed " << totals.processed << ", skipped " << totals.skipped << ", failed "
                << totals.failed << '\n';
    // The summary is printed first. Then any failed drawing turns the result into a failure, while
    // skipped drawings do not.
    if (totals.failed > 0)
        return console.fail(QStringLiteral("%1 drawing(s) failed").arg(totals.failed));
    return Ok;
}

// previews, clean, extract, shape and filters differ only in the MacroMode they pass to runMacro.
int previews(const Arguments& args, Console& console)
{
    return runMacro(MacroMode::Previews, args, console);
}

int clean(const Arguments& args, Console& console)
{
    return runMacro(MacroMode::Clean, args, console);
}

int extract(const Arguments& args, Console& console)
{
    return runMacro(MacroMode::Extract, args, console);
}

int shape(const Arguments& args, Console& console)
{
    return runMacro(MacroMode::Shape, args, console);
}

int filters(const Arguments& args, Console& console)
{
    return runMacro(MacroMode::Filters, args, console);
}

// This option is shared by the shape and filters verbs, the two modes that set
// setup.programFolder.
const Option kMacroFolder = {"--program-folder", "DIR",
                             "The program folder holding the filter sources (default: the "
                             "working folder when it holds the program's data, else the user's "
                             "data folder)."};

} // namespace

// What every run prints, at the end of each row's help.
#define QIRO_MACRO_REPORT                                                                          \
    " Prints one line per drawing, \"(i/n) FILE: processed\", \"skipped (H x W)\" or "             \
    "\"failed: TEXT\", then \"processed P, skipped S, failed F\"; a failed drawing does not "      \
    "stop the run but makes the exit code 1."

// The macro's string literal is joined to each description by adjacent-literal concatenation, so
// every row's help ends with the same report text; the macro is undefined right after.
std::vector<Verb> macroVerbs()
{
    return {
        {"macro previews", "DIR",
         "Make the thumbnail of every drawing (.ptg) of the folder DIR again from its full "
         "preview, as the macros window does." QIRO_MACRO_REPORT,
         previews},
        {"macro clean", "DIR",
         "Remove the hidden images of every drawing (.ptg) of the folder DIR, as the macros "
         "window does." QIRO_MACRO_REPORT,
         clean},
        {"macro extract",
         "DIR DEST",
         "Write the full preview of every drawing (.ptg) of the folder DIR as DEST/NAMEap.bmp "
         "(.jpg, .gif), as the macros window does." QIRO_MACRO_REPORT,
         extract,
         {{"--format", "F", "bmp (default), jpg or gif."},
          {"--quality", "Q", "JPEG quality, 1 to 100 (default 75)."},
          {"--percent", "P", "Scale each preview to P percent (default 100)."}}},
        {"macro shape",
         "DIR",
         "Replace image 0 of every 840 x 1080 drawing (.ptg) of the folder DIR by --shape, as "
         "the macros window does." QIRO_MACRO_REPORT,
         shape,
         {{"--shape", "SHAPE.bmp",
           "The new shield shape (drawn at the top-left corner of an 840 x 1080 white bitmap; "
           "required)."},
          {"--name", "NAME", "The name image 0 takes (required)."},
          kMacroFolder}},
        {"macro filters",
         "DIR",
         "Give every 840 x 1080 drawing (.ptg) of the folder DIR the filter settings of "
         "--settings, as the macros window does." QIRO_MACRO_REPORT,
         filters,
         {{"--settings", "FILE.fil",
           "The filter settings, one filter a line as in a drawing's .fil member (required)."},
          kMacroFolder}},
    };
}

#undef QIRO_MACRO_REPORT

} // namespace qiro::cli
