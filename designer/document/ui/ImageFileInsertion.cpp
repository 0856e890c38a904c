/*
 * Inserts an image file into a window's drawing with a wait cursor, reports a failure, and on
 * success runs the window's change rules and returns the new layer's index; a failure returns -1.
 */
#include "ImageFileInsertion.h"

#include "Cursors.h"
#include "DrawingCanvas.h"
#include "DrawingWindow.h"
#include "LanguageTable.h"
#include "Prompter.h"
#include "layers/LayerOperations.h"
#include "shell/ui/MainFrame.h"

#include <QApplication>
#include <QFileInfo>

namespace qiro {

namespace {
constexpr int kMissingFile = tag(148);
} // namespace

int ImageFileInsertion::insert(DrawingWindow& window, const QString& path, int failureMessage,
                               const QImage& picture)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LayerStatus status =
        LayerOperations::insertImageFromFile(window.drawing(), path, picture);
    QApplication::restoreOverrideCursor();
    if (!status.done()) {
        // The caller's message replaces the operation's own only when the caller gives one and the
        // operation failed with a message other than the missing-file one; a missing file always
        // shows its own message.
        if (failureMessage != 0 && status.message != 0 && status.message != kMissingFile)
            prompts().error(msg(failureMessage));
        else
            status.show(prompts());
        return -1;
    }
    // Marks the drawing modified, rebuilds the image lists and redraws.
    window.changed();
    window.canvas()->setCursor(cursorFor(40));
    if (MainFrame* main = MainFrame::instance()) main->hidePanels();
    return status.index;
}

} // namespace qiro
