#pragma once
// TFChamp, TFTexture: a tile of the filters window: the display thumbnail
// of a light field, contour or texture, a check box captioned with the file
// name without extension, and a slider 0..20 (usable only while checked)
// whose value an edit shows. Clicking the picture toggles the box. Light
// fields and contours take 74 x 74 pictures, textures 200 x 58.

#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace qiro {

class FilterTile : public QFrame {
    Q_OBJECT
public:
    FilterTile(const QString& objectName, const QString& fileName, const QImage& picture,
               QSize pictureSize, QWidget* parent);

    const QString& fileName() const { return fileName_; }
    bool isChecked() const;
    void setChecked(bool on);
    int value() const;
    void setValue(int value);

    QCheckBox* box() const { return box_; }  // cbk
    QSlider* slider() const { return tkb_; } // tkb
    QLineEdit* edit() const { return ed_; }  // ed
    QLabel* picture() const { return img_; } // img

Q_SIGNALS:
    // The box was toggled by the user or a slider was released.
    void changed();
    void toggled(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString fileName_;
    QLabel* img_;
    QCheckBox* box_;
    QSlider* tkb_;
    QLineEdit* ed_;
};

} // namespace qiro
