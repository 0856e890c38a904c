#include "SelectionOutline.h"

#include "Bitmap.h"

namespace keldoran {

QVector<QPoint> SelectionOutline::borderOf(const SelectionMask& mask)
{
    QVector<QPoint> out;
    const int w = mask.width(), h = mask.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!mask.selected(x, y)) continue;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1 || !mask.selected(x - 1, y) ||
                !mask.selected(x + 1, y) || !mask.selected(x, y - 1) || !mask.selected(x, y + 1))
                out << QPoint(x, y);
        }
    return out;
}

void SelectionOutline::rebuild(const SelectionMask& mask)
{
    border_ = mask.isNull() ? QVector<QPoint>{} : borderOf(mask);
    tick_ = 0;
}

void SelectionOutline::clear()
{
    border_.clear();
    tick_ = 0;
}

bool SelectionOutline::invertedAt(int x, int y, int c)
{
    if (c <= 0) return false;
    constexpr int a = kPeriod;
    // The pixels lit at the first tick: (((2a − 2) − y mod a − x mod a) mod a
    // + c mod a) mod a < round(a / 2), with c = 1.
    const bool first = ((((2 * a - 2) - y % a - x % a) % a + 1 % a) % a) < a / 2;
    // Every later tick inverts every border pixel once more.
    return (c % 2 == 1) ? first : !first;
}

QImage SelectionOutline::shownOver(const QImage& picture) const
{
    QImage shown = qiro::to24(picture);
    if (tick_ <= 0) return shown;
    for (const QPoint& p : border_) {
        if (!shown.rect().contains(p) || !invertedAt(p.x(), p.y(), tick_)) continue;
        uchar* px = shown.scanLine(p.y()) + 3 * p.x();
        px[0] = 255 - px[0];
        px[1] = 255 - px[1];
        px[2] = 255 - px[2];
    }
    return shown;
}

} // namespace keldoran
