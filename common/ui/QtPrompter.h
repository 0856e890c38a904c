#pragma once
// The Qt side of the prompt seam: message boxes and file dialogs. A program
// with windows of its own for some questions derives from it.

#include "Prompter.h"

#include <QString>

class QWidget;

namespace qiro {

class QtPrompter : public Prompter {
public:
    // title: the caption of the message boxes; the application's display
    // name when empty.
    explicit QtPrompter(QString title = QString()) : title_(std::move(title)) {}

    Answer ask(const QString& text, Kind kind, Buttons buttons) override;
    Answer askWithCheck(const QString& text, const QString& checkCaption, bool& silenced, Kind kind,
                        Buttons buttons) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;

private:
    static QWidget* parent();
    QString title() const;

    QString title_;
};

} // namespace qiro
