#pragma once
// TFElemGPM: one tile of the palette manager's add and modify pages: a 70 x
// 105 picture (click: a flat colour), a button that loads one picture, the
// tincture combo and the "conf." / "n conf." marks of the picture's size.

#include <QFrame>
#include <QImage>
#include <functional>

class QComboBox;
class QLabel;
class QRadioButton;
class QToolButton;

namespace qiro {

class PaletteTile : public QFrame {
public:
    explicit PaletteTile(const QString& name, QWidget* parent = nullptr);

    QLabel* picture() const { return picture_; }
    QToolButton* loadButton() const { return load_; }
    QComboBox* tinctures() const { return tinctures_; }
    QRadioButton* conforming() const { return conforming_; }
    QRadioButton* notConforming() const { return notConforming_; }
    // Shows the top-left 70 x 105 pixels of image (blank when null).
    void show(const QImage& image, bool conform);

    // Called when the picture is clicked.
    std::function<void()> onPictureClicked;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* picture_;
    QToolButton* load_;
    QComboBox* tinctures_;
    QRadioButton* conforming_;
    QRadioButton* notConforming_;
};

} // namespace qiro
