#pragma once
// Draws the curves editor's work area into a painter: the background colour
// and picture, the grid, the traces with their anchors and handles (or the
// trace rendering), the texts, the free transformation's frame and the
// selection rectangle of a gesture under way. It reads the editor, the
// display options and the gesture state, and changes none of them.
//
// Anchors and handles: the current trace, the selected traces and the trace
// being created show every anchor with its handles, the selected anchors
// filled, and a ring on the trace's start; the other traces show their
// anchors only, as small marks, unless an editing tool is chosen (create,
// the two inflexions, select points, initialise), which shows them all.

#include "curves/TraceDrawing.h"

#include <QPointF>
#include <QSize>
#include <array>

class QPainter;

namespace qiro::curves {

class CurvesEditor;
class CurvesGestures;

// What the edit view shows, and with which pens.
struct CurvesDisplay {
    bool showTraces = true;
    bool showTexts = true;
    bool showGrid = true;
    bool rendering = false; // "Afficher le dessin des tracés"
    int penWidth = 1;
    int traceColour = kDefaultTraceColour;
    int gridMajorColour = 0x00D9D9B3;
    int gridMinorColour = 0x00FCFDDF;
};

class CurvesPainter {
public:
    // The editor is only read (its frame accessor is not const).
    CurvesPainter(CurvesEditor& editor, const CurvesDisplay& display,
                  const CurvesGestures& gestures);

    // Draws the whole work area of a view of `size` pixels.
    void paint(QPainter& p, const QSize& size) const;

    // The free transformation's handles 1..9 in view pixels (index 0
    // unused; all null when no transformation runs).
    static std::array<QPointF, 10> frameHandles(CurvesEditor& editor);

private:
    void drawGrid(QPainter& p, const QSize& size) const;
    void drawTraces(QPainter& p) const;
    void drawFrame(QPainter& p) const;

    CurvesEditor& editor_;
    const CurvesDisplay& display_;
    const CurvesGestures& gestures_;
};

} // namespace qiro::curves
