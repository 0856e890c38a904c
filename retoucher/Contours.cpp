#include "Contours.h"

#include "PictureFilters.h"
#include "VectorLoops.h"

#include "Bitmap.h"
#include "RowBands.h"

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

namespace {

// The keys are compared four at a time; the list is padded with a value
// that no 24-bit colour has.
constexpr int kKeyGroup = 4;
constexpr quint32 kNoColour = 0xFF000000u;

inline uchar matches(quint32 c, const quint32* k)
{
    return uchar((c == k[0]) | (c == k[1]) | (c == k[2]) | (c == k[3]));
}

// One byte a pixel of a row of n pixels: 1 where its colour is one of the
// keys (0xRRGGBB, a whole number of groups), 0 elsewhere. colours is room
// for n words, where the row's colours are kept for the groups after the
// first.
KELDORAN_VECTOR_CLONES void flagRow(const uchar* p, quint32* colours, uchar* flags, int n,
                                    const quint32* keys, int groups)
{
    for (int x = 0; x < n; ++x) {
        const quint32 c =
            quint32(p[3 * x]) | quint32(p[3 * x + 1]) << 8 | quint32(p[3 * x + 2]) << 16;
        colours[x] = c;
        flags[x] = matches(c, keys);
    }
    for (int g = 1; g < groups; ++g) {
        const quint32* k = keys + g * kKeyGroup;
        for (int x = 0; x < n; ++x)
            flags[x] |= matches(colours[x], k);
    }
}

// The contour rule for the inner pixels 1 ... n - 2 of a row, from the flags
// of the row above (no), this row (c) and the row below (s); the first and
// last pixels never take it.
KELDORAN_VECTOR_CLONES void hitRow(const uchar* no, const uchar* c, const uchar* s, uchar* hit,
                                   int n)
{
    hit[0] = hit[n - 1] = 0;
    for (int x = 1; x < n - 1; ++x)
        hit[x] = uchar((c[x] & c[x - 1] & no[x - 1]) | (c[x - 1] & s[x - 1]) | (no[x] & no[x - 1]) |
                       (no[x] & no[x + 1]) | (c[x + 1] & no[x + 1]) | (c[x + 1] & s[x + 1]) |
                       (s[x] & s[x + 1]) | (s[x] & s[x - 1]));
}

// The result's row: the background where hit (and selected, with a mask row
// m), the source's pixel elsewhere.
KELDORAN_VECTOR_CLONES void paintRow(const uchar* in, uchar* out, const uchar* hit, const uchar* m,
                                     int n, const uchar* bg)
{
    for (int x = 0; x < n; ++x) {
        uchar paint = uchar(-hit[x]);
        if (m) paint &= uchar(-((m[3 * x] & m[3 * x + 1] & m[3 * x + 2]) == 255));
        for (int c = 0; c < 3; ++c)
            out[3 * x + c] = uchar((bg[c] & paint) | (in[3 * x + c] & ~paint));
    }
}

} // namespace

QImage Contours::pass(const QImage& source, const ContourColours& colours, const QColor& background,
                      const SelectionMask* mask)
{
    QImage result;
    return pass(source, result, colours, background, mask) ? result : QImage();
}

bool Contours::pass(const QImage& source, QImage& target, const ContourColours& colours,
                    const QColor& background, const SelectionMask* mask)
{
    // Bands of rows read the rows around them: the pass never writes into
    // the picture it reads.
    if (&target == &source) {
        const QImage copy = source.copy();
        return pass(copy, target, colours, background, mask);
    }
    if (!PictureFilters::prepareTarget(source, target)) return false;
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
    const size_t rowBytes = size_t(w) * 3;
    const qiro::ConstRows in(source);
    const qiro::RowTable out(target);
    if (keys.empty() || w < 3 || h < 3) {
        for (int y = 0; y < h; ++y)
            std::memcpy(out[y], in[y], rowBytes);
        return true;
    }
    std::memcpy(out[0], in[0], rowBytes);
    std::memcpy(out[h - 1], in[h - 1], rowBytes);
    while (keys.size() % kKeyGroup)
        keys.push_back(kNoColour);
    const int groups = int(keys.size() / kKeyGroup);
    const qiro::ConstRows selected = mask ? qiro::ConstRows(mask->image()) : qiro::ConstRows();
    const uchar bg[3] = {uchar(background.blue()), uchar(background.green()),
                         uchar(background.red())};

    // The inner rows in bands, over threads on big pictures; each band keeps
    // the flags of three rows: the row above, this one and the one below.
    qiro::forRowBands(h - 2, qint64(w) * h, [&](int firstBand, int endBand) {
        const size_t n = static_cast<size_t>(w);
        std::vector<uchar> up(n), mid(n), down(n), hit(n);
        std::vector<quint32> rowColours(n);
        auto flags = [&](int y, std::vector<uchar>& into) {
            flagRow(in[y], rowColours.data(), into.data(), w, keys.data(), groups);
        };
        const int first = firstBand + 1, end = endBand + 1;
        flags(first - 1, up);
        flags(first, mid);
        for (int y = first; y < end; ++y) {
            flags(y + 1, down);
            hitRow(up.data(), mid.data(), down.data(), hit.data(), w);
            paintRow(in[y], out[y], hit.data(), selected.height() ? selected[y] : nullptr, w, bg);
            std::swap(up, mid);
            std::swap(mid, down);
        }
    });
    return true;
}

} // namespace keldoran
