/*
 * Checks image names before they become parts of file names, and builds the refusal text shown for
 * a rejected name.
 */
#include "ImageNames.h"

#include "LanguageTable.h"

namespace qiro {

bool ImageNames::isSafeForFiles(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\')) return false;
        const char16_t u = c.unicode();
        // Rejects the C0 controls, DEL and the C1 range 0x80..0x9F; letters beyond ASCII are
        // accepted.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) return false;
    }
    return true;
}

bool ImageNames::startsWithLetter(const QString& name)
{
    if (name.isEmpty()) return false;
    const char16_t c = name.front().unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

QString ImageNames::refusal(const QString& name)
{
    return msg(2050) + name;
}

} // namespace qiro
