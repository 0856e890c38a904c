/*
 * Keeps one page state for a result list: every change of count or size returns to page 0, and all
 * moves go through show, which clamps the page and recomputes the shown range and both button
 * flags.
 */
#include "RegisterPaging.h"

#include <algorithm>

namespace qiro {

int RegisterPaging::pageSize() const
{
    return chosen_ > 0 ? chosen_ : std::max(1, count_);
}

void RegisterPaging::setResultCount(int count)
{
    count_ = std::max(0, count);
    show(0);
}

void RegisterPaging::setPageSize(int size)
{
    chosen_ = std::max(0, size);
    show(0);
}

void RegisterPaging::nextPage()
{
    if (next_) show(page_ + 1);
}

void RegisterPaging::previousPage()
{
    if (page_ > 0) show(page_ - 1);
}

void RegisterPaging::show(int page)
{
    const int size = pageSize();
    if (count_ == 0) {
        page_ = 0;
        first_ = 0;
        last_ = -1;
        previous_ = next_ = false;
        return;
    }
    // The last page holds at least one result.
    page_ = std::clamp(page, 0, (count_ - 1) / size);
    // With 95 results, size 40 and page 5 asked: the clamp gives page 2, so first is 80, last 94,
    // next is off and previous on.
    first_ = page_ * size;
    last_ = std::min(first_ + size - 1, count_ - 1);
    next_ = last_ < count_ - 1;
    previous_ = page_ > 0;
}

} // namespace qiro
