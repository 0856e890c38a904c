#pragma once
// The preferences file "sources/preferences.txt": one preference a line, the
// first two characters the key, the value from the third. After start-up the
// file holds exactly the 44 default lines, in their order, each replaced by the
// file's own line of the same key when it has one.

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>

namespace qiro {

class Paths;

class Preferences {
public:
    // The folder keys, in the order of the file.
    enum class Folder { DP, DE, DB, DJ, DG, DI, ZA };
    static constexpr int kFolderCount = 7;

    struct FolderSetting {
        bool active = false;
        QString path; // ends with "/"
    };

    // The 44 default lines, exactly as written to a new file.
    static QStringList defaultLines();
    // The recent-drawing counts offered by key OC: 1..10, 15, 20.
    static int recentCountForIndex(int index);

    // Start-up: merge the file with the defaults, write it, interpret it
    // (unusable values fall back to their defaults; folders that do not exist
    // are reset to their default folder) and write it again. Never fails on a
    // bad file; returns false only when the file cannot be written.
    bool load(const QString& file, const Paths& paths);
    // Rewrites the file from the current values, each line keeping its
    // position (the "Valider" rule of the preferences window).
    bool save();

    // The zone-size rule: any mode but 0 uses the default sizes, 238 wide
    // and 258 high.
    void applyZoneRule();

    // Lines longer than this are not ours (a folder path never is): they are
    // treated as unusable values.
    static constexpr int kMaxLineLength = 4096;
    static constexpr int kDefaultZoneWidth = 238;
    static constexpr int kDefaultZoneHeight = 258;
    static constexpr int kDefaultWorkAreaColor = 14412528;
    static constexpr int kRecentIndexCount = 12;
    static constexpr int kMaxZoneSide = 4000;
    static constexpr int kMaxPaletteNumber = 9999;

    // The two-letter key of a folder setting ("DP"…).
    static QString keyOf(Folder key);
    const QString& file() const { return file_; }

    const QStringList& lines() const { return lines_; }

    // Values.
    bool showMainToolbar = true;           // OA
    bool showSecondaryToolbar = true;      // OB
    int recentIndex = 4;                   // OC, 0..11
    QColor workAreaColor;                  // OD
    QColor zoneColor;                      // OE
    bool showImagesOnNewShield = true;     // FG
    bool showOptionsOnNewShield = true;    // FO
    bool showMiniaturesOnNewShield = true; // FM
    bool showTextOnNewShield = true;       // FX
    int zoneSizeMode = 0;                  // TA character 3: 0, 1 or 2
    int zoneWidth = 238, zoneHeight = 258; // TA sizes in use, stored height first
    bool autoPalette = false;              // PA flag
    int paletteNumber = 0;                 // PA number
    bool blurredOutline = false;           // PR
    int curvesSizeMode = 1;                // ZB: 0, 1 or 2

    int recentCount() const { return recentCountForIndex(recentIndex); }
    FolderSetting& folder(Folder key) { return folders_[size_t(key)]; }
    const FolderSetting& folder(Folder key) const { return folders_[size_t(key)]; }
    // The folder in use: the stored path when the key is active, else the
    // default folder of the key.
    QString folderInUse(Folder key) const;
    QString defaultFolder(Folder key) const;
    // The armorial image folders derived from ZA.
    QString armorialShieldsFolder() const { return folderInUse(Folder::ZA) + "Ecus/"; }
    QString armorialArmsFolder() const { return folderInUse(Folder::ZA) + "Armes/"; }

    // The designer's preferences, read at start-up.
    static Preferences& global();

private:
    // Interprets line i (by its key); an unusable value resets the line to
    // its default and the value to its default.
    void interpret(int i);

    QString file_;
    QString programFolder_;
    QStringList lines_;
    std::array<FolderSetting, kFolderCount> folders_;
};

} // namespace qiro
