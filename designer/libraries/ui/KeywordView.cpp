/*
 * Shows a keyword's entries in the miniatures window and remembers the keyword for the whole run
 * in a function-local static. The entries are passed on as code/entry pairs.
 */
#include "KeywordView.h"

#include "MiniaturesWindow.h"

#include "libraries/KeywordEntries.h"
#include "libraries/KeywordTables.h"
#include "shell/Paths.h"
#include "shell/ui/MainFrame.h"

namespace qiro {

namespace {

QString& last()
{
    static QString keyword;
    return keyword;
}

} // namespace

const QString& KeywordView::lastKeyword()
{
    return last();
}

bool KeywordView::show(MiniaturesWindow& window, const KeywordTables& tables, const Paths& paths,
                       const QString& keyword)
{
    // The keyword is stored even when it names nothing.
    last() = keyword;
    const auto entries = KeywordEntries::of(tables, paths, keyword);
    QList<std::pair<QString, QString>> shown;
    // With no entries, an empty list is passed on, so the window's grid is cleared.
    if (entries)
        for (const KeywordEntry& e : *entries)
            shown.append({e.code, e.entry});
    window.showEntries(KeywordEntries::title(keyword), shown);
    return entries.has_value();
}

void KeywordView::show(const QString& keyword)
{
    MainFrame* main = MainFrame::instance();
    MiniaturesWindow* window = main ? main->miniaturesWindow() : nullptr;
    if (!window) return;
    // The window is raised only when the keyword was found.
    if (!show(*window, KeywordTables::global(), Paths::global(), keyword)) return;
    window->show();
    window->raise();
}

} // namespace qiro
