#pragma once
// The pixels a click of the colouring tools chooses: one byte per pixel of
// the image, apart from the pixels themselves. A pixel whose colour happens
// to be the fill-mark colour is therefore never taken for a marked one.
//
// The flood fill is iterative (spans of a row, a stack of seeds), so a zone
// as large as the image never exhausts the call stack.

#include <QtGlobal>
#include <cstring>
#include <vector>

namespace qiro {

class FillMask {
public:
    FillMask() = default;
    FillMask(int width, int height)
        : w_(width), h_(height), bits_(size_t(width) * size_t(height), 0)
    {
    }

    int width() const { return w_; }
    int height() const { return h_; }
    bool isNull() const { return bits_.empty(); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    bool marked(int x, int y) const { return bits_[size_t(y) * size_t(w_) + size_t(x)] != 0; }
    void mark(int x, int y) { bits_[size_t(y) * size_t(w_) + size_t(x)] = 1; }
    const quint8* row(int y) const { return bits_.data() + size_t(y) * size_t(w_); }
    quint8* row(int y) { return bits_.data() + size_t(y) * size_t(w_); }
    // Number of marked pixels.
    qint64 count() const;

    // Marks the 4-connected region of the pixels for which surface(x, y) is
    // true that holds (x, y); nothing when (x, y) is outside or not on the
    // surface. Pixels already marked stop the fill.
    template <class Surface> void flood(int x, int y, Surface&& surface);

private:
    int w_ = 0;
    int h_ = 0;
    std::vector<quint8> bits_;
};

template <class Surface> void FillMask::flood(int x0, int y0, Surface&& surface)
{
    if (!contains(x0, y0) || marked(x0, y0) || !surface(x0, y0)) return;
    struct Seed {
        int x, y;
    };
    std::vector<Seed> seeds{{x0, y0}};
    // The marks are read through plain row pointers: the seeds' stack never
    // moves bits_, and the compiler need not reload it after each push.
    quint8* const bits = bits_.data();
    const int w = w_;
    while (!seeds.empty()) {
        const Seed s = seeds.back();
        seeds.pop_back();
        quint8* const r = bits + size_t(s.y) * size_t(w);
        if (r[s.x] || !surface(s.x, s.y)) continue;
        int left = s.x;
        while (left > 0 && !r[left - 1] && surface(left - 1, s.y))
            --left;
        int right = s.x;
        while (right + 1 < w && !r[right + 1] && surface(right + 1, s.y))
            ++right;
        std::memset(r + left, 1, size_t(right - left + 1));
        // One seed per run of open pixels on the rows above and below.
        for (const int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= h_) continue;
            const quint8* const n = bits + size_t(ny) * size_t(w);
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                if (!n[x] && surface(x, ny)) {
                    if (!inRun) seeds.push_back({x, ny});
                    inRun = true;
                } else {
                    inRun = false;
                }
            }
        }
    }
}

} // namespace qiro
