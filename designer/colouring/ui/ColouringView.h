#pragma once
// One picture of the colouring window shown at a zoom: clicks are given in
// image pixels, and only when they fall on the picture.

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <optional>

namespace qiro {

class ColouringView : public QLabel {
    Q_OBJECT
public:
    explicit ColouringView(QWidget* parent = nullptr);

    // The zoom of a zoom bar position: (position x 5 + 100) / 100.
    static double zoomOf(int position) { return (position * 5 + 100) / 100.0; }
    static constexpr int kMinZoom = -19;
    static constexpr int kMaxZoom = 40;

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    void setZoomPosition(int position);
    int zoomPosition() const { return zoom_; }
    // Shown to fit into box with its proportions (the initial view), instead
    // of at a zoom.
    void fitInto(QSize box);
    // A draggable view moves inside the scroll area that holds it while the
    // left button is held down (the final view).
    void setDraggable(bool on) { draggable_ = on; }
    // The image pixel under a point of the view; nothing outside the picture.
    std::optional<QPoint> imagePoint(QPoint viewPoint) const;

Q_SIGNALS:
    void clicked(QPoint imagePixel, Qt::KeyboardModifiers modifiers);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void refresh();

    QImage picture_;
    int zoom_ = 0;
    QSize fit_;   // set: fitted into this box
    QSize shown_; // the picture's displayed size
    bool draggable_ = false;
    QPoint dragFrom_;   // global position of the press
    QPoint scrollFrom_; // scroll bar values at the press
};

} // namespace qiro
