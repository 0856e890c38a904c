/*
 * Loaded ties a temporary folder to the interruption handler: making one registers the folder, and
 * destroying it forgets the folder again. load reads a drawing into that folder, and loadWithImage
 * adds a check and a selection on top of load. save writes the drawing back with filter options
 * taken from the drawing itself. fail turns a DocumentStatus into the single failure line that
 * every path here prints.
 */
#include "DrawingFiles.h"

#include "Interruption.h"

#include "compositing/DisplayOptions.h"
#include "ptg/PtgWriter.h"

#include <QDir>
#include <QFileInfo>

namespace qiro::cli {

Loaded::Loaded()
{
    // The folder is registered as soon as it exists, before anything is read. A signal during
    // reading therefore removes it too.
    Interruption::setTemporaryFolder(temp.path());
}

Loaded::~Loaded()
{
    // Runs before the temp member's own destructor deletes the folder, so the signal handler is
    // never left pointing at a folder that is already gone.
    Interruption::setTemporaryFolder({});
}

int fail(Console& console, const DocumentStatus& status)
{
    QString line = status.text;
    // For example, text "cannot read" with detail "bad member" gives "cannot read (bad member)";
    // an empty detail adds nothing.
    if (!status.detail.isEmpty()) line += QStringLiteral(" (") + status.detail + QLatin1Char(')');
    return console.fail(line);
}

bool load(const QString& path, Loaded& loaded, Console& console)
{
    if (!loaded.temp.isValid()) {
        console.fail(
            QStringLiteral("cannot create a temporary folder in %1").arg(QDir::tempPath()));
        return false;
    }
    // The drawing's members are extracted under the folder of this Loaded, which is why the
    // trailing slash is needed.
    loaded.result = PtgReader::read(QFileInfo(path).absoluteFilePath(), loaded.temp.path() + "/");
    if (!loaded.result.drawing) {
        fail(console, loaded.result.status);
        return false;
    }
    return true;
}

bool loadWithImage(const QString& path, int image, Loaded& loaded, Console& console)
{
    if (!load(path, loaded, console)) return false;
    Drawing& d = *loaded.result.drawing;
    // An index beyond lastIndex fails before anything is selected, leaving the loaded drawing as
    // it was read.
    if (image > d.lastIndex()) {
        console.fail(
            QStringLiteral("the drawing has no image %1 (last: %2)").arg(image).arg(d.lastIndex()));
        return false;
    }
    d.select(image);
    return true;
}

int save(Drawing& d, const QString& path, Console& console)
{
    const QString out = QFileInfo(path).absoluteFilePath();
    d.filePath = out;
    d.documentFile = out;
    DisplayOptions options;
    // Unlike rendering, this ignores --no-filters: the general filter is on whenever the drawing
    // holds a number of 0 or more, and 3D filters are always written.
    options.generalFilterOn = d.generalFilterNumber() >= 0;
    options.generalFilterNumber = d.generalFilterNumber();
    options.generalFilterApplication = d.generalFilterApplication();
    options.filters3D = true;
    const DocumentStatus written = PtgWriter::write(d, options, true);
    return written.ok ? Ok : fail(console, written);
}

} // namespace qiro::cli
