/*
 * Converts between bytes and text for data files. decode reads UTF-8 after a byte-order mark, or
 * when the bytes hold a high byte and validate as UTF-8; otherwise it reads Windows-1252 through
 * kHigh. encode tries Windows-1252 first and falls back to UTF-8 when a character has no byte, or
 * when the bytes would be taken for UTF-8 on reading. isValidUtf8 and looksLikeUtf8 serve both
 * directions.
 */
#include "TextCodec.h"

#include <array>

namespace qiro {
namespace {

// Unicode of the bytes 0x80..0x9F; the undefined bytes map to the C1 control of
// the same value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Searches the 32 entries linearly for code units from 0x80 to 0x9F and above 0xFF, and returns -1
// when none matches.
int byteOf(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u) return int(0x80 + i);
    return -1;
}

} // namespace

QString TextCodec::decodeCp1252(QByteArrayView bytes)
{
    // One UTF-16 unit per byte, since every byte decodes to a single char16_t.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

QByteArray TextCodec::encodeCp1252(const QString& text, bool* ok)
{
    // One byte per UTF-16 code unit. A unit with no byte becomes '?' and clears ok, while the rest
    // is still converted.
    QByteArray out(text.size(), Qt::Uninitialized);
    bool good = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        int b = byteOf(text[i].unicode());
        if (b < 0) {
            good = false;
            b = '?';
        }
        out[i] = char(b);
    }
    if (ok) *ok = good;
    return out;
}

bool TextCodec::isValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        unsigned min;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            min = 0x80;
            c &= 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            min = 0x800;
            c &= 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            min = 0x10000;
            c &= 0x07;
        } else {
            // Continuation bytes 0x80..0xBF and bytes 0xF8..0xFF cannot start a sequence.
            return false;
        }
        // A sequence cut off by the end of bytes is invalid.
        if (i + len > n) return false;
        for (int k = 1; k < len; ++k) {
            unsigned cc = p[i + k];
            if ((cc & 0xC0) != 0x80) return false;
            c = (c << 6) | (cc & 0x3F);
        }
        // Rejects overlong forms, values past U+10FFFF and surrogates. C3 A9 builds 0x03 << 6 |
        // 0x29 = 0xE9, which is at least 0x80 and valid, while C0 80 builds 0, below the minimum
        // of 0x80.
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

bool TextCodec::looksLikeUtf8(QByteArrayView bytes)
{
    bool high = false;
    for (char ch : bytes)
        if (static_cast<unsigned char>(ch) >= 0x80) {
            high = true;
            break;
        }
    // Pure ASCII gives false and is left to the Windows-1252 path, which reads it the same way.
    return high && isValidUtf8(bytes);
}

QString TextCodec::decode(QByteArrayView bytes)
{
    // The mark is dropped only when the rest is valid UTF-8. Otherwise the whole input goes
    // through the checks below, and a mark before invalid bytes ends up as three Windows-1252
    // characters.
    if (bytes.size() >= 3 && bytes.first(3) == QByteArrayView("\xEF\xBB\xBF", 3) &&
        isValidUtf8(bytes.sliced(3)))
        return QString::fromUtf8(bytes.sliced(3));
    if (looksLikeUtf8(bytes)) return QString::fromUtf8(bytes);
    // Empty input reaches here and gives an empty string.
    return decodeCp1252(bytes);
}

QByteArray TextCodec::encode(const QString& text)
{
    bool ok = false;
    QByteArray bytes = encodeCp1252(text, &ok);
    // Windows-1252 is used only when it holds the text and will not be read
    // back as UTF-8 (a byte run such as "Ã©" is also valid UTF-8).
    if (ok && !looksLikeUtf8(bytes)) return bytes;
    // UTF-8 without a byte-order mark. Any non-ASCII character yields a byte above 0x7F, so decode
    // takes its UTF-8 path for these bytes.
    return text.toUtf8();
}

} // namespace qiro
