#pragma once
// The user manual: HTML pages installed with the programs
// (<prefix>/share/doc/qiro/manual/<language>/), in French and English; the
// other languages read the English pages. The help commands open its pages
// with the desktop's default viewer; each command shows only when its page is
// there.

#include <QString>

namespace qiro {

class UserManual {
public:
    enum class Topic {
        Contents,       // "Rubriques de l'aide"
        GettingStarted, // "Exercices": a first coat of arms, step by step
        Windows,        // "Comment faire ...": each window and its commands
        Glossary        // "Dictionnaire": the heraldic words
    };

    // The page's file name ("index.html"…).
    static QString fileName(Topic topic);
    // The manual's folder: the one set, else share/doc/qiro/manual beside the
    // executable's folder (the build tree has the same layout).
    static QString folder();
    // Another folder (tests); empty goes back to the installed one.
    static void setFolder(const QString& folder);
    // The page of topic for language (1 French, 2 English…): the French page
    // for French, else the English one; empty when the page is missing.
    static QString page(Topic topic, int language);
};

} // namespace qiro
