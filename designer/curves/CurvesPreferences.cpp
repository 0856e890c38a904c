/*
 * Reads the curves preferences, lines of a two-letter key followed by its value; fills missing
 * keys with defaults, checks the five folder entries and writes the file back in key order. A
 * folder value is a one-character flag then a path, and folder() falls back to the program folder
 * plus a fixed subfolder.
 */
#include "CurvesPreferences.h"

#include "TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace qiro::curves {

namespace {

const QMap<QString, QString>& defaults()
{
    static const QMap<QString, QString> d = {
        {"OA", "1"}, {"OB", "1"}, {"OC", "4"}, {"OD", "16777215"}, {"TL", "1200"}, {"TH", "750"},
        {"DP", "0"}, {"DB", "0"}, {"DJ", "0"}, {"DG", "0"},        {"DI", "0"},    {"ZD", "65280"},
    };
    return d;
}

const QMap<QString, QString>& folders()
{
    static const QMap<QString, QString> f = {{"DP", "/imgvtg/"},
                                             {"DB", "/imabmp/"},
                                             {"DJ", "/imajpg/"},
                                             {"DG", "/imagif/"},
                                             {"DI", "/imagvs/"}};
    return f;
}

} // namespace

const QStringList& CurvesPreferences::keys()
{
    static const QStringList k = {"OA", "OB", "OC", "OD", "TL", "TH", "DP", "DB", "DJ", "DG",
                                  "DI", "ZA", "ZB", "ZC", "ZD", "ZE", "ZF", "ZG", "ZH", "ZI",
                                  "ZJ", "ZK", "ZL", "ZM", "ZN", "ZO", "ZP", "ZQ", "ZR", "ZS"};
    return k;
}

const QList<int>& CurvesPreferences::previewWidths()
{
    static const QList<int> w = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20};
    return w;
}

bool CurvesPreferences::load(const QString& path, const QString& programFolder, QString* error)
{
    path_ = path;
    programFolder_ = programFolder;
    values_.clear();
    // A missing or unreadable file gives no lines, so every key takes its default.
    const QStringList read = TextFile::readLines(path).value_or(QStringList());
    // The first line of each known key counts; other lines are dropped when
    // the file is written again with the keys in their order.
    for (const QString& l : read) {
        const QString key = l.left(2);
        if (keys().contains(key) && !values_.contains(key)) values_.insert(key, l.mid(2));
    }
    // Keys with no entry in defaults(), such as ZA, get an empty value.
    for (const QString& key : keys())
        if (!values_.contains(key)) values_.insert(key, defaults().value(key));
    for (auto it = folders().cbegin(); it != folders().cend(); ++it) {
        const QString v = value(it.key());
        // An empty value or one starting with whitespace gets flag '0'; "1/data/img" keeps flag 1
        // and path "/data/img".
        const QChar flag = v.isEmpty() || v[0].isSpace() ? QLatin1Char('0') : v[0];
        const QString folder = v.mid(1);
        // A path that is not an existing folder is replaced by the default folder, keeping the
        // flag.
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            values_.insert(it.key(), flag + defaultFolder(it.key()));
        else
            values_.insert(it.key(), flag + folder);
    }
    lines_.clear();
    for (const QString& key : keys())
        lines_ << key + values_.value(key);
    // The file is always rewritten, so the defaults and corrected folders reach it; the result is
    // that of the write.
    return save(error);
}

bool CurvesPreferences::save(QString* error) const
{
    QStringList out = lines_;
    for (QString& l : out) {
        const QString key = l.left(2);
        // Each line takes its key's current value, so changes made after load are written.
        if (values_.contains(key)) l = key + values_.value(key);
    }
    return TextFile::writeLines(path_, out, nullptr, error);
}

int CurvesPreferences::previewWidth() const
{
    bool ok = false;
    const int i = value("ZG").toInt(&ok);
    // A non-number or an index outside 0..11 falls back to index 0, width 1; "10" gives width 15.
    return previewWidths().value(ok && i >= 0 && i < previewWidths().size() ? i : 0);
}

QString CurvesPreferences::folder(const QString& key) const
{
    return folderActive(key) && QFileInfo(folderPath(key)).isDir() ? folderPath(key)
                                                                   : defaultFolder(key);
}

QString CurvesPreferences::defaultFolder(const QString& key) const
{
    return programFolder_ + folders().value(key);
}

int CurvesPreferences::colour(const QString& key, int fallback) const
{
    bool ok = false;
    const int v = value(key).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace qiro::curves
