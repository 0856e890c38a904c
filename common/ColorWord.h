#pragma once
// Colours stored as Windows colour words: a 32-bit integer with red in the low
// byte, then green, then blue (0x00BBGGRR), as written in the preferences and
// data files.

#include <QColor>
#include <cstdint>

namespace qiro {

inline QColor colorFromWord(std::uint32_t word)
{
    return QColor(int(word & 0xFF), int((word >> 8) & 0xFF), int((word >> 16) & 0xFF));
}

inline std::uint32_t wordFromColor(const QColor& c)
{
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) |
           (std::uint32_t(c.blue()) << 16);
}

} // namespace qiro
