#pragma once
// Computing a drawing's filter results from its settings: the light,
// contour, texture, shadow and halo maps of an unfiltered composite, the
// preview they give, and storing them in the drawing (Valider, and the
// recomputation when a drawing is opened or a model applied).
//
// The computation starts from scratch every time: the first checked light
// field becomes the light map and the first contour the contour map, the
// others are merged in; the drawing's own flags change only when results
// are stored.

#include "FilterSettings.h"
#include "FilterSources.h"
#include "ReliefOperations.h"

#include <QHash>
#include <QImage>
#include <array>

namespace qiro {

class Drawing;

// The step of the history that filters record (the caption of "Filtres et
// Textures").
inline constexpr int kStepFilters = 479;

class FilterResults {
public:
    // Indices of the results in Drawing::filterResults().
    static constexpr int kLight = 0, kContour = 1, kTexture = 2, kShadow = 3, kHalo = 4;

    struct Computed {
        std::array<QImage, 5> maps; // null where the filter is not used
        int strength = 0;           // light strength
        bool light = false, contour = false, texture = false;
        int textureIndex = -1;
        QImage preview;
    };

    // Settings whose files were all found: each file's folder and name as
    // the sources list them. missing (when given) receives the path of
    // every file that was not found (its line is left out). A file named
    // again in its family is taken once, with its first line's value.
    static FilterSettings resolve(const FilterSettings& read, const FilterSources& sources,
                                  bool shield, const QString& code, QStringList* missing = nullptr);

    // Computes maps and preview of resolved settings on an unfiltered
    // composite (Format_BGR888). Files are read through a cache kept by
    // this object, so that a preview redone after a slider move reads
    // nothing again.
    Computed compute(const QImage& base, const FilterSettings& settings,
                     const FilterSources& sources, bool shield);

    // Stores computed results and their settings in the drawing as one step
    // (Valider): results, light strength, texture, shadow and halo values
    // and switches, the no-contour flag, the settings list. With
    // `silently` the change is not a step (a drawing being opened).
    // `lines` (when given) are stored as the settings list instead of the
    // lines of `settings`.
    static void store(Drawing& drawing, const Computed& computed, const FilterSettings& settings,
                      bool silently = false, const QStringList* lines = nullptr);

    // The unfiltered composite of a drawing (its full preview without the
    // general filter and without filter results).
    static QImage unfiltered(Drawing& drawing);

    // Recomputes a drawing's results from its settings list with the
    // sources of programFolder: files not found are skipped without a word.
    // Returns false when the settings named nothing usable (results left
    // as they are).
    static bool recompute(Drawing& drawing, const QString& programFolder, bool silently);

    void clearCache() { cache_.clear(); }

    // The last validated filter settings of the run ("bloquer" gives them
    // to the next drawing; applying a model replaces them).
    static QStringList& lastValidated();

    // The picture the compositing shows with computed results: images
    // 1..last, the halo, shadow, light and texture, image 0, the contour,
    // on white (the full preview the results would give once stored).
    static QImage composePreview(const Drawing& drawing, const Computed& computed,
                                 const FilterSettings& settings);

private:
    // A picture of the sources the pass lays, found in the cache or to read.
    struct Wanted;
    Wanted lookUp(const QString& path, int w, int h, bool stretch) const;
    void keep(const Wanted& picture);
    QHash<QString, QImage> cache_;
    // The dark mask and the shadow and halo maps of the last computation:
    // a preview redone after another slider moved reuses them.
    qint64 maskKey_ = 0;
    GreyMap mask_;
    QString haloKey_, shadowKey_;
    QImage halo_, shadow_;
};

} // namespace qiro
