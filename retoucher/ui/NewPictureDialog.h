#pragma once
// TXNew: "Nouveau document": the width and height of a new white picture,
// 500 and 600 at first, in pixels or in millimetres. Enter in either field
// validates once both are filled; a size beyond the caps is refused before
// anything is allocated.

#include <QDialog>
#include <QSize>

class QLineEdit;
class QRadioButton;

namespace keldoran {

class NewPictureDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewPictureDialog(QWidget* parent = nullptr);

    // The size in pixels of the fields; an empty size when a field is empty.
    QSize pixelSize() const;
    void setValues(const QString& width, const QString& height);
    void setMillimetres(bool millimetres);
    QString widthText() const;
    QString heightText() const;
    // Accepts when both fields are filled.
    void validate();

private:
    void convert(bool toMillimetres);

    QLineEdit* width_;
    QLineEdit* height_;
    QRadioButton* pixels_;
    QRadioButton* millimetres_;
    bool inMillimetres_ = false;
};

} // namespace keldoran
