/*
 * An editing session on the selected image layer of a drawing. open copies the layer's colour
 * picture, source drawing and opacity map and starts a fresh history. Each click finds a mask on
 * the unchanged source picture and pushes a new picture-and-opacity state. validate writes the
 * shown state back to the image files through a DrawingChange and updates the layer. The tincture
 * texture is cached until the entry, luminance or contrast changes.
 */
#include "ColouringSession.h"

#include "colouring/ImageFiles.h"
#include "colouring/TinctureSet.h"
#include "document/Drawing.h"
#include "document/DrawingChange.h"
#include "document/DrawingHistory.h"

#include "LanguageTable.h"
#include "Pictures.h"

#include <algorithm>
#include <cstring>

namespace qiro {

using markers::Rgb;

namespace {

constexpr int kShieldImage = 172;
constexpr int kUnreadable = 151;
constexpr int kStepColouring = 57; // the caption of "Colorer l'image"

} // namespace

ColouringSession::Refusal ColouringSession::check(const Drawing& d)
{
    return checkSelectedImage(d, kShieldImage);
}

bool ColouringSession::open(Drawing& d)
{
    // Closing first means an open that fails leaves no drawing, index or history from an earlier
    // session.
    close();
    const ImageLayer* im = d.selectedImage();
    if (!im) return false;
    DrawingHistory::flushAllFiles();
    // The colour copy ("at") must be there (check()); this mode shows the
    // colour bitmap itself, so the copy is not read.
    const QImage sv = sourceDrawingOf(*im);
    if (sv.isNull()) return false;
    drawing_ = &d;
    index_ = d.selected();
    options_.library = im->origin == QLatin1String("in");
    initial_ = im->colour;
    source_ = sv;
    openingOpacity_ = im->opacity;
    OpacityMap working = im->opacity;
    // A map whose size differs from the source becomes a fully opaque one of the source's size
    // (rows first), while openingOpacity_ keeps the layer's own map.
    if (working.width() != sv.width() || working.height() != sv.height())
        working = OpacityMap(sv.height(), sv.width(), OpacityMap::kOpaque);
    history_.reset({im->colour, working});
    tool = Tool::Tincture;
    ensemble = true;
    greyed = false;
    luminance_ = contrast_ = 0;
    textureValid_ = false;
    return true;
}

void ColouringSession::close()
{
    drawing_ = nullptr;
    index_ = -1;
    initial_ = {};
    source_ = {};
    openingOpacity_ = {};
    history_ = {};
    texture_ = {};
    textureValid_ = false;
}

void ColouringSession::setTinctures(const TinctureSet* set)
{
    tinctures_ = set;
    // Picking a new set selects its first entry, or none (-1) when it is empty, and drops any
    // brightness adjustment.
    entry_ = set && !set->isEmpty() ? 0 : -1;
    luminance_ = contrast_ = 0;
    textureValid_ = false;
}

bool ColouringSession::selectEntry(int n)
{
    if (!tinctures_ || n < 0 || n >= tinctures_->size()) return false;
    // The unadjusted texture is read only to check that the picture loads; a failure keeps the
    // previous entry.
    const TinctureTexture t = tinctures_->texture(n, 0, 0);
    if (t.isNull()) return false;
    entry_ = n;
    luminance_ = contrast_ = 0;
    texture_ = t;
    textureValid_ = true;
    return true;
}

void ColouringSession::setLuminance(int value)
{
    luminance_ = std::clamp(value, -kMaxSetting, kMaxSetting);
    textureValid_ = false;
}

void ColouringSession::setContrast(int value)
{
    contrast_ = std::clamp(value, -kMaxSetting, kMaxSetting);
    textureValid_ = false;
}

int ColouringSession::settingFromText(const QString& text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok) return 0;
    // Parsing as a 64-bit number lets very large typed values clamp to kMaxSetting instead of
    // failing; text that is not a number gives 0.
    return int(std::clamp<qlonglong>(v, -kMaxSetting, kMaxSetting));
}

const TinctureTexture& ColouringSession::currentTexture()
{
    // The texture stores twice each setting, so a luminance of 5 matches a cached luminance of 10.
    if (textureValid_ && texture_.luminance() == 2 * luminance_ &&
        texture_.contrast() == 2 * contrast_)
        return texture_;
    texture_ = {};
    if (tinctures_ && entry_ >= 0 && entry_ < tinctures_->size()) {
        // The picture is read once; only the adjustment changes.
        const TinctureTexture plain = tinctures_->texture(entry_, 0, 0);
        if (!plain.isNull())
            texture_ = TinctureTexture(plain.tile(), 2 * luminance_, 2 * contrast_);
    }
    // An empty result is never marked valid, so the next call tries to read the picture again.
    textureValid_ = !texture_.isNull();
    return texture_;
}

std::optional<Rgb> ColouringSession::pixelAt(const QImage& picture, QPoint p)
{
    if (picture.isNull() || p.x() < 0 || p.y() < 0 || p.x() >= picture.width() ||
        p.y() >= picture.height())
        return std::nullopt;
    // The copy is 24-bit, three bytes a pixel, hence the offset of 3 × x into the row.
    const QImage img = to24(picture);
    return Rgb::of(img.constScanLine(p.y()) + 3 * p.x());
}

qint64 ColouringSession::click(QPoint p)
{
    if (!isOpen()) return 0;
    switch (tool) {
    case Tool::Pipette: {
        // The pipette changes only the current colour, never the history, and a point outside the
        // picture leaves it unchanged.
        if (const auto c = pixelAt(source_, p)) colour = *c;
        return 0;
    }
    case Tool::Transparent:
    case Tool::Opaque: {
        const bool opaque = tool == Tool::Opaque;
        // Each opacity tool has its own tolerance; the change is made on a copy of the shown
        // state, which is then pushed, and the count of masked pixels is returned.
        const FillMask mask = ZoneColouring::similarMask(
            source_, p, opaque ? opaqueTolerance : transparentTolerance, ensemble);
        if (mask.isNull()) return 0;
        ColouringHistory::State next = history_.current();
        ZoneColouring::setOpacity(next.picture, next.opacity, mask, opaque);
        history_.push(std::move(next));
        return mask.count();
    }
    case Tool::Colour:
    case Tool::Tincture:
    case Tool::Seme:
        break;
    }
    Material material;
    if (tool == Tool::Colour) {
        material.plain = colour;
    } else if (tool == Tool::Tincture) {
        // An empty tincture set (or an unreadable picture) colours nothing.
        material.texture = &currentTexture();
        // A null texture returns 0 before any mask is computed, so nothing enters the history.
        if (material.texture->isNull()) return 0;
    } else {
        if (seme_.isNull()) return 0;
        material.texture = &seme_;
    }
    ZoneOptions o = options_;
    o.ensemble = ensemble;
    o.greyed = greyed;
    // Zones are found on source_, which clicks never modify, so earlier colouring does not move
    // where a later zone ends.
    const FillMask mask = ZoneColouring::zoneMask(source_, opacity(), p, o);
    if (mask.isNull()) return 0;
    lastClicked_ = *pixelAt(source_, p);
    ColouringHistory::State next = history_.current();
    ZoneColouring::paint(next.picture, source_, mask, lastClicked_, o, material);
    history_.push(std::move(next));
    return mask.count();
}

bool ColouringSession::validate(QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!isOpen() || index_ < 0 || index_ > drawing_->lastIndex())
        return fail(QStringLiteral("no image"));
    Drawing& d = *drawing_;
    const ImageLayer& im = d.image(index_);
    const QImage picture = result();
    const OpacityMap map = opacity();
    if (picture.size() != im.colour.size()) return fail(QStringLiteral("the image changed size"));

    // The source drawing follows the opacity changes: white where a pixel
    // became visible, transparent red where it became transparent.
    QImage sv = source_;
    bool svChanged = false;
    // The layer's current map is the reference when its size matches; otherwise the map held at
    // opening or at the last validation is used.
    const OpacityMap& before =
        im.opacity.width() == map.width() && im.opacity.height() == map.height() ? im.opacity
                                                                                 : openingOpacity_;
    for (int y = 0; y < map.height(); ++y) {
        const quint8* a = map.row(y);
        const quint8* b = before.isEmpty() ? nullptr : before.row(y);
        const int w = map.width();
        // Most rows are unchanged (often the very same shared bytes).
        if (b && (a == b || std::memcmp(a, b, size_t(w)) == 0)) continue;
        quint8* p = nullptr;
        for (int x = 0; x < w; ++x) {
            if (b && a[x] == b[x]) continue;
            // Asking for a writable scan line detaches sv from source_'s shared data, so only a
            // row that really changes causes a copy.
            if (!p) p = sv.scanLine(y), svChanged = true;
            (a[x] != 0 ? markers::kWhite : markers::kTransparentRed).put(p + 3 * x);
        }
    }
    // The source drawing is written only when an opacity changed: the
    // colour tools leave it as it is (a third of the bytes of "Valider").
    const QByteArray colourBytes = Pictures::encodeBmp(picture);
    const QByteArray svBytes = svChanged ? Pictures::encodeBmp(sv) : QByteArray();
    if (colourBytes.isEmpty() || (svChanged && svBytes.isEmpty())) return fail(msg(kUnreadable));

    DrawingChange change(d, tag(kStepColouring));
    // The same colour bytes go to both the colour file and the "at" file.
    std::vector<FileWrite> files = {{im.colourFile, colourBytes}, {im.atFile, colourBytes}};
    if (svChanged) files.push_back({im.svFile, svBytes});
    QString why;
    // If writing fails, the layer, source_ and openingOpacity_ keep their earlier values.
    if (!writeImageFiles(change, files, &why)) return fail(why);
    ImageLayer& target = change->image(index_);
    target.colour = picture;
    target.opacity = map;
    // After a successful write these become the reference for the next validate, so opacity
    // changes already saved are not written again.
    source_ = sv;
    openingOpacity_ = map;
    return true;
}

} // namespace qiro
