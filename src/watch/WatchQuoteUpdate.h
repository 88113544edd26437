#pragma once

#include "watch/PriceAlert.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CWatchList;

namespace crv {

// An alert level that a quote update crossed, and where.
struct FiredAlert {
    std::string listName;
    std::string symbol;
    AlertCrossing crossing;
};

// Gives every item of every list the values of its row in the quote file's bytes (an
// item without a row gets every quote value emptied), then checks each item's alert
// against its new last price, the last price it had before counting as the price before
// (see CheckAlert). Returns the alerts that fired, in list and item order; they are spent.
std::vector<FiredAlert> TakeQuotes(const std::vector<std::unique_ptr<CWatchList>>& lists,
                                   std::string_view quoteFileBytes);

} // namespace crv
