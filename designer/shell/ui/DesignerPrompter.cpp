#include "DesignerPrompter.h"

#include "TFSave.h"

#include <QApplication>

namespace qiro {

QString DesignerPrompter::saveFile(const QString& title, const QString& folder,
                                   const QString& filter)
{
    TFSave window(QApplication::activeWindow());
    return window.choose(title, folder, filter);
}

} // namespace qiro
