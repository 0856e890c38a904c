#include "Contours.h"

#include <QStringList>

#include <cstring>
#include <vector>

namespace keldoran {

ContourColours::ContourColours()
{
    const QColor colours[kEntries] = {
        {255, 0, 0},   {255, 255, 128}, {0, 0, 255},     {0, 255, 0},     {255, 0, 255},
        {0, 255, 255}, {0, 0, 0},       {192, 192, 192}, {255, 255, 255}, {255, 255, 255}};
    for (int i = 0; i < kEntries; ++i)
        entries_[size_t(i)] = {i == 0, colours[i]};
}

void ContourColours::disableAll()
{
    for (ContourEntry& e : entries_)
        e.enabled = false;
}

QString ContourColours::caption(const QColor& colour)
{
    return QStringLiteral("(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

bool ContourColours::enableList(const QString& list)
{
    std::array<bool, kEntries> on{};
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int i = item.trimmed().toInt(&ok);
        if (!ok || i < 0 || i >= kEntries) return false;
        on[size_t(i)] = true;
    }
    for (int i = 0; i < kEntries; ++i)
        entries_[size_t(i)].enabled = on[size_t(i)];
    return true;
}

QImage Contours::pass(const QImage& source, const ContourColours& colours, const QColor& background,
                      const SelectionMask* mask)
{
    if (source.isNull() || source.format() != QImage::Format_BGR888) return {};
    QImage result = source.copy();
    if (result.isNull()) return result;
    const int w = source.width(), h = source.height();
    if (mask && (mask->isNull() || mask->size() != source.size() || !mask->hasSelection()))
        mask = nullptr;

    // The enabled colours as 0xRRGGBB keys.
    std::vector<quint32> keys;
    for (int i = 0; i < ContourColours::kEntries; ++i)
        if (colours[i].enabled) {
            const QColor& c = colours[i].colour;
            keys.push_back(quint32(c.red()) << 16 | quint32(c.green()) << 8 | quint32(c.blue()));
        }
    if (keys.empty() || w < 3 || h < 3) return result;

    // One byte a pixel: 1 where the source has a contour colour. Three rows
    // are kept, the row above, this one and the one below.
    auto flagRow = [&](int y, std::vector<uchar>& out) {
        const uchar* p = source.constScanLine(y);
        // Runs of one colour reuse the answer of the pixel before.
        quint32 last = ~0u;
        uchar f = 0;
        for (int x = 0; x < w; ++x, p += 3) {
            const quint32 key = quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
            if (key != last) {
                f = 0;
                for (quint32 k : keys)
                    f |= uchar(key == k);
                last = key;
            }
            out[size_t(x)] = f;
        }
    };
    const size_t n = static_cast<size_t>(w);
    std::vector<uchar> up(n), mid(n), down(n), hit(n);
    flagRow(0, up);
    flagRow(1, mid);
    const uchar bg[3] = {uchar(background.blue()), uchar(background.green()),
                         uchar(background.red())};
    for (int y = 1; y < h - 1; ++y) {
        flagRow(y + 1, down);
        const uchar *no = up.data(), *c = mid.data(), *s = down.data();
        // Eight flags (one byte each) at a time.
        int x = 1;
        for (; x + 8 <= w - 1; x += 8) {
            quint64 v[9];
            const uchar* rows[3] = {no, c, s};
            for (int r = 0; r < 3; ++r)
                for (int d = 0; d < 3; ++d)
                    std::memcpy(&v[3 * r + d], rows[r] + x - 1 + d, 8);
            // v[3 r + d]: row r (0 above, 1 this, 2 below), column x - 1 + d.
            const quint64 h = (v[4] & v[3] & v[0]) | (v[3] & v[6]) | (v[1] & v[0]) | (v[1] & v[2]) |
                              (v[5] & v[2]) | (v[5] & v[8]) | (v[7] & v[8]) | (v[7] & v[6]);
            std::memcpy(hit.data() + x, &h, 8);
        }
        for (; x < w - 1; ++x)
            hit[size_t(x)] =
                uchar((c[x] & c[x - 1] & no[x - 1]) | (c[x - 1] & s[x - 1]) | (no[x] & no[x - 1]) |
                      (no[x] & no[x + 1]) | (c[x + 1] & no[x + 1]) | (c[x + 1] & s[x + 1]) |
                      (s[x] & s[x + 1]) | (s[x] & s[x - 1]));
        uchar* out = result.scanLine(y);
        const uchar* m = mask ? mask->image().constScanLine(y) : nullptr;
        for (int x = 1; x < w - 1; ++x) {
            if (!hit[size_t(x)]) continue;
            if (m && (m[3 * x] & m[3 * x + 1] & m[3 * x + 2]) != 255) continue;
            std::memcpy(out + 3 * x, bg, 3);
        }
        std::swap(up, mid);
        std::swap(mid, down);
    }
    return result;
}

} // namespace keldoran
