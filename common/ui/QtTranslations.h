#pragma once
// Qt's own texts (the buttons of the message boxes, the file dialog, the
// context menus of the edit fields) follow the chosen interface language,
// from the translations installed with Qt.

namespace qiro {

class QtTranslations {
public:
    // Installs Qt's translation for the language (1..8), replacing the one
    // installed before. Returns false when none is installed for it: Qt's
    // texts then stay in English.
    static bool use(int language);
};

} // namespace qiro
