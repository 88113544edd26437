#include "tool/QuotesCommand.h"

#include "platform/AtomicFile.h"
#include "platform/ReadWholeFile.h"
#include "settings/QuoteServiceAddresses.h"
#include "tool/FetchCommand.h"
#include "watch/QuoteRow.h"
#include "watch/WatchGridLayout.h"
#include "watch/WatchListFile.h"
#include "watch/WatchListStore.h"
#include "watch/WatchQuoteUpdate.h"

#include <algorithm>
#include <filesystem>

namespace crv {

namespace {

std::string InFolder(const std::string& folder, const std::string& name)
{
    return (std::filesystem::path(folder) / name).string();
}

} // namespace

std::string ParseQuotesArguments(const std::vector<std::string>& arguments, QuotesOptions& options)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option != "--service" && option != "--list" && option != "--server")
            return option.rfind("--", 0) == 0 ? "unknown option " + option : "unexpected argument \"" + option + "\"";
        if (i + 1 >= arguments.size())
            return option + " takes a value";
        const std::string& value = arguments[++i];
        if (option == "--service") {
            const std::string problem = CheckServiceUrl(value);
            if (!problem.empty())
                return "--service \"" + value + "\": " + problem;
            options.service = value;
        } else if (option == "--list") {
            options.list = value;
        } else if (value == "basic") {
            options.server = QuoteServer::Basic;
        } else if (value == "real-time") {
            options.server = QuoteServer::RealTime;
        } else {
            return "--server takes basic or real-time, not \"" + value + "\"";
        }
    }
    return {};
}

int RunQuotes(const QuotesOptions& options, const QuoteService& service, QuoteServer server, const std::string& folder,
              std::FILE* out, std::FILE* err)
{
    const std::string listPath = InFolder(folder, kWatchListFileName);
    std::string bytes;
    if (!ReadWholeFile(listPath, bytes)) {
        std::fprintf(err, "crvtool: %s: cannot be read\n", listPath.c_str());
        return 1;
    }
    WatchListFileContents contents = ReadWatchListFile(bytes);
    if (contents.Damaged())
        std::fprintf(err, "crvtool: %s: damaged at byte %zu (%s); using the %zu complete list(s) before it\n",
                     listPath.c_str(), contents.damageOffset, contents.damage.c_str(), contents.lists.size());

    std::vector<std::unique_ptr<CWatchList>> chosen;
    for (auto& list : contents.lists)
        if (!options.list || list->m_name == *options.list)
            chosen.push_back(std::move(list));
    if (options.list && chosen.empty()) {
        std::fprintf(err, "crvtool quotes: %s holds no list named \"%s\"\n", listPath.c_str(), options.list->c_str());
        return 2;
    }

    std::vector<std::string> symbols;
    for (const auto& list : chosen)
        for (const auto& item : list->m_items)
            if (std::find(symbols.begin(), symbols.end(), item->m_symbol) == symbols.end())
                symbols.push_back(item->m_symbol);
    const WatchQuotesResult download = FetchWatchQuotes(symbols, service, folder, server);
    if (!download.ok) {
        std::fprintf(err, "crvtool quotes: the quote service failed%s%s; nothing was updated\n",
                     download.why.empty() ? "" : ": ", download.why.c_str());
        return 1;
    }

    std::string quotes;
    ReadWholeFile(InFolder(folder, kWatchQuoteFile), quotes);
    const std::vector<FiredAlert> fired = TakeQuotes(chosen, quotes);

    const int layout = static_cast<int>(server);
    for (const auto& list : chosen) {
        for (const auto& item : list->m_items) {
            for (int col = 0; col < WatchGridColumns(layout); ++col) {
                if (col > 0)
                    std::fputc('\t', out);
                std::fputs(WatchCellText(*item, layout, col).c_str(), out);
            }
            std::fputc('\n', out);
        }
    }
    for (const FiredAlert& alert : fired)
        std::fprintf(out, "alert\t%s\t%s\t%s\n", alert.listName.c_str(), alert.symbol.c_str(),
                     DescribeCrossing(alert.symbol, alert.crossing).c_str());
    std::fflush(out);
    if (fired.empty())
        return 0;

    // The spent alerts are kept, with every list of the file as it was read, the other
    // lists and the damaged rest of the file included.
    if (contents.Damaged()) {
        std::fprintf(err, "crvtool quotes: %s is damaged: the fired alerts were not saved as spent\n",
                     listPath.c_str());
        return 1;
    }
    std::vector<std::unique_ptr<CWatchList>> all;
    WatchListFileContents again = ReadWatchListFile(bytes);
    std::size_t next = 0;
    for (auto& list : again.lists) {
        if (next < chosen.size() && (!options.list || list->m_name == *options.list))
            all.push_back(std::move(chosen[next++]));
        else
            all.push_back(std::move(list));
    }
    const std::uint32_t version = contents.lastListVersion.value_or(CWatchList::kDefaultVersion);
    if (const FileError error = WriteFileAtomically(listPath, WriteWatchListFile(all, version))) {
        std::fprintf(err, "crvtool: %s: %s\n", error.path.c_str(), error.message.c_str());
        return 1;
    }
    return 0;
}

} // namespace crv
