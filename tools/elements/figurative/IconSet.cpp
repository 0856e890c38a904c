/*
 * Reads an icon JSON file once and keeps, for each icon, only the path data between the first `
 * d="` and the next quote of its body. Each name's path is parsed on its first path() call and
 * cached under a mutex, and unknown names are cached as empty paths. usedNames() reads that cache,
 * so it lists only names asked for before it is called.
 */
#include "IconSet.h"

#include "SvgPathData.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

namespace qiro::elements {

struct IconSet::Data {
    QHash<QString, QString> bodies; // name -> path data
    // Guards `parsed`, which the const path() and usedNames() touch; `bodies` is written only by
    // the constructor.
    mutable std::mutex mutex;
    mutable QHash<QString, QPainterPath> parsed;
};

QString installedIconsFile()
{
    const QByteArray env = qgetenv("QIRO_GAME_ICONS_JSON");
    // The environment variable wins over the build-time path; an empty value counts as unset.
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
#ifdef QIRO_GAME_ICONS_JSON
    return QStringLiteral(QIRO_GAME_ICONS_JSON);
#else
    return {};
#endif
}

const IconSet& IconSet::installed()
{
    // Built on the first call only; C++ makes this initialisation thread-safe.
    static const IconSet set(installedIconsFile());
    return set;
}

IconSet::IconSet(const QString& jsonFile) : data_(std::make_shared<Data>())
{
    QFile f(jsonFile);
    // On failure the set stays empty and unloaded, so path() returns empty paths.
    if (jsonFile.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("cannot read the Game Icons file \"%1\"").arg(jsonFile);
        return;
    }
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (doc.isNull()) {
        error_ = QStringLiteral("%1: %2").arg(jsonFile, err.errorString());
        return;
    }
    const QJsonObject icons = doc.object().value(QLatin1String("icons")).toObject();
    static const QLatin1String marker(" d=\"");
    for (auto it = icons.begin(); it != icons.end(); ++it) {
        const QString body = it.value().toObject().value(QLatin1String("body")).toString();
        const qsizetype start = body.indexOf(marker);
        if (start < 0) continue;
        const qsizetype from = start + marker.size();
        const qsizetype end = body.indexOf(u'"', from);
        // The check `end > from` skips icons with empty path data.
        if (end > from) data_->bodies.insert(it.key(), body.mid(from, end - from));
    }
    loaded_ = !data_->bodies.isEmpty();
    if (!loaded_) error_ = QStringLiteral("%1 holds no icon").arg(jsonFile);
}

qsizetype IconSet::size() const
{
    return data_->bodies.size();
}

QPainterPath IconSet::path(const QString& name) const
{
    std::lock_guard lock(data_->mutex);
    const auto cached = data_->parsed.constFind(name);
    if (cached != data_->parsed.cend()) return *cached;
    const auto body = data_->bodies.constFind(name);
    QPainterPath p;
    if (body != data_->bodies.cend()) p = parseSvgPathData(*body);
    data_->parsed.insert(name, p);
    return p;
}

QStringList IconSet::usedNames() const
{
    std::lock_guard lock(data_->mutex);
    QStringList out;
    // Empty entries are cached misses or icons whose path data parsed to nothing, and they are
    // left out.
    for (auto it = data_->parsed.cbegin(); it != data_->parsed.cend(); ++it)
        if (!it->isEmpty()) out << it.key();
    out.sort();
    return out;
}

} // namespace qiro::elements
