#pragma once
// TFAP: The preview copy window ("Copie des APERCUS"): copies the previews
// stored in the drawings of the browsed folder, as JPEG thumbnails or full
// bitmaps, into a destination folder chosen in its folder tree.

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QRadioButton;

namespace qiro {

class FolderTree;
class PlaceBox;

class PreviewCopyWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewCopyWindow(QStringList drawings, QWidget* parent = nullptr);

    void setDestination(const QString& folder);
    QString destination() const { return destination_; }
    QRadioButton* jpegButton() const { return jpeg_; }
    QRadioButton* bitmapButton() const { return bitmap_; }
    QLabel* destinationLabel() const { return label_; }

    // "Effectuer la copie".
    void copy();

private:
    QStringList drawings_;
    QString destination_;
    QRadioButton* jpeg_;
    QRadioButton* bitmap_;
    PlaceBox* places_;
    FolderTree* tree_;
    QLabel* label_;
    QPushButton* copy_;
    QPushButton* cancel_;
};

} // namespace qiro
