#pragma once
// Reading a ".ptg" file into a new drawing (the layout is in PtgFormat.h).
//
// Nothing in the file is trusted: member names are used by their bare name
// only (a name with ".." parts or an absolute name rejects the file), the
// description is parsed and checked against the caps before anything is
// extracted, each member's declared size must fit its kind (PtgFormat's
// caps), the members together may not be larger than the description
// allows, association entries must name images of the stack, and the
// headers of every colour bitmap and opacity map read must give the size
// the description gives, all before anything is extracted; two members with
// the same bare name reject the file too. Nothing is written to the
// temporary folder beyond the sizes so checked.
// A bad file gives a failure status and no drawing.

#include "PtgFormat.h"
#include "ZipArchive.h"
#include "document/DocumentStatus.h"
#include "document/Drawing.h"

#include <memory>
#include <optional>

namespace qiro {

class PtgReader {
public:
    struct Result {
        std::unique_ptr<Drawing> drawing; // null on failure
        DocumentStatus status;
    };
    struct Summary {
        std::optional<PtgFormat::Description> description; // none on failure
        DocumentStatus status;
    };

    // What a drawing file describes, read without extracting anything nor
    // loading a bitmap: the member list and the description pass the same
    // checks as in read(). Failures: 148, 150, 143 as in read().
    static Summary describe(const QString& archivePath, const QString& fileName = {});

    // Reads the archive into a new drawing whose working folder is
    // tempFolder + base name + "/" (every member is extracted there). The
    // base name comes from fileName (the archive path when empty); members
    // that carry another base name (PtgFormat::memberBase: the file was
    // renamed) are extracted under this one. Failures:
    // message 148 (no such file), 606 (another open drawing uses that
    // working folder), 150 (the archive cannot be extracted), 143 with the
    // path (anything wrong in the content), 2051 (not enough memory).
    // Progress events (total size, bytes done, end) come on the calling
    // thread while the members are extracted.
    static Result read(const QString& archivePath, const QString& tempFolder,
                       const QString& fileName = {}, const ZipProgress& progress = {});
    // The drawing as read() gives it, for rendering only: the same checks,
    // but only the colour bitmaps, opacity maps, ".fil" and ".fge" are read,
    // into memory (several members inflated at once), and nothing is
    // written; the drawing has no working folder and its image files do not
    // exist, so it must not be edited or written.
    static Result readForRendering(const QString& archivePath, const QString& fileName = {});
    // The reader of batch processing: images whose visible flag is "0" are
    // skipped (later images move down and the association lists follow),
    // the general filter line and the filter settings are not interpreted,
    // no image is read as selected (image 0 is selected), the blazon is not
    // read; a missing ".fge" gets the line "0¤0".
    static Result readVisible(const QString& archivePath, const QString& tempFolder,
                              const QString& fileName = {}, const ZipProgress& progress = {});
};

} // namespace qiro
