#include "Verb.h"

namespace qiro::cli {

namespace {

bool isInvisibleFormat(char16_t c)
{
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || c == 0x061C;
}

} // namespace

QString Console::printable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            out += QStringLiteral("\\x%1").arg(int(c), 2, 16, QLatin1Char('0'));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                   text[i + 1].isLowSurrogate()) {
            out += text[i];
            // A valid pair is copied whole, and i skips its low half.
            out += text[++i];
        } else if (QChar::isSurrogate(c) || isInvisibleFormat(c)) {
            out += QStringLiteral("\\u{%1}").arg(int(c), 4, 16, QLatin1Char('0'));
        } else {
            out += text[i];
        }
    }
    return out;
}

int Console::fail(const QString& text)
{
    err_ << "qiro-cli: " << printable(text) << '\n';
    err_.flush();
    return Failed;
}

int Console::usage(const QString& text)
{
    fail(text);
    return Usage;
}

} // namespace qiro::cli
