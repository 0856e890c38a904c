#pragma once
// TFMACROS: the macros window ("Procédure d'utilisation des Macro-filtres").
// One window for the whole program, modeless and on top, showing the
// numbered steps of the macro it was opened for and starting the run over
// the folder the drawing browser shows. The run reports each file in a
// progress window, can be stopped with "Fermer" (the question comes at the
// next file), and passes over a drawing that fails with a message.

#include "output/MacroRunner.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace qiro {

class InstallationWindow;

class MacrosWindow : public QDialog {
    Q_OBJECT
public:
    explicit MacrosWindow(QWidget* parent = nullptr);

    // The one window (created on first use).
    static MacrosWindow* instance();

    // Opens the window in a mode. Refused with message 729 while a drawing
    // is open (hasOpenDrawing).
    bool openFor(MacroMode mode, bool hasOpenDrawing);

    // "Lancer le traitement": the confirmation, then the run over folder
    // (the drawing browser's). Returns the totals (all zero when nothing
    // ran).
    MacroRunner::Totals launch(const QString& folder);
    // The run itself, without the confirmation.
    MacroRunner::Totals run(const QString& folder);
    // "Créer les aperçus": the window opened in the preview mode and its run
    // started at once over the browsed folder (refused with message 729
    // while a drawing is open).
    MacroRunner::Totals createPreviews(bool hasOpenDrawing);

    // The folder the runs work on: the one the drawing browser shows in
    // drawings mode, else the drawings folder.
    static QString browsedFolder();

    QPushButton* startButton() const { return btLT_; }
    QLabel* finishedLabel() const { return lbFF_; }
    QLabel* progressLabel() const { return progress_; }

    // The tags of lb1 to lb4 in a mode.
    static std::array<int, 4> tagsFor(MacroMode mode);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void retranslate();
    void stop();
    std::optional<MacroRunner::Setup> setupFor(MacroMode mode);

    QLabel* lb_[7] = {};
    QLabel* lbFF_ = nullptr;
    QLabel* lb9_ = nullptr;
    QLabel* progress_ = nullptr;
    QPushButton* btLT_ = nullptr;
    QPushButton* btF_ = nullptr;
};

} // namespace qiro
