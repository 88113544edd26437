#include "watch/WatchGridLayout.h"

#include "resources/StringTable.h"
#include "watch/WatchItem.h"

namespace crv {

namespace {

struct Column {
    int titleId;
    std::string CWatchItem::*field;
};

constexpr Column kBasicLayout[kWatchGridColumns] = {
    {16384, &CWatchItem::m_symbol}, {16385, &CWatchItem::m_last},    {16386, &CWatchItem::m_change},
    {16387, &CWatchItem::m_open},   {16389, &CWatchItem::m_dayHigh}, {16390, &CWatchItem::m_dayLow},
    {16395, &CWatchItem::m_volume},
};

constexpr Column kRealTimeLayout[kWatchGridColumns] = {
    {16384, &CWatchItem::m_symbol},  {16385, &CWatchItem::m_last}, {16386, &CWatchItem::m_change},
    {16414, &CWatchItem::m_percent}, {16415, &CWatchItem::m_bid},  {16416, &CWatchItem::m_ask},
    {16413, &CWatchItem::m_date},
};

const Column* FindColumn(int server, int column)
{
    if (!HasWatchGridLayout(server) || column < 0 || column >= kWatchGridColumns)
        return nullptr;
    return server == 0 ? &kBasicLayout[column] : &kRealTimeLayout[column];
}

} // namespace

bool HasWatchGridLayout(int server)
{
    return server == 0 || server == 1;
}

std::string WatchColumnTitle(int server, int column)
{
    const Column* found = FindColumn(server, column);
    return found ? LoadResourceString(found->titleId) : "";
}

std::string WatchCellText(const CWatchItem& item, int server, int column)
{
    const Column* found = FindColumn(server, column);
    return found ? item.*(found->field) : std::string();
}

} // namespace crv
