#include "PictureFilters.h"

#include "VectorLoops.h"

#include "Bitmap.h"
#include "RowBands.h"

#include <algorithm>
#include <array>

namespace keldoran {

namespace {

// The mask that restricts a filter, or nullptr when every pixel takes it.
const SelectionMask* restriction(const QImage& picture, const SelectionMask* mask)
{
    if (!mask || mask->isNull() || mask->size() != picture.size() || !mask->hasSelection())
        return nullptr;
    return mask;
}

// 255 where the mask's pixel is selected (white), 0 elsewhere.
inline uchar selectedByte(const uchar* m)
{
    return (m[0] & m[1] & m[2]) == 255 ? 255 : 0;
}

// The sums stay within 16 bits, which lets the compiler handle twice as
// many at once as with ints.
inline uchar clampByte(short v)
{
    return uchar(v < 0 ? short(0) : v > 255 ? short(255) : v);
}

// The row kernels below take n pixels (three bytes each, blue first) of a
// row in and write them to out (which may be in); m, when given, is the
// mask's row and only its selected pixels change (the others are copied).
// They are written without branches on the pixels, so that the compiler
// handles many pixels per instruction.

KELDORAN_VECTOR_CLONES void negativeRow(uchar* row, const uchar* m, int n)
{
    if (!m) {
        for (int i = 0; i < 3 * n; ++i)
            row[i] = uchar(~row[i]);
        return;
    }
    for (int x = 0; x < n; ++x) {
        const uchar flip = selectedByte(m + 3 * x);
        row[3 * x] ^= flip;
        row[3 * x + 1] ^= flip;
        row[3 * x + 2] ^= flip;
    }
}

// The grey level round(sqrt(255 Y)) of Y = (130 R + 220 G + 70 B) div 420.
// In single precision both steps are exact over these ranges: the division
// is taken half a unit above the sum, which keeps its floor clear of every
// rounding, and sqrt(255 Y) never lies closer than 1/2000 to a half (255 Y
// is an integer), far beyond the float's error.
inline uchar greyOf(const uchar* p)
{
    const int sum = 70 * p[0] + 220 * p[1] + 130 * p[2];
    const float y = float(int((float(sum) + 0.5f) * (1.0f / 420.0f)));
    return uchar(int(__builtin_sqrtf(255.0f * y) + 0.5f));
}

KELDORAN_VECTOR_CLONES void greyRow(uchar* row, const uchar* m, int n)
{
    if (!m) {
        for (int x = 0; x < n; ++x) {
            uchar* p = row + 3 * x;
            p[0] = p[1] = p[2] = greyOf(p);
        }
        return;
    }
    for (int x = 0; x < n; ++x) {
        uchar* p = row + 3 * x;
        const uchar v = greyOf(p), keep = uchar(~selectedByte(m + 3 * x));
        p[0] = uchar((p[0] & keep) | (v & ~keep));
        p[1] = uchar((p[1] & keep) | (v & ~keep));
        p[2] = uchar((p[2] & keep) | (v & ~keep));
    }
}

KELDORAN_VECTOR_CLONES void brightnessRow(const uchar* in, uchar* out, const uchar* m, int n,
                                          int by)
{
    if (!m) {
        for (int i = 0; i < 3 * n; ++i)
            out[i] = clampByte(short(in[i] + by));
        return;
    }
    for (int x = 0; x < n; ++x) {
        const short d = selectedByte(m + 3 * x) ? short(by) : short(0);
        for (int c = 0; c < 3; ++c)
            out[3 * x + c] = clampByte(short(in[3 * x + c] + d));
    }
}

// round(s / 3) for a sum s of three bytes is (s + 1) div 3 (no sum is a
// half away from a whole number), so m >= 160 means s + 1 >= 480.
KELDORAN_VECTOR_CLONES void contrastRow(const uchar* in, uchar* out, const uchar* m, int n, int by)
{
    const short up = short(by), down = short(-by);
    auto move = [up, down](const uchar* p) {
        return short(p[0] + p[1] + p[2] + 1) >= 480 ? up : down;
    };
    if (!m) {
        for (int x = 0; x < n; ++x) {
            const short d = move(in + 3 * x);
            for (int c = 0; c < 3; ++c)
                out[3 * x + c] = clampByte(short(in[3 * x + c] + d));
        }
        return;
    }
    for (int x = 0; x < n; ++x) {
        const short d = selectedByte(m + 3 * x) ? move(in + 3 * x) : short(0);
        for (int c = 0; c < 3; ++c)
            out[3 * x + c] = clampByte(short(in[3 * x + c] + d));
    }
}

// The rows of the mask that restricts a filter (see restriction()): a null
// row for every row when there is none.
class MaskRows {
public:
    MaskRows(const QImage& picture, const SelectionMask* mask)
    {
        if (const SelectionMask* m = restriction(picture, mask))
            rows_ = qiro::ConstRows(m->image());
    }
    const uchar* operator[](int y) const { return rows_.height() ? rows_[y] : nullptr; }

private:
    qiro::ConstRows rows_;
};

// Runs row(y) over every row of the picture, the rows split over threads on
// big pictures. The row tables are made before: a picture must not detach on
// several threads at once.
template <typename Row> void eachRow(const QImage& picture, Row row)
{
    qiro::forEachRow(picture.height(), qint64(picture.width()) * picture.height(), row);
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

} // namespace

bool PictureFilters::prepareTarget(const QImage& source, QImage& target)
{
    if (source.isNull() || source.format() != QImage::Format_BGR888) return false;
    if (target.size() != source.size() || target.format() != QImage::Format_BGR888)
        target = QImage(source.size(), QImage::Format_BGR888);
    return !target.isNull();
}

int PictureFilters::greyLevel(int r, int g, int b)
{
    static const std::array<uchar, 256> levels = greyTable();
    return levels[size_t((130 * r + 220 * g + 70 * b) / 420)];
}

void PictureFilters::negative(QImage& picture, const SelectionMask* mask)
{
    if (picture.isNull() || picture.format() != QImage::Format_BGR888) return;
    const qiro::RowTable rows(picture);
    const MaskRows selected(picture, mask);
    eachRow(picture, [&](int y) { negativeRow(rows[y], selected[y], rows.width()); });
}

void PictureFilters::grey(QImage& picture, const SelectionMask* mask)
{
    if (picture.isNull() || picture.format() != QImage::Format_BGR888) return;
    const qiro::RowTable rows(picture);
    const MaskRows selected(picture, mask);
    eachRow(picture, [&](int y) { greyRow(rows[y], selected[y], rows.width()); });
}

void PictureFilters::brightness(const QImage& source, QImage& target, int value,
                                const SelectionMask* mask)
{
    if (!prepareTarget(source, target)) return;
    const qiro::ConstRows in(source);
    const qiro::RowTable out(target);
    const MaskRows selected(source, mask);
    value = std::clamp(value, -255, 255);
    eachRow(source, [&](int y) { brightnessRow(in[y], out[y], selected[y], in.width(), value); });
}

void PictureFilters::contrast(const QImage& source, QImage& target, int value,
                              const SelectionMask* mask)
{
    if (!prepareTarget(source, target)) return;
    const qiro::ConstRows in(source);
    const qiro::RowTable out(target);
    const MaskRows selected(source, mask);
    value = std::clamp(value, -255, 255);
    eachRow(source, [&](int y) { contrastRow(in[y], out[y], selected[y], in.width(), value); });
}

} // namespace keldoran
