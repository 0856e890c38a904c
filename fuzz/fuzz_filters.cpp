// libFuzzer harness: filter settings (the lines of a ".fil" member) and
// filter model lines, each parsed and written back, the result parsed
// again.
#include "FuzzSupport.h"

#include "filters/FilterModels.h"
#include "filters/FilterSettings.h"

#include "TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qiro;
    fuzz::setUp();
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (TextFile::lineCount(bytes) > 100000) return 0;
    const QStringList lines = TextFile::decodeLines(bytes);
    QStringList skipped;
    const FilterSettings settings = FilterSettings::parse(lines, &skipped);
    (void)FilterSettings::parse(settings.lines());
    for (const QString& line : lines) {
        (void)FilterSettings::bareName(line);
        (void)FilterSettings::folderOf(line);
        if (const auto model = FilterModels::parseLine(line))
            (void)FilterModels::parseLine(
                FilterModels::modelLine(model->shield, model->thumbnailPath, model->lines));
    }
    return 0;
}
