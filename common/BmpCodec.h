#pragma once
// Our own reader and writer of uncompressed 24-bit BMP files. Every other BMP
// (1, 4, 8, 16 or 32 bits, RLE, bit fields) is left to the general loader.

#include <QByteArray>
#include <QImage>

namespace qiro {

class BmpCodec {
public:
    // True when data starts like a BMP file ("BM").
    static bool hasSignature(const QByteArray& data);
    // True when data is a BMP whose header announces 24 bits per pixel
    // without compression, the only kind decodePlain24() reads.
    static bool isPlain24(const QByteArray& data);
    // True when the headers of a BMP file can be those of a picture: a
    // known header size, sides within the caps and, for uncompressed pixels
    // (BI_RGB, BI_BITFIELDS), a file long enough for the rows it announces
    // (the last one may lack its padding); for RLE pixels, data enough to
    // paint the picture in runs of 255 pixels. The general loader reads no BMP
    // that fails this, so a few bytes never cost a picture at the caps.
    static bool isPlausible(const QByteArray& data);
    // The picture of a plain 24-bit BMP as a Format_BGR888 image; a null image
    // when a header field disagrees with the file (offsets and rows beyond its
    // end, bad sizes) or the size exceeds the caps of Bitmap.h. Nothing is
    // allocated before the headers were checked against the file size.
    // A maxPixels above 0 lowers the pixel cap.
    static QImage decodePlain24(const QByteArray& data, qint64 maxPixels = 0);
    // A 24-bit bottom-up file with a BITMAPINFOHEADER, rows padded to 4 bytes,
    // 2835 pixels per metre (72 dpi); empty for a null image.
    static QByteArray encode(const QImage& img);
};

} // namespace qiro
