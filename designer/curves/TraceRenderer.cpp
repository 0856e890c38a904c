#include "TraceRenderer.h"

#include "TraceBox.h"

#include "Bitmap.h"
#include "ColorWord.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace qiro::curves {

void TraceRenderer::draw(QPainter& painter, const TraceDrawing& drawing, int width, int colour,
                         const QPoint& offset)
{
    QPen pen(colorFromWord(std::uint32_t(colour)));
    pen.setWidth(strokedLength(drawing) > kMaxStrokedLength ? 1 : std::max(1, width));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A trace is stroked in pieces of kSegmentsPerPiece segments. With round
    // caps and joins the pieces cover what the whole path covers, but the
    // rasteriser's cost grows faster than the outline it fills at once: a
    // zig-zag of 1,500 segments under a wide pen takes ten times longer
    // stroked whole than in pieces. Pieces of 16 segments give the same
    // pixels as the whole path on such zig-zags (shorter ones do not: the
    // antialiased edges of the overlaps add up).
    constexpr int kSegmentsPerPiece = 16;
    for (const Trace& t : drawing.traces) {
        if (t.pointCount() <= 5 || t.screen.size() != t.points.size()) continue;
        const int segments = t.segmentCount();
        for (int first = 0; first < segments; first += kSegmentsPerPiece) {
            const int last = std::min(segments, first + kSegmentsPerPiece);
            QPainterPath path(t.screen[size_t(3 * first + 1)] - offset);
            for (int s = first; s < last; ++s)
                path.cubicTo(t.screen[size_t(3 * s + 2)] - offset,
                             t.screen[size_t(3 * s + 3)] - offset,
                             t.screen[size_t(3 * s + 4)] - offset);
            painter.drawPath(path);
        }
    }
    painter.restore();
}

qint64 TraceRenderer::strokedLength(const TraceDrawing& drawing)
{
    double length = 0;
    for (const Trace& t : drawing.traces) {
        if (t.pointCount() <= 5 || t.screen.size() != t.points.size()) continue;
        // Entries 1 .. 3 x segments + 1: each segment's anchor, handles, anchor.
        const size_t last = size_t(3 * t.segmentCount() + 1);
        for (size_t i = 1; i < last && i + 1 < t.screen.size(); ++i) {
            const QPoint d = t.screen[i + 1] - t.screen[i];
            length += std::hypot(double(d.x()), double(d.y()));
        }
    }
    return qint64(std::min(length, 9.0e18));
}

bool TraceRenderer::tooLongToStroke(const TraceDrawing& drawing, int penWidth)
{
    if (penWidth <= 1) return false;
    TraceDrawing unit = drawing;
    unit.toView(ViewTransform{});
    return strokedLength(unit) > kMaxStrokedLength;
}

QImage TraceRenderer::tracePicture(const TraceDrawing& drawing, int grid, int penWidth,
                                   int penColour, int backgroundColour, QSize* refused)
{
    if (tooLongToStroke(drawing, penWidth)) return {};
    const auto box = TraceBox::exported(drawing, grid, penWidth);
    if (!box) return {};
    if (limitOf(box->width(), box->height()) != Limit::None) {
        if (refused) *refused = box->size();
        return {};
    }
    TraceDrawing unit = drawing;
    unit.toView(ViewTransform{});
    QImage picture(box->size(), QImage::Format_RGB32);
    const QColor background = colorFromWord(std::uint32_t(backgroundColour));
    picture.fill(background);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing, true);
        draw(p, unit, penWidth, penColour, box->topLeft());
    }
    const auto drawn = content(picture, background.rgb(), 10);
    if (!drawn) return {};
    return picture.copy(*drawn).convertToFormat(QImage::Format_BGR888);
}

TraceRenderer::Limit TraceRenderer::limitOf(qint64 width, qint64 height)
{
    if (width > kMaxSide || height > kMaxSide) return Limit::Side;
    if (width * height > kMaxPixels) return Limit::Area;
    return Limit::None;
}

std::optional<QRect> TraceRenderer::content(const QImage& picture, QRgb background, int border)
{
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    int l = img.width(), r = -1, t = img.height(), b = -1;
    const QRgb bg = background | 0xFF000000u;
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((row[x] | 0xFF000000u) != bg) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    }
    if (r < 0) return std::nullopt;
    return QRect(QPoint(l - border, t - border), QPoint(r + border, b + border))
        .intersected(img.rect());
}

} // namespace qiro::curves
