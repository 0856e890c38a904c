#pragma once
// TFPREF: The preferences window: "Paramètres généraux" and "Dossiers et
// sous-dossiers". It edits a copy of the preferences; "Valider" applies the
// copy and rewrites the file, "Annuler" drops it.

#include "shell/Preferences.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qiro {

class PreferencesWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesWindow(QWidget* parent = nullptr);

    // Fills the controls from the current preferences (opening the window).
    void load();
    // The copy being edited.
    Preferences& edited() { return copy_; }
    // Valider: the copy becomes the preferences and the file is written.
    // False when the file cannot be written (reported).
    bool validate();
    QTabWidget* pages() const { return tabs_; }
    QPushButton* folderButton(Preferences::Folder key) const;
    QLineEdit* folderField(Preferences::Folder key) const;
    QCheckBox* folderActive(Preferences::Folder key) const;
    void applyLanguage();

    // Shows the window modally on the current preferences.
    int exec() override;

Q_SIGNALS:
    // The work-area colour was picked: every drawing window repaints its area.
    void workAreaColourChanged(const QColor& colour);
    // The preferences were validated.
    void preferencesChanged();

private:
    void readControls();
    void showColours();
    void chooseFolder(int key);

    Preferences copy_;
    QTabWidget* tabs_;
    QComboBox* palette_;
    QCheckBox* paletteActive_;
    QCheckBox* blurred_;
    QCheckBox* mainBar_;
    QCheckBox* secondaryBar_;
    QCheckBox* showImages_;
    QCheckBox* showMiniatures_;
    QCheckBox* showOptions_;
    QCheckBox* showText_;
    QComboBox* recent_;
    QPushButton* workArea_;
    QPushButton* workAreaDefault_;
    QPushButton* zone_;
    QPushButton* zoneDefault_;
    QButtonGroup* sizes_;
    QButtonGroup* curves_;
    QLineEdit* fields_[Preferences::kFolderCount];
    QPushButton* buttons_[Preferences::kFolderCount];
    QCheckBox* actives_[Preferences::kFolderCount];
    QPushButton* ok_;
    QPushButton* cancel_;
    QList<QWidget*> labels_;
};

} // namespace qiro
