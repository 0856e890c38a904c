#include "FilterResults.h"

#include "ReliefOperations.h"

#include "Bitmap.h"
#include "Pictures.h"
#include "compositing/Compositor.h"
#include "document/DrawingChange.h"

#include <QHash>

#include <future>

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
    // Each file once per family, the first line naming it kept: the filters
    // window checks a file or not, so only a file from elsewhere repeats a
    // line, and a settings member of a thousand repeated lines would cost a
    // thousand passes over the drawing.
    auto once = [](std::vector<FilterSettings::File>& files, const FilterSettings::File& f) {
        for (const auto& g : files)
            if (g.folder == f.folder && g.name == f.name) return;
        files.push_back(f);
    };
    // Each name is looked up once (a look-up lists its family's folder).
    QHash<QString, std::optional<FilterSources::Entry>> lights, contours;
    for (const auto& f : read.lights) {
        auto it = lights.constFind(f.name);
        if (it == lights.constEnd()) it = lights.insert(f.name, sources.findLight(f, shield, code));
        if (*it)
            once(out.lights, take(f, **it));
        else
            lost(f);
    }
    if (shield)
        for (const auto& f : read.contours) {
            auto it = contours.constFind(f.name);
            if (it == contours.constEnd())
                it = contours.insert(f.name, sources.findContour(f, code));
            if (*it)
                once(out.contours, take(f, **it));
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

namespace {

// The pictures the cache holds at most; a computation keeps no more of
// them in hand either.
constexpr size_t kCached = 24;

// A picture of the sources as a filter lays it: stretched to w x h (light
// fields, textures) or placed at the top left (contours); null when it
// cannot be read.
QImage readPicture(const QString& path, int w, int h, bool stretch)
{
    const QImage file = Pictures::load(path);
    if (file.isNull() || !sizeAcceptable(file.width(), file.height())) return {};
    return stretch ? ReliefOperations::stretched(file, w, h) : ReliefOperations::placed(file, w, h);
}

} // namespace

struct FilterResults::Wanted {
    QString path;
    QString key;
    bool stretch = false;
    bool known = false;  // found in the cache
    bool usable = false; // read, or found, and not null
    QImage image;        // let go past the first kCached of a family
};

FilterResults::Wanted FilterResults::lookUp(const QString& path, int w, int h, bool stretch) const
{
    Wanted p{path,
             path + QLatin1Char('|') + QString::number(w) + QLatin1Char('x') + QString::number(h) +
                 (stretch ? QLatin1String("s") : QLatin1String("p")),
             stretch};
    if (auto it = cache_.constFind(p.key); it != cache_.constEnd()) {
        p.known = true;
        p.image = *it;
    }
    return p;
}

void FilterResults::keep(const Wanted& p)
{
    if (p.known || (p.usable && p.image.isNull())) return;
    // A few pictures of one drawing's size: drop the cache rather than let
    // it grow with every file tried.
    if (size_t(cache_.size()) > kCached) cache_.clear();
    cache_.insert(p.key, p.image);
}

FilterResults::Computed FilterResults::compute(const QImage& base, const FilterSettings& s,
                                               const FilterSources& sources, bool shield)
{
    Computed c;
    const QImage b = to24(base);
    if (b.isNull()) return c;
    const int w = b.width(), h = b.height();
    QImage preview = b.copy();

    // The pictures the filters lay that the cache does not hold are read,
    // decoded and stretched meanwhile the shadow and the halo are made and
    // laid: the light fields (merged into the light map as they come) and
    // the texture on another thread, the contours (merged into the contour
    // map) on this one after the halo and shadow. The cache is only looked
    // at and filled here.
    std::vector<Wanted> lights, texture, contours;
    for (const auto& l : s.lights)
        lights.push_back(lookUp(sources.file({l.folder, l.name}), w, h, true));
    if (s.texture)
        texture.push_back(lookUp(sources.file({s.texture->folder, s.texture->name}), w, h, true));
    if (shield)
        for (const auto& k : s.contours)
            contours.push_back(lookUp(sources.file({k.folder, k.name}), w, h, false));
    // Each picture in turn, merged into map by merge(map, picture, its
    // index) once map holds the first usable one (shared until then).
    const auto readInto = [w, h](std::vector<Wanted>& pictures, QImage& map, const auto& merge) {
        for (size_t i = 0; i < pictures.size(); ++i) {
            Wanted& p = pictures[i];
            if (!p.known) p.image = readPicture(p.path, w, h, p.stretch);
            p.usable = !p.image.isNull();
            if (p.usable && map.isNull())
                map = p.image;
            else if (p.usable)
                merge(map, p.image, i);
            if (i >= kCached) p.image = QImage();
        }
    };
    auto reading = std::async(std::launch::async | std::launch::deferred, [&] {
        readInto(lights, c.maps[kLight], [](QImage& map, const QImage& field, size_t) {
            ReliefOperations::mergeLight(map, field);
        });
        QImage unused;
        readInto(texture, unused, [](QImage&, const QImage&, size_t) {});
    });

    if ((s.halo || s.shadow) &&
        (maskKey_ != b.cacheKey() || mask_.width != w || mask_.height != h)) {
        mask_ = ReliefOperations::darkMask(b);
        maskKey_ = b.cacheKey();
        haloKey_.clear();
        shadowKey_.clear();
    }
    if (s.halo) {
        const QString key = QStringLiteral("%1 %2").arg(s.halo->width).arg(s.halo->intensity);
        if (key != haloKey_) {
            halo_ = ReliefOperations::haloMap(mask_, s.halo->width, s.halo->intensity).toBitmap();
            haloKey_ = key;
        }
        c.maps[kHalo] = halo_;
        ReliefOperations::applyHalo(c.maps[kHalo], preview);
    }
    if (s.shadow) {
        const QString key = QStringLiteral("%1 %2 %3 %4")
                                .arg(s.shadow->distance)
                                .arg(s.shadow->direction)
                                .arg(s.shadow->intensity)
                                .arg(s.shadow->degressive);
        if (key != shadowKey_) {
            shadow_ = ReliefOperations::shadowMap(mask_, s.shadow->distance, s.shadow->direction,
                                                  s.shadow->intensity, s.shadow->degressive)
                          .toBitmap();
            shadowKey_ = key;
        }
        c.maps[kShadow] = shadow_;
        if (s.shadow->degressive)
            ReliefOperations::applyHalo(c.maps[kShadow], preview);
        else
            ReliefOperations::applyShadow(s.shadow->intensity, c.maps[kShadow], preview);
    }

    readInto(contours, c.maps[kContour], [&s](QImage& map, const QImage& contour, size_t i) {
        ReliefOperations::mergeContour(map, contour, s.contours[i].value);
    });
    c.contour = !c.maps[kContour].isNull();
    reading.get();
    for (const std::vector<Wanted>* family : {&lights, &texture, &contours})
        for (const Wanted& p : *family)
            keep(p);

    std::vector<int> values;
    for (size_t i = 0; i < lights.size(); ++i)
        if (lights[i].usable) values.push_back(s.lights[i].value);
    if (!values.empty()) {
        c.light = true;
        c.strength = ReliefOperations::lightStrength(values);
        ReliefOperations::applyLight(c.strength, c.maps[kLight], preview);
    }

    if (!texture.empty() && texture[0].usable) {
        c.texture = true;
        c.maps[kTexture] = texture[0].image;
        const auto all = sources.textures();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].name == s.texture->name) c.textureIndex = int(i);
        ReliefOperations::applyTexture(s.texture->value, texture[0].image, preview);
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

QImage FilterResults::composePreview(const Drawing& d, const Computed& c, const FilterSettings& s)
{
    CompositeBuffer buffer;
    buffer.create(d.width(), d.height());
    QImage picture = newBitmap(d.width(), d.height());
    if (buffer.pixels.isNull() || picture.isNull()) return {};
    for (int i = 1; i <= d.lastIndex(); ++i)
        if (d.image(i).visible)
            Compositor::compositeOver(d.image(i).colour, d.image(i).opacity, d.image(i).x,
                                      d.image(i).y, buffer);
    QImage& p = buffer.pixels;
    if (s.halo && !c.maps[kHalo].isNull()) ReliefOperations::applyHalo(c.maps[kHalo], p);
    if (s.shadow && !c.maps[kShadow].isNull()) {
        if (s.shadow->degressive)
            ReliefOperations::applyHalo(c.maps[kShadow], p);
        else
            ReliefOperations::applyShadow(s.shadow->intensity, c.maps[kShadow], p);
    }
    if (c.light) ReliefOperations::applyLight(c.strength, c.maps[kLight], p);
    if (c.texture && s.texture)
        ReliefOperations::applyTexture(s.texture->value, c.maps[kTexture], p);
    if (!d.images().empty() && d.image(0).visible)
        Compositor::compositeOver(d.image(0).colour, d.image(0).opacity, d.image(0).x, d.image(0).y,
                                  buffer);
    if (c.contour) ReliefOperations::applyContour(c.maps[kContour], p);
    Compositor::putOnPicture(buffer, picture);
    return picture;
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
