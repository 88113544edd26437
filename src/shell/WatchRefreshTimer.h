#pragma once

#include "watch/WatchRefreshSchedule.h"

#include <QObject>
#include <QTimer>

class CWatchDlg;
struct CChartSettings;

namespace crv {

class DownloadController;

// Runs Update Watch Lists by itself every m_watchRefreshMinutes of the settings (0 is
// off), as the schedule decides: never beside another download, never while a symbol is
// being typed. A timed refresh shows no progress dialog and no message box; a failure is
// said once on the status bar, and the next tick tries again.
class WatchRefreshTimer : public QObject {
    Q_OBJECT

public:
    static constexpr int kTickMilliseconds = 1000;

    WatchRefreshTimer(DownloadController& downloads, CWatchDlg& watch, const CChartSettings& settings,
                      const RefreshClock& clock, QObject* parent = nullptr);

    // One tick: takes the interval of the settings and starts the refresh when it is due.
    RefreshDecision Poll();

    const WatchRefreshSchedule& Schedule() const { return m_schedule; }

private:
    void OnWatchDownloadEnded(bool timed, bool failed, const QString& why);

    DownloadController& m_downloads;
    CWatchDlg& m_watch;
    const CChartSettings& m_settings;
    WatchRefreshSchedule m_schedule;
    QTimer m_timer;
};

} // namespace crv
