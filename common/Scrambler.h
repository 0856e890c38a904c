#pragma once
// Line scrambling of the language tables, keyword files and trace files.
//
// A character at 0-based position p with p mod 4 equal to 0 or 3 is replaced by
// the target alphabet's character at the index where it stands in the source
// alphabet; the other positions, and characters outside the source alphabet,
// stay. The target alphabet is a permutation of the source alphabet, so every
// character round-trips and a scrambled file stays inside Windows-1252.
//
// The source alphabet is the printable ASCII characters "!" to "~" followed by
// the Latin-1 letters U+00C0 to U+00FF (158 characters); the target alphabet
// takes, at index j, the source character of index (37 j + 11) mod 158. 37 is
// prime to 158, so the map is one-to-one, and since 36 j + 11 is odd it never
// maps a character onto itself. Space, "¤" and line endings are never touched.

#include <QString>

namespace qiro {

class Scrambler {
public:
    // Which positions of a line are scrambled: the language tables' rule
    // (p mod 4 equal to 0 or 3) or the register entries' rule (p mod 3 equal
    // to 0 or 2, for the entry files of the register packages and their
    // synonym lists).
    enum class Positions { Language, Register };

    static QString scramble(const QString& line, Positions positions = Positions::Language);
    static QString unscramble(const QString& line, Positions positions = Positions::Language);

    static const QString& sourceAlphabet();
    static const QString& targetAlphabet();
};

} // namespace qiro
