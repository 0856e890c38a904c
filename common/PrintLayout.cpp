/*
 * Computes where a picture sits on a sheet, in millimetres, and paints it there on any paged
 * device. usableArea gives the sheet less its margins, place sizes the picture and centres it in
 * that area, and paint applies the same placement to a printer, a preview or a PDF writer after
 * lowering the device's own margins to their minimum. writePdf renders the whole page into memory
 * through paint before handing the bytes to SafeFile; paper and describe serve the command line.
 */
#include "PrintLayout.h"

#include "SafeFile.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace qiro {

namespace {

constexpr double kMmPerInch = 25.4;
// A PDF page (and so a printer fed by one) places a picture's pixels as
// blocks when it enlarges it: a picture below this resolution on the page
// is smoothly resampled to it first.
constexpr double kSmoothPpi = 300.0;
// Rounding slack when a size is compared with the area it must fit.
constexpr double kSlackMm = 1e-6;

// Rounds to one decimal and drops a trailing ".0": 12.34 gives "12.3" and 210.04 gives "210";
// -0.04 rounds to -0.0, which is turned into 0 so the text is never "-0".
QString tenths(double mm)
{
    const double rounded = std::round(mm * 10.0) / 10.0;
    QString text = QString::number(rounded == 0.0 ? 0.0 : rounded, 'f', 1);
    if (text.endsWith(QLatin1String(".0"))) text.chop(2);
    return text;
}

} // namespace

std::optional<double> PrintLayout::parseSize(const QString& text)
{
    QString t = text.trimmed();
    // A comma is taken as the decimal point, so " 12,5 " parses as 12.5; zero, negative and
    // non-finite values give nullopt.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}

QRectF PrintLayout::usableArea(const QPageLayout& layout)
{
    // Works on a copy converted to millimetres; the layout's own margins play no part, only the
    // sheet and the printer's minimum margins.
    QPageLayout mm = layout;
    mm.setUnits(QPageLayout::Millimeter);
    const QRectF sheet = mm.fullRect(QPageLayout::Millimeter);
    const QMarginsF least = mm.minimumMargins();
    const QMarginsF margins(std::max(kMarginMm, least.left()), std::max(kMarginMm, least.top()),
                            std::max(kMarginMm, least.right()),
                            std::max(kMarginMm, least.bottom()));
    const QRectF area = sheet.marginsRemoved(margins);
    // When the margins meet or cross, as on a sheet no wider than 30 mm, a null rectangle is
    // returned, which place treats as empty.
    return area.isValid() ? area : QRectF();
}

PrintLayout::Placement PrintLayout::place(QSize pixels, const QPageLayout& layout, PrintSize size)
{
    Placement p;
    p.pageMm = layout.fullRect(QPageLayout::Millimeter).size();
    const QRectF area = usableArea(layout);
    // pageMm is set even on these early returns, while pictureMm stays null, which paint reads as
    // nothing to paint.
    if (pixels.isEmpty() || area.isEmpty()) return p;
    if (size.kind != PrintSize::Kind::Fit && !(std::isfinite(size.value) && size.value > 0))
        return p;
    const double pw = pixels.width();
    const double ph = pixels.height();
    // The largest millimetres-per-pixel scale that fits both sides: 1800x1200 px in A4's 180x267
    // mm area gives min(0.1, 0.2225) = 0.1, so 180x120 mm.
    const double fit = std::min(area.width() / pw, area.height() / ph);
    QSizeF mm;
    switch (size.kind) {
    case PrintSize::Kind::Fit:
        mm = QSizeF(pw * fit, ph * fit);
        break;
    case PrintSize::Kind::Width:
        mm = QSizeF(size.value, size.value * ph / pw);
        break;
    case PrintSize::Kind::Height:
        mm = QSizeF(size.value * pw / ph, size.value);
        break;
    case PrintSize::Kind::Ppi:
        mm = QSizeF(pw * kMmPerInch / size.value, ph * kMmPerInch / size.value);
        break;
    }
    // A requested size that overflows falls back to the fit size. For example, 1800 px at 150 ppi
    // would be 304.8 mm wide, more than 180, so it becomes 180 mm and reduced is set. The slack
    // keeps an exact fit from counting as too large.
    if (mm.width() > area.width() + kSlackMm || mm.height() > area.height() + kSlackMm) {
        mm = QSizeF(pw * fit, ph * fit);
        p.reduced = true;
    }
    // Centred on the area: the 180x120 mm picture on portrait A4 gets x = 105 - 90 = 15 and y =
    // 148.5 - 60 = 88.5.
    p.pictureMm = QRectF(area.center().x() - mm.width() / 2, area.center().y() - mm.height() / 2,
                         mm.width(), mm.height());
    return p;
}

bool PrintLayout::paint(QPagedPaintDevice& device, const QImage& picture, PrintSize size,
                        Placement* placement)
{
    if (picture.isNull()) return false;
    // Painting may reach every point the device prints: its own margins
    // come down to the least it allows (the placement keeps its margin).
    const QPageLayout before = device.pageLayout();
    device.setPageMargins(before.minimumMargins(), before.units());
    const QPageLayout layout = device.pageLayout();
    const Placement p = place(picture.size(), layout, size);
    // The placement is reported before the painter begins, so the caller has it even when painting
    // then fails.
    if (placement) *placement = p;
    if (p.pictureMm.isEmpty()) return false;

    QPainter painter;
    if (!painter.begin(&device)) return false;
    // Device pixels per millimetre; the painter's origin is the corner of
    // the paint rectangle, not of the sheet.
    const QRectF paintRect = layout.paintRect(QPageLayout::Millimeter);
    // Scaling first makes the translation below act in millimetres, so pictureMm, measured from
    // the sheet corner, lands on the right device pixels.
    painter.scale(device.logicalDpiX() / kMmPerInch, device.logicalDpiY() / kMmPerInch);
    painter.translate(-paintRect.topLeft());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Flat tinctures and sharp outlines: no lossy compression in a PDF.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // A picture with fewer pixels in both directions than the area needs at this resolution is
    // upscaled smoothly first: 600x400 px over 180x120 mm at 300 ppi needs about 2126x1417 px.
    // Otherwise it is drawn unchanged.
    const double ppi = std::min(kSmoothPpi, double(device.logicalDpiX()));
    const QSize smooth(int(std::lround(p.pictureMm.width() / kMmPerInch * ppi)),
                       int(std::lround(p.pictureMm.height() / kMmPerInch * ppi)));
    if (smooth.width() > picture.width() && smooth.height() > picture.height())
        painter.drawImage(p.pictureMm,
                          picture.scaled(smooth, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        painter.drawImage(p.pictureMm, picture);
    return painter.end();
}

bool PrintLayout::writePdf(const QString& path, const QImage& picture, const QPageLayout& layout,
                           PrintSize size, int resolution, Placement* placement, QString* error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        // The writer is scoped so that its destruction finishes the PDF into the buffer before the
        // buffer is checked; resolutions below 72 are raised to 72.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("qiro"));
        writer.setResolution(std::max(resolution, 72));
        writer.setPageLayout(layout);
        painted = paint(writer, picture, size, placement);
    }
    // Nothing reaches path unless a page was painted and produced bytes.
    if (!painted || buffer.data().isEmpty()) {
        if (error)
            *error = QStringLiteral("cannot write %1: the page could not be painted").arg(path);
        return false;
    }
    return SafeFile::write(path, buffer.data(), error);
}

std::optional<QPageLayout> PrintLayout::paper(const QString& name, bool landscape)
{
    const QString n = name.trimmed().toLower();
    QPageSize::PageSizeId id;
    if (n == QLatin1String("a4"))
        id = QPageSize::A4;
    else if (n == QLatin1String("a3"))
        id = QPageSize::A3;
    else if (n == QLatin1String("letter"))
        id = QPageSize::Letter;
    else
        return std::nullopt;
    // No margins of its own, so the picture's margins come from usableArea alone.
    return QPageLayout(QPageSize(id), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString PrintLayout::describe(const Placement& p)
{
    return QStringLiteral("page %1 x %2 mm, picture %3 %4 %5 %6 mm")
        .arg(tenths(p.pageMm.width()), tenths(p.pageMm.height()), tenths(p.pictureMm.x()),
             tenths(p.pictureMm.y()), tenths(p.pictureMm.width()), tenths(p.pictureMm.height()));
}

} // namespace qiro
