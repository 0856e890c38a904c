// The filters, the contour pass, the selection shaping and the region of the
// wand and the fill split big pictures into bands of rows over threads: the
// bytes must be those of one thread, also at the bands' borders (the contour
// pass reads the rows around it).
#include "Contours.h"
#include "PictureFilters.h"
#include "Region.h"
#include "SelectionShaping.h"

#include "Bitmap.h"
#include "RowBands.h"

#include <QRandomGenerator>

#include <functional>

#include <gtest/gtest.h>

using namespace keldoran;

namespace {

// Big enough to be split: noise with red blocks across the rows.
QImage picture()
{
    QImage img = qiro::newBitmap(700, 501);
    QRandomGenerator random(7);
    for (int y = 0; y < img.height(); ++y) {
        uchar* row = img.scanLine(y);
        for (int x = 0; x < img.width(); ++x, row += 3) {
            const bool red = (x / 40 + y / 30) % 3 == 0;
            row[0] = red ? 0 : uchar(random.bounded(256));
            row[1] = red ? 0 : uchar(random.bounded(256));
            row[2] = red ? 255 : uchar(random.bounded(256));
        }
    }
    return img;
}

SelectionMask blocks()
{
    SelectionMask mask(700, 501);
    for (int y = 40; y < 460; ++y)
        for (int x = (y % 97) + 10; x < 650; ++x)
            mask.set(x, y, (x / 23 + y / 17) % 4 != 0);
    return mask;
}

// The result of run on one thread and on as many as the machine has.
template <typename T> std::pair<T, T> oneAndMany(const std::function<T()>& run)
{
    qiro::setRowBandThreadLimit(1);
    T one = run();
    qiro::setRowBandThreadLimit(0);
    return {one, run()};
}

} // namespace

TEST(ThreadedPasses, GiveTheBytesOfOneThread)
{
    const QImage source = picture();
    const SelectionMask mask = blocks();
    ContourColours colours;
    colours[6].enabled = true;
    const std::function<QImage()> passes[] = {
        [&] {
            QImage p = source.copy();
            PictureFilters::negative(p, &mask);
            return p;
        },
        [&] {
            QImage p = source.copy();
            PictureFilters::grey(p);
            return p;
        },
        [&] {
            QImage t;
            PictureFilters::brightness(source, t, -70, &mask);
            return t;
        },
        [&] {
            QImage t;
            PictureFilters::contrast(source, t, 45);
            return t;
        },
        [&] { return Contours::pass(source, colours, Qt::blue); },
        [&] { return Contours::pass(source, colours, Qt::blue, &mask); },
    };
    int i = 0;
    for (const auto& run : passes) {
        const auto [one, many] = oneAndMany(run);
        EXPECT_FALSE(one.isNull());
        EXPECT_TRUE(one == many) << "pass " << i;
        ++i;
    }
    for (bool whole : {false, true}) {
        const auto [one, many] =
            oneAndMany<SelectionMask>([&] { return regionOf(source, QPoint(5, 5), 40, whole); });
        EXPECT_TRUE(one.hasSelection());
        EXPECT_TRUE(one == many) << "region, whole " << whole;
    }
    for (auto op : {SelectionShaping::Operation::Dilate, SelectionShaping::Operation::Contract,
                    SelectionShaping::Operation::Fringe}) {
        const auto [one, many] = oneAndMany<SelectionMask>([&] {
            SelectionMask m = mask;
            SelectionShaping::apply(m, op, 13);
            return m;
        });
        EXPECT_FALSE(one == mask);
        EXPECT_TRUE(one == many) << "shaping " << int(op);
    }
}

// The contour pass asked to write over the picture it reads gives what it
// gives into another picture.
TEST(ThreadedPasses, ContoursIntoTheirOwnSource)
{
    QImage img = picture();
    const QImage expected = Contours::pass(img, ContourColours(), Qt::white);
    ASSERT_TRUE(Contours::pass(img, img, ContourColours(), Qt::white));
    EXPECT_TRUE(img == expected);
}
