#pragma once
// The keyword view: the elements a keyword of the blazon page names, shown
// in the miniatures window under "Mot : " + keyword, ready to be inserted
// like the elements of the charge lists (in the chosen size).

#include <QString>

namespace qiro {

class KeywordTables;
class MiniaturesWindow;
class Paths;

class KeywordView {
public:
    // The keyword shown last, kept for the whole run.
    static const QString& lastKeyword();
    // Fills window with the keyword's entries; a keyword the word links do
    // not name leaves the grid empty. False in that case.
    static bool show(MiniaturesWindow& window, const KeywordTables& tables, const Paths& paths,
                     const QString& keyword);
    // The same in the main window's miniatures window, which is shown.
    static void show(const QString& keyword);
};

} // namespace qiro
