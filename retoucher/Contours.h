#pragma once
// Contour extraction ("Contours"): the pixels that border an area of chosen
// colours take the background colour.
//
// The colours are the ten entries of the contour colour table, each enabled
// or not; a pixel has a contour colour when it equals an enabled entry. The
// pass reads the source copy and writes a new picture: an inner pixel (not on
// the outermost rows and columns) takes the background colour when one of
// these pairs of its neighbours all have contour colours: C, W and NW; W and
// SW; N and NW; N and NE; E and NE; E and SE; S and SE; S and SW. With a
// selection only selected pixels change.

#include "SelectionMask.h"

#include <QColor>
#include <QImage>

#include <array>

namespace keldoran {

struct ContourEntry {
    bool enabled = false;
    QColor colour;
};

class ContourColours {
public:
    static constexpr int kEntries = 10;
    // The "other colour", chosen by the user or picked on the picture.
    static constexpr int kOther = 9;

    // The table as the window first shows it: red enabled, the others not;
    // the other colour white.
    ContourColours();

    ContourEntry& operator[](int i) { return entries_[size_t(i)]; }
    const ContourEntry& operator[](int i) const { return entries_[size_t(i)]; }
    // Every entry disabled (the colours stay).
    void disableAll();
    // The entry's caption, "(R,G,B)".
    static QString caption(const QColor& colour);

    // Parses "0,3,9" (entry numbers) into the enabled flags: the listed
    // entries on, the others off. False when an item is not an entry number.
    bool enableList(const QString& list);

private:
    std::array<ContourEntry, kEntries> entries_;
};

class Contours {
public:
    // The contour pass of source into target, which is reused when it is
    // already a 24-bit picture of the source's size. False, and target
    // unchanged, when source is not a 24-bit picture.
    static bool pass(const QImage& source, QImage& target, const ContourColours& colours,
                     const QColor& background, const SelectionMask* mask = nullptr);
    // The same into a new picture; null when source is not a 24-bit picture.
    static QImage pass(const QImage& source, const ContourColours& colours,
                       const QColor& background, const SelectionMask* mask = nullptr);
};

} // namespace keldoran
