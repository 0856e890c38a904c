#pragma once
// The pages of a registers search: which results are shown and which of the
// two page buttons are enabled.
//
// Page k of size S shows results k × S to (k + 1) × S − 1, the last page
// ending at the last result. "Tous" shows every result of the current
// search on one page without fixing the size for the next search, and the
// size never falls to 0, so a search without result leaves it as it was.

namespace qiro {

class RegisterPaging {
public:
    // The items of the page-size list, in order; 0 stands for "Tous".
    static constexpr int kSizes[] = {10, 20, 30, 40, 100, 200, 0};
    static constexpr int kDefaultSize = 40;

    // A new search: R results, back to page 0.
    void setResultCount(int count);
    // A size from the list (0 for "Tous"); back to page 0.
    void setPageSize(int size);
    // Page 0 again (a resize of the window).
    void reset() { show(0); }
    void nextPage();
    void previousPage();

    int resultCount() const { return count_; }
    // The size in use: the chosen one, or for "Tous" the result count (at
    // least 1).
    int pageSize() const;
    bool showsAll() const { return chosen_ == 0; }
    int page() const { return page_; }
    // The first and last result shown; first > last when nothing is shown.
    int first() const { return first_; }
    int last() const { return last_; }
    bool previousEnabled() const { return previous_; }
    bool nextEnabled() const { return next_; }

private:
    void show(int page);

    int count_ = 0;
    int chosen_ = kDefaultSize;
    int page_ = 0;
    int first_ = 0;
    int last_ = -1;
    bool previous_ = false;
    bool next_ = false;
};

} // namespace qiro
