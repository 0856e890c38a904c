// The retoucher's region tools run headless: "retouch fill" (the paint pot)
// and "retouch wand" (the magic wand), on the same region rule as keldoran.
#include "Verbs.h"

#include "Pictures.h"
#include "Region.h"
#include "SelectionMask.h"

#include <QFileInfo>

namespace qiro::cli {

namespace {

// The picture IN as the retoucher opens it; a null image after reporting
// why on the console.
QImage pictureOf(const QString& path, Console& console, int* code)
{
    // Any exit code comes from openToRetouch; both callers start code at Failed, so a null picture
    // still gives Failed if openToRetouch stores no other code.
    return openToRetouch(path, console, code);
}

// --at X,Y (required) inside the picture; --tolerance T (0 to 255) and
// --whole as the options window sets them.
struct RegionClick {
    QPoint at;
    // Read by Arguments::integer, so a value outside 0 to keldoran::kMaxTolerance throws
    // UsageError instead of being clamped; when the option is absent it stays 0, the exact colour.
    int tolerance = 0;
    bool whole = false;
};

// The verb name only labels the usage message, so both verbs share one parser.
RegionClick clickOf(const Arguments& args, const char* verb)
{
    // Checked before any file is opened, so a missing --at is a usage error (exit 2) and never a
    // failed read.
    if (!args.has("--at")) throw UsageError{QStringLiteral("%1 needs --at X,Y").arg(verb)};
    return {pointOf(args.value("--at")), args.integer("--tolerance", 0, 0, keldoran::kMaxTolerance),
            args.has("--whole")};
}

bool outside(const QImage& picture, QPoint at, Console& console, int* code)
{
    // QRect::contains takes the last column and row as width-1 and height-1: in a 100 x 50
    // picture, 99,49 is inside and 100,0 is outside.
    if (picture.rect().contains(at)) return false;
    *code = console.fail(QStringLiteral("--at %1,%2 is outside the picture (%3 x %4)")
                             .arg(at.x())
                             .arg(at.y())
                             .arg(picture.width())
                             .arg(picture.height()));
    // code already holds the exit code from console.fail, so the caller just returns it.
    return true;
}

int retouchFill(const Arguments& args, Console& console)
{
    // The click is parsed first, so command-line errors come before any picture is opened.
    const RegionClick click = clickOf(args, "retouch fill");
    if (!args.has("--colour"))
        throw UsageError{QStringLiteral("retouch fill needs --colour R,G,B")};
    const markers::Rgb colour = colourOf(args.value("--colour"));
    int code = Failed;
    QImage picture = pictureOf(args.positional.value(0), console, &code);
    // Short-circuit order matters: outside() reads the picture's rect, so it runs only on a
    // picture that loaded.
    if (picture.isNull() || outside(picture, click.at, console, &code)) return code;
    // With no --mask the selection stays default-constructed; per the verb's help, no selection
    // means the whole region is painted.
    keldoran::SelectionMask selection;
    if (args.has("--mask")) {
        QString error;
        // The mask is read at the picture's size; a null result means the read failed, and error
        // says why.
        selection = keldoran::SelectionMask::read(args.value("--mask"), picture.size(), &error);
        if (selection.isNull()) return console.fail(error);
    }
    // The region comes from the picture before it is painted, so the fill never sees its own
    // colour.
    const keldoran::SelectionMask region =
        keldoran::regionOf(picture, click.at, click.tolerance, click.whole);
    // qRgb gives an opaque colour from the three channels.
    keldoran::fillRegion(picture, region, qRgb(colour.r, colour.g, colour.b), selection);
    QString error;
    // Quality 100 matters only for formats that use it, such as JPEG.
    if (!Pictures::save(picture, args.positional.value(1), 100, &error)) return console.fail(error);
    return Ok;
}

int retouchWand(const Arguments& args, Console& console)
{
    const RegionClick click = clickOf(args, "retouch wand");
    int code = Failed;
    const QImage picture = pictureOf(args.positional.value(0), console, &code);
    if (picture.isNull() || outside(picture, click.at, console, &code)) return code;
    // The same region rule as the fill, but the picture is left unchanged, so it stays const.
    const keldoran::SelectionMask region =
        keldoran::regionOf(picture, click.at, click.tolerance, click.whole);
    QString error;
    if (!Pictures::save(region.image(), args.positional.value(1), 100, &error))
        return console.fail(error);
    // QRect's right() and bottom() are the last column and row held: a region over columns 3 to 7
    // prints 3 and 7.
    const QRect b = region.bounds();
    console.out << "selected " << region.count() << ' ' << b.left() << ' ' << b.top() << ' '
                << b.right() << ' ' << b.bottom() << '\n';
    return Ok;
}

} // namespace

// retouch fill, retouch wand.
std::vector<Verb> retouchToolVerbs()
{
    return {
        {"retouch fill",
         "IN OUT",
         "Fill the region of the pixel --at X,Y of the picture IN with --colour, as the "
         "retoucher's paint pot does, and write the result to OUT (its format from its "
         "extension; JPEG at quality 100). The region holds the pixels whose red, green and "
         "blue each lie within --tolerance of the clicked pixel's, grown through left, up, "
         "right and down neighbours, or anywhere in the picture with --whole. With --mask, "
         "only the region's pixels that are selected are painted; a mask without any white "
         "pixel is no selection, and the whole region is painted.",
         retouchFill,
         {{"--at", "X,Y", "The clicked pixel: column X, row Y."},
          {"--colour", "R,G,B", "The paint colour, each channel 0 to 255."},
          {"--tolerance", "T", "0 (the exact colour, default) to 255."},
          {"--whole", nullptr, "Take matching pixels anywhere in the picture."},
          {"--mask", "M",
           "The selection: a picture of IN's size whose white pixels are "
           "selected."}}},
        {"retouch wand",
         "IN OUTMASK",
         "Select the region of the pixel --at X,Y of the picture IN, as the retoucher's magic "
         "wand does (the same region as retouch fill), write it to OUTMASK as a picture of "
         "IN's size, white where selected and black elsewhere (use a lossless format such as "
         ".bmp or .png), and print \"selected COUNT X0 Y0 X1 Y1\": the number of selected "
         "pixels and the first and last column and row holding them.",
         retouchWand,
         {{"--at", "X,Y", "The clicked pixel: column X, row Y."},
          {"--tolerance", "T", "0 (the exact colour, default) to 255."},
          {"--whole", nullptr, "Take matching pixels anywhere in the picture."}}},
    };
}

} // namespace qiro::cli
