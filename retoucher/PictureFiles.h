#pragma once
// Reading and writing the retoucher's pictures: any format the picture loader
// reads; BMP (24-bit), JPEG (with a quality) and GIF written through the
// shared writers, which write a temporary file renamed over the old one, so
// a failed save leaves the old file whole.

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "Truncation.h"

namespace keldoran {

class PictureFiles {
public:
    enum class Format { Bmp, Jpeg, Gif };

    // The picture of a file as a 24-bit bitmap; null when it cannot be read
    // or is larger than the caps. A JPEG or GIF file cut short opens with the
    // rows its data holds; *truncation (when given) tells how many of how
    // many, for the notice the user must see.
    static QImage open(const QString& path, qiro::Truncation* truncation = nullptr);

    // "Enregistrer (bmp, jpg)": the format of the file's extension (lower
    // case ".bmp" or ".jpg"), or nothing when it has another.
    static std::optional<Format> quickFormat(const QString& path);
    // The extension written for a format (".bmp", ".jpg", ".gif").
    static QString extension(Format format);

    // Writes the picture in the format; JPEG at quality (0 … 100). False with
    // error set on failure.
    static bool save(const QImage& image, const QString& path, Format format, int quality = 100,
                     QString* error = nullptr);
    // The picture at the new size: the same picture when the size is
    // unchanged, otherwise stretched; null when the size is beyond the caps.
    static QImage resized(const QImage& image, QSize size);

    // The new size for a percentage of the current size, typed as digits with
    // at most one "." ("50", "12.5"): each side trunc(side × percent / 100),
    // computed exactly; nothing when the text is no such number, or a side
    // would be 0 or beyond the caps.
    static std::optional<QSize> sizeForPercentage(QSize current, const QString& percent);

    // A file name typed by the user is refused when it holds "/", "\",
    // control characters or begins with ".".
    static bool acceptableName(const QString& name);
};

} // namespace keldoran
