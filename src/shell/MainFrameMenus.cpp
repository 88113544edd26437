#include "shell/MainFrame.h"

#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "shell/ChildFrame.h"
#include "shell/MenuTables.h"
#include "shell/RecentFileList.h"
#include "shell/ToolbarIcons.h"

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>

namespace cmd = crv::cmd;

void CMainFrame::CreateActions()
{
    auto make = [this](int command, const QString& text) {
        auto* action = new QAction(text, this);
        action->setData(command);
        const auto [prompt, tip] = crv::PromptAndTip(command);
        action->setStatusTip(prompt);
        if (!tip.isEmpty())
            action->setToolTip(tip);
        action->setCheckable(crv::IsCheckable(command));
        const QIcon icon = crv::ToolbarIcon(command);
        if (!icon.isNull())
            action->setIcon(icon);
        m_commands.AddAction(command, action);
        return action;
    };
    for (const crv::Popup& popup : crv::MenuTable())
        for (const crv::MenuItem& item : popup.items)
            if (item.command > 0 && Action(item.command) == nullptr)
                make(item.command, QString::fromUtf8(item.text));
    for (const auto* popup : {&crv::PriceOptionsItems(), &crv::PeriodItems()})
        for (const crv::MenuItem& item : *popup)
            if (Action(item.command) == nullptr)
                make(item.command, QString::fromUtf8(item.text));

    // The accelerators; commands without a menu item get an action of their own.
    std::map<int, QList<QKeySequence>> keys;
    for (const crv::Accelerator& accelerator : crv::Accelerators())
        keys[accelerator.command] << accelerator.keys;
    for (const auto& [command, sequences] : keys) {
        QAction* action = Action(command) != nullptr ? Action(command) : make(command, QString());
        action->setShortcuts(sequences);
        if (crv::IsEditCommand(command)) {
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
    for (const crv::Popup& popup : crv::MenuTable()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.title));
        if (popup.where == crv::Where::ChartOnly) {
            m_windowMenu = menu;
            m_windowMenuAction = menu->menuAction();
            connect(menu, &QMenu::aboutToShow, this, &CMainFrame::RebuildWindowMenu);
        }
        if (std::string_view(popup.title) == "&File")
            m_fileMenu = menu;
        for (const crv::MenuItem& item : popup.items) {
            QAction* action = nullptr;
            if (item.command == crv::kSeparator) {
                action = menu->addSeparator();
            } else if (item.command == crv::kRecentFiles) {
                m_recentSeparator = menu->addSeparator();
                m_recentSeparator->setVisible(false);
            } else if (item.command == crv::kPriceOptions) {
                QMenu* options = menu->addMenu(QString::fromUtf8(item.text));
                for (const crv::MenuItem& option : crv::PriceOptionsItems())
                    options->addAction(Action(option.command));
                action = options->menuAction();
            } else if (item.command == crv::kPeriodMenu) {
                QMenu* periods = menu->addMenu(QString::fromUtf8(item.text));
                for (const crv::MenuItem& period : crv::PeriodItems())
                    periods->addAction(Action(period.command));
                action = periods->menuAction();
            } else {
                action = Action(item.command);
                const QString text = QString::fromUtf8(item.text);
                if (action->text() != text) {
                    // The same command under another text ("Cl&ose" in the Window menu).
                    const QString statusTip = action->statusTip();
                    action = new QAction(text, this);
                    action->setData(item.command);
                    action->setStatusTip(statusTip);
                    m_commands.AddAlias(item.command, action);
                }
                menu->addAction(action);
            }
            if (action != nullptr && item.where == crv::Where::ChartOnly)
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
    const std::vector<std::string>& entries = m_recentFiles.Entries();
    // The recent files stand between the separator placed for them and the one before Exit.
    const QList<QAction*> items = m_fileMenu->actions();
    const int at = static_cast<int>(items.indexOf(m_recentSeparator));
    QAction* exitSeparator = at + 1 < items.size() ? items[at + 1] : nullptr;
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
        action->setStatusTip(QString::fromUtf8(crv::LoadResourceString(cmd::FileMruFirst)));
        connect(action, &QAction::triggered, this, [this, i] { emit recentFileChosen(static_cast<int>(i)); });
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
    for (int command : crv::ToolbarCommands()) {
        if (command == crv::kSeparator) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = Action(command);
        // The menus drop their chart-only items while no chart is open; a button greys
        // instead, so that the buttons after it stay where they are.
        if (std::find(m_chartOnlyActions.begin(), m_chartOnlyActions.end(), action) != m_chartOnlyActions.end()) {
            auto* button = new QAction(action->icon(), action->text(), this);
            button->setData(command);
            button->setStatusTip(action->statusTip());
            button->setToolTip(action->toolTip());
            m_commands.AddAlias(command, button);
            action = button;
        }
        m_toolBar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    connect(m_toolBar, &QToolBar::visibilityChanged, this, [this] { UpdateCommandUI(); });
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
    for (const crv::MenuItem& item : crv::ContextMenuItems()) {
        if (item.command == crv::kSeparator) {
            menu->addSeparator();
            continue;
        }
        const QAction* shared = Action(item.command);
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
