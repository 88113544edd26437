#include "watch/WatchRefreshSchedule.h"

#include <algorithm>

namespace crv {

void WatchRefreshSchedule::SetInterval(int minutes)
{
    minutes = std::clamp(minutes, 0, kMaxMinutes);
    if (minutes == m_minutes)
        return;
    m_minutes = minutes;
    if (m_minutes == 0)
        m_due.reset();
    else
        m_due = m_clock.Now() + Interval();
}

RefreshDecision WatchRefreshSchedule::Tick(const RefreshConditions& conditions)
{
    if (m_minutes == 0 || !m_due)
        return RefreshDecision::Off;
    const RefreshClock::TimePoint now = m_clock.Now();
    if (now < *m_due)
        return RefreshDecision::NotDue;
    // Still due afterwards: the refresh runs at the first tick that finds the way clear.
    if (m_running || conditions.downloadRunning)
        return RefreshDecision::DownloadRunning;
    if (conditions.editorHoldsText)
        return RefreshDecision::Editing;
    m_due = now + Interval();
    if (!conditions.hasSymbols)
        return RefreshDecision::NoSymbols;
    m_running = true;
    return RefreshDecision::Run;
}

void WatchRefreshSchedule::ManualRefreshStarted()
{
    if (m_minutes != 0)
        m_due = m_clock.Now() + Interval();
}

std::optional<std::string> WatchRefreshSchedule::Finished(bool failed, const std::string& why)
{
    m_running = false;
    if (failed) {
        if (m_failureShown)
            return std::nullopt;
        m_failureShown = true;
        std::string text = "The watch lists could not be updated";
        if (!why.empty())
            text += ": " + why;
        text += ". Trying again every " + std::to_string(m_minutes) + (m_minutes == 1 ? " minute." : " minutes.");
        return text;
    }
    if (!m_failureShown)
        return std::nullopt;
    m_failureShown = false;
    return std::string("The watch lists are up to date again.");
}

} // namespace crv
