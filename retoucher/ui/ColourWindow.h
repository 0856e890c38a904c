#pragma once
// TBCols: the colour window, a tool window holding the RGB picker
// (PickerFrame), the black-and-white and swap buttons and the fixed palette.
// It sets the program's drawing colours (DrawingColours): every pick from
// the colour bar or the palette, every edit of the picker, the colour dialog
// (double click on a swatch) and the two buttons change them, and it follows
// them when they change elsewhere (the colour-pick tool).

#include "ColourWindowModel.h"
#include "ToolWindow.h"

#include <functional>

class QLabel;
class QToolButton;

namespace keldoran {

class ColourDialog;
class PickerFrame;

class ColourWindow : public ToolWindow {
    Q_OBJECT
public:
    static constexpr int kRolledHeight = 17;

    ColourWindow(DrawingColours& colours, QWidget* parent = nullptr);

    ColourWindowModel& model() { return model_; }
    PickerFrame* picker() const { return picker_; }
    QLabel* palette() const { return palette_; }
    QToolButton* swapButton() const { return swap_; }
    QToolButton* blackWhiteButton() const { return blackWhite_; }

    // The slots take the drawing colours (at start-up).
    void loadDrawingColours();
    // The colour-pick tool of the picture windows: the picked colour becomes
    // the foreground, or the background while Alt is held.
    void pickFromPicture(QRgb colour, bool alt);
    // Choose colour: the colour dialog for the foreground or the background;
    // on "Valider" that drawing colour takes the result. The dialog is given
    // to tests before it runs (they answer it instead of a user).
    void chooseColour(ColourWindowModel::Which which);
    void setDialogHook(std::function<void(ColourDialog&)> hook) { dialogHook_ = std::move(hook); }

    // Puts the texts of the current language on the window.
    void applyLanguage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void refresh();
    // Runs a change of the model, which commits the drawing colours without
    // reloading the picker from them, then shows the result.
    template <class Change> void act(Change change)
    {
        committing_ = true;
        change();
        committing_ = false;
        refresh();
    }

    ColourWindowModel model_;
    QWidget* content_ = nullptr;
    PickerFrame* picker_ = nullptr;
    QLabel* palette_ = nullptr;
    QToolButton* swap_ = nullptr;
    QToolButton* blackWhite_ = nullptr;
    std::function<void(ColourDialog&)> dialogHook_;
    bool committing_ = false;
};

} // namespace keldoran
