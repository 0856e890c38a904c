// libFuzzer harness: one picture decoder on any bytes. Built once per
// decoder (fuzz_bmp, fuzz_gif, fuzz_jpeg), QIRO_FUZZ_DECODE naming it.
#include "FuzzSupport.h"

#include "Pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qiro::fuzz::setUp();
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QImage img = qiro::Pictures::QIRO_FUZZ_DECODE(bytes);
    // Every row the decoder announces is there to read.
    if (!img.isNull()) (void)img.constScanLine(img.height() - 1)[img.width() * 3 - 1];
    return 0;
}
