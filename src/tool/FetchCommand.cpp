#include "tool/FetchCommand.h"

#include "download/DownloadBatch.h"
#include "download/DownloadHost.h"
#include "download/HistoryDownload.h"
#include "download/MessageQueue.h"
#include "download/QuoteDownload.h"
#include "platform/Prompt.h"
#include "settings/ChartSettings.h"
#include "settings/DataProvider.h"
#include "settings/KeychainSecretStore.h"
#include "settings/QSettingsProfile.h"
#include "settings/QuoteServiceAddresses.h"
#include "settings/ServiceFallbackProfile.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace crv {

namespace {

// Message boxes become lines on standard error; workers may write at the same time.
class LockedConsolePrompt : public Prompt {
public:
    PromptAnswer ShowMessage(const std::string& text, PromptButtons, PromptIcon) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::fprintf(stderr, "crvtool: %s\n", text.c_str());
        return PromptAnswer::Ok;
    }
    bool AskText(const std::string&, const std::string&, std::string&, int) override { return false; }

private:
    std::mutex m_mutex;
};

// No windows: no dialog and no open chart; each symbol's outcome is reported.
class ConsoleHost : public DownloadHost {
public:
    // Filled by HistoryFinished. A symbol with no entry after the run had no outcome reported
    // under its name, which RunBatch counts as a failure.
    std::map<std::string, bool> done; // symbol -> saved
    bool failed = false;

    void CreateProgressDialog() override {}
    void SetProgressSymbol(const std::string&) override {}
    void DestroyProgressDialog() override {}
    void CreateWatchProgressDialog() override {}
    void DestroyWatchProgressDialog() override {}
    bool ReloadOpenChart(const std::string&) override { return false; }
    void ActivateOpenChart(const std::string&) override {}
    void OpenChart(const std::string&) override {}
    // A good download is silent: a status line reports what went wrong.
    void ShowStatus(const std::string& text) override
    {
        std::fprintf(stderr, "crvtool: %s\n", text.c_str());
        statusShown = true;
    }
    bool statusShown = false;
    void QuotesArrived() override { quotesArrived = true; }
    bool quotesArrived = false;
    void WatchDownloadEnded(bool, int outcome, const std::string& status) override
    {
        watchOutcome = outcome;
        watchStatus = status;
    }
    int watchOutcome = -1;
    std::string watchStatus;

    // After a lost connection the symbol is not named; the status line says what
    // happened and the symbol is reported with the others that were not fetched.
    void HistoryFinished(const std::string& symbol, int outcome, const std::string&) override
    {
        if (symbol.empty())
            return;
        const bool saved = outcome == static_cast<int>(HistoryOutcome::Cached);
        std::fprintf(stderr, "%s: %s\n", symbol.c_str(), saved ? "saved" : "failed");
        failed = failed || !saved;
        done[symbol] = saved;
    }
};

void DispatchUntilIdle(DownloadBatch& batch, MessageQueue& queue)
{
    const auto dispatch = [&batch](const crv::WindowMessage& message) { batch.Dispatch(message); };
    while (batch.ProgressDialogOpen() || batch.WatchProgressDialogOpen() || batch.RunningWorkers() > 0 ||
           batch.WatchDownloadsRunning() > 0)
        queue.DispatchOne(dispatch, std::chrono::milliseconds(50));
    while (queue.DispatchOne(dispatch, std::chrono::milliseconds(0))) {
    }
}

DownloadSettings SettingsFor(const QuoteService& service, const std::string& folder)
{
    DownloadSettings settings;
    settings.service = service;
    settings.folder = folder;
    return settings;
}

// A batch without windows, with what it reports to; the batch goes first when it ends.
struct ConsoleBatch {
    ConsoleBatch(const QuoteService& service, const std::string& folder)
        : settings(SettingsFor(service, folder)), batch(settings, host, queue, prompt)
    {
    }

    // Handles the batch's messages until its last worker has ended.
    void RunToEnd()
    {
        // The queue is closed only after the last messages have been handled.
        DispatchUntilIdle(batch, queue);
        queue.Close();
    }

    ConsoleHost host;
    LockedConsolePrompt prompt;
    MessageQueue queue;
    DownloadSettings settings;
    DownloadBatch batch;
};

int RunBatch(const QuoteService& service, const std::string& folder, const std::vector<std::string>* symbols)
{
    ConsoleBatch console(service, folder);
    if (symbols != nullptr) {
        std::string text;
        for (const std::string& symbol : *symbols)
            text += symbol + " ";
        console.batch.NewChart(text);
    } else {
        console.batch.UpdateAll();
    }
    std::vector<std::string> queued;
    for (const CSymbolEntry& entry : console.batch.DownloadQueue())
        queued.push_back(entry.m_symbol);
    if (queued.empty())
        std::fprintf(stderr, "crvtool: nothing to fetch\n");

    console.RunToEnd();

    // A lost connection ends the batch: the symbols after it were never asked for.
    for (const std::string& symbol : queued) {
        if (console.host.done.count(symbol) == 0) {
            std::fprintf(stderr, "%s: not fetched\n", symbol.c_str());
            console.host.failed = true;
        }
    }
    return console.host.failed ? 1 : 0;
}

} // namespace

std::optional<QuoteService> ServiceFromArguments(std::vector<std::string>& arguments, std::string* problem)
{
    std::string unused;
    std::string& why = problem != nullptr ? *problem : unused;
    std::optional<std::string> url, provider, key, years;
    const std::pair<const char*, std::optional<std::string>*> options[] = {
        {"--service", &url}, {"--provider", &provider}, {"--api-key", &key}, {"--years", &years}};
    std::size_t at = 0;
    while (at < arguments.size() && arguments[at].rfind("--", 0) == 0) {
        const auto option = std::find_if(std::begin(options), std::end(options),
                                         [&](const auto& o) { return arguments[at] == o.first; });
        if (option == std::end(options)) {
            why = "unknown option " + arguments[at];
            return std::nullopt;
        }
        if (at + 1 >= arguments.size()) {
            why = std::string(option->first) + " takes a value";
            return std::nullopt;
        }
        *option->second = arguments[at + 1];
        at += 2;
    }
    arguments.erase(arguments.begin(), arguments.begin() + static_cast<std::ptrdiff_t>(at));
    for (const std::string& argument : arguments) {
        if (argument.rfind("--", 0) == 0) {
            why = "options come before the symbols: " + argument;
            return std::nullopt;
        }
    }
    if (url) {
        const std::string check = CheckServiceUrl(*url);
        if (!check.empty()) {
            why = "--service \"" + *url + "\": " + check;
            return std::nullopt;
        }
    }
    std::optional<DataProvider> kind;
    if (provider && !(kind = ProviderFromName(*provider))) {
        why = "--provider must be classic, stooq, alphavantage or yahoo, not \"" + *provider + "\"";
        return std::nullopt;
    }
    std::optional<int> yearCount;
    if (years) {
        char* end = nullptr;
        const long value = std::strtol(years->c_str(), &end, 10);
        if (*years == "all")
            yearCount = kAllHistory;
        else if (!years->empty() && *end == '\0' && std::isdigit(static_cast<unsigned char>(years->front())) &&
                 value >= 1 && value <= 200)
            yearCount = static_cast<int>(value);
        else {
            why = "--years takes a number of years from 1 to 200, or all; not \"" + *years + "\"";
            return std::nullopt;
        }
    }

    QSettingsProfile stored;
    std::string environmentProblem;
    ServiceFallbackProfile profile(stored,
                                   QuoteServiceFromEnvironment(std::getenv(kQuoteServiceVariable), environmentProblem));
    if (!environmentProblem.empty())
        std::fprintf(stderr, "crvtool: %s\n", environmentProblem.c_str());
    // The settings give what the options leave open; a key is looked up only when needed.
    CChartSettings settings;
    settings.LoadSettings(profile);
    settings = settings.Clamped();
    const DataProvider chosen = kind.value_or(ProviderFromSetting(settings.m_provider));
    QuoteService service =
        chosen == DataProvider::Classic && url ? QuoteService(*url) : QuoteService::FromProfile(profile);
    service.SetHistoryYears(yearCount.value_or(settings.m_historyYears));
    if (chosen != DataProvider::Classic) {
        std::string base = url.value_or("");
        if (base.empty())
            base = chosen == DataProvider::Stooq          ? settings.m_stooqBase
                   : chosen == DataProvider::AlphaVantage ? settings.m_alphaVantageBase
                                                          : settings.m_yahooBase;
        std::string apiKey = key.value_or("");
        if (!key && ProviderTakesKey(chosen)) {
            KeychainSecretStore secrets(stored);
            apiKey = secrets.Read(ApiKeyName(ProviderName(chosen))).value_or("");
        }
        service.SetProvider({chosen, base, apiKey, service.HistoryYears()});
    } else if (!url && kind) {
        service.SetProvider({DataProvider::Classic, {}, {}, service.HistoryYears()});
    }
    return service;
}

int RunFetch(const std::vector<std::string>& symbols, const QuoteService& service, const std::string& folder)
{
    return RunBatch(service, folder, &symbols);
}

int RunUpdate(const QuoteService& service)
{
    return RunBatch(service, ".", nullptr);
}

WatchQuotesResult FetchWatchQuotes(const std::vector<std::string>& symbols, const crv::QuoteService& service,
                                   const std::string& folder, crv::QuoteServer server)
{
    ConsoleBatch console(service, folder);
    // Timed: no message box and no status line of its own; the caller says what failed.
    console.batch.StartWatchDownload(symbols, server, crv::WatchDownloadKind::Timed);
    console.RunToEnd();
    WatchQuotesResult result;
    result.ok =
        console.host.quotesArrived && console.host.watchOutcome == static_cast<int>(crv::QuotesOutcome::Written);
    result.why = console.host.watchStatus;
    if (!result.ok && result.why.empty())
        result.why = "it sent no quotes";
    return result;
}

bool RunWatchQuotes(const std::vector<std::string>& symbols, const crv::QuoteService& service,
                    const std::string& folder)
{
    ConsoleBatch console(service, folder);
    console.batch.StartWatchDownload(symbols, QuoteServer::Basic);
    console.RunToEnd();
    return console.host.quotesArrived && !console.host.statusShown;
}

} // namespace crv
