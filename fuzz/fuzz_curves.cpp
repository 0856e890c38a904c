// libFuzzer harness: the curve-file reader on any file (the scrambled line
// of a ".vtg" file), the line parser on the same bytes taken as the
// unscrambled line, and the writer on what was read, read back.
#include "FuzzSupport.h"

#include "curves/VtgFile.h"
#include "curves/VtgFormat.h"

#include "TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qiro;
    using namespace qiro::curves;
    fuzz::setUp();
    const QString path = fuzz::scratchFile(QStringLiteral("F.vtg"), data, size);
    (void)VtgFile::load(path, ViewTransform{});
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const VtgFormat::Parsed parsed = VtgFormat::parse(TextCodec::decode(bytes));
    // What was accepted is written as any drawing is, and read again.
    (void)VtgFormat::parse(VtgFormat::serialise(parsed.drawing, '.'));
    return 0;
}
