#pragma once
// The state of the curves editor behind its window: the current drawing of
// traces, its file and modified flag, the view (zoom), the selections, the
// undo history, the background picture and the internal clipboard. Every
// change the tools make goes through commit(), which records one undo step
// and marks the drawing modified. Questions go through the prompter, so the
// whole editor runs without a window in tests.

#include "CurvesHistory.h"
#include "TraceDrawing.h"
#include "TraceEditing.h"
#include "TraceTransform.h"
#include "ViewTransform.h"
#include "VtgFormat.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace qiro::curves {

class CurvesEditor {
public:
    CurvesEditor();

    // Data files: the shapes file lines (unscrambled), read at start-up.
    void setShapes(QStringList lines) { shapes_ = std::move(lines); }
    bool hasShapes() const { return !shapes_.isEmpty(); }

    const TraceDrawing& drawing() const { return d_; }
    // Direct access for gestures in progress; call commit() when done.
    TraceDrawing& edit() { return d_; }
    const QString& filePath() const { return path_; }
    // The drawing's name: its file's base name, or the untitled name.
    QString displayName() const;
    bool isModified() const { return modified_; }
    const ViewTransform& view() const { return view_; }

    // Default folder of the file dialogs.
    QString vtgFolder;
    // Format of new traces (the formatting controls).
    TextFormat currentFormat;
    int currentTrace = -1;
    std::vector<int> traceSelection;
    std::vector<TraceEditing::AnchorRef> pointSelection;
    bool backgroundVisible = true;
    bool attached = false;
    const QImage& background() const { return background_; }
    // The background picture's top-left in drawing units.
    QPointF backgroundPosition() const;
    void setBackgroundPosition(const QPointF& p);

    // --- View ---------------------------------------------------------------
    // Zoom in percent (20..500); recomputes view pixels and lengths.
    void setZoomPercent(int percent);
    int zoomPercent() const { return int(view_.zoom * 100 + 0.5); }
    void setViewSize(int w, int h, bool panelShift = false);
    // Recomputes every trace's view pixels and segment lengths.
    void refresh();
    // The hundreds control: the next multiple of 100 up, or the one below
    // (a hundred down from a multiple), within 100..500.
    static int hundredsUp(int percent);
    static int hundredsDown(int percent);

    // --- Changes and history --------------------------------------------------
    // Records the present state as a step named after `action`.
    void commit(int action);
    bool undo(int count = 1);
    bool redo(int count = 1);
    const CurvesHistory& history() const { return history_; }

    // --- Files ----------------------------------------------------------------
    // A modified drawing asks message 152 + " ?" (Yes saves first); true when
    // the drawing may be replaced.
    bool mayReplace();
    // Empty untitled drawing (after mayReplace()).
    bool newDrawing();
    // Opens a trace file (after mayReplace()); a file read in part shows what
    // stopped it and keeps the traces read. Zoom back to 100 %.
    // ask: false when the caller asked already.
    bool open(const QString& path, bool ask = true);
    // Appends the traces of a file, taking its background picture.
    bool addDrawing(const QString& path);
    // Saves to the current file, or asks for one when untitled. No trace:
    // message 183. A failed write is shown and returns false (the drawing
    // stays modified). The traces are replaced by what the file holds.
    bool save();
    bool saveAs(const QString& path);
    // Starts a new drawing with a picture as background (the designer's
    // images); zoom 100, history restarted.
    bool startWithBackground(const QString& picturePath);
    bool loadBackground(const QString& picturePath);

    // --- Commands ---------------------------------------------------------------
    bool addShape(int n);
    void centre();
    // Moves every trace (and the background when attached) by d drawing units.
    void moveAll(const QPointF& d, bool record);
    void selectAll();
    // Selects the traces that were not selected; while only anchors are
    // selected, the anchors that were not.
    void invertSelection();
    // The last trace selection made with a rectangle, kept for "Resélectionner".
    void rememberRectangleSelection() { rectangleSelection_ = traceSelection; }
    // Gives back that selection (traces since deleted left out); false when
    // there is none.
    bool reselect();
    bool copySelection();
    bool cutSelection();
    int paste();
    // Automatic welding with its questions (messages 275, 276, 278).
    void autoWeld();

    // --- Texts ------------------------------------------------------------------
    // "mises en forme identiques tous tracés".
    bool sameFormats = false;
    // A formatting control changed: the change goes into the controls'
    // format and the current trace's (one step, action 60); a shared control
    // copies the controls' whole format to every trace while sameFormats is
    // on. False when nothing changed.
    bool changeFormat(const std::function<void(TextFormat&)>& change, bool shared);
    // Ticking "mises en forme identiques": asks messages 154, 155, 156; Yes
    // copies the controls' format to every trace (action 17). Returns the
    // new state of the option.
    bool setSameFormats(bool on);
    // The current trace's text (action 47); false when unchanged.
    bool setText(const QString& text);

    // --- Transformations --------------------------------------------------------
    // Joined symmetry of the current trace (actions 10, 11).
    bool joinedSymmetry(TraceTransform::Axis axis);
    // Non-joined symmetry of the selected traces (actions 39, 40); the
    // copies become the selection. penWidth: the edit view's trace pen.
    bool mirror(TraceTransform::Axis axis, int penWidth = 1);
    // Flips and pivots of the selected traces about the centre of their
    // anchors (actions 12 to 15); a frame on show turns with them.
    bool turn(TraceTransform::Turn how);
    // The free transformation: sets the frame on the trace selection (or
    // the point selection) and waits for endTransform(). False, and no
    // frame, without a selection or for a single trace of one anchor.
    bool beginTransform(int penWidth = 1);
    bool transforming() const { return frame_.has_value(); }
    TransformFrame* frame() { return frame_ ? &*frame_ : nullptr; }
    // Puts the transformed entries back from the frame (during a drag).
    void applyFrame();
    // Ends the free transformation: one step (action 49).
    void endTransform();
    // The parametric transformation on a frame set up for it; the step is
    // recorded (action 49) even when nothing changed.
    bool parametric(const TransformFrame::Parameters& p, int penWidth = 1);
    // The frame of the parametric window: left, top (relative to the zoom
    // centre) and size, rounded; nullopt without a selection.
    std::optional<QRect> parametricFrame(int penWidth = 1) const;

    // --- Export ---------------------------------------------------------------
    // The text picture of the export (the texts at zoom 100 % on the
    // background colour, cropped with a border of 10); null when no letter
    // is drawn, or when beyond the caps of every picture (its size then
    // goes to `refused`).
    QImage textPicture(int grid = 15, QSize* refused = nullptr) const;
    // The trace picture of the export (preview pen on the background colour,
    // cropped with a border of 10); null when nothing is drawn or beyond
    // the caps, as above.
    QImage tracePicture(int previewWidth, int previewColour, int grid = 15,
                        QSize* refused = nullptr) const;

private:
    void warnDamage(const QString& path, const VtgFormat::Parsed& parsed);
    std::vector<int> rectangleSelection_;
    CurvesSnapshot snapshot(int action) const;
    void restore(const CurvesSnapshot& s);
    void resetHistory();
    void setDrawing(TraceDrawing d);
    std::vector<int> selectedTraces() const;

    TraceDrawing d_;
    QString path_;
    bool modified_ = false;
    ViewTransform view_;
    CurvesHistory history_;
    QImage background_;
    QStringList shapes_;
    std::vector<Trace> clipboard_;
    std::optional<TransformFrame> frame_;
    std::optional<QRectF> frameRect(int penWidth) const;
    bool setUpFrame(TransformFrame& f, int penWidth) const;
};

} // namespace qiro::curves
