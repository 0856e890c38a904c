#include "SelectionShaping.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace keldoran {

namespace {

using Word = std::uint64_t;
constexpr int kBits = 64;

// One bit a pixel of a rectangle of the mask; bit x % 64 of word x / 64 of a
// row is pixel x. The bits past the width in a row's last word stay 0.
class BitPlane {
public:
    BitPlane(int w, int h)
        : w_(w), h_(h), words_((w + kBits - 1) / kBits), bits_(size_t(words_) * size_t(h))
    {
    }

    static BitPlane fromMask(const SelectionMask& mask, const QRect& area)
    {
        BitPlane plane(area.width(), area.height());
        for (int y = 0; y < area.height(); ++y) {
            const uchar* p = mask.image().constScanLine(area.y() + y) + 3 * area.x();
            Word* row = plane.row(y);
            int x = 0;
            // Eight pixels (24 bytes) at a time where they are all black or
            // all white, as most of a mask is.
            for (; x + 8 <= area.width(); x += 8, p += 24) {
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
            for (; x < area.width(); ++x, p += 3)
                row[x / kBits] |= Word((p[0] & p[1] & p[2]) == 255) << (x % kBits);
        }
        return plane;
    }

    void toMask(SelectionMask& mask, const QRect& area) const
    {
        for (int y = 0; y < h_; ++y) {
            uchar* p = mask.image().scanLine(area.y() + y) + 3 * area.x();
            const Word* r = row(y);
            for (int i = 0; i < words_; ++i) {
                const int n = std::min(kBits, w_ - i * kBits);
                const Word word = r[i];
                if (word == 0 || word == ~Word(0)) {
                    std::memset(p, word ? 255 : 0, size_t(3 * n));
                    p += 3 * n;
                    continue;
                }
                for (int b = 0; b < n; ++b, p += 3)
                    p[0] = p[1] = p[2] = uchar(-int((word >> b) & 1));
            }
        }
    }

    Word* row(int y) { return bits_.data() + size_t(y) * size_t(words_); }
    const Word* row(int y) const { return bits_.data() + size_t(y) * size_t(words_); }

    // Every pixel becomes the union (grow) or the intersection (shrink) of
    // the pixels within k of it along rows, then along columns; the pixels
    // beyond the plane count as not selected.
    void square(int k, bool grow)
    {
        if (k <= 0) return;
        bits_ = radius(bits_, k, grow, true);
        bits_ = radius(bits_, k, grow, false);
    }

    void andNot(const BitPlane& other)
    {
        for (size_t i = 0; i < bits_.size(); ++i)
            bits_[i] &= ~other.bits_[i];
    }

private:
    using Plane = std::vector<Word>;

    // R(k)[x] = in[x - k] op ... op in[x + k] along rows (or columns), built
    // by R(2r + 1)[x] = R(r)[x - r - 1] op R(r)[x] op R(r)[x + r + 1] and
    // R(r + 1)[x] = R(r)[x] op in[x - r - 1] op in[x + r + 1]: about 2 log k
    // passes.
    Plane radius(const Plane& in, int k, bool grow, bool alongRows) const
    {
        if (k == 0) return in;
        Plane tmp(in.size());
        Plane r;
        int from, reach;
        if (k % 2 == 1) {
            from = (k - 1) / 2;
            r = radius(in, from, grow, alongRows);
            reach = from + 1;
            const Plane base = r;
            shifted(base, tmp, reach, alongRows);
            combine(r, tmp, grow);
            shifted(base, tmp, -reach, alongRows);
            combine(r, tmp, grow);
        } else {
            r = radius(in, k - 1, grow, alongRows);
            shifted(in, tmp, k, alongRows);
            combine(r, tmp, grow);
            shifted(in, tmp, -k, alongRows);
            combine(r, tmp, grow);
        }
        return r;
    }

    static void combine(Plane& a, const Plane& b, bool grow)
    {
        if (grow)
            for (size_t i = 0; i < a.size(); ++i)
                a[i] |= b[i];
        else
            for (size_t i = 0; i < a.size(); ++i)
                a[i] &= b[i];
    }

    // out[x] = in[x + s] along rows or out[y] = in[y + s] along columns (s
    // may be negative), nothing beyond the plane.
    void shifted(const Plane& in, Plane& out, int s, bool alongRows) const
    {
        const size_t n = size_t(words_);
        if (!alongRows) {
            for (int y = 0; y < h_; ++y) {
                Word* o = out.data() + size_t(y) * n;
                const int src = y + s;
                if (src < 0 || src >= h_)
                    std::fill(o, o + n, Word(0));
                else
                    std::copy_n(in.data() + size_t(src) * n, n, o);
            }
            return;
        }
        const int q = s >= 0 ? s / kBits : -((-s) / kBits);
        const int r = s >= 0 ? s % kBits : (-s) % kBits;
        const Word tail = w_ % kBits ? (Word(1) << (w_ % kBits)) - 1 : ~Word(0);
        for (int y = 0; y < h_; ++y) {
            const Word* row = in.data() + size_t(y) * n;
            Word* o = out.data() + size_t(y) * n;
            auto at = [&](int i) -> Word { return i >= 0 && i < words_ ? row[i] : 0; };
            for (int i = 0; i < words_; ++i) {
                if (s >= 0)
                    o[i] = r ? (at(i + q) >> r) | (at(i + q + 1) << (kBits - r)) : at(i + q);
                else
                    o[i] = r ? (at(i + q) << r) | (at(i + q - 1) >> (kBits - r)) : at(i + q);
            }
            o[n - 1] &= tail;
        }
    }

    int w_, h_, words_;
    std::vector<Word> bits_;
};

// The working window: the selection's box widened by n + 1, in the picture.
QRect workingWindow(const QRect& box, int n, QSize picture)
{
    return box.adjusted(-(n + 1), -(n + 1), n + 1, n + 1).intersected(QRect(QPoint(0, 0), picture));
}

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
    const QRect box = mask.bounds();
    if (box.isEmpty()) return false;
    n = std::clamp(n, 0, kMaxPixels);
    const QRect area = workingWindow(box, n, mask.size());
    BitPlane plane = BitPlane::fromMask(mask, area);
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
    plane.toMask(mask, area);
    return true;
}

} // namespace keldoran
