#pragma once
// The retoucher's prompter: the Qt message boxes and choosers, except that
// saving a file shows the shared save window ("Enregistrer sous") with the
// texts of the retoucher's language table.

#include "QtPrompter.h"

namespace keldoran {

class RetoucherPrompter final : public qiro::QtPrompter {
public:
    // The message boxes carry the program's name: the application has no
    // display name, which the desktop would add to every window's title.
    RetoucherPrompter() : QtPrompter(QStringLiteral("KELDORAN")) {}
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override;
};

} // namespace keldoran
