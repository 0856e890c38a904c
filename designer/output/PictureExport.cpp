#include "PictureExport.h"

#include "document/Compositor.h"
#include "document/ImageTransforms.h"

#include "Bitmap.h"
#include "LanguageTable.h"
#include "Pictures.h"
#include "SafeFile.h"

#include <QFileInfo>

#include <cstring>

namespace qiro {

QImage PictureExport::drawingPicture(Drawing& drawing, const DisplayOptions& options)
{
    Compositor().composeFullPreview(drawing, options, options.generalFilterOn, options.filters3D);
    return drawing.fullPreview.convertToFormat(QImage::Format_BGR888);
}

QImage PictureExport::imagePicture(const Insv& image, QColor transparent)
{
    QImage picture = image.colour.convertToFormat(QImage::Format_BGR888);
    if (picture.isNull()) return picture;
    picture.detach();
    paintTransparent(picture, image.opacity, transparent);
    return picture;
}

void PictureExport::paintTransparent(QImage& picture, const Trans& map, QColor colour)
{
    if (map.width() != picture.width() || map.height() != picture.height()) return;
    const uchar bgr[3] = {uchar(colour.blue()), uchar(colour.green()), uchar(colour.red())};
    for (int y = 0; y < picture.height(); ++y) {
        uchar* row = picture.scanLine(y);
        const quint8* m = map.row(y);
        for (int x = 0; x < picture.width(); ++x)
            if (m[x] == 0) std::memcpy(row + 3 * x, bgr, 3);
    }
}

QImage PictureExport::outputBitmap(const QImage& picture, QSize output)
{
    if (!sizeAcceptable(output.width(), output.height())) return {};
    if (output == picture.size()) return picture.convertToFormat(QImage::Format_BGR888).copy();
    return ImageTransforms::stretched(picture.convertToFormat(QImage::Format_BGR888),
                                      output.width(), output.height());
}

QString PictureExport::targetName(const QString& chosen, ExportFormat format)
{
    const QString ext = ExportSettings::extension(format);
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && name.mid(dot).compare(ext, Qt::CaseInsensitive) == 0) return chosen;
    const QString stem = dot > 0 ? chosen.left(chosen.size() - (name.size() - dot)) : chosen;
    return stem + ext;
}

QByteArray PictureExport::encode(const QImage& picture, ExportFormat format, int quality)
{
    switch (format) {
    case ExportFormat::Jpeg:
        return Pictures::encodeJpeg(picture, qBound(1, quality, 100));
    case ExportFormat::Gif:
        return Pictures::encodeGif(picture);
    case ExportFormat::Bmp:
        break;
    }
    return Pictures::encodeBmp(picture);
}

DocumentStatus PictureExport::write(const QImage& picture, const QString& path, ExportFormat format,
                                    int quality)
{
    const QByteArray bytes = encode(picture, format, quality);
    QString error;
    if (bytes.isEmpty())
        error = QStringLiteral("cannot encode the picture for %1").arg(path);
    else if (SafeFile::write(path, bytes, &error))
        return DocumentStatus::success();
    return DocumentStatus::failure(237, msg(237) + path, error);
}

} // namespace qiro
