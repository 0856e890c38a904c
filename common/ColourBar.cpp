/*
 * Draws the RGB pickers' colour bars and channel bars as 24-bit bitmaps and normalises typed
 * channel values. Both colour bars go through hueColour, which turns a pixel position into a
 * segment, a position r and a weight a for segmentColour. Every ratio uses the exact
 * round-half-even division of Arith.h.
 */
#include "ColourBar.h"

#include "Arith.h"
#include "Bitmap.h"

#include <QColor>
#include <algorithm>

namespace qiro {

namespace {

int roundRatio(qint64 num, qint64 den)
{
    return int(roundDiv(num, den));
}

// Asks colourAt for every pixel and stores it as blue, green, red, the byte order of
// Format_BGR888.
QImage drawn(int w, int h, QColor (*colourAt)(int, int))
{
    QImage img = newBitmap(w, h);
    for (int y = 0; y < h; ++y) {
        quint8* p = img.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            const QColor c = colourAt(x, y);
            p[0] = quint8(c.blue());
            p[1] = quint8(c.green());
            p[2] = quint8(c.red());
        }
    }
    return img;
}

// One pixel (blue, green, red) of a channel bar: the channel carries v, the
// other two their value of (r, g, b).
void putChannel(quint8* p, int channel, int v, int r, int g, int b)
{
    // Channel 0 (red) lands in byte 2 because the bytes run blue, green, red.
    p[0] = quint8(std::clamp(channel == 2 ? v : b, 0, 255));
    p[1] = quint8(std::clamp(channel == 1 ? v : g, 0, 255));
    p[2] = quint8(std::clamp(channel == 0 ? v : r, 0, 255));
}

} // namespace

QColor ColourBar::segmentColour(int segment, bool towardsWhite, int a, int r)
{
    // Worked numbers for a = 85, r = 0: t1 = 170, t2 = 255, t3 = 0, t4 = 170, t7 = 170, so segment
    // 0 gives (255, 170, 170) towards white and (170, 0, 0) towards black.
    const int t1 = 255 - a - roundRatio(qint64(r) * (255 - a), 255);
    const int t2 = 255 - roundRatio(qint64(a) * r, 255);
    const int t3 = roundRatio(qint64(r) * (255 - a), 255);
    const int t4 = roundRatio(qint64(a) * r, 255) + 255 - a;
    const int t5 = 0;
    const int t6 = 255;
    const int t7 = 255 - a;
    struct Triple {
        int r, g, b;
    };
    const bool left = towardsWhite;
    Triple c{};
    switch (segment) {
    case 0:
        c = left ? Triple{t6, t4, t7} : Triple{t7, t3, t5};
        break;
    case 1:
        c = left ? Triple{t2, t6, t7} : Triple{t1, t7, t5};
        break;
    case 2:
        c = left ? Triple{t7, t6, t4} : Triple{t5, t7, t3};
        break;
    case 3:
        c = left ? Triple{t7, t2, t6} : Triple{t5, t1, t7};
        break;
    case 4:
        c = left ? Triple{t4, t7, t6} : Triple{t3, t5, t7};
        break;
    default:
        c = left ? Triple{t6, t7, t2} : Triple{t7, t5, t1};
        break;
    }
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return QColor(clamp(c.r), clamp(c.g), clamp(c.b));
}

namespace {

// The colour `along` the six hue segments of a bar `length` pixels long and
// `across` its two halves (0..8 towards white, 9..17 towards black).
QColor hueColour(int along, int across, int length)
{
    const int s = length / 6; // 31 pixels a segment; the sixth takes the rest
    const bool towardsWhite = across < 9;
    const int k = towardsWhite ? across : across - 9;
    // The cap at 5 keeps the pixels past 6 x s in the sixth segment. The % 255 keeps only the
    // position inside the segment: along 32 with s 31 gives round(8160 / 31) = 263, and 263 % 255
    // = 8. The weight k = 3 gives round(765 / 9) = 85.
    return ColourBar::segmentColour(std::min(along / s, 5), towardsWhite,
                                    roundRatio(qint64(k) * 255, 9) % 255,
                                    roundRatio(qint64(along) * 255, s) % 255);
}

} // namespace

QColor ColourBar::barColour(int column, int row)
{
    // The tall bar runs its segments down the rows and its halves across the columns; the wide bar
    // swaps the two.
    return hueColour(row, column, kBarHeight);
}

QColor ColourBar::wideBarColour(int column, int row)
{
    return hueColour(column, row, kWideBarWidth);
}

QImage ColourBar::wideBar()
{
    return drawn(kWideBarWidth, kWideBarHeight, &ColourBar::wideBarColour);
}

QImage ColourBar::wideChannelBar(int channel, int r, int g, int b)
{
    QImage img = newBitmap(kWideChannelWidth, kWideChannelHeight);
    quint8* first = img.scanLine(0);
    // Only the first row is computed, and the others copy it. Column 50 shows the halves rule:
    // 12750 / 100 = 127.5 rounds to the even 128.
    for (int j = 0; j < kWideChannelWidth; ++j)
        putChannel(first + 3 * j, channel, roundRatio(qint64(j) * 255, kWideChannelWidth), r, g, b);
    for (int y = 1; y < kWideChannelHeight; ++y)
        std::copy(first, first + 3 * kWideChannelWidth, img.scanLine(y));
    return img;
}

QImage ColourBar::bar()
{
    return drawn(kBarWidth, kBarHeight, &ColourBar::barColour);
}

QImage ColourBar::channelBar(int channel, int r, int g, int b)
{
    QImage img = newBitmap(kChannelWidth, kChannelHeight);
    for (int i = 0; i < kChannelHeight; ++i) {
        // The top row 124 gives round(31620 / 125) = 253, the largest value this bar shows.
        const int v = roundRatio(qint64(i) * 255, kChannelHeight);
        quint8* p = img.scanLine(i);
        for (int x = 0; x < kChannelWidth; ++x, p += 3)
            putChannel(p, channel, v, r, g, b);
    }
    return img;
}

QString ColourBar::normalised(const QString& text)
{
    // Empty text is tested before trimming, so text of spaces only fails the conversion and gives
    // "0".
    if (text.isEmpty()) return QStringLiteral("255");
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok) return QStringLiteral("0");
    return QString::number(std::clamp<qlonglong>(v, 0, 255));
}

} // namespace qiro
