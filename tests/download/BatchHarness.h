#pragma once

#include "QuoteServerProcess.h"
#include "download/DownloadBatch.h"
#include "download/DownloadHost.h"
#include "download/MessageQueue.h"
#include "platform/Prompt.h"
#include "platform/Text.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// The windows around the batch, as a log of what they were asked to do.
class RecordingHost : public crv::DownloadHost {
public:
    // Dialogs, charts and quote arrivals share one list, so a test can check their order relative
    // to each other.
    std::vector<std::string> events;
    std::vector<std::string> statusLines;
    // Lookups upper-case only the symbol they are given, so a test that fills this set itself must
    // insert upper-case names.
    std::set<std::string> openCharts; // upper-cased symbols

    void CreateProgressDialog() override { events.push_back("progress open"); }
    void SetProgressSymbol(const std::string& symbol) override { events.push_back("progress " + symbol); }
    void DestroyProgressDialog() override { events.push_back("progress close"); }
    void CreateWatchProgressDialog() override { events.push_back("watch progress open"); }
    void DestroyWatchProgressDialog() override { events.push_back("watch progress close"); }
    bool ReloadOpenChart(const std::string& symbol) override
    {
        const bool found = openCharts.count(crv::UpperCase(symbol)) != 0;
        if (found)
            events.push_back("reload " + symbol);
        return found;
    }
    void ActivateOpenChart(const std::string& symbol) override { events.push_back("activate " + symbol); }
    void OpenChart(const std::string& path) override
    {
        const std::string name = path.substr(path.find_last_of('/') + 1);
        events.push_back("open " + name);
        openCharts.insert(crv::UpperCase(name.substr(0, name.size() - 4)));
    }
    void ShowStatus(const std::string& text) override { statusLines.push_back(text); }
    void QuotesArrived() override { events.push_back("quotes arrived"); }

    // The events that start with the prefix, in order.
    std::vector<std::string> Only(const std::string& prefix) const
    {
        // The prefix must stand at the very start: "progress" does not match "watch progress
        // open".
        std::vector<std::string> matching;
        for (const std::string& event : events)
            if (event.rfind(prefix, 0) == 0)
                matching.push_back(event);
        return matching;
    }
};

// A folder, a simulator, the windows, the message queue and the batch, with the day
// fixed at 4 April 2005 (a Monday) on both sides.
struct BatchHarness {
    // Members are built in this order. The constructor body needs the server's address and the
    // folder's path for the settings, so both exist before the batch is made.
    TempDir folder;
    QuoteServerProcess server;
    RecordingHost host;
    RecordingPrompt prompt;
    crv::MessageQueue queue;
    std::unique_ptr<crv::DownloadBatch> batch;

    // serverArguments go to the simulator after the day. A test of a silent server can pass a
    // short receiveTimeoutMs instead of waiting ten seconds.
    explicit BatchHarness(std::vector<std::string> serverArguments = {}, long receiveTimeoutMs = 10000)
        : server(WithDay(std::move(serverArguments)))
    {
        crv::DownloadSettings settings;
        settings.service = crv::QuoteService(server.BaseUrl());
        settings.folder = folder.Path().string();
        settings.http.receiveTimeoutMs = receiveTimeoutMs;
        // Must name the same day as the "--today" argument in WithDay, or the batch and the server
        // would disagree about the current date.
        settings.today = [] { return crv::RequestDate{2005, 4, 4}; };
        batch = std::make_unique<crv::DownloadBatch>(settings, host, queue, prompt);
    }

    ~BatchHarness()
    {
        // The queue is closed first, and the batch is then destroyed while the queue, the host and
        // the prompt it was given still exist.
        queue.Close();
        batch.reset();
    }

    // Handles messages until no dialog is open, every worker has ended and no message
    // is left.
    bool RunUntilIdle(std::chrono::seconds limit = std::chrono::seconds(30))
    {
        const auto dispatch = [this](const crv::WindowMessage& m) { batch->Dispatch(m); };
        // A steady clock keeps the limit right when the system time changes. It is checked between
        // messages, so one slow handler can overrun it.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            queue.DispatchOne(dispatch, std::chrono::milliseconds(20));
            if (!batch->ProgressDialogOpen() && !batch->WatchProgressDialogOpen() && batch->RunningWorkers() == 0) {
                // Workers can leave messages behind when they end, so the queue is emptied before
                // the batch counts as idle.
                while (queue.DispatchOne(dispatch, std::chrono::milliseconds(50))) {
                }
                return true;
            }
        }
        // The limit passed with work still open; the caller should check the result before looking
        // at the logs.
        return false;
    }

    std::string File(const std::string& name) const { return ReadFileBytes(folder.File(name)); }

    // The history requests the server saw, by symbol as sent.
    std::vector<std::string> HistorySymbols() const
    {
        // 13 is the length of "/table.csv?s=". For "/table.csv?s=MSFT&a=0" the ampersand is at 17,
        // which leaves four characters, "MSFT"; without an ampersand the rest of the request is
        // taken.
        std::vector<std::string> symbols;
        for (const std::string& request : server.Requests())
            if (request.rfind("/table.csv?s=", 0) == 0)
                symbols.push_back(request.substr(13, request.find('&') - 13));
        return symbols;
    }

private:
    // Static because it runs in the initializer list, before the server member exists.
    static std::vector<std::string> WithDay(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), {"--today", "2005-04-04"});
        return arguments;
    }
};
