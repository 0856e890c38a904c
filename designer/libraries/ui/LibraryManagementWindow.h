#pragma once
// TFGB: The library management window ("GESTION DES BIBLIOTHEQUES"): four
// pages that add a library (the folder chosen in the drawing browser), delete
// one (its miniature archives with it, never a folder or an image), rename
// one, and bring the miniature archives of one up to date. Every button that
// changes the list or the miniatures asks message 429 first.

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace qiro {

class LibraryManagementWindow : public QDialog {
    Q_OBJECT
public:
    enum Page { Add = 0, Delete = 1, Rename = 2, Refresh = 3 };

    explicit LibraryManagementWindow(QWidget* parent = nullptr);

    // Shows the window on a page (the commands "Ajouter une bibliothèque"…).
    void showPage(Page page);
    Page page() const;

    // "Ajouter": the folder of the new library, normally the drawing
    // browser's; the name field proposes the folder's last component.
    void setFolder(const QString& folder);
    QString folder() const { return folder_; }
    QLineEdit* nameField() const { return name_; }
    QCheckBox* subFoldersBox() const { return subFolders_; }
    QCheckBox* miniaturesBox() const { return miniatures_; }
    QLineEdit* newNameField() const { return newName_; }
    // The library list of a page (Delete, Rename, Refresh).
    QListWidget* libraryList(Page page) const;
    QProgressBar* progressBar() const { return progress_; }

    // The buttons: "Création", "Suppression", "Renommer", "Actualiser".
    void create();
    void deleteLibrary();
    void rename();
    void refresh();
    // "Fermer".
    void closeWindow();

    void applyLanguage();

Q_SIGNALS:
    // The library list file changed (the word index follows it).
    void librariesChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillLists();
    // The library chosen on the current page's list, or -1.
    int chosen() const;
    bool saveList(const class LibraryList& list);
    void listChanged();
    void updateMiniatures(const QStringList& folders, bool create);
    void openBrowser();

    QTabWidget* pages_;
    QString folder_;
    QLabel* folderCaption_;
    QLabel* folderLabel_;
    QLabel* nameCaption_;
    QLineEdit* name_;
    QCheckBox* subFolders_;
    QCheckBox* miniatures_;
    QPushButton* create_;
    QListWidget* lists_[3];
    QPushButton* delete_;
    QLabel* newNameCaption_;
    QLineEdit* newName_;
    QPushButton* rename_;
    QPushButton* refresh_;
    QProgressBar* progress_;
    QPushButton* close_;
    // The drawing browser whose folder the "Ajouter" page follows.
    QPointer<QObject> watched_;
};

} // namespace qiro
