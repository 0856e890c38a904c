#pragma once
// The two widgets with which the save-as window and the drawing browser let
// the user pick a folder: the list of the machine's places (the home folder
// and the real mounted file systems) and the folder tree.

#include <QComboBox>
#include <QElapsedTimer>
#include <QTreeView>

class QFileSystemModel;
class QTimer;

namespace qiro {

// The places, as root paths; the current item follows the folder shown.
class PlaceBox : public QComboBox {
    Q_OBJECT
public:
    explicit PlaceBox(QWidget* parent = nullptr);

    // Selects the place whose root holds the folder (the longest such root).
    void selectPlaceOf(const QString& folder);
    // The place roots offered, in order.
    QStringList places() const;

    // The real mounted file systems (pseudo file systems left out) and the
    // user's home folder, as root paths.
    static QStringList mountedPlaces();

Q_SIGNALS:
    // The user chose a place: its root.
    void placeChosen(const QString& root);
};

// The machine's folders from "/". The tree opens down to the folder shown and
// keeps it in view while the model, which reads folders lazily, is still
// inserting and sorting the rows on the way.
class FolderTree : public QTreeView {
    Q_OBJECT
public:
    explicit FolderTree(QWidget* parent = nullptr);

    // Opens the tree down to the folder and makes it the current row.
    void showFolder(const QString& folder);
    // The path of a row.
    QString pathOf(const QModelIndex& index) const;

Q_SIGNALS:
    // The user clicked a folder.
    void folderClicked(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reveal();
    void scrollToFolder();

    QFileSystemModel* model_;
    QString folder_;
    QTimer* scrollTimer_;
    QElapsedTimer followClock_;
};

} // namespace qiro
