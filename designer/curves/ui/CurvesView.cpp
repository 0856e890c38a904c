/*
 * A widget that serves as the curves edit view. It forwards mouse, wheel and key events to a
 * CurvesGestures, paints through a CurvesPainter, and sets the cursors. The gestures object gets
 * four callbacks: set the cursor of a tool, set the cursor of a frame number, repaint, and emit
 * changed. The view is itself the CurvesDisplay the painter reads, so changing its display fields
 * affects the next paint. Tool cursors come from pictures in a folder, with standard Qt cursors
 * when a picture is missing.
 */
#include "CurvesView.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace qiro::curves {

namespace {

// The cursor resource of each number.
const QHash<CurveTool, QString>& cursorNames()
{
    // Maps each tool to the base name of its picture (loadCursors looks for NAME.png). The
    // function-local static is built on first use.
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

// The hot spot of every loaded cursor picture is (7, 7).
constexpr int kHotSpot = 7;

// The cursors of the free transformation: resize arrows for the handles, the
// move cross inside the frame, and outside a turning arrow drawn towards the
// pointer's side of the frame (41..48, one per 45-degree sector).
QCursor frameCursor(int number)
{
    // Numbers 16 and 49 give the move cross, and 50 to 53 give resize arrows. Every other number
    // falls through to a turning arrow.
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
    // Each turning cursor is drawn once per number and kept in this static cache for the rest of
    // the program.
    static QHash<int, QCursor> turning;
    if (!turning.contains(number)) {
        // Sector of the cursor, clockwise from the right.
        static const int sectors[] = {225, 270, 315, 180, 0, 135, 90, 45}; // 41..48
        // Numbers outside 41..48 get angle 0, the same sector as 45.
        const int angle = number >= 41 && number <= 48 ? sectors[number - 41] : 0;
        QPixmap pm(24, 24);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The arrow is drawn about the centre of the 24 x 24 pixmap and rotated there. The
        // cursor's hot spot is that same centre.
        p.translate(12, 12);
        p.rotate(angle);
        // Each stroke is drawn twice, 4 pixels wide in white and then 2 pixels wide in black on
        // top. The result is a black arrow with a white outline.
        for (const auto& [colour, width] :
             {std::pair{QColor(Qt::white), 4}, {QColor(Qt::black), 2}}) {
            p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
            // Qt arc angles are in sixteenths of a degree: the arc starts at -60 degrees and spans
            // 120 degrees. The two lines from its end form the arrowhead.
            p.drawArc(QRectF(-14, -8, 16, 16), -60 * 16, 120 * 16);
            p.drawLine(QPointF(-1.5, 6.9), QPointF(-6, 8));
            p.drawLine(QPointF(-1.5, 6.9), QPointF(-1, 2));
        }
        // The painter is ended before the pixmap is turned into a cursor.
        p.end();
        turning.insert(number, QCursor(pm, 12, 12));
    }
    return turning.value(number);
}

} // namespace

CurvesView::CurvesView(CurvesEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor),
      gestures_(editor, {[this](CurveTool tool) { setCursor(cursorFor(tool)); },
                         [this](int number) { setCursor(frameCursor(number)); },
                         [this] { update(); }, [this] { Q_EMIT changed(); }}),
      painter_(editor, *this, gestures_)
{
    setObjectName(QStringLiteral("ImageTrace"));
    // Mouse tracking delivers moves with no button pressed, for the pointer position and the
    // gestures' hover.
    setMouseTracking(true);
    // Strong focus lets key presses reach the gestures.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 200);
}

void CurvesView::loadCursors(const QString& folder)
{
    const QDir dir(folder);
    // Iterates the picture names. Missing or unreadable files are skipped, so that tool keeps its
    // fallback cursor.
    for (const QString& name : cursorNames()) {
        const QPixmap pix(dir.filePath(name + QStringLiteral(".png")));
        if (!pix.isNull()) cursors_.insert(name, QCursor(pix, kHotSpot, kHotSpot));
    }
}

QCursor CurvesView::cursorFor(CurveTool tool) const
{
    // A tool absent from the map gives an empty name, which is never loaded. It then falls back to
    // the arrow for None and the cross for every other tool.
    const QString name = cursorNames().value(tool);
    if (cursors_.contains(name)) return cursors_.value(name);
    return tool == CurveTool::None ? QCursor(Qt::ArrowCursor) : QCursor(Qt::CrossCursor);
}

void CurvesView::resizeEvent(QResizeEvent*)
{
    // The editor is told the new size on every resize.
    editor_.setViewSize(width(), height());
}

void CurvesView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    painter_.paint(p, size());
}

void CurvesView::mousePressEvent(QMouseEvent* e)
{
    // Only the left button reaches the gestures. Release below filters the same way.
    if (e->button() != Qt::LeftButton) return;
    gestures_.mousePress(e->pos(), e->modifiers());
}

void CurvesView::mouseMoveEvent(QMouseEvent* e)
{
    // pointerMoved is emitted for every move, in model coordinates, before the gestures see it.
    Q_EMIT pointerMoved(editor_.view().toModel(QPointF(e->pos())));
    gestures_.mouseMove(e->pos(), e->modifiers());
}

void CurvesView::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    gestures_.mouseRelease(e->pos(), e->modifiers());
}

void CurvesView::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The default handling runs when the button isn't the left one or the gestures report they did
    // not use the double click.
    if (e->button() == Qt::LeftButton && gestures_.mouseDoubleClick()) return;
    QWidget::mouseDoubleClickEvent(e);
}

void CurvesView::wheelEvent(QWheelEvent* e)
{
    // The gestures get the wheel's angle delta, the pointer's row, the view height and the
    // modifiers.
    gestures_.wheel(e->angleDelta(), int(e->position().y()), height(), e->modifiers());
}

void CurvesView::keyPressEvent(QKeyEvent* e)
{
    // Keys the gestures decline go on to QWidget, and so to the parent widgets.
    if (!gestures_.keyPress(e->key(), e->modifiers(), e->isAutoRepeat())) QWidget::keyPressEvent(e);
}

void CurvesView::keyReleaseEvent(QKeyEvent* e)
{
    if (!gestures_.keyRelease(e->key(), e->isAutoRepeat())) QWidget::keyReleaseEvent(e);
}

} // namespace qiro::curves
