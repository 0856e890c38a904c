#pragma once
// The Qt side of the prompt seam: message boxes and file dialogs. A program
// with windows of its own for some questions derives from it.

#include "Prompter.h"

class QWidget;

namespace qiro {

class QtPrompter : public Prompter {
public:
    Answer ask(const QString& text, Kind kind, Buttons buttons) override;
    Answer askWithCheck(const QString& text, const QString& checkCaption, bool& silenced, Kind kind,
                        Buttons buttons) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;

private:
    static QWidget* parent();
};

} // namespace qiro
