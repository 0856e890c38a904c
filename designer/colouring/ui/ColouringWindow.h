#pragma once
// TFCOLOR: the colouring window, image-colouring mode. The image as it was
// (initial view), its source drawing to click in (working view) and the
// coloured result (final view), each with its zoom; on the right the six
// tools and their pages: tincture and fur tiles of the chosen palette with
// luminance and contrast, the RGB picker with the quick colour grid, the semé
// list, the tolerance bars; "ensemble" and "grisé", the history buttons,
// "Valider" and "Annuler". The model is ColouringSession.

#include "colouring/ColouringSession.h"
#include "colouring/TinctureSet.h"

#include <QDialog>
#include <QList>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QToolButton;

namespace qiro {

class ColouringView;
class DrawingWindow;
class RgbPickerFrame;
class SemeEditPage;
class SemeListPage;

class ColouringWindow : public QDialog {
    Q_OBJECT
public:
    explicit ColouringWindow(QWidget* parent = nullptr);

    // "Colorer l'image": the refusals through the prompts, else the window
    // shown modally on the drawing window's selected image.
    static void colourSelectedImage(DrawingWindow* window, QWidget* parent);

    // "Création semés et autres": the window shown modally in semé creation
    // mode, on the semé editing page.
    static void createSemes(QWidget* parent);
    // The semé creation mode, without an image: false when the window is
    // showing an image.
    bool openForSemes();
    bool creatingSemes() const { return creatingSemes_; }
    // The semé editing page ("Nouveau ..." first blanks the canvas), and back.
    void enterSemeEditing(bool blank);
    void leaveSemeEditing();
    bool editingSeme() const;
    // A click on the semé canvas at a semé pixel with the current tool.
    qint64 colourSeme(QPoint p);
    // "Enregistrer": asks the name (TFNS) and saves; false when cancelled or
    // refused (the refusal shown).
    bool saveSeme();
    SemeListPage* semeList() const { return semeList_; }
    SemeEditPage* semeEdit() const { return semeEdit_; }

    // The initial view's panel got a new size (a splitter moved): the "TA"
    // preference's rule (mode 0 writes it, 1 asks, 2 leaves it).
    void panelResized(int width, int height);
    // The "do not ask again" box shared by the panel-size question and the
    // toolbar's recolouring question, for the rest of the run.
    static bool& questionSilenced();

    // The source colour under the last click of a colouring tool in this run
    // (white before any), which the toolbar's recolouring uses.
    static markers::Rgb lastPicked();

    // Takes the selected image of the drawing window; false (message shown)
    // when its files cannot be read.
    bool open(DrawingWindow* window);
    ColouringSession& session() { return session_; }
    const TinctureSet& tinctures() const { return tinctures_; }

    // The palette combo's choice: the tincture set rebuilt for it.
    void choosePalette(int index);
    void chooseTool(ColouringSession::Tool tool);
    // The tile of entry n clicked.
    void chooseEntry(int n);
    // A click in the working view at image pixel p.
    void clickWorking(QPoint p, Qt::KeyboardModifiers modifiers = {});
    void undo();
    void redo();
    // "Valider": true when written back (the window then closes).
    bool validate();

    QComboBox* paletteCombo() const { return palettes_; }
    QAction* toolAction(ColouringSession::Tool tool) const;
    QToolButton* tile(int n) const { return tiles_.value(n); }
    int tileCount() const { return int(tiles_.size()); }
    QStackedWidget* pages() const { return pages_; }
    RgbPickerFrame* picker() const { return picker_; }
    QLabel* swatch() const { return swatch_; }
    QLabel* quickGrid() const { return grid_; }
    ColouringView* initialView() const { return initial_; }
    ColouringView* workingView() const { return working_; }
    ColouringView* finalView() const { return final_; }
    QSlider* workingZoom() const { return workingZoom_; }
    QSlider* finalZoom() const { return finalZoom_; }
    QCheckBox* ensembleBox() const { return ensemble_; }
    QCheckBox* greyedBox() const { return greyed_; }
    QSlider* adjustSlider() const { return adjust_; }
    QLineEdit* luminanceEdit() const { return luminanceEdit_; }
    QLineEdit* contrastEdit() const { return contrastEdit_; }
    QPushButton* luminanceButton() const { return luminanceButton_; }
    QPushButton* contrastButton() const { return contrastButton_; }
    QPushButton* validateButton() const { return validate_; }
    QLabel* preview() const { return preview_; }

    void applyLanguage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

Q_SIGNALS:
    // The tincture set was rebuilt (the main window's palette glyphs follow).
    void tincturesLoaded();

private:
    // The parts of the window, built once by the constructor.
    QWidget* buildWorkingViews();
    QWidget* buildFinalView();
    QWidget* buildToolPanel();
    QWidget* buildTincturePage();
    QWidget* buildColourPage();
    QWidget* buildTolerancePage();
    void wire();

    static ColouringWindow* shared(QWidget* parent);
    void showTool(ColouringSession::Tool tool, bool shown);
    void loadPalettes();
    void buildTiles();
    // The pages' column as wide as its widest page (its pages only scroll
    // down).
    void fitPagesWidth();
    void fitFinalZoom();
    void showResult();
    void refreshPreview();
    void showSwatch();
    void setAdjustMode(int mode); // 0 none, 1 luminance, 2 contrast
    void applySetting(int value);
    void updateToleranceEdit();

    ColouringSession session_;
    TinctureSet tinctures_;
    DrawingWindow* window_ = nullptr;
    int adjustMode_ = 0;

    ColouringView* initial_ = nullptr;
    ColouringView* working_ = nullptr;
    ColouringView* final_ = nullptr;
    QScrollArea* workingArea_ = nullptr;
    QScrollArea* finalArea_ = nullptr;
    QSlider* workingZoom_ = nullptr;
    QSlider* finalZoom_ = nullptr;
    QList<QAction*> toolActions_;
    QStackedWidget* pages_ = nullptr;
    QScrollArea* pagesArea_ = nullptr; // scrolls the pages down on short screens
    QComboBox* palettes_ = nullptr;
    QWidget* tileBox_ = nullptr;
    QList<QToolButton*> tiles_;
    QLabel* preview_ = nullptr;
    QPushButton* luminanceButton_ = nullptr;
    QPushButton* contrastButton_ = nullptr;
    QSlider* adjust_ = nullptr;
    QLineEdit* luminanceEdit_ = nullptr;
    QLineEdit* contrastEdit_ = nullptr;
    RgbPickerFrame* picker_ = nullptr;
    QLabel* grid_ = nullptr;
    QLabel* swatch_ = nullptr;
    SemeListPage* semeList_ = nullptr;
    SemeEditPage* semeEdit_ = nullptr;
    QStackedWidget* leftPages_ = nullptr;
    bool creatingSemes_ = false;
    QSlider* transparentTolerance_ = nullptr;
    QSlider* opaqueTolerance_ = nullptr;
    QLineEdit* toleranceEdit_ = nullptr;
    QCheckBox* ensemble_ = nullptr;
    QCheckBox* greyed_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* redo_ = nullptr;
    QPushButton* validate_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace qiro
