#pragma once
// The drawing: a canvas of W x H pixels holding an ordered stack of images.
//
// Invariants every operation keeps:
//  1. Image 0 (the shield image) exists once the drawing is created; it is
//     composited last, is never moved with the mouse, deleted or grouped.
//  2. Images 1..last are composited in index order (higher above lower).
//  3. Exactly one image is selected; its index is `selected`.
//  4. Names are unique within the drawing (exact comparison).
//  5. Association lists are symmetric: every member of a group names all
//     the others in slots 1..29; slot 0 holds the image's own index; a group
//     has at most 30 images; renumbering renumbers every list.
//  6. An image's opacity map has the size of its colour bitmap.

#include "document/DrawingContent.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class QUndoStack;

namespace qiro {

class DrawingChange;
class DrawingHistory;

// A composite buffer: pixels plus an opacity map of the same size.
struct CompositeBuffer {
    QImage pixels; // BGR888
    OpacityMap map;
    void create(int w, int h); // pixels white, map 0
};

// The content (DrawingContent) is private: it changes only inside a
// DrawingChange, which the model's operations open, so that every change is
// one step of the drawing's history and the modified flag follows from that
// history ("not at the saved state") instead of being set by hand.
class Drawing {
public:
    enum class Kind { Shield, Arms }; // écu ("e"), armes ("a")

    // Creates an empty drawing (no image, last index -1) of w x h: buffers,
    // full preview and filter results allocated, display composite white.
    Drawing(int width, int height, Kind kind);
    ~Drawing();
    Drawing(Drawing&&) noexcept;
    Drawing& operator=(Drawing&&) noexcept;

    int width() const { return content_->width; }
    int height() const { return content_->height; }
    Kind kind() const { return kind_; }
    void setKind(Kind kind) { kind_ = kind; }
    bool isShield() const { return kind_ == Kind::Shield; }
    QChar kindLetter() const { return isShield() ? QChar('e') : QChar('a'); }

    // --- Content (read only; changed through DrawingChange) -----------------
    const DrawingContent& content() const { return *content_; }
    const ImageStack& images() const { return content_->images; }
    int selected() const { return content_->selected; }
    int lastIndex() const { return content_->lastIndex(); }
    const ImageLayer& image(int i) const { return content_->image(i); }
    const ImageLayer* selectedImage() const
    {
        return content_->images.empty() ? nullptr : &content_->images[size_t(content_->selected)];
    }
    int namingCounter() const { return content_->namingCounter; }
    const QString& blazon() const { return content_->blazon; }
    int generalFilterNumber() const { return content_->generalFilterNumber; }
    int generalFilterApplication() const { return content_->generalFilterApplication; }
    const QStringList& filterSettings() const { return content_->filterSettings; }
    const QStringList& generalFilter() const { return content_->generalFilter; }
    bool firstLightField() const { return content_->firstLightField; }
    bool noContour() const { return content_->noContour; }
    // Filter results, in this order: light, contour, texture, shadow, halo.
    const std::array<QImage, 5>& filterResults() const { return content_->filterResults; }

    // --- History and the modified flag ----------------------------------------
    DrawingHistory& history() { return *history_; }
    const DrawingHistory& history() const { return *history_; }
    QUndoStack* undoStack() const;
    // Unsaved changes exist: the history is not at the saved state.
    bool modified() const;
    // The current state is the one on disk (after reading or writing).
    void markSaved();
    // No state of the history is on disk (a new drawing, a failed save).
    void markUnsaved();

    // Brings the composite buffers and pictures to the canvas size (after an
    // undo or redo of the work-zone crop); those of the right size are kept.
    void fitBuffers();

    // False when a buffer could not be allocated (the canvas was too large
    // for the memory left); such a drawing must not be used.
    bool isAllocated() const;

    // Files: the window's bookkeeping of where the drawing lives; not undone.
    QString filePath;      // the drawing's file; for a new drawing its default name
    QString documentFile;  // the file last read or written
    QString workingFolder; // temporary folder + base name + "/"
    QString textFilePath;  // working folder + base name + ".tmp"
    QString tempFolder;    // the program's temporary folder, ending with "/" (set from
                           // the program's paths when they are known)
    QString shownBlazon;   // blazon of the last keyword view

    // Composite buffers and pictures (all W x H, BGR888): results of
    // compositing, rebuilt from the content, never undone.
    CompositeBuffer work;         // assembles the display composite
    CompositeBuffer exportBuffer; // assembles the full preview
    QImage display;               // the picture shown on the canvas
    QImage fullPreview;           // written as "ap.bmp", exported, printed

    // Guides: aids of the drawing window, neither saved nor undone.
    int guideCounter = 0;
    GuideLineList guides;

    // --- Names -------------------------------------------------------------
    bool nameIsFree(const QString& name) const;
    // proposal if free, else proposal + " (n)" for the smallest free n >= 1.
    QString uniqueName(const QString& proposal) const;
    // Base name: file name of filePath without folder and without its
    // extension (".ptg": the last 4 characters). A name without extension (a
    // new drawing's default name) is its own base name, so that two new
    // drawings never share a working folder.
    QString baseName() const;
    static QString baseNameOf(const QString& path);
    // workingFolder = tempFolder + base name + "/", textFilePath inside it.
    void updateWorkingFolder();

    // --- Operations: each is one step of the history, or a part of the step
    // of an enclosing change --------------------------------------------------

    void select(int index);
    void setVisible(int index, bool visible);
    // Associates b with the selected image (b is dissociated first).
    void associate(int b);
    void dissociate(int a);
    // Removes the selected image (never image 0) and renumbers: in the lists
    // of images 1..last an entry naming it becomes free (-1), a greater entry
    // decreases by one. The nearest visible image below (else above, else
    // image 0) becomes selected and visible.
    void removeSelected();
    // Removes a set of images (indices ascending), highest first, with the
    // same renumbering (so an entry never names the image that took a removed
    // one's place); image 0 is skipped. Image 0 becomes selected and visible.
    void removeSet(const std::vector<int>& ascending);
    // Swaps image a with the selected image and swaps the entries a and s in
    // every list (slot 0 included, so each record keeps its own index there);
    // the selection follows to a.
    void exchangeWithSelected(int a);
    // Gives image index a new name (the caller checked that it is free).
    void rename(int index, const QString& name);
    // The general filter last applied (item indices of the options window's
    // combos; -1 when none).
    void setGeneralFilter(int number, int application);

    // True when the selected image's list holds fewer than 2 indices.
    bool isSingle() const;
    // Indices of the selected image's association list, in slot order.
    std::vector<int> groupOfSelected() const;

private:
    friend class DrawingChange;

    Kind kind_;
    // On the heap, so that the history keeps pointing at them when the
    // drawing is moved.
    std::unique_ptr<DrawingContent> content_;
    std::unique_ptr<DrawingHistory> history_;
};

} // namespace qiro
