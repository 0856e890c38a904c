#pragma once
// TFISOV "ENREGISTREMENT": saving or printing a picture made by the curves
// editor (the trace or text picture), with its size, format and JPEG
// compression. Printing lays the picture, at the chosen pixel size, on the
// page at a physical size chosen in the window (PrintLayout), proportions
// kept; the preview shows that page.

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace qiro {
class PrintSizeBox;
}

namespace qiro::curves {

class CurvesPreferences;

class PictureSaveWindow : public QDialog {
    Q_OBJECT
public:
    PictureSaveWindow(const QImage& picture, const QString& name, CurvesPreferences& prefs,
                      QWidget* parent = nullptr);
    ~PictureSaveWindow() override;

    // The picture at the chosen size; null (after the message) when the
    // width or height is empty or not positive.
    QImage sized(int emptyMessage) const;
    // Saves through the file chooser of the prompter; true when written.
    bool save();
    // The print dialog on the window's printer, then the page. False when
    // nothing was printed (a refused size, a cancelled dialog, a failure:
    // each said).
    bool print();
    // The page on printer, without a dialog.
    bool printTo(QPrinter& printer);
    void showPrintPreview();
    // Shows the window with printing as its default button.
    int execForPrint();

    QSpinBox* widthBox() const { return width_; }
    QSpinBox* heightBox() const { return height_; }
    QComboBox* formatBox() const { return format_; }
    PrintSizeBox* printSizeBox() const { return printSize_; }
    QPrinter& printer() const { return *printer_; }

private:
    void percentChosen(int index);
    void updatePrintNotice();

    QImage picture_;
    QString name_;
    CurvesPreferences& prefs_;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QComboBox* percent_ = nullptr;
    QComboBox* format_ = nullptr;
    QSpinBox* compression_ = nullptr;
    PrintSizeBox* printSize_ = nullptr;
    QPushButton* printButton_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace qiro::curves
