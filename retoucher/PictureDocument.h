#pragma once
// TFD: One picture of the retoucher: its file name, the 24-bit working image
// that every tool acts on, the selection mask, the zoom, the outline of the
// selection and the undo steps. Everything a picture window does to its
// picture is an operation here, so tests need no window.

#include "SelectionMask.h"
#include "SelectionOutline.h"
#include "UndoSteps.h"
#include "Zoom.h"

#include <QImage>
#include <QRgb>
#include <QString>
#include <memory>

namespace keldoran {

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
    // The working image for a tool that draws into it; call changed() after.
    QImage& workingImage() { return image_; }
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
    void setModified(bool modified) { modified_ = modified; }

    // After a change of the picture: modified, and the step recorded.
    void changed();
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
