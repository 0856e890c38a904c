#pragma once
// Miniature archives (".ptb"): a ZIP archive kept in a folder of images that
// holds one miniature per image file, so that browsing the folder need not
// read the images themselves.
//
// The miniature of "lion.gif" is the member "liongif.bmp": the file's base
// name, the letters of its extension, ".bmp". Archives are matched to the
// image files forward, from the file names, whatever the extension's length
// (".jpeg", ".tiff", ".webp"), so a folder that has not changed never causes
// a rewrite. A miniature is a 24-bit bitmap of the image scaled to fit
// 120 x 120, proportions kept (exact integer arithmetic, no side below 1).
//
// Every write builds a whole new archive beside the old one and renames it
// over it only when complete: a failure leaves the old archive as it was.
// Members are read by bare name and into memory; nothing from an archive is
// ever written to disk.

#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qiro {

class MiniatureArchive {
public:
    static constexpr int kSide = 120;
    // Largest miniature member read (a 120 x 120 bitmap is 43 254 bytes).
    static constexpr qint64 kMaxMemberSize = 1024 * 1024;
    // What one bulk read of an archive may hold; beyond it, member by member.
    static constexpr qint64 kMaxBulkRead = 256LL * 1024 * 1024;

    // Progress of a long operation: images done out of the total.
    using Progress = std::function<void(int done, int total)>;

    // The member name of an image file's miniature; "" for a name without
    // an extension.
    static QString miniatureName(const QString& fileName);
    // The size of the miniature of a picture of the given size.
    static QSize miniatureSize(QSize picture);
    // The miniature of a picture (24-bit); null for a null picture.
    static QImage miniature(const QImage& picture);

    // The image files of a folder (names matching the ";"-separated masks,
    // without regard to case), sorted by name without regard to case. A name
    // holding a control character (below space, DEL, C1) can be no member of
    // an archive: it is left out, and listed in `skipped` when given.
    static QStringList imageFiles(const QString& folder, const QString& masks,
                                  QStringList* skipped = nullptr);
    // The folder's miniature archive: the first ".ptb" file listed; "" when
    // there is none.
    static QString archiveOf(const QString& folder);
    // Where a new archive of the folder goes: folder + its own name + ".ptb".
    static QString newArchivePath(const QString& folder);

    // Creates the folder's archive (replacing one of the same name) with a
    // miniature of every readable image file. False with error on failure.
    // The files left out for their names go to `skipped` when given.
    static bool create(const QString& folder, const QString& masks, const Progress& progress = {},
                       QString* error = nullptr, QStringList* skipped = nullptr);

    enum class Update {
        Unchanged, // the archive matched the folder (or there is no archive)
        Updated,   // a new archive replaced the old one
        Failed,    // the archive could not be read or written; it is as it was
    };
    // Adds the miniatures of the image files that have none, removes the
    // members that are no image file's miniature; an archive that already
    // matches is left unchanged. A folder without an archive is left so.
    static Update update(const QString& folder, const QString& masks, const Progress& progress = {},
                         QString* error = nullptr, QStringList* skipped = nullptr);
    // Deletes every ".ptb" file of the folder; the number deleted.
    static int removeArchives(const QString& folder);

    // The member names of an archive, in stored order; nullopt when it is
    // missing or unreadable.
    static std::optional<QStringList> members(const QString& archive);
    // Every miniature of an archive by member name, decoded on several
    // threads; a member that is not a readable bitmap is absent. nullopt
    // when the archive is missing or unreadable.
    static std::optional<QHash<QString, QImage>> read(const QString& archive);
    // Each member of an archive in stored order (a name once), read and
    // decoded one at a time through one opening of the archive, so that an
    // archive of thousands of miniatures costs one of them in memory: fn gets
    // the member's name and its picture (null when it is not a readable
    // bitmap). False when the archive is missing or unreadable.
    static bool visit(const QString& archive,
                      const std::function<void(const QString&, const QImage&)>& fn);

    // Runs fn(i) for i in [0, count) on up to four threads (the calling one
    // included); fn must only touch its own item.
    static void forEachParallel(int count, const std::function<void(int)>& fn);
};

} // namespace qiro
