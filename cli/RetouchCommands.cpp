// The retoucher's verbs ("retouch ACTION"): the picture work of keldoran,
// run headless on keldoran_core.
#include "Verbs.h"

#include "Pictures.h"

#include <QFileInfo>
#include <QImageReader>

namespace qiro::cli {

// On failure it returns a null image and writes the failure result to *code; on success *code is
// left untouched, so callers must initialise it. A truncated picture still loads: one line gives
// the whole rows and the announced rows, and the picture is returned.
QImage openToRetouch(const QString& path, Console& console, int* code)
{
    if (!QFileInfo(path).isFile()) {
        *code = console.fail(QStringLiteral("%1: no such file").arg(path));
        return {};
    }
    Truncation truncation;
    QImage picture = Pictures::loadTruncatable(path, &truncation);
    if (picture.isNull()) {
        *code = console.fail(QStringLiteral("%1: not a picture this program reads").arg(path));
        return {};
    }
    if (truncation.happened())
        console.out << QStringLiteral("picture truncated: rows 1\u2013%1 of %2")
                           .arg(truncation.rowsWhole)
                           .arg(truncation.rowsAnnounced)
                    << '\n';
    return picture;
}

namespace {

int describePicture(const Arguments& args, Console& console)
{
    const QString path = args.positional.value(0);
    int code = Ok;
    const QImage picture = openToRetouch(path, console, &code);
    if (picture.isNull()) return code;
    console.out << "size " << picture.width() << " x " << picture.height() << '\n';
    // The format comes from QImageReader on the file's content, not from its extension.
    console.out << "format " << QImageReader::imageFormat(path) << '\n';
    return Ok;
}

} // namespace

// retouch info.
std::vector<Verb> retouchVerbs()
{
    return {
        {"retouch info", "IN",
         "Print the size (\"size W x H\") and the format (\"format NAME\", from the content) "
         "of the picture IN, as the retoucher opens it.",
         describePicture},
    };
}

} // namespace qiro::cli
