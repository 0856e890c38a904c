#pragma once
// TFSaveR: The working-folder chooser ("Sélection des dossiers de travail"):
// the places, the folder tree and the folder's files (shown, not chosen);
// the field under them shows the chosen folder followed by "/".

#include <QDialog>

#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace qiro {

class FolderTree;
class PlaceBox;

class WorkingFolderChooser : public QDialog {
    Q_OBJECT
public:
    // Caption message 709 when shown by itself; the personal-library
    // installation gives its own.
    explicit WorkingFolderChooser(const QString& caption = {}, QWidget* parent = nullptr);

    void showFolder(const QString& folder);
    // The chosen folder followed by "/".
    QString chosen() const;
    QLineEdit* field() const { return field_; }
    bool accepted() const { return accepted_; }

    // "Valider" and "Annuler".
    void validate();
    void cancel();

    // Asks for a folder, starting at start; nullopt when cancelled.
    static std::optional<QString> choose(const QString& caption, const QString& start,
                                         QWidget* parent = nullptr);

private:
    PlaceBox* places_;
    FolderTree* tree_;
    QListWidget* files_;
    QLineEdit* field_;
    QPushButton* validate_;
    QPushButton* cancel_;
    bool accepted_ = false;
};

} // namespace qiro
