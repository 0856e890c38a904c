#pragma once
// TFILGES: The model management window ("GESTION FILTRES ET TEXTURES",
// message 2726), modal, used when no drawing is open: the model tiles in a
// grid of trunc(width / 160) columns at a pitch of 165 pixels, "Supprimer
// les modèles sélectionnés" (message 797 asked once) and "Fermer".

#include "filters/FilterModels.h"

#include <QDialog>
#include <memory>
#include <vector>

class QPushButton;
class QScrollArea;

namespace qiro {

class ModelTile;

class ModelManagementWindow : public QDialog {
    Q_OBJECT
public:
    explicit ModelManagementWindow(QString programFolder, QWidget* parent = nullptr);
    ~ModelManagementWindow() override;

    void reload();
    const std::vector<ModelTile*>& tiles() const { return tiles_; }
    // Asks message 797 once; Yes deletes every checked model.
    void deleteChecked();
    QPushButton* deleteButton() const { return btSupp_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutTiles();
    QString folder_;
    std::unique_ptr<FilterModels> models_;
    QScrollArea* area_;
    std::vector<ModelTile*> tiles_;
    QPushButton* btSupp_;
};

} // namespace qiro
