#pragma once
// What the ZIP classes of this folder share about libzip: the owning handle
// of an open archive, libzip's error texts and writing an archive out. Only
// the .cpp files of the ZIP wrapper include this header; everything else
// goes through ZipArchive and ArchiveBuilder.

#include "SafeFile.h"

#include <QString>
#include <memory>

#include <zip.h>

namespace qiro::zipsupport {

// An open archive; dropping the handle discards pending changes.
struct Discard {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using Handle = std::unique_ptr<zip_t, Discard>;

// libzip's text for an error code (as zip_open() gives it), for an error
// structure and for the last error of an archive.
QString errorText(int code);
QString errorText(zip_error_t* e);
QString errorText(zip_t* za);

// Writes the archive and closes it. On failure the pending changes are
// dropped and reason holds libzip's text.
bool close(Handle za, QString& reason);

// An archive to change: a copy of the archive at path (an empty archive
// when create is set and there is none) in the temporary file of `file`,
// which openForEdit() opens. The changes are written by commitEdit(), and
// the copy then replaces path as SafeFile replaces any file. Null with
// error said on failure.
Handle openForEdit(const QString& path, bool create, SafeFile& file, QString& error);
bool commitEdit(Handle za, SafeFile& file, QString& error);

} // namespace qiro::zipsupport
