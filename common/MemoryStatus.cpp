/*
 * Reads total and available memory from Linux meminfo text, or from a replaceable source, and
 * builds the load and free-memory texts with messages from the language table. read() uses the
 * source when one is set, and otherwise parses /proc/meminfo.
 */
#include "MemoryStatus.h"

#include "LanguageTable.h"

#include <QFile>
#include <QList>

namespace qiro {

int MemoryFigures::load() const
{
    // A zero or negative total gives 0 instead of a division by zero.
    if (totalBytes <= 0) return 0;
    // Clamping keeps the result within 0..100. For example, a total of 8 GiB with 2 GiB available
    // gives 100 - 25 = 75.
    const qint64 available = qBound<qint64>(0, availableBytes, totalBytes);
    return int(100 - available * 100 / totalBytes);
}

std::optional<MemoryFigures> MemoryStatus::parse(const QByteArray& meminfo)
{
    std::optional<qint64> total, available;
    for (const QByteArray& line : meminfo.split('\n')) {
        // simplified() collapses the runs of spaces, so "MemTotal:    8000 kB" splits into the
        // name, the number and the unit.
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2) continue;
        bool ok = false;
        const qint64 kb = parts[1].toLongLong(&ok);
        // Values beyond a petabyte are not memory figures.
        if (!ok || kb < 0 || kb > (1LL << 40)) continue;
        // When a key appears twice, the later line wins.
        if (parts[0] == "MemTotal:")
            total = kb * 1024;
        else if (parts[0] == "MemAvailable:")
            available = kb * 1024;
    }
    if (!total || !available || *total <= 0) return std::nullopt;
    return MemoryFigures{*total, *available};
}

namespace {
MemoryStatus::Source& source()
{
    static MemoryStatus::Source s;
    return s;
}
} // namespace

void MemoryStatus::setSource(Source s)
{
    source() = std::move(s);
}

std::optional<MemoryFigures> MemoryStatus::read()
{
    if (source()) return source()();
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // At most 64 KiB is read, which bounds the parse.
    return parse(f.read(64 * 1024));
}

QString MemoryStatus::megabytes(qint64 bytes, const QLocale& locale)
{
    // Thousands are always grouped, even in the C locale.
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    // Integer division drops the remainder, so 1.9 MiB shows as "1 MB".
    return grouped.toString(bytes / (1024 * 1024)) + QStringLiteral(" MB");
}

QString MemoryStatus::statusText(const MemoryFigures& f, const QLocale& locale)
{
    return msg(116) + QLatin1Char(' ') + QString::number(f.load()) + QStringLiteral(" %") +
           QLatin1Char(' ') + megabytes(f.availableBytes, locale);
}

QString MemoryStatus::warningText()
{
    const QString crlf = QStringLiteral("\r\n");
    return msg(539) + crlf + crlf + msg(540) + crlf + msg(541);
}

} // namespace qiro
