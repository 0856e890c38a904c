#pragma once
// The semé pages of the colouring window: the semé list (tbsDS) with its
// lettered tabs, preview, luminance and contrast, "Nouveau ..." and
// "Supprimer"; the semé editing page (tbsGS) with the canvas, the motif
// categories and tiles, the size and "Enregistrer"; and TFNS, the window that
// asks a semé's name. The models are SemeList, SemeMotifs and SemeCanvas.

#include "colouring/SemeCanvas.h"
#include "colouring/SemeList.h"
#include "colouring/SemeMotifs.h"
#include "colouring/TinctureTexture.h"

#include <QDialog>
#include <QList>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;

namespace qiro {

class SemeListPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kImageWidth = 144;
    static constexpr int kImageHeight = 112;

    explicit SemeListPage(QWidget* parent = nullptr);

    // Reads the folder again; the first semé becomes the selected one.
    void setFolder(const QString& folder);
    void reload();
    const SemeList& list() const { return list_; }
    int selected() const { return selected_; }
    void select(int n);
    // The selected semé with its luminance and contrast (null when none).
    TinctureTexture texture() const;
    int luminance() const { return luminance_; }
    int contrast() const { return contrast_; }
    void setLuminance(int v);
    void setContrast(int v);
    // "Supprimer": asks (Yes, No, Cancel); Yes deletes the file.
    void removeSelected();

    QTabWidget* tabs() const { return tabs_; }
    QLabel* frame(int n) const { return frames_.value(n); }
    QLabel* preview() const { return preview_; }
    QPushButton* newButton() const { return new_; }
    QPushButton* deleteButton() const { return delete_; }
    void applyLanguage();

Q_SIGNALS:
    // The semé tool's material changed (another semé, another adjustment).
    void materialChanged();
    void newRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshPreview();
    void setAdjustMode(int mode);

    SemeList list_;
    int selected_ = -1;
    QImage picture_; // the selected semé
    int luminance_ = 0;
    int contrast_ = 0;
    int adjustMode_ = 0;
    QTabWidget* tabs_ = nullptr;
    QList<QLabel*> frames_;
    QLabel* preview_ = nullptr;
    QPushButton* luminanceButton_ = nullptr;
    QPushButton* contrastButton_ = nullptr;
    QSlider* slider_ = nullptr;
    QLineEdit* luminanceEdit_ = nullptr;
    QLineEdit* contrastEdit_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* delete_ = nullptr;
};

class SemeEditPage : public QWidget {
    Q_OBJECT
public:
    explicit SemeEditPage(QWidget* parent = nullptr);

    SemeCanvas& canvas() { return canvas_; }
    // Rebuilds the motif tiles and the motif combo for category c.
    void chooseCategory(int c);
    // Lays motif i of the category over the semé size.
    void chooseMotif(int i);
    const std::vector<Motif>& motifs() const { return motifs_; }
    // The size typed in the edits (Enter): kept when both are whole numbers
    // from 1 to 10,000, else the edits show the size in force again.
    void applySize();
    // Shows the canvas fitted into its panel.
    void refreshCanvas();
    // A click at a point of the canvas control.
    void clickAt(QPoint controlPoint);

    QComboBox* categories() const { return categories_; }
    QComboBox* motifCombo() const { return motifCombo_; }
    QListWidget* tiles() const { return tiles_; }
    QLineEdit* heightEdit() const { return height_; }
    QLineEdit* widthEdit() const { return width_; }
    QLabel* canvasLabel() const { return image_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    void applyLanguage();

Q_SIGNALS:
    void clicked(QPoint canvasPixel);
    void saveRequested();
    void cancelRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SemeCanvas canvas_;
    std::vector<Motif> motifs_;
    QWidget* panel_ = nullptr;
    QLabel* image_ = nullptr;
    QComboBox* categories_ = nullptr;
    QComboBox* motifCombo_ = nullptr;
    QListWidget* tiles_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLabel* sizeHint_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// TFNS: "Enregistrer la création sous le nom :".
class SemeNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit SemeNameDialog(QWidget* parent = nullptr);
    QLineEdit* edit() const { return edit_; }
    // The typed name, or nothing when cancelled.
    static std::optional<QString> ask(QWidget* parent);

private:
    QLineEdit* edit_;
};

} // namespace qiro
