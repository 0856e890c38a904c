#pragma once
// The armorial panel of the main window: it covers the drawings while an
// armorial is shown. The names of the records on the left, the five fields
// of the shown record at the top right with the links of its blazon's
// words, and the previews of its shield and arms below; above them the
// armorial toolbar, and the add bar while a record is being added.
//
// The panel runs every armorial command on the one open Armorial. While it
// shows, the main window's commands are off except "Fichier"/"Quitter" and
// "Aide"; "Revenir au dessin", the two drawing commands, closing and a
// failure of the drawing commands turn them on again.

#include "armorial/Armorial.h"
#include "armorial/RecordDrawings.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QListView;
class QPlainTextEdit;
class QStringListModel;
class QTextBrowser;
class QTimer;
class QToolBar;

namespace qiro {

class MainFrame;
class RecordPreviews;

class ArmorialPanel : public QWidget {
    Q_OBJECT
public:
    explicit ArmorialPanel(MainFrame& main);

    Armorial& armorial() { return armorial_; }

    // ---- Commands --------------------------------------------------------
    void loadArmorial(); // FI01ARMCharger
    void showArmorial(); // AR12Afficher
    void saveArmorial(); // AR13Enregistrer
    void sort(Armorial::SortOrder order);
    void draw(RecordDrawings::Kind kind); // AR17DessinEcu, AR18DessinArmes
    void backToDrawing();                 // AR19Revenir
    void newArmorial();                   // AR20Nouveau
    void startAdding();                   // AR21Ajouter
    void deleteRecord();                  // AR22Supprimer
    bool closeArmorial();  // AR23FermerArm; false when the save question was cancelled
    void validateAdding(); // AR24ValidAjout
    void cancelAdding();   // AR25AnnulerAjout
    // A double click on a preview: opens the record's drawing, or starts it.
    void openDrawing(RecordDrawings::Kind kind);

    // The save question of closing, loading another armorial and quitting:
    // the shown fields are written back; when the armorial is modified the
    // question (message 378) is asked unless `asked`. False when the
    // operation that asked must stop (Cancel, a failed save).
    bool saveWithQuestion(bool asked = false);

    // ---- What the commands ask (tests answer without windows) -----------
    struct Choice {
        QString file;
        QChar separator;
    };
    std::function<std::optional<Choice>()> chooseArmorial;
    std::function<QString()> askArmorialName; // "" when cancelled
    std::function<std::optional<QSize>()> askArmsSize;

    // ---- The view --------------------------------------------------------
    void showRecord(qsizetype index);
    // The record the five fields hold.
    ArmorialRecord shownFields() const;
    // Writes the fields back into the shown record when they changed; false
    // (after saying why) when they cannot be written.
    bool writeBackShown();
    bool isAdding() const { return adding_; }

    QListView* nameList() const { return list_; }
    QLineEdit* rankField() const { return rank_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* comment1Field() const { return comment1_; }
    QLineEdit* comment2Field() const { return comment2_; }
    QPlainTextEdit* blazonField() const { return blazon_; }
    QTextBrowser* linksView() const { return links_; }
    RecordPreviews* previews() const { return previews_; }
    QToolBar* armorialBar() const { return bar_; }
    QToolBar* addBar() const { return addBar_; }

    void applyLanguage();

private:
    void enterPanel();
    void leaveAdding();
    void refreshNames();
    void fillFields(const ArmorialRecord& record);
    void updateLinks();
    void fieldEdited();
    void recordChosen(int row);
    bool replaceQuestion(const QString& path);
    QString extension() const;

    MainFrame& main_;
    Armorial armorial_;
    ArmorialRecord loaded_; // the shown record's values when it was shown
    bool adding_ = false;
    bool filling_ = false;

    QToolBar* bar_;
    QToolBar* addBar_;
    QListView* list_;
    QStringListModel* names_;
    QLineEdit* rank_;
    QLineEdit* name_;
    QLineEdit* comment1_;
    QLineEdit* comment2_;
    QPlainTextEdit* blazon_;
    QTextBrowser* links_;
    QTimer* linksTimer_;
    RecordPreviews* previews_;
};

} // namespace qiro
