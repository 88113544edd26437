#include "watch/WatchWindowModel.h"

#include "platform/ReadWholeFile.h"
#include "resources/StringTable.h"
#include "settings/Profile.h"
#include "watch/QuoteRow.h"
#include "watch/Windows1252.h"

#include <algorithm>
#include <ctime>

namespace crv {

namespace {

constexpr char kProfileSection[] = "Init";
constexpr char kProfileKey[] = "watch";
constexpr int kAsOfStringId = 16404;

// Positions 2 and 3 of a quote line: the last price and the change.
constexpr int kLastValue = 0;
constexpr int kChangeValue = 1;

void TakeLastAndChange(CWatchItem& item, const CQuoteRow& row)
{
    item.m_last = Windows1252ToUtf8(row.m_values[kLastValue]);
    item.m_change = Windows1252ToUtf8(row.m_values[kChangeValue]);
}

} // namespace

WatchWindowModel::WatchWindowModel(Profile& profile, std::string quoteFile)
    : m_profile(profile), m_quoteFile(std::move(quoteFile))
{
}

CWatchList* WatchWindowModel::ListAtComboLine(int line) const
{
    if (line <= 0)
        return nullptr;
    for (const auto& list : m_store.m_lists)
        if (list->m_comboIndex == line)
            return list.get();
    return nullptr;
}

std::optional<std::string> WatchWindowModel::SelectedListName(int line) const
{
    if (const CWatchList* list = ListAtComboLine(line))
        return list->m_name;
    return std::nullopt;
}

WatchWindowModel::Selection WatchWindowModel::SelectComboLine(int line)
{
    if (line == 0)
        return Selection::NewListAsked;
    CWatchList* list = ListAtComboLine(line);
    if (list == nullptr)
        return Selection::NoSuchList;
    m_store.m_current = list;
    m_sortCycle.Forget();
    RememberShown(list->m_name);
    return Selection::Shown;
}

CWatchList& WatchWindowModel::AddList(const std::string& name)
{
    auto list = std::make_unique<CWatchList>();
    list->m_name = name;
    m_store.m_comboEntries.push_back(name);
    list->m_comboIndex = static_cast<int>(m_store.m_comboEntries.size()) - 1;
    CWatchList& added = *list;
    m_store.m_lists.push_back(std::move(list));
    m_store.m_current = &added;
    m_sortCycle.Forget();
    RememberShown(name);
    return added;
}

bool WatchWindowModel::DeleteListAtComboLine(int line)
{
    CWatchList* doomed = ListAtComboLine(line);
    if (doomed == nullptr)
        return false;
    if (m_store.m_current == doomed)
        m_store.m_current = nullptr;
    m_sortCycle.Forget();
    auto& lists = m_store.m_lists;
    lists.erase(std::find_if(lists.begin(), lists.end(), [&](const auto& list) { return list.get() == doomed; }));
    m_store.m_comboEntries.erase(m_store.m_comboEntries.begin() + line);
    // Entries keep the order of their lists, so every entry after the deleted one moves up.
    for (auto& list : lists)
        if (list->m_comboIndex > line)
            --list->m_comboIndex;
    return true;
}

bool WatchWindowModel::RenameListAtComboLine(int line, const std::string& name)
{
    CWatchList* list = ListAtComboLine(line);
    if (list == nullptr)
        return false;
    list->m_name = name;
    m_store.m_comboEntries[static_cast<std::size_t>(line)] = name;
    RememberShown(name);
    return true;
}

bool WatchWindowModel::CommitSymbol(int gridRow, const std::string& text)
{
    if (gridRow < 1)
        return false;
    if (m_store.m_current == nullptr) {
        if (text.empty())
            return false; // nothing typed: no list to make
        // No chooser entry and no profile value: the list gets its name on closing.
        m_store.m_lists.push_back(std::make_unique<CWatchList>());
        m_store.m_current = m_store.m_lists.back().get();
    }
    auto& items = m_store.m_current->m_items;
    const std::size_t row = static_cast<std::size_t>(gridRow - 1);

    if (row >= items.size()) {
        if (text.empty())
            return false;
        auto item = std::make_unique<CWatchItem>();
        item->m_symbol = text;
        const CQuoteRow quote(text, m_quoteFile);
        if (!quote.m_quoteSymbol.empty())
            TakeLastAndChange(*item, quote);
        items.push_back(std::move(item));
        m_sortCycle.Forget();
        // Found or not, the item now has a row of its own: the grid must show it there.
        return true;
    }

    CWatchItem& item = *items[row];
    if (item.m_symbol == text)
        return false; // also an item without a symbol whose row was left empty
    m_sortCycle.Forget();
    if (text.empty()) {
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(row));
        return true;
    }
    item.m_symbol = text;
    item.m_alert = {}; // the levels were meant for the symbol that was there
    const CQuoteRow quote(text, m_quoteFile);
    TakeLastAndChange(item, quote); // empty values when not found
    return true;
}

void WatchWindowModel::CollectSymbols(std::vector<std::string>& symbols) const
{
    for (const auto& list : m_store.m_lists)
        for (const auto& item : list->m_items)
            if (std::find(symbols.begin(), symbols.end(), item->m_symbol) == symbols.end())
                symbols.push_back(item->m_symbol);
}

std::vector<FiredAlert> WatchWindowModel::UpdateQuotes()
{
    // One read of the quote file for all the lists; a file that cannot be read finds nothing.
    std::string bytes;
    if (!ReadWholeFile(m_quoteFile, bytes))
        bytes.clear();
    return TakeQuotes(m_store.m_lists, bytes);
}

CWatchItem* WatchWindowModel::ItemAtRow(int gridRow) const
{
    const CWatchList* list = m_store.m_current;
    if (list == nullptr || gridRow < 1 || static_cast<std::size_t>(gridRow) > list->m_items.size())
        return nullptr;
    return list->m_items[static_cast<std::size_t>(gridRow - 1)].get();
}

bool WatchWindowModel::DeleteItemAtRow(int gridRow)
{
    if (ItemAtRow(gridRow) == nullptr)
        return false;
    auto& items = m_store.m_current->m_items;
    items.erase(items.begin() + (gridRow - 1));
    m_sortCycle.Forget();
    return true;
}

bool WatchWindowModel::SetAlertAtRow(int gridRow, const PriceAlert& alert)
{
    CWatchItem* item = ItemAtRow(gridRow);
    if (item == nullptr)
        return false;
    item->m_alert.above = alert.above;
    item->m_alert.below = alert.below;
    item->m_alert.lastSeen.reset(); // the next update compares with the price shown now
    return true;
}

bool WatchWindowModel::HasSymbols() const
{
    for (const auto& list : m_store.m_lists)
        for (const auto& item : list->m_items)
            if (!item->m_symbol.empty())
                return true;
    return false;
}

std::string WatchWindowModel::NameRefusal(const std::string& name, const CWatchList* renamed) const
{
    return ListNameRefusal(m_store.m_lists, name, renamed);
}

bool WatchWindowModel::ClickColumn(int column, int server)
{
    return m_sortCycle.Click(m_store.m_current, column, server);
}

std::string WatchWindowModel::AsOfText(const std::string& symbol) const
{
    std::string text = LoadResourceString(kAsOfStringId);
    const CQuoteRow quote(symbol, m_quoteFile);
    if (quote.m_quoteTime == 0)
        return text; // the file could not be opened: there is no time to show
    const std::time_t time = static_cast<std::time_t>(quote.m_quoteTime);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    char buffer[32];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%m/%d/%y %H:%M", &local);
    return text.append(buffer, length);
}

void WatchWindowModel::RememberShown(const std::string& name)
{
    m_profile.WriteString(kProfileSection, kProfileKey, name);
}

} // namespace crv
