/*
 * Implements three things: the program-wide single-image clipboard, a group clipboard that replays
 * it once per copied index, and the cut, group-delete and platform-clipboard helpers. Copy loads
 * an image's bitmaps and opacity into a ClipboardImage. Paste writes four files under a free stem
 * in the working folder, then appends a new layer inside a DrawingChange. The group clipboard
 * keeps its source drawing only together with its registration among the open drawings, and checks
 * that registration again at paste time. Results come back as LayerStatus and Precheck values
 * carrying message numbers.
 */
#include "Clipboards.h"

#include "DrawingChange.h"
#include "ImageNames.h"
#include "ImageTransformer.h"
#include "ImageTransforms.h"
#include "OpenDrawings.h"
#include "PtgFormat.h"

#include "LanguageTable.h"
#include "Pictures.h"
#include "SafeFile.h"

#include <QDir>
#include <QFile>

namespace qiro {

namespace {

constexpr int kCannotCreate = tag(156);
constexpr int kSourceClosed = tag(2152);

// An empty byte array counts as a failed write, so an opacity map that encodes to nothing stops
// the paste like any file not written.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    return !bytes.isEmpty() &&
           SafeFile::write(path, bytes, nullptr, SafeFile::Sync::No, SafeFile::Links::Replace);
}

} // namespace

// --- Internal clipboard ------------------------------------------------------------

LayerStatus InternalClipboard::copy(const Drawing& d, int index)
{
    // Index 0 and indices past the last image leave the clipboard's content as it was.
    if (index <= 0 || index > d.lastIndex()) return LayerStatus::unchanged();
    const ImageLayer& im = d.image(index);
    ClipboardImage c;
    c.name = im.name;
    c.origin = im.origin;
    c.colourFile = im.colourFile;
    c.svFile = im.svFile;
    c.atFile = im.atFile;
    c.x = im.x;
    c.y = im.y;
    c.colour = to24(im.colour);
    // A colour bitmap that converts to null abandons the copy before content_ is touched, so the
    // previous content survives.
    if (c.colour.isNull()) return LayerStatus::unchanged();
    c.shape = ImageTransformer::loadShape(im);
    c.colourCopy = ImageTransformer::loadColourCopy(im);
    // The image's own opacity map is kept only when it matches the 24-bit colour's size; otherwise
    // it is rebuilt from the shape and origin. For example, a 40x30 colour with an empty map gets
    // a rebuilt one.
    c.opacity = im.opacity.width() == c.colour.width() && im.opacity.height() == c.colour.height()
                    ? im.opacity
                    : ImageTransforms::opacityFromShape(c.shape, c.origin);
    content_ = std::move(c);
    return LayerStatus::ok(index);
}

LayerStatus InternalClipboard::paste(Drawing& d) const
{
    if (!content_) return LayerStatus::unchanged();
    const ClipboardImage& c = *content_;

    const QString name = d.uniqueName(c.name + QStringLiteral(" copie"));
    // A name the file layer would refuse gives failed status 2050, with the refusal text, before
    // any folder or file is touched.
    if (!ImageNames::isSafeForFiles(name)) {
        LayerStatus s = LayerStatus::failed(tag(2050));
        s.text = ImageNames::refusal(name);
        return s;
    }
    // An empty working folder, or one that cannot be created, fails with 156 before anything is
    // written.
    if (d.workingFolder.isEmpty() || !QDir().mkpath(d.workingFolder))
        return LayerStatus::failed(kCannotCreate);

    ImageLayer im;
    im.name = name;
    im.origin = c.origin;
    // The colour, shape and colour-copy paths all derive from this stem, and the opacity file is
    // the stem plus "T.bmp".
    const QString stem = LayerOperations::freeFileStem(d, d.workingFolder, name);
    im.setFiles(stem);
    // Every file is written before the stack changes.
    DrawingChange change(d, tag(19));
    // Each of the four file names is announced to the change before any of them is written.
    for (const char* suffix : {"cl.bmp", "sv.bmp", "at.bmp", "T.bmp"})
        change.aboutToWrite(stem + QLatin1String(suffix));
    // The writes short-circuit, so the first failure skips the rest and returns 156 before the
    // image is pushed: the stack is not changed.
    if (!Pictures::writeBmp(c.colour, im.colourFile) || !Pictures::writeBmp(c.shape, im.svFile) ||
        !Pictures::writeBmp(c.colourCopy, im.atFile) ||
        !writeBytes(stem + QStringLiteral("T.bmp"), PtgFormat::encodeOpacity(c.opacity)))
        return LayerStatus::failed(kCannotCreate);
    im.colour = c.colour;
    im.opacity = c.opacity;
    im.x = c.x;
    im.y = c.y;
    im.visible = true;

    // The copy is appended one past the last index, its links are reset for that index, the naming
    // counter is advanced, and it becomes the selection.
    const int index = d.lastIndex() + 1;
    im.resetLinks(index);
    change->images.push_back(std::move(im));
    ++change->namingCounter;
    d.select(index);
    return LayerStatus::ok(index);
}

InternalClipboard& InternalClipboard::global()
{
    static InternalClipboard clipboard;
    return clipboard;
}

// --- Group clipboard ------------------------------------------------------------------

void GroupClipboard::clear()
{
    source_ = nullptr;
    registration_ = 0;
    indices_.clear();
}

const Drawing* GroupClipboard::source() const
{
    // A registration of 0 means nothing is held. The pointer is returned only while the open
    // drawings still report the same registration for it; any other answer, including 0, yields
    // null.
    if (!source_ || registration_ == 0) return nullptr;
    return OpenDrawings::global().registration(source_) == registration_ ? source_ : nullptr;
}

LayerStatus GroupClipboard::copy(const Drawing& source)
{
    // An empty drawing or a selected image 0 keeps the previously copied group.
    if (source.images().empty() || source.selected() == 0) return LayerStatus::unchanged();
    const quint64 registration = OpenDrawings::global().registration(&source);
    // A drawing that is not among the open drawings has registration 0 and is refused, leaving the
    // clipboard as it was.
    if (registration == 0) return LayerStatus::refused(kSourceClosed, false);
    source_ = &source;
    registration_ = registration;
    indices_ = source.groupOfSelected();
    return LayerStatus::ok(source.selected());
}

LayerStatus GroupClipboard::paste(Drawing& target, InternalClipboard& via)
{
    if (isEmpty()) return LayerStatus::unchanged();
    // The source is checked again at paste time, because it may have closed since the copy.
    const Drawing* from = source();
    if (!from) {
        clear();
        return LayerStatus::refused(kSourceClosed, false);
    }
    // The selection is remembered because each inner paste selects the image it appends.
    const int before = target.selected();
    DrawingChange change(target, tag(595));
    int pasted = 0;
    // All the pastes run inside this one change. `via` is overwritten on every step, so afterwards
    // it holds the last image copied.
    for (int index : indices_) {
        // An index the source no longer holds (images deleted since the
        // copy) is skipped.
        if (!via.copy(*from, index).done()) continue;
        const LayerStatus s = via.paste(target);
        // A failed paste returns its status at once; images pasted before it stay in the target.
        if (!s.done()) return s;
        ++pasted;
    }
    if (pasted == 0) return LayerStatus::unchanged();
    // Pastes only append, so the earlier index still names the same image. For example, with 2
    // selected and three images pasted at 5, 6 and 7, the selection goes back to 2 and that image
    // is made visible.
    if (before >= 0 && before <= target.lastIndex()) {
        target.select(before);
        target.setVisible(before, true);
    }
    return LayerStatus::ok(target.selected());
}

GroupClipboard& GroupClipboard::global()
{
    static GroupClipboard clipboard;
    return clipboard;
}

// --- Cut, group delete, platform clipboard ------------------------------------------------

Precheck Clipboards::cutPrecheck(const Drawing& d)
{
    if (d.images().empty()) return Precheck::nothing();
    // With image 0 selected, the cut is refused with 174 for shield drawings and 264 otherwise;
    // any other selection asks for confirmation 604.
    if (d.selected() == 0) return Precheck::refuse(d.isShield() ? tag(174) : tag(264));
    return Precheck::run({{tag(604)}});
}

LayerStatus Clipboards::cutSelected(Drawing& d, InternalClipboard& clipboard)
{
    const Precheck p = cutPrecheck(d);
    if (p.verdict == Precheck::Verdict::Refuse) return LayerStatus::refused(p.message);
    if (!p.mayRun()) return LayerStatus::unchanged();
    DrawingChange change(d, tag(17));
    // A copy that fails (for example, a null colour bitmap) stops the cut before removal, so the
    // image is not lost.
    if (!clipboard.copySelected(d).done()) return LayerStatus::unchanged();
    d.removeSelected();
    return LayerStatus::ok(d.selected());
}

Precheck Clipboards::groupDeletePrecheck(const Drawing& d)
{
    if (d.images().empty() || d.selected() == 0) return Precheck::nothing();
    return Precheck::run({{tag(597)}});
}

LayerStatus Clipboards::deleteGroup(Drawing& d)
{
    if (!groupDeletePrecheck(d).mayRun()) return LayerStatus::unchanged();
    DrawingChange change(d, tag(593));
    std::vector<int> group = d.groupOfSelected();
    // Sorting and removing duplicates gives removeSet ascending distinct indices; for example, {5,
    // 2, 5, 3} becomes {2, 3, 5}.
    std::sort(group.begin(), group.end());
    group.erase(std::unique(group.begin(), group.end()), group.end());
    d.removeSet(group);
    return LayerStatus::ok(d.selected());
}

QImage Clipboards::externalCopyBitmap(const Drawing& d)
{
    if (d.images().empty() || d.selected() == 0) return {};
    // Image 0 selected gives a null image, as does an empty drawing.
    return to24(d.image(d.selected()).colour);
}

QImage Clipboards::externalCutBitmap(const Drawing& d)
{
    if (d.images().empty()) return {};
    // Unlike the copy, this does not test for image 0 and returns whichever image is selected.
    return to24(d.image(d.selected()).colour);
}

LayerStatus Clipboards::externalPaste(Drawing& d, const QImage& bitmap)
{
    return LayerOperations::insertExternalBitmap(d, bitmap);
}

} // namespace qiro
