/*
 * Implements the word rules: split cuts text at the separator characters, and indexable passes a
 * lower-cased word through a length test, a first-character table, the stop words, a list of
 * two-character openings and a second-character table. extract and lookupWords chain lowered,
 * split and these filters. The character tables are indexed by Windows-1252 code, so cp1252 turns
 * each checked QChar into that code first. The tables and the stop-word set are built once, on
 * first use, as function-local statics.
 */
#include "RegisterWords.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace qiro {

namespace {

// As a string literal, the array also ends with a 0, which isSeparator has to skip.
constexpr char16_t kSeparators[] = u" ();:,.°!?+*[]/{}=#\"'$\t\r\n";

// A table of 256 flags from ranges of codes.
struct CodeSet {
    std::array<bool, 256> in{};
    // Each pair is an inclusive range, and its bounds must lie within 0 to 255 because the writes
    // are not checked.
    CodeSet(std::initializer_list<std::pair<int, int>> ranges)
    {
        for (const auto& [from, to] : ranges)
            for (int c = from; c <= to; ++c)
                in[c] = true;
    }
    // Codes outside 0 to 255, such as the -1 that cp1252 gives for a character it cannot hold, are
    // never in a set, so such characters pass both table checks.
    bool has(int code) const { return code >= 0 && code < 256 && in[code]; }
};

// Codes that may not open an indexed word: digits, marks, symbols and a few
// accented letters.
const CodeSet& refusedFirst()
{
    static const CodeSet s{{33, 33},   {35, 38},   {40, 64},   {91, 96},   {123, 129}, {131, 131},
                           {133, 159}, {161, 175}, {177, 179}, {181, 191}, {193, 193}, {195, 195},
                           {197, 199}, {204, 205}, {208, 211}, {213, 213}, {215, 216}, {218, 218},
                           {221, 223}, {225, 225}, {227, 227}, {229, 230}, {236, 237}, {240, 243},
                           {245, 245}, {247, 248}, {250, 250}, {253, 254}};
    return s;
}

// Codes that may not stand second: space, digits, upper-case A to Z, marks.
const CodeSet& refusedSecond()
{
    static const CodeSet s{{32, 33}, {35, 35}, {40, 59},   {61, 61},  {63, 63},
                           {65, 91}, {93, 93}, {123, 123}, {125, 125}};
    return s;
}

const QSet<QString>& stopWords()
{
    // An immediately invoked lambda fills the set once; C++11 makes that static initialisation
    // thread-safe.
    static const QSet<QString> s = [] {
        QSet<QString> out;
        for (const char16_t* w :
             {u"d",     u"l",    u"s",   u"au",   u"aux",  u"acc",    u"avec",   u"un",  u"une",
              u"de",    u"du",   u"des", u"à",    u"en",   u"la",     u"le",     u"les", u"et",
              u"entre", u"tout", u"sur", u"pour", u"mais", u"chacun", u"chacune"})
            out.insert(QString::fromUtf16(w));
        return out;
    }();
    return s;
}

// Roman numerals, their look-alikes with a lower-case l, and list marks.
bool refusedPair(const QString& w)
{
    // Only the first two characters are compared, so a longer word that opens with a listed pair
    // is refused too; the caller must pass at least two characters.
    static const char* const pairs[] = {"II", "IV", "I-", "V-", "VI", "XI", "IX", "ll", "lV",
                                        "l-", "Vl", "Xl", "lX", "a)", "b)", "c)", "d)"};
    for (const char* p : pairs)
        if (w[0] == QLatin1Char(p[0]) && w[1] == QLatin1Char(p[1])) return true;
    return false;
}

} // namespace

bool RegisterWords::isSeparator(QChar c)
{
    for (char16_t s : kSeparators)
        if (s != 0 && c.unicode() == s) return true;
    return false;
}

QStringList RegisterWords::split(const QString& text)
{
    QStringList out;
    qsizetype start = -1;
    // Runs one step past the end so the last word is flushed. For "a, bc" the cuts at ',' and at
    // the end give "a" and "bc", and the space gives nothing because no word is open.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool cut = i == text.size() || isSeparator(text[i]);
        if (cut) {
            if (start >= 0) out << text.mid(start, i - start);
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    return out;
}

int RegisterWords::cp1252(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII and the range from 0xA0 to 0xFF have the same code in Windows-1252, so they come back
    // unchanged.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    // The C1 controls that Windows-1252 leaves undefined keep their value.
    if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) return u;
    static const char16_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // Other characters are looked up among the slots 0x80 to 0x9F. A 0 slot is one the table
    // leaves empty, and a character that is not found gives -1.
    for (int i = 0; i < 32; ++i)
        if (high[i] != 0 && high[i] == u) return 0x80 + i;
    return -1;
}

bool RegisterWords::indexable(const QString& word)
{
    // The length test comes first so that the later checks can read word[0] and word[1].
    if (word.size() < 2) return false;
    if (refusedFirst().has(cp1252(word[0]))) return false;
    if (stopWords().contains(word.trimmed())) return false;
    if (refusedPair(word)) return false;
    if (refusedSecond().has(cp1252(word[1]))) return false;
    return true;
}

QStringList RegisterWords::extract(const QString& blazon)
{
    QStringList out;
    for (const QString& w : split(lowered(blazon)))
        if (indexable(w)) out << w;
    // std::unique drops only adjacent repeats, so the sort has to come first; the order is
    // QString's code-unit comparison.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

QStringList RegisterWords::lookupWords(const QString& text)
{
    QStringList out;
    for (const QString& w : split(lowered(text)))
        if (w.size() >= 2) out << w;
    return out;
}

int RegisterWords::letterClass(const QString& word)
{
    // Only the first character decides, so an empty word, a digit or an accented first letter such
    // as é all go to 6.
    if (word.isEmpty()) return 6;
    const char16_t c = word[0].unicode();
    if (c == u'a' || c == u'b') return 1;
    if (c == u'c' || c == u'd') return 2;
    if (c >= u'e' && c <= u'h') return 3;
    if (c >= u'i' && c <= u'm') return 4;
    if (c >= u'n' && c <= u'r') return 5;
    return 6;
}

} // namespace qiro
