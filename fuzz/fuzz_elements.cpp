// libFuzzer harness: an element archive (its entries, every picture read in
// one pass, one entry read alone) and a miniature archive (its members and
// every miniature), then the bytes as one stored element picture.
#include "FuzzSupport.h"

#include "libraries/ElementArchive.h"
#include "libraries/ElementImage.h"
#include "libraries/MiniatureArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qiro;
    fuzz::setUp();
    const QString archive = fuzz::scratchFile(QStringLiteral("archive.zip"), data, size);
    if (const auto entries = ElementArchive::entries(archive); entries && !entries->isEmpty()) {
        (void)ElementArchive::picture(archive, entries->first());
        (void)ElementArchive::hintOf(entries->last());
    }
    (void)ElementArchive::pictures(archive);
    (void)MiniatureArchive::members(archive);
    (void)MiniatureArchive::read(archive);
    (void)ElementImage::decode(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
