#pragma once
// The clipboards of the drawings.
//
//  * The internal clipboard, one for the whole program: a full copy of one
//    image (its bitmaps, opacity map, name, origin and place), pasted into
//    any drawing as a new image named after it + " copie".
//  * The group clipboard: the drawing and the indices of the association
//    group copied last; pasting copies each of those images in turn through
//    the internal clipboard. The drawing is held by its registration among
//    the open drawings, never by a bare pointer, so a paste after the source
//    drawing was closed is refused instead of reading freed memory.
//  * The platform clipboard belongs to the window layer (QClipboard); the
//    functions here give the bitmap to put on it and add the bitmap taken
//    from it.
//
// As in LayerOperations.h, nothing here shows anything: confirmations are
// prechecks, results are statuses with a message number.

#include "document/Drawing.h"
#include "layers/LayerOperations.h"

#include <QImage>
#include <QString>
#include <optional>
#include <vector>

namespace qiro {

// One image as the internal clipboard holds it. The source drawing and the
// colour copy come from the image's files (the source drawing in the colour
// bitmap's size, rebuilt from it when its file is missing or mismatched; the
// colour copy as stored, the colour bitmap when missing); the opacity map
// has the colour bitmap's size.
struct ClipboardImage {
    QString name;
    QString origin;
    QString colourFile, svFile, atFile; // paths of the copied image's files
    int x = 0;
    int y = 0;
    QImage colour;
    QImage shape;      // source drawing
    QImage colourCopy; // colour copy
    OpacityMap opacity;
};

class InternalClipboard {
public:
    bool isEmpty() const { return !content_.has_value(); }
    const ClipboardImage* content() const { return content_ ? &*content_ : nullptr; }
    void clear() { content_.reset(); }

    // Copies image index (not 0: Unchanged) of the drawing.
    LayerStatus copy(const Drawing& d, int index);
    LayerStatus copySelected(const Drawing& d) { return copy(d, d.selected()); }
    // Appends the copy to the drawing: name + " copie" made unique, files
    // (colour, source drawing, colour copy, opacity as a "T" bitmap) written
    // in the drawing's working folder under names no other image uses, at
    // the copied image's place, selected and visible, in no group. Empty
    // clipboard: Unchanged. A file not written: 156, nothing changes.
    LayerStatus paste(Drawing& d) const;

    // The clipboard of the program.
    static InternalClipboard& global();

private:
    std::optional<ClipboardImage> content_;
};

class GroupClipboard {
public:
    bool isEmpty() const { return indices_.empty(); }
    const std::vector<int>& indices() const { return indices_; }
    void clear();

    // Takes the drawing and the indices of the selected image's association
    // list, in slot order. Image 0 selected: Unchanged. The drawing must be
    // one of the open drawings (else 2152).
    LayerStatus copy(const Drawing& source);
    // For each copied index in order: an internal copy from the source
    // drawing (through `via`, which keeps the last one) and a paste into the
    // target. The target's selection then returns to the image selected
    // before, made visible; the pasted images form no group. The source
    // drawing is not changed. Empty: Unchanged. Source drawing closed since
    // the copy: refused with 2152 and the clipboard emptied.
    LayerStatus paste(Drawing& target, InternalClipboard& via = InternalClipboard::global());

    // The source drawing while it is still open, else null.
    const Drawing* source() const;

    static GroupClipboard& global();

private:
    const Drawing* source_ = nullptr;
    quint64 registration_ = 0; // the source's registration among the open drawings
    std::vector<int> indices_;
};

class Clipboards {
public:
    // Internal cut: image 0 refused with 174 (écu) or 264 (armes), else
    // confirm 604. The cut is an internal copy, then the removal.
    static Precheck cutPrecheck(const Drawing& d);
    static LayerStatus cutSelected(Drawing& d,
                                   InternalClipboard& clipboard = InternalClipboard::global());

    // Group delete: image 0 selected: nothing; else confirm 597. The group's
    // indices, ascending, leave the stack as a set; image 0 becomes selected.
    static Precheck groupDeletePrecheck(const Drawing& d);
    static LayerStatus deleteGroup(Drawing& d);

    // The platform clipboard. External copy: the selected image's colour
    // bitmap, null for image 0. External cut: the selected image's colour
    // bitmap (put on the clipboard first), then the delete of
    // LayerOperations (its precheck and deleteSelected).
    static QImage externalCopyBitmap(const Drawing& d);
    static QImage externalCutBitmap(const Drawing& d);
    // External paste of the clipboard's bitmap: LayerOperations::insertExternalBitmap.
    static LayerStatus externalPaste(Drawing& d, const QImage& bitmap);
};

} // namespace qiro
