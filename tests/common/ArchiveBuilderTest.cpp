// Archives written by the builder: order, content, replacement of the old
// file only when complete, reuse of unchanged members, copies and member
// replacement.
#include "TestFiles.h"

#include "ArchiveBuilder.h"

#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

// Same size and seed always give the same bytes, so the tests rebuild expected contents from the
// seed instead of keeping them.
QByteArray noise(int size, quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray b(size, '\0');
    for (char& c : b)
        c = char(rng.bounded(4)); // compressible, not trivially
    return b;
}

} // namespace

TEST(ArchiveBuilder, Crc32)
{
    // 0xCBF43926 is the standard CRC-32 check value of the nine ASCII digits; empty input gives 0.
    EXPECT_EQ(ArchiveBuilder::crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(ArchiveBuilder::crc32("", 0), 0u);
}

TEST(ArchiveBuilder, WritesInOrderAndReusesUnchangedMembers)
{
    test::TempDir dir;
    const QString path = dir.file("a.zip");
    {
        ArchiveBuilder b;
        b.add("one", noise(300000, 1));
        b.add("two", noise(200000, 2));
        b.add("three", "short");
        b.add("empty", {});
        QString error;
        ASSERT_TRUE(b.commit(path, &error)) << error.toStdString();
    }
    EXPECT_EQ(test::zipMemberNames(path), (QStringList{"one", "two", "three", "empty"}));
    // The first member alone holds 300000 bytes, so a smaller file shows the members were stored
    // compressed.
    EXPECT_LT(QFile(path).size(), 300000); // compressed

    ArchiveBuilder b;
    // The rewritten archive follows the order of the add calls, not the old archive's order, and
    // keeps only added members.
    b.reuseFrom(path);
    b.add("two", noise(200000, 2)); // unchanged: copied
    b.add("one", noise(300000, 7)); // changed: compressed anew
    b.add("four", noise(1000, 4));  // new
    // Same name and size but one byte different, so reuse must look at the content, not just the
    // size.
    b.add("three", "shorT");        // same size, other bytes
    QString error;
    ASSERT_TRUE(b.commit(path, &error)) << error.toStdString();
    // "one" got another seed, "four" is new and "three" differs in a byte.
    EXPECT_EQ(b.reused(), 1); // "two" only
    EXPECT_EQ(test::zipMemberNames(path), (QStringList{"two", "one", "four", "three"}));
    ZipArchive zip(path); // reading checks every CRC
    EXPECT_EQ(zip.read("two"), noise(200000, 2));
    EXPECT_EQ(zip.read("one"), noise(300000, 7));
    EXPECT_EQ(zip.read("four"), noise(1000, 4));
    EXPECT_EQ(zip.read("three"), QByteArray("shorT"));
    // "empty" was not added again, so the rewrite dropped it.
    EXPECT_FALSE(zip.read("empty"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.zip"}); // no temporary left
}

TEST(ArchiveBuilder, FailureLeavesTheOldFile)
{
    test::TempDir dir;
    const QString path = dir.file("a.zip");
    ASSERT_TRUE(test::writeAll(path, "old content"));
    ArchiveBuilder b;
    b.add("x", "y");
    QString error;
    // The target's folder does not exist: nothing can be written there.
    EXPECT_FALSE(b.commit(dir.file("missing/a.zip"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(test::readAll(path), "old content");
}

TEST(ArchiveBuilder, ReplaceAndCopyRenamed)
{
    test::TempDir dir;
    const QString path = dir.file("Old.zip");
    {
        ArchiveBuilder b;
        for (const char* n : {"Old.tmp", "Oldxcl.bmp", "Oldap.jpg"})
            b.add(n, noise(5000, quint32(qHash(QString(n)))));
        ASSERT_TRUE(b.commit(path, nullptr));
    }
    ASSERT_TRUE(
        ArchiveBuilder::replaceMembers(path, {{"Oldap.jpg", "new"}, {"Old.fil", "f"}}, nullptr));
    EXPECT_EQ(test::zipMemberNames(path),
              (QStringList{"Old.tmp", "Oldxcl.bmp", "Oldap.jpg", "Old.fil"}));
    EXPECT_EQ(ZipArchive(path).read("Oldap.jpg"), QByteArray("new"));

    const QString copy = dir.file("Nouveau.zip");
    ASSERT_TRUE(ArchiveBuilder::copyRenamed(
        path, copy, [](const QString& n) { return "Nouveau" + n.mid(3); }, nullptr));
    EXPECT_EQ(test::zipMemberNames(copy),
              (QStringList{"Nouveau.tmp", "Nouveauxcl.bmp", "Nouveauap.jpg", "Nouveau.fil"}));
    // Renaming keeps the content as it was.
    EXPECT_EQ(ZipArchive(copy).read("Nouveauxcl.bmp"), ZipArchive(path).read("Oldxcl.bmp"));
    // A rename giving two members one name fails and writes nothing.
    EXPECT_FALSE(ArchiveBuilder::copyRenamed(
        path, dir.file("Bad.zip"), [](const QString&) { return QString("same"); }, nullptr));
    // No partial copy is left at the target.
    EXPECT_FALSE(QFile::exists(dir.file("Bad.zip")));
}
