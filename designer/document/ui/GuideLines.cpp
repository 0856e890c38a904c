/*
 * Keeps one line widget per guide record of a window's drawing and turns work-area mouse positions
 * into line places and stored guide positions. The drawing's records decide how many guides there
 * are: sync(), run at the start of most methods, creates or deletes lines until lines_ and
 * enabled_ have the records' length, so all three share indices. A drag is create() or pick() with
 * enable(), then dragTo() on each move and release(), which stores positions and ends the drag.
 * Whether guides show at all is read from the options window when one exists, and from a
 * file-local flag otherwise.
 */
#include "GuideLines.h"

#include "CanvasInteraction.h"
#include "DrawingWindow.h"
#include "OptionsWindow.h"
#include "WorkArea.h"
#include "compositing/CanvasFit.h"

#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace qiro {

namespace {

// Without an options window (tools, tests) the switch lives here.
bool shownWithoutOptions = true;

} // namespace

GuideLines::GuideLines(DrawingWindow& window) : window_(window) {}

// Lines are held by QPointer, which becomes null once the widget is deleted elsewhere (with the
// work area, for instance); deleting a null pointer does nothing.
GuideLines::~GuideLines()
{
    for (const QPointer<QWidget>& l : lines_)
        delete l.data();
}

int GuideLines::count() const
{
    return int(window_.drawing().guides.size());
}

QWidget* GuideLines::line(int i)
{
    // Syncing first gives every index valid in the records its line.
    sync();
    if (i < 0 || size_t(i) >= lines_.size()) return nullptr;
    return lines_[size_t(i)];
}

QWidget* GuideLines::makeLine(const QString& name, const QColor& colour)
{
    WorkArea* area = window_.workArea();
    // Without a work area no line is made; lines_ then holds a null entry, which the loops below
    // skip.
    if (!area) return nullptr;
    auto* l = new QWidget(area);
    l->setObjectName(name);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, colour);
    l->setPalette(pal);
    l->setAutoFillBackground(true);
    l->setVisible(shownEverywhere());
    l->raise();
    return l;
}

void GuideLines::sync()
{
    const GuideLineList& records = window_.drawing().guides;
    while (lines_.size() > records.size()) {
        delete lines_.back().data();
        lines_.pop_back();
    }
    // A record without a line (the interaction was replaced): the line
    // stands at the record's position.
    while (lines_.size() < records.size()) {
        // records[lines_.size()] is the first record still without a line, read before the new
        // line is appended.
        lines_.emplace_back(makeLine(records[lines_.size()].name, newGuideColour()));
        placeLine(lines_.size() - 1);
    }
    // resize keeps the flags that exist; lines added for new records start not being dragged.
    enabled_.resize(records.size(), false);
}

void GuideLines::placeLine(size_t i)
{
    QWidget* l = lines_[i];
    if (!l) return;
    const Drawing& d = window_.drawing();
    const GuideLine& r = d.guides[i];
    const QRect canvas = window_.canvasRect();
    const QSize area = window_.workArea()->size();
    // A vertical line is placed from the drawing's width and a horizontal one from its height,
    // both through the current canvas rectangle.
    if (r.vertical)
        l->setGeometry(CanvasFit::guideLeft(r.position, d.width(), canvas), 0, 1, area.height());
    else
        l->setGeometry(0, CanvasFit::guideTop(r.position, d.height(), canvas), area.width(), 1);
}

int GuideLines::create(bool vertical, int areaOffset)
{
    sync();
    Drawing& d = window_.drawing();
    // The counter is raised before naming, so after clear() the first guides are named "tv1" or
    // "th1"; here only clear() sets it back.
    ++d.guideCounter;
    GuideLine r;
    r.name =
        (vertical ? QStringLiteral("tv") : QStringLiteral("th")) + QString::number(d.guideCounter);
    // The record keeps position 0 until release() stores one; meanwhile only the line stands at
    // areaOffset.
    r.position = 0;
    r.vertical = vertical;
    d.guides.push_back(r);
    lines_.emplace_back(makeLine(r.name, newGuideColour()));
    // The new guide starts enabled, so the drag that created it moves it at once.
    enabled_.push_back(true);
    const int i = int(lines_.size()) - 1;
    if (QWidget* l = lines_.back()) {
        const QSize area = window_.workArea()->size();
        if (vertical)
            l->setGeometry(areaOffset, 0, 1, area.height());
        else
            l->setGeometry(0, areaOffset, area.width(), 1);
    }
    return i;
}

std::optional<int> GuideLines::pick(QPoint areaPoint)
{
    // Hidden guides are never picked.
    if (!shownEverywhere()) return std::nullopt;
    return CanvasGeometry::pickGuide(screenGuides(), areaPoint);
}

void GuideLines::enable(int i)
{
    sync();
    if (i >= 0 && size_t(i) < enabled_.size()) enabled_[size_t(i)] = true;
}

void GuideLines::disableAll()
{
    sync();
    std::fill(enabled_.begin(), enabled_.end(), false);
}

bool GuideLines::dragging() const
{
    // True while any guide is enabled; it does not sync, so it reads the flags as last synced.
    return std::find(enabled_.begin(), enabled_.end(), true) != enabled_.end();
}

void GuideLines::dragTo(QPoint areaPoint)
{
    sync();
    const GuideLineList& records = window_.drawing().guides;
    const QSize area = window_.workArea()->size();
    for (size_t i = 0; i < records.size(); ++i) {
        // Only the lines move while dragging; the records change only on release().
        if (!enabled_[i] || !lines_[i]) continue;
        if (records[i].vertical)
            lines_[i]->setGeometry(areaPoint.x(), 0, 1, area.height());
        else
            lines_[i]->setGeometry(0, areaPoint.y(), area.width(), 1);
    }
}

void GuideLines::release(QPoint areaPoint)
{
    sync();
    GuideLineList& records = window_.drawing().guides;
    const QRect canvas = window_.canvasRect();
    const int h = window_.drawing().height();
    // Each enabled guide takes its position from the point, measured from the canvas's left or top
    // edge, and is then disabled.
    for (size_t i = 0; i < records.size(); ++i) {
        if (!enabled_[i]) continue;
        records[i].position =
            records[i].vertical
                ? CanvasGeometry::guidePosition(areaPoint.x(), canvas.left(), h, canvas.height())
                : CanvasGeometry::guidePosition(areaPoint.y(), canvas.top(), h, canvas.height());
        enabled_[i] = false;
    }
}

std::vector<ScreenGuide> GuideLines::screenGuides()
{
    sync();
    std::vector<ScreenGuide> out;
    if (!shownEverywhere()) return out;
    const GuideLineList& records = window_.drawing().guides;
    for (size_t i = 0; i < records.size(); ++i) {
        if (!lines_[i]) continue;
        // Offsets are read from the lines' current geometry, so a guide being dragged counts where
        // it is drawn; the list is empty while guides are hidden.
        out.push_back({records[i].vertical, records[i].vertical ? lines_[i]->x() : lines_[i]->y()});
    }
    return out;
}

void GuideLines::place()
{
    // Without a work area nothing is placed, since placing needs its size.
    if (!window_.workArea()) return;
    sync();
    for (size_t i = 0; i < lines_.size(); ++i) {
        placeLine(i);
        if (lines_[i]) lines_[i]->raise();
    }
}

void GuideLines::clear()
{
    // No sync here: every line is freed, and the records and counter are emptied and reset, so the
    // next guide is numbered 1.
    for (const QPointer<QWidget>& l : lines_)
        delete l.data();
    lines_.clear();
    enabled_.clear();
    Drawing& d = window_.drawing();
    d.guides.clear();
    d.guideCounter = 0;
}

void GuideLines::setVisible(bool shown)
{
    sync();
    for (const QPointer<QWidget>& l : lines_)
        if (l) l->setVisible(shown);
    // Hiding also ends any drag, so a hidden guide neither follows the mouse nor stores a position
    // on the next release.
    if (!shown) disableAll();
}

bool GuideLines::shownEverywhere()
{
    if (OptionsWindow* o = OptionsWindow::instance()) return o->guidesButton()->isChecked();
    return shownWithoutOptions;
}

void GuideLines::setShownEverywhere(bool shown)
{
    // The local flag is set as well, so the switch keeps its state without an options window.
    shownWithoutOptions = shown;
    if (OptionsWindow* o = OptionsWindow::instance()) o->guidesButton()->setChecked(shown);
    for (DrawingWindow* w : DrawingWindow::all())
        w->interaction().guides().setVisible(shown);
}

QColor GuideLines::newGuideColour()
{
    if (OptionsWindow* o = OptionsWindow::instance()) return o->guideColour();
    return QColor(0, 255, 255);
}

} // namespace qiro
