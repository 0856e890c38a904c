#pragma once
// TFIMEN: the export and print window ("IMPRESSION - ENREGISTREMENT"). It
// turns the active drawing, or its selected image, into a picture of a
// chosen size and prints it or writes it as a BMP, JPEG, GIF or PNG file.
// PNG keeps transparency: the drawing's surround (setAlphaPicture) or the
// image's transparent pixels come out transparent. Printing lays the
// picture on the page at a physical size chosen in the window (PrintLayout).
//
// Three modes, set before the window is shown: saving the drawing, printing
// it, saving the selected image alone (its transparent pixels in a chosen
// colour). The sizes follow ExportSize; a size that cannot be used is
// refused with a message and the window stays open, and so does it after a
// failed write. What the window last showed is remembered in ExportMemory
// when it closes.

#include "output/ExportSettings.h"

#include "Bitmap.h"
#include "PrintLayout.h"

#include <QDialog>
#include <QImage>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSlider;
class QToolButton;

namespace qiro {

class PrintSizeBox;

class ExportWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { SaveDrawing, Print, SaveImage };

    // picture: the drawing composed, or the image's colour bitmap with its
    // opacity map (image mode). baseName: the proposed file name without
    // extension; folder: the start folder of the save dialog when no folder
    // was used for the format yet.
    ExportWindow(Mode mode, const QImage& picture, const OpacityMap& opacity,
                 const QString& baseName, const QString& startFolder, QWidget* parent = nullptr);
    ~ExportWindow() override;

    Mode mode() const { return mode_; }

    // The controls, for tests and for the language rules.
    QLineEdit* outputWidthEdit() const { return edTEL_; }
    QLineEdit* outputHeightEdit() const { return edTEH_; }
    QLineEdit* percentEdit() const { return edPCTG_; }
    QComboBox* presetBox() const { return cbPCTG_; }
    QComboBox* formatBox() const { return enFormat_; }
    QSlider* qualitySlider() const { return tkbJPG_; }
    QPushButton* validateButton() const { return btEG_; }
    PrintSizeBox* printSizeBox() const { return printSize_; }
    // The printer of the window's print dialog and preview: the paper and
    // orientation chosen in one stay for the other.
    QPrinter& printer() const { return *printer_; }

    // Drawing modes: the drawing's picture with its surround transparent,
    // written by the PNG format (the others write the opaque picture).
    void setAlphaPicture(const QImage& picture);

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
    // Printing one page onto printer: the output bitmap laid on the page at
    // the size chosen in the window. False (after a message) when the sizes
    // cannot be used or nothing could be printed.
    bool printTo(QPrinter& printer);
    // The print dialog, then one page. A cancelled dialog prints nothing,
    // says so in the window and leaves it open.
    bool print();
    void showPrintPreview();

    // Where the output bitmap goes on the page of the window's printer;
    // nothing while a size cannot be used.
    std::optional<PrintLayout::Placement> placement() const;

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
    void updatePrintNotice();
    // The print size of the window, or nothing after the message.
    std::optional<PrintSize> checkedPrintSize();

    Mode mode_;
    QImage picture_;
    OpacityMap opacity_;
    QImage shown_;
    QImage alpha_;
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
    PrintSizeBox* printSize_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace qiro
