// libFuzzer harness: the blazon parser on any text (read as French or
// English alike), what it understood described, and the arms built as a
// drawing from the description (in an empty program folder: the elements
// are missing, the building must still end cleanly).
#include "FuzzSupport.h"

#include "blazon/ArmsBuilder.h"
#include "blazon/BlazonParser.h"
#include "document/Drawing.h"

#include "shell/Paths.h"

#include "TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qiro;
    using namespace qiro::blazon;
    fuzz::setUp();
    if (size > 4096) return 0; // a blazon is a few lines
    const QString text = TextCodec::decode(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    static const BlazonParser parser;
    const BlazonReading reading = parser.read(text);
    (void)BlazonParser::describe(reading.arms);
    static const Paths paths(fuzz::scratch() + QStringLiteral("program/"));
    (void)ArmsBuilder(paths).build(reading.arms, text, QStringLiteral("fuzz"));
    return 0;
}
