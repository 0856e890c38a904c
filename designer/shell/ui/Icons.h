#pragma once
// Icons of the commands: standard commands take the installed freedesktop icon
// theme, the heraldic ones the pictures drawn for the project (resources under
// ":/icons/"). A theme icon missing on the machine falls back to a drawn one,
// so that no toolbar button is ever blank.

#include <QIcon>
#include <QString>

namespace qiro {

struct ActionEntry;

class Icons {
public:
    // Chooses the theme once: the platform's theme when it has the standard
    // icons, else the theme the install scripts provide.
    static void setUpTheme();
    // Registers the designer's resources (icons, cursors, pictures).
    static void initResources();
    // The icon of a theme name or of a ":/…" resource path.
    static QIcon named(const QString& name);
    static QIcon forAction(const ActionEntry& entry);
};

} // namespace qiro
