#include "shell/WatchRefreshTimer.h"

#include "settings/ChartSettings.h"
#include "shell/DownloadController.h"
#include "shell/WatchDownloadCommand.h"
#include "watch/WatchDlg.h"

namespace crv {

WatchRefreshTimer::WatchRefreshTimer(DownloadController& downloads, CWatchDlg& watch, const CChartSettings& settings,
                                     const RefreshClock& clock, QObject* parent)
    : QObject(parent), m_downloads(downloads), m_watch(watch), m_settings(settings), m_schedule(clock)
{
    m_schedule.SetInterval(m_settings.m_watchRefreshMinutes);
    connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
    connect(&m_downloads, &DownloadController::watchDownloadEnded, this, &WatchRefreshTimer::OnWatchDownloadEnded);
    connect(&m_downloads, &DownloadController::watchDownloadAsked, this, [this] { m_schedule.ManualRefreshStarted(); });
    m_timer.start(kTickMilliseconds);
}

RefreshDecision WatchRefreshTimer::Poll()
{
    // Read at every tick: a change in Preferences applies without being told.
    m_schedule.SetInterval(m_settings.m_watchRefreshMinutes);
    RefreshConditions conditions;
    conditions.downloadRunning = m_downloads.AnyDownloadRunning();
    conditions.editorHoldsText = m_watch.EditorHoldsText();
    conditions.hasSymbols = m_watch.HasSymbols();
    const RefreshDecision decision = m_schedule.Tick(conditions);
    if (decision == RefreshDecision::Run)
        StartWatchListDownload(m_downloads, m_watch, m_settings, WatchDownloadKind::Timed);
    return decision;
}

void WatchRefreshTimer::OnWatchDownloadEnded(bool timed, bool failed, const QString& why)
{
    if (!timed)
        return;
    if (const std::optional<std::string> status = m_schedule.Finished(failed, why.toStdString()))
        m_downloads.ShowStatus(*status);
}

} // namespace crv
