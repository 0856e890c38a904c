/*
 * Builds the file names of a record's shield and arms drawings and lays out the panel that shows
 * them. split() shares the panel between the two drawings, placeholder() gives a rectangle inset
 * by margins that depend on the kind, and fit() centres a picture at its own proportions.
 * readPreview() reads the bitmap preview stored inside a drawing file, without extracting it.
 */
#include "RecordDrawings.h"

#include "libraries/DrawingPreviews.h"
#include "ptg/PtgFormat.h"

#include "Bitmap.h"
#include "Pictures.h"
#include "ZipArchive.h"

#include <QFileInfo>

namespace qiro {

namespace {

constexpr int kGap = 3;

} // namespace

QString RecordDrawings::shieldPath(const QString& shieldsFolder, const ArmorialRecord& r,
                                   const QString& extension)
{
    // For name "Lyon" and rank "12" this gives shieldsFolder + "Lyon 12" + extension.
    return shieldsFolder + r.name + QLatin1Char(' ') + r.rank + extension;
}

QString RecordDrawings::armsPath(const QString& armsFolder, const ArmorialRecord& r,
                                 const QString& extension)
{
    return armsFolder + r.name + QLatin1Char(' ') + r.rank + QStringLiteral(" armes") + extension;
}

QString RecordDrawings::previewMember(const QString& drawingPath)
{
    return DrawingPreviews::memberName(drawingPath, DrawingPreviews::Format::Bitmap);
}

RecordDrawings::Split RecordDrawings::split(QSize panel)
{
    const int w = panel.width(), h = panel.height();
    // The products are taken in qint64 so that a wide panel cannot overflow. For w = 500: shield x
    // 0, width 197; arms x 203, width 297.
    const int twoFifths = int(qint64(w) * 2 / 5);
    const int threeFifths = int(qint64(w) * 3 / 5);
    Split s;
    s.shield = QRect(0, kGap, std::max(0, twoFifths - kGap), std::max(0, h - 2 * kGap));
    s.arms =
        QRect(twoFifths + kGap, kGap, std::max(0, threeFifths - kGap), std::max(0, h - 2 * kGap));
    return s;
}

QRect RecordDrawings::placeholder(Kind kind, QSize panel)
{
    // The shield is inset 40 on each side and the arms 60; both are inset 40 at top and bottom.
    const int side = kind == Kind::Shield ? 40 : 60;
    return QRect(side, 40, std::max(0, panel.width() - 2 * side), std::max(0, panel.height() - 80));
}

QRect RecordDrawings::fit(QSize panel, QSize picture)
{
    // An empty size returns an empty rectangle and avoids a division by zero.
    if (picture.isEmpty() || panel.isEmpty()) return {};
    const qint64 pw = panel.width(), ph = panel.height();
    const qint64 w = picture.width(), h = picture.height();
    // panel height / panel width >= picture height / picture width, exactly.
    if (ph * w >= h * pw) {
        const qint64 height = h * pw / w;
        return QRect(0, int((ph - height) / 2), int(pw), int(height));
    }
    const qint64 width = ph * w / h;
    return QRect(int((pw - width) / 2), 0, int(width), int(ph));
}

QImage RecordDrawings::readPreview(const QString& drawingPath)
{
    if (!QFileInfo(drawingPath).isFile()) return {};
    // Only looked at: read in memory, never extracted.
    ZipArchive zip(drawingPath);
    // A renamed file keeps the member names it was saved with.
    const QString stored = PtgFormat::storedMember(drawingPath, QStringLiteral("ap.bmp"));
    const auto bytes = zip.read(stored.isEmpty() ? previewMember(drawingPath) : stored,
                                DrawingPreviews::kMaxMemberSize);
    if (!bytes) return {};
    return Pictures::loadFromData(*bytes, kMaxPixels);
}

} // namespace qiro
