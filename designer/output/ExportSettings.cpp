/*
 * Maps export formats to extensions, file masks and labels, parses format names, and derives the
 * size the extraction macro gives a preview from the remembered settings.
 */
#include "ExportSettings.h"

#include "ExportSize.h"

namespace qiro {

QString ExportSettings::extension(ExportFormat format)
{
    // Bmp and any value outside the enum fall through to ".bmp".
    switch (format) {
    case ExportFormat::Jpeg:
        return QStringLiteral(".jpg");
    case ExportFormat::Gif:
        return QStringLiteral(".gif");
    case ExportFormat::Png:
        return QStringLiteral(".png");
    case ExportFormat::Bmp:
        break;
    }
    return QStringLiteral(".bmp");
}

QString ExportSettings::mask(ExportFormat format)
{
    return QLatin1Char('*') + extension(format);
}

QString ExportSettings::label(ExportFormat format)
{
    return extension(format).toUpper();
}

std::optional<ExportFormat> ExportSettings::fromName(const QString& name)
{
    // The comparison ignores case; any other name gives nothing.
    const QString n = name.toLower();
    if (n == QLatin1String("bmp")) return ExportFormat::Bmp;
    if (n == QLatin1String("jpg") || n == QLatin1String("jpeg")) return ExportFormat::Jpeg;
    if (n == QLatin1String("gif")) return ExportFormat::Gif;
    return std::nullopt;
}

QSize ExportSettings::extractedSize(QSize size) const
{
    if (!scales()) return size;
    // A percentage that does not parse counts as 10000 hundredths, that is 100 %. A percentage of
    // "50" on an 840 x 1080 preview gives 420 x 540.
    const qint64 hundredths = ExportSize::parseHundredths(percent).value_or(10000);
    const QSize s = ExportSize::fromHundredths(size, hundredths);
    return {qMax(1, s.width()), qMax(1, s.height())};
}

ExportMemory& ExportMemory::instance()
{
    // A function-local static, created on first use and shared by every caller.
    static ExportMemory memory;
    return memory;
}

} // namespace qiro
