#include "PtgCopier.h"

#include "ArchiveBuilder.h"
#include "LanguageTable.h"
#include "PtgFormat.h"
#include "document/Drawing.h"
#include "document/ImageNames.h"

#include <QFile>

#include <sys/stat.h>

namespace qiro {

namespace {

// True when both paths name the same file (also through links).
bool sameFile(const QString& a, const QString& b)
{
    struct stat sa, sb;
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

DocumentStatus PtgCopier::copy(const QString& source, const QString& target)
{
    const QString to = PtgFormat::fileFor(target);
    if (sameFile(source, to)) return DocumentStatus::failure(2052, msg(2052) + to);
    const QString newBase = Drawing::baseNameOf(to);
    if (!ImageNames::isSafeForFiles(newBase))
        return DocumentStatus::failure(2050, ImageNames::refusal(newBase));
    // The members' own base name, which is not the source's when the source
    // was renamed; members of other tools that do not carry it keep theirs.
    QString error;
    const auto stored = PtgFormat::memberBaseOf(source, &error);
    if (!stored) return DocumentStatus::failure(237, msg(237) + source, error);
    const QString oldBase = *stored;
    const bool ok = ArchiveBuilder::copyRenamed(
        source, to,
        [&](const QString& name) {
            return name.startsWith(oldBase) ? newBase + name.mid(oldBase.size()) : name;
        },
        &error);
    if (!ok) return DocumentStatus::failure(237, msg(237) + source, error);
    return DocumentStatus::success();
}

} // namespace qiro
