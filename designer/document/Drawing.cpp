/*
 * Implements the drawing model: helpers of an image layer (file names, association lists,
 * comparison), equality of whole contents, allocation of the composite buffers, names and the
 * working folder, and the operations on the stack. Each operation opens a DrawingChange and edits
 * the content through it. An operation called inside another one, as dissociate inside associate,
 * opens a change that is not the outermost, so its edits join the enclosing step. A change whose
 * content compares equal to the state before (sameAs) and that wrote no file is not recorded.
 */
#include "Drawing.h"

#include "document/DrawingChange.h"
#include "document/DrawingHistory.h"
#include "shell/Paths.h"

#include <QUndoStack>

#include <QFileInfo>
#include <algorithm>

namespace qiro {

namespace {

// Every slot of every list of images from..last: f(entry) gives the new entry.
template <typename F> void renumberLists(ImageStack& images, size_t from, F f)
{
    // Slot 0 is renumbered too, so a record that moves to a new index keeps naming itself there.
    for (size_t i = from; i < images.size(); ++i)
        for (int& entry : images[i].links)
            entry = f(entry);
}

} // namespace

void ImageLayer::setFiles(const QString& stem)
{
    // The three bitmap files of an image share one stem and differ only in their suffix.
    colourFile = stem + QStringLiteral("cl.bmp");
    svFile = stem + QStringLiteral("sv.bmp");
    atFile = stem + QStringLiteral("at.bmp");
}

void ImageLayer::resetLinks(int ownIndex)
{
    // Every slot becomes free except slot 0, which names the image itself.
    links.fill(-1);
    links[0] = ownIndex;
}

int ImageLayer::linkCount() const
{
    // Slot 0 is counted, so an image with no partner has a count of 1.
    return int(std::count_if(links.begin(), links.end(), [](int v) { return v != -1; }));
}

bool ImageLayer::sameAs(const ImageLayer& o) const
{
    // Bitmaps are compared by their Qt cache key, so they match only when they share the same
    // image data, not merely equal pixels; this keeps the check cheap for the change that decides
    // whether to record a step.
    return colour.cacheKey() == o.colour.cacheKey() &&
           scratchA.cacheKey() == o.scratchA.cacheKey() &&
           scratchB.cacheKey() == o.scratchB.cacheKey() && name == o.name && origin == o.origin &&
           colourFile == o.colourFile && svFile == o.svFile && atFile == o.atFile && x == o.x &&
           y == o.y && selected == o.selected && visible == o.visible &&
           opacity.identity() == o.opacity.identity() && opacity.width() == o.opacity.width() &&
           opacity.height() == o.opacity.height() && links == o.links;
}

namespace {
bool sameGuides(const GuideLineList& a, const GuideLineList& b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const GuideLine& x, const GuideLine& y) {
            return x.name == y.name && x.position == y.position && x.vertical == y.vertical;
        });
}
} // namespace

bool DrawingContent::sameAs(const DrawingContent& o) const
{
    // Each field that can differ after an operation is compared; the filter results are a fixed
    // array of five, so the three-iterator form of std::equal covers all of them.
    return width == o.width && height == o.height &&
           std::equal(images.begin(), images.end(), o.images.begin(), o.images.end(),
                      [](const ImageLayer& a, const ImageLayer& b) { return a.sameAs(b); }) &&
           selected == o.selected && namingCounter == o.namingCounter && blazon == o.blazon &&
           lightStrength == o.lightStrength && textureIndex == o.textureIndex &&
           textureIntensity == o.textureIntensity && generalFilterNumber == o.generalFilterNumber &&
           generalFilterApplication == o.generalFilterApplication &&
           shadowIntensity == o.shadowIntensity && shadowDistance == o.shadowDistance &&
           haloIntensity == o.haloIntensity && haloWidth == o.haloWidth &&
           firstLightField == o.firstLightField && noContour == o.noContour &&
           lightPresent == o.lightPresent && degressive == o.degressive && shadowOn == o.shadowOn &&
           haloOn == o.haloOn && contoursListed == o.contoursListed &&
           filterSettings == o.filterSettings && generalFilter == o.generalFilter &&
           sameGuides(lightFields, o.lightFields) && sameGuides(contours, o.contours) &&
           std::equal(
               filterResults.begin(), filterResults.end(), o.filterResults.begin(),
               [](const QImage& a, const QImage& b) { return a.cacheKey() == b.cacheKey(); });
}

void CompositeBuffer::create(int w, int h)
{
    pixels = newBitmap(w, h);
    // The map is built with height before width; it stays empty when the bitmap could not be
    // allocated, which isAllocated then reports.
    map = pixels.isNull() ? OpacityMap() : OpacityMap(h, w, 0);
}

Drawing::Drawing(int width, int height, Kind kind)
    : kind_(kind), content_(std::make_unique<DrawingContent>()),
      history_(std::make_unique<DrawingHistory>(*content_))
{
    content_->width = width;
    content_->height = height;
    // The program's temporary folder once the start-up has set the paths;
    // tools and tests set their own.
    if (!Paths::global().programFolder().isEmpty()) tempFolder = Paths::global().temp();
    work.create(width, height);
    exportBuffer.create(width, height);
    display = newBitmap(width, height);
    fullPreview = newBitmap(width, height);
    for (QImage& result : content_->filterResults)
        result = newBitmap(width, height);
}

Drawing::~Drawing()
{
    // A change still open holds a pointer to this drawing; it is notified before the content and
    // history are destroyed.
    if (history_ && history_->openChange()) history_->openChange()->drawingGone();
}

// Content and history live on the heap, so a move hands over the pointers and the history keeps
// pointing at the same content.
Drawing::Drawing(Drawing&&) noexcept = default;
Drawing& Drawing::operator=(Drawing&&) noexcept = default;

QUndoStack* Drawing::undoStack() const
{
    return history_->stack();
}

bool Drawing::modified() const
{
    // The flag follows from the undo stack's clean index, so undoing back to the saved state
    // clears it again.
    return !history_->stack()->isClean();
}

void Drawing::markSaved()
{
    history_->stack()->setClean();
}

void Drawing::markUnsaved()
{
    // After resetClean no index of the stack is clean, so the drawing reads as modified whatever
    // is undone or redone.
    history_->stack()->resetClean();
}

void Drawing::fitBuffers()
{
    const int w = width(), h = height();
    // Buffers that already have the canvas size are kept as they are; only the mismatched ones are
    // reallocated.
    if (work.pixels.width() != w || work.pixels.height() != h) work.create(w, h);
    if (exportBuffer.pixels.width() != w || exportBuffer.pixels.height() != h)
        exportBuffer.create(w, h);
    if (display.width() != w || display.height() != h) display = newBitmap(w, h);
    if (fullPreview.width() != w || fullPreview.height() != h) fullPreview = newBitmap(w, h);
}

bool Drawing::isAllocated() const
{
    if (work.pixels.isNull() || exportBuffer.pixels.isNull() || display.isNull() ||
        fullPreview.isNull())
        return false;
    return std::none_of(content_->filterResults.begin(), content_->filterResults.end(),
                        [](const QImage& r) { return r.isNull(); });
}

// --- Names -----------------------------------------------------------------

bool Drawing::nameIsFree(const QString& name) const
{
    return std::none_of(images().begin(), images().end(),
                        [&](const ImageLayer& im) { return im.name == name; });
}

QString Drawing::uniqueName(const QString& proposal) const
{
    // Tries " (1)", " (2)" and so on: with "Lion" and "Lion (1)" taken, the result is "Lion (2)".
    // The loop ends because the stack holds finitely many names.
    if (nameIsFree(proposal)) return proposal;
    for (int n = 1;; ++n) {
        const QString candidate = proposal + QStringLiteral(" (%1)").arg(n);
        if (nameIsFree(candidate)) return candidate;
    }
}

QString Drawing::baseNameOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // dot > 0 keeps a name that only starts with a dot whole; "a.b.ptg" gives "a.b", and a name
    // without any dot is returned unchanged.
    return dot > 0 ? name.left(dot) : name;
}

QString Drawing::baseName() const
{
    return baseNameOf(filePath);
}

void Drawing::updateWorkingFolder()
{
    const QString base = baseName();
    // tempFolder is expected to end with "/": with base "Lion" the folder is tempFolder + "Lion/"
    // and the text file is that folder + "Lion.tmp".
    workingFolder = tempFolder + base + QLatin1Char('/');
    textFilePath = workingFolder + base + QStringLiteral(".tmp");
}

// --- Selection and visibility ----------------------------------------------

void Drawing::select(int index)
{
    // Out-of-range indices change nothing; selecting the image already selected leaves the content
    // equal, so no step is recorded.
    if (index < 0 || index > lastIndex()) return;
    DrawingChange change(*this, kStepSelection);
    // All flags are cleared first so that exactly one image stays selected.
    for (ImageLayer& im : change->images)
        im.selected = false;
    change->image(index).selected = true;
    change->selected = index;
}

void Drawing::setVisible(int index, bool visible)
{
    if (index < 0 || index > lastIndex()) return;
    DrawingChange change(*this, kStepVisibility);
    change->image(index).visible = visible;
}

// --- Associations ----------------------------------------------------------

void Drawing::associate(int b)
{
    const int s = selected();
    // Image 0 never joins a group, and an image is not its own partner.
    if (b <= 0 || b > lastIndex() || s <= 0 || s > lastIndex() || b == s) return;
    DrawingChange change(*this, kStepAssociation);
    dissociate(b);
    ImageLayer::Associations& list = change->image(s).links;
    const auto freeSlot = std::find(list.begin() + 1, list.end(), -1);
    if (freeSlot == list.end()) return; // the group is full: nothing changes
    *freeSlot = b;
    // Every member names every other member, in the slot order of s's list.
    for (int slot = 1; slot < ImageLayer::kSlots; ++slot) {
        const int m = list[size_t(slot)];
        if (m < 0 || m > lastIndex()) continue;
        ImageLayer::Associations& ml = change->image(m).links;
        std::fill(ml.begin() + 1, ml.end(), -1);
        size_t next = 1;
        for (int entry : list)
            if (entry != -1 && entry != m) ml[next++] = entry;
    }
}

void Drawing::dissociate(int a)
{
    if (a < 0 || a > lastIndex()) return;
    DrawingChange change(*this, kStepDissociation);
    ImageLayer::Associations& own = change->image(a).links;
    // Only a's partners are cleared; the remaining members of its old group still name each other.
    std::fill(own.begin() + 1, own.end(), -1);
    for (ImageLayer& im : change->images)
        std::replace(im.links.begin() + 1, im.links.end(), a, -1);
}

bool Drawing::isSingle() const
{
    if (images().empty()) return true;
    // The selected image's list includes itself, so fewer than two entries means it has no
    // partner.
    return image(selected()).linkCount() < 2;
}

std::vector<int> Drawing::groupOfSelected() const
{
    std::vector<int> group;
    if (images().empty()) return group;
    // The result includes the selected image itself, taken from slot 0.
    for (int entry : image(selected()).links)
        if (entry != -1) group.push_back(entry);
    return group;
}

void Drawing::rename(int index, const QString& name)
{
    if (index < 0 || index > lastIndex()) return;
    DrawingChange change(*this, kStepRename);
    change->image(index).name = name;
}

void Drawing::setGeneralFilter(int number, int application)
{
    DrawingChange change(*this, kStepGeneralFilter);
    change->generalFilterNumber = number;
    change->generalFilterApplication = application;
}

// --- Stack changes -----------------------------------------------------------

void Drawing::removeSelected()
{
    const int a = selected();
    if (a <= 0 || a > lastIndex()) return; // image 0 is never removed
    DrawingChange change(*this, kStepRemoval);
    ImageStack& images = change->images;
    images.erase(images.begin() + a);
    // Image 0 never belongs to a group: only the lists of images 1..last.
    renumberLists(images, 1, [a](int e) { return e == a ? -1 : (e > a ? e - 1 : e); });

    for (ImageLayer& im : images)
        im.selected = false;
    int next = -1;
    // The searches read the already shortened stack: removing 3 from images 0..5 with 2 hidden and
    // 1 visible selects 1; the search upwards starts at a, which now holds the former a + 1.
    for (int i = a - 1; i >= 0 && next < 0; --i)
        if (image(i).visible) next = i;
    for (int i = a; i <= lastIndex() && next < 0; ++i)
        if (image(i).visible) next = i;
    if (next < 0) next = 0;
    change->image(next).visible = true;
    change->image(next).selected = true;
    change->selected = next;
}

void Drawing::removeSet(const std::vector<int>& ascending)
{
    DrawingChange change(*this, kStepRemoval);
    ImageStack& images = change->images;
    // Erasing from the highest index down leaves the indices still to remove unchanged; the bound
    // lastIndex() shrinks with each erase.
    for (auto it = ascending.rbegin(); it != ascending.rend(); ++it) {
        const int idx = *it;
        if (idx <= 0 || idx > lastIndex()) continue; // image 0 stays
        images.erase(images.begin() + idx);
        // An entry naming the removed image becomes free rather than naming
        // its successor; for a whole group (symmetric lists) no remaining
        // image names a removed one, so this only guards inconsistent lists.
        renumberLists(images, 1, [idx](int e) { return e == idx ? -1 : (e > idx ? e - 1 : e); });
    }
    // An empty stack has no image 0 to select, so the selection is left as it was.
    if (images.empty()) return;
    for (ImageLayer& im : images)
        im.selected = false;
    change->image(0).visible = true;
    change->image(0).selected = true;
    change->selected = 0;
}

void Drawing::exchangeWithSelected(int a)
{
    const int s = selected();
    if (a < 0 || a > lastIndex() || s < 0 || s > lastIndex() || a == s) return;
    DrawingChange change(*this, kStepExchange);
    ImageStack& images = change->images;
    // The selected and visible flags travel with the records, so the selected record now sits at
    // a, which becomes the selected index.
    std::swap(images[size_t(a)], images[size_t(s)]);
    // Every list, slot 0 included, so that each record keeps its own index in
    // slot 0 wherever it went (also when image 0 takes part in the exchange).
    // One pass swaps both entries: no intermediate marker that an index of a
    // large drawing could equal.
    renumberLists(images, 0, [a, s](int e) { return e == a ? s : e == s ? a : e; });
    change->selected = a;
}

} // namespace qiro
