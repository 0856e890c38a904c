#pragma once
// Picture files: 24-bit BMP by our own code, JPEG through libjpeg, GIF through
// giflib, everything else through QImageReader. Every reader treats its input
// as hostile: a bad file gives a null image, never a crash, and no size beyond
// the caps of Bitmap.h is ever allocated.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include "Truncation.h"

namespace qiro {

class Pictures {
public:
    // BMP: reading accepts 24-bit files (bottom-up or top-down) by our own code
    // and any other BMP through Qt; writing always gives a 24-bit bottom-up
    // file with rows padded to 4 bytes.
    static QImage readBmp(const QString& path);
    static QImage decodeBmp(const QByteArray& data);
    static bool writeBmp(const QImage& img, const QString& path, QString* error = nullptr);
    static QByteArray encodeBmp(const QImage& img);

    // JPEG at a quality of 0..100.
    static QImage readJpeg(const QString& path);
    static QImage decodeJpeg(const QByteArray& data);
    static bool writeJpeg(const QImage& img, const QString& path, int quality,
                          QString* error = nullptr);
    static QByteArray encodeJpeg(const QImage& img, int quality);

    // GIF: the first frame; writing quantises to a 256-colour palette.
    static QImage readGif(const QString& path);
    static QImage decodeGif(const QByteArray& data);
    static bool writeGif(const QImage& img, const QString& path, QString* error = nullptr);
    static QByteArray encodeGif(const QImage& img);

    // The picture loader: any supported file to a 24-bit bitmap
    // (Format_BGR888), or a null image. The format is found from the content,
    // not from the extension (which only helps formats without a signature,
    // such as Targa). Alpha is dropped and the colour channels kept as stored,
    // never composed over a background; orientation tags are not applied.
    // A JPEG or GIF file cut short is refused, as is a BMP one: a picture
    // that is data (an element, a tincture, a motif) is whole or absent.
    static QImage load(const QString& path);
    // The same for a picture a user opens to retouch: a JPEG or GIF file cut
    // short gives its rows decoded from real data, and *truncation tells how
    // many of how many (not happened() for a whole file).
    static QImage loadTruncatable(const QString& path, Truncation* truncation);
    // maxPixels above 0 lowers the pixel cap (checked before decoding), for
    // pictures that are small by nature such as a drawing's thumbnail.
    static QImage loadFromData(const QByteArray& data, qint64 maxPixels = 0);

    // Writes by the extension of path (.bmp, .jpg/.jpeg, .gif, else Qt's
    // writer of that format). Every writer goes through SafeFile: on failure
    // the old file stays whole and error says why ("cannot write PATH: …").
    static bool save(const QImage& img, const QString& path, int jpegQuality = 75,
                     QString* error = nullptr);

    // Masks ("*.bmp", …) of every format the loader reads, as used in file
    // dialogs and in the image-file extension list.
    static QStringList readableMasks();
    // The image-file extension list: masks separated by ";" ("*.bmp;*.jpg"),
    // each without its first character (".bmp", ".jpg"), in lower case.
    static QStringList extensionsFromMasks(const QString& masks);
};

} // namespace qiro
