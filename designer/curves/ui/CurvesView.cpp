#include "CurvesView.h"

#include "curves/HitTest.h"
#include "curves/TextPainter.h"
#include "curves/TraceRenderer.h"

#include "Arith.h"
#include "ColorWord.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace qiro::curves {

namespace {

// The cursor resource of each number.
const QHash<CurveTool, QString>& cursorNames()
{
    static const QHash<CurveTool, QString> names = {{CurveTool::CreatePoints, "CTRACERT"},
                                                    {CurveTool::CloseTrace, "CTRAFERM"},
                                                    {CurveTool::AddPoint, "CTRAJOUT"},
                                                    {CurveTool::AddPointValid, "CTRAJVRA"},
                                                    {CurveTool::DeletePoint, "CTRSUPPR"},
                                                    {CurveTool::DeletePointValid, "CTRSUVRA"},
                                                    {CurveTool::SymmetricInflexion, "CTRINFPR"},
                                                    {CurveTool::AsymmetricInflexion, "CTRINFPG"},
                                                    {CurveTool::SelectPoints, "CTRDEPPT"},
                                                    {CurveTool::SelectTraces, "CTRDEPTR"},
                                                    {CurveTool::JoinTraces, "CTRJONCT"},
                                                    {CurveTool::JoinTracesValid, "CTRJOVRA"},
                                                    {CurveTool::SplitTrace, "CTRSCISS"},
                                                    {CurveTool::SplitTraceValid, "CTRSCVRA"},
                                                    {CurveTool::Hand, "CURMAIN"},
                                                    {CurveTool::MoveBackground, "CTRDEPI"},
                                                    {CurveTool::CutTrace, "DECCUR"},
                                                    {CurveTool::CutTraceValid, "DECVRA"},
                                                    {CurveTool::WeldTraces, "SOUCUR"},
                                                    {CurveTool::WeldTracesValid, "SOUVRA"},
                                                    {CurveTool::InitialisePoint, "INICUR"},
                                                    {CurveTool::InitialisePointValid, "INIVRA"},
                                                    {CurveTool::AddPointDesignation, "CTRAJCLC"},
                                                    {CurveTool::DeletePointDesignation, "CTRSUCLC"},
                                                    {CurveTool::CutDesignation, "CTRDECLC"},
                                                    {CurveTool::WeldDesignation, "CTRSOCLC"},
                                                    {CurveTool::InitialiseDesignation, "INISEL"}};
    return names;
}

constexpr int kHotSpot = 7;
// The segment under edit, and the marker of a trace's start.
const QColor kEditGreen(0, 255, 0);
const QColor kEditRed(255, 0, 0);

} // namespace

CurvesView::CurvesView(CurvesEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("ImageTrace"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 200);
}

void CurvesView::loadCursors(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : cursorNames()) {
        const QPixmap pix(dir.filePath(name + QStringLiteral(".png")));
        if (!pix.isNull()) cursors_.insert(name, QCursor(pix, kHotSpot, kHotSpot));
    }
}

namespace {

// The cursors of the free transformation: resize arrows for the handles, the
// move cross inside the frame, and outside a turning arrow drawn towards the
// pointer's side of the frame (41..48, one per 45-degree sector).
QCursor frameCursor(int number)
{
    switch (number) {
    case 16:
    case 49:
        return QCursor(Qt::SizeAllCursor);
    case 50:
        return QCursor(Qt::SizeFDiagCursor);
    case 52:
        return QCursor(Qt::SizeBDiagCursor);
    case 51:
        return QCursor(Qt::SizeVerCursor);
    case 53:
        return QCursor(Qt::SizeHorCursor);
    default:
        break;
    }
    static QHash<int, QCursor> turning;
    if (!turning.contains(number)) {
        // Sector of the cursor, clockwise from the right.
        static const int sectors[] = {225, 270, 315, 180, 0, 135, 90, 45}; // 41..48
        const int angle = number >= 41 && number <= 48 ? sectors[number - 41] : 0;
        QPixmap pm(24, 24);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.translate(12, 12);
        p.rotate(angle);
        for (const auto& [colour, width] :
             {std::pair{QColor(Qt::white), 4}, {QColor(Qt::black), 2}}) {
            p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
            p.drawArc(QRectF(-14, -8, 16, 16), -60 * 16, 120 * 16);
            p.drawLine(QPointF(-1.5, 6.9), QPointF(-6, 8));
            p.drawLine(QPointF(-1.5, 6.9), QPointF(-1, 2));
        }
        p.end();
        turning.insert(number, QCursor(pm, 12, 12));
    }
    return turning.value(number);
}

} // namespace

QCursor CurvesView::cursorFor(CurveTool tool) const
{
    const QString name = cursorNames().value(tool);
    if (cursors_.contains(name)) return cursors_.value(name);
    return tool == CurveTool::None ? QCursor(Qt::ArrowCursor) : QCursor(Qt::CrossCursor);
}

void CurvesView::setTool(CurveTool tool)
{
    tool_ = tool;
    creating_ = -1;
    firstEnd_.reset();
    setCursor(cursorFor(tool));
    update();
}

void CurvesView::resizeEvent(QResizeEvent*)
{
    editor_.setViewSize(width(), height());
}

// --- Drawing -------------------------------------------------------------------------

void CurvesView::drawGrid(QPainter& p)
{
    const ViewTransform& v = editor_.view();
    const double s = 15 * v.zoom;
    if (s < 2) return;
    const int lines = int(roundHalfEven(2 * std::max(width(), height()) / s));
    for (int k = 1; k <= lines; ++k) {
        p.setPen(colorFromWord(std::uint32_t(k % 5 == 0 ? gridMajorColour : gridMinorColour)));
        for (int sign : {-1, 1}) {
            const int x = int(roundHalfEven(v.cx + sign * k * s));
            const int y = int(roundHalfEven(v.cy + sign * k * s));
            if (x >= 0 && x < width()) p.drawLine(x, 0, x, height());
            if (y >= 0 && y < height()) p.drawLine(0, y, width(), y);
        }
    }
    p.setPen(colorFromWord(9276743));
    p.drawLine(int(v.cx), 0, int(v.cx), height());
    p.drawLine(0, int(v.cy), width(), int(v.cy));
}

void CurvesView::drawTraces(QPainter& p)
{
    const TraceDrawing& d = editor_.drawing();
    if (rendering) {
        TraceRenderer::draw(p, d, d.previewWidth, d.previewColour);
        return;
    }
    const QColor colour = colorFromWord(std::uint32_t(traceColour));
    TraceDrawing shown = d;
    TraceRenderer::draw(p, shown, penWidth, traceColour);
    const int r = penWidth + 1;
    for (int i = 0; i < int(d.traces.size()); ++i) {
        const Trace& t = d.traces[size_t(i)];
        if (t.screen.size() != t.points.size() || t.points.empty()) continue;
        const bool selected =
            std::count(editor_.traceSelection.begin(), editor_.traceSelection.end(), i) > 0 ||
            i == editor_.currentTrace;
        if (!selected && i != creating_ && tool_ != CurveTool::CreatePoints &&
            tool_ != CurveTool::SymmetricInflexion && tool_ != CurveTool::AsymmetricInflexion &&
            tool_ != CurveTool::SelectPoints && tool_ != CurveTool::InitialisePoint) {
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
                if (h == a) continue;
                p.drawLine(a, h);
                p.drawEllipse(h, r, r);
            }
            const bool chosen =
                std::count(editor_.pointSelection.begin(), editor_.pointSelection.end(),
                           TraceEditing::AnchorRef{i, k}) > 0;
            p.setBrush(chosen ? QBrush(colour) : Qt::NoBrush);
            p.drawEllipse(a, r, r);
            p.setBrush(Qt::NoBrush);
        }
        // The start of the trace.
        p.setPen(QPen(traceColour == kDefaultTraceColour ? kEditRed : kEditGreen, 2));
        p.drawEllipse(t.screen[1], r + 2, r + 2);
    }
    // The rubber band of the trace being created.
    if (tool_ == CurveTool::CreatePoints && creating_ >= 0 && creating_ < int(d.traces.size()) &&
        !pressed_) {
        const Trace& t = d.traces[size_t(creating_)];
        if (!t.screen.empty()) {
            p.setPen(QPen(traceColour == kDefaultTraceColour ? kEditRed : kEditGreen, penWidth));
            QPainterPath band(t.screen[t.screen.size() - 2]);
            band.cubicTo(t.screen.back(), hoverAt_, hoverAt_);
            p.drawPath(band);
        }
    }
}

void CurvesView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const TraceDrawing& d = editor_.drawing();
    p.fillRect(rect(), colorFromWord(std::uint32_t(d.backgroundColour)));
    const ViewTransform& v = editor_.view();
    if (editor_.backgroundVisible && !editor_.background().isNull()) {
        const QPointF tl = editor_.backgroundPosition();
        const QPoint at = v.toView(tl);
        const QSize size(int(editor_.background().width() * v.zoom),
                         int(editor_.background().height() * v.zoom));
        p.drawImage(QRect(at, size), editor_.background());
    }
    if (showGrid) drawGrid(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (showTraces || rendering) drawTraces(p);
    if (showTexts) TextPainter::draw(p, d, v.zoom, {}, editor_.currentFormat.textColour);
    if (editor_.transforming()) drawFrame(p);
    if (rubber_ && pressed_) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(pressAt_, lastAt_).normalized());
    }
}

// --- Mouse ---------------------------------------------------------------------------

void CurvesView::done(int action)
{
    editor_.commit(action);
    Q_EMIT changed();
    update();
}

std::array<QPointF, 10> CurvesView::viewHandles() const
{
    std::array<QPointF, 10> h{};
    TransformFrame* f = editor_.frame();
    if (!f) return h;
    const ViewTransform& v = editor_.view();
    for (int n = 1; n <= 9; ++n) {
        const QPointF m = f->handle(n);
        h[size_t(n)] = QPointF((m.x() - v.cx) * v.zoom + v.cx, (m.y() - v.cy) * v.zoom + v.cy);
    }
    return h;
}

void CurvesView::drawFrame(QPainter& p)
{
    const auto h = viewHandles();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::red, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({h[1], h[3], h[8], h[6]}));
    p.setBrush(Qt::white);
    for (int n = 1; n <= 9; ++n)
        p.drawRect(QRectF(h[size_t(n)] - QPointF(2, 2), QSizeF(4, 4)));
    p.restore();
}

void CurvesView::pressFrame(const QPoint& at)
{
    TransformFrame* f = editor_.frame();
    if (!f) return;
    const auto h = viewHandles();
    frameGrab_ = TransformFrame::grabAt(h, QPointF(at));
    frameCentreAt_ = h[9];
    f->press();
}

void CurvesView::dragFrame(const QPoint& at, Qt::KeyboardModifiers mods)
{
    TransformFrame* f = editor_.frame();
    if (!f) return;
    const QPointF m = model(at);
    const bool shift = mods & Qt::ShiftModifier, alt = mods & Qt::AltModifier;
    switch (frameGrab_) {
    case TransformFrame::kMove:
    case 9:
        f->move(m - model(pressAt_));
        break;
    case TransformFrame::kRotate: {
        const QPointF a = QPointF(pressAt_) - frameCentreAt_, b = QPointF(at) - frameCentreAt_;
        double turn = std::atan2(b.y(), b.x()) - std::atan2(a.y(), a.x());
        if (shift) turn = TransformFrame::shiftStep(turn);
        f->rotate(turn);
        break;
    }
    case 1:
    case 3:
    case 6:
    case 8:
        if (alt)
            f->resizeSymmetric(frameGrab_, m);
        else
            f->resizeCorner(frameGrab_, m, shift);
        break;
    default:
        if (alt)
            f->resizeSymmetric(frameGrab_, m);
        else
            f->resizeSide(frameGrab_, m);
        break;
    }
    editor_.applyFrame();
}

void CurvesView::endTransform()
{
    if (!editor_.transforming()) return;
    editor_.endTransform();
    setCursor(cursorFor(tool_));
    Q_EMIT changed();
    update();
}

void CurvesView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (editor_.transforming() && e->button() == Qt::LeftButton) {
        pressed_ = false;
        endTransform();
        return;
    }
    QWidget::mouseDoubleClickEvent(e);
}

void CurvesView::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    if (editor_.transforming()) {
        pressed_ = true;
        pressAt_ = lastAt_ = e->pos();
        pressFrame(e->pos());
        return;
    }
    try {
        pressed_ = true;
        moved_ = false;
        pressAt_ = lastAt_ = e->pos();
        press(e->pos(), e->modifiers());
    } catch (...) {
        pressed_ = false;
    }
    update();
}

void CurvesView::mouseMoveEvent(QMouseEvent* e)
{
    try {
        Q_EMIT pointerMoved(model(e->pos()));
        hoverAt_ = e->pos();
        if (editor_.transforming()) {
            // Only the transformation reacts to the mouse while it runs.
            if (pressed_)
                dragFrame(e->pos(), e->modifiers());
            else
                setCursor(frameCursor(TransformFrame::cursorAt(viewHandles(), QPointF(e->pos()))));
            update();
            return;
        }
        if (pressed_) {
            if (e->pos() != pressAt_) moved_ = true;
            drag(e->pos(), e->modifiers());
            lastAt_ = e->pos();
        } else {
            hover(e->pos(), e->modifiers());
        }
    } catch (...) {
    }
    update();
}

void CurvesView::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !pressed_) return;
    if (editor_.transforming()) {
        pressed_ = false;
        Q_EMIT changed();
        update();
        return;
    }
    try {
        release(e->pos(), e->modifiers());
    } catch (...) {
    }
    pressed_ = false;
    rubber_ = false;
    grabbed_.reset();
    pulling_ = false;
    update();
}

CurveTool CurvesView::effectiveTool(CurveTool tool, Qt::KeyboardModifiers mods,
                                    const std::optional<PointHit>& hit)
{
    const bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier;
    if (!ctrl && !alt) return tool;
    const bool point = hit.has_value(), anchor = hit && hit->anchor, handle = hit && !hit->anchor;
    switch (tool) {
    case CurveTool::CreatePoints:
        if (ctrl && alt) return anchor ? CurveTool::SelectPoints : CurveTool::SelectTraces;
        if (ctrl) return point ? CurveTool::SymmetricInflexion : CurveTool::SelectPoints;
        return handle ? CurveTool::AsymmetricInflexion : tool;
    case CurveTool::AddPoint:
        return ctrl && !alt && point ? CurveTool::AddPointDesignation : tool;
    case CurveTool::DeletePoint:
        return ctrl && !alt && point ? CurveTool::DeletePointDesignation : tool;
    case CurveTool::SymmetricInflexion:
        if (ctrl && alt) return point ? tool : CurveTool::SelectTraces;
        if (ctrl) return anchor ? CurveTool::SelectPoints : tool;
        return handle ? CurveTool::AsymmetricInflexion : tool;
    case CurveTool::AsymmetricInflexion:
        if (ctrl && alt) return point ? tool : CurveTool::SelectTraces;
        return ctrl && anchor ? CurveTool::SelectPoints : tool;
    case CurveTool::SelectPoints:
        if (ctrl && alt) return CurveTool::SelectTraces;
        if (ctrl) return CurveTool::SymmetricInflexion;
        return handle ? CurveTool::AsymmetricInflexion : tool;
    case CurveTool::CutTrace:
        if (ctrl && alt) return tool;
        if (ctrl) return point ? CurveTool::CutDesignation : tool;
        return point ? CurveTool::SelectTraces : tool;
    case CurveTool::InitialisePoint:
        return ctrl && !alt && point ? CurveTool::InitialiseDesignation : tool;
    default:
        return tool;
    }
}

void CurvesView::hover(const QPoint& at, Qt::KeyboardModifiers mods)
{
    const TraceDrawing& d = editor_.drawing();
    const CurveTool tool = effectiveTool(tool_, mods, HitTest::point(d, at));
    CurveTool shown = tool;
    switch (tool) {
    case CurveTool::CreatePoints: {
        const auto hit = HitTest::point(d, at);
        if (hit && hit->openEnd) shown = CurveTool::CloseTrace;
        break;
    }
    case CurveTool::AddPoint:
        if (HitTest::curve(d, at)) shown = CurveTool::AddPointValid;
        break;
    case CurveTool::DeletePoint: {
        const auto hit = HitTest::point(d, at);
        if (hit && hit->anchor) shown = CurveTool::DeletePointValid;
        break;
    }
    case CurveTool::JoinTraces:
    case CurveTool::WeldTraces: {
        const auto hit = HitTest::point(d, at);
        if (hit && hit->openEnd && (!firstEnd_ || hit->trace != firstEnd_->trace))
            shown = tool_ == CurveTool::JoinTraces ? CurveTool::JoinTracesValid
                                                   : CurveTool::WeldTracesValid;
        break;
    }
    case CurveTool::SplitTrace: {
        const auto hit = HitTest::point(d, at);
        if (hit && hit->interior) shown = CurveTool::SplitTraceValid;
        break;
    }
    case CurveTool::CutTrace:
        if (HitTest::curve(d, at)) shown = CurveTool::CutTraceValid;
        break;
    case CurveTool::InitialisePoint: {
        const auto hit = HitTest::point(d, at);
        if (hit && hit->anchor) shown = CurveTool::InitialisePointValid;
        break;
    }
    default:
        break;
    }
    setCursor(cursorFor(spaceHeld_ ? CurveTool::Hand : shown));
}

void CurvesView::press(const QPoint& at, Qt::KeyboardModifiers mods)
{
    TraceDrawing& d = editor_.edit();
    const bool shift = mods & Qt::ShiftModifier;
    pendingAction_ = 0;
    const auto point = HitTest::point(d, at);
    const CurveTool tool = spaceHeld_ ? CurveTool::Hand : effectiveTool(tool_, mods, point);
    gestureTool_ = tool;
    switch (tool) {
    case CurveTool::CreatePoints: {
        QPointF m = model(at);
        if (creating_ >= 0 && creating_ < int(d.traces.size())) {
            const Trace& t = d.traces[size_t(creating_)];
            if (point && point->trace == creating_ && point->entry == 1 && t.anchorCount() >= 2) {
                TraceEditing::close(d, creating_);
                creating_ = -1;
                pressed_ = false;
                done(step::Close);
                return;
            }
            if (point && point->openEnd && point->trace != creating_) {
                const int other = point->trace;
                TraceEditing::join(d, creating_, false, other, point->entry == 1);
                creating_ = -1;
                pressed_ = false;
                done(step::Join);
                return;
            }
            if (shift && t.anchorCount() > 0)
                m = TraceEditing::constrain(t.anchor(t.anchorCount() - 1), m);
            TraceEditing::appendAnchor(d, creating_, m);
        } else if (point && point->openEnd) {
            // Continue an open trace from the end clicked.
            creating_ = point->trace;
            if (point->entry == 1) TraceEditing::reverse(d, creating_);
            pressed_ = false;
            editor_.refresh();
            return;
        } else {
            creating_ = TraceEditing::beginTrace(d, editor_.currentFormat);
            TraceEditing::appendAnchor(d, creating_, m);
        }
        editor_.currentTrace = creating_;
        editor_.refresh();
        pendingAction_ = step::CreatePoint;
        return;
    }
    case CurveTool::AddPoint:
        if (const auto hit = HitTest::curve(d, at); hit && TraceEditing::insertPoint(d, *hit)) {
            editor_.currentTrace = hit->trace;
            done(step::AddPoint);
        }
        return;
    case CurveTool::DeletePoint:
        if (point && point->anchor &&
            TraceEditing::deletePoint(d, point->trace, point->entry / 3)) {
            editor_.pointSelection.clear();
            editor_.traceSelection.clear();
            done(step::DeletePoint);
        }
        return;
    case CurveTool::SymmetricInflexion:
    case CurveTool::AsymmetricInflexion:
        if (!point) return;
        grabbed_ = point;
        editor_.currentTrace = point->trace;
        if (point->anchor) {
            pulling_ = true;
        } else {
            const Trace& t = d.traces[size_t(point->trace)];
            const int other = point->entry % 3 == 0 ? point->entry + 2 : point->entry - 2;
            const QPointF a = t.anchor(point->entry / 3);
            const QPointF o = t.points[size_t(other)];
            oppositeLength_ = std::hypot(o.x() - a.x(), o.y() - a.y());
        }
        pendingAction_ = tool == CurveTool::SymmetricInflexion ? step::SymmetricInflexion
                                                               : step::AsymmetricInflexion;
        return;
    case CurveTool::SelectPoints: {
        if (point && point->anchor && !shift) {
            const TraceEditing::AnchorRef ref{point->trace, point->entry / 3};
            auto& sel = editor_.pointSelection;
            if (std::find(sel.begin(), sel.end(), ref) == sel.end()) sel = {ref};
            editor_.currentTrace = point->trace;
            pendingAction_ = step::MovePoints;
        } else if (point && point->anchor && shift) {
            const TraceEditing::AnchorRef ref{point->trace, point->entry / 3};
            auto& sel = editor_.pointSelection;
            const auto it = std::find(sel.begin(), sel.end(), ref);
            if (it == sel.end())
                sel.push_back(ref);
            else
                sel.erase(it);
        } else {
            rubber_ = true;
        }
        return;
    }
    case CurveTool::SelectTraces: {
        int trace = point ? point->trace : -1;
        if (trace < 0)
            if (const auto c = HitTest::curve(d, at)) trace = c->trace;
        if (trace >= 0) {
            auto& sel = editor_.traceSelection;
            const auto it = std::find(sel.begin(), sel.end(), trace);
            if (shift) {
                if (it == sel.end())
                    sel.push_back(trace);
                else
                    sel.erase(it);
            } else if (it == sel.end()) {
                sel = {trace};
            }
            editor_.currentTrace = trace;
            pendingAction_ = step::MoveTraces;
        } else {
            rubber_ = true;
        }
        return;
    }
    case CurveTool::JoinTraces:
    case CurveTool::WeldTraces:
        if (!point || !point->openEnd) return;
        if (!firstEnd_) {
            firstEnd_ = point;
            return;
        }
        if (point->trace != firstEnd_->trace) {
            const bool ok = tool == CurveTool::JoinTraces
                                ? TraceEditing::join(d, firstEnd_->trace, firstEnd_->entry == 1,
                                                     point->trace, point->entry == 1)
                                : TraceEditing::weld(d, firstEnd_->trace, firstEnd_->entry == 1,
                                                     point->trace, point->entry == 1);
            firstEnd_.reset();
            if (ok) done(tool == CurveTool::JoinTraces ? step::Join : step::Weld);
        }
        return;
    case CurveTool::SplitTrace:
        if (point && point->interior && TraceEditing::split(d, point->trace, point->entry / 3))
            done(step::Split);
        return;
    case CurveTool::CutTrace:
        if (const auto hit = HitTest::curve(d, at);
            hit && TraceEditing::cut(d, hit->trace, hit->segment - 1, hit->t))
            done(step::Cut);
        return;
    case CurveTool::InitialisePoint:
        if (point && point->anchor &&
            TraceEditing::initialisePoint(d, point->trace, point->entry / 3))
            done(step::InitialisePoint);
        return;
    case CurveTool::Hand:
        pendingAction_ = step::MoveTraces;
        return;
    case CurveTool::MoveBackground:
        pendingAction_ = step::MoveTraces;
        return;
    default:
        return;
    }
}

void CurvesView::drag(const QPoint& at, Qt::KeyboardModifiers mods)
{
    TraceDrawing& d = editor_.edit();
    const bool shift = mods & Qt::ShiftModifier;
    const CurveTool tool = gestureTool_;
    const double z = editor_.view().zoom;
    const QPointF delta = QPointF(at - lastAt_) / (z == 0 ? 1 : z);
    switch (tool) {
    case CurveTool::CreatePoints:
        if (creating_ >= 0 && pendingAction_) {
            const Trace& t = d.traces[size_t(creating_)];
            const int k = t.anchorCount() - 1;
            QPointF m = model(at);
            if (shift) m = TraceEditing::constrain(t.anchor(k), m);
            TraceEditing::pullHandles(d, creating_, k, m);
            editor_.refresh();
        }
        return;
    case CurveTool::SymmetricInflexion:
    case CurveTool::AsymmetricInflexion:
        if (!grabbed_) return;
        {
            const Trace& t = d.traces[size_t(grabbed_->trace)];
            const int k = grabbed_->entry / 3;
            QPointF m = model(at);
            if (shift) m = TraceEditing::constrain(t.anchor(k), m);
            if (pulling_)
                TraceEditing::pullHandles(d, grabbed_->trace, k, m);
            else if (tool == CurveTool::SymmetricInflexion)
                TraceEditing::moveHandleSymmetric(d, grabbed_->trace, grabbed_->entry, m,
                                                  oppositeLength_);
            else
                TraceEditing::moveHandle(d, grabbed_->trace, grabbed_->entry, m);
            editor_.refresh();
        }
        return;
    case CurveTool::SelectPoints:
        if (!rubber_ && pendingAction_) {
            TraceEditing::moveAnchors(d, editor_.pointSelection, delta);
            editor_.refresh();
        }
        return;
    case CurveTool::SelectTraces:
        if (!rubber_ && pendingAction_) {
            TraceEditing::moveTraces(d, editor_.traceSelection, delta);
            editor_.refresh();
        }
        return;
    case CurveTool::Hand:
        editor_.moveAll(delta, false);
        return;
    case CurveTool::MoveBackground:
        editor_.setBackgroundPosition(editor_.backgroundPosition() + delta);
        return;
    default:
        return;
    }
}

void CurvesView::release(const QPoint& at, Qt::KeyboardModifiers)
{
    TraceDrawing& d = editor_.edit();
    if (rubber_) {
        const QRect r = QRect(pressAt_, at).normalized();
        const auto inside = [&r](const QPoint& p) {
            return p.x() >= r.left() && p.y() >= r.top() && p.x() < r.left() + r.width() &&
                   p.y() < r.top() + r.height();
        };
        for (int i = 0; i < int(d.traces.size()); ++i) {
            const Trace& t = d.traces[size_t(i)];
            bool any = false;
            for (int k = 0; k < t.anchorCount(); ++k) {
                if (!inside(t.screen[size_t(3 * k + 1)])) continue;
                any = true;
                if (gestureTool_ == CurveTool::SelectPoints) {
                    const TraceEditing::AnchorRef ref{i, k};
                    if (std::find(editor_.pointSelection.begin(), editor_.pointSelection.end(),
                                  ref) == editor_.pointSelection.end())
                        editor_.pointSelection.push_back(ref);
                }
            }
            if (any && gestureTool_ == CurveTool::SelectTraces &&
                std::find(editor_.traceSelection.begin(), editor_.traceSelection.end(), i) ==
                    editor_.traceSelection.end())
                editor_.traceSelection.push_back(i);
        }
        if (gestureTool_ == CurveTool::SelectTraces) editor_.rememberRectangleSelection();
        Q_EMIT changed();
        return;
    }
    if (!pendingAction_) return;
    // A press that did not move records only what the press made.
    if (moved_ || pendingAction_ == step::CreatePoint) done(pendingAction_);
    pendingAction_ = 0;
}

void CurvesView::wheelEvent(QWheelEvent* e)
{
    if (editor_.transforming()) return;
    const double z = editor_.view().zoom;
    const auto mods = e->modifiers();
    const int factor = ((mods & Qt::ShiftModifier) ? 5 : 1) * ((mods & Qt::AltModifier) ? 5 : 1);
    const double step = double(roundHalfEven(10.0 * factor / (z == 0 ? 1 : z)));
    const int turn = e->angleDelta().y() + e->angleDelta().x();
    if (turn == 0) return;
    const double sign = turn > 0 ? -1 : 1;
    const int y = int(e->position().y());
    // Near the top or the bottom of the view the wheel scrolls sideways.
    const bool sideways = y < 100 || y > height() - 100;
    editor_.moveAll(sideways ? QPointF(sign * step, 0) : QPointF(0, sign * step), false);
    Q_EMIT changed();
    update();
}

void CurvesView::keyPressEvent(QKeyEvent* e)
{
    if (editor_.transforming()) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) endTransform();
        return;
    }
    const auto mods = e->modifiers();
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        spaceHeld_ = true;
        setCursor(cursorFor(CurveTool::Hand));
        return;
    }
    QPointF d;
    const double s = ((mods & Qt::ShiftModifier) ? 5 : 1) * ((mods & Qt::ControlModifier) ? 5 : 1) /
                     editor_.view().zoom;
    switch (e->key()) {
    case Qt::Key_Left:
        d = {-s, 0};
        break;
    case Qt::Key_Right:
        d = {s, 0};
        break;
    case Qt::Key_Up:
        d = {0, -s};
        break;
    case Qt::Key_Down:
        d = {0, s};
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    if (!editor_.pointSelection.empty()) {
        TraceEditing::moveAnchors(editor_.edit(), editor_.pointSelection, d);
        done(step::MovePoints);
    } else if (!editor_.traceSelection.empty()) {
        TraceEditing::moveTraces(editor_.edit(), editor_.traceSelection, d);
        done(step::MoveTraces);
    }
}

void CurvesView::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && spaceHeld_) {
        spaceHeld_ = false;
        setCursor(cursorFor(tool_));
        return;
    }
    QWidget::keyReleaseEvent(e);
}

} // namespace qiro::curves
