#include "Pictures.h"

#include "Bitmap.h"
#include "BmpCodec.h"
#include "GifCodec.h"
#include "JpegCodec.h"
#include "SafeFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <QImageWriter>
#include <array>

#include <algorithm>

namespace qiro {

namespace {

// Files read whole into memory (BMP, JPEG, GIF) are refused beyond this size:
// a 24-bit BMP at the pixel cap with its row padding and headers stays well
// below it.
constexpr qint64 kMaxFileBytes = 4 * kMaxPixels + (1 << 20);

// Qt's own allocation guard (process-wide) must let through every picture the
// caps accept, in its widest decoded format (16 bits per channel with alpha,
// 8 bytes a pixel). The size announced by the reader is checked against the
// caps before reading; this limit only stops formats that announce no size.
constexpr int kQtAllocationLimitMb = int(kMaxPixels * 8 / (1024 * 1024));

enum class Kind { Bmp, Jpeg, Gif, Other };

Kind kindOf(const QByteArray& head)
{
    if (BmpCodec::hasSignature(head)) return Kind::Bmp;
    if (JpegCodec::hasSignature(head)) return Kind::Jpeg;
    if (GifCodec::hasSignature(head)) return Kind::Gif;
    return Kind::Other;
}

// The whole content of path, or nothing when it cannot be read or is larger
// than kMaxFileBytes (checked while reading, so pipes and growing files are
// bounded too).
bool readCapped(const QString& path, QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // In pieces, into the data itself: its size is known up front only for
    // a plain file, and may still change while it is read.
    constexpr qint64 kChunk = 1 << 20;
    qint64 expected = kChunk;
    if (!file.isSequential()) {
        if (file.size() > kMaxFileBytes) return false;
        expected = file.size() + 1;
    }
    qsizetype size = 0;
    data.resize(qsizetype(std::min(expected, kMaxFileBytes + 1)));
    for (;;) {
        if (size == data.size()) {
            if (size > kMaxFileBytes) return false;
            data.resize(qsizetype(std::min<qint64>(size + kChunk, kMaxFileBytes + 1)));
        }
        const qint64 n = file.read(data.data() + size, data.size() - size);
        if (n < 0) return false;
        if (n == 0) break;
        size += qsizetype(n);
    }
    if (size > kMaxFileBytes) return false;
    data.truncate(size);
    return file.error() == QFileDevice::NoError;
}

bool commit(const QString& path, const QByteArray& bytes, QString* error)
{
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("cannot write %1: the picture cannot be encoded").arg(path);
        return false;
    }
    return SafeFile::write(path, bytes, error);
}

// A picture from Qt as a 24-bit bitmap. Alpha is dropped, the colour channels
// are kept as they are (not composed over any background): a picture with
// transparent parts shows whatever colours its file holds there.
QImage toBitmap(const QImage& img)
{
    if (img.isNull() || !sizeAcceptable(img.width(), img.height())) return {};
    return to24(img);
}

// The formats read through Qt's readers, beside our own BMP, JPEG and GIF.
// The list is fixed, so that the loader reads the same formats whatever other
// plugins a machine holds (a vector or document format has no size of its
// own to become a bitmap); the image-file masks of the language table list
// exactly these.
constexpr std::array<const char*, 14> kQtFormats = {"png", "tif", "tiff", "tga", "webp",
                                                    "ico", "cur", "icns", "pbm", "pgm",
                                                    "ppm", "xbm", "xpm",  "wbmp"};

bool isQtFormat(const QByteArray& format)
{
    for (const char* f : kQtFormats)
        if (format == f) return true;
    return false;
}

// One attempt of QImageReader on dev with the given format ("" lets the
// reader find it from the content). The announced size is checked against the
// caps before anything is decoded.
QImage readWithQtAs(QIODevice& dev, const QByteArray& format, qint64 maxPixels = 0)
{
    static const bool limitSet = [] {
        if (QImageReader::allocationLimit() < kQtAllocationLimitMb)
            QImageReader::setAllocationLimit(kQtAllocationLimitMb);
        return true;
    }();
    Q_UNUSED(limitSet);

    QImageReader reader(&dev, format);
    // Our JPEG reader ignores orientation tags; the other formats do the same
    // so that a picture reads the same whoever decodes it.
    reader.setAutoTransform(false);
    if (!reader.canRead()) return {};
    const QByteArray found = reader.format().toLower();
    if (!isQtFormat(found) && !(format == "bmp" && found == "bmp")) return {};
    const QSize size = reader.size();
    if (size.isValid() && (!sizeAcceptable(size.width(), size.height()) ||
                           (maxPixels > 0 && qint64(size.width()) * size.height() > maxPixels)))
        return {};
    // Under a lower cap, a format that announces no size is refused: its
    // size cannot be checked before decoding.
    if (!size.isValid() && maxPixels > 0) return {};
    QImage img;
    if (!reader.read(&img)) return {};
    return toBitmap(img);
}

// Qt's readers: by content first, then, for formats without a signature
// (Targa, WBMP), by the format the file name suggests.
QImage readWithQt(QIODevice& dev, const QByteArray& suffix, qint64 maxPixels = 0)
{
    QImage img = readWithQtAs(dev, QByteArray(), maxPixels);
    if (img.isNull() && isQtFormat(suffix) && dev.seek(0))
        img = readWithQtAs(dev, suffix, maxPixels);
    return img;
}

QImage decodeBmpWithin(const QByteArray& data, qint64 maxPixels)
{
    if (BmpCodec::isPlain24(data)) return BmpCodec::decodePlain24(data, maxPixels);
    if (!BmpCodec::isPlausible(data)) return {};
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    return readWithQtAs(buffer, "bmp", maxPixels);
}

QImage decodeOwn(Kind kind, const QByteArray& data, qint64 maxPixels = 0,
                 Truncation* truncation = nullptr)
{
    switch (kind) {
    case Kind::Bmp:
        return decodeBmpWithin(data, maxPixels);
    case Kind::Jpeg:
        return JpegCodec::decode(data, maxPixels, truncation);
    case Kind::Gif:
        return GifCodec::decode(data, maxPixels, truncation);
    case Kind::Other:
        break;
    }
    return {};
}

QByteArray lowerSuffix(const QString& path)
{
    return QFileInfo(path).suffix().toLower().toLatin1();
}

} // namespace

// ---- BMP -----------------------------------------------------------------

QImage Pictures::decodeBmp(const QByteArray& data)
{
    return decodeBmpWithin(data, 0);
}

QImage Pictures::readBmp(const QString& path)
{
    QByteArray data;
    return readCapped(path, data) ? decodeBmp(data) : QImage();
}

QByteArray Pictures::encodeBmp(const QImage& img)
{
    return BmpCodec::encode(img);
}

bool Pictures::writeBmp(const QImage& img, const QString& path, QString* error)
{
    return commit(path, encodeBmp(img), error);
}

// ---- JPEG ----------------------------------------------------------------

QImage Pictures::decodeJpeg(const QByteArray& data)
{
    return JpegCodec::decode(data);
}

QImage Pictures::readJpeg(const QString& path)
{
    QByteArray data;
    return readCapped(path, data) ? decodeJpeg(data) : QImage();
}

QByteArray Pictures::encodeJpeg(const QImage& img, int quality)
{
    return JpegCodec::encode(img, quality);
}

bool Pictures::writeJpeg(const QImage& img, const QString& path, int quality, QString* error)
{
    return commit(path, encodeJpeg(img, quality), error);
}

// ---- GIF -----------------------------------------------------------------

QImage Pictures::decodeGif(const QByteArray& data)
{
    return GifCodec::decode(data);
}

QImage Pictures::readGif(const QString& path)
{
    QByteArray data;
    return readCapped(path, data) ? decodeGif(data) : QImage();
}

QByteArray Pictures::encodeGif(const QImage& img)
{
    return GifCodec::encode(img);
}

bool Pictures::writeGif(const QImage& img, const QString& path, QString* error)
{
    return commit(path, encodeGif(img), error);
}

// ---- Loader ----------------------------------------------------------------

QImage Pictures::load(const QString& path)
{
    return loadTruncatable(path, nullptr);
}

QImage Pictures::loadTruncatable(const QString& path, Truncation* truncation)
{
    if (truncation) *truncation = {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const Kind kind = kindOf(file.peek(8));
    if (kind != Kind::Other) {
        file.close();
        QByteArray data;
        return readCapped(path, data) ? decodeOwn(kind, data, 0, truncation) : QImage();
    }
    return readWithQt(file, lowerSuffix(path));
}

QImage Pictures::loadFromData(const QByteArray& data, qint64 maxPixels)
{
    const Kind kind = kindOf(data);
    if (kind != Kind::Other) return decodeOwn(kind, data, maxPixels);
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    return readWithQt(buffer, QByteArray(), maxPixels);
}

bool Pictures::save(const QImage& img, const QString& path, int jpegQuality, QString* error)
{
    auto refuse = [&](const QString& why) {
        if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, why);
        return false;
    };
    if (img.isNull()) return refuse(QStringLiteral("there is no picture"));
    const QByteArray suffix = lowerSuffix(path);
    if (suffix == "bmp") return writeBmp(img, path, error);
    if (suffix == "jpg" || suffix == "jpeg") return writeJpeg(img, path, jpegQuality, error);
    if (suffix == "gif") return writeGif(img, path, error);
    if (suffix.isEmpty() || !QImageWriter::supportedImageFormats().contains(suffix))
        return refuse(QStringLiteral("no picture format for the extension \"%1\"")
                          .arg(QString::fromLatin1(suffix)));
    // Qt's writer fills memory; the file is written like every other one.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, suffix);
    if (!writer.write(img)) return refuse(writer.errorString());
    return commit(path, buffer.data(), error);
}

QStringList Pictures::readableMasks()
{
    QStringList masks{"*.bmp", "*.jpg", "*.jpeg", "*.gif"};
    const QList<QByteArray> installed = QImageReader::supportedImageFormats();
    for (const char* format : kQtFormats)
        if (installed.contains(QByteArray(format)))
            masks << QStringLiteral("*.") + QLatin1String(format);
    return masks;
}

QStringList Pictures::extensionsFromMasks(const QString& masks)
{
    QStringList extensions;
    for (const QString& mask : masks.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        extensions << mask.mid(1).trimmed().toLower();
    return extensions;
}

} // namespace qiro
