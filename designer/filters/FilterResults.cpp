#include "FilterResults.h"

#include "ReliefOperations.h"

#include "Bitmap.h"
#include "Pictures.h"
#include "document/Compositor.h"
#include "document/DrawingChange.h"

namespace qiro {

FilterSettings FilterResults::resolve(const FilterSettings& read, const FilterSources& sources,
                                      bool shield, const QString& code, QStringList* missing)
{
    FilterSettings out;
    auto lost = [missing](const FilterSettings::File& f) {
        if (missing) missing->append(FilterSettings::relativePath(f.folder, f.name));
    };
    auto take = [](const FilterSettings::File& f, const FilterSources::Entry& e) {
        return FilterSettings::File{f.value, e.folder, e.name};
    };
    for (const auto& f : read.lights) {
        if (auto e = sources.findLight(f, shield, code))
            out.lights.push_back(take(f, *e));
        else
            lost(f);
    }
    if (shield)
        for (const auto& f : read.contours) {
            if (auto e = sources.findContour(f, code))
                out.contours.push_back(take(f, *e));
            else
                lost(f);
        }
    if (read.texture) {
        if (auto e = sources.findTexture(*read.texture))
            out.texture = take(*read.texture, *e);
        else
            lost(*read.texture);
    }
    out.shadow = read.shadow;
    out.halo = read.halo;
    return out;
}

QImage FilterResults::loaded(const QString& path, int w, int h, bool stretch)
{
    const QString key = path + QLatin1Char('|') + QString::number(w) + QLatin1Char('x') +
                        QString::number(h) + (stretch ? QLatin1String("s") : QLatin1String("p"));
    if (auto it = cache_.constFind(key); it != cache_.constEnd()) return *it;
    const QImage file = Pictures::load(path);
    QImage out;
    if (!file.isNull() && sizeAcceptable(file.width(), file.height()))
        out = stretch ? ReliefOperations::stretched(file, w, h)
                      : ReliefOperations::placed(file, w, h);
    // A few pictures of one drawing's size: drop the cache rather than let
    // it grow with every file tried.
    if (cache_.size() > 24) cache_.clear();
    cache_.insert(key, out);
    return out;
}

FilterResults::Computed FilterResults::compute(const QImage& base, const FilterSettings& s,
                                               const FilterSources& sources, bool shield)
{
    Computed c;
    const QImage b = to24(base);
    if (b.isNull()) return c;
    const int w = b.width(), h = b.height();
    QImage preview = b.copy();

    const bool needMask = s.halo || s.shadow;
    const GreyMap mask = needMask ? ReliefOperations::darkMask(b) : GreyMap();
    if (s.halo) {
        c.maps[kHalo] =
            ReliefOperations::haloMap(mask, s.halo->width, s.halo->intensity).toBitmap();
        ReliefOperations::applyHalo(c.maps[kHalo], preview);
    }
    if (s.shadow) {
        c.maps[kShadow] = ReliefOperations::shadowMap(mask, s.shadow->distance, s.shadow->direction,
                                                      s.shadow->intensity, s.shadow->degressive)
                              .toBitmap();
        if (s.shadow->degressive)
            ReliefOperations::applyHalo(c.maps[kShadow], preview);
        else
            ReliefOperations::applyShadow(s.shadow->intensity, c.maps[kShadow], preview);
    }

    std::vector<int> values;
    for (const auto& f : s.lights) {
        const QImage field = loaded(sources.file({f.folder, f.name}), w, h, true);
        if (field.isNull()) continue;
        values.push_back(f.value);
        if (c.maps[kLight].isNull())
            c.maps[kLight] = field.copy();
        else
            ReliefOperations::mergeLight(c.maps[kLight], field);
    }
    if (!values.empty()) {
        c.light = true;
        c.strength = ReliefOperations::lightStrength(values);
        ReliefOperations::applyLight(c.strength, c.maps[kLight], preview);
    }

    if (s.texture) {
        const QImage texture =
            loaded(sources.file({s.texture->folder, s.texture->name}), w, h, true);
        if (!texture.isNull()) {
            c.texture = true;
            c.maps[kTexture] = texture;
            const auto all = sources.textures();
            for (size_t i = 0; i < all.size(); ++i)
                if (all[i].name == s.texture->name) c.textureIndex = int(i);
            ReliefOperations::applyTexture(s.texture->value, texture, preview);
        }
    }

    if (shield)
        for (const auto& f : s.contours) {
            const QImage contour = loaded(sources.file({f.folder, f.name}), w, h, false);
            if (contour.isNull()) continue;
            if (!c.contour) {
                c.maps[kContour] = contour.copy();
                c.contour = true;
            } else {
                ReliefOperations::mergeContour(c.maps[kContour], contour, f.value);
            }
        }
    if (c.contour) ReliefOperations::applyContour(c.maps[kContour], preview);
    c.preview = preview;
    return c;
}

void FilterResults::store(Drawing& d, const Computed& c, const FilterSettings& s, bool silently,
                          const QStringList* lines)
{
    DrawingChange change(d, kStepFilters,
                         silently ? DrawingChange::Record::Silently : DrawingChange::Record::Step);
    DrawingContent& k = change.content();
    const int w = d.width(), h = d.height();
    auto result = [&](int i, bool used) {
        k.filterResults[size_t(i)] =
            used && c.maps[size_t(i)].size() == QSize(w, h) ? c.maps[size_t(i)] : newBitmap(w, h);
    };
    result(kLight, c.light);
    result(kContour, c.contour);
    result(kTexture, c.texture);
    result(kShadow, bool(s.shadow));
    result(kHalo, bool(s.halo));
    k.lightPresent = c.light;
    k.lightStrength = c.light ? c.strength : 0;
    k.firstLightField = !c.light && !c.texture;
    k.noContour = !c.contour;
    k.textureIndex = c.texture ? c.textureIndex : -1;
    k.textureIntensity = c.texture && s.texture ? s.texture->value : 0;
    k.shadowOn = bool(s.shadow);
    if (s.shadow) {
        k.shadowIntensity = s.shadow->intensity;
        k.shadowDistance = s.shadow->distance;
        k.degressive = s.shadow->degressive;
    }
    k.haloOn = bool(s.halo);
    if (s.halo) {
        k.haloIntensity = s.halo->intensity;
        k.haloWidth = s.halo->width;
    }
    k.filterSettings = lines ? *lines : s.lines();
}

QStringList& FilterResults::lastValidated()
{
    static QStringList lines;
    return lines;
}

QImage FilterResults::unfiltered(Drawing& d)
{
    Compositor().composeFullPreview(d, DisplayOptions{}, false, false);
    return d.fullPreview.copy();
}

bool FilterResults::recompute(Drawing& d, const QString& programFolder, bool silently)
{
    const FilterSettings read = FilterSettings::parse(d.filterSettings());
    if (read.isEmpty()) return false;
    const FilterSources sources(programFolder);
    const bool shield = d.isShield();
    const FilterSettings s = resolve(read, sources, shield, sources.codeForSettings(read));
    FilterResults computer;
    const Computed c = computer.compute(unfiltered(d), s, sources, shield);
    // The drawing keeps its lines as they were, those of files not found
    // here included: another installation may hold them.
    const QStringList lines = d.filterSettings();
    store(d, c, s, silently, &lines);
    return true;
}

} // namespace qiro
