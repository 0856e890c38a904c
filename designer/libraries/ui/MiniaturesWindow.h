#pragma once
// TFMIN: The miniatures window: its own toolbar of list commands, the
// element lists (folder and sub-folder lists, the charge size group) and the
// library panel above the thumbnail grid of the chosen element or library
// folder. Picking a thumbnail inserts the element or the picture into the
// active drawing.

#include "libraries/ElementCatalogue.h"
#include "libraries/ElementLists.h"

#include <QList>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QScrollArea;
class QToolBar;

namespace qiro {

class Drawing;

class MiniaturesWindow : public QWidget {
    Q_OBJECT
public:
    explicit MiniaturesWindow(QWidget* parent = nullptr);

    // The toolbar: the eight list commands and "Accès aux Bibliothèques" of
    // the main window, when there is one.
    QToolBar* toolbar() const { return toolbar_; }
    // "Affichage des miniatures": hides the window when it is shown; else
    // shows it on the charges when the size group was shown last, on the
    // partitions otherwise.
    void toggle();

    QComboBox* libraryList() const { return libraries_; }
    // The list of libraries: message 430 (the personal library), then the
    // libraries of the library list file, in file order. The choice is kept
    // when it still exists.
    void resetLibraryList();
    void selectFirstLibrary();
    // "Accès aux Bibliothèques": the library panel, the personal library
    // chosen and browsed.
    void showLibraries();
    // The folder library k of the list browses (0: the personal library);
    // "" when there is none.
    QString libraryFolder(int k) const;
    // Shows the image files of a folder in the grid, each as its miniature
    // from the folder's miniature archive when it has one, else as the file
    // itself. A missing folder shows its path and message 784 and clears
    // the grid.
    void browseFolder(const QString& folder);
    QString browsedFolder() const { return browsed_; }
    // Empties the grid of a library (the management window's "Fermer").
    void clearLibraryGrid();
    bool followsImages() const;
    // Captions, and the element lists rebuilt in the new language.
    void applyLanguage();

    // Shows the list of an element family: its folder lists (the first
    // chosen) and the grid of the chosen element.
    void showList(ListKind kind);
    ListKind listKind() const { return kind_; }
    QComboBox* folderList() const { return folders_; }
    QComboBox* subFolderList() const { return subFolders_; }
    QGroupBox* sizeGroup() const { return sizes_; }
    QLabel* gridTitle() const { return title_; }
    // The charge size, 1 (largest) to 4.
    int chargeSize() const;
    void setChargeSize(int size);
    const ElementCatalogue& catalogue() const { return catalogue_; }

    // The thumbnails of the grid, in order.
    int thumbnailCount() const { return int(thumbnails_.size()); }
    QLabel* thumbnail(int n) const;
    // The entry name behind thumbnail n (a library: the picture's path).
    QString entryOf(int n) const;
    // The archive thumbnail n is inserted from (charges: in the chosen size).
    QString elementArchiveOf(int n) const;
    // The vertical extent of the grid's contents.
    int gridHeight() const;

    // Inserts the element of thumbnail n into the drawing (one undoable
    // step) in the mode of the list shown; the index of the new image, or -1
    // after showing message 151.
    int pick(int n, Drawing& drawing);
    // The same into the active drawing window; nothing without one. A
    // library picture is inserted as a picture file (origin "ex").
    void pickIntoActiveDrawing(int n);

    // The keyword view (KeywordView.h): entries (code, entry name) of
    // several elements under title, with the size group, picked as charges.
    void showEntries(const QString& title, const QList<std::pair<QString, QString>>& entries);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct GridEntry {
        QString code; // the element; "" for the shields and positions
        QString entry;
        // An entry of the catalogue (not a library file): its hint is shown
        // as its name in the interface language.
        bool catalogue = true;
    };

    void fillFolders();
    void folderChosen();
    void subFolderChosen();
    void showElement(const QString& code, const QString& title);
    void clearGrid();
    void layoutGrid();
    void applyCaptions();
    void libraryChosen();
    void librarySubFolderChosen();
    void addThumbnail(const QImage& picture, const QString& hint, const GridEntry& entry);
    // The hints of the catalogue's thumbnails in the interface language.
    void nameThumbnails();

    ElementCatalogue catalogue_;
    ListKind kind_ = ListKind::Library;
    QToolBar* toolbar_;
    QLabel* libraryCaption_;
    QComboBox* libraries_;
    QLabel* folderCaption_;
    QComboBox* folders_;
    QLabel* subFolderCaption_;
    QComboBox* subFolders_;
    QGroupBox* sizes_;
    QList<QRadioButton*> sizeButtons_;
    QLabel* title_;
    QScrollArea* scroll_;
    QWidget* grid_;
    QCheckBox* ckass_;
    QList<QLabel*> thumbnails_;
    QList<GridEntry> entries_;
    QString shownCode_;
    QString browsed_;
    // The libraries behind the entries of libraries_ after the first.
    QStringList libraryFolders_;
    QList<bool> librarySubFolders_;
    bool sizeGroupShownLast_ = false;
    bool filling_ = false;
    bool entriesShown_ = false; // the keyword view: no list behind the grid
};

} // namespace qiro
