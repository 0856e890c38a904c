#include "SelectionMask.h"

#include "Bitmap.h"
#include "Pictures.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace keldoran {

SelectionMask::SelectionMask(int w, int h) : bits_(qiro::newBitmap(w, h, 0, 0, 0)) {}

SelectionMask SelectionMask::fromImage(const QImage& picture)
{
    SelectionMask mask;
    if (picture.isNull()) return mask;
    const QImage bits = qiro::to24(picture);
    mask.bits_ = qiro::newBitmap(bits.width(), bits.height(), 0, 0, 0);
    if (mask.bits_.isNull()) return mask;
    for (int y = 0; y < bits.height(); ++y) {
        const uchar* in = bits.constScanLine(y);
        for (int x = 0; x < bits.width(); ++x, in += 3)
            if (in[0] == 255 && in[1] == 255 && in[2] == 255) mask.set(x, y, true);
    }
    return mask;
}

SelectionMask SelectionMask::read(const QString& path, QSize size, QString* error)
{
    const QImage picture = qiro::Pictures::load(path);
    const QString name = QFileInfo(path).fileName();
    if (picture.isNull()) {
        if (error) *error = QStringLiteral("%1 is not a picture").arg(name);
        return {};
    }
    if (picture.size() != size) {
        if (error)
            *error = QStringLiteral("%1 is %2 x %3, not %4 x %5")
                         .arg(name)
                         .arg(picture.width())
                         .arg(picture.height())
                         .arg(size.width())
                         .arg(size.height());
        return {};
    }
    return fromImage(picture);
}

void SelectionMask::clear()
{
    bits_.fill(Qt::black);
}

void SelectionMask::selectAll()
{
    bits_.fill(Qt::white);
}

void SelectionMask::invert()
{
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            set(x, y, !selected(x, y));
}

bool SelectionMask::hasSelection() const
{
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (selected(x, y)) return true;
    return false;
}

qint64 SelectionMask::count() const
{
    qint64 n = 0;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            n += selected(x, y);
    return n;
}

QRect SelectionMask::bounds() const
{
    int x0 = width(), y0 = height(), x1 = -1, y1 = -1;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (selected(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

} // namespace keldoran
