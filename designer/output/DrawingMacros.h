#pragma once
// What each batch run does to one drawing file. Every run leaves the file
// as it was when it fails: archives are rewritten as new files renamed over
// the old ones only when complete, and drawings are written by the safe
// writer.
//
//  clean     the hidden images are removed (image 0 is always kept); the
//            description loses their blocks, the association lists are
//            renumbered as removing a set of images does, the blazon and
//            every other member stay as they are.
//  extract   the full preview ("ap.bmp") is written as a picture file into
//            another folder, at the size the export window last chose.
//  previews  the thumbnail ("ap.jpg") is made again from the full preview.
//  shape     image 0 of an 840 x 1080 drawing is replaced by a recorded
//            shape; the drawing is read and written whole (hidden images,
//            selection and blazon kept).
//  filters   the filter settings of a ".fil" file are given to an
//            840 x 1080 drawing; its filter results are computed by the
//            filter engine, and its settings and previews rewritten.

#include "ExportSettings.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace qiro {

struct MacroOutcome {
    enum class Kind { Processed, Skipped, Failed };
    Kind kind = Kind::Processed;
    QSize size;    // Skipped: the drawing's width x height
    QString error; // Failed: what went wrong

    static MacroOutcome processed() { return {}; }
    static MacroOutcome skipped(QSize size) { return {Kind::Skipped, size, {}}; }
    static MacroOutcome failed(QString error) { return {Kind::Failed, {}, std::move(error)}; }
};

class DrawingMacros {
public:
    // The size the shape and filter runs work on.
    static constexpr int kWidth = 840, kHeight = 1080;

    // The drawing files of a folder, as the drawing browser lists them.
    static QStringList drawingsIn(const QString& folder);
    // The size test of the shape and filter runs: false only for a drawing
    // whose description reads and gives another size than 840 x 1080 (a
    // drawing that cannot be read is processed, and fails).
    static bool hasRunSize(const QString& path);

    static MacroOutcome clean(const QString& path);
    // Writes into destination the file B + "ap" + the format's extension.
    static MacroOutcome extract(const QString& path, const QString& destination,
                                const ExportSettings& settings);
    static MacroOutcome preview(const QString& path);
    // The drawing's working files go under tempFolder and are removed.
    static MacroOutcome shape(const QString& path, const QImage& shape, const QString& name,
                              const QString& programFolder, const QString& tempFolder);
    static MacroOutcome filters(const QString& path, const QStringList& settings,
                                const QString& programFolder, const QString& tempFolder);

    // The recorded shape made of a bitmap: a white 840 x 1080 bitmap with
    // the given one drawn unscaled at its top-left corner.
    static QImage shapeCanvas(const QImage& bitmap);

    // The thumbnail of the preview run for a W x H preview: 140 wide and
    // trunc(140 H / W) high, or, when that is above 180, 180 high and
    // trunc(180 W / H) wide; never a side below 1.
    static QSize thumbnailSize(int width, int height);

    // The description of a drawing without its hidden images (image 0
    // kept): the new lines, and how many images were dropped; nothing when
    // the lines are not a valid description (error says why).
    struct Cleaned {
        QStringList lines;
        QStringList droppedNames;
    };
    static std::optional<Cleaned> cleanDescription(const QStringList& lines, QString* error);
};

} // namespace qiro
