#pragma once

#include "settings/ChartSettings.h"
#include "settings/ProfileSaver.h"
#include "shell/ChartReopening.h"
#include "shell/ChildFrame.h"
#include "shell/CommandRegistry.h"
#include "shell/DocumentManager.h"
#include "shell/LockKeyState.h"
#include "shell/NwDoc.h"
#include "shell/WindowPlacement.h"

#include <QList>
#include <QMainWindow>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CChildFrame;
class CDialogDockBar;
class CPrefDlg;
class CWatchDlg;
namespace crv {
class Profile;
class SecretStore;
} // namespace crv
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QToolBar;
namespace crv {
class HelpBrowser;
class Prompt;
class RecentFileList;
} // namespace crv

// The program's multiple-document main window: menus, toolbar, status bar and the
// area that holds the chart windows. Owns the one settings record, the commands, the
// open charts and the bookkeeping that reopens the charts of the last session.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    // factory makes the panes of every chart window; the File menu lists recentFiles.
    CMainFrame(crv::Profile& profile, crv::Prompt& prompt, crv::PaneFactory factory, crv::RecentFileList& recentFiles,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    CChartSettings& Settings() { return m_settings; }
    crv::Profile& GetProfile() { return m_profile; }
    // Where the Preferences read and keep the data services' API keys; none: no keys.
    void SetSecrets(crv::SecretStore* secrets) { m_secrets = secrets; }
    // The message boxes of the program.
    crv::Prompt& GetPrompt() { return m_prompt; }
    crv::ChartReopening& Reopening() { return m_reopening; }
    // The open charts, their documents and windows.
    crv::DocumentManager& Documents() { return *m_documents; }
    QMdiArea* MdiArea() const { return m_mdiArea; }
    QToolBar* ToolBar() const { return m_toolBar; }
    // The watch window and the docking bar that hosts it.
    CWatchDlg* WatchDlg() const { return m_watchDlg; }
    CDialogDockBar* WatchBar() const { return m_watchBar; }

    // Restores the main window placement and bars recorded at the last exit, reads
    // the settings and reopens the charts of the last session. Returns how the
    // window is to be shown; ShowWith applies it.
    crv::StartupShow RestoreOnStartup();
    void ShowWith(const crv::StartupShow& show);

    // Closes every chart recording it, saves the settings, writes "total" and
    // reopens the charts with the current settings: used when the default panes change.
    // Each chart keeps its own display choices; the main window stays as it is.
    void RelayoutCharts();

    // Preferences...: the sheet on the current settings and quote-service addresses;
    // ApplyPreferences when it was closed with OK.
    void OnPreferences();
    // Takes the values of a sheet closed with OK. Unchanged indicator codes: every
    // open chart takes the display defaults again and redraws, and nothing is
    // written to the profile. Changed codes: stored compacted and every chart is
    // closed and reopened with its new panes (RelayoutCharts). A changed server
    // rebuilds the watch grid; changed quote-service addresses are written at once.
    void ApplyPreferences(const CPrefDlg& sheet);
    // Export...: the export dialog over the charts of the current folder.
    void OnExport();

    // Chart frames in the order they were created; the active one or null.
    std::vector<CChildFrame*> ChartFrames() const;
    CChildFrame* ActiveChartFrame() const;
    // Page Up/Left/Up and Page Down/Right/Down in a pane: the previous or next chart.
    void ActivateNextChart(bool previous);

    // Every command of the menus, toolbar and keys, with its handler and state.
    crv::CommandRegistry& Commands() { return m_commands; }
    // The action of a command number (menus, toolbar and accelerators share it).
    QAction* Action(int command) const { return m_commands.Action(command); }
    // Runs a command as its menu item would.
    void OnCommand(int command) { m_commands.Run(command); }
    // Brings enabled states, check marks and the menus up to date.
    void UpdateCommandUI();

    // Menu 151: the price pane's context menu, owned by the caller.
    QMenu* CreatePriceContextMenu(QWidget* parent);

    // Files dropped on the window: fileDropped for each .stk file among them,
    // importDropped for each price file (.csv, .txt).
    void OnDropFiles(const QList<QUrl>& urls);

    // Recent files changed: rebuild their menu items.
    void RefreshRecentFileMenu();

    const crv::LockKeyState& LockKeys() const { return m_lockKeys; }
    QLabel* IndicatorLabel(int index) const { return m_indicators[static_cast<std::size_t>(index)]; }
    // The help window, made when first asked for.
    crv::HelpBrowser* HelpWindow();
    QPrinter& Printer();

    // Charts > Crosshair: the setting flips for every chart.
    void ToggleCrosshair();

signals:
    // A .stk file was dropped on the window, to be opened as a chart.
    void fileDropped(const QString& path);
    // A price file was dropped on the window, to be imported.
    void importDropped(const QString& path);
    // An entry of the recent-file list was chosen (0 = newest).
    void recentFileChosen(int index);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateWatchBar();
    void RebuildWindowMenu();
    void RegisterCommands();
    // Opens the charts of the sections "1" .. "total"; a chart whose path has an entry
    // in choices takes those display choices.
    void ReopenRecordedCharts(const std::map<std::string, crv::DisplayChoices>& choices);
    // A chart frame is going away: during an exit or relayout it records itself.
    void OnChartFrameClosing(CChildFrame& frame);
    void ShowPriceContextMenu(CChildFrame& frame, QPoint globalPos);
    void OnDestroyRecord();
    void UpdateLockIndicators();
    void UpdateTitle();

    crv::Profile& m_profile;
    crv::SecretStore* m_secrets = nullptr;
    crv::Prompt& m_prompt;
    crv::RecentFileList& m_recentFiles;
    // Tells the user once when the values written to the profile cannot be stored.
    crv::ProfileSaver m_profileSaver;
    CChartSettings m_settings;
    crv::ChartReopening m_reopening;
    crv::LockKeyState m_lockKeys;
    QMdiArea* m_mdiArea = nullptr;
    // After the settings: its windows go before them.
    std::unique_ptr<crv::DocumentManager> m_documents;
    QToolBar* m_toolBar = nullptr;
    std::array<QLabel*, 3> m_indicators{};
    QMenu* m_fileMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QAction* m_windowMenuAction = nullptr;
    QAction* m_recentSeparator = nullptr;
    std::vector<QAction*> m_recentActions;
    std::vector<QAction*> m_chartOnlyActions;
    crv::CommandRegistry m_commands;
    crv::HelpBrowser* m_helpBrowser = nullptr;
    CWatchDlg* m_watchDlg = nullptr;
    CDialogDockBar* m_watchBar = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    bool m_destroyRecorded = false;
    bool m_destroying = false;
};
