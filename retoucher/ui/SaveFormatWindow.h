#pragma once
// TFBJPG: "Enregistrement autres formats": a preview, the format (".BMP",
// ".JPG" or ".GIF"), the current size, the new width and height or a
// percentage of the current size, and the JPEG compression. "Enregistrer"
// gives the choice to the caller, which asks for the file.

#include "PictureFiles.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace keldoran {

class SaveFormatWindow : public QDialog {
    Q_OBJECT
public:
    struct Choice {
        PictureFiles::Format format = PictureFiles::Format::Bmp;
        QSize size;
        int quality = 100;
    };

    SaveFormatWindow(const QImage& picture, QWidget* parent = nullptr);

    // The choice once accepted.
    Choice choice() const;
    // State, for tests.
    void setFormat(PictureFiles::Format format);
    void setNewSize(const QString& width, const QString& height);
    void setPercentage(const QString& percent);
    void setQuality(int quality);
    QString newWidth() const;
    QString newHeight() const;
    bool qualityEnabled() const;
    // "Enregistrer": refused with message 506 when a side is empty, and with
    // the size message when it is beyond the caps.
    void validate();

private:
    QImage picture_;
    QLabel* preview_;
    QComboBox* format_;
    QLineEdit* width_;
    QLineEdit* height_;
    QComboBox* percent_;
    QSpinBox* quality_;
};

} // namespace keldoran
