#pragma once
// The curves editor's own language table ("sourcesv/QOMLangues.txt"), with
// its own numbering; vmsg(N) is the current language's text of its message N.

#include "LanguageTable.h"

#include <QString>

namespace qiro::curves {

class CurvesMessages {
public:
    static LanguageTable& table();
    // The name of undo step `action`: the text after the first "$" of
    // message 400 + action (the whole text when it has no "$").
    static QString stepName(int action);
};

inline QString vmsg(int n)
{
    return CurvesMessages::table().message(n);
}

} // namespace qiro::curves
