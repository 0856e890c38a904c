/*
 * Keeps one curves drawing under edit together with its view, selections, background picture,
 * clipboard, undo history and transform frame. An edit changes d_ and then calls commit, which
 * renumbers the traces, refreshes every trace's view pixels and lengths, pushes a snapshot and
 * marks the drawing modified. undo and redo restore a snapshot the same way. Opening and starting
 * afresh go through mayReplace and setDrawing, which clear the selections and restart the history.
 * Questions and errors go through prompts(), with messages looked up by number.
 */
#include "CurvesEditor.h"

#include "Bezier.h"
#include "CurvesMessages.h"
#include "TextPainter.h"
#include "TraceRenderer.h"
#include "VtgFile.h"

#include "Pictures.h"
#include "Prompter.h"

#include <QFileInfo>
#include <algorithm>
#include <set>

namespace qiro::curves {

namespace {

constexpr int kSaveQuestion = 152;
constexpr int kNoTrace = 183;
constexpr int kNoName = 184;
constexpr int kWeldQuestion = 275;
// Traces of a file left out by the format's acceptance rules.
constexpr int kTracesLeftOut = 802;
constexpr int kWeldDone = 276;
constexpr int kNothingToWeld = 278;

} // namespace

CurvesEditor::CurvesEditor()
{
    view_.centreOn(ViewTransform::kInitialSide, ViewTransform::kInitialSide);
    // The history starts from a snapshot of the empty drawing, with action 0.
    resetHistory();
}

QString CurvesEditor::displayName() const
{
    // The name is the file name without its last suffix, so "a.b.vtg" gives "a.b".
    return path_.isEmpty() ? vmsg(501) : QFileInfo(path_).completeBaseName();
}

QPointF CurvesEditor::backgroundPosition() const
{
    return {d_.backgroundX.toDouble(), d_.backgroundY.toDouble()};
}

void CurvesEditor::setBackgroundPosition(const QPointF& p)
{
    // Stored as strings of whole numbers; qRound sends halves away from zero, so 2.5 becomes 3.
    d_.backgroundX = QString::number(qRound(p.x()));
    d_.backgroundY = QString::number(qRound(p.y()));
}

void CurvesEditor::setZoomPercent(int percent)
{
    // The percent is clamped to 20..500 before becoming a factor, so 10 gives 0.2; refresh then
    // recomputes the view pixels.
    view_.zoom = std::clamp(percent, 20, 500) / 100.0;
    refresh();
}

void CurvesEditor::setViewSize(int w, int h, bool panelShift)
{
    view_.centreOn(w, h, panelShift);
    refresh();
}

void CurvesEditor::refresh()
{
    for (Trace& t : d_.traces) {
        // View pixels come first because measure flattens from them.
        t.toView(view_);
        Bezier::measure(t);
    }
}

int CurvesEditor::hundredsUp(int percent)
{
    // The next whole hundred: 150 gives 200 and 200 gives 300, kept within 100..500.
    return std::clamp((percent / 100 + 1) * 100, 100, 500);
}

int CurvesEditor::hundredsDown(int percent)
{
    // The previous whole hundred: 200 gives 100 and 250 gives 200; 100 stays 100 through the
    // clamp.
    const int down = percent % 100 == 0 ? percent - 100 : percent / 100 * 100;
    return std::clamp(down, 100, 500);
}

CurvesSnapshot CurvesEditor::snapshot(int action) const
{
    CurvesSnapshot s;
    // Neither the view nor the path is part of a snapshot, so undo never moves the view or changes
    // the file name.
    s.traces = d_.traces;
    s.traceSelection = traceSelection;
    s.pointSelection = pointSelection;
    s.backgroundImage = d_.backgroundImage;
    s.backgroundX = d_.backgroundX;
    s.backgroundY = d_.backgroundY;
    s.previewColour = d_.previewColour;
    s.backgroundColour = d_.backgroundColour;
    s.action = action;
    return s;
}

void CurvesEditor::restore(const CurvesSnapshot& s)
{
    d_.traces = s.traces;
    traceSelection = s.traceSelection;
    pointSelection = s.pointSelection;
    // The picture is reloaded only when its name differs; an empty name drops it.
    if (s.backgroundImage != d_.backgroundImage) {
        d_.backgroundImage = s.backgroundImage;
        background_ = s.backgroundImage.isEmpty() ? QImage() : Pictures::load(s.backgroundImage);
    }
    d_.backgroundX = s.backgroundX;
    d_.backgroundY = s.backgroundY;
    d_.previewColour = s.previewColour;
    d_.backgroundColour = s.backgroundColour;
    // A current trace past the end of the restored list would index out of range, so it is
    // dropped.
    if (currentTrace >= int(d_.traces.size())) currentTrace = -1;
    // Undoing counts as a change, even when it returns to the saved state.
    modified_ = true;
    refresh();
}

void CurvesEditor::resetHistory()
{
    history_.reset(snapshot(0));
}

void CurvesEditor::commit(int action)
{
    // Renumbering and refreshing happen before the snapshot, so the history stores d_ in that
    // state.
    d_.renumber();
    refresh();
    history_.push(snapshot(action));
    modified_ = true;
}

bool CurvesEditor::undo(int count)
{
    const CurvesSnapshot* s = history_.undo(count);
    // No snapshot means nothing to undo; the drawing stays untouched.
    if (!s) return false;
    restore(*s);
    return true;
}

bool CurvesEditor::redo(int count)
{
    const CurvesSnapshot* s = history_.redo(count);
    if (!s) return false;
    restore(*s);
    return true;
}

bool CurvesEditor::mayReplace()
{
    if (!modified_) return true;
    // Yes replaces the drawing only if saving succeeds; Cancel, or any other answer, keeps it.
    switch (prompts().yesNoCancel(vmsg(kSaveQuestion) + QStringLiteral(" ?"))) {
    case Prompter::Answer::Yes:
        return save();
    case Prompter::Answer::No:
        return true;
    default:
        return false;
    }
}

void CurvesEditor::setDrawing(TraceDrawing d)
{
    // Zoom returns to 1, but the view centre stays. setDrawing leaves path_, modified_ and
    // background_ alone, so each caller sets them afterwards.
    d_ = std::move(d);
    traceSelection.clear();
    pointSelection.clear();
    currentTrace = -1;
    view_.zoom = 1;
    refresh();
    resetHistory();
}

bool CurvesEditor::newDrawing()
{
    if (!mayReplace()) return false;
    setDrawing(TraceDrawing{});
    background_ = QImage();
    path_.clear();
    modified_ = false;
    return true;
}

bool CurvesEditor::open(const QString& path, bool ask)
{
    if (ask && !mayReplace()) return false;
    // A name that is empty before its suffix, such as ".vtg", is refused before anything is read.
    if (QFileInfo(path).completeBaseName().isEmpty()) {
        prompts().information(vmsg(kNoName));
        return false;
    }
    QString error;
    const auto parsed = VtgFile::load(path, view_, &error);
    if (!parsed) {
        prompts().error(error);
        return false;
    }
    // The history restarts from the file's contents, and warnDamage runs only after the drawing
    // has been taken.
    setDrawing(parsed->drawing);
    background_ = QImage();
    if (!d_.backgroundImage.isEmpty()) background_ = Pictures::load(d_.backgroundImage);
    path_ = path;
    modified_ = false;
    warnDamage(path, *parsed);
    return true;
}

// A file read in part, or whose traces were left out, is never taken
// silently: the user is told what was lost.
void CurvesEditor::warnDamage(const QString& path, const VtgFormat::Parsed& parsed)
{
    // An incomplete read gives the first warning, and the discard count is then not reported; a
    // complete read with traces left out passes their count through arg.
    if (!parsed.complete)
        prompts().warning(vmsg(596) + QLatin1Char('\n') + path + QLatin1Char('\n') +
                          parsed.problem);
    else if (parsed.discarded > 0)
        prompts().warning(vmsg(kTracesLeftOut).arg(parsed.discarded) + QLatin1Char('\n') + path +
                          QLatin1Char('\n') + parsed.problem);
}

bool CurvesEditor::addDrawing(const QString& path)
{
    QString error;
    const auto parsed = VtgFile::load(path, view_, &error);
    if (!parsed) {
        prompts().error(error);
        return false;
    }
    // The added traces take the indices from the old size onward; they are selected so that the
    // transform frame starts on them.
    const int first = int(d_.traces.size());
    TraceEditing::appendTraces(d_, parsed->drawing);
    // A background in the added file replaces the current one along with its position; without
    // one, the current background stays.
    if (!parsed->drawing.backgroundImage.isEmpty()) {
        d_.backgroundImage = parsed->drawing.backgroundImage;
        d_.backgroundX = parsed->drawing.backgroundX;
        d_.backgroundY = parsed->drawing.backgroundY;
        background_ = Pictures::load(d_.backgroundImage);
    }
    traceSelection.clear();
    for (int i = first; i < int(d_.traces.size()); ++i)
        traceSelection.push_back(i);
    // commit comes before beginTransform, so the addition is an undo step of its own.
    commit(step::AddDrawing);
    beginTransform();
    warnDamage(path, *parsed);
    return true;
}

bool CurvesEditor::save()
{
    // A drawing with no path asks for a file, but only after an empty drawing has been refused.
    if (path_.isEmpty()) {
        if (d_.traces.empty()) {
            prompts().information(vmsg(kNoTrace));
            return false;
        }
        const QString chosen =
            prompts().saveFile(vmsg(592), vtgFolder + displayName() + ".vtg", vmsg(593));
        if (chosen.isEmpty()) return false;
        // Example: "roses" becomes "roses.vtg", while "Roses.VTG" is kept as it is, because the
        // test ignores case.
        return saveAs(
            chosen.endsWith(QLatin1String(".vtg"), Qt::CaseInsensitive) ? chosen : chosen + ".vtg");
    }
    return saveAs(path_);
}

bool CurvesEditor::saveAs(const QString& path)
{
    if (d_.traces.empty()) {
        prompts().information(vmsg(kNoTrace));
        return false;
    }
    if (QFileInfo(path).completeBaseName().isEmpty()) {
        prompts().information(vmsg(kNoName));
        return false;
    }
    // Refreshed first, so every trace's view pixels and lengths are current when VtgFile::save
    // reads d_.
    refresh();
    QString error;
    const auto reparsed = VtgFile::save(path, d_, view_, VtgFormat::systemSeparator(), &error);
    if (!reparsed) {
        prompts().error(vmsg(595) + QLatin1Char('\n') + error);
        return false;
    }
    // What is kept is what the file holds (a trace of one anchor is gone).
    d_.traces = reparsed->drawing.traces;
    // Traces dropped by the save can shorten the list, so the indexes into it are checked or
    // cleared.
    if (currentTrace >= int(d_.traces.size())) currentTrace = -1;
    traceSelection.clear();
    pointSelection.clear();
    refresh();
    path_ = path;
    modified_ = false;
    return true;
}

bool CurvesEditor::startWithBackground(const QString& picturePath)
{
    if (!mayReplace()) return false;
    setDrawing(TraceDrawing{});
    path_.clear();
    modified_ = false;
    return loadBackground(picturePath);
}

bool CurvesEditor::loadBackground(const QString& picturePath)
{
    const QImage picture = Pictures::load(picturePath);
    if (picture.isNull()) {
        prompts().error(vmsg(605) + QLatin1Char('\n') + picturePath);
        return false;
    }
    // The converted copy goes to background_; the centring below uses the original's size, which
    // conversion leaves unchanged.
    background_ = picture.convertToFormat(QImage::Format_BGR888);
    // A picture already in use at a position other than 0,0 keeps that position. Example
    // otherwise: zoom 2, centre (400,300) and a 200 x 100 picture give a top-left of (350,275).
    const bool positioned =
        d_.backgroundImage == picturePath &&
        (d_.backgroundX != QLatin1String("0") || d_.backgroundY != QLatin1String("0"));
    d_.backgroundImage = picturePath;
    if (!positioned) {
        // Centred on the zoom centre.
        const QPointF topLeft(view_.cx - picture.width() / 2.0 / view_.zoom,
                              view_.cy - picture.height() / 2.0 / view_.zoom);
        setBackgroundPosition(topLeft);
    }
    modified_ = true;
    return true;
}

bool CurvesEditor::addShape(int n)
{
    // A shape is parsed from its stored text against the current view; a shape that yields no
    // traces adds nothing.
    if (n < 0 || n >= shapes_.size()) return false;
    const auto shape = VtgFormat::parse(shapes_[n], view_);
    if (shape.drawing.traces.empty()) return false;
    const int first = int(d_.traces.size());
    TraceEditing::appendTraces(d_, shape.drawing);
    traceSelection = {};
    for (int i = first; i < int(d_.traces.size()); ++i)
        traceSelection.push_back(i);
    // The first added trace becomes current, which paste and addDrawing do not do.
    currentTrace = first;
    commit(step::Shape);
    return true;
}

void CurvesEditor::centre()
{
    if (d_.traces.empty()) {
        // With no traces, only the background is centred on the view centre, and no history step
        // is recorded.
        if (!background_.isNull())
            setBackgroundPosition(
                {view_.cx - background_.width() / 2.0, view_.cy - background_.height() / 2.0});
        return;
    }
    const QPointF offset = TraceEditing::centre(d_, {view_.cx, view_.cy});
    // When attached, the background moves by the same offset as the traces; everything is then
    // selected.
    if (attached) setBackgroundPosition(backgroundPosition() + offset);
    selectAll();
    commit(step::Centre);
}

void CurvesEditor::moveAll(const QPointF& delta, bool record)
{
    for (Trace& t : d_.traces)
        t.translate(delta);
    if (attached) setBackgroundPosition(backgroundPosition() + delta);
    // Without record the move only refreshes, leaving the history and modified_ untouched.
    if (record)
        commit(step::MoveTraces);
    else
        refresh();
}

void CurvesEditor::selectAll()
{
    traceSelection.clear();
    for (int i = 0; i < int(d_.traces.size()); ++i)
        traceSelection.push_back(i);
}

void CurvesEditor::invertSelection()
{
    // With only points selected, every other anchor of every trace gets selected. Otherwise whole
    // traces are inverted and the point selection is left as it is.
    if (traceSelection.empty() && !pointSelection.empty()) {
        const std::vector<TraceEditing::AnchorRef> was = pointSelection;
        pointSelection.clear();
        for (int i = 0; i < int(d_.traces.size()); ++i)
            for (int k = 0; k < d_.traces[size_t(i)].anchorCount(); ++k)
                if (std::find(was.begin(), was.end(), TraceEditing::AnchorRef{i, k}) == was.end())
                    pointSelection.push_back({i, k});
        return;
    }
    const std::set<int> was(traceSelection.begin(), traceSelection.end());
    traceSelection.clear();
    for (int i = 0; i < int(d_.traces.size()); ++i)
        if (!was.count(i)) traceSelection.push_back(i);
}

bool CurvesEditor::reselect()
{
    std::vector<int> kept;
    // Only indices still in range are restored; if none remain, the method returns false.
    for (int i : rectangleSelection_)
        if (i >= 0 && i < int(d_.traces.size())) kept.push_back(i);
    if (kept.empty()) return false;
    traceSelection = kept;
    return true;
}

std::vector<int> CurvesEditor::selectedTraces() const
{
    // The set merges trace selection with the traces that own selected points, drops duplicates
    // and sorts them ascending.
    std::set<int> s(traceSelection.begin(), traceSelection.end());
    for (const auto& p : pointSelection)
        s.insert(p.trace);
    std::vector<int> out;
    for (int i : s)
        if (i >= 0 && i < int(d_.traces.size())) out.push_back(i);
    return out;
}

bool CurvesEditor::copySelection()
{
    const std::vector<int> chosen = selectedTraces();
    // An empty choice leaves the old clipboard in place.
    if (chosen.empty()) return false;
    clipboard_.clear();
    for (int i : chosen)
        clipboard_.push_back(d_.traces[size_t(i)]);
    return true;
}

bool CurvesEditor::cutSelection()
{
    if (!copySelection()) return false;
    // selectedTraces has not changed since the copy, so exactly the copied traces are removed.
    TraceEditing::removeTraces(d_, selectedTraces());
    traceSelection.clear();
    pointSelection.clear();
    currentTrace = -1;
    commit(step::Remove);
    return true;
}

int CurvesEditor::paste()
{
    if (clipboard_.empty()) return 0;
    const int first = int(d_.traces.size());
    // The clipboard is kept, so each paste adds another copy; the return value is the number of
    // traces added.
    d_.traces.insert(d_.traces.end(), clipboard_.begin(), clipboard_.end());
    traceSelection.clear();
    for (int i = first; i < int(d_.traces.size()); ++i)
        traceSelection.push_back(i);
    commit(step::Paste);
    // The pasted traces can be placed at once.
    beginTransform();
    return int(clipboard_.size());
}

void CurvesEditor::autoWeld()
{
    // The weld first runs on a copy to count welds and closings for the question; d_ itself
    // changes only after a yes.
    TraceDrawing trial = d_;
    const auto count = TraceEditing::autoWeld(trial);
    if (count.welds + count.closings == 0) {
        prompts().information(vmsg(kNothingToWeld));
        return;
    }
    const QString text = vmsg(kWeldQuestion) + QStringLiteral("\n\n%1 ").arg(count.welds) +
                         vmsg(602) + QStringLiteral("\n\n%1 ").arg(count.closings) + vmsg(603);
    if (!prompts().yesNo(text)) return;
    TraceEditing::autoWeld(d_);
    traceSelection.clear();
    pointSelection.clear();
    currentTrace = -1;
    commit(step::Weld);
    prompts().information(vmsg(kWeldDone));
}

QImage CurvesEditor::tracePicture(int previewWidth, int previewColour, int grid,
                                  QSize* refused) const
{
    // The grid comes before the preview width and colour here, and the background colour comes
    // from the drawing.
    return TraceRenderer::tracePicture(d_, grid, previewWidth, previewColour, d_.backgroundColour,
                                       refused);
}

QImage CurvesEditor::textPicture(int grid, QSize* refused) const
{
    return TextPainter::textPicture(d_, grid, d_.backgroundColour, currentFormat.textColour,
                                    refused);
}

// --- Transformations ------------------------------------------------------------------------

bool CurvesEditor::joinedSymmetry(TraceTransform::Axis axis)
{
    if (!TraceTransform::joinedSymmetry(d_, currentTrace, axis)) return false;
    refresh();
    commit(axis == TraceTransform::Axis::Horizontal ? step::JoinedSymmetryH
                                                    : step::JoinedSymmetryV);
    return true;
}

bool CurvesEditor::mirror(TraceTransform::Axis axis, int penWidth)
{
    const std::vector<int> chosen = selectedTraces();
    if (chosen.empty()) return false;
    const std::vector<int> copies = TraceTransform::mirror(d_, chosen, axis, penWidth);
    if (copies.empty()) return false;
    traceSelection = copies;
    pointSelection.clear();
    refresh();
    commit(axis == TraceTransform::Axis::Horizontal ? step::MirrorH : step::MirrorV);
    return true;
}

bool CurvesEditor::turn(TraceTransform::Turn how)
{
    const auto centre = TraceTransform::turn(d_, selectedTraces(), how);
    if (!centre) return false;
    if (frame_) {
        // The frame on show turns with the traces.
        const QPointF c = *centre;
        // The frame on show turns about the same returned centre as the traces.
        frame_->map([c, how](const QPointF& p) { return TraceTransform::turned(p, c, how); });
    }
    refresh();
    // Indexed by the Turn value, so the table follows that enumeration's order.
    static const int actions[] = {step::FlipH, step::FlipV, step::PivotRight, step::PivotLeft};
    commit(actions[int(how)]);
    return true;
}

std::optional<QRectF> CurvesEditor::frameRect(int penWidth) const
{
    // Trace selection takes precedence over point selection; the extent is taken with the pen
    // width.
    if (!traceSelection.empty()) {
        std::vector<int> chosen;
        for (int i : traceSelection)
            if (i >= 0 && i < int(d_.traces.size())) chosen.push_back(i);
        // A single trace of a single anchor has nothing to transform.
        if (chosen.size() == 1 && d_.traces[size_t(chosen[0])].anchorCount() < 2)
            return std::nullopt;
        return TraceTransform::drawnExtent(d_, chosen, penWidth);
    }
    if (!pointSelection.empty()) return TraceTransform::drawnExtent(d_, pointSelection, penWidth);
    return std::nullopt;
}

bool CurvesEditor::setUpFrame(TransformFrame& f, int penWidth) const
{
    const auto rect = frameRect(penWidth);
    if (!rect) return false;
    // The selection kind that produced the rectangle also sets up the frame.
    if (!traceSelection.empty()) return f.setUp(d_, traceSelection, *rect);
    return f.setUp(d_, pointSelection, *rect);
}

bool CurvesEditor::beginTransform(int penWidth)
{
    TransformFrame f;
    if (!setUpFrame(f, penWidth)) {
        frame_.reset();
        return false;
    }
    // Any frame left from an earlier transform is replaced.
    frame_ = f;
    return true;
}

void CurvesEditor::applyFrame()
{
    if (!frame_) return;
    // Writes the frame's current shape into d_ without a history step; endTransform commits once
    // at the end.
    frame_->apply(d_);
    refresh();
}

void CurvesEditor::endTransform()
{
    if (!frame_) return;
    frame_.reset();
    commit(step::Transform);
}

std::optional<QRect> CurvesEditor::parametricFrame(int penWidth) const
{
    const auto rect = frameRect(penWidth);
    if (!rect) return std::nullopt;
    // The rectangle is taken relative to the view centre, each value rounded half to even, so a
    // left of 10.5 gives 10.
    return QRect(int(roundHalfEven(rect->left() - view_.cx)),
                 int(roundHalfEven(rect->top() - view_.cy)), int(roundHalfEven(rect->width())),
                 int(roundHalfEven(rect->height())));
}

bool CurvesEditor::parametric(const TransformFrame::Parameters& p, int penWidth)
{
    TransformFrame f;
    if (!setUpFrame(f, penWidth)) return false;
    TransformFrame::Parameters q = p;
    // The origin is forced to the view centre, matching parametricFrame.
    q.origin = QPointF(view_.cx, view_.cy);
    f.parametric(q);
    f.apply(d_);
    refresh();
    commit(step::Transform);
    return true;
}

// --- Texts ------------------------------------------------------------------------------

bool CurvesEditor::changeFormat(const std::function<void(TextFormat&)>& change, bool shared)
{
    // The change goes to the current format and to the current trace's own format, each clamped.
    // With shared and sameFormats, every trace takes the current format, and a step is recorded
    // only if something changed and traces exist.
    const TextFormat before = currentFormat;
    change(currentFormat);
    currentFormat.clamp();
    bool changed = !(before == currentFormat);
    if (currentTrace >= 0 && currentTrace < int(d_.traces.size())) {
        TextFormat& f = d_.traces[size_t(currentTrace)].format;
        const TextFormat old = f;
        change(f);
        f.clamp();
        changed = changed || !(old == f);
    }
    if (shared && sameFormats)
        for (Trace& t : d_.traces)
            if (!(t.format == currentFormat)) {
                t.format = currentFormat;
                changed = true;
            }
    if (changed && !d_.traces.empty()) commit(step::Format);
    return changed;
}

bool CurvesEditor::setSameFormats(bool on)
{
    if (!on) {
        sameFormats = false;
        return false;
    }
    // Turning the option on asks first, and No leaves it off; turning it off never asks and
    // returns false.
    if (!prompts().yesNo(vmsg(154) + QLatin1Char('\n') + vmsg(155) + QLatin1Char('\n') +
                         vmsg(156))) {
        sameFormats = false;
        return false;
    }
    sameFormats = true;
    TraceEditing::applyFormatToAll(d_, currentFormat);
    if (!d_.traces.empty()) commit(step::SameFormats);
    return true;
}

bool CurvesEditor::setText(const QString& text)
{
    if (currentTrace < 0 || currentTrace >= int(d_.traces.size())) return false;
    QString t = text;
    // Newlines become spaces, and tabs and carriage returns are removed before the reserved
    // characters go and the text is cut to kMaxText.
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.remove(QLatin1Char('\t'));
    t.remove(QLatin1Char('\r'));
    t = VtgFormat::stripReserved(t).left(VtgFormat::kMaxText);
    // An unchanged text records no step and returns false.
    if (d_.traces[size_t(currentTrace)].text == t) return false;
    d_.traces[size_t(currentTrace)].text = t;
    commit(step::Text);
    return true;
}

} // namespace qiro::curves
