// The folder mode of the cut: the file list, loading in order, skipping the
// files that are no pictures, going back (which deletes only the pieces
// written in this run) and the end of the folder.
#include "FolderCut.h"

#include "Bitmap.h"
#include "Pictures.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace keldoran;

namespace {

// The test expects matching to ignore case ("c.BMP" is listed under "*.bmp") and to leave out
// "notes.txt", which matches no mask.
const QStringList kMasks = {"*.bmp", "*.png", "*.jpg"};

class FolderCutTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Three readable 40 x 20 pictures are written out of name order, so the sorting that
        // choose does shows in the list.
        for (const char* name : {"b.bmp", "a.png", "c.BMP"})
            ASSERT_TRUE(qiro::Pictures::save(qiro::newBitmap(40, 20), dir.file(name)));
        // "bad.bmp" matches a mask, so it counts in the file list and in the progress total, but
        // loadNext must pass over it as unreadable.
        ASSERT_TRUE(qiro::test::writeAll(dir.file("bad.bmp"), "not a picture"));
        ASSERT_TRUE(qiro::test::writeAll(dir.file("notes.txt"), "text"));
    }

    QStringList pieces() const
    {
        // The pieces are sorted by name so the comparisons do not depend on the order the
        // directory gives.
        return QDir(dir.file("decoupe")).entryList(QDir::Files, QDir::Name);
    }

    // Two columns: every cut writes two pieces.
    CutOutcome cutInTwo(FolderCut& run)
    {
        CutGuides guides;
        const FittedRect fitted = fitIntoPanel(run.picture().size());
        guides.automaticGrid(fitted, 2, 1);
        // The last argument is the digit count of the piece number: 4 gives "a_0001.bmp" and
        // "a_0002.bmp".
        return run.cut(fitted, guides.all(), false, 4);
    }

    qiro::test::TempDir dir;
};

} // namespace

TEST_F(FolderCutTest, WalksThePicturesInNameOrderAndSkipsTheUnreadable)
{
    FolderCut run;
    ASSERT_TRUE(run.choose(dir.path(), kMasks));
    EXPECT_EQ(run.files(), QStringList({"a.png", "b.bmp", "bad.bmp", "c.BMP"}));
    // Progress is the position of the loaded picture over the whole list; nothing is loaded yet,
    // so it reads 0 of 4.
    EXPECT_EQ(run.progressText(), "0/4");
    // With no output folder given, choose creates "decoupe" inside the chosen folder.
    EXPECT_TRUE(QFileInfo(dir.file("decoupe")).isDir());

    ASSERT_TRUE(run.loadNext());
    EXPECT_EQ(run.currentFile(), "a.png");
    EXPECT_EQ(run.progressText(), "1/4");
    EXPECT_EQ(cutInTwo(run).written.size(), 2);
    // "a.png" is cut but "b.bmp" is only loaded, so "b" has no pieces in the listing below.
    ASSERT_TRUE(run.loadNext());
    EXPECT_EQ(run.currentFile(), "b.bmp");
    ASSERT_TRUE(run.loadNext()); // bad.bmp is passed over
    EXPECT_EQ(run.currentFile(), "c.BMP");
    EXPECT_EQ(run.skipped(), QStringList({"bad.bmp"}));
    // "bad.bmp" still counts as a position: "c.BMP" is the fourth of four, so 4/4, not 3/4.
    EXPECT_EQ(run.progressText(), "4/4");
    EXPECT_EQ(cutInTwo(run).written.size(), 2);
    // Each name is the base name without extension, an underscore and the counter, which starts
    // again at 1 for each picture; the pieces are ".bmp" even for the ".png" source.
    EXPECT_EQ(pieces(), QStringList({"a_0001.bmp", "a_0002.bmp", "c_0001.bmp", "c_0002.bmp"}));

    // Loading past the last file fails and ends the run, which leaves it finished, not running and
    // without a picture.
    EXPECT_FALSE(run.loadNext());
    EXPECT_TRUE(run.finished());
    EXPECT_FALSE(run.running());
    EXPECT_FALSE(run.pictureLoaded());
    // Once finished the folder commands do nothing.
    EXPECT_FALSE(run.loadNext());
    EXPECT_FALSE(run.previous());
    EXPECT_TRUE(cutInTwo(run).written.isEmpty());
}

TEST_F(FolderCutTest, PreviousDeletesOnlyThePiecesOfThisRun)
{
    // The output folder already holds files before choose runs, and none of them was written by
    // this run.
    QDir().mkpath(dir.file("decoupe"));
    // A piece of an earlier run and a file of another picture stay.
    ASSERT_TRUE(qiro::Pictures::save(qiro::newBitmap(2, 2), dir.file("decoupe/a_0009.bmp")));
    // "a_0009.bmp" looks like a piece of "a" and "ab_0001.bmp" begins with "a", but neither was
    // written in this run, so previous must leave both.
    ASSERT_TRUE(qiro::Pictures::save(qiro::newBitmap(2, 2), dir.file("decoupe/ab_0001.bmp")));

    FolderCut run;
    ASSERT_TRUE(run.choose(dir.path(), kMasks));
    ASSERT_TRUE(run.loadNext());
    // This writes "a_0001.bmp" and "a_0002.bmp", the pieces that going back must remove.
    cutInTwo(run);
    ASSERT_TRUE(run.loadNext());
    EXPECT_EQ(run.currentFile(), "b.bmp");
    // Going back from "b.bmp" reloads "a.png" and deletes the two pieces this run wrote for it.
    ASSERT_TRUE(run.previous());
    EXPECT_EQ(run.currentFile(), "a.png");
    EXPECT_EQ(pieces(), QStringList({"a_0009.bmp", "ab_0001.bmp"}));

    // On the first picture "previous" shows the first picture again.
    ASSERT_TRUE(run.previous());
    EXPECT_EQ(run.currentFile(), "a.png");
    // After two loads and two steps back the count is 1, so it follows the position reached, not
    // the number of loads.
    EXPECT_EQ(run.loadedCount(), 1);
}

TEST_F(FolderCutTest, EmptyOrMissingFolders)
{
    FolderCut run;
    qiro::test::TempDir empty;
    // An empty folder is accepted, but the run is finished at once and no output folder is made.
    ASSERT_TRUE(run.choose(empty.path(), kMasks));
    EXPECT_TRUE(run.finished());
    EXPECT_FALSE(run.loadNext());
    EXPECT_FALSE(QFileInfo(empty.file("decoupe")).exists());

    QString error;
    // A missing folder makes choose fail and fill the error text; the empty third argument keeps
    // the default output folder.
    EXPECT_FALSE(run.choose(dir.file("nowhere"), kMasks, {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(FolderCutTest, AnOutputFolderOfItsOwn)
{
    FolderCut run;
    // Only "a.png" matches "*.png". The pieces go into the nested "out/pieces" folder instead of
    // "decoupe", and written holds their full paths.
    ASSERT_TRUE(run.choose(dir.path(), {"*.png"}, dir.file("out/pieces")));
    ASSERT_TRUE(run.loadNext());
    const CutOutcome outcome = cutInTwo(run);
    EXPECT_EQ(outcome.written,
              QStringList({dir.file("out/pieces/a_0001.bmp"), dir.file("out/pieces/a_0002.bmp")}));
}

TEST(FolderCut, TwoHundredPicturesShowTheirProgress)
{
    qiro::test::TempDir dir(qiro::test::TempDir::InMemory);
    const QByteArray bytes = qiro::Pictures::encodeBmp(qiro::newBitmap(4, 4));
    // The index is padded to three digits ("p007"), so name order is number order.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(qiro::test::writeAll(
            dir.file(QStringLiteral("p%1.bmp").arg(i, 3, 10, QLatin1Char('0'))), bytes));
    FolderCut run;
    ASSERT_TRUE(run.choose(dir.path(), {"*.bmp"}));
    int loaded = 0;
    while (run.loadNext()) {
        ++loaded;
        EXPECT_EQ(run.progressText(), QStringLiteral("%1/200").arg(loaded));
        // An empty guide list still writes one piece, the whole picture; the width of 3 gives
        // names such as "p199_001.bmp".
        EXPECT_EQ(run.cut(fitIntoPanel({4, 4}), {}, false, 3).written.size(), 1);
    }
    EXPECT_EQ(loaded, 200);
    EXPECT_EQ(QDir(dir.file("decoupe")).entryList(QDir::Files).size(), 200);
    EXPECT_TRUE(QFileInfo(dir.file("decoupe/p199_001.bmp")).isFile());
}
