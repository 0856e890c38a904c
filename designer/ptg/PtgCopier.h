#pragma once
// "Enregistrer une copie": a copy of a drawing file under another name. Every
// member name begins with the base name its file was saved under (the file's
// own, unless it was renamed: PtgFormat::memberBase), so the copy renames
// each member: the first (length of that base name) characters become the
// new base name. The copy is written beside the target and replaces it only
// when complete.

#include "document/DocumentStatus.h"

#include <QString>

namespace qiro {

class PtgCopier {
public:
    // Copies source to target (with ".ptg" in place of any other extension,
    // PtgFormat::fileFor); an existing target is replaced: the caller asked
    // first. Refused: a target that is the source file itself
    // (message 2052), a base name that cannot be a file name. Other
    // failures give message 237 with the source path.
    static DocumentStatus copy(const QString& source, const QString& target);
};

} // namespace qiro
