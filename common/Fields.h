#pragma once
// Lines with fields separated by "¤" (the character of code 164, byte 0xA4 in
// the files).

#include <QString>
#include <QStringList>

namespace qiro {

class Fields {
public:
    static constexpr QChar kSeparator = QChar(0x00A4);

    // Field `language` (from 1) of a language-table line: a language beyond
    // the last field takes the last field; a line without separator is the
    // same in every language.
    static QString field(const QString& line, int language);
    static QStringList split(const QString& line) { return line.split(kSeparator); }
    static QString join(const QStringList& fields) { return fields.join(kSeparator); }
};

} // namespace qiro
