// The pages of a registers search.
#include "registers/RegisterPaging.h"

#include <gtest/gtest.h>

using namespace qiro;

namespace {

struct Shown {
    int first, last;
    bool previous, next;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Shown& s)
{
    return o << s.first << ".." << s.last << (s.previous ? " prev" : "") << (s.next ? " next" : "");
}

Shown shown(const RegisterPaging& p)
{
    return {p.first(), p.last(), p.previousEnabled(), p.nextEnabled()};
}

// With no page size set, the default of 40 applies: 45 results give pages 0..39 and 40..44, and
// moving past either end leaves the page where it was.
TEST(RegisterPaging, FortyFiveResultsByForty)
{
    RegisterPaging p;
    p.setResultCount(45);
    EXPECT_EQ(p.pageSize(), 40);
    EXPECT_EQ(shown(p), (Shown{0, 39, false, true}));
    p.nextPage();
    EXPECT_EQ(shown(p), (Shown{40, 44, true, false}));
    p.nextPage(); // disabled: stays
    EXPECT_EQ(shown(p), (Shown{40, 44, true, false}));
    p.previousPage();
    EXPECT_EQ(shown(p), (Shown{0, 39, false, true}));
    p.previousPage();
    EXPECT_EQ(p.page(), 0);
}

// Each case sets the size before the count, then presses next a number of times; with no results
// the last index is first minus one (0, -1), and a size of 0 puts every result on one page.
TEST(RegisterPaging, Table)
{
    struct Case {
        int results, size, nexts;
        Shown expected;
    };
    // A next past the end is ignored, so 20 results by 10 after five nexts still show 10..19.
    const Case cases[] = {
        {0, 40, 0, {0, -1, false, false}}, // nothing shown
        {1, 10, 0, {0, 0, false, false}},
        {10, 10, 0, {0, 9, false, false}},  // exactly one page
        {11, 10, 1, {10, 10, true, false}}, // last page of one result
        {20, 10, 5, {10, 19, true, false}}, // next beyond the end stays on the last page
        {250, 100, 2, {200, 249, true, false}},
        {45, 0, 0, {0, 44, false, false}}, // "Tous"
    };
    for (const Case& c : cases) {
        RegisterPaging p;
        p.setPageSize(c.size);
        p.setResultCount(c.results);
        for (int i = 0; i < c.nexts; ++i)
            p.nextPage();
        EXPECT_EQ(shown(p), c.expected) << c.results << " by " << c.size;
    }
}

// Size 0 follows the count of each later search (7, then 300), while a count of 0 gives a size of
// 1, never 0; an explicit size of 20 stays 20 when a search finds nothing.
TEST(RegisterPaging, AllDoesNotFreezeTheSizeAndNoResultNeverMakesItZero)
{
    RegisterPaging p;
    p.setResultCount(7);
    p.setPageSize(0); // "Tous"
    EXPECT_EQ(p.pageSize(), 7);
    p.setResultCount(300); // a later search
    EXPECT_EQ(p.pageSize(), 300);
    EXPECT_EQ(shown(p), (Shown{0, 299, false, false}));
    p.setResultCount(0);
    EXPECT_EQ(p.pageSize(), 1);
    p.setPageSize(20);
    p.setResultCount(0);
    EXPECT_EQ(p.pageSize(), 20);
    p.setResultCount(50);
    EXPECT_EQ(shown(p), (Shown{0, 19, false, true}));
}

// Two nexts at size 10 over 35 results reach first index 20; reset returns to page 0 with next
// enabled again.
TEST(RegisterPaging, ResetGoesBackToTheFirstPage)
{
    RegisterPaging p;
    p.setPageSize(10);
    p.setResultCount(35);
    p.nextPage();
    p.nextPage();
    EXPECT_EQ(p.first(), 20);
    p.reset();
    EXPECT_EQ(shown(p), (Shown{0, 9, false, true}));
}

} // namespace
