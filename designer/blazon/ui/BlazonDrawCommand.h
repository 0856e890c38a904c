#pragma once
// "Dessiner ce blason": the blazon typed in the descriptive-text window
// becomes a new drawing of its arms, which the window then shows with the
// blazon as its text; the words that could not be placed, and what has no
// element or tincture to draw it, are told.

#include <QString>

namespace qiro {

class ActionRegistry;
class DrawingWindow;

class BlazonDrawCommand {
public:
    static void install(ActionRegistry& registry);
    // Draws text into a new drawing window; nullptr when nothing was drawn.
    static DrawingWindow* draw(const QString& text);
};

} // namespace qiro
