#pragma once
// A tool window of the main window (options, images, descriptive text,
// miniatures) held in a dock beside the drawings, so that the main window
// lays it out itself instead of leaving its place to the window system
// (Wayland compositors ignore the positions programs give their windows).
//
// The tool window keeps its own class and commands: showing or hiding it
// shows or hides its dock, and closing or floating the dock hides or moves
// the tool window with it, so isVisible() of the tool window tells whether
// the user sees it. The dock's title is the tool window's caption, in the
// language in use.

#include <QDockWidget>
#include <QPointer>

namespace qiro {

class ToolDock : public QDockWidget {
    Q_OBJECT
public:
    // Takes tool as its content (tool becomes a child of the dock); the
    // dock's object name is "dock" + the tool window's.
    ToolDock(QWidget* tool, QWidget* parent);

    QWidget* tool() const { return tool_; }
    // Gives the tool window back (hidden, a child of parent) and empties
    // the dock.
    void release(QWidget* parent);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> tool_;
    bool syncing_ = false;
};

} // namespace qiro
