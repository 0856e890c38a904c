#pragma once
// Reading and writing drawing files for the verbs: a drawing read into a
// temporary folder of its own (which an interruption of the program removes
// too), and the drawing written back as "Enregistrer" does.

#include "Verb.h"

#include "document/DocumentStatus.h"
#include "ptg/PtgReader.h"

#include <QTemporaryDir>

namespace qiro::cli {

struct Loaded {
    Loaded();
    ~Loaded();
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;

    QTemporaryDir temp;
    PtgReader::Result result;
};

// Prints the status's text (and its detail) as the failure line.
int fail(Console& console, const DocumentStatus& status);
// Reads the drawing at path; false when it failed (the line printed).
bool load(const QString& path, Loaded& loaded, Console& console);
// Reads the drawing at path and selects its image `image`; false when the
// drawing cannot be read or has no such image (the line printed).
bool loadWithImage(const QString& path, int image, Loaded& loaded, Console& console);
// Writes d to path with its own filter settings, the preview and the
// thumbnail; Ok, or Failed with the line printed.
int save(Drawing& d, const QString& path, Console& console);

} // namespace qiro::cli
