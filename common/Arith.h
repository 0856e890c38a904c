#pragma once
// Integer arithmetic as the drawing rules define it.
//
// "trunc" drops the fraction toward zero; "round" goes to the nearest integer
// with halves to even. Where a rule is a ratio of integers it is computed
// exactly here: the floating-point evaluation of the same ratio rounds some
// exact halves the wrong way (0.5 may come out as 0.49999…).

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace qiro {

// Nearest integer, halves to even (banker's rounding), for a double.
inline std::int64_t roundHalfEven(double v)
{
    return static_cast<std::int64_t>(std::nearbyint(v)); // default FE_TONEAREST
}

// trunc(num / den), toward zero. den != 0.
inline std::int64_t truncDiv(std::int64_t num, std::int64_t den)
{
    return num / den; // C++ integer division truncates toward zero
}

// round(num / den) with halves to even, exactly. den != 0.
inline std::int64_t roundDiv(std::int64_t num, std::int64_t den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    std::int64_t q = num / den;
    std::int64_t r = num % den; // same sign as num
    std::int64_t twice = 2 * (r < 0 ? -r : r);
    if (twice > den || (twice == den && (q % 2 != 0))) q += (num < 0) ? -1 : 1;
    return q;
}

// Whether v lies within [-limit, limit] (limit >= 0). Compared against both
// limits rather than through abs(): the most negative integer has no
// magnitude of its type, and its abs() is undefined (in practice it stays
// negative and passes a "abs(v) <= limit" check).
template <typename T, typename L> constexpr bool withinMagnitude(T v, L limit)
{
    return v >= -limit && v <= limit;
}

// Clamp to a byte.
inline std::uint8_t clampByte(std::int64_t v)
{
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Clamp to the range of int.
inline int clampToInt(std::int64_t v)
{
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

} // namespace qiro
