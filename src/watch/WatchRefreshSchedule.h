#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace crv {

// Where the refresh of the watch lists reads the time; tests turn the hands themselves.
class RefreshClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~RefreshClock() = default;
    virtual TimePoint Now() const = 0;
};

class SteadyRefreshClock : public RefreshClock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
};

// What the program is doing when a tick comes.
struct RefreshConditions {
    bool downloadRunning = false; // any download: a chart batch or a watch-list download
    bool editorHoldsText = false; // the user is typing a symbol into the grid
    bool hasSymbols = true;       // some watch list holds a symbol
};

enum class RefreshDecision {
    Run,             // start the watch-list download now
    Off,             // no interval set
    NotDue,          // the interval has not passed yet
    DownloadRunning, // waits for the download to end, then runs at the next tick
    Editing,         // waits until the editor holds no text
    NoSymbols,       // nothing to fetch; due again one interval later
};

// When the watch lists update themselves: every N minutes (1 to 60; 0 is off), never
// while a download runs or while the user types a symbol, and what the status bar says
// about a refresh that failed. Holds no timer: the caller ticks it often (every second
// or so) and starts the download when told to. Not thread-safe; one thread uses it.
class WatchRefreshSchedule {
public:
    static constexpr int kMaxMinutes = 60;

    explicit WatchRefreshSchedule(const RefreshClock& clock) : m_clock(clock) {}

    // A changed interval starts counting from now; the same interval changes nothing.
    // Values outside 0 to 60 are taken as the nearest of them.
    void SetInterval(int minutes);
    int IntervalMinutes() const { return m_minutes; }

    // Whether to start the refresh now. Run counts the refresh as under way until Finished.
    RefreshDecision Tick(const RefreshConditions& conditions);

    // The user updated the lists himself: the next timed refresh is one interval away.
    void ManualRefreshStarted();

    // A timed refresh ended. Returns the status line to show: the first failure of a run
    // of failures says so (later ones stay quiet, the line still standing), and the first
    // success after it says that the lists are up to date again.
    std::optional<std::string> Finished(bool failed, const std::string& why);

    bool Running() const { return m_running; }
    std::optional<RefreshClock::TimePoint> Due() const { return m_due; }

private:
    std::chrono::minutes Interval() const { return std::chrono::minutes(m_minutes); }

    const RefreshClock& m_clock;
    int m_minutes = 0;
    std::optional<RefreshClock::TimePoint> m_due;
    bool m_running = false;
    bool m_failureShown = false;
};

} // namespace crv
