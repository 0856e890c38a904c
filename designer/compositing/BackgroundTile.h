#pragma once
// The 40 x 40 tile drawn behind an écu: a light checker, so that the parts of
// the canvas that no image covers are told apart from white paint.

#include <QImage>

namespace qiro {

class BackgroundTile {
public:
    static constexpr int kSide = 40;
    // The tile (Format_BGR888), made once.
    static const QImage& shield();
};

} // namespace qiro
