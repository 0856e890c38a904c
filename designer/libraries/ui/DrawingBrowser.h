#pragma once
// The drawing browser: a panel of the main window that shows the files of a
// folder as thumbnails. The caller chooses the mode: the folder, the file
// masks, the heading, what a click on a thumbnail does, and whether the
// import panel ("Pourcentage d'importation", "nettoyage des contours") is
// shown.
//
// Drawings mode (".ptg" files): cells of 140 x 180; each thumbnail is the
// "ap.jpg" member of the file, read in memory, fitted by the drawing rule
// (height / width at most 1.2273: 140 wide, else 180 high). Images mode
// (picture files): cells of 120 x 120, each picture fitted into 120 x 120;
// when the folder has a miniature archive it is brought up to date and the
// pictures are its miniatures (a picture it cannot hold, in a folder that
// cannot be written, is read from its file). A file without a readable
// picture shows the placeholder at cell size.
//
// Layout: columns = area width / (cell width + 10); thumbnail n in row
// n / columns, column n mod columns, at (column (cell width + 10) + 5,
// row (cell height + 10) + 5); the selected file's cell is framed in red.

#include "layers/ui/DrawingLinks.h"

#include <QImage>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSlider;
class QSplitter;
class QToolButton;

namespace qiro {

class FolderTree;
class PlaceBox;

class DrawingBrowser : public QWidget {
    Q_OBJECT
public:
    using Kind = BrowserMode::Kind;
    using Mode = BrowserMode;

    // The browser panel of the main window (made on first use), and the
    // same shown over the drawings in a mode: false when there is no main
    // window.
    static DrawingBrowser* panel();
    static bool showPanel(const Mode& mode);

    static constexpr int kSpacing = 10;
    static QSize cellSize(Kind kind);
    // Columns of an area (at least 1) and rows of count thumbnails.
    static int columns(int areaWidth, QSize cell);
    static int rows(int count, int columns);
    // Cell n: its top-left corner in the scrolled area, and its frame.
    static QPoint cellOrigin(int n, int columns, QSize cell);
    static QRect selectionFrame(int n, int columns, QSize cell);
    // The size a picture of `picture` is shown at.
    static QSize fittedSize(QSize picture, Kind kind);
    // The "ap.jpg" preview member of a drawing file, read in memory; null
    // when the file is no readable archive or holds no readable preview.
    static QImage drawingPreview(const QString& ptgPath);
    // Largest preview member read (a thumbnail is a few kilobytes).
    static constexpr qint64 kMaxPreviewBytes = 8 * 1024 * 1024;

    explicit DrawingBrowser(QWidget* parent = nullptr);
    ~DrawingBrowser() override;

    // Sets the mode and shows its folder (created when missing).
    void setMode(const Mode& mode);
    const Mode& mode() const { return mode_; }

    void showFolder(const QString& folder);
    QString folder() const { return folder_; }
    // The files shown (absolute paths), in list order.
    const QStringList& files() const { return files_; }
    int selectedIndex() const { return selected_; }
    // Selects file n (frame; the area scrolls to it).
    void selectFile(int n);
    // What a double click on thumbnail n (or Enter on it) does: select, then
    // the mode's action.
    void clickThumbnail(int n);
    // The thumbnail under a point of the thumbnail area's content, or -1.
    int thumbnailAt(QPoint contentPosition) const;
    // The picture shown for file n (fitted, or the placeholder).
    QImage thumbnail(int n) const;
    bool thumbnailsShown() const;

    // Import panel.
    int importPercent() const;
    bool contourCleaning() const;

    QLabel* headingLabel() const { return heading_; }
    QListWidget* fileList() const { return fileList_; }
    QCheckBox* previewsBox() const { return showPreviews_; }
    QWidget* importPanel() const { return importPanel_; }
    // The tool panels: miniatures (image mode), previews ("Afficher les
    // aperçus"), display (the other drawing modes).
    QWidget* miniaturePanel() const { return miniaturePanel_; }
    QWidget* previewPanel() const { return previewPanel_; }
    QWidget* displayPanel() const { return displayPanel_; }
    // The red "<miniat.>" label: the folder has a miniature archive.
    QLabel* miniatureLabel() const { return miniatureLabel_; }
    QProgressBar* progressBar() const { return progress_; }
    // "forcer la création".
    QCheckBox* forceBox() const { return force_; }
    // The file of the thumbnail a mouse button was last pressed on (the
    // pop-up command "Supprimer l'image" works on it).
    QString pressedFile() const { return pressed_; }
    void setPressedFile(const QString& path) { pressed_ = path; }

    void applyLanguage();

Q_SIGNALS:
    // "Revenir au dessin".
    void backRequested();
    // A folder was shown (chosen by the user or set by a mode).
    void folderShown(const QString& folder);

protected:
    // A language change (a translator was installed) renames the captions.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class View;
    void loadThumbnails();
    void relayout();
    QImage pictureOf(const QString& path) const;
    void showToolPanel();

    Mode mode_;
    QString folder_;
    QStringList files_;
    std::vector<QImage> thumbnails_;
    int selected_ = -1;

    PlaceBox* drives_;
    FolderTree* tree_;
    QListWidget* fileList_;
    QSplitter* splitter_;
    QLabel* heading_;
    QScrollArea* scroll_;
    View* view_;
    QCheckBox* showPreviews_;
    QWidget* importPanel_;
    QLabel* importLabel_;
    QSlider* tkDim_;
    QLineEdit* percent_;
    QCheckBox* ckNett_;
    QPushButton* back_;
    QWidget* miniaturePanel_;
    QLabel* miniatureLabel_;
    QProgressBar* progress_;
    QWidget* previewPanel_;
    QCheckBox* force_;
    QWidget* displayPanel_;
    // The tool panels' buttons and the messages of their captions.
    QList<std::pair<QToolButton*, int>> commandButtons_;
    QString pressed_;
};

} // namespace qiro
