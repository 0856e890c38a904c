#pragma once
// The armorial file: plain text (the codec of TextFile), one record a line,
// five fields separated by one separator character chosen when the armorial
// is opened: rank, name, comment 1, comment 2, blazon. The blazon is
// everything after the fourth separator, separators included, so it is the
// one field that may hold the separator.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qiro {

struct ArmorialRecord {
    QString rank;
    QString name;
    QString comment1;
    QString comment2;
    QString blazon;

    bool operator==(const ArmorialRecord&) const = default;
};

class ArmorialFile {
public:
    // "¤" (code 164): the separator of a created armorial and the first
    // choice of the choice window.
    static constexpr QChar kDefaultSeparator = QChar(0x00A4);
    // The separators an armorial may use, in the order of the choice window:
    // ¤ $ § & # @.
    static QList<QChar> separators();
    static bool isSeparator(QChar c) { return separators().contains(c); }

    // Caps on what is taken for an armorial: a longer line is not a record,
    // a larger or longer file is not an armorial (the list would freeze the
    // window long before).
    static constexpr qsizetype kMaxLineLength = 1024 * 1024;
    static constexpr qsizetype kMaxRecords = 1000000;

    // The record of one line: rank up to the first separator, then name,
    // comment 1 and comment 2 each up to the next one, the blazon the rest.
    // Fields whose separator is missing are empty.
    static ArmorialRecord parseLine(QString line, QChar separator);
    // The same record from a view of the line; missing is set to how many of
    // the four separators the line lacks (missingSeparators()).
    static ArmorialRecord parseLine(QStringView line, QChar separator, int& missing);
    // The line of a record (the fields joined by the separator).
    static QString line(const ArmorialRecord& record, QChar separator);
    // How many of the four separators of a record the line lacks.
    static int missingSeparators(const QString& line, QChar separator);

    // The result of the validity test.
    struct Check {
        qsizetype lines = 0;
        qsizetype missing = 0; // separators missing over all lines
        bool valid() const { return missing == 0; }
    };
    // An empty armorial (no line) is valid: it is what a new armorial holds.
    static Check check(const QStringList& lines, QChar separator);

    // The lines of the armorial file at path; nullopt with error set when it
    // cannot be read, is larger than TextFile allows or holds a line longer
    // than kMaxLineLength.
    static std::optional<QStringList> readLines(const QString& path, QString* error = nullptr);
    // The records of the file at path, one per line that readLines() gives
    // (parsed as parseLine() does), with the validity test of those lines;
    // nullopt with error set as readLines() sets it. The text is decoded
    // once and the fields share its storage: no field is copied.
    struct Records {
        QList<ArmorialRecord> records;
        Check check;
    };
    static std::optional<Records> readRecords(const QString& path, QChar separator,
                                              QString* error = nullptr);
    // Writes the records, one line each, through the safe save (the old file
    // stays whole on failure, error says why). Records that readLines() would
    // refuse (more than kMaxRecords, a line beyond kMaxLineLength) are not
    // written: error gives the one line of the refusal.
    static bool write(const QString& path, const QList<ArmorialRecord>& records, QChar separator,
                      QString* error = nullptr);

    // The rank as a number: an optional sign and decimal digits (spaces
    // around them allowed), at most 15 digits; nullopt otherwise.
    static std::optional<qint64> rankNumber(const QString& rank);
};

} // namespace qiro
