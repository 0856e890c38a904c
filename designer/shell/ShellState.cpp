#include "ShellState.h"

namespace qiro {

QList<QColor> ShellState::referenceColours()
{
    return {QColor(0, 0, 0),       QColor(255, 255, 255), QColor(255, 0, 0), QColor(0, 255, 0),
            QColor(177, 178, 179), QColor(1, 255, 1),     QColor(1, 2, 254)};
}

bool ShellState::isImageExtension(const QString& extension) const
{
    return imageExtensions.contains(extension.toLower());
}

ShellState& ShellState::global()
{
    static ShellState state;
    return state;
}

} // namespace qiro
