#pragma once
// The user-language file: its first line is the chosen language number
// ("1" to "8"); other lines are kept as they are.

#include <QString>
#include <functional>

namespace qiro {

class UserLanguageFile {
public:
    // The start-up rule: an unreadable file is replaced by an empty one; an
    // empty file asks chooser() for the language; otherwise the first line is
    // the language (1 when it is not a number from 1 to 8). The language is
    // then written back as the first line.
    static int resolve(const QString& path, const std::function<int()>& chooser);
    // Writes language as the first line, keeping the other lines.
    static bool store(const QString& path, int language);
};

} // namespace qiro
