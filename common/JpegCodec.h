#pragma once
// JPEG reading and writing through libjpeg.

#include <QByteArray>
#include <QImage>

namespace qiro {

class JpegCodec {
public:
    // True when data starts with a JPEG start-of-image marker (FF D8 FF).
    static bool hasSignature(const QByteArray& data);
    // The picture as a Format_BGR888 image, or a null image. Grayscale, RGB,
    // YCbCr, CMYK and YCCK files are read; the size is checked against the caps
    // of Bitmap.h before anything is allocated for the pixels; so are the
    // scans of a progressive file (at most 64, and at most 16 passes over
    // the largest picture accepted, scans times pixels). A file cut short
    // gives what libjpeg could decode (the rest grey), as libjpeg itself does.
    // A maxPixels above 0 lowers the pixel cap.
    static QImage decode(const QByteArray& data, qint64 maxPixels = 0);
    // A baseline YCbCr 4:2:0 file at quality 0..100 (clamped); empty for a
    // null image or a failure.
    static QByteArray encode(const QImage& img, int quality);
};

} // namespace qiro
