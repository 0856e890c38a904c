#pragma once
// TFPALETT: the palette manager ("GESTION DES PALETTES"): a viewer of the
// palettes' tiles as the colouring window shows them, and three pages to add
// a palette from eleven pictures or flat colours, to modify the tiles of a
// palette and to delete a palette.

#include "colouring/PaletteManager.h"
#include "colouring/TinctureSet.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace qiro {

class PaletteTile;

class PaletteWindow : public QDialog {
    Q_OBJECT
public:
    explicit PaletteWindow(QWidget* parent = nullptr);
    ~PaletteWindow() override;

    // The colour chooser of a flat-colour tile (the colour dialog; tests
    // answer without a window). An invalid colour cancels.
    std::function<QColor(const QColor& initial)> colourChooser;

    // Rebuilds the lists from the folders and refreshes every page.
    void refresh();
    // The viewer shows palette index.
    void showPalette(int index);
    // "Charger les images": the pictures of a folder onto the add page.
    void loadFolder(const QString& folder);
    // The letter combo of the add page: asks when the letter is in use.
    void chooseLetter(QChar letter);
    bool addPalette();
    void chooseModified(QChar letter);
    bool modifyPalette();
    void chooseDeleted(QChar letter);
    bool deletePalette();

    QComboBox* viewerCombo() const { return viewer_; }
    QListWidget* viewerTiles() const { return viewerTiles_; }
    QComboBox* addLetter() const { return addLetter_; }
    QComboBox* modifyLetter() const { return modifyLetter_; }
    QComboBox* deleteLetter() const { return deleteLetter_; }
    QPushButton* addButton() const { return add_; }
    QPlainTextEdit* memo() const { return memo_; }
    QTabWidget* pages() const { return pages_; }
    PaletteManager& adding() { return adding_; }
    PaletteManager& modifying() { return modifying_; }
    PaletteTile* addTile(int k) const;
    PaletteTile* modifyTile(int k) const;
    QLabel* deleteTile(int k) const;

Q_SIGNALS:
    // A palette was added, modified or deleted.
    void palettesChanged();

private:
    QWidget* tilePage(const QString& prefix, PaletteManager& manager, QList<PaletteTile*>& tiles);
    void refreshTiles(const QList<PaletteTile*>& tiles, const PaletteManager& manager);
    void refreshAddButton();
    Palettes::Adaptation adaptation(QComboBox* combo) const;

    QStringList names_;
    QString used_;
    TinctureSet viewerSet_;
    PaletteManager adding_;
    PaletteManager modifying_;
    QComboBox* viewer_ = nullptr;
    QListWidget* viewerTiles_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QComboBox* addLetter_ = nullptr;
    QComboBox* modifyLetter_ = nullptr;
    QComboBox* deleteLetter_ = nullptr;
    QComboBox* adaptAdd_ = nullptr;
    QComboBox* adaptModify_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QList<PaletteTile*> addTiles_;
    QList<PaletteTile*> modifyTiles_;
    QList<QLabel*> deleteTiles_;
    QChar previousLetter_;
};

} // namespace qiro
