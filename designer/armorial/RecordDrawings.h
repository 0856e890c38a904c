#pragma once
// The two drawings of an armorial record, its shield ("écu", in the
// armorial's "Ecus/" folder) and its full arms ("armes", in "Armes/"), named
// after the record's name and rank; and the geometry of the picture panel
// that previews them beside each other.

#include "ArmorialFile.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace qiro {

class RecordDrawings {
public:
    enum class Kind { Shield, Arms };

    // shieldsFolder + name + " " + rank + extension.
    static QString shieldPath(const QString& shieldsFolder, const ArmorialRecord& record,
                              const QString& extension);
    // armsFolder + name + " " + rank + " armes" + extension.
    static QString armsPath(const QString& armsFolder, const ArmorialRecord& record,
                            const QString& extension);
    // The full-preview member of a drawing file: its file name without the
    // last four characters, then "ap.bmp".
    static QString previewMember(const QString& drawingPath);

    // The picture panel of width W, height H split in two: the shield on the
    // left, (W × 2 / 5 − 3) × (H − 6); the arms from W × 2 / 5 + 3,
    // (W × 3 / 5 − 3) × (H − 6). Both start 3 pixels from the top.
    struct Split {
        QRect shield;
        QRect arms;
    };
    static Split split(QSize panel);
    // Where the empty picture of a drawing not made yet goes in its panel
    // (relative to the panel): the shield's 40 pixels in on every side, the
    // arms' 60 pixels in at the left and the right, 40 at the top and bottom.
    static QRect placeholder(Kind kind, QSize panel);
    // A picture fitted into the whole panel keeping its proportions and
    // centred along the other side (fractions dropped); an empty rectangle
    // for an empty picture.
    static QRect fit(QSize panel, QSize picture);

    // The full preview stored in the drawing file, read in memory; a null
    // image when the file, the member or the picture cannot be read.
    static QImage readPreview(const QString& drawingPath);
};

} // namespace qiro
