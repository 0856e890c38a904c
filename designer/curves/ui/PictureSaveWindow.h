#pragma once
// TFISOV "ENREGISTREMENT": saving or printing a picture made by the curves
// editor (the trace or text picture), with its size, format and JPEG
// compression.

#include <QDialog>
#include <QImage>
#include <functional>

class QComboBox;
class QLabel;
class QSpinBox;

namespace qiro::curves {

class CurvesPreferences;

class PictureSaveWindow : public QDialog {
    Q_OBJECT
public:
    PictureSaveWindow(const QImage& picture, const QString& name, CurvesPreferences& prefs,
                      QWidget* parent = nullptr);

    // The picture at the chosen size; null (after the message) when the
    // width or height is empty or not positive.
    QImage sized(int emptyMessage) const;
    // Saves through the file chooser of the prompter; true when written.
    bool save();
    bool print();

    QSpinBox* widthBox() const { return width_; }
    QSpinBox* heightBox() const { return height_; }
    QComboBox* formatBox() const { return format_; }

private:
    void percentChosen(int index);

    QImage picture_;
    QString name_;
    CurvesPreferences& prefs_;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QComboBox* percent_ = nullptr;
    QComboBox* format_ = nullptr;
    QSpinBox* compression_ = nullptr;
};

} // namespace qiro::curves
