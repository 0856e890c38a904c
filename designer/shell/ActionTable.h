#pragma once
// The one table of the main window's commands, and the layout of its menus and
// toolbars. The registry (ui/ActionRegistry) builds every QAction from it, the
// main window builds its menus and toolbars from it, and the captions and hints
// come from the language table by each action's tag.
//
// Naming rules of the action names (they decide how the language is applied):
//   "mn…"  caption and hint from the tag's message;
//   "c…"   caption only;
//   "h…"   hint only (toolbar twins, caption-less buttons);
//   "x…"   standard window commands: no tag, never translated.
// The twelve disposition actions (hnDABS… hnDEBD) carry a command code as their
// tag (1..6, 11..16), read by their shared handler; it is not a message number,
// so the language is never applied to them.

#include <QString>
#include <QStringList>
#include <span>

namespace qiro {

// The menus of the main window, as bits of ActionEntry::menus.
enum MenuBit : unsigned {
    kMenuFichier = 1u << 0,
    kMenuEdition = 1u << 1,
    kMenuArmorial = 1u << 2,
    kMenuArmesEcu = 1u << 3,
    kMenuImage = 1u << 4,
    kMenuCourbes = 1u << 5,
    kMenuOperations = 1u << 6,
    kMenuListes = 1u << 7,
    kMenuTransformation = 1u << 8,
    kMenuBibliotheques = 1u << 9,
    kMenuAffichage = 1u << 10,
    kMenuApercus = 1u << 11,
    kMenuFenetre = 1u << 12,
    kMenuAide = 1u << 13,
};

// Where an action has a button besides the menus. Only Main and Secondary are
// the main window's own toolbars; the other bars belong to the panels that
// show them (armorial, drawing browser), which list their buttons from here.
enum class ActionBar { None, Main, Secondary, Armorial, ArmorialAdd, Browser, ThumbnailPopup };

struct ActionEntry {
    const char* name;
    int tag;              // message of caption and hint; a command code for the
                          // disposition actions; -1 for window commands
    const char* text;     // French design text (UTF-8); "" for caption-less actions
    const char* shortcut; // portable QKeySequence text, "" for none; alternatives
                          // separated by "; "
    unsigned menus;       // MenuBit set
    ActionBar bar;
    const char* handler; // handler name bound by the subsystem that implements it
    const char* icon;    // freedesktop theme name, ":/…" resource, or ""
};

// A top-level menu. Items are action names, "-" a separator, "~" a hidden
// separator, "@recent" the sub-menu of recently opened drawings.
struct MenuEntry {
    const char* name; // object name; "d…" menus take their title by tag
    int tag;          // -1: not translated
    const char* title;
    unsigned bit;
    std::span<const char* const> items;
};

class ActionTable {
public:
    static std::span<const ActionEntry> actions();
    static const ActionEntry* find(const QString& name);
    static std::span<const MenuEntry> menus();
    // Toolbar layouts: action names, "|" a divider, "@palette" the palette
    // chooser of the main toolbar.
    static std::span<const char* const> mainToolbar();
    static std::span<const char* const> secondaryToolbar();

    // The names of the actions shown on bar, in table order.
    static QStringList namesOfBar(ActionBar bar);

    static QString text(const ActionEntry& entry) { return QString::fromUtf8(entry.text); }
    static bool isWindowCommand(const ActionEntry& entry) { return entry.name[0] == 'x'; }
    // True when the tag is a language message (every action except the window
    // commands and the disposition actions).
    static bool tagIsMessage(const ActionEntry& entry);
    // The handler names bound by the shell itself.
    static QStringList shellHandlers();
};

} // namespace qiro
