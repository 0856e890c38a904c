// libFuzzer harness: the gif decoder on any bytes.
#include "FuzzSupport.h"

#include "Pictures.h"

// Any byte string is passed to the GIF decoder; only a non-null result has its pixel buffer
// touched.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qiro::fuzz::setUp();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     qsizetype(size));
    const QImage img = qiro::Pictures::decodeGif(bytes);
    // Reading the last byte of the last row, at index width*3-1 for three-byte pixels, reaches the
    // far end of the buffer, so a wrong decoded size shows up as an out-of-range read.
    if (!img.isNull()) (void)img.constScanLine(img.height() - 1)[img.width() * 3 - 1];
    return 0;
}
