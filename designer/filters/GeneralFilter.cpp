#include "GeneralFilter.h"

#include "Arith.h"
#include "Bitmap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace qiro {

namespace {

constexpr std::int64_t kLast = GeneralFilter::kWidth - 1; // 839
constexpr std::int64_t kMid = 420;

// From `left` at x = 0 to `centre` at x = 420 to `right` at x = 839, in
// straight lines (truncated toward the first value of each half).
int vee(std::int64_t x, int left, int centre, int right)
{
    if (x <= kMid) return int(left + truncDiv((centre - left) * x, kMid));
    return int(centre + truncDiv((right - centre) * (x - kMid), kLast - kMid));
}

// From `from` at x = 0 to `to` at x = 839 in a straight line.
int ramp(std::int64_t x, int from, int to)
{
    return int(from + truncDiv((to - from) * x, kLast));
}

// Distance from the centre on the scale 0 (centre) .. 839 (edges): the
// columns are symmetric around 419.5, so a = |2x - 839| is odd.
std::int64_t fromCentre(std::int64_t x)
{
    return std::llabs(2 * x - kLast);
}

// A rounded bump: peak at the centre, `edge` at the edges, of the given
// power (1 a parabola, 2 narrower).
int bump(std::int64_t x, int edge, int peak, int power)
{
    const std::int64_t a = fromCentre(x);
    std::int64_t num = kLast * kLast - a * a, den = kLast * kLast;
    if (power == 2) {
        num *= (kLast * kLast - a * a);
        den *= kLast * kLast;
    }
    return int(edge + roundDiv((peak - edge) * num, den));
}

int value(int row, std::int64_t x)
{
    switch (row) {
    case 0:
        return vee(x, 253, 0, 242);
    // Light centres with darkened edges, softer and softer.
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: {
        const int edge = 253 - 10 * row, centre = 12 * row;
        return vee(x, edge, centre, edge);
    }
    case 10:
        return vee(x, 1, 255, 1);
    // Dark centres with lit edges.
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18: {
        const int n = row - 10;
        return vee(x, 1 + 12 * n, 255 - 10 * n, 1 + 12 * n);
    }
    // Light from the right.
    case 19:
        return ramp(x, 255, 0);
    case 20:
        return x < 84 ? 255 : int(255 - truncDiv(255 * (x - 84), kLast - 84));
    case 21:
        return int(truncDiv(255 * (kLast - x) * (kLast - x), kLast * kLast));
    case 22:
        return int(255 - truncDiv(255 * x * x, kLast * kLast));
    case 23:
        return ramp(x, 200, 56);
    case 24:
        return ramp(x, 180, 76);
    case 25:
        return ramp(x, 160, 96);
    // A soft light centre: the default profile.
    case 26:
        return 100 + int(truncDiv(70 * fromCentre(x), kLast));
    // Light from the left.
    case 27:
        return ramp(x, 0, 253);
    case 28:
        return ramp(x, 60, 200);
    case 29:
        return int(truncDiv(255 * x * x, kLast * kLast));
    case 30:
        return bump(x, 0, 255, 1);
    case 31:
        return bump(x, 56, 200, 1);
    case 32:
        return bump(x, 0, 255, 2);
    case 33:
        return bump(x, 90, 170, 1);
    case 34:
        return int(254 - truncDiv(254 * fromCentre(x), kLast));
    // Two lights, at a quarter and three quarters of the width.
    case 35:
    case 36: {
        const std::int64_t half = x < kMid ? 2 * x : 2 * (x - kMid);
        const std::int64_t a = std::llabs(2 * half - kLast);
        const int peak = row == 35 ? 230 : 180;
        return int(roundDiv(peak * (kLast * kLast - a * a), kLast * kLast));
    }
    // Dark bumps: the reverse of 30 to 33.
    case 37:
        return 255 - bump(x, 0, 255, 1);
    case 38:
        return 255 - bump(x, 0, 255, 2);
    case 39:
        return 255 - bump(x, 90, 170, 1);
    default:
        return 128;
    }
}

const std::vector<std::array<std::uint8_t, GeneralFilter::kWidth>>& table()
{
    static const auto rows = [] {
        std::vector<std::array<std::uint8_t, GeneralFilter::kWidth>> t(GeneralFilter::kProfiles);
        for (int r = 0; r < GeneralFilter::kProfiles; ++r)
            for (int x = 0; x < GeneralFilter::kWidth; ++x)
                t[size_t(r)][size_t(x)] = clampByte(value(r, x));
        return t;
    }();
    return rows;
}

} // namespace

int GeneralFilter::profileValue(int row, int x)
{
    if (row < 0 || row >= kProfiles || x < 0 || x >= kWidth) return 128;
    return table()[size_t(row)][size_t(x)];
}

QImage GeneralFilter::profiles()
{
    QImage out = newBitmap(kWidth, kProfiles);
    for (int r = 0; r < kProfiles; ++r) {
        quint8* d = out.scanLine(r);
        for (int x = 0; x < kWidth; ++x, d += 3)
            d[0] = d[1] = d[2] = quint8(profileValue(r, x));
    }
    return out;
}

int GeneralFilter::shift(int r, int percent)
{
    return std::clamp(int(truncDiv(std::int64_t(r - 128) * percent, 100)), -125, 125);
}

void GeneralFilter::apply(QImage& picture, int row, int percent)
{
    if (row < 0 || row >= kProfiles || percent < 0 || percent > 100) return;
    if (picture.isNull() || picture.format() != QImage::Format_BGR888) return;
    const int w = picture.width();
    // The shift of each byte of a row (a column's shift for its three
    // channels): the rows are then one plain loop over their bytes.
    std::vector<std::int16_t> shifts(3 * static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        const int s = shift(profileValue(row, int(std::int64_t(x) * kWidth / w)), percent);
        std::fill_n(shifts.begin() + 3 * x, 3, std::int16_t(s));
    }
    quint8* const bits = picture.bits();
    const qsizetype bpl = picture.bytesPerLine();
    const std::int16_t* const by = shifts.data();
    for (int y = 0; y < picture.height(); ++y) {
        quint8* const p = bits + y * bpl;
        for (qsizetype i = 0; i < 3 * qsizetype(w); ++i)
            p[i] = quint8(std::clamp(p[i] - by[i], 0, 255));
    }
}

} // namespace qiro
