/*
 * Holds an image layer's colour bitmap, source drawing and opacity map while the user edits a
 * stack of overlays that each cover the whole drawing. open() copies the selected layer and starts
 * one drawing overlay. press, move and release pass mouse gestures to the current tool, which
 * paints or erases on the current overlay's bitmap and keeps its opacity map in step. working()
 * and view() burn the visible overlays into copies for display. apply() burns them into the layer
 * through one DrawingChange and updates the session's own copies only once the files are written.
 * Gestures do nothing until a press succeeds, since press() is the only place held_ is set.
 */
#include "PartitionSession.h"

#include "colouring/ImageFiles.h"
#include "compositing/Compositor.h"
#include "document/Drawing.h"
#include "document/DrawingChange.h"
#include "document/DrawingHistory.h"

#include "LanguageTable.h"
#include "Pictures.h"

#include <QPainter>
#include <cstdlib>
#include <cstring>

namespace qiro {

using markers::Rgb;

namespace {

constexpr int kHidden = 166;
constexpr int kShieldImage = 175;
constexpr int kUnreadable = 151;
constexpr int kSelectionCurrent = 287;
constexpr int kDrawingName = 567;
constexpr int kSelectionName = 568;
constexpr int kStepDrawing = 56; // the caption of "Dessiner"
// kSnap is larger than kCloseReach. Once there are two points, a click under 5 pixels from the
// first point on both axes closes the outline, while a click 5 to 7 pixels away is added as a new
// point snapped exactly onto the first.
constexpr int kSnap = 8;         // a point this close to the first one closes the outline
constexpr int kCloseReach = 5;   // the cursor offers closing this close to the first point

// Edges are excluded on the right and bottom, so (w, 0) is outside a w-wide picture.
bool inside(int x, int y, int w, int h)
{
    return x >= 0 && y >= 0 && x < w && y < h;
}

// The painter of an overlay: solid, without smoothing, so that every pixel
// is either the pen's colour or left as it was.
void preparePen(QPainter& p, const Rgb& colour, int width)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    // Source mode writes the pen colour over the pixel instead of blending, so the overlay holds
    // only exact colours, which updateMap() and burn() compare byte for byte.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setPen(QPen(colour.color(), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Paints the polygon in transparent red, the marker burn() treats as cut away; with antialiasing
// off, every edge pixel is exactly that marker. When inverted, each white pixel turns red and
// every other pixel turns white, so the cut becomes everything outside the outline.
void fillPolygon(QImage& bitmap, const QPolygon& polygon, bool inverted)
{
    {
        QPainter p(&bitmap);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(markers::kTransparentRed.color());
        p.drawPolygon(polygon);
    }
    if (!inverted) return;
    for (int y = 0; y < bitmap.height(); ++y) {
        quint8* q = bitmap.scanLine(y);
        for (int x = 0, w = bitmap.width(); x < w; ++x, q += 3)
            (markers::kWhite.at(q) ? markers::kTransparentRed : markers::kWhite).put(q);
    }
}

} // namespace

PartitionSession::Refusal PartitionSession::check(const Drawing& d)
{
    return checkSelectedImage(d, kShieldImage);
}

bool PartitionSession::open(Drawing& d)
{
    // Closing first means a failed open leaves the session closed rather than holding the previous
    // drawing's state.
    close();
    const ImageLayer* im = d.selectedImage();
    if (!im) return false;
    DrawingHistory::flushAllFiles();
    const QImage sv = sourceDrawingOf(*im);
    if (sv.isNull()) return false;
    drawing_ = &d;
    index_ = d.selected();
    w_ = d.width();
    h_ = d.height();
    colour_ = im->colour;
    source_ = sv;
    opacity_ = im->opacity;
    // An opacity map whose size differs from the source drawing is replaced by a fully opaque map
    // of the source drawing's size.
    if (opacity_.width() != sv.width() || opacity_.height() != sv.height())
        opacity_ = OpacityMap(sv.height(), sv.width(), OpacityMap::kOpaque);
    // The naming counter restarts, so the first overlay of each session is numbered 1.
    counter_ = 0;
    tool_ = Tool::Pipette;
    addDrawingOverlay();
    return true;
}

void PartitionSession::close()
{
    drawing_ = nullptr;
    index_ = -1;
    colour_ = source_ = {};
    opacity_ = {};
    overlays_.clear();
    current_ = 0;
    tool_ = Tool::Pipette;
    held_ = false;
    rubber_ = {};
    polygon_.clear();
    newSelection_ = true;
    // (-1, -1) marks that no line has been started yet; press() tests its x before constraining a
    // new line's start.
    previousStart_ = {-1, -1};
}

// --- Overlays ----------------------------------------------------------------------

Overlay PartitionSession::newOverlay(Overlay::Kind kind)
{
    // Builds an overlay of the drawing's size without adding it. counter_ rises for both kinds, so
    // after drawing overlay 1 the next selection overlay is numbered 2. A drawing overlay starts
    // filled with the empty-overlay colour and has an all-zero map; a selection overlay gets no
    // map.
    Overlay o;
    o.kind = kind;
    ++counter_;
    if (kind == Overlay::Kind::Drawing) {
        const Rgb& e = markers::kEmptyOverlay;
        o.bitmap = newBitmap(w_, h_, e.r, e.g, e.b);
        o.map = OpacityMap(h_, w_, 0);
        o.name = msg(kDrawingName) + QLatin1Char(' ') + QString::number(counter_);
    } else {
        o.bitmap = newBitmap(w_, h_);
        o.name = msg(kSelectionName) + QLatin1Char(' ') + QString::number(counter_);
    }
    return o;
}

void PartitionSession::addOverlay(Overlay overlay)
{
    // Overlays added from outside are forced visible and become current, so the next tool action
    // lands on them.
    overlay.visible = true;
    overlays_.push_back(std::move(overlay));
    setCurrent(int(overlays_.size()) - 1);
}

int PartitionSession::addDrawingOverlay()
{
    addOverlay(newOverlay(Overlay::Kind::Drawing));
    return current_;
}

int PartitionSession::addSelectionOverlay()
{
    addOverlay(newOverlay(Overlay::Kind::Selection));
    return current_;
}

void PartitionSession::setCurrent(int index)
{
    // Out-of-range indices are ignored. Otherwise exactly one overlay carries the selected flag:
    // the one at current_.
    if (index < 0 || index >= int(overlays_.size())) return;
    current_ = index;
    for (size_t i = 0; i < overlays_.size(); ++i)
        overlays_[i].selected = int(i) == index;
}

void PartitionSession::setVisible(int index, bool visible)
{
    if (index >= 0 && index < int(overlays_.size())) overlays_[size_t(index)].visible = visible;
}

bool PartitionSession::moveUp()
{
    // Index 0 is the bottom, so moving up swaps with the next higher index, and the top overlay
    // cannot move up.
    if (current_ + 1 >= int(overlays_.size())) return false;
    std::swap(overlays_[size_t(current_)], overlays_[size_t(current_) + 1]);
    setCurrent(current_ + 1);
    return true;
}

bool PartitionSession::moveDown()
{
    if (current_ <= 0) return false;
    std::swap(overlays_[size_t(current_)], overlays_[size_t(current_) - 1]);
    setCurrent(current_ - 1);
    return true;
}

bool PartitionSession::removeCurrent()
{
    // The last remaining overlay is never removed, so current_ still indexes a valid overlay
    // afterwards.
    if (!mayRemove()) return false;
    overlays_.erase(overlays_.begin() + current_);
    // The overlay below takes over, or index 0 when the bottom one was removed; for example,
    // removing index 2 of three makes index 1 current. It is also made visible.
    const int next = std::max(0, current_ - 1);
    overlays_[size_t(next)].visible = true;
    setCurrent(next);
    return true;
}

void PartitionSession::renameCurrent(const QString& name)
{
    if (!overlays_.empty()) overlays_[size_t(current_)].name = name;
}

// --- Tools ---------------------------------------------------------------------------

int PartitionSession::chooseTool(Tool t)
{
    // Switching tools drops any held stroke, rubber line and half-built polygon.
    tool_ = t;
    held_ = false;
    rubber_ = {};
    polygon_.clear();
    newSelection_ = true;
    // Pencil, line and eraser never act on a selection overlay. Instead a new drawing overlay is
    // added on top, and the message number is returned for the window to show.
    if (drawingTool() && !overlays_.empty() && currentOverlay().isSelection()) {
        addDrawingOverlay();
        return kSelectionCurrent;
    }
    return 0;
}

QPoint PartitionSession::constrain(QPoint p, QPoint reference)
{
    // Ties go vertical. With reference (0, 0), p (5, 20) gives dx 5 and dy 20 and yields (0, 20);
    // p (20, 20) also yields (0, 20).
    const int dx = std::abs(p.x() - reference.x());
    const int dy = std::abs(p.y() - reference.y());
    return dy >= dx ? QPoint(reference.x(), p.y()) : QPoint(p.x(), reference.y());
}

int PartitionSession::press(QPoint p, bool shift)
{
    if (!isOpen() || overlays_.empty()) return 0;
    // The pipette acts through pick() on a view picture, not through presses in drawing pixels.
    if (tool_ == Tool::Pipette) return 0;
    if (tool_ == Tool::Polygon) {
        // When a new selection is about to start, polygonClick() adds a fresh overlay. A hidden
        // current overlay therefore blocks only the clicks that would extend an outline already
        // begun.
        if (!newSelection_ && !currentOverlay().visible) return kHidden;
        polygonClick(p, shift);
        return 0;
    }
    if (!currentOverlay().visible) return kHidden;
    held_ = true;
    switch (tool_) {
    case Tool::Pencil:
        drawPoint(p);
        break;
    case Tool::Eraser:
        erase(p);
        break;
    case Tool::Line:
        // With Shift held and an earlier line start on record, the new start is put on the
        // vertical or horizontal through that earlier start, so successive lines can be aligned.
        start_ = shift && previousStart_.x() >= 0 ? constrain(p, previousStart_) : p;
        previousStart_ = start_;
        rubber_ = QLine(start_, start_);
        break;
    default:
        break;
    }
    return 0;
}

void PartitionSession::move(QPoint p, bool shift)
{
    // Moves without a press, and moves for the polygon and pipette tools, which never set held_,
    // do nothing.
    if (!held_) return;
    switch (tool_) {
    case Tool::Pencil:
        drawPoint(p);
        break;
    case Tool::Eraser:
        erase(p);
        break;
    case Tool::Line:
        rubber_ = QLine(start_, shift ? constrain(p, start_) : p);
        break;
    default:
        break;
    }
}

void PartitionSession::release(QPoint p, bool shift)
{
    if (!held_) return;
    held_ = false;
    if (tool_ == Tool::Line) {
        drawLine(start_, shift ? constrain(p, start_) : p);
        rubber_ = {};
    }
    // The eraser keeps the map in step itself, so only pencil and line strokes are folded into the
    // map, once, at release. The released line is drawn before this, so its pixels count as drawn.
    if (tool_ == Tool::Pencil || tool_ == Tool::Line) updateMap(overlays_[size_t(current_)]);
}

void PartitionSession::drawPoint(QPoint p)
{
    // A one-pixel-long segment: fast moves leave separate dots.
    drawLine(p, p + QPoint(1, 0));
}

void PartitionSession::drawLine(QPoint a, QPoint b)
{
    QPainter painter(&overlays_[size_t(current_)].bitmap);
    // penColour and penWidth are read for each segment, so changing them during a stroke affects
    // the rest of it.
    preparePen(painter, penColour, penWidth);
    painter.drawLine(a, b);
}

void PartitionSession::updateMap(Overlay& o)
{
    // Only marks pixels as drawn and never clears them; erase() does the clearing. Any pixel that
    // differs from the empty-overlay colour counts as drawn.
    if (o.isSelection() || o.map.isEmpty()) return;
    for (int y = 0; y < h_; ++y) {
        const quint8* q = o.bitmap.constScanLine(y);
        quint8* m = o.map.row(y);
        for (int x = 0; x < w_; ++x, q += 3)
            if (!markers::kEmptyOverlay.at(q)) m[x] = OpacityMap::kOpaque;
    }
}

int PartitionSession::eraserReach(int zoomPosition)
{
    // The zoom in percent is zoomPosition * 5 + 100. At position 0 the reach is 800 / 100 = 8, at
    // 40 it is 800 / 300 = 2, and at -19 it is 800 / 5 = 160.
    return (800 / (zoomPosition * 5 + 100)) % 256;
}

void PartitionSession::erase(QPoint p)
{
    Overlay& o = overlays_[size_t(current_)];
    const int d = eraserReach(zoomPosition);
    // Clears a square with side 2 * reach + 1 centred on p and clamped to the drawing. The bitmap
    // and, when the overlay has one, its map are cleared together.
    for (int y = std::max(0, p.y() - d); y <= std::min(h_ - 1, p.y() + d); ++y) {
        quint8* q = o.bitmap.scanLine(y);
        quint8* m = o.map.isEmpty() ? nullptr : o.map.row(y);
        for (int x = std::max(0, p.x() - d); x <= std::min(w_ - 1, p.x() + d); ++x) {
            markers::kEmptyOverlay.put(q + 3 * x);
            if (m) m[x] = 0;
        }
    }
}

int PartitionSession::polygonCursor(QPoint p) const
{
    // Closing needs at least two points, so the click after the first one never closes the
    // outline.
    if (polygon_.size() < 2) return kPolygonCursor;
    const QPoint first = polygon_.first();
    return std::abs(p.x() - first.x()) < kCloseReach && std::abs(p.y() - first.y()) < kCloseReach
               ? kCloseCursor
               : kPolygonCursor;
}

void PartitionSession::polygonClick(QPoint p, bool shift)
{
    // The first click of a new polygon starts a selection overlay of its own.
    if (newSelection_) {
        addSelectionOverlay();
        polygon_.clear();
    }
    newSelection_ = false;
    // A click close to the first point closes the outline without adding itself as a point.
    if (polygonCursor(p) == kCloseCursor) {
        closePolygon();
        return;
    }
    QPoint q = shift && !polygon_.isEmpty() ? constrain(p, polygon_.last()) : p;
    // A point within kSnap of the first point on both axes lands exactly on it; for example, with
    // first point (10, 10), a click at (16, 4) becomes (10, 10).
    if (!polygon_.isEmpty() && std::abs(q.x() - polygon_.first().x()) < kSnap &&
        std::abs(q.y() - polygon_.first().y()) < kSnap)
        q = polygon_.first();
    polygon_ << q;
}

void PartitionSession::closePolygon()
{
    // The current overlay may have been changed since the polygon began, so a new selection
    // overlay is added rather than filling a drawing overlay.
    if (!currentOverlay().isSelection()) addSelectionOverlay();
    QPolygon outline = polygon_;
    // The repeated first point of a snapped click adds nothing to the outline.
    if (outline.size() > 1 && outline.last() == outline.first()) outline.removeLast();
    // invertSelection is read at the moment of closing, not when the first point was placed.
    fillPolygon(overlays_[size_t(current_)].bitmap, outline, invertSelection);
    polygon_.clear();
    newSelection_ = true;
}

bool PartitionSession::pick(const QImage& picture, QPoint p)
{
    // A null picture or a point outside it leaves the pen colour unchanged and returns false.
    if (picture.isNull() || !inside(p.x(), p.y(), picture.width(), picture.height())) return false;
    penColour = Rgb::of(picture.pixelColor(p));
    return true;
}

// --- Geometry --------------------------------------------------------------------------

QPoint PartitionSession::toDrawing(QPoint v, int zoomPosition)
{
    // Same percent zoom as eraserReach(). At position 20, z is 200, so view point (300, 100) maps
    // to drawing point (150, 50).
    const int z = zoomPosition * 5 + 100;
    return {v.x() * 100 / z, v.y() * 100 / z};
}

int PartitionSession::displayed(int n, int zoomPosition)
{
    // The 64-bit product keeps large lengths from overflowing; 10 pixels at position 20 display as
    // 20.
    return int(qint64(n) * (zoomPosition * 5 + 100) / 100);
}

const std::vector<int>& PartitionSession::divisions()
{
    // Built once, on the first call: 2 to 30 plus four more, 33 entries, so index 4 holds 6.
    static const std::vector<int> list = [] {
        std::vector<int> l;
        for (int n = 2; n <= 30; ++n)
            l.push_back(n);
        for (int n : {35, 40, 45, 50})
            l.push_back(n);
        return l;
    }();
    return list;
}

// --- Views and Valider -------------------------------------------------------------

void PartitionSession::burn(const OverlayStack& overlays, int x0, int y0, QImage& colour,
                            QImage* source, OpacityMap& opacity)
{
    // Works in two passes. All visible selections cut first, then all visible drawing overlays
    // paint, so a drawn pixel always wins over a cut at the same place; within a pass, higher
    // indices overwrite lower ones. Row i of colour is drawing row y0 + i. The loops start at
    // max(0, -y0) and stop at the overlay's edge, so with x0 = -3, column j = 3 reads overlay
    // column 0.
    const int h = colour.height();
    const int w = colour.width();
    for (int pass = 0; pass < 2; ++pass) {
        const bool selections = pass == 0;
        for (const Overlay& o : overlays) {
            if (!o.visible || o.isSelection() != selections) continue;
            if (!selections && o.map.isEmpty()) continue;
            const int ow = o.bitmap.width();
            const int oh = o.bitmap.height();
            for (int i = std::max(0, -y0); i < h && y0 + i < oh; ++i) {
                const quint8* q = o.bitmap.constScanLine(y0 + i);
                const quint8* m = selections ? nullptr : o.map.row(y0 + i);
                quint8* c = colour.scanLine(i);
                quint8* s = source ? source->scanLine(i) : nullptr;
                quint8* a = opacity.row(i);
                for (int j = std::max(0, -x0); j < w && x0 + j < ow; ++j) {
                    const int k = x0 + j;
                    if (selections) {
                        // Only exact transparent-red pixels cut. The colour pixel, and the source
                        // pixel when given, become that marker, and the opacity becomes 0.
                        if (!markers::kTransparentRed.at(q + 3 * k)) continue;
                        a[j] = 0;
                        markers::kTransparentRed.put(c + 3 * j);
                        if (s) markers::kTransparentRed.put(s + 3 * j);
                    } else {
                        // Drawn pixels copy their three bytes straight from the overlay and become
                        // fully opaque.
                        if (m[k] != OpacityMap::kOpaque) continue;
                        a[j] = OpacityMap::kOpaque;
                        std::memcpy(c + 3 * j, q + 3 * k, 3);
                        if (s) std::memcpy(s + 3 * j, q + 3 * k, 3);
                    }
                }
            }
        }
    }
}

void PartitionSession::working(QImage& colour, OpacityMap& opacity) const
{
    // Works on copies, so the session's own image and map stay as they were, and passes no source
    // because views leave the source drawing alone.
    colour = colour_.copy();
    opacity = opacity_;
    const ImageLayer& im = drawing_->image(index_);
    burn(overlays_, im.x, im.y, colour, nullptr, opacity);
}

QImage PartitionSession::view(View v, int gridDivisions) const
{
    if (!isOpen()) return {};
    // A copy of the layer stands in for the real one and carries the working colour and opacity,
    // so the composition shows the overlays without touching the drawing.
    ImageLayer standIn = drawing_->image(index_);
    working(standIn.colour, standIn.opacity);
    const CompositeBuffer buffer = Compositor::composeView(int(v), *drawing_, standIn);
    QImage picture = newBitmap(w_, h_);
    // If either image is null, the picture is returned without composition, grid or frame.
    if (picture.isNull() || buffer.pixels.isNull()) return picture;
    Compositor::putOnPicture(buffer, picture);
    if (gridDivisions >= 2) Compositor::drawGrid(picture, gridDivisions);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::red, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(standIn.x, standIn.y, standIn.width(), standIn.height()));
    return picture;
}

bool PartitionSession::apply(QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // Refuses when the layer's index is past the drawing's last one or the layer changed size
    // since open().
    if (!isOpen() || index_ > drawing_->lastIndex()) return fail(QStringLiteral("no image"));
    Drawing& d = *drawing_;
    const ImageLayer& im = d.image(index_);
    if (im.colour.size() != colour_.size()) return fail(QStringLiteral("the image changed size"));
    QImage colour = colour_.copy();
    QImage source = source_.copy();
    OpacityMap opacity = opacity_;
    // The overlays are burnt into copies, so an encoding or write failure leaves both the session
    // and the layer unchanged.
    burn(overlays_, im.x, im.y, colour, &source, opacity);
    const QByteArray colourBytes = Pictures::encodeBmp(colour);
    const QByteArray sourceBytes = Pictures::encodeBmp(source);
    if (colourBytes.isEmpty() || sourceBytes.isEmpty()) return fail(msg(kUnreadable));

    DrawingChange change(d, tag(kStepDrawing));
    QString why;
    if (!writeImageFiles(
            change,
            {{im.colourFile, colourBytes}, {im.atFile, colourBytes}, {im.svFile, sourceBytes}},
            &why))
        return fail(why);
    // Reached only after the files are written. The session copies are updated too, so later views
    // start from the new image; the overlays themselves are kept.
    ImageLayer& target = change->image(index_);
    target.colour = colour;
    target.opacity = opacity;
    colour_ = colour;
    source_ = source;
    opacity_ = opacity;
    return true;
}

Overlay PartitionSession::drawingOverlay(const QImage& picture)
{
    Overlay o;
    // Converts any picture to the 24-bit layout the loops step through. Each pixel that differs
    // from the empty-overlay colour is marked drawn, matching what updateMap() computes. The kind
    // stays Drawing and the name stays empty.
    o.bitmap = to24(picture);
    o.map = OpacityMap(o.bitmap.height(), o.bitmap.width(), 0);
    for (int y = 0; y < o.bitmap.height(); ++y) {
        const quint8* q = o.bitmap.constScanLine(y);
        quint8* m = o.map.row(y);
        for (int x = 0, w = o.bitmap.width(); x < w; ++x, q += 3)
            m[x] = markers::kEmptyOverlay.at(q) ? 0 : OpacityMap::kOpaque;
    }
    return o;
}

Overlay PartitionSession::selectionOverlay(const QPolygon& polygon, bool inverted) const
{
    Overlay o;
    o.kind = Overlay::Kind::Selection;
    o.bitmap = newBitmap(w_, h_);
    // A null bitmap is returned as it is, without a fill.
    if (!o.bitmap.isNull()) fillPolygon(o.bitmap, polygon, inverted);
    return o;
}

} // namespace qiro
