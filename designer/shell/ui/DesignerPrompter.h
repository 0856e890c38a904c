#pragma once
// The designer's prompter: the Qt message boxes and choosers of QtPrompter,
// except that saving a file shows the designer's own save-as window (TFSave).

#include "Prompter.h"

#include <memory>

namespace qiro {

class QtPrompter;

class DesignerPrompter final : public Prompter {
public:
    DesignerPrompter();
    ~DesignerPrompter() override;

    Answer ask(const QString& text, Kind kind, Buttons buttons) override;
    Answer askWithCheck(const QString& text, const QString& checkCaption, bool& silenced, Kind kind,
                        Buttons buttons) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;

private:
    std::unique_ptr<QtPrompter> qt_;
};

} // namespace qiro
