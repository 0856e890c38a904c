/*
 * Implements the image-stack edits declared in the header. Operations that change the stack open a
 * DrawingChange on the drawing with their step number, re-check their own conditions (reusing the
 * precheck functions where one exists), write any bitmap files they need, then edit the stack and
 * return a LayerStatus. The merges share two helpers: membersOf picks the indices and mergedImage
 * composes their bounding box; merge replaces the members with that box, while mergeForTracing
 * only writes a file from it. Écu loading reads a preview member from a zip archive in memory,
 * scales it, optionally cleans it with two flood fills, writes it to the temporary folder and
 * passes that file through insertImageFromFile. The arms copy helpers turn typed text into sizes,
 * using 64-bit products clamped back to int.
 */
#include "LayerOperations.h"

#include "DrawingChange.h"

#include "ImageNames.h"
#include "ImageTransformer.h"
#include "ImageTransforms.h"
#include "OpenDrawings.h"
#include "PtgFormat.h"

#include "Arith.h"
#include "LanguageTable.h"
#include "Pictures.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>

namespace qiro {

namespace {

// Message numbers of the failures reported by the operations below.
constexpr int kCannotLoad = tag(149);
constexpr int kFileMissing = tag(148);
constexpr int kUnreadable = tag(151);
constexpr int kNoPreview = tag(560);
constexpr int kCannotCreate = tag(156);
constexpr int kMergeTooLarge = tag(2150);
constexpr int kCopyTooLarge = tag(2151);

// Origin markers stored in ImageLayer::origin: kIn for images made in the program (new fields,
// library elements, merges), kEx for pictures brought in from files or the clipboard.
const QString kIn = QStringLiteral("in");
const QString kEx = QStringLiteral("ex");

// The largest member the preview of an écu may be: a BMP of the biggest
// accepted picture at 4 bytes a pixel, its row padding and a palette.
constexpr qint64 kMaxPreviewBytes = 4 * kMaxPixels + 4LL * kMaxSide + 65536;

// Both test the first three bytes of a pixel, as the flood fills read them from rows of 3 bytes a
// pixel.
bool isBlack(const quint8* p)
{
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

bool isWhite(const quint8* p)
{
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

// A 4-connected flood fill from (sx, sy) painting pure red every pixel that
// `fillable` accepts and that is joined to the start through such pixels.
// Works span by span with an explicit stack (never recursion) and marks the
// pixels it painted, so a fill whose colour is itself fillable ends.
template <typename Fillable> void floodRed(QImage& img, int sx, int sy, Fillable fillable)
{
    const int w = img.width();
    const int h = img.height();
    // A start outside the picture paints nothing.
    if (sx < 0 || sy < 0 || sx >= w || sy >= h) return;
    RowTable rows(img);
    // One flag per pixel, set when it is painted. open() refuses painted pixels even when red is
    // itself fillable, as it is under the non-black test of cleanContours.
    std::vector<quint8> done(size_t(w) * size_t(h), 0);
    auto open = [&](int x, int y) {
        return !done[size_t(y) * size_t(w) + size_t(x)] && fillable(rows[y] + 3 * x);
    };
    // A popped seed may already have been painted by another span, hence the open() test before it
    // is used.
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        if (!open(x, y)) continue;
        // Grows the seed's run left and right as far as open pixels go; for example, a seed at x =
        // 5 in a row open from 2 to 8 gives left 2 and right 8.
        int left = x;
        while (left > 0 && open(left - 1, y))
            --left;
        int right = x;
        while (right + 1 < w && open(right + 1, y))
            ++right;
        quint8* row = rows[y];
        for (int i = left; i <= right; ++i) {
            done[size_t(y) * size_t(w) + size_t(i)] = 1;
            row[3 * i] = 0;
            row[3 * i + 1] = 0;
            row[3 * i + 2] = 255;
        }
        // For the rows above and below, pushes one seed at the start of each open run under the
        // painted span. A row below span 2..8 that is open at 2..3 and 6..8 gets seeds at 2 and 6;
        // a run reaching past the span is extended from its own seed.
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h) continue;
            bool inRun = false;
            for (int i = left; i <= right; ++i) {
                const bool o = open(i, ny);
                if (o && !inRun) stack.emplace_back(i, ny);
                inRun = o;
            }
        }
    }
}

// The image's opacity map, or one rebuilt from its source drawing when its
// size disagrees with the colour bitmap's (so no pixel is read out of it).
OpacityMap opacityOf(const ImageLayer& im, const QImage& shape)
{
    if (im.opacity.width() == im.width() && im.opacity.height() == im.height()) return im.opacity;
    return ImageTransforms::opacityFromShape(shape, im.origin);
}

// The members of a merge, ascending.
std::vector<int> membersOf(const Drawing& d, LayerOperations::Merge kind)
{
    // Every branch keeps only indices 1..last, so image 0 is never a member. Group indices are
    // also sorted and their duplicates dropped, so each index appears once.
    std::vector<int> members;
    switch (kind) {
    case LayerOperations::Merge::All:
        for (int i = 1; i <= d.lastIndex(); ++i)
            members.push_back(i);
        break;
    case LayerOperations::Merge::Visible:
        for (int i = 1; i <= d.lastIndex(); ++i)
            if (d.image(i).visible) members.push_back(i);
        break;
    case LayerOperations::Merge::Group:
        for (int i : d.groupOfSelected())
            if (i >= 1 && i <= d.lastIndex()) members.push_back(i);
        std::sort(members.begin(), members.end());
        members.erase(std::unique(members.begin(), members.end()), members.end());
        break;
    }
    return members;
}

// Result of mergedImage: the composed colour bitmap, the composed source-drawing bitmap, their
// opacity map, and the box's top-left corner in drawing coordinates. failure stays 0 on success.
struct Merged {
    QImage colour;
    QImage shape;
    OpacityMap map;
    int x = 0;
    int y = 0;
    int failure = 0; // message number when the merged image cannot be made
};

// The merged image of the members: their bounding box, red and transparent,
// with every fully opaque pixel of the painted members carried over (colour
// and source drawing), higher members over lower ones.
Merged mergedImage(const Drawing& d, const std::vector<int>& members, bool onlyVisible)
{
    Merged m;
    // The box is accumulated in 64 bits so x + width cannot overflow. Example: members at (10, 20)
    // 100 x 50 and (-5, 0) 30 x 30 give left -5, top 0, right 110 and bottom 70, so a 115 x 70
    // image placed at (-5, 0).
    qint64 left = std::numeric_limits<qint64>::max(), top = left;
    qint64 right = std::numeric_limits<qint64>::min(), bottom = right;
    for (int i : members) {
        const ImageLayer& im = d.image(i);
        left = std::min<qint64>(left, im.x);
        top = std::min<qint64>(top, im.y);
        right = std::max<qint64>(right, qint64(im.x) + im.width());
        bottom = std::max<qint64>(bottom, qint64(im.y) + im.height());
    }
    // With no members the extremes stay at their starting limits; the empty test comes first and
    // reports the same failure as a box beyond the caps.
    if (members.empty() || !sizeAcceptable(right - left, bottom - top)) {
        m.failure = kMergeTooLarge;
        return m;
    }
    const int w = int(right - left);
    const int h = int(bottom - top);
    // Both bitmaps start red with a map of zeros, so every pixel no member covers ends up
    // transparent red.
    m.colour = newBitmap(w, h, 255, 0, 0);
    m.shape = newBitmap(w, h, 255, 0, 0);
    if (m.colour.isNull() || m.shape.isNull()) {
        m.failure = kMergeTooLarge;
        return m;
    }
    m.map = OpacityMap(h, w, 0);
    m.x = int(left);
    m.y = int(top);

    RowTable colourRows(m.colour);
    RowTable shapeRows(m.shape);
    // Hidden members have already widened the box above, but they are skipped here when
    // onlyVisible is set. Members are painted in ascending order, so a higher member's opaque
    // pixel overwrites a lower one's.
    for (int i : members) {
        const ImageLayer& im = d.image(i);
        if (onlyVisible && !im.visible) continue;
        const QImage colour = to24(im.colour);
        const QImage shape = ImageTransformer::loadShape(im); // the colour bitmap's size
        const OpacityMap map = opacityOf(im, shape);
        // Offsets of the member inside the box; never negative, since left and top are the minima.
        const int ox = int(im.x - left);
        const int oy = int(im.y - top);
        for (int r = 0; r < colour.height(); ++r) {
            const quint8* src = colour.constScanLine(r);
            const quint8* sv = shape.constScanLine(r);
            const quint8* op = map.row(r);
            // Shape and map are read with the colour bitmap's row and column counts, which is why
            // opacityOf rebuilds a map whose size differs.
            quint8* dst = colourRows[oy + r] + 3 * ox;
            quint8* dsv = shapeRows[oy + r] + 3 * ox;
            quint8* dmap = m.map.row(oy + r) + ox;
            for (int c = 0; c < colour.width(); ++c) {
                if (op[c] != OpacityMap::kOpaque) continue; // partly opaque pixels are dropped
                std::memcpy(dst + 3 * c, src + 3 * c, 3);
                std::memcpy(dsv + 3 * c, sv + 3 * c, 3);
                dmap[c] = OpacityMap::kOpaque;
            }
        }
    }
    return m;
}

} // namespace

// --- LayerStatus, Precheck, LayerSession ----------------------------------------

LayerStatus LayerStatus::ok(int index)
{
    // The default kind is Done, so ok only sets the index; its message stays 0 and show() displays
    // nothing.
    LayerStatus s;
    s.index = index;
    return s;
}

LayerStatus LayerStatus::unchanged()
{
    LayerStatus s;
    s.kind = Kind::Unchanged;
    return s;
}

LayerStatus LayerStatus::refused(int message, bool information, const QString& suffix)
{
    LayerStatus s;
    s.kind = Kind::Refused;
    s.message = message;
    s.information = information;
    // The suffix is appended as is, such as the path of a missing file. Refusals default to an
    // information box, while failures always show as errors.
    s.text = msg(message) + suffix;
    return s;
}

LayerStatus LayerStatus::failed(int message, const QString& suffix)
{
    LayerStatus s;
    s.kind = Kind::Failed;
    s.message = message;
    s.text = msg(message) + suffix;
    return s;
}

void LayerStatus::show(Prompter& prompter) const
{
    // Statuses from ok and unchanged carry message 0, so nothing is shown.
    if (message == 0) return;
    if (information)
        prompter.information(text);
    else
        prompter.error(text);
}

bool Precheck::askThrough(Prompter& prompter) const
{
    // Nothing stops silently and Refuse shows its message first. Run falls through to ask each
    // confirmation in order and stops at the first answer other than Yes; with an empty list it
    // returns true without asking anything.
    switch (verdict) {
    case Verdict::Nothing:
        return false;
    case Verdict::Refuse:
        prompter.information(msg(message));
        return false;
    case Verdict::Run:
        break;
    }
    for (const Confirmation& c : confirmations)
        if (prompter.ask(msg(c.message), Prompter::Kind::Confirmation, c.buttons) !=
            Prompter::Answer::Yes)
            return false;
    return true;
}

Precheck Precheck::run(std::vector<Confirmation> confirmations)
{
    Precheck p;
    p.confirmations = std::move(confirmations);
    return p;
}

Precheck Precheck::refuse(int message)
{
    Precheck p;
    p.verdict = Verdict::Refuse;
    p.message = message;
    return p;
}

Precheck Precheck::nothing()
{
    Precheck p;
    p.verdict = Verdict::Nothing;
    return p;
}

LayerSession& LayerSession::global()
{
    // Constructed on first use and shared by every caller for the rest of the run.
    static LayerSession session;
    return session;
}

// --- Helpers ---------------------------------------------------------------------

std::optional<int> LayerOperations::parseInteger(const QString& text)
{
    bool ok = false;
    // Base 10 only, after trimming the surrounding spaces. toInt reports failure both for text
    // that is not a number and for values outside int, so both give nullopt.
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return v;
}

QString LayerOperations::freeFileStem(const Drawing& d, const QString& folder, const QString& name,
                                      int except)
{
    // Example: folder "w/", base name "arm" and name "imag3" give "w/armimag3". If an image or
    // another open drawing holds "w/armimag3cl.bmp", the next try is "w/armimag3~1", then "~2",
    // and so on.
    const QString base = folder + d.baseName() + name;
    auto taken = [&](const QString& stem) {
        for (const char* suffix : {"cl.bmp", "sv.bmp", "at.bmp"}) {
            // Paths are compared after cleanPath, so redundant separators or "." segments do not
            // hide a clash.
            const QString path = QDir::cleanPath(stem + QLatin1String(suffix));
            if (OpenDrawings::global().holdsImageFile(path, &d)) return true;
            for (int i = 0; i <= d.lastIndex(); ++i) {
                // The image at index except is ignored, so its own files do not count as taken.
                if (i == except) continue;
                const ImageLayer& im = d.image(i);
                for (const QString* f : {&im.colourFile, &im.svFile, &im.atFile})
                    if (!f->isEmpty() && QDir::cleanPath(*f) == path) return true;
            }
        }
        return false;
    };
    QString stem = base;
    for (int n = 1; taken(stem); ++n)
        stem = base + QStringLiteral("~%1").arg(n);
    return stem;
}

QString LayerOperations::automaticName(const Drawing& d, int* counter)
{
    // Starts one past the stored counter and counts up while the name is taken: counter 4 with
    // "imag5" in use gives "imag6" and counter 6. The drawing itself is not changed here.
    int n = d.namingCounter() + 1;
    QString name = QStringLiteral("imag%1").arg(n);
    while (!d.nameIsFree(name))
        name = QStringLiteral("imag%1").arg(++n);
    if (counter) *counter = n;
    return name;
}

// --- Adding images -------------------------------------------------------------------

namespace {

LayerStatus addFilled(Drawing& d, QSize size, bool opaque, int step)
{
    // The size is checked before any allocation. A refused size, a null bitmap and a failed
    // insertion (negative index) all report the same creation failure.
    DrawingChange change(d, step);
    if (!sizeAcceptable(size.width(), size.height())) return LayerStatus::failed(kCannotCreate);
    const QImage bmp = opaque ? newBitmap(size.width(), size.height())
                              : newBitmap(size.width(), size.height(), 255, 0, 0);
    if (bmp.isNull()) return LayerStatus::failed(kCannotCreate);
    const int index = ImageInsertion::add(d, bmp, {}, kIn, ImageInsertion::Variant::WorkingFolder);
    if (index < 0) return LayerStatus::failed(kCannotCreate);
    // The whole map is set after insertion: fully opaque for an opaque image, 0 everywhere for a
    // transparent one.
    change->image(index).opacity.fill(opaque ? OpacityMap::kOpaque : 0);
    return LayerStatus::ok(index);
}

} // namespace

LayerStatus LayerOperations::addPlainField(Drawing& d)
{
    // W x H is the drawing's own size.
    return addFilled(d, {d.width(), d.height()}, true, tag(37));
}

LayerStatus LayerOperations::addTransparentImage(Drawing& d)
{
    return addFilled(d, {d.width(), d.height()}, false, tag(38));
}

LayerStatus LayerOperations::addNewImage(Drawing& d, QSize size, NewImageType type)
{
    return addFilled(d, size, type == NewImageType::Opaque, tag(769));
}

LayerStatus LayerOperations::insertImageFromFile(Drawing& d, const QString& path,
                                                 const QImage& given)
{
    DrawingChange change(d, tag(46));
    const QFileInfo info(path);
    // The path is checked first so that a missing file reports its path. A picture the caller has
    // already read is used instead of reading the file again.
    if (!info.isFile()) return LayerStatus::failed(kFileMissing, path);
    const QImage picture = given.isNull() ? Pictures::load(path) : given;
    if (picture.isNull()) return LayerStatus::failed(kUnreadable);

    // The file name without its extension ("x.png" gives "x"); the literal
    // rule drops 4 characters, and a longer extension (".jpeg") would leave
    // its dot behind.
    QString name = info.fileName();
    // A file name of four characters or fewer leaves an empty name.
    name = name.size() > 4 ? name.chopped(4) : QString();
    if (name.endsWith(QLatin1Char('.'))) name.chop(1);
    // A name that isSafeForFiles refuses is replaced by an empty one, which leaves the naming to
    // ImageInsertion::add; an accepted name is made unique by the drawing.
    name = ImageNames::isSafeForFiles(name) ? d.uniqueName(name) : QString();

    // The image's files go to the temporary folder under the drawing's base
    // name; the drawing keeps its own working folder, so two drawings that
    // import files of the same name never share or remove each other's files.
    const int index =
        ImageInsertion::add(d, picture, name, kEx, ImageInsertion::Variant::TemporaryFolder);
    if (index < 0) return LayerStatus::failed(kUnreadable);
    return LayerStatus::ok(index);
}

LayerStatus LayerOperations::insertLibraryElement(Drawing& d, const QImage& bitmap,
                                                  const QString& name, ImageInsertion::Mode mode)
{
    DrawingChange change(d, kStepAddImage);
    // A zero-width bitmap is refused like a null one.
    if (bitmap.isNull() || bitmap.width() == 0) return LayerStatus::failed(kUnreadable);
    if (!ImageNames::isSafeForFiles(name)) {
        // The message number stays, but the text is replaced by the refusal that ImageNames gives
        // for this particular name.
        LayerStatus s = LayerStatus::failed(tag(2050));
        s.text = ImageNames::refusal(name);
        return s;
    }
    // In shield mode image 0 is replaced: its present name is free to take.
    const bool replacing = mode == ImageInsertion::Mode::Shield && !d.images().empty();
    auto free = [&](const QString& candidate) {
        // When replacing, the scan starts at 1, so image 0's name does not clash. For example,
        // "Lion" held by image 2 becomes "Lion (1)", then "Lion (2)" if that is taken too.
        for (int i = replacing ? 1 : 0; i <= d.lastIndex(); ++i)
            if (d.image(i).name == candidate) return false;
        return true;
    };
    QString unique = name;
    for (int n = 1; !free(unique); ++n)
        unique = name + QStringLiteral(" (%1)").arg(n);

    const int index =
        ImageInsertion::add(d, bitmap, unique, kIn, ImageInsertion::Variant::WorkingFolder, mode);
    if (index < 0) return LayerStatus::failed(kUnreadable);
    return LayerStatus::ok(index);
}

LayerStatus LayerOperations::insertExternalBitmap(Drawing& d, const QImage& bitmap)
{
    DrawingChange change(d, tag(22));
    // A null bitmap is no error: nothing changes and nothing is shown.
    if (bitmap.isNull()) return LayerStatus::unchanged();
    const QImage colour = to24(bitmap);
    if (colour.isNull()) return LayerStatus::failed(kUnreadable);
    const int index =
        ImageInsertion::add(d, colour, {}, kEx, ImageInsertion::Variant::TemporaryFolder);
    if (index < 0) return LayerStatus::failed(kUnreadable);
    return LayerStatus::ok(index);
}

// --- Loading an écu --------------------------------------------------------------------

QSize LayerOperations::shieldInsertSize(QSize preview, int position)
{
    // Example: a 210 x 110 preview at position 10 gives (200 x 10 / 20) x (100 x 10 / 20) = 100 x
    // 50. Position 20 keeps the whole inner size; position 0 gives 0 x 0, which loadShield
    // refuses.
    const qint64 w = preview.width() - 2 * kShieldBorder;
    const qint64 h = preview.height() - 2 * kShieldBorder;
    return {clampToInt(truncDiv(w * position, kShieldPercentMax)),
            clampToInt(truncDiv(h * position, kShieldPercentMax))};
}

void LayerOperations::cleanContours(QImage& picture)
{
    // Converted first, since the floods and the comparison read 3 bytes a pixel. A picture under 2
    // x 2 has no pixel (1, 1) and is left as converted.
    picture = to24(picture);
    if (picture.width() < 2 || picture.height() < 2) return;
    QImage surface = picture.copy();
    // The copy's flood crosses only white and stops at the blurred fringe; the picture's flood
    // crosses every non-black pixel, fringe included, and stops at the black outline.
    floodRed(surface, 1, 1, isWhite);
    floodRed(picture, 1, 1, [](const quint8* p) { return !isBlack(p); });
    for (int y = 0; y < picture.height(); ++y) {
        quint8* p = picture.scanLine(y);
        const quint8* q = surface.constScanLine(y);
        // Pixels painted red in the picture but left as they were in the copy, that is the
        // non-white pixels reached before the outline, differ and become black. Pixels painted in
        // both, or in neither, keep their value.
        for (int x = 0; x < picture.width(); ++x, p += 3, q += 3)
            if (std::memcmp(p, q, 3) != 0) p[0] = p[1] = p[2] = 0;
    }
}

LayerStatus LayerOperations::loadShield(Drawing& d, const QString& ptgPath, int position,
                                        bool clean)
{
    DrawingChange change(d, tag(36));
    const QFileInfo info(ptgPath);
    // Checks run in this order: the file, a readable archive listing, any member ending in
    // "ap.bmp" (else the no-preview message), then the position and a file name long enough to
    // drop 4 characters.
    if (!info.isFile()) return LayerStatus::failed(kFileMissing, ptgPath);
    ZipArchive zip(ptgPath);
    const auto entries = zip.entries();
    if (!entries) return LayerStatus::failed(kCannotLoad);
    const bool hasPreview = std::any_of(entries->begin(), entries->end(), [](const ZipEntry& e) {
        return !e.isDir &&
               ZipArchive::bareName(e.name).endsWith(QLatin1String("ap.bmp"), Qt::CaseInsensitive);
    });
    if (!hasPreview) return LayerStatus::failed(kNoPreview);
    if (position < 0 || position > kShieldPercentMax || info.fileName().size() <= 4)
        return LayerStatus::failed(kCannotLoad);

    // The preview is only looked at: it is read in memory, never extracted.
    // Its member carries the name the file was saved under, which a renamed
    // file no longer has.
    const QString base = info.fileName().chopped(4);
    // The member base stored in the archive is preferred; the file name without its last 4
    // characters is the fallback. The bare member name is matched without regard to case.
    const auto stored = PtgFormat::memberBase(*entries, Drawing::baseNameOf(ptgPath));
    const QString wanted = (stored ? *stored : base) + QStringLiteral("ap.bmp");
    QString member;
    // Each matching member's size is checked before anything is read. When several members match,
    // the last one listed is used.
    for (const ZipEntry& e : *entries)
        if (!e.isDir && ZipArchive::bareName(e.name).compare(wanted, Qt::CaseInsensitive) == 0) {
            if (e.size > kMaxPreviewBytes) return LayerStatus::failed(kCannotLoad);
            member = e.name;
        }
    if (member.isEmpty()) return LayerStatus::failed(kNoPreview);
    const std::optional<QByteArray> bytes = zip.read(member);
    if (!bytes) return LayerStatus::failed(kCannotLoad);
    const QImage preview = to24(Pictures::loadFromData(*bytes));
    if (preview.isNull()) return LayerStatus::failed(kCannotLoad);

    const QSize size = shieldInsertSize(preview.size(), position);
    if (!sizeAcceptable(size.width(), size.height())) return LayerStatus::failed(kCannotLoad);
    // The border is cut from every side before scaling, and the inner picture is stretched to
    // exactly the computed size, ignoring its aspect ratio.
    const QImage inner =
        preview.copy(kShieldBorder, kShieldBorder, preview.width() - 2 * kShieldBorder,
                     preview.height() - 2 * kShieldBorder);
    QImage scaled = to24(inner.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The scaled picture must come out at exactly the computed size; anything else is a load
    // failure.
    if (scaled.isNull() || scaled.size() != size) return LayerStatus::failed(kCannotLoad);
    if (clean) cleanContours(scaled);

    if (d.tempFolder.isEmpty() || !QDir().mkpath(d.tempFolder))
        return LayerStatus::failed(kCannotLoad);
    // For example, "lion.ptg" gives temporary folder + "coplionap.bmp".
    const QString file = d.tempFolder + QStringLiteral("cop") + base + QStringLiteral("ap.bmp");
    // The change is told of the file before it is written over.
    change.aboutToWrite(file);
    if (!Pictures::writeBmp(scaled, file)) return LayerStatus::failed(kCannotLoad);
    // The written file then goes through the ordinary file insertion, so the image is named after
    // that file and its files go to the temporary folder. Any failure there is reported as a load
    // failure.
    LayerStatus s = insertImageFromFile(d, file);
    if (!s.done()) return LayerStatus::failed(kCannotLoad);
    // The picture comes in as an outside picture, fully opaque. When cleaned,
    // its outside, painted red by the cleaning, is then made transparent as
    // the red key of outside pictures is everywhere else, so the shield does
    // not show on a red square. Uncleaned, it stays opaque: its pure-red
    // pixels are the écu's own colours, not a key.
    if (clean) {
        ImageLayer& im = change->image(s.index);
        im.opacity = ImageTransforms::opacityFromShape(im.colour, im.origin);
    }
    return s;
}

// --- Delete, move ------------------------------------------------------------------------

Precheck LayerOperations::deletePrecheck(const Drawing& d)
{
    // An empty stack gives nothing, and image 0 can never be deleted; anything else asks one
    // confirmation.
    if (d.images().empty()) return Precheck::nothing();
    if (d.selected() == 0) return Precheck::refuse(d.isShield() ? tag(174) : tag(264));
    return Precheck::run({{tag(263)}});
}

LayerStatus LayerOperations::deleteSelected(Drawing& d)
{
    DrawingChange change(d, tag(48));
    // The precheck is re-run so that a direct call still never deletes image 0. Its confirmations
    // are not asked here; asking them is the caller's part.
    const Precheck p = deletePrecheck(d);
    if (p.verdict == Precheck::Verdict::Refuse) return LayerStatus::refused(p.message);
    if (!p.mayRun()) return LayerStatus::unchanged();
    d.removeSelected();
    // The reported index is the selection the drawing chose after the removal.
    return LayerStatus::ok(d.selected());
}

namespace {

LayerStatus moveBy(Drawing& d, int step)
{
    if (d.images().empty()) return LayerStatus::unchanged();
    // A grouped image cannot move on its own.
    if (!d.isSingle()) return LayerStatus::refused(tag(596));
    const int s = d.selected();
    // Image 0 stays at the bottom: nothing goes below it, it goes nowhere.
    const bool possible = step > 0 ? (s > 0 && s < d.lastIndex()) : s > 1;
    if (!possible) return LayerStatus::unchanged();
    d.exchangeWithSelected(s + step);
    return LayerStatus::ok(d.selected());
}

} // namespace

LayerStatus LayerOperations::moveUp(Drawing& d)
{
    DrawingChange change(d, tag(49));
    return moveBy(d, 1);
}

LayerStatus LayerOperations::moveDown(Drawing& d)
{
    DrawingChange change(d, tag(50));
    return moveBy(d, -1);
}

// --- Merges ------------------------------------------------------------------------------

Precheck LayerOperations::mergePrecheck(const Drawing& d, Merge kind)
{
    using C = Precheck::Confirmation;
    const int last = d.lastIndex();
    switch (kind) {
    case Merge::All: {
        if (last < (d.isShield() ? 2 : 1)) return Precheck::nothing();
        if (d.selected() == 0) return Precheck::refuse(tag(800));
        std::vector<C> questions{{tag(165)}};
        bool hidden = false;
        for (int i = 1; i <= last; ++i)
            hidden = hidden || !d.image(i).visible;
        if (hidden) questions.push_back({tag(359), Prompter::Buttons::YesCancel});
        return Precheck::run(std::move(questions));
    }
    case Merge::Visible: {
        // The refusal for too few images comes before the visible count, so a stack with enough
        // images but fewer than two visible shows nothing.
        if (last < 2) return Precheck::refuse(tag(310));
        if (membersOf(d, kind).size() < 2) return Precheck::nothing();
        if (d.selected() == 0) return Precheck::refuse(tag(800));
        return Precheck::run({{tag(154)}});
    }
    case Merge::Group:
        // An empty stack shows nothing. A group that keeps fewer than two members after clipping
        // to 1..last is refused.
        if (d.images().empty()) return Precheck::nothing();
        if (d.selected() == 0) return Precheck::refuse(tag(800));
        if (membersOf(d, kind).size() < 2) return Precheck::refuse(tag(627));
        return Precheck::run({{tag(599)}});
    }
    return Precheck::nothing();
}

LayerStatus LayerOperations::merge(Drawing& d, Merge kind)
{
    // The precheck runs before the change is opened, so a refused or empty merge opens no change.
    // The confirmations must already have been asked by the caller.
    const Precheck p = mergePrecheck(d, kind);
    if (p.verdict == Precheck::Verdict::Refuse) return LayerStatus::refused(p.message);
    if (!p.mayRun()) return LayerStatus::unchanged();

    DrawingChange change(d, kind == Merge::All       ? tag(39)
                            : kind == Merge::Visible ? tag(40)
                                                     : tag(603));
    const std::vector<int> members = membersOf(d, kind);
    // Group paints all its members, hidden or not. All and Visible paint only the visible ones,
    // though hidden members of All still widen the box.
    const Merged m = mergedImage(d, members, kind != Merge::Group);
    if (m.failure) return LayerStatus::failed(m.failure);

    // Name and files first: a failure leaves the stack as it was. The name
    // is made unique and the files never take those of another image (an
    // image renamed since keeps its old file names).
    int counter = 0;
    ImageLayer merged;
    merged.name = automaticName(d, &counter);
    merged.origin = kIn;
    // The working folder must exist before the files are written; an empty folder name is a
    // creation failure.
    if (d.workingFolder.isEmpty() || !QDir().mkpath(d.workingFolder))
        return LayerStatus::failed(kCannotCreate);
    // The stem is chosen against every image, including the members about to leave, so the new
    // files never write over theirs while they are still on the stack.
    const QString stem = freeFileStem(d, d.workingFolder, merged.name);
    merged.setFiles(stem);
    for (const QString& path : {merged.colourFile, merged.atFile, merged.svFile})
        change.aboutToWrite(path);
    // The colour bitmap is written twice, as the colour file and the at file, and the
    // source-drawing bitmap as the sv file. Any failed write returns before the stack is touched.
    if (!Pictures::writeBmp(m.colour, merged.colourFile) ||
        !Pictures::writeBmp(m.colour, merged.atFile) || !Pictures::writeBmp(m.shape, merged.svFile))
        return LayerStatus::failed(kCannotCreate);
    merged.colour = m.colour;
    merged.opacity = m.map;
    merged.x = m.x;
    merged.y = m.y;
    merged.visible = true;

    switch (kind) {
    case Merge::Group:
        d.removeSet(members);
        break;
    case Merge::Visible:
        // Visible members are removed from the top down through the selection, so each removal
        // leaves the lower indices still to be visited unchanged.
        for (int i = d.lastIndex(); i >= 1; --i) {
            if (!d.image(i).visible) continue;
            change->selected = i;
            d.removeSelected();
        }
        break;
    case Merge::All:
        // All keeps only image 0.
        change->images.resize(1);
        break;
    }

    // The merged image is appended after the removals, so its index is one past the remaining
    // last, and its links are reset to that index. The counter used by automaticName is stored
    // only now that the merge has succeeded.
    const int index = d.lastIndex() + 1;
    merged.resetLinks(index);
    change->images.push_back(std::move(merged));
    change->namingCounter = counter;
    d.select(index);
    return LayerStatus::ok(index);
}

QString LayerOperations::tracingFile(const Drawing& d)
{
    return d.tempFolder + QStringLiteral("ajoutvtg.bmp");
}

LayerStatus LayerOperations::mergeForTracing(const Drawing& d, Merge kind)
{
    // Uses the same members and painting as merge, but only the source-drawing bitmap is written,
    // always to the same temporary path. The drawing is only read.
    const std::vector<int> members = membersOf(d, kind);
    if (members.empty()) return LayerStatus::unchanged();
    const Merged m = mergedImage(d, members, kind != Merge::Group);
    if (m.failure) return LayerStatus::failed(m.failure);
    if (d.tempFolder.isEmpty() || !QDir().mkpath(d.tempFolder) ||
        !Pictures::writeBmp(m.shape, tracingFile(d)))
        return LayerStatus::failed(kCannotCreate);
    // The path is returned in text for the caller to hand on.
    LayerStatus s = LayerStatus::ok();
    s.text = tracingFile(d);
    return s;
}

// --- Arms copy -----------------------------------------------------------------------------

QImage LayerOperations::armsCopy(Drawing& d, const DisplayOptions& options, QSize& copySize,
                                 LayerStatus* status, Compositor* compositor)
{
    auto report = [&](LayerStatus s) {
        if (status) *status = std::move(s);
        return QImage();
    };
    // Only a size that is zero on both sides is replaced; 0 x 10 stays and is reported as
    // Unchanged below.
    if (copySize.width() == 0 && copySize.height() == 0) copySize = {d.width(), d.height()};
    const int w = copySize.width();
    const int h = copySize.height();
    if (w < 1 || h < 1) return report(LayerStatus::unchanged());
    if (!sizeAcceptable(w, h))
        return report(LayerStatus::failed(kCopyTooLarge, QStringLiteral("%1 x %2").arg(w).arg(h)));

    // A compositor given by the caller is reused; otherwise a local one composes the preview for
    // this call only.
    Compositor local;
    Compositor& c = compositor ? *compositor : local;
    c.composeFullPreview(d, options, options.generalFilterOn, options.filters3D);
    // A preview already at the copy size is copied as it is; otherwise it is stretched, ignoring
    // its aspect ratio.
    QImage copy =
        d.fullPreview.size() == copySize
            ? d.fullPreview.copy()
            : d.fullPreview.scaled(copySize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    copy = to24(copy);
    // A null or wrongly sized result after conversion is reported as too large, with the requested
    // size appended as "w x h".
    if (copy.isNull() || copy.size() != copySize)
        return report(LayerStatus::failed(kCopyTooLarge, QStringLiteral("%1 x %2").arg(w).arg(h)));
    if (status) *status = LayerStatus::ok();
    return copy;
}

QSize LayerOperations::copySizeForPercentage(QSize current, int percentage)
{
    // Example: 50 % of 801 x 600 gives 400 x 300. The product is taken in 64 bits before dividing,
    // so it cannot overflow.
    return {clampToInt(truncDiv(qint64(percentage) * current.width(), 100)),
            clampToInt(truncDiv(qint64(percentage) * current.height(), 100))};
}

int LayerOperations::copyHeightForWidth(int width, QSize current)
{
    if (current.width() <= 0) return 0;
    // Example: width 400 with a current size of 800 x 600 gives 400 x 600 / 800 = 300, plus 1, so
    // 301. A current width of 0 or less gives 0 and no division.
    return clampToInt(truncDiv(qint64(width) * current.height(), current.width()) + 1);
}

int LayerOperations::copyWidthForHeight(int height, QSize current)
{
    if (current.height() <= 0) return 0;
    return clampToInt(truncDiv(qint64(height) * current.width(), current.height()) + 1);
}

LayerOperations::CopySizeEntry LayerOperations::copySizeForPercentageText(const QString& text,
                                                                          QSize current)
{
    const std::optional<int> p = parseInteger(text);
    // A percentage that is not a number keeps the current size at 100 % and carries the message.
    if (!p) return {current, 100, tag(161)};
    return {copySizeForPercentage(current, *p), *p, 0};
}

std::optional<LayerOperations::CopySizeEntry> LayerOperations::acceptCopySize(const QString& width,
                                                                              const QString& height)
{
    // Emptiness is tested on the trimmed text first, so blank edits leave the window open; only
    // after that does text that is not a number give the error and a 0 x 0 size.
    if (width.trimmed().isEmpty() || height.trimmed().isEmpty()) return std::nullopt;
    const std::optional<int> w = parseInteger(width);
    const std::optional<int> h = parseInteger(height);
    if (!w || !h) return CopySizeEntry{{0, 0}, 100, tag(488)};
    return CopySizeEntry{{*w, *h}, 100, 0};
}

} // namespace qiro
