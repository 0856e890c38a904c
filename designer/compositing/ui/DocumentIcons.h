#pragma once
// The small pictures of the drawing windows, drawn once in code: the marks of
// the images popup (visible, hidden, selected), the association marks of the
// images list, the ruler tiles of the drawing window, and a lettered icon for
// the commands that have no picture of their own.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace qiro {

class DocumentIcons {
public:
    static QIcon visible();
    static QIcon hidden();
    static QIcon selected();
    // 20 x 19 marks of the images list rows.
    static const QPixmap& associated();
    static const QPixmap& notAssociated();
    // Ruler tiles: the 15 x 15 corner, the top strip and the left strip.
    static const QPixmap& rulerCorner();
    static const QPixmap& rulerTop();
    static const QPixmap& rulerLeft();
    // A 16 x 16 icon showing up to three letters, for a command without a
    // picture (its hint tells what it does).
    static QIcon lettered(const QString& letters);
};

} // namespace qiro
