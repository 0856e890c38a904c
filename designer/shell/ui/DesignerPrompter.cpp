/*
 * Replaces only the save-file prompt, showing SaveAsWindow over the active window and returning
 * its choice.
 */
#include "DesignerPrompter.h"

#include "SaveAsWindow.h"

#include <QApplication>

namespace qiro {

QString DesignerPrompter::saveFile(const QString& title, const QString& folder,
                                   const QString& filter)
{
    SaveAsWindow window(QApplication::activeWindow());
    return window.choose(title, folder, filter);
}

} // namespace qiro
