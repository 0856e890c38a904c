// The retoucher's verbs ("retouch ACTION"): the picture work of keldoran,
// run headless on keldoran_core.
#include "Verbs.h"

#include "Pictures.h"

#include <QFileInfo>
#include <QImageReader>

namespace qiro::cli {

int describePicture(const Arguments& args, Console& console)
{
    const QString path = args.positional.value(0);
    if (!QFileInfo(path).isFile()) return console.fail(QStringLiteral("%1: no such file").arg(path));
    const QImage picture = Pictures::load(path);
    if (picture.isNull())
        return console.fail(QStringLiteral("%1: not a picture this program reads").arg(path));
    console.out << "size " << picture.width() << " x " << picture.height() << '\n';
    console.out << "format " << QImageReader::imageFormat(path) << '\n';
    return Ok;
}

} // namespace qiro::cli
