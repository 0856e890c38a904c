#pragma once
// TFD: One picture of the retoucher: its file name, the 24-bit working image
// that every tool acts on, the selection mask, the zoom, the outline of the
// selection and the undo steps. Everything a picture window does to its
// picture is an operation here, so tests need no window.
//
// The pixels change in one way only: through a PictureChange (below) or an
// operation of the document, each of which marks the picture modified and
// records its undo step when it ends.

#include "SelectionMask.h"
#include "SelectionOutline.h"
#include "UndoSteps.h"
#include "Zoom.h"

#include <QImage>
#include <QRgb>
#include <QString>
#include <memory>

namespace keldoran {

class PictureDocument;

// A change of a picture's pixels: open it on the document, draw into
// image(), and when it ends (finish(), or the end of its scope) the picture
// is modified and its undo step recorded. It may stay open across events: a
// stroke from the press to the release, a dialog that previews into the
// picture until it closes. cancel() records nothing and, when the change
// keeps the pixels it started from, puts them back.
class PictureChange {
public:
    enum class Start {
        Dropped, // the pixels before are not kept (a pass that cannot be cancelled halfway)
        Kept,    // kept: before() gives them and cancel() puts them back
    };
    explicit PictureChange(PictureDocument& document, Start start = Start::Dropped);
    ~PictureChange();
    PictureChange(const PictureChange&) = delete;
    PictureChange& operator=(const PictureChange&) = delete;

    // The working image, to draw into while the change is open.
    QImage& image();
    // The pixels when the change opened (null unless kept).
    const QImage& before() const { return before_; }
    bool isOpen() const { return document_ != nullptr; }

    // Ends the change: modified, and one undo step.
    void finish();
    // Ends the change recording nothing, the kept pixels back in place (with
    // none kept, the caller has left the pixels as they were).
    void cancel();
    // The document is going away under the change: it ends touching nothing.
    void abandon() { document_ = nullptr; }

private:
    PictureDocument* document_;
    QImage before_;
};

class PictureDocument {
public:
    // image becomes the working image (converted to 24 bits); its step 1 is
    // written into stepsFolder. A null document when the image is null.
    PictureDocument(const QImage& image, const QString& fileName, const QString& stepsFolder);

    bool isNull() const { return image_.isNull(); }
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    // The file name without its folder (the main window's title).
    QString shortName() const;
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    QSize size() const { return image_.size(); }

    const QImage& image() const { return image_; }
    SelectionMask& mask() { return mask_; }
    const SelectionMask& mask() const { return mask_; }
    bool hasSelection() const { return mask_.hasSelection(); }
    SelectionOutline& outline() { return outline_; }
    const SelectionOutline& outline() const { return outline_; }
    Zoom& zoom() { return zoom_; }
    const Zoom& zoom() const { return zoom_; }
    UndoSteps& steps() { return *steps_; }
    const UndoSteps& steps() const { return *steps_; }

    bool isModified() const { return modified_; }
    // The picture was written to its file as it stands.
    void markSaved() { modified_ = false; }

    // After a change of the mask: the outline is rebuilt.
    void maskChanged();

    // "Annuler" / "Refaire": false when there is no step or its file is gone
    // (the picture is then left as it is).
    bool undo();
    bool redo();
    // "Effacer": the selected pixels take the colour; false (nothing
    // recorded) without a selection.
    bool clearSelection(QRgb background);
    // "Désélectionner", "Inverser la sélection", "Tout sélectionner".
    void selectNone();
    void invertSelection();
    void selectAll();
    // "Détourage": the working image becomes the part inside rect, which
    // may reach beyond the picture: what lies outside it is filled with
    // `added`. The selection is cleared and the steps restart at 1. False
    // (nothing changed) for an empty rect, one that misses the picture, or
    // a size beyond the caps.
    bool crop(const QRect& rect, QRgb added = qRgb(255, 255, 255));
    // The working image replaced whole (a filter of another window, tests).
    void replaceImage(const QImage& image);

private:
    friend class PictureChange;
    // After a change of the picture: modified, and the step recorded.
    void changed();
    bool takeStep(const QImage& step);

    QString fileName_;
    QImage image_;
    SelectionMask mask_;
    SelectionOutline outline_;
    Zoom zoom_;
    std::unique_ptr<UndoSteps> steps_;
    bool modified_ = false;
};

} // namespace keldoran
