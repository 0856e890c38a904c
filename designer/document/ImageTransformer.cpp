/*
 * Runs the geometric operations on one image of a drawing. Each public entry opens a
 * DrawingChange, finds the image and builds a NewBitmaps (colour, shape, opacity, position)
 * without touching the image. It then hands the result to commit, which writes the sv, colour and
 * at files and only afterwards updates the record in memory. The shape and colour copy are read
 * from disk after DrawingHistory flushes its pending files. transformSelected chains position,
 * resampling and rotation steps after checking every size, and restores the record and the file
 * bytes when a step fails.
 */
#include "layers/ImageTransformer.h"

#include "Arith.h"
#include "LanguageTable.h"
#include "Pictures.h"
#include "SafeFile.h"
#include "compositing/SelectionFrame.h"
#include "document/DrawingChange.h"
#include "document/DrawingHistory.h"

#include <QFile>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace qiro {

namespace {

constexpr int kFailed = 145;
constexpr int kHidden = 166;
constexpr int kShieldImage = 173;

// Positions are summed in 64 bits so that adding two ints cannot overflow; this refuses results
// that would not fit back into an int.
bool fitsInt(qint64 v)
{
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// An image without a file path keeps its bitmaps in memory only.
bool writeIfNamed(const QImage& img, const QString& path)
{
    // Counts an empty path as written, so commit treats such an image as a success.
    return path.isEmpty() || Pictures::writeBmp(img, path);
}

ImageLayer* selectedOf(DrawingChange& change)
{
    DrawingContent& c = change.content();
    // Null for a selection outside the stack or an image without a colour bitmap; every caller
    // turns null into the failure status.
    if (c.selected < 0 || c.selected > c.lastIndex()) return nullptr;
    ImageLayer& img = c.image(c.selected);
    return img.colour.isNull() ? nullptr : &img;
}

// The image's opacity map, or one rebuilt from its shape when the map does
// not have the colour bitmap's size.
OpacityMap currentOpacity(const ImageLayer& img, const QImage& shape)
{
    // A map of another size would not line up with the pixels, so it is rebuilt from the shape and
    // the origin instead.
    if (img.opacity.width() == img.width() && img.opacity.height() == img.height())
        return img.opacity;
    return ImageTransforms::opacityFromShape(shape, img.origin);
}

// The new state of an image, committed only once its files are written.
struct NewBitmaps {
    QImage colour;
    QImage shape;
    OpacityMap opacity;
    int x = 0;
    int y = 0;
    bool writeColourCopy = true; // false for a resampling: the copy stays as it was
};

TransformStatus commit(DrawingChange& change, ImageLayer& img, NewBitmaps&& n)
{
    // All three layers must agree in size before any file is touched; a mismatch fails without
    // writing anything.
    if (n.colour.isNull() || n.shape.size() != n.colour.size() ||
        n.opacity.width() != n.colour.width() || n.opacity.height() != n.colour.height())
        return TransformStatus::failed(kFailed);
    // All three paths are announced to the change first, including the colour copy that a
    // resampling does not rewrite.
    for (const QString& path : {img.svFile, img.colourFile, img.atFile})
        change.aboutToWrite(path);
    // Files are written in the order sv, colour, at, and the first failure stops the sequence. The
    // record is then left as it was, although files already written keep their new bytes.
    if (!writeIfNamed(n.shape, img.svFile) || !writeIfNamed(n.colour, img.colourFile) ||
        (n.writeColourCopy && !writeIfNamed(n.colour, img.atFile)))
        return TransformStatus::failed(kFailed);
    // Only here does the record change; the shape is not kept in memory and lives in the sv file
    // alone.
    img.colour = std::move(n.colour);
    img.opacity = std::move(n.opacity);
    img.x = n.x;
    img.y = n.y;
    return TransformStatus::ok();
}

// X = centre - trunc(new side / 2), refused when out of the int range.
bool centredOn(QPoint centre, QSize size, int& x, int& y)
{
    // Example: centre (100, 50) with a 31 x 20 result gives x = 100 - 15 = 85 and y = 50 - 10 =
    // 40.
    const qint64 nx = qint64(centre.x()) - size.width() / 2;
    const qint64 ny = qint64(centre.y()) - size.height() / 2;
    if (!fitsInt(nx) || !fitsInt(ny)) return false;
    x = int(nx);
    y = int(ny);
    return true;
}

// Applies the turns in order to the colour bitmap, the opacity map and the
// source drawing; the position is left to the caller.
NewBitmaps turnedBitmaps(const ImageLayer& img, const std::vector<Turn>& turns)
{
    NewBitmaps n;
    n.colour = to24(img.colour);
    n.shape = ImageTransformer::loadShape(img);
    // The opacity map is taken before any turn, so it matches the unturned shape; each turn is
    // then applied to all three layers together.
    n.opacity = currentOpacity(img, n.shape);
    for (Turn t : turns) {
        n.colour = ImageTransforms::turned(n.colour, t);
        n.shape = ImageTransforms::turned(n.shape, t);
        n.opacity = ImageTransforms::turned(n.opacity, t);
    }
    return n;
}

TransformStatus rotateImage(DrawingChange& change, ImageLayer& img, double theta,
                            std::optional<QPoint> centre)
{
    // A NaN or infinite angle is refused before any bitmap is built.
    if (!std::isfinite(theta)) return TransformStatus::failed(kFailed);
    const QPoint c =
        centre.value_or(SelectionFrame::of(img.x, img.y, img.width(), img.height()).centre);
    NewBitmaps n;
    // Yields 0..3 quarter turns when theta lies within 1e-9 of a multiple of pi/2. Example: 5*pi/2
    // gives k = 5, and 5 mod 4 = 1, one clockwise turn.
    if (const std::optional<int> quarters = ImageTransforms::quarterTurnsOf(theta)) {
        // Exact: the any-angle mapping would lose and double rows at 90°.
        if (*quarters == 0) return TransformStatus::unchanged();
        // Half a turn is upside-down followed by mirror, which together make 180 degrees; three
        // quarters is a single counter-clockwise turn.
        const std::vector<Turn> turns = *quarters == 1 ? std::vector<Turn>{Turn::Clockwise}
                                        : *quarters == 2
                                            ? std::vector<Turn>{Turn::UpsideDown, Turn::Mirror}
                                            : std::vector<Turn>{Turn::CounterClockwise};
        n = turnedBitmaps(img, turns);
        // Like a rotation by any angle, the result is cut to its content
        // against the red key, so that 90 degrees and 89.99 agree.
        const Margins m = ImageTransforms::measureMargins(n.colour, kRedKey);
        // Zero margins mean there is no key border to cut, so the turned bitmaps are kept whole.
        if (m != Margins{}) {
            n.colour = ImageTransforms::cropped(n.colour, m);
            n.shape = ImageTransforms::cropped(n.shape, m);
            n.opacity = ImageTransforms::cropped(n.opacity, m);
        }
    } else {
        const QImage shape = ImageTransformer::loadShape(img);
        // The rotated square must fit the caps; rotate() refuses it otherwise.
        RotatedImage r = ImageTransforms::rotateImage(img.colour, shape, theta, img.origin);
        // A null colour means the rotated square exceeded the caps or a rotation step returned
        // nothing.
        if (r.colour.isNull()) return TransformStatus::failed(kFailed);
        n.colour = std::move(r.colour);
        n.shape = std::move(r.shape);
        n.opacity = std::move(r.opacity);
    }
    // Both branches are placed by the same centre rule, so the centre stays on c whatever the new
    // size.
    if (!centredOn(c, n.colour.size(), n.x, n.y)) return TransformStatus::failed(kFailed);
    return commit(change, img, std::move(n));
}

TransformStatus resampleImage(DrawingChange& change, ImageLayer& img, int w, int h)
{
    if (!sizeAcceptable(w, h)) return TransformStatus::failed(kFailed);
    NewBitmaps n;
    // Both bitmaps come from the files rather than the current colour bitmap. The shape is read at
    // the image's size, and the colour copy at whatever size it was last written.
    n.shape = ImageTransforms::stretched(ImageTransformer::loadShape(img), w, h);
    n.colour = ImageTransforms::stretched(ImageTransformer::loadColourCopy(img), w, h);
    if (n.shape.isNull() || n.colour.isNull()) return TransformStatus::failed(kFailed);
    // The opacity map is rebuilt from the stretched shape rather than stretched itself; the
    // position does not change.
    n.opacity = ImageTransforms::opacityFromShape(n.shape, img.origin);
    n.x = img.x;
    n.y = img.y;
    n.writeColourCopy = false;
    return commit(change, img, std::move(n));
}

} // namespace

QImage ImageTransformer::loadShape(const ImageLayer& img)
{
    DrawingHistory::flushAllFiles(); // files put back by an undo are written first
    if (!img.svFile.isEmpty()) {
        QImage sv = Pictures::load(img.svFile);
        // A shape file whose size differs from the colour bitmap is ignored, and the colour bitmap
        // stands in for it.
        if (!sv.isNull() && sv.size() == img.colour.size()) return to24(sv);
    }
    return to24(img.colour);
}

QImage ImageTransformer::loadColourCopy(const ImageLayer& img)
{
    DrawingHistory::flushAllFiles();
    if (!img.atFile.isEmpty()) {
        QImage at = Pictures::load(img.atFile);
        // The colour copy may be of any size; only a failed load falls back to the colour bitmap.
        if (!at.isNull()) return to24(at);
    }
    return to24(img.colour);
}

TransformStatus ImageTransformer::resampleSelected(Drawing& d, int w, int h)
{
    DrawingChange change(d, kStepResize);
    ImageLayer* img = selectedOf(change);
    if (!img) return TransformStatus::failed(kFailed);
    return resampleImage(change, *img, w, h);
}

TransformStatus ImageTransformer::rotateSelected(Drawing& d, double theta,
                                                 std::optional<QPoint> centre)
{
    DrawingChange change(d, kStepRotation);
    ImageLayer* img = selectedOf(change);
    if (!img) return TransformStatus::failed(kFailed);
    return rotateImage(change, *img, theta, centre);
}

TransformStatus ImageTransformer::turnSelected(Drawing& d, Turn turn)
{
    DrawingChange change(d, tag(int(turn)));
    // The selection index 0 is tested before the lookup, so image 0 is never turned.
    if (d.selected() == 0) return TransformStatus::unchanged();
    ImageLayer* img = selectedOf(change);
    if (!img) return TransformStatus::failed(kFailed);
    if (!img->visible) return TransformStatus::refused(kHidden);
    NewBitmaps n = turnedBitmaps(*img, {turn});
    qint64 x = img->x;
    qint64 y = img->y;
    if (turn == Turn::Clockwise || turn == Turn::CounterClockwise) {
        const int w = img->width();
        const int h = img->height();
        // Keeps the centre in place. Example: a 40 x 20 image gives x += 10 and y += -10, so the
        // 20 x 40 result sits over the old centre.
        x += truncDiv(w - h, 2);
        y += truncDiv(h - w, 2);
    }
    if (!fitsInt(x) || !fitsInt(y)) return TransformStatus::failed(kFailed);
    n.x = int(x);
    n.y = int(y);
    return commit(change, *img, std::move(n));
}

TransformStatus ImageTransformer::turnSelectedByTag(Drawing& d, int tag)
{
    // Only the four Turn values are accepted; any other integer returns unchanged without opening
    // a change.
    switch (tag) {
    case int(Turn::CounterClockwise):
    case int(Turn::Clockwise):
    case int(Turn::UpsideDown):
    case int(Turn::Mirror):
        return turnSelected(d, Turn(tag));
    default:
        return TransformStatus::unchanged();
    }
}

TransformStatus ImageTransformer::autoCrop(Drawing& d, int index)
{
    DrawingChange change(d, tag(51));
    // Index 0 and out-of-range indexes change nothing; this operation uses the given index, not
    // the selection.
    if (index <= 0 || index > d.lastIndex()) return TransformStatus::unchanged();
    ImageLayer& img = change->image(index);
    if (img.colour.isNull()) return TransformStatus::failed(kFailed);
    // The margins are measured on the colour bitmap only and then applied to the shape and opacity
    // as well. This is why the opacity is fetched or rebuilt before the shape is cropped.
    const Margins m = ImageTransforms::measureMargins(img.colour, kRedKey);
    if (m == Margins{}) return TransformStatus::unchanged();
    NewBitmaps n;
    n.shape = loadShape(img);
    n.opacity = ImageTransforms::cropped(currentOpacity(img, n.shape), m);
    n.shape = ImageTransforms::cropped(n.shape, m);
    n.colour = ImageTransforms::cropped(img.colour, m);
    // Moving by the cut margins keeps the remaining pixels where they were on the canvas. Example:
    // left 4 and top 2 add 4 to x and 2 to y.
    const qint64 x = qint64(img.x) + m.left;
    const qint64 y = qint64(img.y) + m.top;
    if (!fitsInt(x) || !fitsInt(y)) return TransformStatus::failed(kFailed);
    n.x = int(x);
    n.y = int(y);
    return commit(change, img, std::move(n));
}

TransformStatus ImageTransformer::cropSelected(Drawing& d, const CropSettings& crop)
{
    DrawingChange change(d, tag(765));
    ImageLayer* img = selectedOf(change);
    if (!img) return TransformStatus::failed(kFailed);
    if (!img->visible) return TransformStatus::refused(kHidden);
    if (!ImageTransforms::cropAcceptable(img->colour.size(), crop))
        return TransformStatus::failed(kFailed);
    NewBitmaps n;
    const QImage shape = loadShape(*img);
    // Every layer gets the same placement. The added area is red key with opacity 0 when
    // crop.transparentAdd is set, otherwise white and opaque.
    n.opacity = ImageTransforms::placedForCrop(currentOpacity(*img, shape), crop);
    n.shape = ImageTransforms::placedForCrop(shape, crop);
    n.colour = ImageTransforms::placedForCrop(img->colour, crop);
    const QPoint offset = ImageTransforms::contentOffset(crop);
    // contentOffset is (-left, -top). Example: left -10 places the old pixels 10 columns in, so x
    // drops by 10 to keep them still on the canvas.
    const qint64 x = qint64(img->x) - offset.x();
    const qint64 y = qint64(img->y) - offset.y();
    if (!fitsInt(x) || !fitsInt(y)) return TransformStatus::failed(kFailed);
    n.x = int(x);
    n.y = int(y);
    return commit(change, *img, std::move(n));
}

TransformStatus ImageTransformer::transformSelected(Drawing& d, const TransformSettings& s)
{
    DrawingChange change(d, tag(79));
    ImageLayer* img = selectedOf(change);
    if (!img) return TransformStatus::failed(kFailed);
    if (!img->visible) return TransformStatus::refused(kHidden);
    // Image 0 of a shield drawing is refused with an information box rather than an error.
    if (d.selected() == 0 && d.isShield()) return TransformStatus::refused(kShieldImage, true);
    if (!s.anyTicked()) return TransformStatus::unchanged();

    // Check every step before running the first, so that a refusal leaves
    // the image untouched.
    qint64 x = s.position ? s.x : img->x;
    // Position replaces and displacement adds. Example: position x 10 with dx 5 gives 15; without
    // position, the image's own x is used plus dx.
    qint64 y = s.position ? s.y : img->y;
    if (s.displacement) {
        x += s.dx;
        y += s.dy;
    }
    if (!fitsInt(x) || !fitsInt(y)) return TransformStatus::failed(kFailed);
    qint64 w = img->width();
    qint64 h = img->height();
    if (s.dimensions) {
        w = s.width;
        h = s.height;
        if (!sizeAcceptable(w, h)) return TransformStatus::failed(kFailed);
    }
    qint64 scaledW = 0;
    qint64 scaledH = 0;
    if (s.scale) {
        // Scale multiplies the working size, which is either the typed dimensions or the current
        // size. Example: 200 x 100 at scaleX 50 and scaleY 150 gives 100 x 150.
        scaledW = truncDiv(w * s.scaleX, 100);
        scaledH = truncDiv(h * s.scaleY, 100);
        if (!sizeAcceptable(scaledW, scaledH)) return TransformStatus::failed(kFailed);
        w = scaledW;
        h = scaledH;
    }
    // Remainder keeps the sign of angle, so -90 stays -90 and is still a quarter turn. Only a
    // non-quarter angle needs its rotated square checked against the caps.
    const int degrees = s.rotation ? s.angle % 360 : 0;
    if (degrees % 90 != 0) {
        const int side = ImageTransforms::rotatedSide(int(w), int(h));
        if (!sizeAcceptable(side, side)) return TransformStatus::failed(kFailed);
    }

    // All the steps succeed or nothing changes: a step that fails (a file
    // not written) puts back the record and the files as they were here, so
    // that no half-transformed image is left.
    const ImageLayer before = *img;
    // Each named file's bytes are snapshotted, or nullopt when it could not be opened, so that
    // undone can rewrite or remove it.
    std::vector<std::pair<QString, std::optional<QByteArray>>> files;
    for (const QString& path : {img->svFile, img->colourFile, img->atFile}) {
        if (path.isEmpty()) continue;
        QFile f(path);
        files.emplace_back(path, f.open(QIODevice::ReadOnly)
                                     ? std::optional<QByteArray>(f.readAll())
                                     : std::nullopt);
    }
    // Restores the record and every snapshotted file; a file that could not be read beforehand is
    // deleted.
    auto undone = [&](TransformStatus st) {
        *img = before;
        for (const auto& [path, bytes] : files) {
            if (bytes)
                SafeFile::write(path, *bytes);
            else
                QFile::remove(path);
        }
        return st;
    };
    // The position is set on the record directly; each resampling carries img->x and img->y into
    // its result.
    img->x = int(x);
    img->y = int(y);
    if (s.dimensions) {
        const TransformStatus st = resampleImage(change, *img, s.width, s.height);
        if (!st.done()) return undone(st);
    }
    if (s.scale) {
        // The colour is taken again from the colour copy, which the dimensions step did not
        // rewrite. The shape, however, comes from the sv file that step just wrote.
        const TransformStatus st = resampleImage(change, *img, int(scaledW), int(scaledH));
        if (!st.done()) return undone(st);
    }
    if (degrees != 0) {
        // Degrees are converted to radians; the rotation centres on the frame the earlier steps
        // left.
        const double theta = degrees * std::numbers::pi / 180.0;
        const TransformStatus st = rotateImage(change, *img, theta, std::nullopt);
        // Only a Failed status undoes the earlier steps.
        if (st.kind == TransformStatus::Kind::Failed) return undone(st);
    }
    return TransformStatus::ok();
}

TransformSettings ImageTransformer::presetFor(const ImageLayer& img)
{
    // The other fields keep their defaults, so scale stays ticked at 100 % and every other switch
    // is off.
    TransformSettings s;
    s.x = img.x;
    s.y = img.y;
    s.width = img.width();
    s.height = img.height();
    return s;
}

int ImageTransformer::proportionalHeight(int typedWidth, QSize imageSize)
{
    // A zero or negative width gives 0 rather than dividing by it.
    if (imageSize.width() < 1) return 0;
    // Example: a typed width of 50 for a 200 x 120 image gives 50 * 120 / 200 = 30, plus 1, so 31.
    return int(truncDiv(qint64(typedWidth) * imageSize.height(), imageSize.width()) + 1);
}

int ImageTransformer::proportionalWidth(int typedHeight, QSize imageSize)
{
    if (imageSize.height() < 1) return 0;
    return int(truncDiv(qint64(typedHeight) * imageSize.width(), imageSize.height()) + 1);
}

} // namespace qiro
