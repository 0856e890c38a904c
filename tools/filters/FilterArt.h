#pragma once
// The pictures of the delivered filter sources, drawn from our own
// geometry: light fields (curved surfaces lit from a direction), contours
// that follow a shield shape, and textures from seeded noise. Every picture
// is the same bytes at every build.
//
// Light fields keep the engine's convention: a pixel of red 128 + k and
// green 128 - k brightens the picture under it by about k (k < 0 darkens);
// white is "no field here", so that fields of different shapes merge.

#include <QImage>
#include <QPainterPath>
#include <QString>
#include <vector>

namespace qiro::filters {

// A surface lit by a light: the surface's shape and the direction the light
// comes from (x to the right, y down, z toward the viewer).
struct LightField {
    enum class Surface {
        Dome,     // a sphere cap over the whole picture
        Cylinder, // a vertical cylinder
        Cushion,  // a cushion inside a shape (the shape's outline, blurred)
    };
    QString name; // file name
    Surface surface = Surface::Dome;
    double lx = 0, ly = -1, lz = 1;
    int strength = 60; // largest k
};

// The light fields common to every shield ("champsec") and to arms
// drawings ("champsar": the same fields, named "chsar…").
std::vector<LightField> commonFields(const QString& prefix);

// A light field drawn at size w x h; for a cushion, `shape` is the outline
// on the 840 x 1080 shield picture.
QImage drawField(const LightField& field, int w, int h, const QPainterPath& shape = {});

// The contours of a shield shape (840 x 1080): white outside the shape and
// where nothing darkens, darker toward the outline inside.
struct ContourStyle {
    QString suffix; // " bord fin", …
    double width;   // of the darkening band, in pixels
    int darkest;    // value at the outline
    bool fromBelow; // only the lower right sides
};
const std::vector<ContourStyle>& contourStyles();
QImage drawContour(const QPainterPath& shape, const ContourStyle& style);

// The textures: file names and pictures (light, with darker grain).
struct Texture {
    QString name;
    QImage picture;
};
std::vector<Texture> drawTextures(int w, int h);

// The display thumbnails: a light field or a contour as it changes a light
// grey picture (fit into size x size), a texture cropped to w x h.
QImage fieldThumbnail(const QImage& field, int size);
QImage contourThumbnail(const QImage& contour, int size);
QImage textureThumbnail(const QImage& texture, int w, int h);

// A box blur of a grey map (one byte a pixel), `passes` times, radius r.
void boxBlur(std::vector<float>& map, int w, int h, int r, int passes);

} // namespace qiro::filters
