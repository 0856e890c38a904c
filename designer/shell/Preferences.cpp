/*
 * Reads the preferences file into typed fields and writes it back with each line in a fixed
 * position. load() merges the file with defaultLines() by two-letter key, so lines_ always has the
 * default length and order. interpret() then parses each line by its index and rewrites it in
 * normal form, which keeps lines_ and the fields in step. save() later rebuilds each line from the
 * fields. save() writes to the file named at load(), so before any load() it writes nothing and
 * returns false.
 */
#include "Preferences.h"

#include "ColorWord.h"
#include "Fields.h"
#include "Paths.h"
#include "TextFile.h"

#include <QFileInfo>
#include <optional>

namespace qiro {

namespace {

// Same order as the Folder enum: a loop index f here is turned into Folder(f), and keyOf() indexes
// this table with the enum value.
constexpr const char* kFolderKeys[Preferences::kFolderCount] = {"DP", "DE", "DB", "DJ",
                                                                "DG", "DI", "ZA"};

// The first two characters upper-cased, so "oa1" in the file matches the default "OA1". A line
// shorter than two characters gives a shorter key.
QString keyOfLine(const QString& line)
{
    return line.left(2).toUpper();
}

// "1" → true, "0" → false, anything else unusable.
std::optional<bool> flagValue(const QString& v)
{
    if (v == QLatin1String("1")) return true;
    if (v == QLatin1String("0")) return false;
    return std::nullopt;
}

// A decimal integer within [low, high], plain digits only (an optional leading
// minus when low is negative).
std::optional<int> intValue(const QString& v, int low, int high)
{
    // Eleven characters is enough for "-2147483648". Longer text is rejected before conversion.
    // The 64-bit parse is then range-checked, so "0042" with low 0 gives 42, while "+5", "4 " and
    // (when low is 0) "-3" are unusable.
    if (v.isEmpty() || v.size() > 11) return std::nullopt;
    for (int i = 0; i < v.size(); ++i)
        if (!v[i].isDigit() && !(i == 0 && v[i] == QLatin1Char('-') && low < 0))
            return std::nullopt;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok || n < low || n > high) return std::nullopt;
    return int(n);
}

QColor colourOfWord(int word)
{
    return colorFromWord(quint32(word));
}

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

} // namespace

// The order here sets the line order of the file, and interpret(i) looks up defaults[i] by the
// same index. The TA line holds mode 0, then height 258, the separator, then width 238.
QStringList Preferences::defaultLines()
{
    QStringList lines = {QStringLiteral("OA1"),
                         QStringLiteral("OB1"),
                         QStringLiteral("OC4"),
                         QStringLiteral("OD14412528"),
                         QStringLiteral("OE0"),
                         QStringLiteral("FG1"),
                         QStringLiteral("FO1"),
                         QStringLiteral("FM1"),
                         QStringLiteral("FX1"),
                         QStringLiteral("TA0258") + Fields::kSeparator + QStringLiteral("238"),
                         QStringLiteral("DP0"),
                         QStringLiteral("DE0"),
                         QStringLiteral("DB0"),
                         QStringLiteral("DJ0"),
                         QStringLiteral("DG0"),
                         QStringLiteral("DI0"),
                         QStringLiteral("PA00"),
                         QStringLiteral("PR0"),
                         QStringLiteral("ZA1"),
                         QStringLiteral("ZB")};
    // ZC to ZZ: reserved, kept empty.
    for (char c = 'C'; c <= 'Z'; ++c)
        lines << QStringLiteral("Z") + QLatin1Char(c);
    return lines;
}

int Preferences::recentCountForIndex(int index)
{
    // Index 4 gives 5 and index 10 gives 15. Anything outside 0..11 also gives 5.
    if (index >= 0 && index <= 9) return index + 1;
    if (index == 10) return 15;
    if (index == 11) return 20;
    return 5; // the default index 4
}

QString Preferences::keyOf(Folder key)
{
    return QString::fromLatin1(kFolderKeys[size_t(key)]);
}

QString Preferences::defaultFolder(Folder key) const
{
    const Paths paths(programFolder_);
    switch (key) {
    case Folder::DP:
    case Folder::DE:
        return paths.drawings();
    case Folder::ZA:
        return paths.armorials();
    default:
        return paths.images();
    }
}

QString Preferences::folderInUse(Folder key) const
{
    const FolderSetting& f = folder(key);
    // An inactive key, or an active one with an empty path, falls back to the default folder of
    // the key.
    return f.active && !f.path.isEmpty() ? withSlash(f.path) : defaultFolder(key);
}

void Preferences::applyZoneRule()
{
    // Only mode 0 keeps custom sizes. Modes 1 and 2 always use 238 × 258.
    if (zoneSizeMode != 0) {
        zoneWidth = kDefaultZoneWidth;
        zoneHeight = kDefaultZoneHeight;
    }
}

void Preferences::interpret(int i)
{
    // Uses the key of the default line, not of the file line, so the parse depends on lines_
    // having the same length and order as defaultLines(). An over-long line is swapped for its
    // default before any parsing.
    const QStringList defaults = defaultLines();
    QString& line = lines_[i];
    const QString key = keyOfLine(defaults[i]);
    if (line.size() > kMaxLineLength) line = defaults[i];
    const QString value = line.mid(2);
    bool usable = true;
    // Parses "0"/"1" into target, using the fallback otherwise, and records whether the value was
    // usable.
    auto flag = [&](bool& target, bool fallback) {
        const auto v = flagValue(value);
        usable = v.has_value();
        target = v.value_or(fallback);
    };

    // Folder keys are handled first and return directly, so the reset step at the end never
    // applies to them. Their line is always rewritten here.
    for (int f = 0; f < kFolderCount; ++f) {
        if (key != QLatin1String(kFolderKeys[f])) continue;
        // The flag is character 3, blank or missing counting as "0"; the path
        // is the rest, relative to the program folder or absolute (older
        // files). A path naming no existing folder becomes the default
        // folder, so that the file always names a folder. The line is kept
        // in the stored form: a folder inside the program folder relative.
        const QChar flagChar = value.isEmpty() ? QLatin1Char('0') : value[0];
        const bool active = flagChar == QLatin1Char('1');
        const Paths paths(programFolder_);
        // For "DP1imgptg/": flag '1' and path "imgptg/", which is resolved inside the program
        // folder. A path that is empty, holds a NUL or is not a folder becomes the default folder.
        // The active flag is kept even then.
        QString path = paths.resolvedFolder(value.mid(1));
        if (path.isEmpty() || path.contains(QChar(0)) || !QFileInfo(path).isDir())
            path = defaultFolder(Folder(f));
        line = key + (active ? QLatin1Char('1') : QLatin1Char('0')) + paths.storedFolder(path);
        folders_[size_t(f)] = FolderSetting{active, withSlash(path)};
        return;
    }

    if (key == QLatin1String("OA"))
        flag(showMainToolbar, true);
    else if (key == QLatin1String("OB"))
        flag(showSecondaryToolbar, true);
    else if (key == QLatin1String("FG"))
        flag(showImagesOnNewShield, true);
    else if (key == QLatin1String("FO"))
        flag(showOptionsOnNewShield, true);
    else if (key == QLatin1String("FM"))
        flag(showMiniaturesOnNewShield, true);
    else if (key == QLatin1String("FX"))
        flag(showTextOnNewShield, true);
    else if (key == QLatin1String("PR"))
        flag(blurredOutline, false);
    else if (key == QLatin1String("OC")) {
        // Range 0..11. Anything else gives index 4.
        const auto v = intValue(value, 0, kRecentIndexCount - 1);
        usable = v.has_value();
        recentIndex = v.value_or(4);
    } else if (key == QLatin1String("OD")) {
        // A 24-bit colour word. An unusable value falls back to 14412528.
        const auto v = intValue(value, 0, 0xFFFFFF);
        usable = v.has_value();
        workAreaColor = colourOfWord(v.value_or(kDefaultWorkAreaColor));
    } else if (key == QLatin1String("OE")) {
        const auto v = intValue(value, 0, 0xFFFFFF);
        usable = v.has_value();
        zoneColor = colourOfWord(v.value_or(0));
    } else if (key == QLatin1String("TA")) {
        // Value layout: one mode digit, then "height<separator>width", both 1..4000.
        // "0258<sep>238" gives mode 0, height 258, width 238.
        const auto mode = intValue(value.left(1), 0, 2);
        const QStringList sizes = value.mid(1).split(Fields::kSeparator);
        // Stored height first, then width.
        const auto h = sizes.size() == 2 ? intValue(sizes[0], 1, kMaxZoneSide) : std::nullopt;
        const auto w = sizes.size() == 2 ? intValue(sizes[1], 1, kMaxZoneSide) : std::nullopt;
        // Mode 0 needs both sizes. Modes 1 and 2 are usable even with bad sizes, which then take
        // the defaults anyway.
        usable = mode && (*mode != 0 || (w && h));
        zoneSizeMode = usable ? *mode : 0;
        zoneWidth = usable && w ? *w : kDefaultZoneWidth;
        zoneHeight = usable && h ? *h : kDefaultZoneHeight;
        // Makes sure modes 1 and 2 end up with the default sizes, whatever the line held.
        applyZoneRule();
    } else if (key == QLatin1String("PA")) {
        // One flag character, then a number 0..9999. "PA00" gives inactive, 0. If either part
        // fails, both reset.
        const auto active = flagValue(value.left(1));
        const auto number = intValue(value.mid(1), 0, kMaxPaletteNumber);
        usable = active && number;
        autoPalette = usable && *active;
        paletteNumber = usable ? *number : 0;
    } else if (key == QLatin1String("ZB")) {
        // The default line "ZB" has no value. Empty counts as 1, so that line stays as it is.
        const auto v = value.isEmpty() ? std::optional<int>(1) : intValue(value, 0, 2);
        usable = v.has_value();
        curvesSizeMode = v.value_or(1);
    } else {
        // ZC to ZZ: reserved; kept as the file has them, but never over-long.
        return;
    }
    // The field already holds its fallback. This brings the text back in line with it.
    if (!usable) line = defaults[i];
}

bool Preferences::load(const QString& file, const Paths& paths)
{
    file_ = file;
    programFolder_ = paths.programFolder();
    *this = Preferences{};
    file_ = file;
    programFolder_ = paths.programFolder();

    // Merge: each default line is replaced by the first file line of the same
    // key (compared without regard to case); other file lines are dropped.
    lines_ = defaultLines();
    // An unreadable file leaves the plain defaults. For each key the first matching file line
    // wins, and any later duplicates are dropped.
    if (const auto read = TextFile::readLines(file)) {
        for (QString& line : lines_) {
            const QString key = keyOfLine(line);
            for (const QString& candidate : *read) {
                if (candidate.size() >= 2 && keyOfLine(candidate) == key) {
                    line = candidate;
                    break;
                }
            }
        }
    }
    // Writes twice: once with the merged text, then with the lines normalised by interpret(). True
    // only when both writes succeed.
    const bool firstWrite = TextFile::writeLines(file, lines_);
    for (int i = 0; i < lines_.size(); ++i)
        interpret(i);
    const bool secondWrite = TextFile::writeLines(file, lines_);
    return firstWrite && secondWrite;
}

bool Preferences::save()
{
    // Runs first so the TA sizes written match the mode.
    applyZoneRule();
    // Returns nullopt for ZC to ZZ, which leaves those lines exactly as loaded.
    auto valueOf = [this](const QString& key) -> std::optional<QString> {
        auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
        for (int f = 0; f < kFolderCount; ++f) {
            if (key == QLatin1String(kFolderKeys[f])) {
                const FolderSetting& s = folders_[size_t(f)];
                // An empty path is written as the default folder, so the line always names a
                // folder.
                const QString path = s.path.isEmpty() ? defaultFolder(Folder(f)) : s.path;
                return b(s.active) + Paths(programFolder_).storedFolder(path);
            }
        }
        if (key == QLatin1String("PA")) return b(autoPalette) + QString::number(paletteNumber);
        if (key == QLatin1String("PR")) return b(blurredOutline);
        if (key == QLatin1String("OA")) return b(showMainToolbar);
        if (key == QLatin1String("OB")) return b(showSecondaryToolbar);
        if (key == QLatin1String("FG")) return b(showImagesOnNewShield);
        if (key == QLatin1String("FO")) return b(showOptionsOnNewShield);
        if (key == QLatin1String("FM")) return b(showMiniaturesOnNewShield);
        if (key == QLatin1String("FX")) return b(showTextOnNewShield);
        if (key == QLatin1String("OC")) return QString::number(recentIndex);
        if (key == QLatin1String("OD")) return QString::number(wordFromColor(workAreaColor));
        if (key == QLatin1String("OE")) return QString::number(wordFromColor(zoneColor));
        if (key == QLatin1String("ZB")) return QString::number(curvesSizeMode);
        // Height before width, the order interpret() reads them in.
        if (key == QLatin1String("TA"))
            return QString::number(zoneSizeMode) + QString::number(zoneHeight) +
                   Fields::kSeparator + QString::number(zoneWidth);
        return std::nullopt;
    };
    // Before any load(), lines_ is empty and file_ is empty, so the defaults are rebuilt but the
    // write below is skipped and the result is false.
    if (lines_.isEmpty()) lines_ = defaultLines();
    for (QString& line : lines_) {
        const QString key = keyOfLine(line);
        // The key is taken from the line itself, so each line keeps its position.
        if (const auto v = valueOf(key)) line = key + *v;
    }
    return !file_.isEmpty() && TextFile::writeLines(file_, lines_);
}

Preferences& Preferences::global()
{
    static Preferences preferences;
    return preferences;
}

} // namespace qiro
