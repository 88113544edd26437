/*
 * Connects the download batch to the user interface. The New Chart and Update All commands refresh
 * the settings and start the batch; its messages come back through Post, which queues them, or
 * Send, which waits for them to be handled, and both end in Dispatch on the controller's thread.
 * Questions to the user take the same waiting path through UiThreadPrompt. The remaining methods
 * let the batch show progress and status and reload, activate or open charts.
 */
#include "shell/DownloadController.h"

#include "download/ProgressDlg.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "shell/ChildFrame.h"
#include "shell/CorvaneApp.h"
#include "shell/MainFrame.h"
#include "shell/NwDoc.h"
#include "shell/QuickChartDlg.h"

#include <QMdiArea>
#include <QStatusBar>
#include <QThread>

#include <cctype>
#include <chrono>
#include <future>

namespace crv {

namespace {

// The cast matters because toupper is undefined for negative values other than EOF, which a plain
// char can hold.
std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// The application's prompt, reached from any thread: a worker waits while the user
// answers on the user-interface thread.
class DownloadController::UiThreadPrompt : public Prompt {
public:
    UiThreadPrompt(DownloadController& owner, Prompt& prompt) : m_owner(owner), m_prompt(prompt) {}

    PromptAnswer MessageBox(const std::string& text, PromptButtons buttons, PromptIcon icon) override
    {
        // Cancel is the answer when the wait is given up at shutdown. The result is shared rather
        // than a local captured by reference, since the queued question may outlive this call.
        auto answer = std::make_shared<PromptAnswer>(PromptAnswer::Cancel);
        Prompt& prompt = m_prompt;
        m_owner.RunOnUiThread(
            [&prompt, text, buttons, icon, answer] { *answer = prompt.MessageBox(text, buttons, icon); });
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

DownloadController::DownloadController(CCorvaneApp& app)
    : m_app(app), m_prompt(std::make_unique<UiThreadPrompt>(*this, app.GetPrompt()))
{
    // The batch keeps working with the prompt and this object, and RefreshSettings needs the
    // batch, hence this order. The command handlers are registered only if the main window already
    // exists.
    m_batch = std::make_unique<DownloadBatch>(DownloadSettings{}, *this, *this, *m_prompt);
    RefreshSettings();
    if (CMainFrame* frame = m_app.MainFrame()) {
        frame->SetCommandHandler(cmd::NewChart, [this] { OnNewChart(); });
        frame->SetCommandHandler(cmd::UpdateAll, [this] { OnUpdateAll(); });
    }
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

// Replaces only the quote service and keeps the batch's other settings. Both commands call it just
// before they start, so a service changed in the profile counts from the next download.
void DownloadController::RefreshSettings()
{
    DownloadSettings settings = m_batch->Settings();
    if (CMainFrame* frame = m_app.MainFrame())
        settings.service = QuoteService::FromProfile(frame->GetProfile());
    m_batch->SetSettings(settings);
}

void DownloadController::OnNewChart()
{
    CQuickChartDlg dialog(m_app.MainFrame());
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

// The kind, 0 for the chart download and 1 for the watch one, comes back with the cancel signal
// and tells the batch which of the two to stop.
CProgressDlg* DownloadController::MakeProgressDialog(int kind)
{
    auto* dialog = new CProgressDlg(m_app.MainFrame());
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
    m_pWatchProgressDlg->SetText(LoadString(16408));
    m_pWatchProgressDlg->Create();
}

void DownloadController::DestroyWatchProgressDialog()
{
    delete m_pWatchProgressDlg;
}

// Compares without regard to case, so "abc" finds a chart of "ABC", and reloads only the first
// match. False tells the caller that no open chart has the symbol.
bool DownloadController::ReloadOpenChart(const std::string& symbol)
{
    const std::string wanted = Upper(symbol);
    for (CNwDoc* doc : m_app.Documents()) {
        if (Upper(doc->m_stockData.m_symbol) == wanted) {
            doc->ReloadData();
            return true;
        }
    }
    return false;
}

void DownloadController::ActivateOpenChart(const std::string& symbol)
{
    const std::string wanted = Upper(symbol);
    for (CNwDoc* doc : m_app.Documents()) {
        if (Upper(doc->m_stockData.m_symbol) != wanted)
            continue;
        const std::vector<CChildFrame*> frames = m_app.FramesOf(*doc);
        if (!frames.empty() && m_app.MainFrame() != nullptr) {
            m_app.MainFrame()->MdiArea()->setActiveSubWindow(frames.front());
            frames.front()->raise();
        }
        return;
    }
}

// Goes straight to loading without looking for an open chart of the file; ReloadOpenChart and
// ActivateOpenChart deal with those.
void DownloadController::OpenChart(const std::string& path)
{
    m_app.OpenChart(QString::fromStdString(path));
}

void DownloadController::ShowStatus(const std::string& text)
{
    // Shown without a time limit, so the text stays until another message replaces it or it is
    // cleared.
    if (CMainFrame* frame = m_app.MainFrame())
        frame->statusBar()->showMessage(QString::fromStdString(text));
}

void DownloadController::QuotesArrived()
{
    emit quotesArrived();
}

} // namespace crv
