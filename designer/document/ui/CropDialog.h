#pragma once
// TFRECD: The parametrized crop window ("RECADRAGE PARAMÉTRÉ D'UNE IMAGE", shown
// maximised): the margins to cut from or add to each side of the selected
// image.
//
// The left area shows the whole drawing in one of four views (the view
// composition: "masque", "réel", "image", "Totale"; "réel" at start) on
// white, with a red dotted rectangle around the image. The drawing is
// zoomed by the scroll bar tsxh_tkF (positions -19..40, zoom position x 5 +
// 100 %) and panned by dragging it, its left and top kept at most 400 and
// its right and bottom at least 400 pixels into the area. Dotted purple
// lines mark the image's present edges, lime lines its edges after the crop.
//
// Margins: "Définir" adds a border of the margin chosen in cbRAM on every
// side; the four arrow controls step one edge each by the increment of
// cbMAN, within -600..600, each arrow moving its edge the way it points
// (up and left arrows towards -600, down and right arrows towards 600). A
// negative top or left, or a positive bottom or right, adds; the other signs
// cut. A step that would leave the image without a row or a column, or make
// it larger than the caps, is not taken. "Valider" gives the settings; the
// add type says whether added areas are opaque white or transparent.

#include "compositing/ImageTransforms.h"
#include "document/Drawing.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;

namespace qiro {

class CropDialog : public QDialog {
    Q_OBJECT
public:
    enum class Edge { Top, Bottom, Left, Right };
    static constexpr int kZoomMin = -19;
    static constexpr int kZoomMax = 40;
    // The pan keeps the picture's left and top at most this far into the
    // area, and its right and bottom at least this far.
    static constexpr int kPanBound = 400;
    static int zoomPercent(int position) { return position * 5 + 100; }

    // The drawing must outlive the window and stay unchanged while it shows.
    explicit CropDialog(const Drawing& drawing, QWidget* parent = nullptr);
    ~CropDialog() override;

    // --- The picture ---------------------------------------------------------
    QScrollBar* zoomBar() const { return zoom_; } // tsxh_tkF
    QWidget* imageArea() const;                   // enIMAG
    int zoom() const;                             // in percent
    // Views 0..3 ("masque", "réel", "image", "Totale").
    QRadioButton* viewButton(int view) const { return views_[view]; }
    int view() const { return view_; }
    void setView(int view);
    // The drawing as the view shows it (W x H, before zooming), with the red
    // dotted rectangle around the image.
    QImage viewPicture() const;
    // Where the picture lies in the area (zoomed).
    QRect pictureRect() const;
    // Moves the picture as a drag by delta does, within the pan bounds.
    void panBy(QPoint delta);
    // The image's rectangle on the drawing now, and after the crop.
    QRect presentRect() const;
    QRect croppedRect() const;

    // --- Sizes and margins ----------------------------------------------------
    QLineEdit* presentWidthEdit() const { return edTAL_; }
    QLineEdit* presentHeightEdit() const { return edTAH_; }
    QLineEdit* croppedWidthEdit() const { return edTEL_; }
    QLineEdit* croppedHeightEdit() const { return edTEH_; }
    QComboBox* marginCombo() const { return cbRAM_; }    // "1".."400", "30" at start
    QComboBox* incrementCombo() const { return cbMAN_; } // 1, 2, 3, 10, 50, 100
    QPushButton* defineButton() const { return define_; }
    // The arrows of an edge's control (b4h, b4b, b4g, b4d): direction -1 the
    // up or left arrow, +1 the down or right arrow.
    QToolButton* arrow(Edge edge, int direction) const;
    int value(Edge edge) const;
    QRadioButton* opaqueAddButton() const { return addOpaque_; }
    QRadioButton* transparentAddButton() const { return addTransparent_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // "Définir" with the margin of cbRAM.
    void define();
    // One arrow pressed: the edge's value moves by direction x increment.
    void step(Edge edge, int direction);
    CropSettings settings() const;
    QSize croppedSize() const;
    // "Valider": a crop no bitmap can take shows message 145 and the window
    // stays; otherwise accepted.
    void validate();

    // The window for the selected image of the drawing, maximised and
    // modal: the settings, or nothing when refused.
    static std::optional<CropSettings> ask(const Drawing& drawing, QWidget* parent);

    void applyLanguage();

private:
    class Area;
    class Stepper;
    void composeView();
    void sizesChanged();
    void setValues(const CropSettings& s);

    const Drawing& drawing_;
    int imageIndex_;
    int view_ = 1;
    int values_[4] = {0, 0, 0, 0}; // by Edge
    Area* area_;
    QScrollBar* zoom_;
    QLabel* zoomLabel_;
    QGroupBox* viewBox_;
    QRadioButton* views_[4];
    QGroupBox* sizesBox_;
    QLabel* sizeLabels_[4];
    QLineEdit* edTAL_;
    QLineEdit* edTAH_;
    QLineEdit* edTEL_;
    QLineEdit* edTEH_;
    QGroupBox* autoBox_;
    QLabel* marginLabel_;
    QComboBox* cbRAM_;
    QPushButton* define_;
    QGroupBox* manualBox_;
    Stepper* steppers_[4];
    QLabel* stepperLabels_[4];
    QLabel* incrementLabel_;
    QComboBox* cbMAN_;
    QGroupBox* addBox_;
    QRadioButton* addOpaque_;
    QRadioButton* addTransparent_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace qiro
