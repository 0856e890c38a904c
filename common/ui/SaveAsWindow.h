#pragma once
// TFSave: The save-as window: the mounted places of the machine, a folder tree, the
// file list of the chosen folder, a name field and the line showing the
// resulting path. It serves three callers: saving a drawing under a new name,
// exporting an image, saving a copy of a drawing.
//
// Both programs show it, each with the texts of its own language table (the
// message numbers below). Logic reaches it through the prompt seam: the
// designer's prompter shows this window for Prompter::saveFile(), so that tests answer from their
// queue. A caller that refuses a confirmed name ("No" to overwriting) asks again, which shows the
// window again on the same folder and name.

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QPushButton;

namespace qiro {

class FolderTree;
class PlaceBox;

class SaveAsWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { SaveDrawing = 0, ExportImage = 1, CopyDrawing = 2 };

    // The message numbers of the window's texts in the program's language
    // table; the defaults are the designer's.
    struct Messages {
        int title = 507;    // the caption when the caller gives none
        int folders = 2042; // label above the places and the tree
        int name = 2043;    // label above the name field
        int ok = 2012;
        int cancel = 2013;
    };

    explicit SaveAsWindow(QWidget* parent = nullptr);
    SaveAsWindow(QWidget* parent, const Messages& messages);

    // Shows the window modally starting at startPath (a folder, or a folder
    // plus a proposed file name) with the file mask; returns the chosen path,
    // or "" when cancelled.
    QString choose(const QString& title, const QString& startPath, const QString& mask);

    // State, for the callers and for tests.
    QString folder() const { return folder_; }
    QString name() const;
    // The path handed to the caller: folder + "/" + name.
    QString resultPath() const;
    void setFolder(const QString& folder);
    void setName(const QString& name);
    // Valider: accepted only when the name is not empty.
    void validate();

    // The name filters of a Qt filter text ("Dessins (*.ptg);;Tous (*)"): the
    // patterns of its first group, or the text itself split at ";" and spaces.
    static QStringList nameFilters(const QString& mask);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showLine();

    PlaceBox* drives_;
    QLineEdit* line_;
    FolderTree* tree_;
    QListView* files_;
    QLineEdit* name_;
    QComboBox* filters_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QFileSystemModel* fileModel_;
    QString folder_;
    Messages messages_;
};

} // namespace qiro
