/*
 * Implements the selection mask as a 24-bit bitmap where only pure white pixels, all three bytes
 * 255, count as selected. Masks start black through qiro::newBitmap, and loading converts any
 * picture to 24 bits before copying across only its white pixels, so every other colour ends up
 * unselected. hasSelection and bounds share firstSelected, which skips black stretches eight
 * pixels at a time; count and invert visit every pixel.
 */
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
    // Converting first lets the loop read three bytes a pixel whatever the source format.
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
    // Goes pixel by pixel through selected(), so any non-white pixel, not only black, becomes
    // white.
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            set(x, y, !selected(x, y));
}

namespace {

inline bool whiteAt(const uchar* p)
{
    return (p[0] & p[1] & p[2]) == 255;
}

// The first selected pixel of a row from column 0, or width when none: 24
// bytes (eight pixels) at a time over black, as most of a mask is.
int firstSelected(const uchar* row, int width)
{
    const qsizetype bytes = qsizetype(width) * 3;
    qsizetype i = 0;
    // A black pixel's bytes are all 0, so three zero words mean eight unselected pixels; width 10
    // gives 30 bytes, one block is checked and the pixel loop starts at x = 8.
    for (; i + 24 <= bytes; i += 24) {
        quint64 a, b, c;
        std::memcpy(&a, row + i, 8);
        std::memcpy(&b, row + i + 8, 8);
        std::memcpy(&c, row + i + 16, 8);
        if (a | b | c) break;
    }
    // The loop also stops at a block with non-zero bytes that are not white, so the per-pixel
    // check decides from the block's first pixel.
    int x = int(i / 3);
    while (x < width && !whiteAt(row + 3 * x))
        ++x;
    return x;
}

} // namespace

bool SelectionMask::hasSelection() const
{
    for (int y = 0; y < height(); ++y)
        if (firstSelected(bits_.constScanLine(y), width()) < width()) return true;
    return false;
}

qint64 SelectionMask::count() const
{
    qint64 n = 0;
    for (int y = 0; y < height(); ++y) {
        const uchar* p = bits_.constScanLine(y);
        for (int x = 0; x < width(); ++x, p += 3)
            n += whiteAt(p);
    }
    return n;
}

QRect SelectionMask::bounds() const
{
    // x0 starts at width and x1 at -1 so the first selected row sets both; y0 < 0 means no row had
    // a selection yet.
    int x0 = width(), y0 = -1, x1 = -1, y1 = -1;
    for (int y = 0; y < height(); ++y) {
        const uchar* row = bits_.constScanLine(y);
        const int first = firstSelected(row, width());
        if (first == width()) continue;
        int last = width() - 1;
        // Cannot run past column 0, since first < width proves a white pixel at or after first.
        while (!whiteAt(row + 3 * last))
            --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        if (y0 < 0) y0 = y;
        y1 = y;
    }
    return y0 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

} // namespace keldoran
