#pragma once
// The pictures and rules of the RGB colour picker (TCMFRvbV): the vertical
// colour bar to pick from, the three channel bars and the normalisation of
// a typed channel value. Shared by the designer and the retoucher.

#include <QImage>
#include <QString>

namespace qiro {

class ColourBar {
public:
    static constexpr int kBarWidth = 18;
    static constexpr int kBarHeight = 187;
    static constexpr int kChannelWidth = 5;
    static constexpr int kChannelHeight = 125;

    // The colour bar: six segments from red through yellow, green, cyan,
    // blue and magenta back to red; the left half goes towards white, the
    // right half towards black.
    static QImage bar();
    // The colour of the bar's pixel (column, row).
    static QColor barColour(int column, int row);
    // Channel bar 0 (red), 1 (green) or 2 (blue) for the colour (r, g, b):
    // row i carries round(i / 125 x 255) in its channel, the other two as
    // given.
    static QImage channelBar(int channel, int r, int g, int b);
    // A typed channel: empty text gives "255", a number is clamped to
    // 0..255, anything else gives "0".
    static QString normalised(const QString& text);
};

} // namespace qiro
