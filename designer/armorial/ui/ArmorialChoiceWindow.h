#pragma once
// TFOVA: "CHOIX DE L'ARMORIAL", the window that opens an armorial: a folder
// tree starting in the armorial folder of the preferences, the "*.txt" files
// of the chosen folder, the separator list ("¤" first), a read-only view of
// the chosen file's text, the result label, "Test validité", "Charger" and
// "Annuler". "Charger" runs the test and closes only on a valid file.

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListView;
class QPlainTextEdit;
class QPushButton;

namespace qiro {

class FolderTree;

class ArmorialChoiceWindow : public QDialog {
    Q_OBJECT
public:
    // The view shows at most this much of a file's text.
    static constexpr qint64 kShownBytes = 1024 * 1024;

    explicit ArmorialChoiceWindow(const QString& folder, QWidget* parent = nullptr);

    // The chosen file ("" when none) and the separator.
    QString file() const { return file_; }
    QChar separator() const;

    // Chooses a file as a click in the file list does: its text is shown
    // and the result label cleared.
    void chooseFile(const QString& path);
    void chooseSeparator(QChar separator);
    // "Test validité": the result in the label; true when valid.
    bool testValidity();
    // "Charger": accepts when a file is chosen and valid.
    void load();

    QLabel* resultLabel() const { return result_; }
    QPlainTextEdit* textView() const { return text_; }

private:
    void showFolder(const QString& folder);

    QFileSystemModel* files_;
    FolderTree* tree_;
    QListView* list_;
    QComboBox* separators_;
    QPlainTextEdit* text_;
    QLabel* result_;
    QPushButton* test_;
    QPushButton* load_;
    QPushButton* cancel_;
    QString file_;
};

} // namespace qiro
