#pragma once
// The geometric operations on one image of a drawing: resampling, rotation
// by any angle, quarter turns and flips, the automatic and the parametrized
// crop, and the parametrized transformation.
//
// Each operation works on the image's colour bitmap, opacity map, source
// drawing (sv file) and colour copy (at file) together, and keeps them
// matching: after every operation the colour bitmap, the opacity map and the
// source drawing have one size. The colour copy is written whenever the
// colour bitmap is made anew (turns, rotations, crops); a resampling reads it
// and leaves it alone, so that a second resampling starts again from the
// same copy instead of from already resampled pixels.
//
// A source drawing that is missing, unreadable or of another size than the
// colour bitmap is rebuilt from the colour bitmap; a missing colour copy
// likewise. Nothing is shown: every operation returns a status carrying the
// number of the message the caller shows. The caller also rebuilds the
// images list and redraws after a status that is done().
//
// All bitmaps are computed before any file is written, and the image in
// memory changes only when every file was written; a failure to write leaves
// the image as it was (files already written may then be ahead of it, and
// are rebuilt from the colour bitmap by the next operation when their size
// disagrees).

#include "compositing/ImageTransforms.h"
#include "document/Drawing.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <optional>

namespace qiro {

struct TransformStatus {
    enum class Kind {
        Done,      // the image changed; the modified flag was set
        Unchanged, // nothing to do (image 0 for a turn, nothing to crop, no box ticked)
        Refused,   // not allowed for this image; message says why
        Failed,    // a size out of range, a file that could not be written
    };
    Kind kind = Kind::Done;
    int message = 0;          // number of the message to show; 0: nothing to show
    bool information = false; // shown as an information box rather than an error

    bool done() const { return kind == Kind::Done; }
    static TransformStatus ok() { return {}; }
    static TransformStatus unchanged() { return {Kind::Unchanged, 0, false}; }
    static TransformStatus refused(int message, bool information = false)
    {
        return {Kind::Refused, message, information};
    }
    static TransformStatus failed(int message) { return {Kind::Failed, message, false}; }
};

// The values and switches of the parametrized transformation window, already
// read as integers.
struct TransformSettings {
    bool position = false; // X, Y = x, y
    int x = 0;
    int y = 0;
    bool displacement = false; // X += dx, Y += dy
    int dx = 0;
    int dy = 0;
    bool dimensions = false; // resample to width x height
    int width = 0;
    int height = 0;
    bool scale = true; // resample to trunc(w * scaleX / 100) x trunc(h * scaleY / 100)
    int scaleX = 100;
    int scaleY = 100;
    bool rotation = false; // rotate by (angle mod 360) degrees
    int angle = 0;

    bool anyTicked() const { return position || displacement || dimensions || scale || rotation; }
};

class ImageTransformer {
public:
    // Resamples the selected image to w x h from its source drawing and its
    // colour copy. Failure (size below 1 x 1 or beyond the caps, a file not
    // written): message 145.
    static TransformStatus resampleSelected(Drawing& d, int w, int h);

    // Rotates the selected image by theta radians (positive clockwise on
    // screen) and places it so that its centre stays on the given centre:
    // X = centre.x - trunc(new width / 2), Y likewise. Without a centre, the
    // centre of the image's selection frame. A multiple of 90 degrees goes
    // through the exact quarter-turn mapping (the opacity map is then turned,
    // not rebuilt), cut to its content against the red key like any
    // rotation and placed by the same centre rule; a multiple of 360 changes
    // nothing. Failure: 145.
    static TransformStatus rotateSelected(Drawing& d, double theta,
                                          std::optional<QPoint> centre = std::nullopt);

    // Quarter turn or flip of the selected image. Image 0: nothing happens.
    // Hidden image: 166. A quarter turn turns about the centre:
    // X += (w - h) div 2, Y += (h - w) div 2. Failure: 145.
    static TransformStatus turnSelected(Drawing& d, Turn turn);
    // The same by the action's tag (75..78); another tag changes nothing.
    static TransformStatus turnSelectedByTag(Drawing& d, int tag);

    // Cuts image `index` (not 0) to its content against the red key, keeping
    // one band of red key around it; X and Y move by the left and top margins.
    static TransformStatus autoCrop(Drawing& d, int index);

    // The parametrized crop of the selected image. Hidden image: 166; margins
    // beyond +-600 or a resulting size out of range: 145.
    static TransformStatus cropSelected(Drawing& d, const CropSettings& crop);

    // The parametrized transformation of the selected image, its steps in
    // this order: position, displacement, dimensions, scale, rotation. Hidden
    // image: 166; image 0 of an écu: 173 (information). Every size and
    // position is checked before the first step runs, so a refusal (145)
    // changes nothing. No box ticked: nothing happens.
    static TransformStatus transformSelected(Drawing& d, const TransformSettings& s);

    // The window's presets for an image: position = its X, Y; dimensions =
    // its size; scale 100 % ticked; everything else 0 and unticked.
    static TransformSettings presetFor(const ImageLayer& img);
    // "Keep proportions" of the dimension fields: the other side for a typed
    // one, trunc(typed * other side / typed side) + 1 of the image's size.
    static int proportionalHeight(int typedWidth, QSize imageSize);
    static int proportionalWidth(int typedHeight, QSize imageSize);

    // The source drawing in the image's size (rebuilt from the colour
    // bitmap when its file is missing, unreadable or of another size).
    static QImage loadShape(const ImageLayer& img);
    // The colour copy, of any size (the colour bitmap when missing).
    static QImage loadColourCopy(const ImageLayer& img);
};

} // namespace qiro
