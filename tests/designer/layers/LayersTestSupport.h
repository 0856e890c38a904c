#pragma once
// A drawing whose files live in a test folder, registered among the open
// drawings while it exists, and small pixel helpers.

#include "DocumentTestSupport.h"
#include "TestFiles.h"

#include "document/Drawing.h"
#include "document/OpenDrawings.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>

namespace qiro::test {

struct Scene {
    std::shared_ptr<TempDir> dir;
    Drawing d;

    // n plain 2 x 2 images "i0".."i<n-1>" on a 40 x 30 canvas; the
    // temporary folder may be shared with another scene.
    explicit Scene(int n, Drawing::Kind kind = Drawing::Kind::Arms,
                   const QString& name = QStringLiteral("Dessin 1"),
                   std::shared_ptr<TempDir> shared = {})
        : dir(shared ? shared : std::make_shared<TempDir>()), d(stackOf(n, 40, 30, kind))
    {
        useBuiltLanguageTable();
        d.tempFolder = dir->path() + QStringLiteral("/temp/");
        d.filePath = name;
        d.updateWorkingFolder();
        OpenDrawings::global().add(&d);
    }
    ~Scene() { OpenDrawings::global().remove(&d); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

// The colour of pixel (x, y) of a 24-bit bitmap.
inline QRgb rgbAt(const QImage& img, int x, int y)
{
    const quint8* p = img.constScanLine(y) + 3 * x;
    return qRgb(p[2], p[1], p[0]);
}

// True when every pixel has the colour.
inline bool allOf(const QImage& img, QRgb colour)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (rgbAt(img, x, y) != colour) return false;
    return true;
}

// True when every value of the map is v.
inline bool allOf(const Trans& map, int v)
{
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            if (map.at(y, x) != v) return false;
    return true;
}

inline QStringList namesOf(const Drawing& d)
{
    QStringList names;
    for (const Insv& im : d.images)
        names << im.name;
    return names;
}

} // namespace qiro::test
