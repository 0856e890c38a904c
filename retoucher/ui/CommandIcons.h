#pragma once
// The tool-bar pictures of the retoucher's commands that no desktop icon
// theme names: the five filters and "Détourage". Drawn here, so that they
// look alike on every desktop and never fall back to a blank button.

#include <QIcon>
#include <QString>

namespace keldoran {

class CommandIcons {
public:
    // The picture of an action by its name ("tsxm_602" … "tsxm_606",
    // "tsxm_350"); a null icon for any other name.
    static QIcon forAction(const QString& name);
};

} // namespace keldoran
