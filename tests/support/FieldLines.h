#pragma once
// Lines with "¤" fields written readably in tests: "|" stands for the
// separator.

#include "Fields.h"

#include <QString>

namespace qiro::test {

inline QString fieldLine(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('|'), Fields::kSeparator);
}

} // namespace qiro::test
