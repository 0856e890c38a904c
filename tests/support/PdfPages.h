#pragma once
// Reading a printed PDF page back, independently of the code that wrote
// it: the sheet from the page's MediaBox, and the ink drawn on the page as
// pdftoppm (poppler) rasterises it.

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace qiro::test {

inline bool havePdfRasteriser()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// The first page of the file at dpi dots per inch; null on failure.
inline QImage rasterisePdf(const QString& pdf, int dpi)
{
    QTemporaryDir out;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, out.filePath(QStringLiteral("page"))});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QImage(out.filePath(QStringLiteral("page.png")));
}

// The sheet of the (single) page in millimetres, from its MediaBox.
inline QSizeF mediaBoxMm(const QByteArray& pdf)
{
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
    if (!m.hasMatch()) return {};
    const double pt = 25.4 / 72.0;
    return {(m.captured(3).toDouble() - m.captured(1).toDouble()) * pt,
            (m.captured(4).toDouble() - m.captured(2).toDouble()) * pt};
}

// The box of the pixels darker than threshold (grey level), in pixels.
inline QRect inkBox(const QImage& picture, int threshold = 128)
{
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    int left = img.width(), top = img.height(), right = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qGray(row[x]) < threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The same on a page rasterised at dpi, in millimetres from its top-left
// corner.
inline QRectF inkBoxMm(const QImage& page, int dpi, int threshold = 128)
{
    const QRect box = inkBox(page, threshold);
    const double mm = 25.4 / dpi;
    return box.isEmpty() ? QRectF()
                         : QRectF(box.x() * mm, box.y() * mm, box.width() * mm, box.height() * mm);
}

} // namespace qiro::test
