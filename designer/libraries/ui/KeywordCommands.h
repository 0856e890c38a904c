#pragma once
// The commands of the blazon entry: "Saisir un blason" shows or hides the
// descriptive-text window; "Création de l'index" rebuilds the word index of
// the libraries after asking, with the installation window.

namespace qiro {

class ActionRegistry;

class KeywordCommands {
public:
    static void install(ActionRegistry& registry);
    // Rebuilds sources/Index.txt with the installation window (caption
    // message 495; the bar counts the files, then the words), reloads it
    // into the keyword tables and the keyword list, then says it is done.
    // A file that cannot be written is reported.
    static void rebuildIndex();
    // "Création de l'index": asks first; only Yes rebuilds.
    static void askAndRebuildIndex();
};

} // namespace qiro
