// The silhouettes of the Game Icons set (CC BY 3.0): one JSON file mapping
// icon names to SVG path data on a 512 x 512 canvas. The file is read once;
// each icon's path is parsed on first use and kept.
#pragma once

#include <QPainterPath>
#include <QString>

namespace qiro::elements {

class IconSet {
public:
    // The set installed for the build (QIRO_GAME_ICONS_JSON overrides the path).
    static const IconSet& installed();

    explicit IconSet(const QString& jsonFile);

    bool isLoaded() const { return loaded_; }
    QString errorText() const { return error_; }
    qsizetype size() const;

    // The silhouette of `name` in the set's 512 x 512 coordinates (non-zero
    // fill); an empty path when the set lacks the name.
    QPainterPath path(const QString& name) const;
    // The names asked for so far that the set holds, sorted: the silhouettes
    // a drawing run used, for their credits.
    QStringList usedNames() const;

private:
    struct Data;
    bool loaded_ = false;
    QString error_;
    std::shared_ptr<Data> data_;
};

// The file the build was configured with.
QString installedIconsFile();

} // namespace qiro::elements
