/*
 * Wraps the shared picture code for the retoucher. Opening goes through the loader that accepts
 * truncated files. Saving sends each Format to its own writer. Resizing and percentage parsing
 * both check the size against qiro::sizeAcceptable before returning a picture or a size. The
 * functions keep no state, so they can be called in any order.
 */
#include "PictureFiles.h"

#include "Bitmap.h"
#include "Pictures.h"

#include <QFileInfo>

namespace keldoran {

QImage PictureFiles::open(const QString& path, qiro::Truncation* truncation)
{
    // The loader is always given somewhere to report truncation, so callers that pass nullptr
    // share the same code path.
    qiro::Truncation ignored;
    return qiro::Pictures::loadTruncatable(path, truncation ? truncation : &ignored);
}

std::optional<PictureFiles::Format> PictureFiles::quickFormat(const QString& path)
{
    // The suffix is lower-cased, so "PHOTO.JPG" gives Jpeg; ".jpeg" and every other suffix give
    // nothing.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp")) return Format::Bmp;
    if (suffix == QLatin1String("jpg")) return Format::Jpeg;
    return std::nullopt;
}

QString PictureFiles::extension(Format format)
{
    switch (format) {
    case Format::Bmp:
        return QStringLiteral(".bmp");
    case Format::Jpeg:
        return QStringLiteral(".jpg");
    case Format::Gif:
        return QStringLiteral(".gif");
    }
    // Reached only for a value outside the enum, which gives an empty extension.
    return {};
}

bool PictureFiles::save(const QImage& image, const QString& path, Format format, int quality,
                        QString* error)
{
    if (image.isNull()) {
        if (error) *error = QStringLiteral("no picture to write");
        return false;
    }
    switch (format) {
    case Format::Bmp:
        return qiro::Pictures::writeBmp(image, path, error);
    case Format::Jpeg:
        // The quality is clamped before writing, so 150 is written as 100 and -5 as 0.
        return qiro::Pictures::writeJpeg(image, path, qBound(0, quality, 100), error);
    case Format::Gif:
        return qiro::Pictures::writeGif(image, path, error);
    }
    return false;
}

QImage PictureFiles::resized(const QImage& image, QSize size)
{
    // The caps are checked first, so an oversized target returns null without scaling anything.
    if (image.isNull() || !qiro::sizeAcceptable(size.width(), size.height())) return {};
    // QImage is implicitly shared, so the unchanged case costs no pixel copy.
    if (size == image.size()) return image;
    return qiro::to24(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

std::optional<QSize> PictureFiles::sizeForPercentage(QSize current, const QString& percent)
{
    // percent = digits / 10^decimals, in integers.
    qint64 digits = 0, scale = 1;
    bool point = false, any = false;
    for (const QChar c : percent) {
        if (c == QLatin1Char('.')) {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        // The second test rejects non-ASCII digits that isDigit() accepts.
        if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
        any = true;
        // Beyond these, no side would stay within the caps anyway.
        if (digits > 100000000 || scale > 100000000) return std::nullopt;
        digits = digits * 10 + (c.unicode() - '0');
        if (point) scale *= 10;
    }
    if (!any) return std::nullopt;
    // For example, 200×100 at "12.5" gives digits 125 and scale 10, so w = 200·125/1000 = 25 and h
    // = 100·125/1000 = 12 (12.5 truncated).
    const qint64 w = qint64(current.width()) * digits / (scale * 100);
    const qint64 h = qint64(current.height()) * digits / (scale * 100);
    if (!qiro::sizeAcceptable(w, h)) return std::nullopt;
    return QSize(int(w), int(h));
}

bool PictureFiles::acceptableName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace keldoran
