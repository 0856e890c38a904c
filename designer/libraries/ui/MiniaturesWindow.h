#pragma once
// TFMIN: The miniatures window: the element lists (folder and sub-folder
// lists, the charge size group) and the library list above the thumbnail
// grid of the chosen element or library. Picking a thumbnail of an element
// list inserts the element into the active drawing.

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

namespace qiro {

class Drawing;

class MiniaturesWindow : public QWidget {
    Q_OBJECT
public:
    explicit MiniaturesWindow(QWidget* parent = nullptr);

    QComboBox* libraryList() const { return libraries_; }
    // The start-up state of the list: cleared, message 430 as its only entry.
    void resetLibraryList();
    void selectFirstLibrary();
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
    // The entry name behind thumbnail n.
    QString entryOf(int n) const;
    // The archive thumbnail n is inserted from (charges: in the chosen size).
    QString elementArchiveOf(int n) const;
    // The vertical extent of the grid's contents.
    int gridHeight() const;

    // Inserts the element of thumbnail n into the drawing (one undoable
    // step) in the mode of the list shown; the index of the new image, or -1
    // after showing message 151.
    int pick(int n, Drawing& drawing);
    // The same into the active drawing window; nothing without one.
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
    };

    void fillFolders();
    void folderChosen();
    void subFolderChosen();
    void showElement(const QString& code, const QString& title);
    void clearGrid();
    void layoutGrid();
    void applyCaptions();

    ElementCatalogue catalogue_;
    ListKind kind_ = ListKind::Library;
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
    bool filling_ = false;
    bool entriesShown_ = false; // the keyword view: no list behind the grid
};

} // namespace qiro
