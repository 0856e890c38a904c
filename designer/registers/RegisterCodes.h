#pragma once
// The two-character word codes of the registers index.
//
// Code number n (from 0) is written as the alphabet's characters n / 130 and
// n mod 130; there are 130 × 130 codes. The alphabet is the digits, the
// ASCII letters, the Latin-1 letters À to ÿ without × and ÷, and six marks:
// 130 distinct characters that Windows-1252 holds, none of them a line break,
// a tab or "$".

#include <QString>

namespace qiro {

class RegisterCodes {
public:
    static constexpr int kAlphabetSize = 130;
    static constexpr int kCount = kAlphabetSize * kAlphabetSize;

    static const QString& alphabet();
    // The code of number n (0 <= n < kCount).
    static QString code(int n);
    // The number of the code at position i of text, or -1 when the two
    // characters there are not a code.
    static int number(const QString& text, qsizetype i);
};

} // namespace qiro
