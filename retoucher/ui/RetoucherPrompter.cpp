/*
 * Builds the shared save window with the retoucher's own texts for its title, folder list, name
 * field and buttons, parents it to the active window, and returns the path it gives back.
 */
#include "RetoucherPrompter.h"

#include "LanguageTable.h"
#include "SaveAsWindow.h"

#include <QApplication>

namespace keldoran {

QString RetoucherPrompter::saveFile(const QString& title, const QString& folder,
                                    const QString& filter)
{
    qiro::SaveAsWindow::Messages messages;
    messages.title = qiro::tag(2346);
    messages.folders = qiro::tag(2347);
    messages.name = qiro::tag(2348);
    messages.ok = qiro::tag(2337);
    messages.cancel = qiro::tag(2338);
    qiro::SaveAsWindow window(QApplication::activeWindow(), messages);
    return window.choose(title, folder, filter);
}

} // namespace keldoran
