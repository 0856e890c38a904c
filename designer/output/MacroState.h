#pragma once
// The program-wide state of the macros: the mode the macros window was
// opened in, its flags and the recorded shield shape.
//
// The macro flag is raised while the macros window is open and lowered when
// it closes or a run ends; the shape flag is raised while the window is
// open in shape mode, and while it is, every bitmap that replaces image 0 of
// a drawing (loading a shield shape from the list) becomes the recorded
// shape. Neither outlives the window. What the flags change in drawing
// windows is told in document/BatchFlags.h.

#include "MacroRunner.h"

#include <QImage>
#include <QString>

namespace qiro {

class MacroState {
public:
    static MacroState& instance();

    MacroMode mode = MacroMode::Filters;
    bool macroFlag = false;
    bool shapeFlag = false;
    bool running = false;      // lowered by "Fermer": the run asks whether to stop
    bool batchRunning = false; // during the filter and shape runs

    // Opening the window in a mode: flags raised, and in shape mode a new
    // blank shape (840 x 1080, white) with no name.
    void open(MacroMode m);
    // Closing the window: every flag lowered.
    void close();

    // Draws bitmap unscaled at the top-left corner of the recorded shape and
    // keeps its name, while the shape flag is raised and no run is going on.
    void recordShape(const QImage& bitmap, const QString& name);
    bool shapeRecorded() const { return recorded_; }
    const QImage& shape() const { return shape_; }
    const QString& shapeName() const { return name_; }

    // Connects recordShape() to the insertion of shield shapes, and the
    // flags to the drawing windows (BatchFlags); once.
    static void installHooks();

private:
    QImage shape_;
    QString name_;
    bool recorded_ = false;
};

} // namespace qiro
