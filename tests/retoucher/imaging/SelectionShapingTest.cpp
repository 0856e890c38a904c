// Dilate, contract and fringe: counts and boxes of the documented cases, and
// random masks against the grow and contract steps written out sweep by
// sweep over the working window.
#include "SelectionShaping.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace keldoran;
using Op = SelectionShaping::Operation;

namespace {

// One grow step with white (on) or black (!on) inside window, as the sweeps
// do it: down then up along each column, then along each row.
void growStep(SelectionMask& m, const QRect& w, bool on)
{
    // Each sweep reads the neighbour before it is written in that sweep, so a value travels one
    // pixel per sweep rather than flooding the column. Vertical then horizontal sweeps turn one
    // pixel into a 3 x 3 square.
    for (int x = w.left(); x <= w.right(); ++x) {
        for (int y = w.top(); y < w.bottom(); ++y)
            if (m.selected(x, y + 1) == on) m.set(x, y, on);
        for (int y = w.bottom(); y > w.top(); --y)
            if (m.selected(x, y - 1) == on) m.set(x, y, on);
    }
    for (int y = w.top(); y <= w.bottom(); ++y) {
        for (int x = w.left(); x < w.right(); ++x)
            if (m.selected(x + 1, y) == on) m.set(x, y, on);
        for (int x = w.right(); x > w.left(); --x)
            if (m.selected(x - 1, y) == on) m.set(x, y, on);
    }
}

// Shrinking is growing the unselected pixels. The window's border is then cleared as well, so a
// clipped window makes the picture edge count as unselected: a full 20 x 10 picture contracts to
// 18 x 8.
void contractStep(SelectionMask& m, const QRect& w)
{
    growStep(m, w, false);
    for (int x = w.left(); x <= w.right(); ++x) {
        m.set(x, w.top(), false);
        m.set(x, w.bottom(), false);
    }
    for (int y = w.top(); y <= w.bottom(); ++y) {
        m.set(w.left(), y, false);
        m.set(w.right(), y, false);
    }
}

SelectionMask steps(SelectionMask m, Op op, int n)
{
    // The window is the selection's box widened by n + 1, which is room for the n + 1 steps, and
    // clipped to the picture.
    const QRect w = m.bounds()
                        .adjusted(-(n + 1), -(n + 1), n + 1, n + 1)
                        .intersected(QRect(QPoint(0, 0), m.size()));
    // Each operation takes n + 1 steps, so n = 0 is already one step.
    if (op == Op::Dilate)
        for (int i = 0; i <= n; ++i)
            growStep(m, w, true);
    if (op == Op::Contract)
        for (int i = 0; i <= n; ++i)
            contractStep(m, w);
    if (op == Op::Fringe) {
        // The fringe is what f + 1 grow steps reach and n - f + 1 contract steps do not keep. For
        // n = 4 on a 20-pixel square, f = 2, so the square grows to 26 and shrinks to 14, which
        // leaves 26² - 14².
        const int f = n / 2;
        // When f is more than the height - 1 or the width - 1, the mask comes back unchanged.
        if (f > m.height() - 1 || f > m.width() - 1) return m;
        SelectionMask d = m, c = m;
        for (int i = 0; i <= f; ++i)
            growStep(d, w, true);
        for (int i = 0; i <= n - f; ++i)
            contractStep(c, w);
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x)
                m.set(x, y, d.selected(x, y) && !c.selected(x, y));
    }
    return m;
}

SelectionMask blocks(int w, int h, quint32 seed)
{
    SelectionMask m(w, h);
    QRandomGenerator random(seed);
    // Six random rectangles up to half the size in each direction, clipped to the mask, then 30
    // random pixels turned on or off to give ragged edges.
    for (int k = 0; k < 6; ++k) {
        const int x0 = random.bounded(w), y0 = random.bounded(h);
        const int x1 = std::min(w, x0 + 1 + random.bounded(w / 2)),
                  y1 = std::min(h, y0 + 1 + random.bounded(h / 2));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                m.set(x, y, true);
    }
    for (int k = 0; k < 30; ++k)
        m.set(random.bounded(w), random.bounded(h), random.bounded(2) == 0);
    return m;
}

} // namespace

TEST(SelectionShaping, CountsAndBoxes)
{
    struct Case {
        const char* what;
        QSize size;
        QRect selected;
        Op op;
        int n;
        qint64 count;
        QRect box;
    } cases[] = {
        {"dilate a pixel by 10",
         {60, 60},
         {30, 30, 1, 1},
         Op::Dilate,
         10,
         23 * 23,
         {19, 19, 23, 23}},
        {"dilate clipped by the corner",
         {30, 30},
         {2, 3, 1, 1},
         Op::Dilate,
         10,
         14 * 15,
         {0, 0, 14, 15}},
        {"dilate by 0 is one step", {10, 10}, {4, 4, 2, 1}, Op::Dilate, 0, 4 * 3, {3, 3, 4, 3}},
        {"contract the whole picture",
         {20, 10},
         {0, 0, 20, 10},
         Op::Contract,
         0,
         18 * 8,
         {1, 1, 18, 8}},
        {"contract touching an edge",
         {40, 40},
         {0, 10, 20, 20},
         Op::Contract,
         2,
         14 * 14,
         {3, 13, 14, 14}},
        {"contract away", {40, 40}, {10, 10, 5, 5}, Op::Contract, 2, 0, {}},
        {"fringe of a square",
         {60, 60},
         {20, 20, 20, 20},
         Op::Fringe,
         4,
         26 * 26 - 14 * 14,
         {17, 17, 26, 26}},
    };
    for (const Case& c : cases) {
        SelectionMask mask(c.size.width(), c.size.height());
        for (int y = c.selected.top(); y <= c.selected.bottom(); ++y)
            for (int x = c.selected.left(); x <= c.selected.right(); ++x)
                mask.set(x, y, true);
        ASSERT_TRUE(SelectionShaping::apply(mask, c.op, c.n)) << c.what;
        EXPECT_EQ(mask.count(), c.count) << c.what;
        EXPECT_EQ(mask.bounds(), c.box) << c.what;
    }
}

TEST(SelectionShaping, MatchesTheStepsOnRandomMasks)
{
    // Widths across word boundaries (64 pixels a word), masks touching the
    // edges, and reaches close to a word.
    const QSize sizes[] = {{7, 5}, {64, 9}, {65, 33}, {130, 41}, {1, 12}, {200, 120}};
    // The seed goes up for each combination, so each size, operation and reach gets a mask of its
    // own.
    quint32 seed = 1;
    for (QSize size : sizes)
        for (Op op : {Op::Dilate, Op::Contract, Op::Fringe})
            for (int n : {0, 1, 4, 9, 50}) {
                const SelectionMask start = blocks(size.width(), size.height(), seed++);
                // A mask with nothing selected is skipped because apply returns false for it.
                if (!start.hasSelection()) continue;
                SelectionMask mask = start;
                ASSERT_TRUE(SelectionShaping::apply(mask, op, n));
                EXPECT_TRUE(mask == steps(start, op, n))
                    << size.width() << " x " << size.height() << " op " << int(op) << " n " << n;
            }
}

TEST(SelectionShaping, NothingSelectedOrFringeWiderThanThePicture)
{
    SelectionMask empty(8, 8);
    // With nothing selected, apply reports false and selects nothing.
    EXPECT_FALSE(SelectionShaping::apply(empty, Op::Dilate, 3));
    EXPECT_EQ(empty.count(), 0);
    // f = 2 exceeds the height - 1 of a 9 x 2 picture: nothing changes.
    SelectionMask flat(9, 2);
    flat.set(4, 1, true);
    const SelectionMask before = flat;
    // The fringe that is too wide still returns true, but it leaves the mask as it was.
    EXPECT_TRUE(SelectionShaping::apply(flat, Op::Fringe, 4));
    EXPECT_TRUE(flat == before);
}

TEST(SelectionShaping, TheDialogValue)
{
    struct Case {
        const char* text;
        int n;
    } cases[] = {{"", 10},   {"abc", 10},           {"7", 7}, {" 12 ", 12}, {"-5", 0},
                 {"70", 50}, {"99999999999999", 50}};
    for (const Case& c : cases)
        EXPECT_EQ(SelectionShaping::normalisedCount(c.text), c.n) << c.text;
}
