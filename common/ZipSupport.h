#pragma once
// What the ZIP classes of this folder share about libzip: the owning handle
// of an open archive, libzip's error texts and writing an archive out. Only
// the .cpp files of the ZIP wrapper include this header; everything else
// goes through ZipArchive and ArchiveBuilder.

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

} // namespace qiro::zipsupport
