#pragma once
// The pictures the export and print window works on, and their writing:
// the drawing composed with its filters (the full preview), or the
// selected image alone with its transparent pixels in a chosen colour;
// the output bitmap at the chosen size; BMP, JPEG, GIF and PNG files
// written through the safe writers (a failure leaves any old file whole).
// PNG keeps an alpha channel: the arms can be laid on any background.

#include "ExportSettings.h"

#include "compositing/DisplayOptions.h"
#include "document/DocumentStatus.h"
#include "document/Drawing.h"

#include <QColor>
#include <QImage>

namespace qiro {

class PictureExport {
public:
    // The drawing composed as the options say ("Appliquer le filtre" gives
    // the general filter, "filtres 3D" the filter results): W x H, 24-bit.
    static QImage drawingPicture(Drawing& drawing, const DisplayOptions& options);
    // A 24-bit copy of an image's colour bitmap, every pixel of opacity 0
    // painted in `transparent`.
    static QImage imagePicture(const ImageLayer& image, QColor transparent);
    // Paints the pixels of opacity 0 of picture (same size as the map).
    static void paintTransparent(QImage& picture, const OpacityMap& map, QColor colour);

    // The drawing's picture (W x H) with its surround transparent, as a
    // 32-bit picture with alpha: the opaque white pixels of image 0 that
    // can be reached from the picture's edge without crossing a pixel of
    // another colour (the shield's outline), where nothing else was drawn
    // over them. The outline's anti-aliased rim next to that surround
    // keeps part of its opacity (its whiteness becomes transparency), so
    // that it lies smoothly on any background.
    static QImage drawingWithAlpha(const Drawing& drawing, const QImage& picture);
    // A 32-bit copy of an image with its pixels of opacity 0 transparent.
    static QImage imageWithAlpha(const QImage& colour, const OpacityMap& map);
    // A picture with alpha laid on an opaque colour (24-bit).
    static QImage flattened(const QImage& picture, QColor background);

    // The picture at the output size: an unscaled copy when the sizes are
    // equal, else stretched by dropping or repeating pixels. Null when the
    // size is not acceptable.
    static QImage outputBitmap(const QImage& picture, QSize output);
    // The same for a picture with alpha: the pixels dropped or repeated
    // alike, the result 32-bit with its alpha.
    static QImage outputBitmapWithAlpha(const QImage& picture, QSize output);

    // The name a file is written under: the chosen name with its extension
    // replaced by the format's when it differs (compared without regard to
    // case); a name without extension gets it.
    static QString targetName(const QString& chosen, ExportFormat format);

    // The file's bytes in the format (JPEG at quality 1..100; PNG with the
    // picture's alpha when it has one); empty on failure.
    static QByteArray encode(const QImage& picture, ExportFormat format, int quality);
    // Writes picture to path in the format. Failure: message 237 followed
    // by the path, the cause in detail.
    static DocumentStatus write(const QImage& picture, const QString& path, ExportFormat format,
                                int quality);
};

} // namespace qiro
