#include "PictureFilters.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace keldoran {

namespace {

// The mask that restricts a filter, or nullptr when every pixel takes it.
const SelectionMask* restriction(const QImage& picture, const SelectionMask* mask)
{
    if (!mask || mask->isNull() || mask->size() != picture.size() || !mask->hasSelection())
        return nullptr;
    return mask;
}

inline bool selectedAt(const uchar* m)
{
    return (m[0] & m[1] & m[2]) == 255;
}

// Runs op(in, out) over every pixel (in and out three bytes, blue first),
// or every selected pixel, of source into target of the same size. target
// may be source.
template <typename Op>
void eachPixel(const QImage& source, QImage& target, const SelectionMask* mask, Op op)
{
    const int w = source.width(), h = source.height();
    for (int y = 0; y < h; ++y) {
        const uchar* in = source.constScanLine(y);
        uchar* out = target.scanLine(y);
        if (!mask) {
            for (int x = 0; x < w; ++x, in += 3, out += 3)
                op(in, out);
            continue;
        }
        const uchar* m = mask->image().constScanLine(y);
        for (int x = 0; x < w; ++x, in += 3, out += 3, m += 3) {
            if (selectedAt(m))
                op(in, out);
            else if (in != out)
                std::memcpy(out, in, 3);
        }
    }
}

// Makes target a 24-bit picture of the source's size (keeping its bytes
// when it already is one).
bool prepare(const QImage& source, QImage& target)
{
    if (source.isNull() || source.format() != QImage::Format_BGR888) return false;
    if (target.size() != source.size() || target.format() != QImage::Format_BGR888)
        target = QImage(source.size(), QImage::Format_BGR888);
    return !target.isNull();
}

// The exact round(sqrt(255 Y)) = round(sqrt(Y / 255) x 255): no value is a
// half, since 255 Y is an integer and (k + 1/2)^2 is not.
std::array<uchar, 256> greyTable()
{
    std::array<uchar, 256> t{};
    for (int y = 0; y < 256; ++y) {
        const int n = 255 * y;
        int k = 0;
        while ((k + 1) * (k + 1) <= n)
            ++k;
        // round up when n > (k + 1/2)^2, that is 4n > (2k + 1)^2.
        t[size_t(y)] = uchar(4 * n > (2 * k + 1) * (2 * k + 1) ? k + 1 : k);
    }
    return t;
}

const std::array<uchar, 256>& greyLevels()
{
    static const std::array<uchar, 256> table = greyTable();
    return table;
}

// The brightness move of each byte value as a table.
std::array<uchar, 256> shiftTable(int by)
{
    std::array<uchar, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[size_t(c)] = uchar(std::clamp(c + by, 0, 255));
    return t;
}

} // namespace

int PictureFilters::greyLevel(int r, int g, int b)
{
    return greyLevels()[size_t((130 * r + 220 * g + 70 * b) / 420)];
}

void PictureFilters::negative(QImage& picture, const SelectionMask* mask)
{
    if (picture.isNull() || picture.format() != QImage::Format_BGR888) return;
    mask = restriction(picture, mask);
    if (!mask) {
        // Whole rows at once: the compiler turns this into wide operations.
        const qsizetype bytes = qsizetype(picture.width()) * 3;
        for (int y = 0; y < picture.height(); ++y) {
            uchar* row = picture.scanLine(y);
            for (qsizetype i = 0; i < bytes; ++i)
                row[i] = uchar(255 - row[i]);
        }
        return;
    }
    eachPixel(picture, picture, mask, [](const uchar* in, uchar* out) {
        out[0] = uchar(255 - in[0]);
        out[1] = uchar(255 - in[1]);
        out[2] = uchar(255 - in[2]);
    });
}

void PictureFilters::grey(QImage& picture, const SelectionMask* mask)
{
    if (picture.isNull() || picture.format() != QImage::Format_BGR888) return;
    const auto& levels = greyLevels();
    eachPixel(picture, picture, restriction(picture, mask), [&levels](const uchar* in, uchar* out) {
        const uchar v = levels[size_t((70u * in[0] + 220u * in[1] + 130u * in[2]) / 420u)];
        out[0] = out[1] = out[2] = v;
    });
}

void PictureFilters::brightness(const QImage& source, QImage& target, int value,
                                const SelectionMask* mask)
{
    if (!prepare(source, target)) return;
    const std::array<uchar, 256> shift = shiftTable(value);
    mask = restriction(source, mask);
    if (!mask) {
        const qsizetype bytes = qsizetype(source.width()) * 3;
        for (int y = 0; y < source.height(); ++y) {
            const uchar* in = source.constScanLine(y);
            uchar* out = target.scanLine(y);
            for (qsizetype i = 0; i < bytes; ++i)
                out[i] = shift[in[i]];
        }
        return;
    }
    eachPixel(source, target, mask, [&shift](const uchar* in, uchar* out) {
        out[0] = shift[in[0]];
        out[1] = shift[in[1]];
        out[2] = shift[in[2]];
    });
}

void PictureFilters::contrast(const QImage& source, QImage& target, int value,
                              const SelectionMask* mask)
{
    if (!prepare(source, target)) return;
    const std::array<uchar, 256> up = shiftTable(value), down = shiftTable(-value);
    // round(s / 3) for a sum s of three bytes is (s + 1) div 3 (no sum is
    // a half away from a whole number); m >= 160 means s + 1 >= 480.
    eachPixel(source, target, restriction(source, mask), [&up, &down](const uchar* in, uchar* out) {
        const auto& t = unsigned(in[0]) + in[1] + in[2] + 1 >= 480u ? up : down;
        out[0] = t[in[0]];
        out[1] = t[in[1]];
        out[2] = t[in[2]];
    });
}

} // namespace keldoran
