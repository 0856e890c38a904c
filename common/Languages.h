#pragma once
// The eight languages of the interface, numbered from 1. Their names and the
// texts of the language choice window are fixed here, because the window is
// shown before any language table is read.

#include <QString>

namespace qiro {

struct LanguageInfo {
    QString name;          // in the choice list
    QString caption;       // caption of the choice window
    QString label;         // label of the choice window
    QString actionCaption; // caption of the "Langage" command
    QString locale;        // for the texts of Qt's own dialogs and buttons
};

class Languages {
public:
    static constexpr int kCount = 8;
    static constexpr int kFrench = 1;
    static constexpr int kEnglish = 2;

    // Entry of language (1..8); out-of-range numbers give French.
    static const LanguageInfo& info(int language);
    static bool isValid(int language) { return language >= 1 && language <= kCount; }
};

} // namespace qiro
