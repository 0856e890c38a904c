/*
 * Finds and copies the preview members of drawing archives. findMember asks PtgFormat for the
 * stored member ending in ap.jpg or ap.bmp, and can also report whether the archive's entries can
 * be listed. copy creates the destination, then for each drawing reads that member, bounded by
 * kMaxMemberSize, and writes it under memberName. A missing member counts as skipped; an
 * unreadable archive, a failed read or a failed write ends the run with the counts reached so far.
 */
#include "DrawingPreviews.h"

#include "ptg/PtgFormat.h"

#include "SafeFile.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFileInfo>

namespace qiro {

namespace {

// The stored name of the preview member, or "" when the archive has none (or
// cannot be read: readable tells). The member carries the base name the file
// was saved under, which a renamed file no longer has.
QString findMember(const QString& drawingFile, DrawingPreviews::Format format,
                   bool* readable = nullptr)
{
    // The archive is opened here only to tell whether its entries can be listed.
    if (readable) *readable = ZipArchive(drawingFile).entries().has_value();
    return PtgFormat::storedMember(drawingFile, format == DrawingPreviews::Format::Jpeg
                                                    ? QStringLiteral("ap.jpg")
                                                    : QStringLiteral("ap.bmp"));
}

} // namespace

QString DrawingPreviews::memberName(const QString& drawingFile, Format format)
{
    const QString name = QFileInfo(drawingFile).fileName();
    // The last four characters are dropped, and a name shorter than four gives just the suffix.
    // Example: "arms.ptg" with Jpeg gives "armsap.jpg".
    return name.left(std::max<qsizetype>(0, name.size() - 4)) +
           (format == Format::Jpeg ? QStringLiteral("ap.jpg") : QStringLiteral("ap.bmp"));
}

bool DrawingPreviews::hasPreview(const QString& drawingFile, Format format)
{
    return !findMember(drawingFile, format).isEmpty();
}

DrawingPreviews::Outcome DrawingPreviews::copy(const QStringList& drawings,
                                               const QString& destination, Format format)
{
    Outcome out;
    // A destination that cannot be created stops the run before any drawing, with error holding
    // its path and failedFile empty.
    if (!QDir().mkpath(destination)) {
        out.error = destination;
        return out;
    }
    const QDir target(destination);
    for (const QString& drawing : drawings) {
        const QString wanted = memberName(drawing, format);
        bool readable = false;
        const QString stored = findMember(drawing, format, &readable);
        // An unlisted archive sets failedFile but leaves error empty.
        if (!readable) {
            out.failedFile = drawing;
            return out;
        }
        if (stored.isEmpty()) {
            ++out.skipped;
            continue;
        }
        ZipArchive zip(drawing);
        const auto bytes = zip.read(stored, kMaxMemberSize);
        if (!bytes) {
            out.failedFile = drawing;
            out.error = zip.errorString();
            return out;
        }
        // The copy is named after the drawing's current file name, not the name stored in the
        // archive.
        if (!SafeFile::write(target.absoluteFilePath(wanted), *bytes, &out.error)) {
            out.failedFile = drawing;
            return out;
        }
        ++out.done;
    }
    return out;
}

} // namespace qiro
