#pragma once
// Trace files on disk: one line, scrambled with the line scrambling of the
// language tables (Scrambler.h), Windows-1252 with CR LF.

#include "VtgFormat.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qiro::curves {

class VtgFile {
public:
    // Trace files hold one line; anything larger than this is not ours.
    static constexpr qint64 kMaxFileSize = 32LL * 1024 * 1024;

    // Reads, unscrambles and parses line 0; nullopt (and error) when the
    // file cannot be read.
    static std::optional<VtgFormat::Parsed> load(const QString& path, const ViewTransform& view,
                                                 QString* error = nullptr);
    // The unscrambled lines of a scrambled text file (the shapes and the
    // mottos files use the same scrambling).
    static std::optional<QStringList> readUnscrambled(const QString& path,
                                                      QString* error = nullptr);

    // Writes the drawing through SafeFile and parses back what was written:
    // the result is what the file now holds (what the editor must keep).
    // nullopt with error when it could not be written, or when load() would
    // not give the drawing back (VtgFormat::refusal(), a file beyond
    // kMaxFileSize): then nothing is written and the old file stays.
    static std::optional<VtgFormat::Parsed> save(const QString& path, const TraceDrawing& drawing,
                                                 const ViewTransform& view,
                                                 QChar decimal = VtgFormat::systemSeparator(),
                                                 QString* error = nullptr);
};

} // namespace qiro::curves
