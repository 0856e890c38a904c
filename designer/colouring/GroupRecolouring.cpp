/*
 * Recolours every image linked to the selected image with one tincture picture, as one step of the
 * drawing's history. Each new colour bitmap is first computed and encoded in memory. Only then are
 * files written, inside a DrawingChange. The drawing's images take their new bitmaps only after
 * every write has succeeded.
 */
#include "GroupRecolouring.h"

#include "colouring/ImageFiles.h"
#include "colouring/TinctureTexture.h"
#include "colouring/ZoneColouring.h"
#include "document/Drawing.h"
#include "document/DrawingChange.h"
#include "document/DrawingHistory.h"

#include "LanguageTable.h"
#include "Pictures.h"
#include "SafeFile.h"

#include <QFile>

namespace qiro {

using markers::Rgb;

int GroupRecolouring::recolour(Drawing& d, const QImage& picture, Rgb lastPicked, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return -1;
    };
    const ImageLayer* selected = d.selectedImage();
    // No selected image, or an empty picture, is not a failure: it yields 0 and touches nothing.
    if (!selected || picture.isNull()) return 0;
    DrawingHistory::flushAllFiles();
    struct Result {
        int index;
        QImage colour;
        QByteArray bytes;
    };
    std::vector<Result> results;
    for (const int j : selected->links) {
        if (j < 0 || j > d.lastIndex()) continue;
        const ImageLayer& im = d.image(j);
        const QImage sv = sourceDrawingOf(im);
        // One unreadable source drawing, or one not the size of its image, stops everything before
        // any file is written; the error is message 151 followed by the file name.
        if (sv.isNull()) return fail(msg(151) + ' ' + im.svFile);
        const ZoneOptions library{true, false, true};
        // Images of origin "in" take the zone mask of the whole source drawing with the library
        // options; the others start from an empty mask, filled just below.
        FillMask mask = im.origin == QLatin1String("in")
                            ? ZoneColouring::zoneMask(sv, {}, {0, 0}, library)
                            : FillMask(sv.width(), sv.height());
        // A pixel is chosen when its source colour equals lastPicked exactly: lastPicked {200, 0,
        // 0} takes the pixels stored as bytes 0, 0, 200.
        if (im.origin != QLatin1String("in"))
            for (int y = 0; y < sv.height(); ++y) {
                const quint8* p = sv.constScanLine(y);
                quint8* m = mask.row(y);
                for (int x = 0, w = sv.width(); x < w; ++x)
                    m[x] = lastPicked.at(p + 3 * x) ? 1 : 0;
            }
        // Transparent pixels keep their colour.
        if (im.opacity.width() == sv.width() && im.opacity.height() == sv.height())
            for (int y = 0; y < sv.height(); ++y) {
                const quint8* a = im.opacity.row(y);
                quint8* m = mask.row(y);
                for (int x = 0, w = sv.width(); x < w; ++x)
                    if (a[x] == 0) m[x] = 0;
            }
        // A copy is painted, so the drawing stays unchanged until the writes succeed.
        QImage colour = im.colour.copy();
        const TinctureTexture texture(picture, 0, 0);
        ZoneColouring::paint(colour, sv, mask, Rgb{255, 255, 255}, library, {&texture, {}});
        results.push_back({j, colour, Pictures::encodeBmp(colour)});
    }
    // When no link gives an image, there is no history step.
    if (results.empty()) return 0;

    DrawingChange change(d, tag(598));
    struct Written {
        QString path;
        bool existed;
        QByteArray bytes;
    };
    std::vector<Written> written;
    for (const Result& r : results) {
        // The bitmap and its "at" copy get the same bytes. aboutToWrite comes first so that the
        // change can keep the old bytes for its undo step.
        for (const QString& path : {d.image(r.index).colourFile, d.image(r.index).atFile}) {
            change.aboutToWrite(path);
            const QByteArray* old = change.bytesBefore(path);
            QString why;
            if (!SafeFile::write(path, r.bytes, &why, SafeFile::Sync::No)) {
                // Put back what was already written: the drawing stays as it was.
                for (const Written& w : written) {
                    if (w.existed)
                        SafeFile::write(w.path, w.bytes, nullptr, SafeFile::Sync::No);
                    else
                        QFile::remove(w.path);
                }
                return fail(why);
            }
            // A path for which the change kept no bytes counts as new and is removed if a later
            // write fails.
            written.push_back({path, old != nullptr, old ? *old : QByteArray()});
        }
    }
    for (const Result& r : results)
        change->image(r.index).colour = r.colour;
    return int(results.size());
}

} // namespace qiro
