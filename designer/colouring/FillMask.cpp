#include "FillMask.h"

#include <algorithm>
#include <cstring>

namespace qiro {

qint64 FillMask::count() const
{
    // Eight bytes at a time: a byte equal to 1 becomes 0 after xor with 1,
    // and each zero byte is turned into a 1 in its lane exactly (no carry
    // crosses lanes); up to 255 words are summed per lane before the lanes
    // are added together.
    constexpr quint64 kOnes = 0x0101010101010101ULL;
    constexpr quint64 kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const quint8* p = bits_.data();
    const size_t words = bits_.size() / 8;
    qint64 total = 0;
    for (size_t done = 0; done < words;) {
        const size_t block = std::min<size_t>(255, words - done);
        quint64 lanes = 0;
        for (size_t i = 0; i < block; ++i) {
            quint64 w;
            std::memcpy(&w, p + 8 * (done + i), 8);
            const quint64 t = w ^ kOnes;
            lanes += (~(((t & kLow7) + kLow7) | t | kLow7)) >> 7;
        }
        // Lanes hold at most 255: fold them in pairs into 16-bit sums.
        const quint64 pairs =
            (lanes & 0x00FF00FF00FF00FFULL) + ((lanes >> 8) & 0x00FF00FF00FF00FFULL);
        total += qint64((pairs * 0x0001000100010001ULL) >> 48);
        done += block;
    }
    total += std::count(bits_.begin() + qsizetype(8 * words), bits_.end(), quint8(1));
    return total;
}

} // namespace qiro
