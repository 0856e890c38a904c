#pragma once
// TFElemMF, TFElemGF: a model tile: the model's 122 x 156 thumbnail and a
// check box; a checked tile is painted red, the others white. The models
// window's tiles also hold the model's settings text and kind.

#include <QFrame>

class QCheckBox;
class QLabel;

namespace qiro {

class ModelTile : public QFrame {
    Q_OBJECT
public:
    ModelTile(const QString& objectName, const QImage& thumbnail, QWidget* parent);

    bool isChecked() const;
    void setChecked(bool on);
    QCheckBox* box() const { return box_; }

    // The hidden memo of the models window: the settings text and the kind.
    QString settingsText;
    bool shield = true;

Q_SIGNALS:
    void clicked(bool on); // the user toggled the box

private:
    void paintState();
    QLabel* img_;
    QCheckBox* box_;
};

} // namespace qiro
