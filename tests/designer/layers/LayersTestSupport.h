#pragma once
// A drawing whose files live in a test folder, registered among the open
// drawings while it exists, and the names of its images.

#include "DocumentTestSupport.h"
#include "TestFiles.h"
#include "TestImages.h"

#include "document/Drawing.h"
#include "document/OpenDrawings.h"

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

inline QStringList namesOf(const Drawing& d)
{
    QStringList names;
    for (const ImageLayer& im : d.images())
        names << im.name;
    return names;
}

} // namespace qiro::test
