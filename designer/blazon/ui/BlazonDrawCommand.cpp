/*
 * Turns a blazon text into a new drawing window in one pass. The text is read and checked against
 * the blazon limits, then built into layers by ArmsBuilder under a modal progress dialog, then
 * shown with the text put back in the descriptive-text window. A single information message then
 * reports the unknown words and the parts not drawn. The registered action reads the text window's
 * blazon and calls draw.
 */
#include "blazon/ui/BlazonDrawCommand.h"

#include "blazon/ArmsBuilder.h"
#include "blazon/BlazonParser.h"
#include "layers/DrawingCreator.h"
#include "layers/ui/DocumentCommands.h"
#include "layers/ui/DrawingWindow.h"
#include "libraries/ui/DescriptiveTextWindow.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/MainFrame.h"

#include "LanguageTable.h"
#include "Prompter.h"

#include <QApplication>
#include <QProgressDialog>

namespace qiro {

DrawingWindow* BlazonDrawCommand::draw(const QString& text)
{
    const QString blazon = text.trimmed();
    // Trimming first makes a text of blanks count as empty, so it gets the information message
    // rather than a parse.
    if (blazon.isEmpty()) {
        prompts().information(msg(3053));
        return nullptr;
    }
    // The whole text is read and checked against the limits before any
    // layer is made.
    const blazon::BlazonReading reading = blazon::BlazonParser().read(blazon);
    // Each refusal names the limit it went past, and every case returns before the progress dialog
    // or any layer is created.
    switch (reading.refusal) {
    case blazon::BlazonLimits::Refusal::None:
        break;
    case blazon::BlazonLimits::Refusal::TooLong:
        prompts().error(msg(3054).arg(blazon::BlazonLimits::kMaxCharacters));
        return nullptr;
    case blazon::BlazonLimits::Refusal::TooDeep:
        prompts().error(msg(3055).arg(blazon::BlazonLimits::kMaxDepth));
        return nullptr;
    case blazon::BlazonLimits::Refusal::TooManyLayers:
        prompts().error(msg(3056).arg(blazon::BlazonLimits::kMaxLayers));
        return nullptr;
    }
    // The window keeps painting while the layers are made; past half a
    // second a progress window tells how far the drawing is.
    QProgressDialog progress(msg(3057), QString(), 0, blazon::BlazonLimits::layersOf(reading.arms),
                             QApplication::activeWindow());
    // The range goes from 0 to the number of layers layersOf counts in the parsed arms, so the bar
    // tracks the builder's layer count.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // With no cancel button, and a callback that always returns true, the build can never be
    // stopped part way.
    progress.setCancelButton(nullptr);
    blazon::ArmsBuildOptions options;
    options.progress = [&progress](int layers) {
        // The clamp keeps the value in range if the builder reports more layers than layersOf
        // counted; processing events without user input lets windows repaint while clicks and keys
        // wait.
        progress.setValue(std::min(layers, progress.maximum()));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    blazon::ArmsBuild built =
        blazon::ArmsBuilder(Paths::global())
            .build(reading.arms, text,
                   DrawingCreator::defaultName(DocumentCommands::drawingsFolder()), options);
    // The cursor and the dialog are put back whether or not the build produced a drawing.
    QApplication::restoreOverrideCursor();
    progress.reset();
    if (!built.drawing) {
        prompts().error(built.error);
        return nullptr;
    }
    DrawingWindow* window = DocumentCommands::showDrawing(std::move(built.drawing));
    // The text stays as typed.
    if (MainFrame* main = MainFrame::instance())
        if (DescriptiveTextWindow* t = main->textWindow()) t->setBlazonText(text);
    // Unknown words from the reading and items the build could not draw are joined into one
    // message, shown only when there is at least one.
    QStringList told;
    if (!reading.unknown.isEmpty())
        told << msg(3051).arg(reading.unknown.join(QStringLiteral(", ")));
    if (!built.notDrawn.isEmpty()) told << msg(3052).arg(built.notDrawn.join(QStringLiteral(", ")));
    if (!told.isEmpty()) prompts().information(told.join(QStringLiteral("\r\n")));
    return window;
}

void BlazonDrawCommand::install(ActionRegistry& registry)
{
    // Without a main frame or a text window the action does nothing, and the window that draw
    // returns is ignored.
    registry.setHandler(QStringLiteral("EC13DessinerBlason"), [](QAction*) {
        MainFrame* main = MainFrame::instance();
        DescriptiveTextWindow* text = main ? main->textWindow() : nullptr;
        if (text) draw(text->blazonText());
    });
}

} // namespace qiro
