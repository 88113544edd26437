#include "shell/MainFrame.h"

#include "resources/StringTable.h"
#include "settings/Profile.h"
#include "shell/AppIcon.h"
#include "shell/ChartScaleRecord.h"
#include "shell/ChildFrame.h"
#include "shell/CommandGroups.h"
#include "shell/CommandState.h"
#include "shell/DialogDockBar.h"
#include "shell/HelpBrowser.h"
#include "shell/NwDoc.h"
#include "shell/PriceFileImporter.h"
#include "shell/RecentFileList.h"
#include "watch/WatchDlg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>

namespace {

// The watch window's dialog number, which also names its bar.
constexpr int kWatchDialogId = 103;

bool IsStkFile(const QString& path)
{
    // Goes by the name alone and ignores case, so ABC.STK passes; the contents are not looked at.
    return path.endsWith(QStringLiteral(".stk"), Qt::CaseInsensitive);
}

} // namespace

CMainFrame::CMainFrame(crv::Profile& profile, crv::Prompt& prompt, crv::PaneFactory factory,
                       crv::RecentFileList& recentFiles, QWidget* parent)
    : QMainWindow(parent), m_profile(profile), m_prompt(prompt), m_recentFiles(recentFiles),
      m_profileSaver(profile, prompt)
{
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowIcon(crv::AppIcon());
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    m_documents = std::make_unique<crv::DocumentManager>(*m_mdiArea, m_settings, prompt, std::move(factory));
    connect(m_documents.get(), &crv::DocumentManager::chartsChanged, this, [this] { UpdateCommandUI(); });
    connect(m_documents.get(), &crv::DocumentManager::windowClosing, this,
            [this](CChildFrame* frame) { OnChartFrameClosing(*frame); });
    connect(m_documents.get(), &crv::DocumentManager::priceContextMenuRequested, this,
            [this](CChildFrame* frame, QPoint globalPos) { ShowPriceContextMenu(*frame, globalPos); });
    setAcceptDrops(true);

    connect(&m_commands, &crv::CommandRegistry::commandRan, this, [this] { UpdateCommandUI(); });
    m_commands.SetDefaultState(
        [this](int command) { return crv::FrameCommandState(command, ActiveChartFrame() != nullptr, m_settings); });
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    m_settings.LoadQuoteServer(m_profile);
    CreateWatchBar();
    RegisterCommands();

    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateCommandUI(); });
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateCommandUI(); });
    qApp->installEventFilter(this);
    UpdateCommandUI();
}

CMainFrame::~CMainFrame()
{
    // The chart windows are torn down with the QWidget part of this object; nothing
    // of this class may run in reaction to that.
    m_mdiArea->disconnect(this);
    if (m_watchBar != nullptr)
        m_watchBar->disconnect(this);
    qApp->disconnect(this);
    for (QMdiSubWindow* window : m_mdiArea->subWindowList())
        window->disconnect(this);
    m_destroying = true;
    qApp->removeEventFilter(this);
    delete m_helpBrowser;
}

void CMainFrame::RegisterCommands()
{
    crv::RegisterFileCommands(m_commands, *this);
    crv::RegisterChartCommands(m_commands, *this);
    crv::RegisterViewCommands(m_commands, *this);
    crv::RegisterWindowCommands(m_commands, *this);
    crv::RegisterNavigationCommands(m_commands, *this);
    crv::RegisterHelpCommands(m_commands, *this);
}

std::vector<CChildFrame*> CMainFrame::ChartFrames() const
{
    return m_documents->Windows();
}

CChildFrame* CMainFrame::ActiveChartFrame() const
{
    return m_documents->ActiveWindow();
}

void CMainFrame::ActivateNextChart(bool previous)
{
    if (previous)
        m_mdiArea->activatePreviousSubWindow();
    else
        m_mdiArea->activateNextSubWindow();
}

void CMainFrame::ToggleCrosshair()
{
    m_settings.m_showData = m_settings.m_showData != 0 ? 0 : 1;
    for (CNwDoc* doc : m_documents->Documents())
        doc->ApplyShowData();
}

void CMainFrame::UpdateCommandUI()
{
    if (m_destroying)
        return;
    m_commands.UpdateStates();
    // One menu bar: the chart menu's additional items appear while a chart is open.
    const bool anyChart = !m_mdiArea->subWindowList().isEmpty();
    for (QAction* action : m_chartOnlyActions)
        action->setVisible(anyChart);
    if (m_windowMenuAction != nullptr)
        m_windowMenuAction->setVisible(anyChart);
    UpdateTitle();
}

void CMainFrame::UpdateTitle()
{
    // The window's own title; while a maximised chart is active the MDI area adds
    // " - [chart]" to it, and takes it away again.
    const QString title = QString::fromUtf8(crv::LoadResourceString(57344));
    if (ActiveChartFrame() == nullptr && windowTitle() != title)
        setWindowTitle(title);
    else if (windowTitle().isEmpty())
        setWindowTitle(title);
}

crv::HelpBrowser* CMainFrame::HelpWindow()
{
    if (m_helpBrowser == nullptr)
        m_helpBrowser = new crv::HelpBrowser(nullptr);
    return m_helpBrowser;
}

QPrinter& CMainFrame::Printer()
{
    // One printer, made on first use, serves printing, preview and page setup, so the choices in
    // the setup dialog carry over to the next print.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CMainFrame::CreateWatchBar()
{
    // The watch window reads list.wch now and shows the lists for the server just read.
    m_watchDlg = new CWatchDlg(m_profile, m_prompt, m_settings);
    m_watchBar = new CDialogDockBar(this);
    m_watchBar->Create(this, m_watchDlg, QStringLiteral("Watch List"), kWatchDialogId);
    m_watchBar->DockAt(Qt::LeftDockWidgetArea);
    connect(m_watchBar, &CDialogDockBar::ShownChanged, this, [this] { UpdateCommandUI(); });
}

void CMainFrame::OnChartFrameClosing(CChildFrame& frame)
{
    const CNwDoc& doc = frame.Document();
    if (m_reopening.RecordChart(m_profile, doc.GetPathName(), frame.CurrentPlacement(), {doc.m_window, doc.m_period}))
        crv::ChartScaleRecord::Write(m_profile, m_reopening.m_chartCount, doc);
}

void CMainFrame::ShowPriceContextMenu(CChildFrame& frame, QPoint globalPos)
{
    UpdateCommandUI();
    const std::unique_ptr<QMenu> menu(CreatePriceContextMenu(&frame));
    menu->exec(globalPos);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    m_reopening.BeginExit();
    m_documents->CloseAll();
    OnDestroyRecord();
    if (m_watchDlg != nullptr)
        m_watchDlg->SaveLists();
    m_profileSaver.Save();
    if (m_helpBrowser != nullptr)
        m_helpBrowser->close();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile() && (IsStkFile(url.toLocalFile()) || crv::IsPriceFile(url.toLocalFile()))) {
            event->acceptProposedAction();
            return;
        }
    }
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    OnDropFiles(event->mimeData()->urls());
    event->acceptProposedAction();
}

void CMainFrame::OnDropFiles(const QList<QUrl>& urls)
{
    activateWindow();
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        if (IsStkFile(url.toLocalFile()))
            emit fileDropped(url.toLocalFile());
        else if (crv::IsPriceFile(url.toLocalFile()))
            emit importDropped(url.toLocalFile());
    }
}
