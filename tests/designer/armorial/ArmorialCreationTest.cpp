/*
 * Checks that ArmorialCreation accepts only names that start with a letter and carry no
 * separators, and that create builds the armorial's folder, its Ecus and Armes subfolders and an
 * empty text file named after it, making a missing parent on the way. The created file is then
 * opened with Armorial, given a record and loaded again by a second object. Other cases show that
 * an existing folder, file or dangling link is never replaced, and that a parent which cannot be
 * made leaves nothing behind.
 */
#include "armorial/ArmorialCreation.h"
#include "armorial/Armorial.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qiro;

namespace {

using Failure = ArmorialCreation::Failure;

TEST(ArmorialCreation, NamesMustBeginWithALetterAndBeSafe)
{
    // Each name paired with the failure checkName must report, None meaning it is accepted.
    const struct {
        const char* name;
        Failure failure;
    } cases[] = {
        {"Bretagne", Failure::None},     {"a", Failure::None},
        {"Z 1789", Failure::None},       {"Île", Failure::NotALetter},
        {"1789", Failure::NotALetter},   {"", Failure::NotALetter},
        {".cache", Failure::NotALetter}, {" A", Failure::NotALetter},
        {"A/B", Failure::UnsafeName},    {"A\\B", Failure::UnsafeName},
        {"A\tB", Failure::UnsafeName},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArmorialCreation::checkName(QString::fromUtf8(c.name)), c.failure) << c.name;
}

TEST(ArmorialCreation, MakesTheFolderItsSubFoldersAndAnEmptyFile)
{
    test::TempDir dir;
    const QString parent = dir.file("armoriaux"); // made on the way
    const auto result = ArmorialCreation::create(parent, "Bretagne");
    ASSERT_EQ(result.failure, Failure::None);
    ASSERT_TRUE(result.created);
    const auto& c = *result.created;
    // Folder paths end with a slash; the file path does not.
    EXPECT_EQ(c.folder, parent + "/Bretagne/");
    EXPECT_EQ(c.shields, parent + "/Bretagne/Ecus/");
    EXPECT_EQ(c.arms, parent + "/Bretagne/Armes/");
    EXPECT_EQ(c.file, parent + "/Bretagne/Bretagne.txt");
    EXPECT_TRUE(QFileInfo(c.shields).isDir());
    EXPECT_TRUE(QFileInfo(c.arms).isDir());
    EXPECT_TRUE(QFileInfo(c.file).isFile());
    EXPECT_EQ(QFileInfo(c.file).size(), 0);

    // The new armorial opens, takes its first record and loads again.
    Armorial a;
    a.openNew(c.file);
    EXPECT_TRUE(a.isModified());
    EXPECT_EQ(a.shieldsFolder(), c.shields);
    // A separate Armorial then loads the file, so the added record must reach disk without any
    // explicit save step.
    ASSERT_TRUE(a.add({"", "Duc", "", "", "D'hermine plain"}));
    Armorial again;
    ASSERT_TRUE(again.load(c.file, ArmorialFile::kDefaultSeparator));
    EXPECT_EQ(again.names(), QStringList{"Duc"});
}

TEST(ArmorialCreation, NeverReplacesWhatExists)
{
    test::TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Taken"));
    // The bytes are compared afterwards to prove they were left untouched.
    ASSERT_TRUE(test::writeAll(dir.file("Taken/Taken.txt"), "1\xa4keep\xa4\xa4\xa4\r\n"));
    ASSERT_TRUE(test::writeAll(dir.file("File"), "x"));
    // A link to a missing target still counts as taken.
    ASSERT_TRUE(QFile::link(dir.file("nowhere"), dir.file("Link")));
    for (const char* name : {"Taken", "File", "Link"}) {
        const auto result = ArmorialCreation::create(dir.path(), name);
        EXPECT_EQ(result.failure, Failure::Exists) << name;
        EXPECT_FALSE(result.created);
    }
    EXPECT_EQ(test::readAll(dir.file("Taken/Taken.txt")), "1\xa4keep\xa4\xa4\xa4\r\n");
    EXPECT_EQ(test::readAll(dir.file("File")), "x");
    // The link was not followed, so nothing was created at its target.
    EXPECT_FALSE(QFileInfo::exists(dir.file("nowhere")));
    EXPECT_EQ(ArmorialCreation::create(dir.path(), "A/B").failure, Failure::UnsafeName);
    EXPECT_FALSE(QFileInfo::exists(dir.file("A")));
}

TEST(ArmorialCreation, AParentThatCannotBeMadeLeavesNothing)
{
    test::TempDir dir;
    ASSERT_TRUE(test::writeAll(dir.file("plain"), "x"));
    // The parent path runs through a regular file, so it can never become a folder.
    const auto result = ArmorialCreation::create(dir.file("plain/sub"), "Bretagne");
    EXPECT_EQ(result.failure, Failure::CannotCreate);
    EXPECT_FALSE(result.created);
    // Only the plain file remains: no partial folder was left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"plain"});
}

} // namespace
