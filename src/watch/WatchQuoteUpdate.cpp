#include "watch/WatchQuoteUpdate.h"

#include "watch/QuoteIndex.h"
#include "watch/QuoteRow.h"
#include "watch/WatchList.h"

namespace crv {

std::vector<FiredAlert> TakeQuotes(const std::vector<std::unique_ptr<CWatchList>>& lists,
                                   std::string_view quoteFileBytes)
{
    const QuoteIndex index(quoteFileBytes);
    const std::array<std::string, CWatchItem::kQuoteValueCount> none{};
    CQuoteRow row;
    std::vector<FiredAlert> fired;
    for (const auto& list : lists) {
        for (const auto& item : list->m_items) {
            const std::optional<double> before = ReadLastPrice(item->m_last);
            const std::string_view line = index.Find(item->m_symbol);
            if (line.empty()) {
                item->SetQuoteValues(none);
            } else {
                row.ParseLine(line);
                item->SetQuoteValues(row.m_values);
            }
            if (item->m_alert.Empty())
                continue;
            for (const AlertCrossing& crossing : CheckAlert(item->m_alert, before, ReadLastPrice(item->m_last)))
                fired.push_back({list->m_name, item->m_symbol, crossing});
        }
    }
    return fired;
}

} // namespace crv
