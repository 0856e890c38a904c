/*
 * Substitutes characters of a line through two lookup tables built once. tables() makes both
 * alphabets and both maps on first use, apply() walks the positions the rule picks and swaps each
 * mapped character, and scramble and unscramble differ only in the map they pass, so unscrambling
 * with the same Positions undoes scrambling.
 */
#include "Scrambler.h"

#include <array>

namespace qiro {
namespace {

struct Tables {
    QString source;
    QString target;
    // Indexed by code point; every alphabet character is below 256, and none maps to 0, so 0 can
    // mark a character outside the alphabet.
    std::array<char16_t, 256> forward{}; // by code point below 256; 0 = not in the alphabet
    std::array<char16_t, 256> backward{};

    Tables()
    {
        for (char16_t c = 0x21; c <= 0x7E; ++c)
            source += QChar(c);
        for (char16_t c = 0xC0; c <= 0xFF; ++c)
            source += QChar(c);
        const qsizetype n = source.size();
        // For example, target[0] is source[11] and target[1] is source[48].
        for (qsizetype j = 0; j < n; ++j)
            target += source[(37 * j + 11) % n];
        for (qsizetype j = 0; j < n; ++j) {
            forward[source[j].unicode()] = target[j].unicode();
            backward[target[j].unicode()] = source[j].unicode();
        }
    }
};

const Tables& tables()
{
    // A function-local static, so the tables are built once, on the first call, even when several
    // threads call at once.
    static const Tables t;
    return t;
}

QString apply(const QString& line, const std::array<char16_t, 256>& map,
              Scrambler::Positions positions)
{
    QString out = line;
    QChar* d = out.data();
    const bool language = positions == Scrambler::Positions::Language;
    for (qsizetype p = 0; p < out.size(); ++p) {
        if (language) {
            const qsizetype m = p % 4;
            // Language keeps p mod 4 of 0 or 3, so positions 0, 3, 4, 7 and 8 of a line are
            // mapped.
            if (m != 0 && m != 3) continue;
        } else if (p % 3 == 1) {
            // Register skips p mod 3 of 1, so positions 0, 2, 3, 5 and 6 are mapped.
            continue;
        }
        const char16_t u = d[p].unicode();
        if (u < 256 && map[u] != 0) d[p] = QChar(map[u]);
    }
    return out;
}

} // namespace

QString Scrambler::scramble(const QString& line, Positions positions)
{
    return apply(line, tables().forward, positions);
}
QString Scrambler::unscramble(const QString& line, Positions positions)
{
    return apply(line, tables().backward, positions);
}
const QString& Scrambler::sourceAlphabet()
{
    return tables().source;
}
const QString& Scrambler::targetAlphabet()
{
    return tables().target;
}

} // namespace qiro
