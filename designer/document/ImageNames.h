#pragma once
// Rules for image names. An image's name becomes part of the names of its
// files (working folder + base name + name + "cl.bmp"…) and of the members of
// the drawing file, so a name must never lead a file out of its folder.

#include <QString>

namespace qiro {

class ImageNames {
public:
    // True when the name can be part of a file name: not empty, no "/" or
    // "\", no control character, not beginning with ".".
    static bool isSafeForFiles(const QString& name);
    // True when the first character is an ASCII letter (names typed by the
    // user must begin with one).
    static bool startsWithLetter(const QString& name);
    // The text refusing a name that is not safe for files.
    static QString refusal(const QString& name);
};

} // namespace qiro
