#pragma once
// The selection frame of an image: eight handle points P1..P8 and a centre,
// in image (canvas) coordinates.
//
//   P1 ---- P2 ---- P3
//   |                |
//   P4              P5
//   |                |
//   P6 ---- P7 ---- P8

#include <QPoint>
#include <array>

namespace qiro {

struct SelectionFrame {
    std::array<QPoint, 8> points; // points[0] is P1
    QPoint centre;

    const QPoint& p(int k) const { return points[size_t(k - 1)]; } // k = 1..8

    // The frame of an image at x, y of size w x h; halves truncate toward zero.
    static SelectionFrame of(int x, int y, int w, int h);
    bool operator==(const SelectionFrame&) const = default;
};

} // namespace qiro
