// libFuzzer harness: keldoran opening a picture file (its quick format
// check, then the picture), under each extension it reads.
#include "FuzzSupport.h"

#include "PictureFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qiro;
    fuzz::setUp();
    for (const char* name : {"picture.bmp", "picture.jpg", "picture.gif", "picture.png"}) {
        const QString path = fuzz::scratchFile(QString::fromLatin1(name), data, size);
        (void)keldoran::PictureFiles::quickFormat(path);
        const QImage img = keldoran::PictureFiles::open(path);
        if (!img.isNull()) (void)img.constScanLine(img.height() - 1);
    }
    return 0;
}
