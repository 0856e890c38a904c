// The preferences file: the merge with the defaults, every key's reading, the
// folder checks, unusable values, and the rewrite of the preferences window.

#include "ShellFixture.h"

#include "Fields.h"
#include "TestFiles.h"
#include "TextFile.h"
#include "shell/Paths.h"
#include "shell/Preferences.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;

namespace {

// A temporary program folder with its Paths; each test case builds a fresh one, so no preferences
// file or folder carries over between cases.
struct PrefsFolder {
    TempDir dir;
    Paths paths{dir.path()};
    QString file() const { return dir.file("preferences.txt"); }
    // The program folder's default folders exist, as after a start-up.
    PrefsFolder()
    {
        // "elsewhere" gives the cases an existing folder that is not a default one, while "gone"
        // in the merge cases is never created and so fails the folder check.
        for (const char* f : {"imgptg", "images", "armoriaux", "elsewhere"})
            QDir().mkpath(dir.file(f));
    }
    // A null content leaves whatever file is already there, or none; the returned lines are the
    // file as load rewrote it on disk, or an empty list if it cannot be read, which then fails the
    // size checks instead of crashing.
    QStringList load(const QByteArray* content, Preferences& p)
    {
        if (content) writeAll(file(), *content);
        EXPECT_TRUE(p.load(file(), paths));
        return TextFile::readLines(file()).value_or(QStringList{});
    }
};

// A file line of the default table, with its folder completed (relative to
// the program folder, as the file stores it).
QString defaultLine(const PrefsFolder&, int index)
{
    // The file stores folder keys with their folder appended relative to the program folder: DP
    // and DE get "imgptg/", DB, DJ, DG and DI get "images/", ZA gets "armoriaux/", and every other
    // line is returned as the table has it.
    QString line = Preferences::defaultLines()[index];
    const QString key = line.left(2);
    if (key == "DP" || key == "DE")
        line += "imgptg/";
    else if (key == "DB" || key == "DJ" || key == "DG" || key == "DI")
        line += "images/";
    else if (key == "ZA")
        line += "armoriaux/";
    return line;
}

// Index 9 is the zone-size line, stored height (258) before width (238); indices 16 and 19 are the
// PA and ZB lines that later tests rewrite.
TEST(Preferences, DefaultTableHas44LinesInOrder)
{
    const QStringList d = Preferences::defaultLines();
    ASSERT_EQ(d.size(), 44);
    EXPECT_EQ(d[0], "OA1");
    EXPECT_EQ(d[3], "OD14412528");
    EXPECT_EQ(d[9], "TA0258" + QString(Fields::kSeparator) + "238");
    EXPECT_EQ(d[16], "PA00");
    EXPECT_EQ(d[19], "ZB");
    EXPECT_EQ(d[20], "ZC");
    EXPECT_EQ(d[43], "ZZ");
}

// Every index not listed in changed must equal defaultLine, so a case only names the lines it
// expects to differ.
struct MergeCase {
    const char* name;
    QByteArray file;
    // Expected lines that differ from the defaults: index → text ("%P" is the
    // program folder).
    std::vector<std::pair<int, QString>> changed;
};

// The deleted-folder case falls back to the default folder but keeps its flag 1, while a blank
// flag falls back to 0; in the reset case OD, OC, FG, PA, TA and ZB all hold values that are not
// accepted, so all 44 lines stay at their defaults.
TEST(Preferences, MergeWithTheDefaults)
{
    const QString sep(Fields::kSeparator);
    const std::vector<MergeCase> cases = {
        {"only OA0", "OA0\r\n", {{0, "OA0"}}},
        {"lower-case key kept as written", "oa0\r\n", {{0, "oa0"}}},
        {"first line of a key wins", "OB0\r\nOB1\r\n", {{1, "OB0"}}},
        {"unknown keys dropped", "QQ5\r\nOC7\r\nX\r\n", {{2, "OC7"}}},
        {"deleted folder becomes the default folder", "DP1%P/gone/\r\n", {{10, "DP1imgptg/"}}},
        {"existing folder kept, stored relative", "DB1%P/elsewhere/\r\n", {{12, "DB1elsewhere/"}}},
        {"relative folder read", "DB1elsewhere\r\n", {{12, "DB1elsewhere"}}},
        {"the program folder itself", "DB1%P\r\n", {{12, "DB1./"}}},
        {"folder outside the program folder stays absolute", "DB1/\r\n", {{12, "DB1/"}}},
        {"blank folder flag counts as 0", "DJ %P/gone/\r\n", {{13, "DJ0images/"}}},
        {"reserved line kept", "ZKsomething\r\n", {{28, "ZKsomething"}}},
        {"unusable values reset", "ODred\r\nOC12\r\nFG7\r\nPAx\r\nTA9\r\nZB5\r\n", {}},
        {"LF endings", "OA0\nPR1\n", {{0, "OA0"}, {17, "PR1"}}},
    };
    for (const MergeCase& c : cases) {
        PrefsFolder f;
        QByteArray content = c.file;
        // The placeholder becomes the absolute temp path, so cases can give folders inside and
        // outside the program folder.
        content.replace("%P", f.dir.path().toUtf8());
        Preferences p;
        const QStringList lines = f.load(&content, p);
        QStringList expected;
        for (int i = 0; i < 44; ++i)
            expected << defaultLine(f, i);
        for (const auto& [index, text] : c.changed)
            expected[index] = QString(text).replace("%P", f.dir.path());
        EXPECT_EQ(lines, expected) << c.name;
    }
}

TEST(Preferences, ValuesOfEveryKey)
{
    PrefsFolder f;
    const QString sep(Fields::kSeparator);
    // The TA value is height 300 then width 200, and DE is given as an absolute folder inside the
    // program folder.
    const QByteArray file = ("OA0\r\nOB0\r\nOC10\r\nOD255\r\nOE16711680\r\nFG0\r\nFO0\r\nFM0\r\n"
                             "FX0\r\nTA0300" +
                             sep +
                             "200\r\nPA112\r\nPR1\r\nZB2\r\n"
                             "DE1" +
                             f.dir.path() + "/elsewhere/\r\n")
                                .toUtf8();
    Preferences p;
    f.load(&file, p);
    EXPECT_FALSE(p.showMainToolbar);
    EXPECT_FALSE(p.showSecondaryToolbar);
    // OC10 selects index 10, which recentCountForIndex maps to 15.
    EXPECT_EQ(p.recentCount(), 15);
    // The colour number holds red in the low byte: 255 is pure red and 16711680 (0xFF0000) is pure
    // blue.
    EXPECT_EQ(p.workAreaColor, QColor(255, 0, 0));
    EXPECT_EQ(p.zoneColor, QColor(0, 0, 255));
    EXPECT_FALSE(p.showImagesOnNewShield || p.showOptionsOnNewShield ||
                 p.showMiniaturesOnNewShield || p.showTextOnNewShield);
    EXPECT_EQ(p.zoneSizeMode, 0);
    EXPECT_EQ(p.zoneWidth, 200); // stored height first
    EXPECT_EQ(p.zoneHeight, 300);
    EXPECT_TRUE(p.autoPalette);
    // PA112 splits into the auto flag "1" and palette number 12, the same layout that save writes
    // as "PA17".
    EXPECT_EQ(p.paletteNumber, 12);
    EXPECT_TRUE(p.blurredOutline);
    EXPECT_EQ(p.curvesSizeMode, 2);
    // DE was stored relative, yet folderInUse returns it absolute with a trailing slash.
    EXPECT_EQ(p.folderInUse(Preferences::Folder::DE), f.dir.path() + "/elsewhere/");
    // Inactive keys use their default folder; ZA is active on its default.
    EXPECT_EQ(p.folderInUse(Preferences::Folder::DP), f.paths.drawings());
    EXPECT_EQ(p.folderInUse(Preferences::Folder::ZA), f.paths.armorials());
    // The armorial shields folder is "Ecus/" under whichever ZA folder is in use.
    EXPECT_EQ(p.armorialShieldsFolder(), f.paths.armorials() + "Ecus/");
}

// A program folder copied elsewhere uses its own folders, not the original's;
// a folder outside it is the same for both.
TEST(Preferences, CopiedProgramFolderUsesItsOwnFolders)
{
    PrefsFolder original;
    TempDir outside;
    const QByteArray content =
        ("ZA1" + original.dir.path() + "/elsewhere/\r\nDG1" + outside.path() + "/\r\n").toUtf8();
    Preferences p;
    original.load(&content, p);
    EXPECT_EQ(p.folderInUse(Preferences::Folder::ZA), original.dir.path() + "/elsewhere/");
    // Set to the original's own imgptg, DP is saved relative, so in the copy it resolves to the
    // copy's imgptg.
    p.folder(Preferences::Folder::DP) = {true, original.dir.path() + "/imgptg/"};
    ASSERT_TRUE(p.save());

    PrefsFolder copy;
    // Only the file is copied; loading with null content reads it in the copy's program folder.
    ASSERT_TRUE(QFile::copy(original.file(), copy.file()));
    Preferences q;
    copy.load(nullptr, q);
    EXPECT_EQ(q.folderInUse(Preferences::Folder::ZA), copy.dir.path() + "/elsewhere/");
    EXPECT_EQ(q.armorialShieldsFolder(), copy.dir.path() + "/elsewhere/Ecus/");
    EXPECT_EQ(q.folderInUse(Preferences::Folder::DP), copy.dir.path() + "/imgptg/");
    // A folder outside the program folder is stored absolute, so it is unchanged.
    EXPECT_EQ(q.folderInUse(Preferences::Folder::DG), outside.path() + "/");
}

TEST(Preferences, RecentCounts)
{
    // Indices 0 to 9 give their index plus one, 10 and 11 give 15 and 20, and any index outside 0
    // to 11 gives 5, the default count.
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Preferences::recentCountForIndex(i), expected[i]) << i;
    EXPECT_EQ(Preferences::recentCountForIndex(-1), 5);
    EXPECT_EQ(Preferences::recentCountForIndex(12), 5);
}

TEST(Preferences, ZoneSizesOfTheModes)
{
    const QString sep(Fields::kSeparator);
    // Modes 1 and 2 keep the default 238 by 258 whatever size is stored; mode 0 falls back to the
    // defaults when a value is missing or out of range, as with 99999 by 5.
    struct Case {
        QString line;
        int mode, w, h;
    } cases[] = {{"TA1300" + sep + "200", 1, 238, 258},
                 {"TA2", 2, 238, 258},
                 {"TA0300" + sep + "200", 0, 200, 300}, // height, then width
                 {"TA0" + sep + "200", 0, 238, 258},
                 {"TA099999" + sep + "5", 0, 238, 258}};
    for (const Case& c : cases) {
        PrefsFolder f;
        const QByteArray content = (c.line + "\r\n").toUtf8();
        Preferences p;
        f.load(&content, p);
        EXPECT_EQ(p.zoneSizeMode, c.mode) << c.line.toStdString();
        EXPECT_EQ(p.zoneWidth, c.w) << c.line.toStdString();
        EXPECT_EQ(p.zoneHeight, c.h) << c.line.toStdString();
    }
    // Written back in the same order: a stored size keeps its meaning.
    PrefsFolder f;
    const QByteArray content = ("TA0300" + sep + "200\r\n").toUtf8();
    Preferences p;
    f.load(&content, p);
    // Only the width changes, so the rewritten line must keep the height 300 first and then 210.
    p.zoneWidth = 210;
    ASSERT_TRUE(p.save());
    EXPECT_EQ(TextFile::readLines(f.file())->value(9), "TA0300" + sep + "210"); // the TA line
}

TEST(Preferences, HostileFilesFallBackToDefaults)
{
    // 131 is odd, so every byte value including NUL recurs, giving 70000 bytes that are neither
    // text nor valid lines.
    QByteArray binary;
    for (int i = 0; i < 70000; ++i)
        binary.append(char((i * 131) % 256));
    // The cases are binary data, a 50000-character value, an 8000-character folder, a NUL inside a
    // folder, negative and space-padded numbers, and an empty file; each must give the defaults
    // and 44 lines within the length limit.
    const QByteArray cases[] = {binary,
                                "OA" + QByteArray(50000, '0') + "\r\n",
                                "DP1" + QByteArray(8000, 'a') + "\r\n",
                                QByteArray("DP1\0/x/\r\n", 9),
                                "OC-1\r\nOD-5\r\nPA1-3\r\nOC 4\r\n",
                                QByteArray()};
    for (const QByteArray& c : cases) {
        PrefsFolder f;
        Preferences p;
        const QStringList lines = f.load(&c, p);
        ASSERT_EQ(lines.size(), 44);
        EXPECT_TRUE(p.showMainToolbar);
        EXPECT_EQ(p.recentIndex, 4);
        EXPECT_EQ(p.workAreaColor, QColor(0xF0, 0xEA, 0xDB));
        EXPECT_EQ(p.paletteNumber, 0);
        EXPECT_EQ(p.folderInUse(Preferences::Folder::DP), f.paths.drawings());
        for (const QString& l : lines)
            EXPECT_LE(l.size(), Preferences::kMaxLineLength);
    }
}

TEST(Preferences, MissingFileAndUnwritableFile)
{
    PrefsFolder f;
    Preferences p;
    f.load(nullptr, p);
    // A missing file is created holding the 44 default lines.
    EXPECT_EQ(TextFile::readLines(f.file())->size(), 44);
    // A folder where the file should be: defaults in memory, false returned.
    Preferences q;
    // A directory named preferences.txt can be neither read nor written, so load returns false
    // while the defaults stay in memory.
    ASSERT_TRUE(QDir().mkpath(f.dir.file("blocked/preferences.txt")));
    EXPECT_FALSE(q.load(f.dir.file("blocked/preferences.txt"), f.paths));
    EXPECT_TRUE(q.showMainToolbar);
    EXPECT_EQ(q.recentCount(), 5);
}

TEST(Preferences, ValidateRewritesTheKeysInPlace)
{
    PrefsFolder f;
    const QByteArray content = "oa1\r\nZKkept\r\n";
    Preferences p;
    QStringList before = f.load(&content, p);
    p.showMainToolbar = false;
    // Index 11 is written as OC11 and read back as a count of 20.
    p.recentIndex = 11;
    p.autoPalette = true;
    p.paletteNumber = 7;
    p.zoneSizeMode = 1;
    p.zoneWidth = 500;
    // An absolute folder inside the program folder is saved relative.
    p.folder(Preferences::Folder::DG) = {true, f.dir.path() + "/elsewhere/"};
    ASSERT_TRUE(p.save());
    const QStringList after = *TextFile::readLines(f.file());
    ASSERT_EQ(after.size(), 44);
    QStringList expected = before;
    expected[0] = "OA0";
    expected[2] = "OC11";
    // In mode 1 the default size is written, not the zoneWidth of 500.
    expected[9] = "TA1258" + QString(Fields::kSeparator) + "238";
    expected[14] = "DG1elsewhere/"; // inside the program folder
    expected[16] = "PA17";
    expected[19] = "ZB1"; // the curves-editor mode is written with its value
    EXPECT_EQ(after, expected);
    EXPECT_EQ(after[28], "ZKkept");
    // Read back, the values are the same.
    Preferences q;
    // Reloading the saved file must give back the values set before save.
    ASSERT_TRUE(q.load(f.file(), f.paths));
    EXPECT_FALSE(q.showMainToolbar);
    EXPECT_EQ(q.recentCount(), 20);
    EXPECT_EQ(q.paletteNumber, 7);
    EXPECT_EQ(q.folderInUse(Preferences::Folder::DG), f.dir.path() + "/elsewhere/");
}

} // namespace
