#pragma once
// The curves editor's preferences file ("sourcesv/preverences.txt"): 30
// lines, each a two-letter key followed at once by its value.
//
// Reading completes the file: a missing key takes its default, the folder
// keys (DP, DB, DJ, DG, DI: a flag character, "1" when active, then a path)
// naming an empty or missing folder are rewritten with the default folder,
// and the file is written again with the 30 keys in their order. A key that
// is present with an empty value reads as its fallback.

#include <QMap>
#include <QString>
#include <QStringList>

namespace qiro::curves {

class CurvesPreferences {
public:
    static const QStringList& keys();
    // The preview pen widths that key ZG indexes.
    static const QList<int>& previewWidths();

    // programFolder gives the default folders. Reads the file (a missing or
    // unreadable one counts as empty), completes it and writes it back;
    // false (with error) when it could not be written; the values are
    // usable in every case.
    bool load(const QString& path, const QString& programFolder, QString* error = nullptr);
    // Writes the file: the lines of the known keys are replaced in place,
    // other lines kept.
    bool save(QString* error = nullptr) const;

    QString value(const QString& key) const { return values_.value(key); }
    void setValue(const QString& key, const QString& value) { values_.insert(key, value); }

    bool horizontalBar() const { return value("OA") != QLatin1String("0"); }
    bool verticalBar() const { return value("OB") != QLatin1String("0"); }
    int backgroundColour() const { return colour("OD", 0); }
    int traceColour() const { return colour("ZD", 0); }
    int gridMajorColour() const { return colour("ZE", 0x00D9D9B3); }
    int gridMinorColour() const { return colour("ZF", 0x00FCFDDF); }
    int previewWidth() const;
    int previewColour() const { return colour("ZH", 0); }

    // The folder of a folder key: its path when its flag is "1", else the
    // default folder.
    QString folder(const QString& key) const;
    QString defaultFolder(const QString& key) const;
    bool folderActive(const QString& key) const { return value(key).startsWith(QLatin1Char('1')); }
    QString folderPath(const QString& key) const { return value(key).mid(1); }
    void setFolder(const QString& key, bool active, const QString& path)
    {
        setValue(key, QLatin1String(active ? "1" : "0") + path);
    }

private:
    int colour(const QString& key, int fallback) const;

    QString path_;
    QString programFolder_;
    QStringList lines_; // the file's lines, known keys in place
    QMap<QString, QString> values_;
};

} // namespace qiro::curves
