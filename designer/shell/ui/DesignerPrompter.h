#pragma once
// The designer's prompter: the Qt message boxes and choosers of QtPrompter,
// except that saving a file shows the designer's own save-as window (SaveAsWindow).

#include "QtPrompter.h"

namespace qiro {

class DesignerPrompter final : public QtPrompter {
public:
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override;
};

} // namespace qiro
