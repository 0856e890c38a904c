#pragma once
// The guide lines of one drawing window: 1-pixel coloured lines over the work
// area, one per guide record of the drawing (Drawing::guides), a vertical
// guide running the whole height of the work area and a horizontal one its
// whole width. A line is named after its record ("tv" + n or "th" + n, n the
// drawing's guide counter after incrementing) and keeps the guide colour of
// the options window at its creation.
//
// Lines never take the mouse: presses go through them to the canvas or the
// work area, which pick the guide within reach. A guide is "enabled" while it
// is being dragged; a release stores the position of every enabled guide in
// image pixels and ends the drag. On every fit of the canvas each line is
// placed again from its stored position.
//
// Whether guides are shown is one switch for the whole program (the options
// window's toggle "totre"); hidden guides can be neither created, moved nor
// picked, and do not pull moved images.

#include "compositing/CanvasGeometry.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <optional>
#include <vector>

class QWidget;

namespace qiro {

class DrawingWindow;

class GuideLines {
public:
    explicit GuideLines(DrawingWindow& window);
    ~GuideLines();
    GuideLines(const GuideLines&) = delete;
    GuideLines& operator=(const GuideLines&) = delete;

    int count() const;
    // The line of guide i (area child), or null for a bad index.
    QWidget* line(int i);

    // Creates a guide whose line stands at the area offset (left of a
    // vertical line, top of a horizontal one), its record at position 0,
    // enabled. Returns its index.
    int create(bool vertical, int areaOffset);
    // The first guide within reach of the area point, among shown guides.
    std::optional<int> pick(QPoint areaPoint);
    void enable(int i);
    void disableAll();
    bool dragging() const;
    // The enabled guides follow the area point.
    void dragTo(QPoint areaPoint);
    // Every enabled guide stores its position from the area point
    // (CanvasGeometry::guidePosition, relative to the canvas) and is
    // disabled.
    void release(QPoint areaPoint);
    // The shown lines as magnetism sees them.
    std::vector<ScreenGuide> screenGuides();
    // Places every line from its stored position (after a fit).
    void place();
    // Frees every line and empties the records; the guide counter restarts.
    void clear();
    // Shows or hides every line of this window.
    void setVisible(bool shown);

    // The program-wide switch: the options window's toggle when it exists.
    static bool shownEverywhere();
    // Sets the switch and shows or hides the guides of every drawing window.
    static void setShownEverywhere(bool shown);
    // Colour of new guides: the options window's, aqua without it.
    static QColor newGuideColour();

private:
    // Makes the lines match the drawing's records (lines made for records
    // that have none, lines without a record freed).
    void sync();
    void placeLine(size_t i);
    QWidget* makeLine(const QString& name, const QColor& colour);

    DrawingWindow& window_;
    std::vector<QPointer<QWidget>> lines_;
    std::vector<bool> enabled_;
};

} // namespace qiro
