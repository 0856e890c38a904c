// libFuzzer harness: an armorial file opened with each separator (the
// check of its lines, then the records), and each line parsed alone.
#include "FuzzSupport.h"

#include "armorial/Armorial.h"
#include "armorial/ArmorialFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qiro;
    fuzz::setUp();
    const QString path = fuzz::scratchFile(QStringLiteral("armorial.txt"), data, size);
    const auto lines = ArmorialFile::readLines(path);
    for (const QChar separator : ArmorialFile::separators()) {
        Armorial armorial;
        QString error;
        if (armorial.load(path, separator, &error))
            for (qsizetype i = 0; i < armorial.count(); ++i)
                (void)ArmorialFile::line(armorial.record(i), separator);
        if (!lines) continue;
        (void)ArmorialFile::check(*lines, separator);
        for (qsizetype i = 0; i < lines->size() && i < 64; ++i)
            (void)ArmorialFile::parseLine((*lines)[i], separator);
    }
    return 0;
}
