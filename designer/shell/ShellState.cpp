/*
 * Extension checks compare the lower-cased extension against the list filled at start-up.
 */
#include "ShellState.h"

namespace qiro {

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
