// libFuzzer harness: a semé motif archive (every motif read), and the same
// bytes as a motif file of the user's folder.
#include "FuzzSupport.h"

#include "colouring/SemeMotifs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qiro;
    fuzz::setUp();
    const QString archive = fuzz::scratchFile(QStringLiteral("motifs.zip"), data, size);
    for (const Motif& m : SemeMotifs::fromArchive(archive))
        (void)SemeMotifs::labelOf(m.label);
    const QString file = fuzz::scratchFile(QStringLiteral("motif.bmp"), data, size);
    (void)SemeMotifs::load(file);
    return 0;
}
