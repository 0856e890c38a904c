#pragma once
// TFOP: The options window ("OPTIONS"): switches of the display (grid and its
// divisions, filter results, general filter), the two on-screen permissions
// (resize, rotate), the guides' switches and colour, and the box that makes
// the window follow the images window. One instance, created at start-up.
//
// Its state is the DisplayOptions every composition follows. A change of
// the grid, of the filter-results box, or of the general filter while it is
// applied runs "options changed" on the active drawing: its general filter
// number and application take the combos' item indices, it is marked
// modified and redrawn with frames.

#include "compositing/DisplayOptions.h"

#include <QColor>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace qiro {

class OptionsWindow : public QWidget {
    Q_OBJECT
public:
    explicit OptionsWindow(QWidget* parent = nullptr);
    ~OptionsWindow() override;

    // The one options window (null before it is created).
    static OptionsWindow* instance();
    // The options of the window, or the defaults when there is none.
    static DisplayOptions current();

    DisplayOptions displayOptions() const;

    // Controls, by their design names.
    QCheckBox* resizeBox() const { return ckAGRAN_; }           // tsxc_ckAGRAN
    QCheckBox* rotateBox() const { return ckROTAT_; }           // tsxc_ckROTAT
    QCheckBox* gridBox() const { return ckGrille_; }            // tsxc_ckGrille
    QComboBox* divisionsCombo() const { return cbECG_; }        // cbECG
    QCheckBox* filtersBox() const { return ck3D_; }             // tsxc_ck3D
    QCheckBox* lockBox() const { return ck3DB_; }               // tsxc_ck3DB
    QCheckBox* generalFilterBox() const { return ckTH_; }       // tsxc_ckTH
    QComboBox* filterCombo() const { return cbTH_; }            // cbTH
    QComboBox* applicationCombo() const { return cbAppT_; }     // cbAppT
    QToolButton* guidesButton() const { return totre_; }        // totre
    QToolButton* guideColourButton() const { return lacoul_; }  // tsxh_lacoul
    QToolButton* deleteGuidesButton() const { return suprep_; } // bt_Suprep
    QCheckBox* magnetismBox() const { return magne_; }          // tsxh_magne
    QCheckBox* followsImagesBox() const { return ckass_; }      // ckass

    // Guides (read by the canvas interaction).
    bool guidesShown() const;
    QColor guideColour() const { return guideColour_; }
    void setGuideColour(const QColor& colour);
    bool magnetism() const;
    bool followsImages() const;
    // "bloquer": the combos keep their items when another drawing is activated.
    bool generalFilterLocked() const;
    // The combos take a drawing's general filter (-1 leaves a combo as it is);
    // nothing runs.
    void showGeneralFilter(int number, int application);

    // The grid action: the divisions combo follows the grid box, then
    // options changed.
    void gridAction();
    // Options changed, on the active drawing.
    void optionsChanged();

    void applyLanguage();

Q_SIGNALS:
    // The options were applied to the active drawing.
    void applied();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filterComboChanged();

    QCheckBox* ckAGRAN_;
    QCheckBox* ckROTAT_;
    QCheckBox* ckGrille_;
    QLabel* divisionsLabel_;
    QComboBox* cbECG_;
    QCheckBox* ck3D_;
    QCheckBox* ck3DB_;
    QCheckBox* ckTH_;
    QLabel* filterLabel_;
    QComboBox* cbTH_;
    QLabel* applicationLabel_;
    QComboBox* cbAppT_;
    QToolButton* totre_;
    QToolButton* lacoul_;
    QToolButton* suprep_;
    QCheckBox* magne_;
    QCheckBox* ckass_;
    QLabel* ckassLabel_;
    QColor guideColour_{0, 255, 255};
    bool quiet_ = false;
};

} // namespace qiro
