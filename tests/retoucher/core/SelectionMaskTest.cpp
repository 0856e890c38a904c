// The selection mask: white is selected, whatever else is not; counts,
// bounds and the three whole-mask commands; mask files of the wrong size.
#include "SelectionMask.h"

#include "Pictures.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

using keldoran::SelectionMask;

// Only exact white (255, 255, 255) counts as selected: one channel one step lower, as at (1, 0),
// leaves the pixel out, and so does red. The bounds span the two white pixels at (0, 0) and (3,
// 1), which here covers the whole 4 x 2 picture.
TEST(SelectionMask, OnlyPureWhiteIsSelected)
{
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.setPixel(0, 0, qRgb(255, 255, 255));
    picture.setPixel(3, 1, qRgb(255, 255, 255));
    picture.setPixel(1, 0, qRgb(254, 255, 255)); // near white is not selected
    picture.setPixel(2, 1, qRgb(255, 0, 0));
    const SelectionMask mask = SelectionMask::fromImage(picture);
    ASSERT_FALSE(mask.isNull());
    EXPECT_EQ(mask.count(), 2);
    EXPECT_TRUE(mask.selected(0, 0));
    EXPECT_FALSE(mask.selected(1, 0));
    EXPECT_EQ(mask.bounds(), QRect(QPoint(0, 0), QPoint(3, 1)));
}

TEST(SelectionMask, WholeMaskCommands)
{
    SelectionMask mask(5, 3);
    EXPECT_FALSE(mask.hasSelection());
    // A new mask selects nothing, so its bounds are an empty rectangle.
    EXPECT_TRUE(mask.bounds().isEmpty());
    mask.set(2, 1, true);
    mask.invert();
    // A 5 x 3 mask has 15 pixels; with one selected, inverting leaves 15 - 1 = 14 and unselects
    // (2, 1).
    EXPECT_EQ(mask.count(), 14);
    EXPECT_FALSE(mask.selected(2, 1));
    mask.selectAll();
    EXPECT_EQ(mask.count(), 15);
    EXPECT_EQ(mask.bounds(), QRect(0, 0, 5, 3));
    mask.clear();
    EXPECT_FALSE(mask.hasSelection());
}

TEST(SelectionMask, SizesBeyondTheCapsGiveNoMask)
{
    // A zero side and a side of 30000 both give a null mask.
    EXPECT_TRUE(SelectionMask(0, 5).isNull());
    EXPECT_TRUE(SelectionMask(30000, 2).isNull());
}

TEST(SelectionMask, MaskFilesMustHaveThePicturesSize)
{
    qiro::test::TempDir folder;
    const QString path = folder.file("m.bmp");
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(qiro::Pictures::save(picture, path));
    QString error;
    // The all-white 3 x 2 file read at its own size selects all 6 pixels; read at 2 x 3 it gives
    // nothing, and the error names the file, its own size and then the size asked for.
    EXPECT_EQ(SelectionMask::read(path, {3, 2}, &error).count(), 6);
    EXPECT_TRUE(SelectionMask::read(path, {2, 3}, &error).isNull());
    EXPECT_EQ(error, "m.bmp is 3 x 2, not 2 x 3");
    EXPECT_TRUE(SelectionMask::read(folder.file("none.bmp"), {3, 2}, &error).isNull());
    EXPECT_EQ(error, "none.bmp is not a picture");
}
