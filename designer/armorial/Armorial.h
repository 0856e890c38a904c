#pragma once
// The open armorial in memory: its records in file order, the separator, the
// armorial folder with its "Ecus/" and "Armes/" sub-folders, the file, the
// open and modified flags, the index of the record being shown and the next
// rank. Every change of the records goes through this class, so that the
// file written back can always be loaded again.

#include "ArmorialFile.h"

#include <QList>
#include <QString>

#include <optional>

namespace qiro {

class Armorial {
public:
    enum class SortOrder { Rank, Name, Blazon };

    // The names of the two picture folders of an armorial.
    static QString shieldsFolderName() { return QStringLiteral("Ecus"); }
    static QString armsFolderName() { return QStringLiteral("Armes"); }

    // Loads the armorial file with the separator: false with error set (and
    // nothing changed) when it cannot be read or fails the validity test.
    bool load(const QString& filePath, QChar separator, QString* error = nullptr);
    // Opens a new, empty armorial whose file exists already (modified: its
    // first record is being entered).
    void openNew(const QString& filePath);
    // Clears everything; the armorial is no longer open.
    void close();

    bool isOpen() const { return open_; }
    bool isModified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }
    QChar separator() const { return separator_; }
    // The armorial folder and its sub-folders, each ending in "/".
    const QString& folder() const { return folder_; }
    QString shieldsFolder() const { return folder_ + shieldsFolderName() + QLatin1Char('/'); }
    QString armsFolder() const { return folder_ + armsFolderName() + QLatin1Char('/'); }
    const QString& filePath() const { return filePath_; }

    const QList<ArmorialRecord>& records() const { return records_; }
    qsizetype count() const { return records_.size(); }
    // The record at i; an empty record when i is out of range.
    ArmorialRecord record(qsizetype i) const { return records_.value(i); }
    QStringList names() const;

    // The record being shown: kept within the records (0 when there is none).
    qsizetype shownIndex() const { return shown_; }
    void setShownIndex(qsizetype i);

    // The highest numeric rank plus one; 1 when no rank is a number (or the
    // highest is below 1).
    qint64 nextRank() const { return nextRank_; }

    // A record as it can be written back: line breaks become spaces.
    static ArmorialRecord cleaned(ArmorialRecord record);
    // Why the record cannot be written into the file with this separator
    // (the separator in a field other than the blazon), or why its name
    // cannot name its drawings; empty when it can.
    QString fieldError(const ArmorialRecord& record) const;
    // A name that would become an unsafe file name ("/", "\", a control
    // character, a leading "."): the message saying so; empty when safe.
    static QString unsafeNameError(const QString& name);

    // Writes the fields of record i back (cleaned); marks the armorial
    // modified when they differ. False with error set when fieldError()
    // refuses them (nothing changes) or i is out of range.
    bool setRecord(qsizetype i, const ArmorialRecord& record, QString* error = nullptr);

    // Appends a record taking the next rank, then saves the file. The name
    // may be empty only for the first record of the armorial (message 656).
    // On success the armorial is unmodified and record 0 is shown; on
    // failure nothing changes and error says why.
    bool add(const ArmorialRecord& record, QString* error = nullptr);
    // Removes record i and saves the file; nothing changes on failure.
    bool remove(qsizetype i, QString* error = nullptr);
    // Writes the records to the file through the safe save and clears the
    // modified flag; false with error set when it failed (the flag stays).
    bool save(QString* error = nullptr);

    // A stable sort: by rank compared as numbers (ranks that are not numbers
    // last, in their order), by name or by blazon compared by character
    // code. The shown index does not change; it now names the record that
    // sorted to it. Sorting marks the armorial modified when the order
    // changed.
    void sort(SortOrder order);
    // The order sort() would give, as indices into records().
    static std::vector<qsizetype> sortedOrder(const QList<ArmorialRecord>& records,
                                              SortOrder order);

private:
    void updateNextRank();
    bool saveRecords(const QList<ArmorialRecord>& records, QString* error);

    QList<ArmorialRecord> records_;
    QString folder_;
    QString filePath_;
    QChar separator_ = ArmorialFile::kDefaultSeparator;
    qsizetype shown_ = 0;
    qint64 nextRank_ = 1;
    bool open_ = false;
    bool modified_ = false;
};

} // namespace qiro
