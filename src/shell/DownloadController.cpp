#include "shell/DownloadController.h"

#include "download/ProgressDlg.h"
#include "download/QuoteDownload.h"
#include "pricehistory/HistoryFiles.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "shell/CommandRegistry.h"
#include "shell/DocumentManager.h"
#include "shell/NwDoc.h"
#include "shell/QuickChartDlg.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QThread>

#include <chrono>
#include <filesystem>
#include <future>

namespace crv {

// The application's prompt, reached from any thread: a worker waits while the user
// answers on the user-interface thread.
class DownloadController::UiThreadPrompt : public Prompt {
public:
    UiThreadPrompt(DownloadController& owner, Prompt& prompt) : m_owner(owner), m_prompt(prompt) {}

    PromptAnswer ShowMessage(const std::string& text, PromptButtons buttons, PromptIcon icon) override
    {
        auto answer = std::make_shared<PromptAnswer>(PromptAnswer::Cancel);
        Prompt& prompt = m_prompt;
        m_owner.RunOnUiThread(
            [&prompt, text, buttons, icon, answer] { *answer = prompt.ShowMessage(text, buttons, icon); });
        return *answer;
    }

    bool AskText(const std::string& title, const std::string& label, std::string& text, int maxLength) override
    {
        struct Question {
            std::string text;
            bool answered = false;
        };
        auto question = std::make_shared<Question>();
        question->text = text;
        Prompt& prompt = m_prompt;
        m_owner.RunOnUiThread([&prompt, title, label, maxLength, question] {
            question->answered = prompt.AskText(title, label, question->text, maxLength);
        });
        // The caller's text changes only after an accepted answer; when the user declines or the
        // wait is given up, it stays as it was.
        if (question->answered)
            text = question->text;
        return question->answered;
    }

private:
    DownloadController& m_owner;
    Prompt& m_prompt;
};

DownloadController::DownloadController(DocumentManager& documents, CommandRegistry& commands, Prompt& prompt,
                                       const Profile& profile, QMainWindow& window, SecretStore* secrets)
    : m_documents(documents), m_profile(profile), m_secrets(secrets), m_window(window),
      m_prompt(std::make_unique<UiThreadPrompt>(*this, prompt))
{
    m_batch = std::make_unique<DownloadBatch>(DownloadSettings{}, *this, *this, *m_prompt);
    RefreshSettings();
    commands.SetHandler(cmd::NewChart, [this] { OnNewChart(); });
    commands.SetHandler(cmd::UpdateAll, [this] { OnUpdateAll(); });
}

DownloadController::~DownloadController()
{
    // Workers waiting for the user-interface thread stop waiting; the batch then
    // waits for them to end.
    m_closing = true;
    m_batch.reset();
    delete m_pProgressDlg;
    delete m_pWatchProgressDlg;
}

void DownloadController::RefreshSettings()
{
    DownloadSettings settings = m_batch->Settings();
    settings.service = QuoteService::FromProfile(m_profile, m_secrets);
    m_batch->SetSettings(settings);
}

void DownloadController::OnNewChart()
{
    CQuickChartDlg dialog(&m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RefreshSettings();
    m_batch->NewChart(dialog.m_symbols);
}

void DownloadController::OnUpdateAll()
{
    RefreshSettings();
    m_batch->UpdateAll();
}

void DownloadController::OpenOrFetchChart(const std::string& symbol)
{
    if (CNwDoc* doc = m_documents.FindSymbol(symbol)) {
        m_documents.Activate(*doc, false);
        return;
    }
    const std::string path = HistoryFilePath(m_batch->Settings().folder, symbol);
    if (std::filesystem::is_regular_file(path)) {
        OpenChart(path);
        return;
    }
    RefreshSettings();
    m_batch->NewChart(symbol);
}

bool DownloadController::AnyDownloadRunning() const
{
    return m_batch->ProgressDialogOpen() || m_batch->WatchDownloadsRunning() > 0 || m_batch->RunningWorkers() > 0;
}

void DownloadController::WatchDownloadEnded(bool timed, int outcome, const std::string& status)
{
    const bool failed = outcome != static_cast<int>(QuotesOutcome::Written);
    QString why = QString::fromStdString(status);
    if (failed && why.isEmpty())
        why = tr("the quote service sent no quotes");
    emit watchDownloadEnded(timed, failed, why);
}

// Runs the work and returns when it is done, or earlier once m_closing is set. On the controller's
// own thread it calls directly, because waiting there would block the event loop that has to run
// the queued work. Other threads wake every 50 milliseconds to look at m_closing; without that,
// the destructor could wait for a worker that is itself waiting for this thread. Work must
// therefore own or share what it uses, as it may still be queued after the return.
void DownloadController::RunOnUiThread(std::function<void()> work)
{
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    QMetaObject::invokeMethod(
        this,
        [work = std::move(work), done] {
            work();
            done->set_value();
        },
        Qt::QueuedConnection);
    while (!m_closing && finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    }
}

void DownloadController::Post(WindowMessage message)
{
    if (m_closing)
        return;
    QMetaObject::invokeMethod(
        this, [this, message = std::move(message)] { m_batch->Dispatch(message); }, Qt::QueuedConnection);
}

// The message is shared with the queued work, so it stays alive if the sender stops waiting.
void DownloadController::Send(WindowMessage message)
{
    auto shared = std::make_shared<WindowMessage>(std::move(message));
    RunOnUiThread([this, shared] { m_batch->Dispatch(*shared); });
}

CProgressDlg* DownloadController::MakeProgressDialog(int kind)
{
    auto* dialog = new CProgressDlg(&m_window);
    dialog->m_kind = kind;
    // Cancel is posted, as the dialog's owner would receive it.
    connect(dialog, &CProgressDlg::cancelRequested, this, [this](int k) {
        Post({WM_CANCEL_DOWNLOAD, k, std::nullopt, {}, 0});
    });
    return dialog;
}

void DownloadController::CreateProgressDialog()
{
    m_pProgressDlg = MakeProgressDialog(0);
    m_pProgressDlg->Create();
}

void DownloadController::SetProgressSymbol(const std::string& symbol)
{
    if (m_pProgressDlg) {
        std::string text = symbol;
        m_pProgressDlg->SetSymbol(text);
    }
}

void DownloadController::DestroyProgressDialog()
{
    delete m_pProgressDlg;
}

void DownloadController::CreateWatchProgressDialog()
{
    m_pWatchProgressDlg = MakeProgressDialog(1);
    m_pWatchProgressDlg->SetText(LoadResourceString(16408));
    m_pWatchProgressDlg->Create();
}

void DownloadController::DestroyWatchProgressDialog()
{
    delete m_pWatchProgressDlg;
}

bool DownloadController::ReloadOpenChart(const std::string& symbol)
{
    CNwDoc* doc = m_documents.FindSymbol(symbol);
    if (doc == nullptr)
        return false;
    doc->ReloadData();
    return true;
}

void DownloadController::ActivateOpenChart(const std::string& symbol)
{
    if (CNwDoc* doc = m_documents.FindSymbol(symbol))
        m_documents.Activate(*doc, false);
}

void DownloadController::OpenChart(const std::string& path)
{
    m_documents.OpenChart(QString::fromStdString(path));
}

void DownloadController::ShowStatus(const std::string& text)
{
    m_window.statusBar()->showMessage(QString::fromStdString(text));
}

void DownloadController::QuotesArrived()
{
    emit quotesArrived();
}

} // namespace crv
