#pragma once

#include <optional>
#include <vector>

class CWatchItem;
class CWatchList;

namespace crv {

// The sort that clicks on a column title give the list shown: the first click on a
// title sorts ascending, the second on the same title descending, the third puts the
// items back in the order they had before the first click. A click on another title
// starts again at ascending, and still comes back to that same first order. Any other
// change of the list (an item typed, deleted, another list shown) forgets the cycle.
class WatchSortCycle {
public:
    struct Indicator {
        int column;
        bool descending;
    };

    // Sorts the list for a click on the column's title in the server's layout. Returns
    // whether the order may have changed (false with no list or a column without a sort).
    bool Click(CWatchList* list, int column, int server);

    // The list changed in some other way, or another list is shown.
    void Forget();

    // The column and direction of the sort shown; nothing in the list's own order.
    std::optional<Indicator> Shown() const { return m_shown; }

private:
    CWatchList* m_list = nullptr;
    std::optional<Indicator> m_shown;
    // The order before the first click, by item.
    std::vector<const CWatchItem*> m_listOrder;
};

} // namespace crv
