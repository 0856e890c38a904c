/*
 * Builds new drawings without a window: a default name no file or open drawing uses, and a drawing
 * holding its first, transparent image. create checks the size and allocation, then adds the first
 * image and the general filter inside one silent change, so they form the start of the history
 * rather than a step that can be undone.
 */
#include "DrawingCreator.h"

#include "ImageInsertion.h"
#include "LanguageTable.h"
#include "document/DrawingChange.h"
#include "document/OpenDrawings.h"

#include <QDir>
#include <QSet>

namespace qiro {

QString DrawingCreator::defaultName(const QString& drawingsFolder)
{
    QDir dir(drawingsFolder);
    // An absent folder is created, so the listing below reads an empty folder.
    dir.mkpath(QStringLiteral("."));
    QSet<QString> taken;
    for (const QString& file : dir.entryList({QStringLiteral("*.ptg")}, QDir::Files))
        taken.insert(file.chopped(4));
    for (const Drawing* d : OpenDrawings::global().all())
        taken.insert(d->baseName());
    const QString word = msg(142);
    // With "<word> 1" and "<word> 2" taken, n = 3 is returned; the set is finite, so the loop
    // ends.
    for (int n = 1;; ++n) {
        const QString name = word + QLatin1Char(' ') + QString::number(n);
        if (!taken.contains(name)) return name;
    }
}

std::unique_ptr<Drawing> DrawingCreator::create(Drawing::Kind kind, int width, int height,
                                                const QString& name, const QString& tempFolder,
                                                const DisplayOptions& options,
                                                DocumentStatus* status)
{
    auto fail = [&](int message) -> std::unique_ptr<Drawing> {
        if (status) *status = DocumentStatus::failure(message, msg(message));
        return nullptr;
    };
    // A refused size and a failed allocation both report message 2051.
    if (!sizeAcceptable(width, height)) return fail(2051);
    auto d = std::make_unique<Drawing>(width, height, kind);
    if (!d->isAllocated()) return fail(2051);
    d->filePath = name;
    d->tempFolder = tempFolder;
    d->updateWorkingFolder();

    // The new drawing is where its history starts, not a step of it.
    DrawingChange change(*d, kStepChange, DrawingChange::Record::Silently);
    const QString first = kind == Drawing::Kind::Shield ? msg(157) : msg(152);
    // Any non-zero result from the insertion fails the creation with message 156.
    if (ImageInsertion::add(*d, newBitmap(width, height), first, QStringLiteral("in"),
                            ImageInsertion::Variant::WorkingFolder) != 0)
        return fail(156);
    change->image(0).opacity.fill(0);
    d->select(0);
    if (kind == Drawing::Kind::Shield) {
        // Only a shield takes the options' general filter; with the filter off, number and
        // application are both 0.
        change->generalFilterNumber = options.generalFilterOn ? options.generalFilterNumber : 0;
        change->generalFilterApplication =
            options.generalFilterOn ? options.generalFilterApplication : 0;
    }
    change.finish();
    d->markUnsaved(); // a new drawing is unsaved until written
    if (status) *status = DocumentStatus::success();
    return d;
}

} // namespace qiro
