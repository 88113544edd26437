#include "watch/WatchSortCycle.h"

#include "watch/WatchList.h"
#include "watch/WatchSort.h"

#include <algorithm>

namespace crv {

void WatchSortCycle::Forget()
{
    m_list = nullptr;
    m_shown.reset();
    m_listOrder.clear();
}

bool WatchSortCycle::Click(CWatchList* list, int column, int server)
{
    if (list == nullptr)
        return false;
    if (list != m_list || list->m_items.size() != m_listOrder.size()) {
        Forget();
        m_list = list;
        for (const auto& item : list->m_items)
            m_listOrder.push_back(item.get());
    }
    const bool again = m_shown && m_shown->column == column;
    if (again && m_shown->descending) {
        // Third click: the order from before, every item where it was.
        auto& items = list->m_items;
        std::stable_sort(items.begin(), items.end(), [this](const auto& a, const auto& b) {
            const auto position = [this](const CWatchItem* item) {
                return std::find(m_listOrder.begin(), m_listOrder.end(), item) - m_listOrder.begin();
            };
            return position(a.get()) < position(b.get());
        });
        m_shown.reset();
        return true;
    }
    const bool descending = again;
    if (!SortWatchList(list, column, server, descending))
        return false;
    m_shown = Indicator{column, descending};
    return true;
}

} // namespace crv
