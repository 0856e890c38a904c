#pragma once
// The pictures and rules of the RGB colour pickers: the designer's vertical
// panel (TCMFRvbV) and the retoucher's horizontal one (TMFRvb). Both pick
// from a colour bar of six hue segments, show three channel bars and
// normalise a typed channel value the same way.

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
    // The horizontal variant: the same segments turned by a quarter, running
    // along x (31 columns each, the sixth up to column 186; column 187
    // continues the sixth), rows 0..8 towards white and 9..17 towards black.
    static constexpr int kWideBarWidth = 188;
    static constexpr int kWideBarHeight = 18;
    static constexpr int kWideChannelWidth = 100;
    static constexpr int kWideChannelHeight = 5;
    static QImage wideBar();
    static QColor wideBarColour(int column, int row);
    // Horizontal channel bar: column j carries round(j / 100 x 255).
    static QImage wideChannelBar(int channel, int r, int g, int b);

    // The colour of hue segment 0..5 at the position value r (0..254) with
    // the weight a (0..254), in the half towards white or towards black.
    static QColor segmentColour(int segment, bool towardsWhite, int a, int r);

    // A typed channel: empty text gives "255", a number is clamped to
    // 0..255, anything else gives "0".
    static QString normalised(const QString& text);
};

} // namespace qiro
