/*
 * Makes the pictures that the export and print window shows, prints and writes. A picture is made
 * by drawingPicture() or imagePicture(). It is optionally turned into an alpha version by
 * drawingWithAlpha() or imageWithAlpha(), resized by outputBitmap() or outputBitmapWithAlpha(),
 * then turned into bytes by encode() and saved by write(). 24-bit BGR888 is the working format,
 * and ARGB32 is the format that carries alpha.
 */
#include "PictureExport.h"

#include "compositing/Compositor.h"
#include "compositing/ImageTransforms.h"

#include "Bitmap.h"
#include "LanguageTable.h"
#include "Pictures.h"
#include "SafeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

namespace qiro {

QImage PictureExport::drawingPicture(Drawing& drawing, const DisplayOptions& options)
{
    // Composes into drawing.fullPreview and then reads it back, so the drawing's stored full
    // preview is replaced as a side effect.
    Compositor().composeFullPreview(drawing, options, options.generalFilterOn, options.filters3D);
    return drawing.fullPreview.convertToFormat(QImage::Format_BGR888);
}

QImage PictureExport::imagePicture(const ImageLayer& image, QColor transparent)
{
    QImage picture = image.colour.convertToFormat(QImage::Format_BGR888);
    if (picture.isNull()) return picture;
    // convertToFormat may hand back data shared with image.colour when the format already matches.
    // Detaching first keeps the painting off the layer's own bitmap.
    picture.detach();
    paintTransparent(picture, image.opacity, transparent);
    return picture;
}

void PictureExport::paintTransparent(QImage& picture, const OpacityMap& map, QColor colour)
{
    // When the map and picture sizes differ, nothing is painted and the picture keeps its colours.
    if (map.width() != picture.width() || map.height() != picture.height()) return;
    // Bytes are in B, G, R memory order to match BGR888, and each pixel is written at row + 3 x,
    // so the picture must be 24-bit.
    const uchar bgr[3] = {uchar(colour.blue()), uchar(colour.green()), uchar(colour.red())};
    for (int y = 0; y < picture.height(); ++y) {
        uchar* row = picture.scanLine(y);
        const quint8* m = map.row(y);
        for (int x = 0; x < picture.width(); ++x)
            if (m[x] == 0) std::memcpy(row + 3 * x, bgr, 3);
    }
}

QImage PictureExport::drawingWithAlpha(const Drawing& drawing, const QImage& picture)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = out.width();
    const int h = out.height();
    if (w == 0 || h == 0) return out;
    // Image 0 only counts when it exists, is visible and its opacity map matches its bitmap.
    // Otherwise base stays null and every white picture pixel reachable from the edge is surround.
    const ImageLayer* base = !drawing.images().empty() && drawing.image(0).visible &&
                                     drawing.image(0).opacity.width() == drawing.image(0).width() &&
                                     drawing.image(0).opacity.height() == drawing.image(0).height()
                                 ? &drawing.image(0)
                                 : nullptr;
    const QImage baseColour = base ? base->colour.convertToFormat(QImage::Format_BGR888) : QImage();
    // Image 0's pixel under a canvas pixel: its B, G, R bytes, or null where
    // image 0 does not reach or is transparent.
    auto baseAt = [&](int x, int y) -> const uchar* {
        if (!base) return nullptr;
        const int bx = x - base->x;
        const int by = y - base->y;
        if (bx < 0 || by < 0 || bx >= baseColour.width() || by >= baseColour.height())
            return nullptr;
        if (base->opacity.at(by, bx) == 0) return nullptr;
        return baseColour.constScanLine(by) + 3 * bx;
    };
    auto white = [](const uchar* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; };
    // Surround: white in the picture, and white in image 0 where image 0
    // lies (beyond it the blank canvas shows).
    auto surround = [&](int x, int y) {
        // Masks off alpha and compares the RGB bits, so only pure white (255, 255, 255) qualifies.
        if ((reinterpret_cast<const QRgb*>(out.constScanLine(y))[x] & 0xffffffu) != 0xffffffu)
            return false;
        if (!base) return true;
        const int bx = x - base->x;
        const int by = y - base->y;
        if (bx < 0 || by < 0 || bx >= baseColour.width() || by >= baseColour.height()) return true;
        const uchar* p = baseAt(x, y);
        // Inside image 0's rectangle, the pixel must also be opaque and white in image 0 itself.
        // White laid by other layers over a non-white or transparent part of image 0 therefore
        // stays opaque.
        return p && white(p);
    };

    // The flood goes through the four neighbours, so that a diagonal step
    // never slips through a thin outline.
    std::vector<quint8> inside(size_t(w) * size_t(h), 0);
    std::vector<int> stack;
    auto seed = [&](int x, int y) {
        const size_t i = size_t(y) * size_t(w) + size_t(x);
        if (inside[i] || !surround(x, y)) return;
        inside[i] = 1;
        stack.push_back(int(i));
    };
    // Seeds every edge pixel. The surround can only begin at the picture's border.
    for (int x = 0; x < w; ++x) {
        seed(x, 0);
        seed(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        seed(0, y);
        seed(w - 1, y);
    }
    // Uses an explicit stack instead of recursion, so large regions cannot exhaust the call stack.
    // Indices decode as x = i % w and y = i / w; with w = 10, i = 23 gives x = 3, y = 2.
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % w;
        const int y = i / w;
        if (x > 0) seed(x - 1, y);
        if (x + 1 < w) seed(x + 1, y);
        if (y > 0) seed(x, y - 1);
        if (y + 1 < h) seed(x, y + 1);
    }

    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (inside[size_t(y) * size_t(w) + size_t(x)]) {
                row[x] = qRgba(255, 255, 255, 0);
                continue;
            }
            // The rim: image 0's pixels touching the surround. Their
            // whiteness is the share of the white ground mixed into them.
            bool touches = false;
            // The rim test looks at all eight neighbours, diagonals included, unlike the four-way
            // flood.
            for (int dy = -1; dy <= 1 && !touches; ++dy)
                for (int dx = -1; dx <= 1 && !touches; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    touches = nx >= 0 && ny >= 0 && nx < w && ny < h &&
                              inside[size_t(ny) * size_t(w) + size_t(nx)];
                }
            if (!touches) continue;
            const uchar* p = baseAt(x, y);
            if (!p) continue;
            // Opacity comes from image 0's darkest channel. For a pixel of (200, 230, 255), the
            // minimum is 200, so alpha is 55.
            const int alpha = 255 - std::min({int(p[0]), int(p[1]), int(p[2])});
            // An alpha of 0 or 255 leaves the pixel opaque and unchanged. The value 255 means one
            // channel is 0.
            if (alpha <= 0 || alpha >= 255) continue;
            // The colour before it was mixed with white: c = a k + (1 - a) 255.
            auto unmix = [alpha](int c) {
                // Inverts c = a k + (1 - a) 255 with a = alpha / 255. With alpha 55 and c = 220,
                // (220 - 200) * 255 / 55 = 92. The result is clamped to 0..255 because the
                // picture's colour can differ from image 0's.
                return std::clamp((c - (255 - alpha)) * 255 / alpha, 0, 255);
            };
            const QRgb c = row[x];
            row[x] = qRgba(unmix(qRed(c)), unmix(qGreen(c)), unmix(qBlue(c)), alpha);
        }
    }
    return out;
}

QImage PictureExport::imageWithAlpha(const QImage& colour, const OpacityMap& map)
{
    QImage out = colour.convertToFormat(QImage::Format_ARGB32);
    // On a null picture or a size mismatch, the copy stays fully opaque.
    if (out.isNull() || map.width() != out.width() || map.height() != out.height()) return out;
    for (int y = 0; y < out.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const quint8* m = map.row(y);
        for (int x = 0; x < out.width(); ++x)
            if (m[x] == 0) row[x] &= 0x00ffffffu;
    }
    return out;
}

QImage PictureExport::flattened(const QImage& picture, QColor background)
{
    // A null or empty picture gives a null out, returned as a null image. Otherwise the picture is
    // drawn with normal alpha blending over the filled colour.
    QImage out(picture.size(), QImage::Format_RGB32);
    if (out.isNull()) return {};
    out.fill(background.rgb());
    QPainter painter(&out);
    painter.drawImage(0, 0, picture);
    painter.end();
    return out.convertToFormat(QImage::Format_BGR888);
}

QImage PictureExport::outputBitmapWithAlpha(const QImage& picture, QSize output)
{
    if (!sizeAcceptable(output.width(), output.height())) return {};
    const QImage in = picture.convertToFormat(QImage::Format_ARGB32);
    // At equal sizes the pixels are copied one to one, and copy() makes the result independent of
    // the input.
    if (output == in.size()) return in.copy();
    // The pixel taken for each output pixel is the one stretched() takes.
    QImage out(output, QImage::Format_ARGB32);
    if (out.isNull() || in.isNull()) return {};
    const qint64 sw = in.width();
    const qint64 sh = in.height();
    const int w = output.width();
    const int h = output.height();
    std::vector<int> column(size_t(w), 0);
    for (int j = 0; j < w; ++j)
        column[size_t(j)] = int(((2 * qint64(j) + 1) * sw) / (2 * qint64(w)));
    for (int i = 0; i < h; ++i) {
        const qint64 sy = ((2 * qint64(i) + 1) * sh) / (2 * qint64(h));
        const QRgb* s = reinterpret_cast<const QRgb*>(in.constScanLine(int(sy)));
        QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(i));
        for (int j = 0; j < w; ++j)
            d[j] = s[column[size_t(j)]];
    }
    return out;
}

QImage PictureExport::outputBitmap(const QImage& picture, QSize output)
{
    if (!sizeAcceptable(output.width(), output.height())) return {};
    if (output == picture.size()) return picture.convertToFormat(QImage::Format_BGR888).copy();
    return ImageTransforms::stretched(picture.convertToFormat(QImage::Format_BGR888),
                                      output.width(), output.height());
}

QString PictureExport::targetName(const QString& chosen, ExportFormat format)
{
    const QString ext = ExportSettings::extension(format);
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    // Searches only the file name, so dots in folder names are ignored. Requiring dot > 0 means a
    // name such as ".png" counts as having no extension.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && name.mid(dot).compare(ext, Qt::CaseInsensitive) == 0) return chosen;
    // Removes the old suffix from the full path. For example, "arms.jpeg" becomes "arms" plus the
    // format's extension, while a matching extension in any case keeps the chosen name as typed.
    const QString stem = dot > 0 ? chosen.left(chosen.size() - (name.size() - dot)) : chosen;
    return stem + ext;
}

QByteArray PictureExport::encode(const QImage& picture, ExportFormat format, int quality)
{
    switch (format) {
    case ExportFormat::Jpeg:
        // Quality outside 1..100 is clamped, not refused.
        return Pictures::encodeJpeg(picture, qBound(1, quality, 100));
    case ExportFormat::Gif:
        return Pictures::encodeGif(picture);
    case ExportFormat::Png: {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        // Pictures with alpha are written as ARGB32 and others in their own format. A failed write
        // returns empty bytes, which write() reports.
        if (!writer.write(picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_ARGB32)
                                                    : picture))
            return {};
        return buffer.data();
    }
    // Bmp, and any value not listed, falls through to the BMP encoder.
    case ExportFormat::Bmp:
        break;
    }
    return Pictures::encodeBmp(picture);
}

DocumentStatus PictureExport::write(const QImage& picture, const QString& path, ExportFormat format,
                                    int quality)
{
    const QByteArray bytes = encode(picture, format, quality);
    QString error;
    // Empty bytes mean the encoder failed. Otherwise SafeFile::write's error text becomes the
    // detail when writing fails.
    if (bytes.isEmpty())
        error = QStringLiteral("cannot encode the picture for %1").arg(path);
    else if (SafeFile::write(path, bytes, &error))
        return DocumentStatus::success();
    return DocumentStatus::failure(237, msg(237) + path, error);
}

} // namespace qiro
