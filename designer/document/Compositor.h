#pragma once
// Turns a drawing's image stack into pixels.
//
// Stack order: images 1..last (visible ones) in index order, each over the
// result of the previous ones; then the filter steps; then image 0 (the
// shield image) over everything; then the contour. The result is put onto a
// picture: the display composite shown on the canvas, the full preview
// (saved as "ap.bmp", exported, printed) or the batch preview.
//
// Per-pixel rule of an image pixel of opacity s over a buffer pixel P of
// opacity t (all arithmetic exact, round = nearest, halves to even):
//   s = 0:           nothing;
//   s = 100:         P = image, t = 100;
//   t = 0:           P = image, t = s;
//   t = 100:         P = round(((100 - s) P + s I) / 100), t = 100;
//   otherwise:       P = clamp(round((P t (100 - 3s) + I (30000 - 100t + 3st)) / 30000)),
//                    t = round((100 s + (100 - s) t) / 100).
// The last line is the product of the partial-over-partial blend over its
// common denominator 30000, so no floating-point rounding enters it.
//
// Runs of transparent pixels are skipped and runs of opaque pixels copied
// whole; rows may be split over threads, which gives the same bytes because
// every row is independent.

#include "DisplayOptions.h"
#include "Drawing.h"
#include "FilterSteps.h"
#include "SelectionFrame.h"

#include <QColor>
#include <QImage>

namespace qiro {

class Compositor {
public:
    // Background colour of the batch preview (colour word 11257274).
    static constexpr QRgb kBatchBackground = 0xFFBAC5AB; // red 186, green 197, blue 171

    explicit Compositor(FilterSteps& steps = FilterSteps::installed()) : steps_(steps) {}

    // The per-pixel rule: the image (colour bitmap, opacity map of the same
    // size, top-left corner at x, y) over the buffer. Pixels outside the
    // buffer are skipped. Nothing happens when the map's size differs from
    // the bitmap's.
    static void compositeOver(const QImage& colour, const OpacityMap& map, int x, int y,
                              CompositeBuffer& buffer);
    // The buffer onto a picture of the same size: map 0 leaves the picture's
    // pixel, 100 copies the buffer's, m blends round(((100 - m) pic + m buf) / 100).
    static void putOnPicture(const CompositeBuffer& buffer, QImage& picture);

    struct DisplayResult {
        SelectionFrame frame; // the selection frame of the selected image
    };
    // The display composite (redraw): background (the écu tile, or white
    // for armes), the stack with the filter steps as the options say, frames
    // (when asked) and the grid. Normalises the selection flags.
    DisplayResult composeDisplay(Drawing& drawing, const DisplayOptions& options, bool withFrames);
    // The full preview, white first for both kinds (pixels of earlier
    // compositions never show through). The general filter runs when asked
    // and both of its combos have a selection; the filter results when asked.
    void composeFullPreview(Drawing& drawing, const DisplayOptions& options, bool withGeneralFilter,
                            bool withFilterResults);
    // The batch preview in the display composite: every filter step runs
    // without consulting the switches.
    void composeBatchPreview(Drawing& drawing, const DisplayOptions& options);

    // The four views (0 "masque", 1 "réel", 2 "image", 3 "Totale") with
    // standIn drawn in place of the selected image. The buffer is W x H,
    // white where nothing was drawn, its map holding the strengths; the
    // caller puts it onto a white picture.
    static CompositeBuffer composeView(int view, const Drawing& drawing, const ImageLayer& standIn);

    // The grid of n divisions: for e = 1..n-1 the columns around
    // trunc(W e / n) and the rows around trunc(H e / n), pure green.
    static void drawGrid(QImage& picture, int divisions);

private:
    void runRelief(Drawing& d, CompositeBuffer& buffer, bool halo, bool shadow, bool light,
                   bool texture);
    FilterSteps& steps_;
};

} // namespace qiro
