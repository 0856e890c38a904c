/*
 * Lists the filter source files of the program folder and finds the files that saved settings
 * name. The constructor fixes the folder and reads the shield codes once. Every family getter goes
 * through list(), which scans the disk again on each call. The find methods build a family's list
 * and search it with findIn, so a file outside its family's folder is never returned. Names are
 * always compared without regard to case.
 */
#include "FilterSources.h"

#include "TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace qiro {

namespace {

// A linear search in which the first match in list order wins. It returns a copy of the entry, or
// nothing for an empty list.
std::optional<FilterSources::Entry> findIn(const std::vector<FilterSources::Entry>& entries,
                                           const QString& name)
{
    for (const auto& e : entries)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) return e;
    return std::nullopt;
}

} // namespace

FilterSources::FilterSources(QString programFolder) : folder_(std::move(programFolder))
{
    // The slash lets "sources/…" be appended directly. An empty folder stays empty, so paths are
    // then relative to the current directory.
    if (!folder_.isEmpty() && !folder_.endsWith(QLatin1Char('/'))) folder_ += QLatin1Char('/');
    // When the file cannot be read, codes_ stays empty. Blank lines and lines shorter than five
    // characters are skipped; for example, "ECU01 Gules" gives code "ECU01" and name "Gules".
    if (const auto lines =
            TextFile::readLines(folder_ + QStringLiteral("sources/Ecus filtres.txt")))
        for (const QString& line : *lines)
            if (line.size() >= 5 && !line.trimmed().isEmpty())
                codes_.push_back({line.left(5), line.mid(5).trimmed()});
}

QString FilterSources::base() const
{
    return folder_ + QStringLiteral("sources/filtres22/");
}

QString FilterSources::codeOf(const QString& fileName) const
{
    const QString head = fileName.left(5);
    // A name shorter than five characters never matches. The code is returned as the file writes
    // it, not in the name's case.
    for (const ShieldCode& c : codes_)
        if (head.size() == 5 && c.code.compare(head, Qt::CaseInsensitive) == 0) return c.code;
    return {};
}

std::vector<FilterSources::Entry> FilterSources::list(const QString& folder,
                                                      const QString& prefix) const
{
    std::vector<Entry> out;
    // A missing folder gives an empty list.
    QDir dir(base() + folder);
    const QFileInfoList files =
        dir.entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : files)
        if (prefix.isEmpty() || fi.fileName().startsWith(prefix, Qt::CaseInsensitive))
            out.push_back({folder, fi.fileName()});
    return out;
}

std::vector<FilterSources::Entry> FilterSources::lightFields(bool shield, const QString& code) const
{
    if (!shield) return list(QStringLiteral("champsar"), {});
    std::vector<Entry> out = list(QStringLiteral("champsec"), {});
    // Files of "champsecp" are listed only for a code, and only those starting with it.
    if (!code.isEmpty()) {
        const auto own = list(QStringLiteral("champsecp"), code);
        out.insert(out.end(), own.begin(), own.end());
    }
    return out;
}

std::vector<FilterSources::Entry> FilterSources::contours(const QString& code) const
{
    if (code.isEmpty()) return {};
    return list(QStringLiteral("formes"), code);
}

std::vector<FilterSources::Entry> FilterSources::textures() const
{
    return list(QStringLiteral("textures"), {});
}

QString FilterSources::contourPreview(const QString& code) const
{
    if (code.isEmpty()) return {};
    const auto pre = list(QStringLiteral("formes_pre"), code);
    return pre.empty() ? QString() : file(pre.front());
}

QString FilterSources::file(const Entry& e) const
{
    return base() + e.folder + QLatin1Char('/') + e.name;
}

QString FilterSources::thumbnail(const Entry& e) const
{
    return base() + e.folder + QStringLiteral("_aff/") + e.name;
}

std::optional<FilterSources::Entry> FilterSources::findLight(const FilterSettings::File& f,
                                                             bool shield, const QString& code) const
{
    QString name = f.name;
    // The first five characters are replaced; for example, an arms drawing's "chsecabc.jpg" is
    // looked up as "chsarabc.jpg". Any other shield field keeps its name.
    if (!shield)
        name = QStringLiteral("chsar") + name.mid(5);
    else if (f.folder.compare(QLatin1String("champs"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("chsec") + name.mid(5);
    return findIn(lightFields(shield, code), name);
}

std::optional<FilterSources::Entry> FilterSources::findContour(const FilterSettings::File& f,
                                                               const QString& code) const
{
    return findIn(contours(code), f.name);
}

std::optional<FilterSources::Entry> FilterSources::findTexture(const FilterSettings::File& f) const
{
    const auto all = textures();
    QString name = f.name;
    // For example, "bois.gif" finds "bois.jpg" when it is listed, else "bois.gif".
    if (name.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) {
        name.chop(4);
        if (auto e = findIn(all, name + QStringLiteral(".jpg"))) return e;
        return findIn(all, name + QStringLiteral(".gif"));
    }
    return findIn(all, name);
}

QString FilterSources::codeForSettings(const FilterSettings& s) const
{
    // Light fields are checked before contours, each list in its own order.
    for (const auto& list : {s.lights, s.contours})
        for (const auto& f : list)
            if (const QString c = codeOf(f.name); !c.isEmpty()) return c;
    return codes_.empty() ? QString() : codes_.front().code;
}

} // namespace qiro
