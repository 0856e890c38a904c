#include "CommandIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace keldoran {

namespace {

constexpr int kSide = 48; // drawn large, scaled down by the tool bar

using Draw = void (*)(QPainter&);

// "Négatif": a picture whose halves swap light and dark.
void negative(QPainter& p)
{
    const QRectF frame(6, 8, 36, 32);
    p.fillRect(QRectF(6, 8, 18, 32), QColor(30, 60, 140));
    p.fillRect(QRectF(24, 8, 18, 32), QColor(225, 195, 115));
    p.setBrush(QColor(225, 195, 115));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(15, 24), 6, 6);
    p.setBrush(QColor(30, 60, 140));
    p.drawEllipse(QPointF(33, 24), 6, 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawRect(frame);
}

// "Griser l'image": bands of grey from black to white.
void grey(QPainter& p)
{
    for (int i = 0; i < 4; ++i) {
        const int v = 40 + 60 * i;
        p.fillRect(QRectF(6 + 9 * i, 8, 9, 32), QColor(v, v, v));
    }
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawRect(QRectF(6, 8, 36, 32));
}

// "Luminosité": a sun.
void brightness(QPainter& p)
{
    const QPointF centre(24, 24);
    p.setPen(QPen(QColor(200, 130, 0), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(centre + QPointF(13 * std::cos(a), 13 * std::sin(a)),
                   centre + QPointF(20 * std::cos(a), 20 * std::sin(a)));
    }
    p.setBrush(QColor(255, 200, 40));
    p.setPen(QPen(QColor(200, 130, 0), 2));
    p.drawEllipse(centre, 9, 9);
}

// "Contraste": a disc half black, half white.
void contrast(QPainter& p)
{
    const QRectF disc(8, 8, 32, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(disc);
    p.setBrush(Qt::black);
    p.drawPie(disc, 90 * 16, 180 * 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(disc);
}

// "Contours": a red shape whose inside became the background colour,
// leaving its edge.
void contours(QPainter& p)
{
    QPainterPath shape;
    shape.moveTo(10, 38);
    shape.lineTo(24, 8);
    shape.lineTo(38, 38);
    shape.closeSubpath();
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(210, 0, 0), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(shape);
}

// "Détourage": the two corner marks of a crop frame over a picture.
void crop(QPainter& p)
{
    p.fillRect(QRectF(14, 14, 20, 20), QColor(120, 170, 220));
    p.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(14, 4), QPointF(14, 34), QPointF(44, 34)}));
    p.drawPolyline(QPolygonF({QPointF(4, 14), QPointF(34, 14), QPointF(34, 44)}));
}

QIcon drawn(Draw draw)
{
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return QIcon(picture);
}

} // namespace

QIcon CommandIcons::forAction(const QString& name)
{
    static const std::pair<const char*, Draw> kPictures[] = {
        {"tsxm_602", negative}, {"tsxm_603", grey},     {"tsxm_604", brightness},
        {"tsxm_605", contrast}, {"tsxm_606", contours}, {"tsxm_350", crop},
    };
    for (const auto& [action, draw] : kPictures)
        if (name == QLatin1String(action)) return drawn(draw);
    return QIcon();
}

} // namespace keldoran
