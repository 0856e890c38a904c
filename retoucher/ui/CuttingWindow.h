#pragma once
// TFDEC: the cutting window ("DECOUPAGE DE L'IMAGE"). It shows a picture
// fitted into its view panel with guides over it, line guides made from the
// rulers or by the automatic grid, or free rectangles, and cuts the picture
// into one BMP file per piece. Document mode cuts the picture it was given;
// folder mode walks through the pictures of a chosen folder, each cut with
// the same guides.
//
// The main window opens it with openForDocument() or openForFolder(); the
// chosen folder and the numbering it sets are shared with the capture
// settings (CaptureNaming).

#include "Captures.h"
#include "Cutting.h"
#include "FolderCut.h"

#include <QColor>
#include <QDialog>
#include <QImage>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace keldoran {

class CutPanel;
class CutRuler;

class CuttingWindow : public QDialog {
    Q_OBJECT
public:
    // naming holds the chosen folder and the capture numbering the
    // numbering dialog sets; imagesFolder is where the pieces of a picture
    // never saved go (its "decoupe" sub-folder).
    CuttingWindow(CaptureNaming& naming, QString imagesFolder, QWidget* parent = nullptr);
    ~CuttingWindow() override;

    // Document mode on picture (the document's file documentPath, or a name
    // without folder for a picture never saved).
    void openForDocument(const QImage& picture, const QString& documentPath);
    // Folder mode: a placeholder until a folder is chosen and loaded.
    void openForFolder();

    // The window's state, for the main window and tests.
    bool folderMode() const { return folderMode_; }
    bool pictureLoaded() const { return loaded_; }
    bool rectangleMode() const { return rectangles_; }
    int numberingWidth() const { return digits_; }
    CutGuides& guides() { return guides_; }
    const FittedRect& fitted() const { return fitted_; }
    FolderCut& folderRun() { return run_; }
    QColor guideColour() const { return guideColour_; }
    CutPanel* panel() const { return panel_; }
    QString statusText(int panel) const;

    // The commands of the tool bar.
    void chooseFolder(const QString& folder); // folder mode: starts a run
    void loadPicture();                       // "Charger une image"
    void cutAndNext();                        // "Découper et charger le dessin suivant" (F2)
    void cutAndStop();                        // "Découper et arrêter"
    void skipPicture();                       // "Passer l'image" (F4)
    void previousPicture();                   // "Image précédente"
    CutOutcome cutDocument();                 // "Découper"
    void setRectangleMode(bool on);           // "Sélection par rectangle"
    void setGrid(int columns, int rows);      // "col.:" and "lig.:"
    void setGuideColour(const QColor& colour);
    void setNumberingWidth(int digits) { digits_ = digits; }
    void setUseFolder(bool on);

    // What the panel's mouse does (panel coordinates); shift adds a rectangle.
    void pressOnPanel(QPoint at, bool shift);
    void moveOnPanel(QPoint at);
    void releaseOnPanel(QPoint at);
    // A press on a ruler at window coordinates.
    void pressOnRuler(QPoint windowAt);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void build();
    void applyTexts();
    void showPicture(const QImage& picture);
    void updateCommands();
    CutOutcome cutShown();
    void reportCut(const CutOutcome& outcome);
    void afterFolderLoad(bool loaded);
    void updateMemory();
    void openNumbering();
    void chooseGuideColour();

    CaptureNaming& naming_;
    QString imagesFolder_;
    QString documentPath_;
    QImage picture_;
    QImage placeholder_;
    FittedRect fitted_;
    CutGuides guides_;
    FolderCut run_;
    QColor guideColour_{0, 255, 255};
    int digits_ = 2;
    int tolerance_ = 12;
    bool folderMode_ = false;
    bool loaded_ = false;
    bool rectangles_ = false;
    bool dragging_ = false;
    qsizetype skippedShown_ = 0;

    CutPanel* panel_ = nullptr;
    CutRuler* top_ = nullptr;
    CutRuler* left_ = nullptr;
    QToolButton* folderButton_ = nullptr;
    QCheckBox* useFolder_ = nullptr;
    QToolButton* loadButton_ = nullptr;
    QToolButton* cutNextButton_ = nullptr;
    QToolButton* cutStopButton_ = nullptr;
    QToolButton* cutButton_ = nullptr;
    QToolButton* previousButton_ = nullptr;
    QToolButton* skipButton_ = nullptr;
    QToolButton* rectangleButton_ = nullptr;
    QToolButton* swatch_ = nullptr;
    QComboBox* columns_ = nullptr;
    QComboBox* rows_ = nullptr;
    QComboBox* precision_ = nullptr;
    QLabel* status_[4] = {};
};

} // namespace keldoran
