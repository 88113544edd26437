#pragma once

#include "download/DownloadBatch.h"
#include "download/DownloadHost.h"
#include "download/ProgressDlg.h"
#include "platform/Prompt.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

namespace crv {
class Profile;
class SecretStore;
} // namespace crv
class QMainWindow;

namespace crv {

// The downloads inside the program's windows: carries the New Chart and Update All
// commands of the main window, shows the progress dialogs, opens and refreshes the
// charts, and delivers the workers' messages on the user-interface thread (posted
// with a queued call, sent with a call the worker waits for). Message boxes of the
// workers are shown on the user-interface thread too.
class CommandRegistry;
class DocumentManager;

class DownloadController : public QObject, public MessageTarget, public DownloadHost {
    Q_OBJECT

public:
    // Attaches New Chart and Update All to the commands. The charts opened and refreshed
    // are the manager's; window parents the dialogs and shows the status text.
    // The secrets give the API key of a provider that takes one.
    DownloadController(DocumentManager& documents, CommandRegistry& commands, Prompt& prompt, const Profile& profile,
                       QMainWindow& window, SecretStore* secrets = nullptr);
    ~DownloadController() override;

    DownloadBatch& Batch() { return *m_batch; }
    CProgressDlg* ProgressDlg() const { return m_pProgressDlg; }
    CProgressDlg* WatchProgressDlg() const { return m_pWatchProgressDlg; }

    // New Chart: the Quick Chart dialog, then the batch of the symbols typed.
    void OnNewChart();
    void OnUpdateAll();
    // The base URLs are read from the profile before every batch, so a change of the
    // settings applies to the next one.
    void RefreshSettings();

    // The chart of a symbol asked for from the watch list: brought up when open, opened
    // from its .stk when the folder has one, else fetched and opened as New Chart does.
    void OpenOrFetchChart(const std::string& symbol);
    // Whether a chart batch or a watch-list download is under way.
    bool AnyDownloadRunning() const;

    void Post(WindowMessage message) override;
    void Send(WindowMessage message) override;

    void CreateProgressDialog() override;
    void SetProgressSymbol(const std::string& symbol) override;
    void DestroyProgressDialog() override;
    void CreateWatchProgressDialog() override;
    void DestroyWatchProgressDialog() override;
    bool ReloadOpenChart(const std::string& symbol) override;
    void ActivateOpenChart(const std::string& symbol) override;
    void OpenChart(const std::string& path) override;
    void ShowStatus(const std::string& text) override;
    void QuotesArrived() override;
    void WatchDownloadEnded(bool timed, int outcome, const std::string& status) override;

signals:
    // The watch-list quotes are in "quotes.csv" (or the download failed): time to show them.
    void quotesArrived();
    // Before quotesArrived: whether the download was the clock's and failed, and why.
    void watchDownloadEnded(bool timed, bool failed, const QString& why);
    // The user asked for Update Watch Lists.
    void watchDownloadAsked();

private:
    class UiThreadPrompt;

    // Runs the work on the user-interface thread and waits for it; gives up waiting
    // once the controller is closing (the work is then dropped).
    void RunOnUiThread(std::function<void()> work);
    CProgressDlg* MakeProgressDialog(int kind);

    DocumentManager& m_documents;
    const Profile& m_profile;
    SecretStore* m_secrets = nullptr;
    QMainWindow& m_window;
    std::atomic<bool> m_closing{false};
    std::unique_ptr<UiThreadPrompt> m_prompt;
    QPointer<CProgressDlg> m_pProgressDlg;
    QPointer<CProgressDlg> m_pWatchProgressDlg;
    std::unique_ptr<DownloadBatch> m_batch;
};

} // namespace crv
