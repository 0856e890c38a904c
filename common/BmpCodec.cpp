#include "BmpCodec.h"

#include <algorithm>

#include "Bitmap.h"

#include <cstring>

namespace qiro {

namespace {

constexpr qint64 kFileHeaderSize = 14;
constexpr qint64 kCoreHeaderSize = 12; // OS/2 BITMAPCOREHEADER: 16-bit sides
constexpr qint64 kInfoHeaderSize = 40; // BITMAPINFOHEADER and its V4/V5 extensions
constexpr quint32 kPlainRgb = 0;       // BI_RGB
constexpr quint32 kPixelsPerMetre = 2835;

quint16 u16(const uchar* p)
{
    return quint16(p[0] | (p[1] << 8));
}
quint32 u32(const uchar* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

void put16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}
void put32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// The fields of the headers that matter for reading, as found in the file.
struct Header {
    quint32 pixelOffset = 0;
    quint32 infoSize = 0;
    qint64 width = 0;
    qint64 height = 0; // negative: rows stored top-down
    quint16 bitCount = 0;
    quint32 compression = 0;
};

bool parseHeader(const QByteArray& data, Header& h)
{
    const qint64 size = data.size();
    if (size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M') return false;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    h.pixelOffset = u32(p + 10);
    h.infoSize = u32(p + 14);
    if (h.infoSize == kCoreHeaderSize) {
        if (size < kFileHeaderSize + kCoreHeaderSize) return false;
        h.width = u16(p + 18);
        h.height = u16(p + 20);
        h.bitCount = u16(p + 24);
        h.compression = kPlainRgb;
        return true;
    }
    if (h.infoSize < kInfoHeaderSize || kFileHeaderSize + qint64(h.infoSize) > size) return false;
    h.width = qint32(u32(p + 18));
    h.height = qint32(u32(p + 22));
    h.bitCount = u16(p + 28);
    h.compression = u32(p + 30);
    return true;
}

} // namespace

bool BmpCodec::hasSignature(const QByteArray& data)
{
    return data.size() >= 2 && data[0] == 'B' && data[1] == 'M';
}

bool BmpCodec::isPlausible(const QByteArray& data)
{
    Header h;
    if (!parseHeader(data, h) || h.infoSize > 124) return false;
    const qint64 rows = h.height < 0 ? -h.height : h.height;
    if (!sizeAcceptable(h.width, rows)) return false;
    constexpr quint32 kBitFields = 3;
    constexpr quint32 kRle8 = 1, kRle4 = 2;
    if (h.compression == kRle8 || h.compression == kRle4) {
        // A run of RLE data paints at most 255 pixels for its two bytes; the
        // pixels no code paints (after an end-of-line, a jump or the end of
        // the bitmap) are left undefined, which no writer uses to make a
        // large picture out of a few bytes. A small margin lets tiny blank
        // pictures through.
        const qint64 available = std::max<qint64>(0, qint64(data.size()) - h.pixelOffset);
        return h.width * rows <= available / 2 * 255 + 65536;
    }
    if (h.compression != kPlainRgb && h.compression != kBitFields) return true;
    if (h.bitCount == 0 || h.bitCount > 32) return false;
    const qint64 stride = ((h.width * h.bitCount + 31) / 32) * 4;
    const qint64 available = qint64(data.size()) - h.pixelOffset;
    return available >= stride * (rows - 1) + (h.width * h.bitCount + 7) / 8;
}

bool BmpCodec::isPlain24(const QByteArray& data)
{
    Header h;
    return parseHeader(data, h) && h.bitCount == 24 && h.compression == kPlainRgb;
}

std::optional<BmpCodec::Plain24Rows> BmpCodec::plain24Rows(const QByteArray& data, qint64 maxPixels)
{
    Header h;
    if (!parseHeader(data, h) || h.bitCount != 24 || h.compression != kPlainRgb) return {};
    Plain24Rows r;
    r.topDown = h.height < 0;
    r.width = h.width;
    r.rows = r.topDown ? -h.height : h.height;
    if (!sizeAcceptable(r.width, r.rows) || (maxPixels > 0 && r.width * r.rows > maxPixels))
        return {};
    // The pixels follow the headers; every row but the last must be complete
    // with its padding, the last one may lack its padding (some writers drop it).
    r.stride = (r.width * 3 + 3) & ~qint64(3);
    r.offset = h.pixelOffset;
    if (r.offset < kFileHeaderSize + qint64(h.infoSize) ||
        r.offset + r.stride * (r.rows - 1) + r.width * 3 > data.size())
        return {};
    return r;
}

QImage BmpCodec::decodePlain24(const QByteArray& data, qint64 maxPixels)
{
    const std::optional<Plain24Rows> r = plain24Rows(data, maxPixels);
    if (!r) return {};
    QImage img(int(r->width), int(r->rows), QImage::Format_BGR888);
    if (img.isNull()) return {};
    for (qint64 y = 0; y < r->rows; ++y) {
        // BMP stores blue, green, red: the byte order of Format_BGR888.
        std::memcpy(img.scanLine(int(y)), r->row(data, y), size_t(r->width * 3));
    }
    return img;
}

QByteArray BmpCodec::encode(const QImage& source)
{
    const QImage img = to24(source);
    if (img.isNull()) return {};
    const qint64 w = img.width();
    const qint64 rows = img.height();
    const qint64 stride = (w * 3 + 3) & ~qint64(3);
    const qint64 imageSize = stride * rows;
    const qint64 headers = kFileHeaderSize + kInfoHeaderSize;
    if (headers + imageSize > qint64(0xFFFFFFFFu)) return {};

    QByteArray out;
    out.reserve(qsizetype(headers + imageSize));
    out.append("BM", 2);
    put32(out, quint32(headers + imageSize));
    put32(out, 0); // two reserved words
    put32(out, quint32(headers));
    put32(out, quint32(kInfoHeaderSize));
    put32(out, quint32(w));
    put32(out, quint32(rows)); // positive: bottom-up
    put16(out, 1);             // planes
    put16(out, 24);
    put32(out, kPlainRgb);
    put32(out, quint32(imageSize));
    put32(out, kPixelsPerMetre);
    put32(out, kPixelsPerMetre);
    put32(out, 0); // colours used
    put32(out, 0); // important colours

    const char padding[3] = {0, 0, 0};
    const qsizetype padBytes = qsizetype(stride - w * 3);
    for (qint64 y = rows - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(img.constScanLine(int(y))), qsizetype(w * 3));
        out.append(padding, padBytes);
    }
    return out;
}

} // namespace qiro
