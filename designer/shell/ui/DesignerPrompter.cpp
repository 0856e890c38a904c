#include "DesignerPrompter.h"

#include "QtPrompter.h"
#include "TFSave.h"

#include <QApplication>

namespace qiro {

DesignerPrompter::DesignerPrompter() : qt_(std::make_unique<QtPrompter>()) {}
DesignerPrompter::~DesignerPrompter() = default;

Prompter::Answer DesignerPrompter::ask(const QString& text, Kind kind, Buttons buttons)
{
    return qt_->ask(text, kind, buttons);
}

Prompter::Answer DesignerPrompter::askWithCheck(const QString& text, const QString& checkCaption,
                                                bool& silenced, Kind kind, Buttons buttons)
{
    return qt_->askWithCheck(text, checkCaption, silenced, kind, buttons);
}

QString DesignerPrompter::openFile(const QString& title, const QString& folder,
                                   const QString& filter)
{
    return qt_->openFile(title, folder, filter);
}

QString DesignerPrompter::saveFile(const QString& title, const QString& folder,
                                   const QString& filter)
{
    TFSave window(QApplication::activeWindow());
    return window.choose(title, folder, filter);
}

QString DesignerPrompter::chooseFolder(const QString& title, const QString& folder)
{
    return qt_->chooseFolder(title, folder);
}

} // namespace qiro
