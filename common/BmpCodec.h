#pragma once
// Our own reader and writer of uncompressed 24-bit BMP files. Every other BMP
// (1, 4, 8, 16 or 32 bits, RLE, bit fields) is left to the general loader.

#include <QByteArray>
#include <QImage>
#include <optional>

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
    // Where the pixels of a plain 24-bit BMP lie in its bytes, for readers
    // that take what they need from the rows without building the picture.
    struct Plain24Rows {
        qint64 width = 0;
        qint64 rows = 0;
        qint64 stride = 0; // bytes from one stored row to the next
        qint64 offset = 0; // of the first stored row
        bool topDown = false;
        // The blue, green, red bytes of picture row y (0 at the top).
        const uchar* row(const QByteArray& data, qint64 y) const
        {
            return reinterpret_cast<const uchar*>(data.constData()) + offset +
                   (topDown ? y : rows - 1 - y) * stride;
        }
    };
    // The rows of data when decodePlain24() would read it (the same checks,
    // the same caps); nothing when it would give a null image.
    static std::optional<Plain24Rows> plain24Rows(const QByteArray& data, qint64 maxPixels = 0);
    // A 24-bit bottom-up file with a BITMAPINFOHEADER, rows padded to 4 bytes,
    // 2835 pixels per metre (72 dpi); empty for a null image.
    static QByteArray encode(const QImage& img);
};

} // namespace qiro
