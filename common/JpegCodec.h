#pragma once
// JPEG reading and writing through libjpeg.

#include <QByteArray>
#include <QImage>

#include "Truncation.h"

namespace qiro {

class JpegCodec {
public:
    // True when data starts with a JPEG start-of-image marker (FF D8 FF).
    static bool hasSignature(const QByteArray& data);
    // The picture as a Format_BGR888 image, or a null image. Grayscale, RGB,
    // YCbCr, CMYK and YCCK files are read; the size is checked against the caps
    // of Bitmap.h before anything is allocated for the pixels; so are the
    // scans of a progressive file (at most 64, and at most 16 passes over
    // the largest picture accepted, scans times pixels). A maxPixels above 0
    // lowers the pixel cap.
    // A file cut short (its entropy-coded data ends before the last block, or
    // a progressive file lost its last scans) gives a null image, without
    // truncation; with it, the rows decoded from real data (none for a
    // progressive file, whose rows are all partial), and *truncation says
    // how many of how many. A file whose size cannot hold the rows its frame
    // announces costs no more than the rows it can hold.
    static QImage decode(const QByteArray& data, qint64 maxPixels = 0,
                         Truncation* truncation = nullptr);
    // A baseline YCbCr 4:2:0 file at quality 0..100 (clamped); empty for a
    // null image or a failure.
    static QByteArray encode(const QImage& img, int quality);
};

} // namespace qiro
