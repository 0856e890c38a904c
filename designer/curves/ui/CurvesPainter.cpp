/*
 * Paints the curves editor's work area in layers: the background colour and the scaled background
 * picture, the optional grid, the traces (either the renderer's preview or the editing view with
 * anchors and handles), the texts, the free transformation's frame, and last the dotted selection
 * band. Every step reads the editor, the display options and the gesture state through the
 * references given to the constructor, so those three objects must outlive the painter.
 * frameHandles maps the frame's model handles into view pixels with the same zoom about (cx, cy),
 * and drawFrame draws from its result.
 */
#include "CurvesPainter.h"

#include "CurvesGestures.h"
#include "curves/CurvesEditor.h"
#include "curves/TextPainter.h"
#include "curves/TraceRenderer.h"

#include "Arith.h"
#include "ColorWord.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace qiro::curves {

namespace {

// The segment under edit, and the marker of a trace's start.
const QColor kEditGreen(0, 255, 0);
const QColor kEditRed(255, 0, 0);

} // namespace

CurvesPainter::CurvesPainter(CurvesEditor& editor, const CurvesDisplay& display,
                             const CurvesGestures& gestures)
    : editor_(editor), display_(display), gestures_(gestures)
{
}

std::array<QPointF, 10> CurvesPainter::frameHandles(CurvesEditor& editor)
{
    // Value-initialised, so index 0, and every entry when there is no frame, stay null points.
    std::array<QPointF, 10> h{};
    TransformFrame* f = editor.frame();
    if (!f) return h;
    const ViewTransform& v = editor.view();
    for (int n = 1; n <= 9; ++n) {
        const QPointF m = f->handle(n);
        // Zoom scales about the fixed centre (cx, cy). For example, with zoom 2 and cx 1000, a
        // model x of 1100 gives (1100 - 1000) * 2 + 1000 = 1200.
        h[size_t(n)] = QPointF((m.x() - v.cx) * v.zoom + v.cx, (m.y() - v.cy) * v.zoom + v.cy);
    }
    return h;
}

void CurvesPainter::paint(QPainter& p, const QSize& size) const
{
    const TraceDrawing& d = editor_.drawing();
    // The fill comes first so that every later layer is drawn over it.
    p.fillRect(QRect(QPoint(0, 0), size), colorFromWord(std::uint32_t(d.backgroundColour)));
    const ViewTransform& v = editor_.view();
    if (editor_.backgroundVisible && !editor_.background().isNull()) {
        const QPointF tl = editor_.backgroundPosition();
        const QPoint at = v.toView(tl);
        // The picture's size is scaled by the zoom and truncated. For example, 300 pixels wide at
        // zoom 1.5 shows as 450.
        const QSize shown(int(editor_.background().width() * v.zoom),
                          int(editor_.background().height() * v.zoom));
        p.drawImage(QRect(at, shown), editor_.background());
    }
    if (display_.showGrid) drawGrid(p, size);
    // Antialiasing is turned on only after the grid, so the grid lines stay single crisp pixels.
    p.setRenderHint(QPainter::Antialiasing, true);
    // Rendering mode also goes through drawTraces, even with traces hidden, because the preview
    // branch is there.
    if (display_.showTraces || display_.rendering) drawTraces(p);
    if (display_.showTexts) TextPainter::draw(p, d, v.zoom, {}, editor_.currentFormat.textColour);
    if (editor_.transforming()) drawFrame(p);
    // The band is drawn last, without antialiasing, so it lies on top of everything else.
    if (const auto band = gestures_.selectionRectangle()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(*band);
    }
}

void CurvesPainter::drawGrid(QPainter& p, const QSize& size) const
{
    const int width = size.width(), height = size.height();
    const ViewTransform& v = editor_.view();
    // The grid step is 15 model units scaled by the zoom. Below 2 pixels (zoom under 2/15) no grid
    // is drawn.
    const double s = 15 * v.zoom;
    if (s < 2) return;
    // The number of lines on each side of the centre. For a 2000 x 2000 view at zoom 1: 4000 / 15
    // = 266.67, which rounds to 267. That covers the whole widget wherever the centre lies in it.
    const int lines = int(roundHalfEven(2 * std::max(width, height) / s));
    for (int k = 1; k <= lines; ++k) {
        p.setPen(colorFromWord(
            std::uint32_t(k % 5 == 0 ? display_.gridMajorColour : display_.gridMinorColour)));
        for (int sign : {-1, 1}) {
            const int x = int(roundHalfEven(v.cx + sign * k * s));
            const int y = int(roundHalfEven(v.cy + sign * k * s));
            // Lines that fall outside the widget are skipped.
            if (x >= 0 && x < width) p.drawLine(x, 0, x, height);
            if (y >= 0 && y < height) p.drawLine(0, y, width, y);
        }
    }
    // The two axes through the centre are drawn last, over the grid, at truncated (not rounded)
    // coordinates.
    p.setPen(colorFromWord(9276743));
    p.drawLine(int(v.cx), 0, int(v.cx), height);
    p.drawLine(0, int(v.cy), width, int(v.cy));
}

void CurvesPainter::drawTraces(QPainter& p) const
{
    const TraceDrawing& d = editor_.drawing();
    // Rendering mode shows only the renderer's output, with the drawing's own preview width and
    // colour, and no anchors.
    if (display_.rendering) {
        TraceRenderer::draw(p, d, d.previewWidth, d.previewColour);
        return;
    }
    const int traceColour = display_.traceColour, penWidth = display_.penWidth;
    const CurveTool tool = gestures_.tool();
    const int creating = gestures_.creatingTrace();
    const QColor colour = colorFromWord(std::uint32_t(traceColour));
    TraceDrawing shown = d;
    // A copy of the drawing is rendered with the view's pen width and colour.
    TraceRenderer::draw(p, shown, penWidth, traceColour);
    // The radius of the anchor and handle marks grows with the pen width.
    const int r = penWidth + 1;
    for (int i = 0; i < int(d.traces.size()); ++i) {
        const Trace& t = d.traces[size_t(i)];
        // Traces whose screen points don't match their points, or that are empty, are skipped.
        // This also guards the screen indexing below.
        if (t.screen.size() != t.points.size() || t.points.empty()) continue;
        const bool selected =
            std::count(editor_.traceSelection.begin(), editor_.traceSelection.end(), i) > 0 ||
            i == editor_.currentTrace;
        // Traces that are not selected, current or being created show only small anchor marks,
        // unless one of the listed editing tools is active.
        if (!selected && i != creating && tool != CurveTool::CreatePoints &&
            tool != CurveTool::SymmetricInflexion && tool != CurveTool::AsymmetricInflexion &&
            tool != CurveTool::SelectPoints && tool != CurveTool::InitialisePoint) {
            // Anchors only, as small marks.
            p.setPen(QPen(colour, 1));
            for (int k = 0; k < t.anchorCount(); ++k)
                p.drawEllipse(t.screen[size_t(3 * k + 1)], r, r);
            continue;
        }
        for (int k = 0; k < t.anchorCount(); ++k) {
            const QPoint a = t.screen[size_t(3 * k + 1)];
            p.setPen(QPen(colour, 1));
            for (int e : {3 * k, 3 * k + 2}) {
                const QPoint h = t.screen[size_t(e)];
                // A handle that lies on its anchor is not drawn.
                if (h == a) continue;
                p.drawLine(a, h);
                p.drawEllipse(h, r, r);
            }
            const bool chosen =
                std::count(editor_.pointSelection.begin(), editor_.pointSelection.end(),
                           TraceEditing::AnchorRef{i, k}) > 0;
            // Anchors in the point selection are filled. The brush is reset afterwards so the next
            // anchor's handles stay hollow.
            p.setBrush(chosen ? QBrush(colour) : Qt::NoBrush);
            p.drawEllipse(a, r, r);
            p.setBrush(Qt::NoBrush);
        }
        // The start of the trace.
        p.setPen(QPen(traceColour == kDefaultTraceColour ? kEditRed : kEditGreen, 2));
        p.drawEllipse(t.screen[1], r + 2, r + 2);
    }
    // The rubber band of the trace being created.
    if (tool == CurveTool::CreatePoints && creating >= 0 && creating < int(d.traces.size()) &&
        !gestures_.pressed()) {
        const Trace& t = d.traces[size_t(creating)];
        if (!t.screen.empty()) {
            p.setPen(QPen(traceColour == kDefaultTraceColour ? kEditRed : kEditGreen, penWidth));
            // With three points per anchor, the second-to-last point is the last anchor and the
            // last point is its outgoing handle. The curve runs from that anchor to the pointer.
            QPainterPath band(t.screen[t.screen.size() - 2]);
            const QPoint hover = gestures_.hoverAt();
            band.cubicTo(t.screen.back(), hover, hover);
            p.drawPath(band);
        }
    }
}

void CurvesPainter::drawFrame(QPainter& p) const
{
    // The handles are computed once. save and restore leave the painter's pen, brush and hints as
    // they were for later layers.
    const auto h = frameHandles(editor_);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::red, 1));
    p.setBrush(Qt::NoBrush);
    // The outline joins handles 1, 3, 8 and 6 in that order. Then each of the nine handles gets a
    // white 4 x 4 square centred on it.
    p.drawPolygon(QPolygonF({h[1], h[3], h[8], h[6]}));
    p.setBrush(Qt::white);
    for (int n = 1; n <= 9; ++n)
        p.drawRect(QRectF(h[size_t(n)] - QPointF(2, 2), QSizeF(4, 4)));
    p.restore();
}

} // namespace qiro::curves
