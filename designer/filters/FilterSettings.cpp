/*
 * Converts filter settings between text lines and the FilterSettings structure. Each line starts
 * with a two-letter key. CH, FO, CO and TE lines carry a value, a separator and a file path; OM
 * carries four numbers and FL two. parse() clamps every number into its range and drops lines it
 * cannot read, optionally reporting them. lines() writes lights, contours, texture, shadow and
 * halo in that order, so a round trip turns CO into FO and rewrites each path in the sources form.
 */
#include "FilterSettings.h"

#include "Fields.h"

#include <algorithm>

namespace qiro {

namespace {

// A QString copy of the separator for the concatenations in lines().
const QString kSep(Fields::kSeparator);

// A whole field as a number (spaces around it allowed); nothing otherwise.
std::optional<int> number(const QString& text)
{
    bool ok = false;
    // toInt rejects fractions and trailing text: " 7 " gives 7, "7a" nothing.
    const int v = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

std::optional<FilterSettings::File> fileLine(const QString& rest)
{
    // Only the first separator splits value from path, so the path may hold more separators.
    const qsizetype at = rest.indexOf(Fields::kSeparator);
    if (at < 0) return std::nullopt;
    const auto value = number(rest.left(at));
    const QString path = rest.mid(at + 1);
    FilterSettings::File f;
    f.name = FilterSettings::bareName(path);
    if (!value || f.name.isEmpty()) return std::nullopt;
    // Out-of-range values are clamped: 25 becomes 20 and -3 becomes 0.
    f.value = std::clamp(*value, 0, 20);
    f.folder = FilterSettings::folderOf(path);
    return f;
}

} // namespace

bool FilterSettings::isEmpty() const
{
    return lights.empty() && contours.empty() && !texture && !shadow && !halo;
}

QString FilterSettings::bareName(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Example: "a\b\c.png" gives "c.png"; a path ending in a slash gives an empty name.
    const QString name = p.section(QLatin1Char('/'), -1).trimmed();
    // Refusing "." and ".." keeps a name from leaving the folder it is joined to.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return {};
    for (QChar c : name)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return {};
    return name;
}

QString FilterSettings::folderOf(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'));
    // Example: "a\b\c.png" gives "b"; a bare "c.png" gives no folder.
    return parts.size() >= 2 ? bareName(parts[parts.size() - 2]) : QString();
}

QString FilterSettings::relativePath(const QString& folder, const QString& name)
{
    // folderOf and bareName of this path give back folder and name.
    return QStringLiteral("\\sources\\filtres22\\") + folder + QLatin1Char('\\') + name;
}

QStringList FilterSettings::lines() const
{
    QStringList out;
    auto file = [&out](const char* key, const File& f) {
        out << QLatin1String(key) + QString::number(f.value) + kSep +
                   relativePath(f.folder, f.name);
    };
    for (const File& f : lights)
        file("CH", f);
    for (const File& f : contours)
        file("FO", f);
    if (texture) file("TE", *texture);
    // The field order (intensity, distance, degressive flag, direction) is the one parse() reads
    // back.
    if (shadow)
        out << QStringLiteral("OM") + QString::number(shadow->intensity) + kSep +
                   QString::number(shadow->distance) + kSep +
                   (shadow->degressive ? QStringLiteral("1") : QStringLiteral("0")) + kSep +
                   QString::number(shadow->direction);
    if (halo)
        out << QStringLiteral("FL") + QString::number(halo->intensity) + kSep +
                   QString::number(halo->width);
    return out;
}

FilterSettings FilterSettings::parse(const QStringList& lines, QStringList* skipped)
{
    FilterSettings s;
    for (const QString& line : lines) {
        // Lines shorter than two characters match no key and are skipped.
        const QString key = line.left(2);
        const QString rest = line.mid(2);
        bool used = false;
        if (key == QLatin1String("CH") || key == QLatin1String("FO") ||
            key == QLatin1String("CO") || key == QLatin1String("TE")) {
            if (auto f = fileLine(rest)) {
                used = true;
                if (key == QLatin1String("CH")) {
                    s.lights.push_back(*f);
                } else if (key == QLatin1String("TE")) {
                    s.texture = *f; // the last one wins: there is one texture
                } else {
                    // A contour value of 0 is read as 5, e.g. "FO0" followed by a path.
                    if (f->value == 0) f->value = 5;
                    s.contours.push_back(*f);
                }
            }
        } else if (key == QLatin1String("OM")) {
            const QStringList v = rest.split(Fields::kSeparator);
            if (v.size() == 4) {
                const auto i = number(v[0]), n = number(v[1]), g = number(v[2]), d = number(v[3]);
                // The degressive flag must be exactly 0 or 1. Intensity is clamped to 1..8,
                // distance to 1..20 and direction to 1..8.
                if (i && n && g && d && (*g == 0 || *g == 1)) {
                    s.shadow = Shadow{std::clamp(*i, 1, 8), std::clamp(*n, 1, 20),
                                      std::clamp(*d, 1, 8), *g == 1};
                    used = true;
                }
            }
        } else if (key == QLatin1String("FL")) {
            const QStringList v = rest.split(Fields::kSeparator);
            if (v.size() == 2) {
                const auto i = number(v[0]), w = number(v[1]);
                if (i && w) {
                    // Both halo numbers are clamped to 1..8.
                    s.halo = Halo{std::clamp(*i, 1, 8), std::clamp(*w, 1, 8)};
                    used = true;
                }
            }
        }
        // Blank lines are never reported as skipped.
        if (!used && skipped && !line.trimmed().isEmpty()) skipped->append(line);
    }
    return s;
}

} // namespace qiro
