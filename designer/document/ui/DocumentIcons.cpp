/*
 * Paints the drawing windows' small pictures in code: the eye marks, the selection arrow, the pair
 * of rounded rectangles for the associated and not-associated states, the ruler tiles and lettered
 * badges. Each fixed picture is built once, on first call, by a function-local static and handed
 * back afterwards; only lettered paints a new icon on every call. The helpers in the anonymous
 * namespace give the transparent canvas, the eye drawing, the rectangle pair and the ruler strip
 * tile that the public functions use.
 */
#include "DocumentIcons.h"

#include "compositing/CanvasFit.h"

#include <QPainter>
#include <QPainterPath>

namespace qiro {

namespace {

// A new QPixmap holds undefined pixels, so it is filled transparent before anything is drawn on
// it; the parts left unpainted stay see-through in the icon.
QPixmap canvas(int w, int h)
{
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

// The coordinates fit a 16×16 canvas. The lid is two quadratic curves from (1.5, 8) to (14.5, 8),
// bulging up through y 1 and down through y 15. The painter must already be active on a device.
void drawEye(QPainter& p, const QColor& line, bool open)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath lid;
    lid.moveTo(1.5, 8);
    lid.quadTo(8, 1, 14.5, 8);
    lid.quadTo(8, 15, 1.5, 8);
    p.setPen(QPen(line, 1.3));
    // Open: a white almond with a filled pupil of radius 2.6 at the centre, drawn with the pen
    // removed so the pupil has no outline.
    if (open) {
        p.setBrush(Qt::white);
        p.drawPath(lid);
        p.setBrush(line);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(8, 8), 2.6, 2.6);
    } else {
        p.setBrush(Qt::NoBrush);
        QPainterPath lower;
        lower.moveTo(1.5, 7);
        lower.quadTo(8, 13, 14.5, 7);
        p.drawPath(lower);
        // Closed: only the lower curve and three lashes slanting outward, with end x = x + (x - 8)
        // × 0.2, so 4 goes to 3.2, 8 stays at 8 and 12 goes to 12.8.
        for (int x : {4, 8, 12})
            p.drawLine(QPointF(x, 10.5), QPointF(x + (x - 8) * 0.2, 13.5));
    }
}

QPixmap rings(bool linked)
{
    // On the 20×19 canvas, the associated pair overlaps: the rectangles span x 2 to 12 and 8 to
    // 18, sharing 8 to 12. The other pair is narrower and apart: 1.5 to 9.5 and 10.5 to 18.5, with
    // one pixel between them.
    QPixmap pm = canvas(20, 19);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor left = linked ? QColor(0x1f, 0x4f, 0xa8) : QColor(0x9a, 0x9a, 0x9a);
    const QColor right = linked ? QColor(0x2e, 0x8b, 0x3e) : QColor(0xb4, 0xb4, 0xb4);
    p.setBrush(Qt::NoBrush);
    if (linked) {
        p.setPen(QPen(left, 2));
        p.drawRoundedRect(QRectF(2, 6.5, 10, 6), 3, 3);
        p.setPen(QPen(right, 2));
        p.drawRoundedRect(QRectF(8, 6.5, 10, 6), 3, 3);
    } else {
        p.setPen(QPen(left, 2));
        p.drawRoundedRect(QRectF(1.5, 6.5, 8, 6), 3, 3);
        p.setPen(QPen(right, 2));
        p.drawRoundedRect(QRectF(10.5, 6.5, 8, 6), 3, 3);
    }
    return pm;
}

// A ruler strip tile of `length` along the strip: ticks every 5 pixels,
// longer every 10 and 50.
QPixmap ruler(int length, bool horizontal)
{
    const int side = CanvasFit::kRuler;
    QPixmap pm(horizontal ? length : side, horizontal ? side : length);
    pm.fill(QColor(0xEC, 0xE9, 0xD8));
    QPainter p(&pm);
    p.setPen(QColor(0x80, 0x80, 0x80));
    for (int i = 0; i < length; i += 5) {
        // Tick length by position: 9 at multiples of 50, 6 at other multiples of 10, 3 elsewhere.
        // For example, 0 gives 9, 5 gives 3 and 10 gives 6. Ticks rise from the inner edge (side -
        // 1) toward the outer one.
        const int tick = i % 50 == 0 ? 9 : (i % 10 == 0 ? 6 : 3);
        if (horizontal)
            p.drawLine(i, side - 1 - tick, i, side - 1);
        else
            p.drawLine(side - 1 - tick, i, side - 1, i);
    }
    // The edge line along the inner side is drawn after the ticks, over their feet.
    p.setPen(QColor(0x60, 0x60, 0x60));
    if (horizontal)
        p.drawLine(0, side - 1, length - 1, side - 1);
    else
        p.drawLine(side - 1, 0, side - 1, length - 1);
    return pm;
}

} // namespace

QIcon DocumentIcons::visible()
{
    // Built once, on first call; the icon is returned by value after that.
    static const QIcon icon = [] {
        QPixmap pm = canvas(16, 16);
        QPainter p(&pm);
        drawEye(p, QColor(0x1f, 0x4f, 0xa8), true);
        // The painter is ended before the pixmap is turned into an icon, so the painting is
        // complete when the pixmap is copied.
        p.end();
        return QIcon(pm);
    }();
    return icon;
}

QIcon DocumentIcons::hidden()
{
    static const QIcon icon = [] {
        QPixmap pm = canvas(16, 16);
        QPainter p(&pm);
        drawEye(p, QColor(0x90, 0x90, 0x90), false);
        p.end();
        return QIcon(pm);
    }();
    return icon;
}

QIcon DocumentIcons::selected()
{
    static const QIcon icon = [] {
        QPixmap pm = canvas(16, 16);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x90, 0x10, 0x20), 1));
        p.setBrush(QColor(0xc8, 0x10, 0x2e));
        // A triangle pointing right across the 16×16 canvas.
        const QPointF arrow[] = {{3, 2}, {13, 8}, {3, 14}};
        p.drawPolygon(arrow, 3);
        p.end();
        return QIcon(pm);
    }();
    return icon;
}

const QPixmap& DocumentIcons::associated()
{
    static const QPixmap pm = rings(true);
    return pm;
}

const QPixmap& DocumentIcons::notAssociated()
{
    static const QPixmap pm = rings(false);
    return pm;
}

const QPixmap& DocumentIcons::rulerCorner()
{
    static const QPixmap pm = [] {
        const int side = CanvasFit::kRuler;
        QPixmap c(side, side);
        // Same background and edge colour as the strips, with the edge lines on the right and
        // bottom, so the corner joins both strips. The two inset lines meet at (side - 5, side -
        // 5).
        c.fill(QColor(0xEC, 0xE9, 0xD8));
        QPainter p(&c);
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawLine(side - 1, 0, side - 1, side - 1);
        p.drawLine(0, side - 1, side - 1, side - 1);
        p.setPen(QColor(0xc8, 0x10, 0x2e));
        p.drawLine(4, side - 5, side - 5, side - 5);
        p.drawLine(side - 5, 4, side - 5, side - 5);
        return c;
    }();
    return pm;
}

const QPixmap& DocumentIcons::rulerTop()
{
    // A 50-pixel tile: the tick at 0 is the long one, so tiling repeats it every 50 pixels of the
    // strip.
    static const QPixmap pm = ruler(50, true);
    return pm;
}

const QPixmap& DocumentIcons::rulerLeft()
{
    static const QPixmap pm = ruler(50, false);
    return pm;
}

QIcon DocumentIcons::lettered(const QString& letters)
{
    QPixmap pm = canvas(16, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1f, 0x4f, 0xa8), 1));
    p.setBrush(QColor(0xf4, 0xf6, 0xfb));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont f = p.font();
    // The size test uses the whole string, so "ABCD" gets the 6-pixel font and shows "ABC". An
    // empty string gives the badge alone.
    f.setPixelSize(letters.size() > 2 ? 6 : 8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letters.left(3));
    p.end();
    return QIcon(pm);
}

} // namespace qiro
