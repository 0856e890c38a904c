/*
 * Converts element pictures to and from the stored form. encode() counts colours, asks GifCodec
 * for a GIF, drops its six-byte signature and prepends the 33-byte header; decode() restores the
 * signature and decodes with GifCodec without reading the header. header() reads the fields back
 * for inspection, and placeholder() draws the crossed frame shown for elements that cannot be
 * read.
 */
#include "ElementImage.h"

#include "ArchiveBuilder.h"
#include "GifCodec.h"

#include <QPainter>
#include <QSet>

namespace qiro {

namespace {

// header() checks it with startsWith(); encode() copies its six characters into bytes 0..5.
const char kMark[] = "QIROEL";
const char kSignature[] = "GIF89a";
constexpr int kSignatureSize = 6;

void putLe16(QByteArray& out, int offset, int value)
{
    out[offset] = char(value & 0xff);
    out[offset + 1] = char((value >> 8) & 0xff);
}

int getLe16(const QByteArray& in, int offset)
{
    return quint8(in[offset]) | (quint8(in[offset + 1]) << 8);
}

int colourCount(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    // Alpha is masked off every pixel, so no pixel can equal this start value and the first pixel
    // is always inserted.
    QRgb last = 0xffffffff; // not a colour of the picture (alpha is masked)
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Element pictures are long runs of one colour.
            const QRgb p = row[x] & 0xffffff;
            // Skipping a pixel equal to its predecessor avoids hashing long runs; re-inserting a
            // colour seen earlier changes nothing.
            if (p == last) continue;
            last = p;
            colours.insert(p);
            // Stops at 257 distinct colours, since every count above 256 is rejected alike.
            if (colours.size() > 256) return int(colours.size());
        }
    }
    return int(colours.size());
}

} // namespace

QByteArray ElementImage::encode(const QImage& picture, const QString& code)
{
    if (picture.isNull()) return {};
    const int colours = colourCount(picture);
    if (colours > 256) return {};
    const QByteArray gif = GifCodec::encode(picture);
    // A result no longer than the signature has no body to store, so it is treated as a failure.
    if (gif.size() <= kSignatureSize) return {};
    const QByteArray body = gif.mid(kSignatureSize);
    // Zero-filled, which leaves bytes 22..32 zero.
    QByteArray out(kHeaderSize, '\0');
    for (int i = 0; i < 6; ++i)
        out[i] = kMark[i];
    out[6] = char(kVersion);
    putLe16(out, 7, picture.width());
    putLe16(out, 9, picture.height());
    putLe16(out, 11, colours);
    // The CRC covers the body only, not the header, and is stored little-endian in bytes 13..16.
    const quint32 crc = ArchiveBuilder::crc32(body.constData(), body.size());
    for (int i = 0; i < 4; ++i)
        out[13 + i] = char((crc >> (8 * i)) & 0xff);
    for (int i = 0; i < 5; ++i) {
        // A code shorter than five characters is padded with '?', non-ASCII characters become '?',
        // and a longer code is cut to five.
        const QChar c = i < code.size() ? code[i] : QLatin1Char('?');
        out[17 + i] = c.unicode() < 128 ? char(c.unicode()) : '?';
    }
    return out + body;
}

QImage ElementImage::decode(const QByteArray& stored)
{
    if (stored.size() <= kHeaderSize) return {};
    // The header is discarded unread; the GIF is rebuilt from the signature and the bytes after
    // byte 32.
    const QByteArray gif = QByteArray(kSignature, kSignatureSize) + stored.mid(kHeaderSize);
    const QImage picture = GifCodec::decode(gif);
    if (picture.isNull()) return {};
    return picture.format() == QImage::Format_BGR888
               ? picture
               : picture.convertToFormat(QImage::Format_BGR888);
}

std::optional<ElementImage::Header> ElementImage::header(const QByteArray& stored)
{
    // Only the length and the mark are checked; version, size, colours and CRC are returned as
    // stored, not compared with the body.
    if (stored.size() < kHeaderSize || !stored.startsWith(kMark)) return std::nullopt;
    Header h;
    h.version = quint8(stored[6]);
    h.width = getLe16(stored, 7);
    h.height = getLe16(stored, 9);
    h.colours = getLe16(stored, 11);
    for (int i = 0; i < 4; ++i)
        h.crc |= quint32(quint8(stored[13 + i])) << (8 * i);
    h.code = QString::fromLatin1(stored.constData() + 17, 5);
    return h;
}

QImage ElementImage::placeholder(QSize size)
{
    // expandedTo keeps each side at least 1, so an empty size gives a 1 x 1 picture.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_BGR888);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(QPen(QColor(128, 128, 128), 2));
    // Inset so that the two-pixel pen stays inside the picture edges.
    const QRect r = picture.rect().adjusted(1, 1, -2, -2);
    p.drawRect(r);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
    return picture;
}

} // namespace qiro
