/*
 * Holds the picture being retouched with its selection mask, outline and undo steps. PictureChange
 * is a scoped edit that hands out the document's image and, when finished or destroyed, marks the
 * document modified and records a step; cancel() restores the kept copy without recording. Crop
 * and replace keep the mask the size of the picture.
 */
#include "PictureDocument.h"

#include "Bitmap.h"
#include "DrawingTools.h"

#include <QFileInfo>

#include <cstring>

namespace keldoran {

PictureDocument::PictureDocument(const QImage& image, const QString& fileName,
                                 const QString& stepsFolder)
    : fileName_(fileName)
{
    // A picture of unacceptable size leaves image_ null: the steps object is still made, but no
    // mask or first step is set up.
    if (!image.isNull() && qiro::sizeAcceptable(image.width(), image.height()))
        image_ = qiro::to24(image);
    steps_ = std::make_unique<UndoSteps>(stepsFolder, QFileInfo(fileName).completeBaseName());
    if (image_.isNull()) return;
    mask_ = SelectionMask(image_.width(), image_.height());
    steps_->start(image_);
}

PictureChange::PictureChange(PictureDocument& document, Start start) : document_(&document)
{
    // A shared copy: the first write into image() detaches the document's.
    if (start == Start::Kept) before_ = document.image_;
}

PictureChange::~PictureChange()
{
    finish();
}

QImage& PictureChange::image()
{
    Q_ASSERT(document_);
    return document_->image_;
}

void PictureChange::finish()
{
    // document_ is cleared after finish or cancel, so the destructor records no second step.
    if (!document_) return;
    document_->changed();
    document_ = nullptr;
}

void PictureChange::cancel()
{
    if (!document_) return;
    // Without a kept copy, cancel only skips the recording and leaves the edits in the image.
    if (!before_.isNull()) document_->image_ = before_;
    document_ = nullptr;
}

QString PictureDocument::shortName() const
{
    return QFileInfo(fileName_).fileName();
}

void PictureDocument::changed()
{
    modified_ = true;
    steps_->record(image_);
}

void PictureDocument::maskChanged()
{
    outline_.rebuild(mask_);
}

bool PictureDocument::takeStep(const QImage& step)
{
    // A step of another size is refused, since the mask and outline are sized to the current
    // picture.
    if (step.isNull() || step.size() != image_.size()) return false;
    image_ = qiro::to24(step);
    modified_ = true;
    return true;
}

bool PictureDocument::undo()
{
    // A missing step file leaves the picture and the counter as they are.
    return takeStep(steps_->undo());
}

bool PictureDocument::redo()
{
    return takeStep(steps_->redo());
}

bool PictureDocument::clearSelection(QRgb background)
{
    if (!hasSelection()) return false;
    fillSelected(image_, mask_, background);
    changed();
    return true;
}

void PictureDocument::selectNone()
{
    mask_.clear();
    maskChanged();
}

void PictureDocument::invertSelection()
{
    mask_.invert();
    maskChanged();
}

void PictureDocument::selectAll()
{
    mask_.selectAll();
    maskChanged();
}

bool PictureDocument::crop(const QRect& rect, QRgb added)
{
    const QRect part = rect.intersected(image_.rect());
    if (part.isEmpty() || !qiro::sizeAcceptable(rect.width(), rect.height())) return false;
    // Example: a 100 x 100 picture and rect (-10, -10, 50, 50) give part (0, 0, 40, 40), copied at
    // (10, 10) of a 50 x 50 frame filled with added.
    if (part == rect) {
        image_ = image_.copy(part);
    } else {
        QImage grown = qiro::newBitmap(rect.width(), rect.height(), quint8(qRed(added)),
                                       quint8(qGreen(added)), quint8(qBlue(added)));
        if (grown.isNull()) return false;
        // The rows of the picture that the frame holds, copied in place.
        const QPoint at = part.topLeft() - rect.topLeft();
        for (int y = 0; y < part.height(); ++y)
            std::memcpy(grown.scanLine(at.y() + y) + size_t(at.x()) * 3,
                        image_.constScanLine(part.top() + y) + size_t(part.left()) * 3,
                        size_t(part.width()) * 3);
        image_ = grown;
    }
    // The selection cannot survive the size change, and the new picture goes to steps_->start, as
    // in the constructor, instead of through changed().
    mask_ = SelectionMask(image_.width(), image_.height());
    outline_.clear();
    modified_ = true;
    steps_->start(image_);
    return true;
}

void PictureDocument::replaceImage(const QImage& image)
{
    if (image.isNull() || !qiro::sizeAcceptable(image.width(), image.height())) return;
    image_ = qiro::to24(image);
    // A picture of the same size keeps its selection and outline.
    if (mask_.size() != image_.size()) {
        mask_ = SelectionMask(image_.width(), image_.height());
        outline_.clear();
    }
    changed();
}

} // namespace keldoran
