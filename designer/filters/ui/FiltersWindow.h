#pragma once
// TFFILAR2: The filters window ("FILTRES", message 399): tiles of light
// fields, contours and textures, the shadow and halo controls, a preview of
// the active drawing with the filters chosen, and "Valider" / "Annuler".
// Opened modally on a drawing; Valider stores the results and the settings
// in the drawing as one step, Annuler leaves the drawing as it was.
//
// Pages: "Luminosité" (tsxc_ongLE for a shield drawing, with the shield
// filter code combo cbFILCEL; tsxc_ongLA for an arms drawing), "Contours"
// (tsxc_ongCO, shield drawings only, combo cbFILCE and the preview picture
// img_COpr), "Textures" (tsxc_ongTE) and "Fonctions" (tsxc_ongFC).

#include "filters/FilterResults.h"
#include "filters/FilterSettings.h"
#include "filters/FilterSources.h"

#include <QDialog>
#include <QImage>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QTabWidget;
class QToolButton;

namespace qiro {

class Drawing;
class FilterTile;

class FiltersWindow : public QDialog {
    Q_OBJECT
public:
    explicit FiltersWindow(QWidget* parent = nullptr);
    ~FiltersWindow() override;

    // Prepares the window for a drawing (Algorithm of the opening): the
    // unfiltered composite, the families of the drawing's kind, its
    // settings (or the last validated ones when `lock`) read back into the
    // controls, the preview. Files named by the settings that are not found
    // are reported (messages 564 and 565) and left out.
    void open(Drawing& drawing, const QString& programFolder, bool lock);

    // The settings the controls show.
    FilterSettings settings() const;
    // Recomputes the preview from the controls.
    void updatePreview();
    // Valider: stores the results and settings in the drawing and closes.
    void validate();

    // Controls, by their design names.
    QTabWidget* pages() const { return tabs_; }
    QComboBox* lightCodeCombo() const { return cbFILCEL_; }  // cbFILCEL
    QComboBox* contourCodeCombo() const { return cbFILCE_; } // cbFILCE
    const std::vector<FilterTile*>& lightTiles() const { return lightTiles_; }
    const std::vector<FilterTile*>& contourTiles() const { return contourTiles_; }
    const std::vector<FilterTile*>& textureTiles() const { return textureTiles_; }
    QSlider* shadowIntensity() const { return tkbINT_; }
    QSlider* shadowDistance() const { return tkbDIS_; }
    QCheckBox* degressiveBox() const { return tbkOD_; }
    QCheckBox* shadowBox() const { return cbkOM_; }
    QSlider* haloIntensity() const { return tkbINL_; }
    QSlider* haloWidth() const { return tkbLAR_; }
    QCheckBox* haloBox() const { return cbkFL_; }
    QToolButton* directionButton(int direction) const; // lbp1..lbp8
    QPushButton* validateButton() const { return btEG_; }
    QPushButton* cancelButton() const { return btAN_; }
    // The last preview (the picture the drawing would show).
    const QImage& previewPicture() const { return preview_; }
    // Milliseconds of the last preview computation.
    qint64 lastPreviewTime() const { return previewTime_; }

private:
    void buildFunctions(QWidget* page);
    void rebuildLists();
    void chooseCode(const QString& code);
    void readBack(const FilterSettings& read);
    void showPreview();
    QWidget* tilePage(const QString& name, QWidget* header, std::vector<FilterTile*>& tiles,
                      const std::vector<FilterSources::Entry>& entries, const QString& prefix,
                      QSize picture, int pitch, QScrollArea*& area);
    void fillTiles(QScrollArea* area, std::vector<FilterTile*>& tiles,
                   const std::vector<FilterSources::Entry>& entries, const QString& prefix,
                   QSize picture, int pitch);

    Drawing* drawing_ = nullptr;
    std::unique_ptr<FilterSources> sources_;
    QString code_;
    QImage base_;
    FilterResults computer_;
    FilterResults::Computed computed_;
    QImage preview_;
    qint64 previewTime_ = 0;
    bool quiet_ = false;

    QTabWidget* tabs_;
    QWidget* lightPage_;
    QWidget* contourPage_;
    QWidget* texturePage_;
    QWidget* functionPage_;
    QComboBox* cbFILCEL_;
    QComboBox* cbFILCE_;
    QLabel* contourPreview_;
    QScrollArea* lightArea_ = nullptr;
    QScrollArea* contourArea_ = nullptr;
    QScrollArea* textureArea_ = nullptr;
    std::vector<FilterTile*> lightTiles_, contourTiles_, textureTiles_;
    std::vector<FilterSources::Entry> lightEntries_, contourEntries_, textureEntries_;
    QSlider* tkbINT_;
    QSlider* tkbDIS_;
    QCheckBox* tbkOD_;
    QCheckBox* cbkOM_;
    QSlider* tkbINL_;
    QSlider* tkbLAR_;
    QCheckBox* cbkFL_;
    QButtonGroup* directions_;
    QLabel* previewLabel_;
    QPushButton* btEG_;
    QPushButton* btAN_;
};

} // namespace qiro
