/*
 * Provides the fallback prompter, which answers without asking, and the single process-wide slot
 * that prompts() reads and setPrompter() replaces.
 */
#include "Prompter.h"

#include <QDebug>

namespace qiro {
namespace {

class HeadlessPrompter final : public Prompter {
public:
    Answer ask(const QString& text, Kind, Buttons buttons) override
    {
        qWarning().noquote() << "qiro:" << text;
        return defaultAnswer(buttons);
    }
    Answer askWithCheck(const QString& text, const QString&, bool&, Kind, Buttons buttons) override
    {
        qWarning().noquote() << "qiro:" << text;
        return defaultAnswer(buttons);
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
};

std::unique_ptr<Prompter>& slot()
{
    // Filled on first use, so prompts() never finds the slot empty.
    static std::unique_ptr<Prompter> current = std::make_unique<HeadlessPrompter>();
    return current;
}

} // namespace

Prompter::Answer Prompter::defaultAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        // YesNoCancel, OkCancel and YesCancel all fall to Cancel.
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

Prompter& prompts()
{
    return *slot();
}

std::unique_ptr<Prompter> setPrompter(std::unique_ptr<Prompter> p)
{
    // A null argument installs a fresh headless prompter, which keeps the slot non-null; the swap
    // hands back the previous prompter.
    if (!p) p = std::make_unique<HeadlessPrompter>();
    std::swap(slot(), p);
    return p;
}

} // namespace qiro
