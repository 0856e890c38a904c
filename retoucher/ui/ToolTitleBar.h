#pragma once
// TMFTys (colour window) and TMFSys (options window): the 15-pixel title bar
// of the retoucher's tool windows, installed as the title bar of their dock
// widget. It shows the title on an active or an inactive picture, and holds
// three small buttons at the right: close (imf), restore (ima, enabled only
// while rolled up) and roll up (imr). Rolling up keeps only the title bar
// (the window's height becomes the rolled height); a double click on the
// title toggles between the two.
//
// Dragging the title moves a floating tool window through the window
// system's own move, which also works where a program may not place its
// windows itself; where the system offers no such move, the window follows
// the pointer's displacement from the press. A docked tool window leaves the
// drag to its dock widget, which undocks it.

#include <QPoint>
#include <QWidget>

class QDockWidget;
class QToolButton;

namespace keldoran {

class ToolTitleBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 15;

    ToolTitleBar(QDockWidget* dock, int rolledHeight);

    bool isRolledUp() const { return rolledUp_; }
    void rollUp();
    void restore();
    void toggleRolledUp() { rolledUp_ ? restore() : rollUp(); }
    // Whether the title shows its active picture.
    bool showsActive() const { return active_; }

    QToolButton* closeButton() const { return close_; }
    QToolButton* restoreButton() const { return restore_; }
    QToolButton* rollButton() const { return roll_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followActivation();
    void dragTo(QPoint global);

    QDockWidget* dock_;
    int rolledHeight_;
    int remembered_ = 0;
    bool rolledUp_ = false;
    bool active_ = false;
    bool dragging_ = false;
    QPoint pressGlobal_;
    QPoint pressWindow_;
    QToolButton* close_ = nullptr;
    QToolButton* restore_ = nullptr;
    QToolButton* roll_ = nullptr;
};

} // namespace keldoran
