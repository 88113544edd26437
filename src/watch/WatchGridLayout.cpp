#include "watch/WatchGridLayout.h"

#include "platform/Text.h"
#include "resources/StringTable.h"
#include "watch/PriceAlert.h"
#include "watch/WatchItem.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace crv {

namespace {

constexpr char kNotAvailable[] = "N/A";

struct Column {
    WatchColumn column;
    int titleId; // 0: the title below
    const char* title;
    std::string CWatchItem::*field; // null: worked out
};

constexpr Column kBasicLayout[] = {
    {WatchColumn::Symbol, 16384, "", &CWatchItem::m_symbol}, {WatchColumn::Last, 16385, "", &CWatchItem::m_last},
    {WatchColumn::Change, 16386, "", &CWatchItem::m_change}, {WatchColumn::PercentChange, 0, "% Change", nullptr},
    {WatchColumn::Open, 16387, "", &CWatchItem::m_open},     {WatchColumn::DayHigh, 16389, "", &CWatchItem::m_dayHigh},
    {WatchColumn::DayLow, 16390, "", &CWatchItem::m_dayLow}, {WatchColumn::Volume, 16395, "", &CWatchItem::m_volume},
};

constexpr Column kRealTimeLayout[] = {
    {WatchColumn::Symbol, 16384, "", &CWatchItem::m_symbol}, {WatchColumn::Last, 16385, "", &CWatchItem::m_last},
    {WatchColumn::Change, 16386, "", &CWatchItem::m_change}, {WatchColumn::Percent, 16414, "", &CWatchItem::m_percent},
    {WatchColumn::Bid, 16415, "", &CWatchItem::m_bid},       {WatchColumn::Ask, 16416, "", &CWatchItem::m_ask},
    {WatchColumn::Date, 16413, "", &CWatchItem::m_date},
};

const Column* FindColumn(int server, int column)
{
    if (column < 0 || column >= WatchGridColumns(server))
        return nullptr;
    return server == 0 ? &kBasicLayout[column] : &kRealTimeLayout[column];
}

// A signed number as the servers write them: "+0.10", "-0.20", "+0.40%", "1.5".
std::optional<double> SignedNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '%'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

CellTone ToneOf(std::optional<double> value)
{
    if (!value || *value == 0)
        return CellTone::Plain;
    return *value > 0 ? CellTone::Up : CellTone::Down;
}

} // namespace

// FindColumn takes every server but 0 as real-time, so it relies on this test first.
bool HasWatchGridLayout(int server)
{
    return server == 0 || server == 1;
}

int WatchGridColumns(int server)
{
    if (server == 0)
        return static_cast<int>(std::size(kBasicLayout));
    return server == 1 ? static_cast<int>(std::size(kRealTimeLayout)) : 0;
}

std::optional<WatchColumn> WatchColumnAt(int server, int column)
{
    const Column* found = FindColumn(server, column);
    return found ? std::optional<WatchColumn>(found->column) : std::nullopt;
}

std::string WatchColumnTitle(int server, int column)
{
    const Column* found = FindColumn(server, column);
    if (found == nullptr)
        return {};
    return found->titleId != 0 ? LoadResourceString(found->titleId) : found->title;
}

bool QuoteMissing(const CWatchItem& item)
{
    return !ReadLastPrice(item.m_last);
}

std::optional<double> PercentChange(const CWatchItem& item)
{
    const std::optional<double> last = ReadLastPrice(item.m_last);
    const std::optional<double> change = SignedNumber(item.m_change);
    if (!last || !change || *last - *change == 0)
        return std::nullopt;
    return *change / (*last - *change) * 100.0;
}

std::string PercentChangeText(const CWatchItem& item)
{
    const std::optional<double> percent = PercentChange(item);
    if (!percent)
        return kNotAvailable;
    std::string text;
    // Rounded as shown: a change too small for two decimals is no change.
    if (std::round(std::fabs(*percent) * 100.0) == 0)
        return "0.00%";
    AppendFormatted(text, "%+.2f%%", *percent);
    return text;
}

std::string WatchCellText(const CWatchItem& item, int server, int column)
{
    const Column* found = FindColumn(server, column);
    if (found == nullptr)
        return {};
    if (found->column == WatchColumn::Symbol)
        return item.m_symbol;
    if (QuoteMissing(item))
        return kNotAvailable;
    if (found->field == nullptr)
        return PercentChangeText(item);
    return item.*(found->field);
}

CellTone WatchCellTone(const CWatchItem& item, int server, int column)
{
    const std::optional<WatchColumn> shown = WatchColumnAt(server, column);
    if (!shown || QuoteMissing(item))
        return CellTone::Plain;
    switch (*shown) {
    case WatchColumn::Change:
        return ToneOf(SignedNumber(item.m_change));
    case WatchColumn::PercentChange:
        return PercentChangeText(item) == "0.00%" ? CellTone::Plain : ToneOf(PercentChange(item));
    case WatchColumn::Percent:
        return ToneOf(SignedNumber(item.m_percent));
    default:
        return CellTone::Plain;
    }
}

} // namespace crv
