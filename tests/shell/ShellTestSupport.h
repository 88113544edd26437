#pragma once

#include "settings/MemoryProfile.h"
#include "shell/CorvaneApp.h"
#include "shell/DocumentManager.h"
#include "shell/MainFrame.h"
#include "shell/PaneFactory.h"
#include "support/TempDir.h"
#include "views/PaneTestSupport.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

// The text of a .stk file with `count` weekdays ending on 7 March 2005, newest first.
inline std::string MakeStkText(int count, bool withVolume = true, double start = 40.0)
{
    using namespace std::chrono;
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::string text = withVolume ? "Date,Open,High,Low,Close,Volume,Adj. Close*\n" : "Date,Open,High,Low,Close\n";
    sys_days date = 2005y / March / 7d;
    for (int i = 0; i < count; ++i) {
        while (weekday(date) == Saturday || weekday(date) == Sunday)
            date -= days{1};
        const year_month_day ymd(date);
        const double close = start + 10.0 * static_cast<double>((count - i) % 37) / 37.0 + 0.05 * (count - i);
        char line[160];
        const int year = static_cast<int>(ymd.year()) % 100;
        if (withVolume)
            std::snprintf(line, sizeof line, "%u-%s-%02d,%.2f,%.2f,%.2f,%.2f,%d,%.2f\n",
                          static_cast<unsigned>(ymd.day()), kMonths[static_cast<unsigned>(ymd.month()) - 1], year,
                          close - 0.3, close + 0.8, close - 0.9, close, 100000 + 37 * i, close);
        else
            std::snprintf(line, sizeof line, "%u-%s-%02d,%.2f,%.2f,%.2f,%.2f\n", static_cast<unsigned>(ymd.day()),
                          kMonths[static_cast<unsigned>(ymd.month()) - 1], year, close - 0.3, close + 0.8, close - 0.9,
                          close);
        text += line;
        date -= days{1};
    }
    return text;
}

// Runs posted events (deferred deletes included) until nothing is left to do.
inline void ProcessEvents()
{
    // Handling one event can post another, hence several rounds. Deferred deletes are sent
    // explicitly because processEvents alone leaves them waiting when no event loop is running.
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// One run of the program on a profile held in memory, answering message boxes from a script.
struct ShellSession {
    explicit ShellSession(crv::MemoryProfile& profile) : app(profile, prompt, crv::CreateChartPane) {}

    bool Start(const QStringList& arguments = {})
    {
        return app.InitInstance(arguments, [] { return true; });
    }

    // The open charts of the started program.
    crv::DocumentManager& Docs() { return app.MainFrame()->Documents(); }

    RecordingPrompt prompt;
    CCorvaneApp app;
};
