#pragma once
// What the start-up asks of the subsystems that join the shell later
// (libraries, keyword index, registers, palettes, semés, shield filters…).
// Each entry point does the least the start-up needs from that subsystem;
// the subsystem replaces its entry point with the real work when it is built.
// All of them read hostile files safely and never stop the start-up.

#include <QString>
#include <QStringList>

namespace qiro {

class Paths;
struct ShellState;

class StartupEntryPoints {
public:
    // Image-file extensions: message 398's masks split at ";", each without
    // its first character ("*.bmp" → ".bmp"), lower case.
    static QStringList imageExtensions(const QString& masks);

    // Registers (10.1): lists the package folders of "dessins" and notes
    // whether the index must be rebuilt (a package without its "ver.ver"
    // marker, or changed since the last build). The build itself is the
    // registers subsystem's start-up step.
    static void scanRegisters(const Paths& paths, ShellState& state);

    // Library list (3.1): read it; an unreadable list is replaced by an empty
    // file. False when even that cannot be written.
    static bool loadLibraryList(const Paths& paths, ShellState& state);

    // Palettes (5.4): the palette folders, by name.
    static void listPalettes(const Paths& paths, ShellState& state);

    // "sources/Ecus filtres.txt" (6.1): code = characters 1 to 5, name = the
    // rest; a missing file gives empty lists.
    static void loadShieldFilters(const Paths& paths, ShellState& state);

    // Personal motifs and semés (5.5): the file names of both folders.
    static void listPersonalFiles(const Paths& paths, ShellState& state);

    // Keyword files (3.3): the keyword tables (KeywordTables::global()), and
    // their lines split at their first "¤" in state.
    static void loadKeywordFiles(const Paths& paths, ShellState& state);

    // Element lists (3.1): built by their subsystem; nothing to do before it.
    static void buildElementLists(const Paths& paths, int language);
    // Word index of the libraries (3.3): sources/Index.txt rebuilt from the
    // library list of the shell state, and loaded into the keyword tables.
    static void buildWordIndex(const Paths& paths);
};

} // namespace qiro
