/*
 * Turns word-code numbers into two-character codes and back, using one alphabet table built on
 * first use. code() writes n as two alphabet digits in base 130, and number() reverses it through
 * a reverse lookup indexed by character value.
 */
#include "RegisterCodes.h"

#include <array>

namespace qiro {

namespace {

struct Table {
    QString alphabet;
    // Reverse lookup by Latin-1 code unit: the character's alphabet position, or -1 for a
    // character outside the alphabet.
    std::array<short, 256> index{};
    Table()
    {
        for (char c = '0'; c <= '9'; ++c)
            alphabet += QLatin1Char(c);
        for (char c = 'A'; c <= 'Z'; ++c)
            alphabet += QLatin1Char(c);
        for (char c = 'a'; c <= 'z'; ++c)
            alphabet += QLatin1Char(c);
        // 0xC0 to 0xFF is 64 characters, 62 once the two signs are skipped. With 10 digits, 52
        // ASCII letters and the six marks, that makes 130.
        for (char16_t c = 0xC0; c <= 0xFF; ++c)
            if (c != 0xD7 && c != 0xF7) alphabet += QChar(c);
        alphabet += QStringLiteral("#%&*+=");
        index.fill(-1);
        for (qsizetype i = 0; i < alphabet.size(); ++i)
            index[alphabet[i].unicode()] = short(i);
    }
};

const Table& table()
{
    // Built once, on the first call.
    static const Table t;
    return t;
}

} // namespace

const QString& RegisterCodes::alphabet()
{
    return table().alphabet;
}

QString RegisterCodes::code(int n)
{
    const QString& a = table().alphabet;
    // For example, n = 131 gives a[1] + a[1], which is "11".
    return QString(a[n / kAlphabetSize]) + a[n % kAlphabetSize];
}

int RegisterCodes::number(const QString& text, qsizetype i)
{
    if (i < 0 || i + 1 >= text.size()) return -1;
    const char16_t a = text[i].unicode(), b = text[i + 1].unicode();
    // Characters above 255 would index past the 256-entry table.
    if (a > 255 || b > 255) return -1;
    const int x = table().index[a], y = table().index[b];
    if (x < 0 || y < 0) return -1;
    // "11" gives 1 × 130 + 1 = 131, the inverse of code().
    return x * kAlphabetSize + y;
}

} // namespace qiro
