#pragma once
// The formats: twelve named positions and sizes kept in "sources/Formats.txt"
// (one line each: name, X, Y, width, height separated by "¤") and applied to
// the selected image of a drawing.
//
// The file is data from outside: a missing file is created with twelve empty
// lines, missing lines and fields are read as empty, extra ones are dropped,
// and a field never holds "¤" or a line break when it is written, so the
// file always reads back as the twelve rows it was written from.

#include "document/Drawing.h"

#include <QString>
#include <array>

namespace qiro {

// One format, its fields as typed.
struct Forma {
    QString name, x, y, width, height;
    bool operator==(const Forma&) const = default;
};

class Formats {
public:
    static constexpr int kRows = 12;
    static constexpr int kFields = 5;
    // "Ajouter" fills rows 0..10 only; row 11 is filled by hand.
    static constexpr int kAddableRows = 11;

    std::array<Forma, kRows> rows;

    // Reads the file, creating it with twelve lines "¤¤¤¤" when it is missing.
    // False when it cannot be read or created (the rows are then empty).
    bool load(const QString& path);
    // Writes the twelve lines (the five fields joined by "¤").
    bool save(const QString& path) const;

    // The rows from the lines of a file: each line padded to five fields.
    static std::array<Forma, kRows> fromLines(const QStringList& lines);
    static QStringList toLines(const std::array<Forma, kRows>& rows);
    // A field as it is written: without "¤" and line breaks.
    static QString cleaned(const QString& field);

    // "Ajouter": the first row of 0..10 whose name is empty takes the image's
    // name, X, Y, width and height; its index, or -1 when every one of them
    // is named (nothing changes then).
    int add(const ImageLayer& image);
    // "Tout suppr.": every row empty.
    void clear();

    // "Appliquer": the selected image (not image 0) takes the format's X and
    // Y, is cut to its content and resampled to its width x height, as one
    // step of the history. Nothing happens (false) when a field is not a
    // whole number, a side is below 1, or the image cannot be transformed.
    static bool apply(Drawing& d, const Forma& format);
};

} // namespace qiro
