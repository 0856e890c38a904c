#include "blazon/ui/BlazonDrawCommand.h"

#include "blazon/ArmsBuilder.h"
#include "blazon/BlazonParser.h"
#include "document/DrawingCreator.h"
#include "document/ui/DocumentCommands.h"
#include "document/ui/DrawingWindow.h"
#include "libraries/ui/DescriptiveTextWindow.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/MainWindow.h"

#include "LanguageTable.h"
#include "Prompter.h"

#include <QApplication>

namespace qiro {

DrawingWindow* BlazonDrawCommand::draw(const QString& text)
{
    const QString blazon = text.trimmed();
    if (blazon.isEmpty()) {
        prompts().information(msg(3053));
        return nullptr;
    }
    const blazon::BlazonReading reading = blazon::BlazonParser().read(blazon);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    blazon::ArmsBuild built =
        blazon::ArmsBuilder(Paths::global())
            .build(reading.arms, blazon,
                   DrawingCreator::defaultName(DocumentCommands::drawingsFolder()));
    QApplication::restoreOverrideCursor();
    if (!built.drawing) {
        prompts().error(built.error);
        return nullptr;
    }
    DrawingWindow* window = DocumentCommands::showDrawing(std::move(built.drawing));
    if (MainWindow* main = MainWindow::instance())
        if (DescriptiveTextWindow* t = main->textWindow()) t->setBlazonText(blazon);
    QStringList told;
    if (!reading.unknown.isEmpty())
        told << msg(3051).arg(reading.unknown.join(QStringLiteral(", ")));
    if (!built.notDrawn.isEmpty()) told << msg(3052).arg(built.notDrawn.join(QStringLiteral(", ")));
    if (!told.isEmpty()) prompts().information(told.join(QStringLiteral("\r\n")));
    return window;
}

void BlazonDrawCommand::install(ActionRegistry& registry)
{
    registry.setHandler(QStringLiteral("EC13DessinerBlason"), [](QAction*) {
        MainWindow* main = MainWindow::instance();
        DescriptiveTextWindow* text = main ? main->textWindow() : nullptr;
        if (text) draw(text->blazonText());
    });
}

} // namespace qiro
