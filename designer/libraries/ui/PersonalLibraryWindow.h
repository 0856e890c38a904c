#pragma once
// TFOVBP: The personal-library installation ("Actualiser biblio.
// personnelle"): a folder tree and the image files of the chosen folder;
// "Copier" asks for the destination in the working-folder chooser and copies
// every listed file into it under its own name.

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace qiro {

class FolderTree;

class PersonalLibraryWindow : public QDialog {
    Q_OBJECT
public:
    explicit PersonalLibraryWindow(QWidget* parent = nullptr);

    void showFolder(const QString& folder);
    QString folder() const { return folder_; }
    QListWidget* fileList() const { return files_; }
    QLabel* statusLabel() const { return status_; }
    QPushButton* copyButton() const { return copy_; }

    // "Copier" (once the copy is done, the same button closes the window).
    void copy();

    // Asks for the destination folder (the working-folder chooser by
    // default); nullopt when cancelled.
    std::function<std::optional<QString>(const QString& start)> chooseDestination;

private:
    FolderTree* tree_;
    QListWidget* files_;
    QLabel* status_;
    QPushButton* copy_;
    QPushButton* cancel_;
    QString folder_;
    bool done_ = false;
};

} // namespace qiro
