// libFuzzer harness: the drawing reader on any file (the full reader, the
// batch reader and the description alone), then the description parser on
// the same bytes taken as a description.
#include "FuzzSupport.h"

#include "ptg/PtgFormat.h"
#include "ptg/PtgReader.h"

#include "TextFile.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qiro;
    fuzz::setUp();
    const QString path = fuzz::scratchFile(QStringLiteral("F.ptg"), data, size);
    const QString temp = fuzz::scratch() + QStringLiteral("temp/");
    (void)PtgReader::describe(path);
    for (auto* reader : {&PtgReader::read, &PtgReader::readVisible}) {
        QDir(temp).removeRecursively();
        QDir().mkpath(temp);
        (void)reader(path, temp, {}, {});
    }
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (TextFile::lineCount(bytes) <= 100000) {
        QString why;
        (void)PtgFormat::parseDescription(TextFile::decodeLines(bytes), &why);
    }
    return 0;
}
