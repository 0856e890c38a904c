#pragma once
// The zoom of a picture window: index 1 … 12 into the factors 0.25, 0.5,
// 0.75, 1, 1.5, 2, 3, 4, 6, 8, 10, 12. Every factor is a whole number of
// quarters, so positions and sizes are converted with exact integer
// arithmetic (trunc drops the fraction toward zero).

#include <QPoint>
#include <QSize>

namespace keldoran {

class Zoom {
public:
    static constexpr int kMin = 1;
    static constexpr int kMax = 12;
    static constexpr int kOne = 4; // factor 1, the index of a new window

    explicit Zoom(int index = kOne) { setIndex(index); }
    int index() const { return index_; }
    void setIndex(int index) { index_ = index < kMin ? kMin : (index > kMax ? kMax : index); }
    bool zoomIn() { return step(+1); }
    bool zoomOut() { return step(-1); }

    // The factor in quarters (1 for 0.25 … 48 for 12).
    int quarters() const { return quartersOf(index_); }
    double factor() const { return quarters() / 4.0; }
    static int quartersOf(int index);

    // Display → picture: trunc(X / factor).
    int toPicture(int displayCoordinate) const { return displayCoordinate * 4 / quarters(); }
    QPoint toPicture(QPoint display) const
    {
        return {toPicture(display.x()), toPicture(display.y())};
    }
    // Picture → display: trunc(size × factor).
    int toDisplay(int pictureCoordinate) const
    {
        return int(qint64(pictureCoordinate) * quarters() / 4);
    }
    QSize displaySize(QSize picture) const
    {
        return {toDisplay(picture.width()), toDisplay(picture.height())};
    }
    // The eraser's half-side: trunc(8 / factor) picture pixels.
    int eraserHalfSide() const { return 32 / quarters(); }

private:
    bool step(int delta)
    {
        const int before = index_;
        setIndex(index_ + delta);
        return index_ != before;
    }
    int index_ = kOne;
};

} // namespace keldoran
