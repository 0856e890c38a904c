#pragma once
// The dialogs of the retoucher's filters and selection shaping. Each works on
// the working image (and selection) it is given and says when the picture
// changed, so that the picture window only refreshes its display and records
// its undo step.
//
// TXLcc: brightness or contrast with a live preview from a source copy.
// TXdc: the pixel count of "Dilater", "Contracter" and "Frange".

#include "SelectionMask.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

namespace keldoran {

class BrightnessContrastDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Brightness, Contrast };

    // working is changed in place while the dialog shows; mask restricts the
    // change when it holds a selection (may be null).
    BrightnessContrastDialog(Kind kind, QImage& working, const SelectionMask* mask,
                             QWidget* parent = nullptr);

    QSlider* trackBar() const { return bar_; }
    QCheckBox* previewBox() const { return preview_; }
    QLabel* valueLabel() const { return value_; }

    // The validating button and "Annuler".
    void validate();
    void cancel();
    // The picture is being closed: the dialog forgets it and closes; later
    // moves of the bar and the buttons touch nothing.
    void forgetPicture();

Q_SIGNALS:
    // The working image changed (refresh the display).
    void pictureChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(int value);
    void restore();

    Kind kind_;
    QImage* working_; // none once the picture is closed
    const SelectionMask* mask_;
    QImage source_;
    QSlider* bar_ = nullptr;
    QCheckBox* preview_ = nullptr;
    QLabel* value_ = nullptr;
};

class PixelCountDialog : public QDialog {
    Q_OBJECT
public:
    explicit PixelCountDialog(QWidget* parent = nullptr);
    // The value: the list's text normalised (empty or not a number: 10;
    // otherwise 0 to 50).
    int count() const;
    QComboBox* list() const { return list_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* list_ = nullptr;
};

} // namespace keldoran
