#pragma once
// TFIMEN: the export and print window ("IMPRESSION - ENREGISTREMENT"). It
// turns the active drawing, or its selected image, into a picture of a
// chosen size and prints it or writes it as a BMP, JPEG or GIF file.
//
// Three modes, set before the window is shown: saving the drawing, printing
// it, saving the selected image alone (its transparent pixels in a chosen
// colour). The sizes follow ExportSize; a size that cannot be used is
// refused with a message and the window stays open, and so does it after a
// failed write. What the window last showed is remembered in ExportMemory
// when it closes.

#include "output/ExportSettings.h"

#include "Bitmap.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSlider;
class QToolButton;

namespace qiro {

class ExportWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { SaveDrawing, Print, SaveImage };

    // picture: the drawing composed, or the image's colour bitmap with its
    // opacity map (image mode). baseName: the proposed file name without
    // extension; folder: the start folder of the save dialog when no folder
    // was used for the format yet.
    ExportWindow(Mode mode, const QImage& picture, const Trans& opacity, const QString& baseName,
                 const QString& startFolder, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }

    // The controls, for tests and for the language rules.
    QLineEdit* outputWidthEdit() const { return edTEL_; }
    QLineEdit* outputHeightEdit() const { return edTEH_; }
    QLineEdit* percentEdit() const { return edPCTG_; }
    QComboBox* presetBox() const { return cbPCTG_; }
    QComboBox* formatBox() const { return enFormat_; }
    QSlider* qualitySlider() const { return tkbJPG_; }
    QPushButton* validateButton() const { return btEG_; }

    // The user's actions: choosing a preset, typing into an edit, choosing
    // the transparency colour.
    void choosePreset(int index);
    void typePercent(const QString& text);
    void typeWidth(const QString& text);
    void typeHeight(const QString& text);
    void setTransparencyColour(const QColor& colour);
    QColor transparencyColour() const { return transparent_; }

    // The picture shown (image mode: with the transparency colour).
    const QImage& picture() const { return shown_; }
    // The current settings of the controls.
    ExportSettings settings() const;
    // The output bitmap at the output size; null (and the message shown)
    // when the size cannot be used.
    QImage outputPicture();

    // Valider: saves (save modes) or prints (print mode).
    void validate();
    // Saving: the save dialog, the overwrite question, the write. True
    // when a file was written.
    bool save();
    // Printing one page onto printer: the output bitmap stretched into the
    // rectangle of printRect(). False when nothing could be painted.
    bool printTo(QPrinter& printer);
    // The print dialog, then one page.
    bool print();
    void showPrintPreview();

    // Where the picture goes on the printed page, in device pixels: its
    // top-left corner at (150, 150), its size the output size.
    static QRect printRect(QSize output);

    // The window's caption message of a mode.
    static int captionMessage(Mode mode);

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void retranslate();
    void showSizes(QSize output, const QString& percent);
    void updatePreview();
    void formatChanged();
    void chooseColour();

    Mode mode_;
    QImage picture_;
    Trans opacity_;
    QImage shown_;
    QColor transparent_{255, 0, 0};
    QString baseName_;
    QString startFolder_;

    QLabel* preview_ = nullptr;
    QLineEdit* edTAL_ = nullptr;
    QLineEdit* edTAH_ = nullptr;
    QLineEdit* edTEL_ = nullptr;
    QLineEdit* edTEH_ = nullptr;
    QComboBox* cbPCTG_ = nullptr;
    QLineEdit* edPCTG_ = nullptr;
    QComboBox* enFormat_ = nullptr;
    QSlider* tkbJPG_ = nullptr;
    QLabel* lbvJPG_ = nullptr;
    QWidget* transparency_ = nullptr;
    QToolButton* lacoul2_ = nullptr;
    QPushButton* btPDF2_ = nullptr;
    QPushButton* btEG_ = nullptr;
    QPushButton* btAN_ = nullptr;
    QPushButton* btPreview_ = nullptr;
};

} // namespace qiro
