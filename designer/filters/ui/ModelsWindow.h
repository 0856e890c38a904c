#pragma once
// TFILMOD: The models window ("MODELES FILTRES ET TEXTURES", message 793),
// modeless and on top, used with a drawing open: one tile a model of
// "Models.txt", at most one checked and only one of the active drawing's
// kind; "Ajouter comme modèle", "Supprimer le modèle", "Appliquer le
// modèle", "Fermer".

#include "filters/FilterModels.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QScrollArea;

namespace qiro {

class Drawing;
class ModelTile;

class ModelsWindow : public QWidget {
    Q_OBJECT
public:
    // drawing: the active drawing (asked each time it is needed); redraw:
    // what shows a drawing again once a model was applied.
    ModelsWindow(QString programFolder, std::function<Drawing*()> drawing,
                 std::function<void()> redraw, QWidget* parent = nullptr);
    ~ModelsWindow() override;

    // Reads the models file and rebuilds the tiles.
    void reload();
    const std::vector<ModelTile*>& tiles() const { return tiles_; }
    FilterModels& models() { return *models_; }

    // The buttons' work.
    void addModel();
    void deleteModels();
    void applyModel();

    QPushButton* addButton() const { return btAjj_; }
    QPushButton* deleteButton() const { return btSupp_; }
    QPushButton* applyButton() const { return btApp_; }

private:
    QString folder_;
    std::function<Drawing*()> drawing_;
    std::function<void()> redraw_;
    std::unique_ptr<FilterModels> models_;
    QScrollArea* area_;
    std::vector<ModelTile*> tiles_;
    QPushButton* btAjj_;
    QPushButton* btSupp_;
    QPushButton* btApp_;
    QPushButton* close_;
};

} // namespace qiro
