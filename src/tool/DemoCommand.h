#pragma once

#include "download/QuoteService.h"

#include <cstdio>
#include <string>
#include <vector>

namespace crv {

class Profile;

// The charts and the watch list that crvtool demo puts into a new data folder.
struct DemoContent {
    // Charted symbols; the last is the default compare symbol, so that Compare to works.
    std::vector<std::string> charts{"IBM", "MSFT", "^SPX"};
    std::string listName = "Technology";
    std::vector<std::string> listSymbols{"IBM", "MSFT", "AAPL", "ORCL", "INTC"};
};

// crvtool demo: fills a data folder for a first look at Corvane, through the same
// downloads as the program: the history of each chart symbol as New Chart fetches it,
// and, unless the folder's list.wch already holds a list, a watch list with the day's
// quotes saved as the watch window saves it. The list becomes the one shown
// ("Init"/"watch") only when the profile names none yet. Reports each step on err;
// returns 0 when everything was fetched and written, 1 otherwise.
int RunDemo(const std::string& folder, const QuoteService& service, Profile& profile, std::FILE* err,
            const DemoContent& content = {});

} // namespace crv
