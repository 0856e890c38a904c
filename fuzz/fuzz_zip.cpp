// libFuzzer harness: the ZIP wrapper on any file: the member list, every
// member read into memory (capped), the first bytes of each, and an
// extraction by bare names into a scratch folder.
#include "FuzzSupport.h"

#include "ZipArchive.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qiro;
    fuzz::setUp();
    const QString path = fuzz::scratchFile(QStringLiteral("archive.zip"), data, size);
    ZipArchive zip(path);
    const auto entries = zip.entries();
    if (!entries) return 0;
    std::vector<qsizetype> indices;
    for (size_t i = 0; i < entries->size() && i < 64; ++i) {
        indices.push_back(qsizetype(i));
        if (!(*entries)[i].isDir) (void)zip.read((*entries)[i].name, 1 << 20);
    }
    (void)zip.heads(indices, 64);
    const QString folder = fuzz::scratch() + QStringLiteral("out");
    QDir(folder).removeRecursively();
    qint64 total = 0;
    for (const ZipEntry& e : *entries)
        total += e.size;
    if (total <= (16 << 20)) (void)zip.extractAll(folder, ZipArchive::Folders::BareNames);
    QDir(folder).removeRecursively();
    return 0;
}
