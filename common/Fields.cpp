#include "Fields.h"

namespace qiro {

QString Fields::field(const QString& line, int language)
{
    qsizetype start = 0;
    for (int i = 1; i < language; ++i) {
        const qsizetype sep = line.indexOf(kSeparator, start);
        if (sep < 0) break; // nothing left to remove: the last field stands for the rest
        start = sep + 1;
    }
    const qsizetype end = line.indexOf(kSeparator, start);
    return end < 0 ? line.mid(start) : line.mid(start, end - start);
}

} // namespace qiro
