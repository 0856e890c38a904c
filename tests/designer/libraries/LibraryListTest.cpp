// The library list file: its lines, the changes of the management window and
// the lines that hold no library.
#include "TestFiles.h"

#include "libraries/LibraryList.h"

#include "Fields.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

const QString kSep(Fields::kSeparator);

// A line is the flag character, 1 for sub-folders, then the name up to the first ¤, then the
// folder. A line starting with ¤ has no flag and is refused. lineOf must rebuild each accepted
// line exactly.
TEST(LibraryList, ParsesAndWritesLines)
{
    struct Case {
        QString line;
        bool library;
        bool subFolders;
        QString name;
        QString folder;
    };
    const Case cases[] = {
        {"1Lions" + kSep + "/data/lions", true, true, "Lions", "/data/lions"},
        {"0Mes images" + kSep + "/home/u/img", true, false, "Mes images", "/home/u/img"},
        // A name may be empty on disk; the folder keeps everything after the ¤.
        {"0" + kSep + "/x", true, false, "", "/x"},
        {kSep + "/x", false, false, "", ""},
        {"0Croix" + kSep + "/a" + kSep + "b", true, false, "Croix", "/a" + kSep + "b"},
        // The folder is kept as it stands ("\\" is a file name character here).
        {"1Win" + kSep + "/libs\\win", true, true, "Win", "/libs\\win"},
        // Hostile or damaged lines: no separator, no folder, nothing.
        {"1Lions /data/lions", false, false, "", ""},
        {"1Lions" + kSep, false, false, "", ""},
        {"", false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const auto library = LibraryList::parseLine(c.line);
        ASSERT_EQ(library.has_value(), c.library);
        if (!c.library) continue;
        EXPECT_EQ(library->subFolders, c.subFolders);
        EXPECT_EQ(library->name, c.name);
        EXPECT_EQ(library->folder, c.folder);
        EXPECT_EQ(LibraryList::lineOf(*library), c.line);
    }
}

// Each name is also passed to add, which must refuse exactly the names isValidName refuses and
// then store no line.
TEST(LibraryList, NamesHoldingTheSeparatorOrLineBreaksAreRefused)
{
    const std::pair<QString, bool> cases[] = {
        {"Lions", true},
        {"Héraldique ancienne", true},
        {"", false},
        {"   ", false},
        {"a" + kSep + "b", false},
        {"two\nlines", false},
        {"two\r\nlines", false},
        {"tab\there", false},
        {QString("ls") + QChar(0x2028), false},
    };
    for (const auto& [name, valid] : cases) {
        EXPECT_EQ(LibraryList::isValidName(name), valid) << name.toStdString();
        LibraryList list;
        EXPECT_EQ(list.add({false, name, "/data/x"}), valid) << name.toStdString();
        EXPECT_EQ(list.lines().size(), valid ? 1 : 0);
    }
}

// add refuses a relative folder and a folder holding the separator. rename and remove return false
// for out-of-range indexes and change nothing. After removing index 1 only two libraries remain,
// so index 2 is out of range.
TEST(LibraryList, AddRenameDeleteKeepOrderFlagAndFolder)
{
    test::TempDir dir;
    const QString file = dir.file("Bibliotheques.txt");
    LibraryList list;
    ASSERT_TRUE(list.add({true, "Lions", "/data/lions"}));
    ASSERT_TRUE(list.add({false, "Aigles", "/data/aigles"}));
    ASSERT_TRUE(list.add({false, "Croix", "/data/croix"}));
    EXPECT_FALSE(list.add({false, "Relative", "data/rel"}));
    EXPECT_FALSE(list.add({false, "Bad folder", "/data/a" + kSep + "b"}));
    ASSERT_TRUE(list.save(file));

    LibraryList read;
    ASSERT_TRUE(read.load(file));
    ASSERT_EQ(read.count(), 3);
    EXPECT_EQ(read.at(0)->name, "Lions");
    EXPECT_EQ(LibraryList::caption(*read.at(1)), "Aigles : /data/aigles");

    ASSERT_TRUE(read.rename(0, "Lions rampants"));
    EXPECT_EQ(*read.at(0), (Library{true, "Lions rampants", "/data/lions"}));
    EXPECT_FALSE(read.rename(1, "a" + kSep + "b"));
    EXPECT_FALSE(read.rename(1, ""));
    EXPECT_FALSE(read.rename(3, "Out of range"));
    EXPECT_EQ(read.at(1)->name, "Aigles");

    ASSERT_TRUE(read.remove(1));
    EXPECT_FALSE(read.remove(2));
    EXPECT_FALSE(read.remove(-1));
    ASSERT_TRUE(read.save(file));
    // The file is written whole, CR LF, in the order the libraries were added.
    EXPECT_EQ(test::readAll(file),
              QString("1Lions rampants" + kSep + "/data/lions\r\n0Croix" + kSep + "/data/croix\r\n")
                  .toLatin1());
}

// Indexes count library lines only. Rename and remove touch the line of that library and keep the
// garbage and empty lines in place.
TEST(LibraryList, LinesHoldingNoLibraryAreKeptButNeverCounted)
{
    LibraryList list;
    list.setLines({"garbage line", "0A" + kSep + "/a", "", "1B" + kSep + "/b"});
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(1)->name, "B");
    // Library 1 is the fourth line: renaming and deleting it leaves the others.
    ASSERT_TRUE(list.rename(1, "Bee"));
    EXPECT_EQ(list.lines(),
              QStringList({"garbage line", "0A" + kSep + "/a", "", "1Bee" + kSep + "/b"}));
    ASSERT_TRUE(list.remove(0));
    EXPECT_EQ(list.lines(), QStringList({"garbage line", "", "1Bee" + kSep + "/b"}));
}

// subFolders lists first-level folders only, without hidden ones or files, in case-blind order, so
// "c/deeper" adds just "c". foldersOf puts them after the folder only when the flag is set. A
// missing folder gives none.
TEST(LibraryList, SubFoldersAreTheFirstLevelWithoutHiddenOnes)
{
    test::TempDir dir;
    for (const char* sub : {"b", "A", ".cache", "c/deeper"})
        ASSERT_TRUE(QDir(dir.path()).mkpath(sub));
    ASSERT_TRUE(test::writeAll(dir.file("file.png"), "x"));
    EXPECT_EQ(LibraryList::subFolders(dir.path()), QStringList({"A", "b", "c"}));
    EXPECT_EQ(LibraryList::foldersOf({false, "x", dir.path()}), QStringList({dir.path()}));
    EXPECT_EQ(LibraryList::foldersOf({true, "x", dir.path()}),
              QStringList({dir.path(), dir.file("A"), dir.file("b"), dir.file("c")}));
    EXPECT_TRUE(LibraryList::subFolders(dir.file("missing")).isEmpty());
}

} // namespace
