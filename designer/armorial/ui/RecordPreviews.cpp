/*
 * Holds two scaled labels, shield and arms, each with its drawing path, loaded picture and a flag
 * for whether the file exists. show() records a path and reads its preview, then place() puts the
 * label in its half of RecordDrawings::split: the fitted picture, or a placeholder tiled with the
 * background tile. resizeEvent places both labels again, and the event filter turns a double click
 * on either into doubleClicked.
 */
#include "RecordPreviews.h"

#include "compositing/BackgroundTile.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace qiro {

namespace {

QPixmap tiled(QSize size)
{
    // A zero or negative size still gives a 1×1 pixmap, so the painter always has something to
    // paint on.
    QPixmap p(size.expandedTo(QSize(1, 1)));
    QPainter painter(&p);
    painter.drawTiledPixmap(p.rect(), QPixmap::fromImage(BackgroundTile::shield()));
    return p;
}

} // namespace

RecordPreviews::RecordPreviews(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnARMimages"));
    setMinimumSize(200, 120);
    for (Kind k : {Kind::Shield, Kind::Arms}) {
        auto* l = new QLabel(this);
        l->setObjectName(k == Kind::Shield ? QStringLiteral("imARMecu")
                                           : QStringLiteral("imARMarmes"));
        l->setScaledContents(true);
        // The widget watches its own labels so that eventFilter sees their double clicks.
        l->installEventFilter(this);
        at(k).label = l;
    }
    // Starts both previews with no path, so the placeholders show from the start.
    clear();
}

void RecordPreviews::clear()
{
    for (Kind k : {Kind::Shield, Kind::Arms}) {
        Preview& p = at(k);
        p.path.clear();
        p.picture = QPixmap();
        p.found = false;
        p.label->setToolTip(QString());
        place(k);
    }
}

void RecordPreviews::showDrawings(const QString& shieldPath, const QString& armsPath)
{
    // The arms first, then the shield, as the panel always did.
    show(Kind::Arms, armsPath);
    show(Kind::Shield, shieldPath);
}

void RecordPreviews::show(Kind kind, const QString& drawingPath)
{
    Preview& p = at(kind);
    p.path = drawingPath;
    // An empty path, or a path that is not a regular file, counts as not found: the picture is
    // dropped and the hint emptied.
    p.found = !drawingPath.isEmpty() && QFileInfo(drawingPath).isFile();
    if (!p.found) {
        p.picture = QPixmap();
        p.label->setToolTip(QString());
    } else {
        p.label->setToolTip(drawingPath);
        // A damaged drawing leaves the picture as it was.
        if (QImage read = RecordDrawings::readPreview(drawingPath); !read.isNull())
            p.picture = QPixmap::fromImage(read);
    }
    place(kind);
}

void RecordPreviews::place(Kind kind)
{
    const RecordDrawings::Split split = RecordDrawings::split(size());
    const QRect panel = kind == Kind::Shield ? split.shield : split.arms;
    Preview& p = at(kind);
    QRect r;
    if (p.picture.isNull()) {
        r = RecordDrawings::placeholder(kind, panel.size());
        // An empty placeholder rectangle gets no pixmap, and the label is hidden below.
        p.label->setPixmap(r.isEmpty() ? QPixmap() : tiled(r.size()));
    } else {
        r = RecordDrawings::fit(panel.size(), p.picture.size());
        p.label->setPixmap(p.picture);
    }
    // The fit and placeholder rectangles are relative to the half, so they are moved into widget
    // coordinates.
    p.label->setGeometry(r.translated(panel.topLeft()));
    p.label->setVisible(!r.isEmpty());
}

void RecordPreviews::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place(Kind::Shield);
    place(Kind::Arms);
}

bool RecordPreviews::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == shield_.label) Q_EMIT doubleClicked(Kind::Shield);
        if (watched == arms_.label) Q_EMIT doubleClicked(Kind::Arms);
        // The double click is consumed, so the label does not handle it further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qiro
