// Building blocks of the figurative catalogue: a drawing is a sequence of
// filled paths and of cuts taken out of what lies under them, in free
// coordinates (the Game Icons canvas is 512 x 512); it is fitted into the
// picture when drawn.
#pragma once

#include "LineArt.h"

#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTransform>

namespace qiro::elements {

struct Art {
    Silhouette parts;

    QRectF bounds() const;
    Art transformed(const QTransform& t) const;
    // `other` drawn over this one.
    Art& add(const Art& other);
    Art& fill(const QPainterPath& path);
    Art& cut(const QPainterPath& path);
};

// The silhouette of a Game Icons icon (an empty drawing when the set lacks it).
Art icon(const QString& name);
// Mirrored left to right: a charge facing the other way ("contourné").
Art mirrored(const Art& art);
// Upside down ("renversé").
Art reversed(const Art& art);
// Turned by `degrees` clockwise around its centre.
Art turned(const Art& art, double degrees);
// `art` scaled and moved so that its bounds fill `target` (aspect kept, centred).
Art placed(const Art& art, const QRectF& target);
// One path as a drawing.
Art shape(const QPainterPath& path);
// The outline of `path` drawn with a round pen `width` wide, as a filled path.
QPainterPath stroke(const QPainterPath& path, double width);
// `p` (or the fills of `other`) laid over what `art` holds already, parted
// from it by a black line about `gap` wide.
Art& overlay(Art& art, const QPainterPath& p, double gap);
Art& overlay(Art& art, const Art& other, double gap);

} // namespace qiro::elements
