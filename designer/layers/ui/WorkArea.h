#pragma once
// The work area of a drawing window ("pnav"): the panel around the canvas,
// painted with the work-area colour of the preferences. Guides are drawn on
// it; its mouse events go to the window's canvas interaction and a right
// click shows the images popup (one entry per image).

#include <QWidget>

namespace qiro {

class DrawingWindow;

class WorkArea : public QWidget {
    Q_OBJECT
public:
    WorkArea(DrawingWindow& window, QWidget* parent);
    void setColour(const QColor& colour);
    QColor colour() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    DrawingWindow& window_;
};

} // namespace qiro
