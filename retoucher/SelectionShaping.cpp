#include "SelectionShaping.h"

#include "VectorLoops.h"

#include "Bitmap.h"
#include "RowBands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace keldoran {

namespace {

using Word = std::uint64_t;
constexpr int kBits = 64;

// Sets the bits of the n pixels of a mask row p (three bytes a pixel) into
// a plane's row of words, which starts cleared.
void readMaskRow(const uchar* p, Word* row, int n)
{
    int x = 0;
    // Eight pixels (24 bytes) at a time where they are all black or all
    // white, as most of a mask is.
    for (; x + 8 <= n; x += 8, p += 24) {
        Word a, b, c;
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + 8, 8);
        std::memcpy(&c, p + 16, 8);
        if ((a | b | c) == 0) continue;
        if ((a & b & c) == ~Word(0)) {
            row[x / kBits] |= Word(0xFF) << (x % kBits);
            continue;
        }
        for (int i = 0; i < 8; ++i)
            row[(x + i) / kBits] |= Word((p[3 * i] & p[3 * i + 1] & p[3 * i + 2]) == 255)
                                    << ((x + i) % kBits);
    }
    for (; x < n; ++x, p += 3)
        row[x / kBits] |= Word((p[0] & p[1] & p[2]) == 255) << (x % kBits);
}

inline Word wordAt(const Word* line, int words, int i)
{
    return i >= 0 && i < words ? line[i] : 0;
}

// o op= the row line shifted by s bits: bit j of o meets bit j + s of line
// (s may be negative), zeros beyond the row.
KELDORAN_VECTOR_CLONES void combineShiftedRow(Word* o, const Word* line, int words, int s,
                                              bool grow)
{
    // s = 64 q + r with 0 <= r < 64: word i meets words i + q and i + q + 1.
    const int q = s >= 0 ? s / kBits : -((-s + kBits - 1) / kBits);
    const int r = s - q * kBits;
    auto edge = [&](int i) {
        const Word low = wordAt(line, words, i + q);
        const Word v = r ? (low >> r) | (wordAt(line, words, i + q + 1) << (kBits - r)) : low;
        o[i] = grow ? o[i] | v : o[i] & v;
    };
    // Inside [from, to) both words are in the row.
    const int from = std::clamp(-q, 0, words), to = std::clamp(words - q - 1, from, words);
    for (int i = 0; i < from; ++i)
        edge(i);
    if (r == 0) {
        if (grow)
            for (int i = from; i < to; ++i)
                o[i] |= line[i + q];
        else
            for (int i = from; i < to; ++i)
                o[i] &= line[i + q];
    } else {
        if (grow)
            for (int i = from; i < to; ++i)
                o[i] |= (line[i + q] >> r) | (line[i + q + 1] << (kBits - r));
        else
            for (int i = from; i < to; ++i)
                o[i] &= (line[i + q] >> r) | (line[i + q + 1] << (kBits - r));
    }
    for (int i = to; i < words; ++i)
        edge(i);
}

// One bit a pixel of the mask's rows (all, or a band of them); bit x % 64 of
// word x / 64 of a row is pixel x. The bits past the width in a row's last
// word stay 0.
class BitPlane {
public:
    BitPlane(int w, int h)
        : w_(w), h_(h), words_((w + kBits - 1) / kBits), bits_(size_t(words_) * size_t(h))
    {
    }

    // The whole mask as a plane.
    static BitPlane fromMask(const SelectionMask& mask)
    {
        BitPlane plane(mask.width(), mask.height());
        const qiro::ConstRows rows(mask.image());
        qiro::forEachRow(plane.h_, qint64(plane.w_) * plane.h_,
                         [&](int y) { readMaskRow(rows[y], plane.row(y), plane.w_); });
        return plane;
    }

    // The rows top ... top + count - 1 as a plane of their own.
    BitPlane band(int top, int count) const
    {
        BitPlane b(w_, count);
        std::copy_n(row(top), size_t(count) * size_t(words_), b.bits_.data());
        return b;
    }

    // The first and the last row holding a selected pixel; (-1, -1) when
    // none does.
    std::pair<int, int> usedRows() const
    {
        int first = -1, last = -1;
        for (int y = 0; y < h_; ++y) {
            const Word* r = row(y);
            if (std::any_of(r, r + words_, [](Word w) { return w != 0; })) {
                if (first < 0) first = y;
                last = y;
            }
        }
        return {first, last};
    }

    // Writes into the mask, from its row top on, the pixels of the words
    // that differ from before (the band as it was read): dilating and
    // contracting change the mask near the selection's edges only. Runs of
    // changed words that are all selected or all not are written at once.
    void writeChanges(SelectionMask& mask, int top, const BitPlane& before) const
    {
        const qiro::RowTable lines(mask.image());
        qiro::forEachRow(h_, qint64(w_) * h_,
                         [&](int y) { writeRowChanges(lines[top + y], row(y), before.row(y)); });
    }

    Word* row(int y) { return bits_.data() + size_t(y) * size_t(words_); }
    const Word* row(int y) const { return bits_.data() + size_t(y) * size_t(words_); }

    // Every pixel becomes the union (grow) or the intersection (shrink) of
    // the pixels within k of it along rows, then along columns; the pixels
    // beyond the plane count as not selected.
    void square(int k, bool grow)
    {
        if (k <= 0) return;
        radius(k, grow, true);
        radius(k, grow, false);
    }

    void andNot(const BitPlane& other)
    {
        for (size_t i = 0; i < bits_.size(); ++i)
            bits_[i] &= ~other.bits_[i];
    }

private:
    using Plane = std::vector<Word>;

    // One row of writeChanges(): line is the mask's row, r the row's words
    // now and b before.
    void writeRowChanges(uchar* line, const Word* r, const Word* b) const
    {
        for (int i = 0; i < words_;) {
            if (r[i] == b[i]) {
                ++i;
                continue;
            }
            uchar* p = line + 3 * i * kBits;
            if (r[i] == 0 || r[i] == ~Word(0)) {
                int j = i + 1;
                while (j < words_ && r[j] == r[i] && b[j] != r[j])
                    ++j;
                const int pixels = std::min(j * kBits, w_) - i * kBits;
                std::memset(p, r[i] ? 255 : 0, size_t(3 * pixels));
                i = j;
                continue;
            }
            const int n = std::min(kBits, w_ - i * kBits);
            for (int bit = 0; bit < n; ++bit, p += 3)
                p[0] = p[1] = p[2] = uchar(-int((r[i] >> bit) & 1));
            ++i;
        }
    }

    // Makes every pixel R(k)[x] = in[x - k] op ... op in[x + k] along rows
    // (or columns), in about 2 log k passes: R(2r + 1)[x] = R(r)[x - r - 1]
    // op R(r)[x] op R(r)[x + r + 1], and R(r + 1)[x] = R(r)[x] op
    // in[x - r - 1] op in[x + r + 1].
    void radius(int k, bool grow, bool alongRows)
    {
        // The radii on the way down from k to 0, taken back up.
        std::vector<int> radii;
        for (int r = k; r > 0; r = r % 2 ? (r - 1) / 2 : r - 1)
            radii.push_back(r);
        const Plane in = bits_;
        Plane base;
        int r = 0;
        for (auto next = radii.rbegin(); next != radii.rend(); ++next) {
            const Plane* from = &in;
            if (*next == 2 * r + 1) {
                base = bits_;
                from = &base;
            }
            combineShifted(*from, r + 1, grow, alongRows);
            combineShifted(*from, -(r + 1), grow, alongRows);
            r = *next;
        }
    }

    // bits op= in shifted by s: in[x + s] along rows or in[y + s] along
    // columns (s may be negative), nothing beyond the plane.
    void combineShifted(const Plane& in, int s, bool grow, bool alongRows)
    {
        const size_t n = size_t(words_);
        if (!alongRows) {
            for (int y = 0; y < h_; ++y) {
                Word* o = row(y);
                const int src = y + s;
                if (src < 0 || src >= h_) {
                    if (!grow) std::fill(o, o + n, Word(0));
                    continue;
                }
                const Word* i = in.data() + size_t(src) * n;
                if (grow)
                    for (size_t w = 0; w < n; ++w)
                        o[w] |= i[w];
                else
                    for (size_t w = 0; w < n; ++w)
                        o[w] &= i[w];
            }
            return;
        }
        const Word tail = w_ % kBits ? (Word(1) << (w_ % kBits)) - 1 : ~Word(0);
        for (int y = 0; y < h_; ++y) {
            combineShiftedRow(row(y), in.data() + size_t(y) * n, words_, s, grow);
            row(y)[n - 1] &= tail;
        }
    }

    int w_, h_, words_;
    std::vector<Word> bits_;
};

} // namespace

int SelectionShaping::normalisedCount(const QString& text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok) return kDefaultPixels;
    return int(std::clamp<qlonglong>(v, 0, kMaxPixels));
}

bool SelectionShaping::apply(SelectionMask& mask, Operation operation, int n)
{
    if (mask.isNull()) return false;
    const BitPlane whole = BitPlane::fromMask(mask);
    const auto [first, last] = whole.usedRows();
    if (first < 0) return false;
    n = std::clamp(n, 0, kMaxPixels);
    // The rows that the shaping can reach: those of the selection and n + 1
    // more on each side. Along the rows the plane is a few words a row, so
    // rows are taken whole.
    const int top = std::max(0, first - (n + 1));
    const int bottom = std::min(mask.height() - 1, last + n + 1);
    const BitPlane before = whole.band(top, bottom - top + 1);
    BitPlane plane = before;
    switch (operation) {
    case Operation::Dilate:
        plane.square(n + 1, true);
        break;
    case Operation::Contract:
        plane.square(n + 1, false);
        break;
    case Operation::Fringe: {
        const int f = n / 2;
        if (f > mask.height() - 1 || f > mask.width() - 1) return true;
        BitPlane contracted = plane;
        plane.square(f + 1, true);
        contracted.square(n - f + 1, false);
        plane.andNot(contracted);
        break;
    }
    }
    plane.writeChanges(mask, top, before);
    return true;
}

} // namespace keldoran
