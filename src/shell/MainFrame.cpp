#include "shell/MainFrame.h"

#include "pricehistory/StockData.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "settings/Profile.h"
#include "shell/AboutDlg.h"
#include "shell/AppIcon.h"
#include "shell/ChartCommands.h"
#include "shell/ChildFrame.h"
#include "shell/CommandState.h"
#include "shell/CorvaneApp.h"
#include "shell/DialogDockBar.h"
#include "shell/HelpBrowser.h"
#include "shell/NwDoc.h"
#include "shell/RecentFileList.h"
#include "shell/ToolbarIcons.h"
#include "watch/WatchDlg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The watch window's dialog number, which also names its bar.
constexpr int kWatchDialogId = 103;

namespace cmd = crv::cmd;

// Which of the two menus an item belongs to: menu 128 (no chart open), menu 129
// (a chart open) or both.
enum class Where { Both, ChartOnly };

// Special entries of the menu tables.
constexpr int kSeparator = 0;
constexpr int kRecentFiles = -1;
constexpr int kPriceOptions = -2;

struct MenuItem {
    int command;
    const char* text;
    Where where = Where::Both;
};

struct Popup {
    const char* title;
    Where where;
    std::vector<MenuItem> items;
};

const std::vector<Popup>& MenuTable()
{
    static const std::vector<Popup> table = {
        {"&File",
         Where::Both,
         {{cmd::NewChart, "&New Chart\tCtrl+N"},
          {cmd::FileOpen, "&Open Chart...\tCtrl+O"},
          {cmd::FileClose, "&Close Chart", Where::ChartOnly},
          {kSeparator, nullptr, Where::ChartOnly},
          {cmd::FilePrint, "&Print...\tCtrl+P", Where::ChartOnly},
          {cmd::FilePrintPreview, "Print Pre&view", Where::ChartOnly},
          {kSeparator, nullptr},
          {cmd::FilePrintSetup, "P&rint Setup..."},
          {kSeparator, nullptr},
          {kRecentFiles, nullptr},
          {kSeparator, nullptr},
          {cmd::AppExit, "E&xit"}}},
        {"&View",
         Where::Both,
         {{cmd::ViewWatchLists, "&Watch Lists"}, {cmd::ViewToolbar, "&Toolbar"}, {cmd::ViewStatusBar, "&Status Bar"}}},
        {"&Charts",
         Where::Both,
         {{cmd::UpdateAll, "&Update All"},
          {kPriceOptions, "Price &Chart Options", Where::ChartOnly},
          {cmd::Preferences, "&Preferences..."},
          {cmd::Export, "&Export...", Where::ChartOnly}}},
        {"W&atch",
         Where::Both,
         {{cmd::NewWatchList, "&New Watch List..."},
          {cmd::DeleteWatchList, "&Delete Watch List..."},
          {cmd::RenameWatchList, "&Rename Watch List..."},
          {cmd::UpdateWatchLists, "&Update Watch Lists..."}}},
        {"&Window",
         Where::ChartOnly,
         {{cmd::WindowNew, "&New Window"},
          {cmd::WindowCascade, "&Cascade"},
          {cmd::WindowTile, "&Tile"},
          {cmd::WindowArrange, "&Arrange Icons"},
          {cmd::FileClose, "Cl&ose"},
          {cmd::CloseAll, "Close Al&l"}}},
        {"&Help",
         Where::Both,
         {{cmd::HelpContents, "&Contents..."},
          {cmd::HelpOverview, "&Overview..."},
          {cmd::HelpGettingStarted, "&Getting Started..."},
          {kSeparator, nullptr},
          {cmd::AppAbout, "&About Corvane..."}}},
    };
    return table;
}

// The price pane's commands in the "Price Chart Options" popup, with the crosshair.
const std::vector<MenuItem>& PriceOptionsItems()
{
    static const std::vector<MenuItem> items = {
        {cmd::PriceLine, "&Line"},
        {cmd::PriceHighLowClose, "&Hi-Lo-Close"},
        {cmd::PriceOpenHighLowClose, "&Open-Hi-Lo-Close"},
        {cmd::PriceCandlestick, "Candlestick"},
        {cmd::Sma, "S&MA"},
        {cmd::Ema, "&EMA"},
        {cmd::Bollinger, "&Bollinger Bands"},
        {cmd::CompareTo, "Compare to"},
        {cmd::ThreeMonths, "3 Months"},
        {cmd::SixMonths, "6 Months"},
        {cmd::OneYear, "1 Year"},
        {cmd::TwoYears, "2 Years"},
        {cmd::Crosshair, "Crosshair..."},
    };
    return items;
}

// Menu 151, the price pane's context menu.
const std::vector<MenuItem>& ContextMenuItems()
{
    static const std::vector<MenuItem> items = {
        {cmd::PriceLine, "&Line"},
        {cmd::PriceHighLowClose, "&Hi-Lo_Close"},
        {cmd::PriceOpenHighLowClose, "&Open-Hi-Lo-Close"},
        {cmd::PriceCandlestick, "Candlestick"},
        {kSeparator, nullptr},
        {cmd::Sma, "S&MA"},
        {cmd::Ema, "&EMA"},
        {cmd::Bollinger, "&Bollinger Bands"},
        {cmd::CompareTo, "&Compare to"},
        {kSeparator, nullptr},
        {cmd::ThreeMonths, "3 Months"},
        {cmd::SixMonths, "6 Months"},
        {cmd::OneYear, "1 Year"},
        {cmd::TwoYears, "2 Years"},
        {kSeparator, nullptr},
        {cmd::Crosshair, "Crosshair..."},
    };
    return items;
}

// Toolbar 128; 0 stands for a separator.
constexpr int kToolbarCommands[] = {
    cmd::NewChart,
    cmd::FileOpen,
    cmd::FilePrint,
    0,
    cmd::UpdateWatchLists,
    cmd::NewWatchList,
    cmd::DeleteWatchList,
    cmd::RenameWatchList,
    0,
    cmd::UpdateAll,
    cmd::Preferences,
    0,
    cmd::ThreeMonths,
    cmd::SixMonths,
    cmd::OneYear,
    cmd::TwoYears,
    0,
    cmd::PriceLine,
    cmd::PriceHighLowClose,
    cmd::PriceOpenHighLowClose,
    cmd::PriceCandlestick,
    0,
    cmd::Sma,
    cmd::Ema,
    cmd::Bollinger,
    cmd::CompareTo,
    0,
    cmd::Crosshair,
};

// Accelerator table 128. Ctrl+N is New Chart, as the File menu shows; the empty
// document of the class library has no use here. The edit commands have no handler.
struct Accelerator {
    int command;
    QKeySequence keys;
};
const std::vector<Accelerator>& Accelerators()
{
    static const std::vector<Accelerator> table = {
        {cmd::NewChart, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {cmd::FileOpen, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {cmd::FileSave, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {cmd::FilePrint, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {cmd::EditUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {cmd::EditUndo, QKeySequence(Qt::ALT | Qt::Key_Backspace)},
        {cmd::EditCut, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {cmd::EditCut, QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {cmd::EditCopy, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {cmd::EditCopy, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {cmd::EditPaste, QKeySequence(Qt::CTRL | Qt::Key_V)},
        {cmd::EditPaste, QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {cmd::NextPane, QKeySequence(Qt::Key_F6)},
        {cmd::PrevPane, QKeySequence(Qt::SHIFT | Qt::Key_F6)},
    };
    return table;
}

// Commands whose items and buttons show a check mark.
bool IsCheckable(int command)
{
    return IsPriceCommand(command) || command == cmd::Crosshair || command == cmd::ViewToolbar ||
           command == cmd::ViewStatusBar || command == cmd::ViewWatchLists;
}

// The prompt (before "\n") and tooltip (after it) of a command's string.
std::pair<QString, QString> PromptAndTip(int command)
{
    const QString text = QString::fromUtf8(crv::LoadString(command));
    const int newline = text.indexOf(QLatin1Char('\n'));
    if (newline < 0)
        return {text, QString()};
    return {text.left(newline), text.mid(newline + 1)};
}

bool IsStkFile(const QString& path)
{
    return path.endsWith(QStringLiteral(".stk"), Qt::CaseInsensitive);
}

QRect ToQRect(const CPlacementRect& r)
{
    return QRect(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
}

} // namespace

CMainFrame::CMainFrame(CCorvaneApp& app, Profile& profile, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_profile(profile), m_profileSaver(profile, app.GetPrompt())
{
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowIcon(AppIcon());
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    setAcceptDrops(true);

    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    m_settings.LoadQuoteServer(m_profile);
    CreateWatchBar();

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

void CMainFrame::CreateActions()
{
    auto make = [this](int command, const QString& text) {
        auto* action = new QAction(text, this);
        action->setData(command);
        const auto [prompt, tip] = PromptAndTip(command);
        action->setStatusTip(prompt);
        if (!tip.isEmpty())
            action->setToolTip(tip);
        action->setCheckable(IsCheckable(command));
        const QIcon icon = ToolbarIcon(command);
        if (!icon.isNull())
            action->setIcon(icon);
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        m_actions[command] = action;
        return action;
    };
    for (const Popup& popup : MenuTable())
        for (const MenuItem& item : popup.items)
            if (item.command > 0 && m_actions.count(item.command) == 0)
                make(item.command, QString::fromUtf8(item.text));
    for (const MenuItem& item : PriceOptionsItems())
        if (m_actions.count(item.command) == 0)
            make(item.command, QString::fromUtf8(item.text));

    // The accelerators; commands without a menu item get an action of their own.
    std::map<int, QList<QKeySequence>> keys;
    for (const Accelerator& accelerator : Accelerators())
        keys[accelerator.command] << accelerator.keys;
    for (const auto& [command, sequences] : keys) {
        QAction* action = m_actions.count(command) != 0 ? m_actions[command] : make(command, QString());
        action->setShortcuts(sequences);
        const bool isEditCommand = command == cmd::EditUndo || command == cmd::EditCut || command == cmd::EditCopy ||
                                   command == cmd::EditPaste;
        if (isEditCommand) {
            // Only the chart windows answer them, so text fields elsewhere keep their keys.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            m_mdiArea->addAction(action);
        } else if (action->text().isEmpty()) {
            addAction(action);
        }
    }
}

void CMainFrame::CreateMenus()
{
    for (const Popup& popup : MenuTable()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.title));
        if (popup.where == Where::ChartOnly) {
            m_windowMenu = menu;
            m_windowMenuAction = menu->menuAction();
            connect(menu, &QMenu::aboutToShow, this, &CMainFrame::RebuildWindowMenu);
        }
        if (std::string_view(popup.title) == "&File")
            m_fileMenu = menu;
        for (const MenuItem& item : popup.items) {
            QAction* action = nullptr;
            if (item.command == kSeparator) {
                action = menu->addSeparator();
            } else if (item.command == kRecentFiles) {
                m_recentSeparator = menu->addSeparator();
                m_recentSeparator->setVisible(false);
            } else if (item.command == kPriceOptions) {
                QMenu* options = menu->addMenu(QString::fromUtf8(item.text));
                for (const MenuItem& option : PriceOptionsItems())
                    options->addAction(m_actions[option.command]);
                action = options->menuAction();
            } else {
                action = m_actions[item.command];
                const QString text = QString::fromUtf8(item.text);
                if (action->text() != text) {
                    // The same command under another text ("Cl&ose" in the Window menu).
                    action = new QAction(text, this);
                    action->setData(item.command);
                    action->setStatusTip(m_actions[item.command]->statusTip());
                    const int command = item.command;
                    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
                    m_aliasActions.emplace(item.command, action);
                }
                menu->addAction(action);
            }
            if (action != nullptr && item.where == Where::ChartOnly)
                m_chartOnlyActions.push_back(action);
        }
    }
    connect(m_fileMenu, &QMenu::aboutToShow, this, [this] { UpdateCommandUI(); });
    RefreshRecentFileMenu();
}

void CMainFrame::RefreshRecentFileMenu()
{
    for (QAction* action : m_recentActions)
        delete action;
    m_recentActions.clear();
    const std::vector<std::string>& entries = m_app.RecentFiles().Entries();
    QAction* exitSeparator = nullptr;
    // The recent files stand between the separator placed for them and the one before Exit.
    const QList<QAction*> items = m_fileMenu->actions();
    const int at = static_cast<int>(items.indexOf(m_recentSeparator));
    exitSeparator = at + 1 < items.size() ? items[at + 1] : nullptr;
    if (entries.empty()) {
        auto* placeholder = new QAction(QStringLiteral("Recent File"), m_fileMenu);
        placeholder->setEnabled(false);
        m_fileMenu->insertAction(exitSeparator, placeholder);
        m_recentActions.push_back(placeholder);
        return;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString path = QDir::toNativeSeparators(QString::fromStdString(entries[i]));
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path), m_fileMenu);
        const int command = cmd::FileMruFirst + static_cast<int>(i);
        action->setData(command);
        action->setStatusTip(QString::fromUtf8(crv::LoadString(cmd::FileMruFirst)));
        connect(action, &QAction::triggered, this, [this, i] { m_app.OpenRecentFile(i); });
        m_fileMenu->insertAction(exitSeparator, action);
        m_recentActions.push_back(action);
    }
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("toolbar128"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (int command : kToolbarCommands) {
        if (command == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = m_actions.at(command);
        // The menus drop their chart-only items while no chart is open; a button greys
        // instead, so that the buttons after it stay where they are.
        if (std::find(m_chartOnlyActions.begin(), m_chartOnlyActions.end(), action) != m_chartOnlyActions.end()) {
            auto* button = new QAction(action->icon(), action->text(), this);
            button->setData(command);
            button->setStatusTip(action->statusTip());
            button->setToolTip(action->toolTip());
            connect(button, &QAction::triggered, this, [this, command] { OnCommand(command); });
            m_aliasActions.emplace(command, button);
            action = button;
        }
        m_toolBar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    connect(m_toolBar, &QToolBar::visibilityChanged, this, [this] { UpdateCommandUI(); });
}

void CMainFrame::CreateStatusBar()
{
    auto* ready = new QLabel(QStringLiteral("Ready"), this);
    statusBar()->addWidget(ready, 1);
    const char* texts[] = {"CAP", "NUM", "SCRL"};
    for (std::size_t i = 0; i < m_indicators.size(); ++i) {
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setObjectName(QString::fromLatin1(texts[i]));
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString::fromLatin1(texts[i])) + 12);
        statusBar()->addPermanentWidget(label);
        m_indicators[i] = label;
    }
    UpdateLockIndicators();
}

void CMainFrame::UpdateLockIndicators()
{
#ifdef Q_OS_WIN
    m_lockKeys.caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    m_lockKeys.num = (GetKeyState(VK_NUMLOCK) & 1) != 0;
    m_lockKeys.scroll = (GetKeyState(VK_SCROLL) & 1) != 0;
#endif
    const bool on[] = {m_lockKeys.caps, m_lockKeys.num, m_lockKeys.scroll};
    for (std::size_t i = 0; i < m_indicators.size(); ++i)
        m_indicators[i]->setText(on[i] ? m_indicators[i]->objectName() : QString());
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Each key press reaches the window object once before it travels through the widgets.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            m_lockKeys.ApplyX11Mask(key->nativeModifiers());
        switch (key->key()) {
        case Qt::Key_CapsLock:
            m_lockKeys.Toggle(CLockKeyState::Key::CapsLock);
            break;
        case Qt::Key_NumLock:
            m_lockKeys.Toggle(CLockKeyState::Key::NumLock);
            break;
        case Qt::Key_ScrollLock:
            m_lockKeys.Toggle(CLockKeyState::Key::ScrollLock);
            break;
        default:
            break;
        }
        UpdateLockIndicators();
    }
    return QMainWindow::eventFilter(watched, event);
}

QAction* CMainFrame::Action(int command) const
{
    const auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::SetCommandHandler(int command, std::function<void()> handler)
{
    m_handlers[command] = std::move(handler);
}

std::vector<CChildFrame*> CMainFrame::ChartFrames() const
{
    std::vector<CChildFrame*> frames;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* frame = qobject_cast<CChildFrame*>(window))
            frames.push_back(frame);
    return frames;
}

CChildFrame* CMainFrame::ActiveChartFrame() const
{
    return qobject_cast<CChildFrame*>(m_mdiArea->activeSubWindow());
}

void CMainFrame::ActivateNextChart(bool previous)
{
    if (previous)
        m_mdiArea->activatePreviousSubWindow();
    else
        m_mdiArea->activateNextSubWindow();
}

void CMainFrame::OnCommand(int command)
{
    if (const auto handler = m_handlers.find(command); handler != m_handlers.end() && handler->second) {
        handler->second();
        UpdateCommandUI();
        return;
    }
    CChildFrame* frame = ActiveChartFrame();
    if (IsPriceCommand(command)) {
        if (frame != nullptr)
            ExecutePriceCommand(*frame, command);
        UpdateCommandUI();
        return;
    }
    switch (command) {
    case cmd::FileOpen:
        m_app.OnFileOpen();
        break;
    case cmd::FileClose:
        if (frame != nullptr)
            m_app.CloseDocument(frame->Document());
        break;
    case cmd::FileSave:
        if (frame != nullptr)
            m_app.SaveDocument(frame->Document());
        break;
    case cmd::FilePrint:
        if (frame != nullptr)
            PrintChartWithDialog(*frame, Printer(), this);
        break;
    case cmd::FilePrintPreview:
        if (frame != nullptr)
            PreviewChart(*frame, Printer(), this);
        break;
    case cmd::FilePrintSetup: {
        QPageSetupDialog dialog(&Printer(), this);
        dialog.exec();
        break;
    }
    case cmd::AppExit:
        close();
        break;
    case cmd::AppAbout: {
        CAboutDlg about(this);
        about.exec();
        break;
    }
    case cmd::CloseAll:
        m_app.CloseAllDocuments();
        break;
    case cmd::WindowNew:
        if (frame != nullptr)
            m_app.OpenNewWindow(frame->Document());
        break;
    case cmd::WindowCascade:
        m_mdiArea->cascadeSubWindows();
        break;
    case cmd::WindowTile:
        m_mdiArea->tileSubWindows();
        break;
    case cmd::WindowArrange: {
        // Minimised charts line up along the bottom edge of the area.
        int x = 0;
        for (CChildFrame* chart : ChartFrames()) {
            if (!chart->isMinimized())
                continue;
            chart->move(x, m_mdiArea->viewport()->height() - chart->height());
            x += chart->width();
        }
        break;
    }
    case cmd::NextPane:
    case cmd::PrevPane:
        if (frame != nullptr)
            frame->ActivateNextPane(command == cmd::PrevPane);
        break;
    case cmd::ViewToolbar:
        m_toolBar->setVisible(!m_toolBar->isVisible());
        break;
    case cmd::ViewStatusBar:
        statusBar()->setVisible(!statusBar()->isVisible());
        break;
    case cmd::Crosshair:
        ToggleCrosshair();
        break;
    case cmd::Preferences:
        OnPreferences();
        break;
    case cmd::Export:
        OnExport();
        break;
    case cmd::HelpContents:
        HelpBrowser()->ShowContents();
        break;
    case cmd::HelpOverview:
        HelpBrowser()->ShowContext(CHelpBrowser::kOverviewContext);
        break;
    case cmd::HelpGettingStarted:
        HelpBrowser()->ShowContext(CHelpBrowser::kGettingStartedContext);
        break;
    default:
        // New Chart, Update All and the watch-list commands act
        // once their handlers are attached; the edit commands have none.
        break;
    }
    UpdateCommandUI();
}

void CMainFrame::ToggleCrosshair()
{
    m_settings.m_showData = m_settings.m_showData != 0 ? 0 : 1;
    for (CNwDoc* doc : m_app.Documents())
        doc->ApplyShowData();
}

void CMainFrame::UpdateCommandUI()
{
    if (m_destroying)
        return;
    CChildFrame* frame = ActiveChartFrame();
    const bool chartOpen = frame != nullptr;
    const CPriceCommandInputs priceInputs = PriceCommandInputsFor(frame);
    for (const auto& [command, action] : m_actions) {
        CCommandState state = IsPriceCommand(command) ? PriceCommandState(command, priceInputs)
                                                      : FrameCommandState(command, chartOpen, m_settings);
        if (command == cmd::ViewToolbar)
            state.checked = m_toolBar != nullptr && !m_toolBar->isHidden();
        else if (command == cmd::ViewStatusBar)
            state.checked = !statusBar()->isHidden();
        else if (command == cmd::ViewWatchLists)
            state.checked = m_watchBar != nullptr && !m_watchBar->isHidden();
        action->setEnabled(state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked);
        const auto [first, last] = m_aliasActions.equal_range(command);
        for (auto alias = first; alias != last; ++alias)
            alias->second->setEnabled(state.enabled);
    }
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
    const QString title = QString::fromUtf8(crv::LoadString(57344));
    if (ActiveChartFrame() == nullptr && windowTitle() != title)
        setWindowTitle(title);
    else if (windowTitle().isEmpty())
        setWindowTitle(title);
}

void CMainFrame::RebuildWindowMenu()
{
    // The framework's list of open chart windows follows the fixed items.
    for (QAction* action : m_windowMenu->actions())
        if (action->property("crvWindowList").toBool())
            delete action;
    const std::vector<CChildFrame*> frames = ChartFrames();
    if (frames.empty())
        return;
    QAction* separator = m_windowMenu->addSeparator();
    separator->setProperty("crvWindowList", true);
    int number = 1;
    for (CChildFrame* chart : frames) {
        QAction* action = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(chart->windowTitle()));
        action->setProperty("crvWindowList", true);
        action->setCheckable(true);
        action->setChecked(chart == ActiveChartFrame());
        connect(action, &QAction::triggered, this, [this, chart] { m_mdiArea->setActiveSubWindow(chart); });
    }
}

QMenu* CMainFrame::CreatePriceContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    for (const MenuItem& item : ContextMenuItems()) {
        if (item.command == kSeparator) {
            menu->addSeparator();
            continue;
        }
        QAction* shared = m_actions.at(item.command);
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        action->setData(item.command);
        action->setCheckable(shared->isCheckable());
        action->setChecked(shared->isChecked());
        action->setEnabled(shared->isEnabled());
        const int command = item.command;
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    }
    return menu;
}

CHelpBrowser* CMainFrame::HelpBrowser()
{
    if (m_helpBrowser == nullptr)
        m_helpBrowser = new CHelpBrowser(nullptr);
    return m_helpBrowser;
}

QPrinter& CMainFrame::Printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

CStartupShow CMainFrame::RestoreOnStartup()
{
    m_reopening.m_chartCount = 0;
    const CWindowPlacementRecord placement = ReadPlacement(m_profile, kWindowSizeSection);
    const CStartupShow show = StartupShowFromFlags(placement.flags);
    m_toolBar->setVisible(m_profile.GetProfileInt(kWindowSizeSection, "tool", 1) != 0);
    statusBar()->setVisible(m_profile.GetProfileInt(kWindowSizeSection, "status", 1) != 0);
    // The normal rectangle first, so that restoring from maximised or minimised returns to it.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        setWindowState(Qt::WindowNoState);
    setGeometry(ToQRect(placement.rect));
    m_settings.LoadSettings(m_profile);
    ReopenRecordedCharts({});
    UpdateCommandUI();
    return show;
}

void CMainFrame::ReopenRecordedCharts(const std::map<std::string, CDisplayChoices>& choices)
{
    // A missing file is passed over; one that is there but holds no prices is reported by OpenChart.
    m_reopening.ReopenCharts(
        m_profile, [](const std::string& path) { return QFileInfo(QString::fromStdString(path)).isFile(); },
        [this, &choices](const std::string& path, const crv::ChartRestore& restore) {
            const auto own = choices.find(path);
            const CDisplayChoices* mine = own != choices.end() ? &own->second : nullptr;
            m_app.OpenChart(
                QString::fromStdString(path),
                [mine](CNwDoc& doc) {
                    if (mine != nullptr)
                        doc.SetDisplayChoices(*mine);
                },
                &restore);
        });
}

void CMainFrame::ShowWith(const CStartupShow& show)
{
    switch (show.show) {
    case ShowState::Maximized:
        showMaximized();
        break;
    case ShowState::Minimized:
        // Minimised from maximised: restoring it brings back the maximised window.
        if (show.restoreToMaximized)
            setWindowState(Qt::WindowMaximized);
        showMinimized();
        break;
    case ShowState::Normal:
    case ShowState::Hidden:
        showNormal();
        break;
    }
}

void CMainFrame::RelayoutCharts()
{
    // Each chart comes back with the choices the user made for it.
    std::map<std::string, CDisplayChoices> choices;
    for (CNwDoc* doc : m_app.Documents())
        choices.emplace(doc->GetPathName(), doc->DisplayChoices());
    m_reopening.m_relayoutPending = 1;
    m_reopening.m_chartCount = 0;
    m_settings.SaveSettings(m_profile);
    m_app.CloseAllDocuments();
    m_reopening.WriteTotal(m_profile);
    // Only the charts are rebuilt: the main window keeps its place and its bars.
    m_settings.LoadSettings(m_profile);
    ReopenRecordedCharts(choices);
    m_reopening.m_relayoutPending = 0;
    UpdateCommandUI();
}

void CMainFrame::CreateWatchBar()
{
    // The watch window reads list.wch now and shows the lists for the server just read.
    m_watchDlg = new CWatchDlg(m_profile, m_app.GetPrompt(), m_settings);
    m_watchBar = new CDialogDockBar(this);
    m_watchBar->Create(this, m_watchDlg, QStringLiteral("Watch List"), kWatchDialogId);
    m_watchBar->DockAt(Qt::LeftDockWidgetArea);
    connect(m_watchBar, &CDialogDockBar::ShownChanged, this, [this] { UpdateCommandUI(); });

    SetCommandHandler(cmd::ViewWatchLists, [this] { m_watchBar->ToggleAndDockLeft(); });
    SetCommandHandler(cmd::NewWatchList, [this] { m_watchDlg->NewList(); });
    SetCommandHandler(cmd::DeleteWatchList, [this] { m_watchDlg->AskDeleteSelectedList(); });
    SetCommandHandler(cmd::RenameWatchList, [this] { m_watchDlg->AskRenameSelectedList(); });
}

void CMainFrame::OnChartFrameClosing(CChildFrame& frame)
{
    m_reopening.RecordChart(m_profile, frame.Document().GetPathName(), frame.CurrentPlacement());
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    m_reopening.BeginExit();
    m_app.CloseAllDocuments();
    OnDestroyRecord();
    if (m_watchDlg != nullptr)
        m_watchDlg->SaveLists();
    m_profileSaver.Save();
    if (m_helpBrowser != nullptr)
        m_helpBrowser->close();
    event->accept();
}

void CMainFrame::OnDestroyRecord()
{
    if (m_destroyRecorded)
        return;
    m_destroyRecorded = true;
    const Qt::WindowStates state = windowState();
    ShowState show = ShowState::Normal;
    if (state & Qt::WindowMinimized)
        show = ShowState::Minimized;
    else if (state & Qt::WindowMaximized)
        show = ShowState::Maximized;
    const QRect normal = (state & (Qt::WindowMinimized | Qt::WindowMaximized)) ? normalGeometry() : geometry();
    CWindowPlacementRecord record;
    record.rect = {normal.x(), normal.y(), normal.x() + normal.width(), normal.y() + normal.height()};
    record.flags = FlagsFromShowState(show, (state & Qt::WindowMaximized) != 0);
    WritePlacement(m_profile, kWindowSizeSection, record);
    m_profile.WriteProfileInt(kWindowSizeSection, "tool", m_toolBar->isHidden() ? 0 : 1);
    m_profile.WriteProfileInt(kWindowSizeSection, "status", statusBar()->isHidden() ? 0 : 1);
    m_reopening.WriteTotal(m_profile);
    m_settings.SaveSettings(m_profile);
    m_app.RecentFiles().Save(m_profile);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile() && IsStkFile(url.toLocalFile())) {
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
    for (const QUrl& url : urls)
        if (url.isLocalFile() && IsStkFile(url.toLocalFile()))
            m_app.OpenDocumentFile(url.toLocalFile());
}
