#pragma once
// The previews stored in drawing files ("Aperçus"): each ".ptg" file holds
// the preview members "<name>ap.jpg" (thumbnail) and "<name>ap.bmp" (full
// preview), named after the file without its extension. They are copied out
// as they are stored; the preview run of the macros makes the thumbnails
// again from the full previews.

#include <QString>
#include <QStringList>

namespace qiro {

class DrawingPreviews {
public:
    enum class Format { Jpeg, Bitmap };
    // Largest preview member copied (a full preview of the largest canvas).
    static constexpr qint64 kMaxMemberSize = 256LL * 1024 * 1024;

    // The preview member of a drawing file: its name without the last four
    // characters, then "ap.jpg" or "ap.bmp". A copied preview takes this
    // name; in a renamed file the member itself still carries the name the
    // file was saved under (PtgFormat::storedMember finds it).
    static QString memberName(const QString& drawingFile, Format format);
    // Whether the drawing file holds its preview member (compared without
    // regard to case).
    static bool hasPreview(const QString& drawingFile, Format format);

    struct Outcome {
        int done = 0;       // previews copied
        int skipped = 0;    // drawings without that preview
        QString failedFile; // the drawing that stopped the run, "" when none
        QString error;
    };

    // Copies the preview member of each drawing into destination, named
    // after the drawing file (memberName). A drawing without that member is skipped; an unreadable
    // drawing or a file that cannot be written stops the run.
    static Outcome copy(const QStringList& drawings, const QString& destination, Format format);
};

} // namespace qiro
