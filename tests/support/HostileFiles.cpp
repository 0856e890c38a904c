/*
 * Builds malformed or stressful inputs in memory. ZIP archives are assembled field by field
 * through the little-endian writers put16 and put32. rawZip writes each member's local header and
 * data straight to the output, collects its central entry in a second buffer, then appends that
 * buffer and the end record. drawingMembers, findMember and setMember let a test start from a
 * valid drawing and swap single members before zipping, while the picture builders use Qt's
 * writers or plain bytes.
 */
#include "HostileFiles.h"

#include "Bitmap.h"
#include "Pictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <zlib.h>

namespace qiro::test {

namespace {

// Writes the low 16 bits of v, least significant byte first; higher bits are dropped, so 70000
// comes out as 4464.
void put16(QByteArray& out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

// Little-endian as well, low half first: 0x04034b50 becomes the bytes 50 4B 03 04.
void put32(QByteArray& out, quint32 v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

QByteArray rawDeflate(const QByteArray& data)
{
    z_stream z{};
    // Negative window bits make zlib emit a raw deflate stream with no zlib header or checksum,
    // the form a ZIP member holds.
    deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound leaves room for the whole output, so the single Z_FINISH call below finishes in
    // one pass and the buffer only needs truncating to total_out.
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

} // namespace

QByteArray rawZip(const std::vector<RawMember>& members)
{
    QByteArray out, central;
    for (const RawMember& m : members) {
        const QByteArray packed = m.deflate ? rawDeflate(m.data) : m.data;
        // The CRC is taken over the uncompressed data whatever size the headers declare.
        const quint32 crc = quint32(
            ::crc32(0, reinterpret_cast<const Bytef*>(m.data.constData()), uInt(m.data.size())));
        // A declaredSize of 0 or more replaces the real uncompressed size in both headers, so a
        // member can claim more or less than it holds.
        const quint32 size = quint32(m.declaredSize >= 0 ? m.declaredSize : m.data.size());
        // The local header's position, taken before it is written, is what the central entry
        // points back to.
        const quint32 offset = quint32(out.size());
        // One writer for both headers keeps their shared fields identical; the central form adds
        // the creator field before them and the comment, disk, attributes and local offset after
        // them.
        auto header = [&](QByteArray& h, bool isCentral) {
            put32(h, isCentral ? 0x02014b50 : 0x04034b50);
            if (isCentral) put16(h, 0x0314); // made by: Unix
            put16(h, 20);                    // version needed
            // Flags are copied as given, so bit 0 can mark as encrypted a member that is not.
            put16(h, m.flags);
            put16(h, m.deflate ? 8 : 0);
            put16(h, 0);    // time
            put16(h, 0x21); // date
            put32(h, crc);
            put32(h, quint32(packed.size()));
            put32(h, size);
            put16(h, quint32(m.name.size()));
            put16(h, 0); // extra
            if (isCentral) {
                put16(h, 0); // comment
                put16(h, 0); // disk
                put16(h, 0); // internal attributes
                put32(h, 0100644u << 16);
                put32(h, offset);
            }
            h.append(m.name);
        };
        header(out, false);
        out.append(packed);
        header(central, true);
    }
    const quint32 start = quint32(out.size());
    out.append(central);
    // End record: disk numbers, entry count on this disk and in total, central directory size and
    // start, empty comment.
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(members.size()));
    put16(out, quint32(members.size()));
    put32(out, quint32(central.size()));
    put32(out, start);
    put16(out, 0);
    return out;
}

QStringList descriptionLines()
{
    // Builds one line of 31 comma-separated values: 1, 0, then 29 times -1.
    QString list = QStringLiteral("1,0");
    for (int s = 1; s < 30; ++s)
        list += QStringLiteral(",-1");
    return {"0", "3", "4", "xine", "3", "4", "10", "10", "1", list, "D'azur plain"};
}

QByteArray descriptionBytes(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += l.toLatin1() + "\r\n";
    return out;
}

std::vector<RawMember> drawingMembers(const QString& base)
{
    const QByteArray b = base.toUtf8();
    const QImage colour = newBitmap(4, 3, 200, 30, 30);
    QImage map = newBitmap(4, 3, 100, 0, 0); // opacity 100 in the red bytes
    return {
        {b + ".fil", QByteArray()},
        {b + ".fge", QByteArray(" \xA4 \r\n")},
        {b + ".tmp", descriptionBytes(descriptionLines())},
        {b + "xcl.bmp", Pictures::encodeBmp(colour)},
        {b + "xT.bmp", Pictures::encodeBmp(map)},
        {b + "ap.bmp", Pictures::encodeBmp(colour)},
        {b + "ap.jpg", Pictures::encodeJpeg(colour, 75)},
    };
}

// Returns the first member of that name; the pointer is invalidated when the vector reallocates,
// as a push_back may make it do.
RawMember* findMember(std::vector<RawMember>& members, const QByteArray& name)
{
    for (RawMember& m : members)
        if (m.name == name) return &m;
    return nullptr;
}

void setMember(std::vector<RawMember>& members, const QByteArray& name, const QByteArray& data)
{
    // An existing member keeps its deflate, declaredSize and flags; only its data changes.
    if (RawMember* m = findMember(members, name))
        m->data = data;
    else
        members.push_back({name, data});
}

QByteArray progressiveJpeg(int w, int h, int scans)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar* row = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = uchar(x * 7);
            row[3 * x + 1] = uchar(y * 5);
            row[3 * x + 2] = uchar((x ^ y) * 3);
        }
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.setQuality(90);
    if (!writer.write(img)) return {};
    QByteArray data = buffer.data();
    // The last scan: from its start-of-scan marker to the end-of-image one.
    const qsizetype last = data.lastIndexOf("\xFF\xDA");
    const qsizetype end = data.lastIndexOf("\xFF\xD9");
    if (last < 0 || end < last) return {};
    const QByteArray scan = data.mid(last, end - last);
    // Scans already written are counted so only the missing ones are added: with 10 written and
    // scans at 50, 40 copies go in before the end marker; none when scans is 10 or less.
    const int have = int(data.count("\xFF\xDA"));
    QByteArray more;
    for (int i = have; i < scans; ++i)
        more += scan;
    data.insert(end, more);
    return data;
}

QByteArray hugeScreenGif(int w, int h)
{
    // Only the logical screen takes w and h, each cut to 16 bits; the image is 1 x 1 at the
    // origin, so the file's size does not depend on them.
    QByteArray gif("GIF89a");
    put16(gif, quint32(w));
    put16(gif, quint32(h));
    gif.append("\x80\x00\x00", 3); // a global palette of two colours
    gif.append("\x00\x00\x00\xff\xff\xff", 6);
    gif.append(',');
    put16(gif, 0);
    put16(gif, 0);
    put16(gif, 1);
    put16(gif, 1);
    gif.append("\x00\x02\x02\x44\x01\x00;", 7); // one pixel of LZW data
    return gif;
}

QByteArray damagedPicture(const char* format)
{
    QImage img(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.setPixel(x, y, qRgba(x * 4, y * 4, (x * y) & 0xFF, 200));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, format).write(img)) return {};
    // The damage starts a third of the way in: in a 3000-byte file, bytes 1000, 1002, 1004 and on
    // are inverted.
    QByteArray data = buffer.data();
    // Past the headers, every other byte flipped: the pixel data no longer
    // decodes, the header still announces a picture.
    for (qsizetype i = data.size() / 3; i < data.size(); i += 2)
        data[i] = char(~data[i]);
    return data;
}

} // namespace qiro::test
