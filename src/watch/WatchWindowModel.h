#pragma once

#include "watch/QuoteRow.h"
#include "watch/WatchListStore.h"
#include "watch/WatchQuoteUpdate.h"
#include "watch/WatchSortCycle.h"

#include <optional>
#include <string>
#include <vector>

namespace crv {
class Profile;

class Prompt;

// What the watch window does to its lists, without the window: the chooser lines, the
// list commands, the commit of a typed symbol, the symbols of a download and the
// taking of new quotes. The window shows the result; every rule lives here.
class WatchWindowModel {
public:
    // quoteFile is the quote file of the watch lists ("quotes.csv" in the program).
    explicit WatchWindowModel(Profile& profile, std::string quoteFile = kWatchQuoteFile);

    WatchListStore& Store() { return m_store; }
    const WatchListStore& Store() const { return m_store; }
    CWatchList* Current() const { return m_store.m_current; }
    const std::vector<std::string>& ComboEntries() const { return m_store.m_comboEntries; }

    void LoadLists(const std::string& path) { m_store.LoadLists(path, m_profile); }
    WatchListStore::SaveResult SaveLists(const std::string& path, Prompt& prompt)
    {
        return m_store.SaveLists(path, m_profile, prompt);
    }

    // The list whose chooser entry is at the line, or none (line 0 is "New").
    CWatchList* ListAtComboLine(int line) const;
    // The name of the list at the chosen line; nothing for no line (-1), "New" or no list.
    std::optional<std::string> SelectedListName(int line) const;

    enum class Selection {
        NewListAsked, // line 0: the caller runs NewList
        NoSuchList,   // nothing changes
        Shown,        // the list is current and remembered as the one to show
    };
    Selection SelectComboLine(int line);

    // Appends a list with the name (empty allowed), gives it the next chooser entry,
    // makes it current and remembers it as the one to show.
    CWatchList& AddList(const std::string& name);
    // Deletes the list at the line with its items and its entry and renumbers the other
    // entries; the list shown goes if it was that one. False when the line is no list.
    bool DeleteListAtComboLine(int line);
    // Renames the list at the line and its entry and remembers the name as the one to
    // show; the list shown stays. False when the line is no list.
    bool RenameListAtComboLine(int line, const std::string& name);

    // Commits the editor's text typed on a grid data row (1 to 99). Without a current
    // list an unnamed one without chooser entry is made first, if there is text. A new
    // symbol goes to the end of the list whatever row it was typed on; an emptied row
    // deletes its item; a new or changed symbol takes the last price and change from the
    // quote file. Returns whether the list changed, so that the grid has to be refilled
    // to show it as it is.
    bool CommitSymbol(int gridRow, const std::string& text);

    // Appends every symbol of every list that symbols does not hold yet, in list and
    // item order; the comparison is exact.
    void CollectSymbols(std::vector<std::string>& symbols) const;

    // Gives every item of every list the values of its row in the quote file; an item
    // without a row gets all its quote values emptied. Checks every alert against the
    // new prices and returns those that fired (now spent).
    std::vector<FiredAlert> UpdateQuotes();

    // The item shown on a grid data row of the current list; null for none.
    CWatchItem* ItemAtRow(int gridRow) const;
    // Deletes the item of a grid data row; false when the row holds none.
    bool DeleteItemAtRow(int gridRow);
    // Gives the item of a grid data row its alert levels (armed); false when the row holds none.
    bool SetAlertAtRow(int gridRow, const PriceAlert& alert);
    // Whether any list holds a symbol to fetch.
    bool HasSymbols() const;

    // Why a list may not take the name (another list has it, letter case aside); "" when
    // it may. The list being renamed, if any, does not count.
    std::string NameRefusal(const std::string& name, const CWatchList* renamed = nullptr) const;

    // A click on a column title of the current list: ascending, descending, list order.
    bool ClickColumn(int column, int server);
    std::optional<WatchSortCycle::Indicator> SortShown() const { return m_sortCycle.Shown(); }
    // The columns changed (another server): the next click starts a new cycle.
    void ForgetSort() { m_sortCycle.Forget(); }

    // "As of: " and the quote file's time as local "%m/%d/%y %H:%M"; only "As of: "
    // when the quote file cannot be opened.
    std::string AsOfText(const std::string& symbol) const;

    const std::string& QuoteFile() const { return m_quoteFile; }

private:
    void RememberShown(const std::string& name);

    Profile& m_profile;
    std::string m_quoteFile;
    WatchListStore m_store;
    WatchSortCycle m_sortCycle;
};

} // namespace crv
