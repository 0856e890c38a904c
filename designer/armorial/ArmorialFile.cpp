#include "ArmorialFile.h"

#include "TextFile.h"

#include <QFileInfo>

namespace qiro {

QList<QChar> ArmorialFile::separators()
{
    return {kDefaultSeparator, QLatin1Char('$'), QChar(0x00A7),
            QLatin1Char('&'),  QLatin1Char('#'), QLatin1Char('@')};
}

ArmorialRecord ArmorialFile::parseLine(QString line, QChar separator)
{
    ArmorialRecord r;
    QString* fields[] = {&r.rank, &r.name, &r.comment1, &r.comment2};
    qsizetype from = 0;
    for (QString* field : fields) {
        const qsizetype at = line.indexOf(separator, from);
        if (at < 0) {
            // The fields after a missing separator stay empty; the text left
            // belongs to the field being read.
            *field = line.mid(from);
            return r;
        }
        *field = line.mid(from, at - from);
        from = at + 1;
    }
    // The blazon keeps the line's own storage: one allocation less a record.
    line.remove(0, from);
    r.blazon = std::move(line);
    return r;
}

QString ArmorialFile::line(const ArmorialRecord& r, QChar separator)
{
    QString out;
    out.reserve(r.rank.size() + r.name.size() + r.comment1.size() + r.comment2.size() +
                r.blazon.size() + 4);
    out += r.rank;
    out += separator;
    out += r.name;
    out += separator;
    out += r.comment1;
    out += separator;
    out += r.comment2;
    out += separator;
    out += r.blazon;
    return out;
}

int ArmorialFile::missingSeparators(const QString& line, QChar separator)
{
    int found = 0;
    qsizetype from = 0;
    while (found < 4) {
        const qsizetype at = line.indexOf(separator, from);
        if (at < 0) break;
        ++found;
        from = at + 1;
    }
    return 4 - found;
}

ArmorialFile::Check ArmorialFile::check(const QStringList& lines, QChar separator)
{
    Check c;
    c.lines = lines.size();
    for (const QString& l : lines)
        c.missing += missingSeparators(l, separator);
    return c;
}

std::optional<QStringList> ArmorialFile::readLines(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<QStringList> {
        if (error) *error = path + QStringLiteral(": ") + why;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.exists()) return fail(QStringLiteral("no such file"));
    if (!info.isFile()) return fail(QStringLiteral("not a file"));
    if (info.size() > TextFile::kMaxSize)
        return fail(QStringLiteral("larger than %1 MB").arg(TextFile::kMaxSize >> 20));
    auto lines = TextFile::readLines(path);
    if (!lines) return fail(QStringLiteral("cannot be read"));
    if (lines->size() > kMaxRecords)
        return fail(QStringLiteral("more than %1 lines").arg(kMaxRecords));
    for (qsizetype i = 0; i < lines->size(); ++i)
        if (lines->at(i).size() > kMaxLineLength)
            return fail(QStringLiteral("line %1 is longer than %2 characters")
                            .arg(i + 1)
                            .arg(kMaxLineLength));
    return lines;
}

bool ArmorialFile::write(const QString& path, const QList<ArmorialRecord>& records, QChar separator,
                         QString* error)
{
    // What readLines() would refuse is never written: the old file stays.
    const auto refuse = [&](const QString& why) {
        if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, why);
        return false;
    };
    if (records.size() > kMaxRecords)
        return refuse(QStringLiteral("%1 records, more than the %2 an armorial may hold")
                          .arg(records.size())
                          .arg(kMaxRecords));
    QStringList lines;
    lines.reserve(records.size());
    for (const ArmorialRecord& r : records) {
        lines << line(r, separator);
        if (lines.last().size() > kMaxLineLength)
            return refuse(
                QStringLiteral("record %1 is longer than the %2 characters a line may hold")
                    .arg(lines.size())
                    .arg(kMaxLineLength));
    }
    return TextFile::writeLines(path, lines, nullptr, error);
}

std::optional<qint64> ArmorialFile::rankNumber(const QString& rank)
{
    const QStringView t = QStringView(rank).trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    const qsizetype digits = t.size() - i;
    if (digits < 1 || digits > 15) return std::nullopt;
    qint64 value = 0;
    for (qsizetype k = i; k < t.size(); ++k) {
        const char16_t c = t[k].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return t[0] == QLatin1Char('-') ? -value : value;
}

} // namespace qiro
