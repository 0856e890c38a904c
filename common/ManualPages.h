#pragma once
// Where each help command and each window finds its page of the user manual.
//
// The manual is HTML installed with the programs
// (<prefix>/share/doc/qiro/manual/<language>/), written in French and English;
// the six other languages read the English pages. A place is a name (a help
// topic, or a window's object name) that leads to "page.html#section". The
// two tables below are the only place that joins the programs to the pages:
// the manual's build checks that every place leads to a page and section that
// exist in both languages, that every documented window has a place, and that
// every help command names a place, so a help command never finds a missing
// file.

#include <QString>
#include <QUrl>

#include <span>
#include <string_view>

namespace qiro {

// Which program a window belongs to: the designer and the retoucher reuse a
// few object names ("FP", "XNew"…) for windows of their own.
enum class ManualProgram { Designer, Retoucher };

struct ManualPlace {
    ManualProgram program;
    std::string_view name;   // a help topic, or a window's object name
    std::string_view target; // "page.html" or "page.html#section"
};

// A command of a menu that opens the manual.
struct ManualHelpCommand {
    ManualProgram program;
    std::string_view action; // the command's action name
    std::string_view place;  // the place it opens
};

class ManualPages {
public:
    static std::span<const ManualPlace> places();
    static std::span<const ManualHelpCommand> helpCommands();
    // The place of a help command by its action name; empty when it has none.
    static QString placeOfCommand(ManualProgram program, const QString& action);

    // "page.html#section" of a place; empty when the name is not a place.
    static QString target(ManualProgram program, const QString& name);

    // The manual's folder: the one set, else share/doc/qiro/manual beside the
    // executable's folder (the build tree has the same layout).
    static QString folder();
    // Another folder (tests); empty goes back to the installed one.
    static void setFolder(const QString& folder);
    // The folder name of a language's pages: "fr" for French (1), "en" for
    // every other language.
    static QString languageFolder(int language);

    // The page of a place for a language (1 French, 2 English…) as a file
    // URL with its section: the page in the language, else the English one;
    // an empty URL when the place is unknown or its page missing.
    static QUrl url(ManualProgram program, const QString& name, int language);
};

} // namespace qiro
