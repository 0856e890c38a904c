#include "ImageFileInsertion.h"

#include "DrawingCanvas.h"
#include "Prompter.h"
#include "TFD.h"
#include "document/LayerOperations.h"
#include "shell/ui/Cursors.h"
#include "shell/ui/TFP.h"

#include <QApplication>
#include <QFileInfo>

namespace qiro {

int ImageFileInsertion::insert(TFD& window, const QString& path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LayerStatus status = LayerOperations::insertImageFromFile(window.drawing(), path);
    QApplication::restoreOverrideCursor();
    if (!status.done()) {
        status.show(prompts());
        return -1;
    }
    window.changed();
    window.canvas()->setCursor(cursorFor(40));
    if (TFP* main = TFP::instance()) main->hidePanels();
    return status.index;
}

} // namespace qiro
