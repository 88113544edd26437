#include "tool/DemoCommand.h"

#include "platform/ReadWholeFile.h"
#include "settings/MemoryProfile.h"
#include "tool/ConsolePrompt.h"
#include "tool/FetchCommand.h"
#include "watch/QuoteRow.h"
#include "watch/WatchListFile.h"
#include "watch/WatchListStore.h"
#include "watch/WatchWindowModel.h"

#include <filesystem>

namespace crv {

namespace {

constexpr char kInitSection[] = "Init";
constexpr char kWatchKey[] = "watch";

std::string InFolder(const std::string& folder, const std::string& name)
{
    return (std::filesystem::path(folder) / name).string();
}

bool HoldsAList(const std::string& path)
{
    std::string bytes;
    return ReadWholeFile(path, bytes) && !ReadWatchListFile(bytes).lists.empty();
}

// The list as the watch window makes it when the user types the symbols into an empty
// grid, with the quotes of the watch-list download, saved to list.wch.
bool WriteDemoList(const std::string& folder, const QuoteService& service, const DemoContent& content, std::FILE* err)
{
    // The list's own profile writes stay here; the user's profile is changed by the caller.
    MemoryProfile scratch;
    WatchWindowModel model(scratch, InFolder(folder, kWatchQuoteFile));
    model.AddList(content.listName);
    int row = 1;
    for (const std::string& symbol : content.listSymbols)
        model.CommitSymbol(row++, symbol);

    std::vector<std::string> symbols;
    model.CollectSymbols(symbols);
    const bool quotes = RunWatchQuotes(symbols, service, folder);
    model.UpdateQuotes();

    ConsolePrompt prompt(err);
    const auto saved = model.SaveLists(InFolder(folder, kWatchListFileName), prompt);
    if (saved.outcome != WatchListStore::SaveOutcome::Written) {
        std::fprintf(err, "crvtool: %s not written\n", kWatchListFileName);
        return false;
    }
    std::fprintf(err, "%s: list \"%s\" with %zu symbols%s\n", kWatchListFileName, content.listName.c_str(),
                 content.listSymbols.size(), quotes ? "" : ", without quotes");
    return quotes;
}

} // namespace

int RunDemo(const std::string& folder, const QuoteService& service, Profile& profile, std::FILE* err,
            const DemoContent& content)
{
    bool ok = RunFetch(content.charts, service, folder) == 0;

    const std::string listPath = InFolder(folder, kWatchListFileName);
    if (HoldsAList(listPath)) {
        std::fprintf(err, "%s: kept, it already holds watch lists\n", kWatchListFileName);
    } else {
        ok = WriteDemoList(folder, service, content, err) && ok;
        if (profile.GetString(kInitSection, kWatchKey).empty())
            profile.WriteString(kInitSection, kWatchKey, content.listName);
    }
    return ok ? 0 : 1;
}

} // namespace crv
