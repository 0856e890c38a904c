#include "ArmorialFile.h"

#include "TextFile.h"

#include <QFileInfo>

namespace qiro {

namespace {

// The five fields of a line as parseLine() cuts them; returns how many of
// the four separators the line lacks.
int splitFields(QStringView line, QChar separator, QStringView (&fields)[5])
{
    // One pass over the characters (lines are short: a search call per field
    // would cost more than it scans).
    const char16_t* const p = line.utf16();
    const char16_t sep = separator.unicode();
    const qsizetype n = line.size();
    qsizetype from = 0;
    int k = 0;
    for (qsizetype i = 0; i < n && k < 4; ++i)
        if (p[i] == sep) {
            fields[k++] = line.sliced(from, i - from);
            from = i + 1;
        }
    fields[k] = line.sliced(from);
    for (int j = k + 1; j < 5; ++j)
        fields[j] = QStringView();
    return 4 - k;
}

// The characters [at, at + n) of text as a string that shares text's
// storage instead of copying them: it holds a reference to that storage
// like any copy of text does, and copies its characters out only when it
// is changed while shared (as every string does).
QString textPart(const QString& text, qsizetype at, qsizetype n)
{
    QString::DataPointer part = text.data_ptr();
    part.ptr += at;
    part.size = n;
    return QString(std::move(part));
}

} // namespace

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

ArmorialRecord ArmorialFile::parseLine(QStringView line, QChar separator, int& missing)
{
    QStringView f[5];
    missing = splitFields(line, separator, f);
    return {f[0].toString(), f[1].toString(), f[2].toString(), f[3].toString(), f[4].toString()};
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

namespace {

// Why a path is no armorial to read before any of it is read, or nothing.
QString fileRefusal(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("no such file");
    if (!info.isFile()) return QStringLiteral("not a file");
    if (info.size() > TextFile::kMaxSize)
        return QStringLiteral("larger than %1 MB").arg(TextFile::kMaxSize >> 20);
    return {};
}

} // namespace

std::optional<QStringList> ArmorialFile::readLines(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<QStringList> {
        if (error) *error = path + QStringLiteral(": ") + why;
        return std::nullopt;
    };
    if (const QString why = fileRefusal(path); !why.isEmpty()) return fail(why);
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

std::optional<ArmorialFile::Records> ArmorialFile::readRecords(const QString& path, QChar separator,
                                                               QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<Records> {
        if (error) *error = path + QStringLiteral(": ") + why;
        return std::nullopt;
    };
    if (const QString why = fileRefusal(path); !why.isEmpty()) return fail(why);
    auto text = TextFile::readText(path);
    if (!text) return fail(QStringLiteral("cannot be read"));
    // The fields keep parts of the decoded text itself (see textPart()):
    // the text is made the records' own before any view of it is taken.
    char16_t* const chars = reinterpret_cast<char16_t*>(text->data());
    const QList<QStringView> lines = TextFile::lineViews(*text);
    if (lines.size() > kMaxRecords)
        return fail(QStringLiteral("more than %1 lines").arg(kMaxRecords));
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].size() > kMaxLineLength)
            return fail(QStringLiteral("line %1 is longer than %2 characters")
                            .arg(i + 1)
                            .arg(kMaxLineLength));
    Records out;
    out.check.lines = lines.size();
    out.records.reserve(lines.size());
    // No field is copied: each one is a part of the text, which lives as
    // long as a field of it does. The character after a field (a separator
    // or a line break, which no field holds) becomes a zero, so that every
    // field ends as a string of its own does.
    const auto field = [&](QStringView view) {
        if (view.isEmpty()) return QString();
        const qsizetype at = view.utf16() - chars;
        chars[at + view.size()] = u'\0';
        return textPart(*text, at, view.size());
    };
    QStringView f[5];
    for (QStringView l : lines) {
        out.check.missing += splitFields(l, separator, f);
        out.records.append(
            ArmorialRecord{field(f[0]), field(f[1]), field(f[2]), field(f[3]), field(f[4])});
    }
    return out;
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
