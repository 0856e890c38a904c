#pragma once
// The filter settings of a drawing: the lines of its ".fil" member, one line
// an active filter, in this order: light fields "CH", contours "FO", the
// texture "TE", the shadow "OM" and the halo "FL". Values are separated by
// "¤"; a file is named by its path relative to the program folder.
//
//   CHvalue¤\sources\filtres22\FOLDER\NAME      a light field, value 0..20
//   FOvalue¤\sources\filtres22\formes\NAME      a contour ("CO" read too;
//                                               a value 0 reads as 5)
//   TEvalue¤\sources\filtres22\textures\NAME    the texture
//   OMintensity¤distance¤degressive¤direction   the shadow (1..8, 1..20,
//                                               "1"/"0", 1..8)
//   FLintensity¤width                           the halo (1..8, 1..8)
//
// Lines read from a file are untrusted: only the bare file name of a path
// is kept (it is looked up inside its family's folder, never where the path
// points), numbers are clamped to their ranges, and a line that does not
// parse is skipped.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qiro {

struct FilterSettings {
    // A light field, contour or texture: its slider value, the folder of
    // its family it was taken from ("champsec", "formes"…, as written) and
    // its bare file name.
    struct File {
        int value = 10;
        QString folder;
        QString name;
        bool operator==(const File&) const = default;
    };
    struct Shadow {
        int intensity = 4, distance = 10, direction = 4;
        bool degressive = false;
        bool operator==(const Shadow&) const = default;
    };
    struct Halo {
        int intensity = 4, width = 4;
        bool operator==(const Halo&) const = default;
    };

    std::vector<File> lights;
    std::vector<File> contours;
    std::optional<File> texture;
    std::optional<Shadow> shadow; // set: the shadow is on
    std::optional<Halo> halo;     // set: the halo is on

    bool operator==(const FilterSettings&) const = default;
    bool isEmpty() const;

    // The lines, in the documented order.
    QStringList lines() const;
    // The settings of lines read from outside; `skipped` (when given)
    // receives the lines that were left out.
    static FilterSettings parse(const QStringList& lines, QStringList* skipped = nullptr);

    // The bare file name of a path written with either separator; empty when
    // no usable name is left (empty, ".", "..", control characters).
    static QString bareName(const QString& path);
    // The family folder named in a path (the folder holding the file), as
    // written; empty when the path has no folder.
    static QString folderOf(const QString& path);
    // The path written for a file of a family folder:
    // "\sources\filtres22\" + folder + "\" + name.
    static QString relativePath(const QString& folder, const QString& name);
};

} // namespace qiro
