#pragma once

#include "shell/ChildFrame.h"
#include "shell/RecentFileList.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CMainFrame;
class CNwDoc;
namespace crv {
class Profile;
class Prompt;
} // namespace crv

// The application: starts the program, owns the main window and the recent-file
// list, and carries the commands that open chart files.
class CCorvaneApp : public QObject {
    Q_OBJECT

public:
    // factory makes the panes of every chart window.
    CCorvaneApp(crv::Profile& profile, crv::Prompt& prompt, crv::PaneFactory factory);
    ~CCorvaneApp() override;

    // The start-up sequence: library initialisation (message 104 and false on
    // failure), recent files, the main window, its placement, the settings and the
    // charts of the last session, then the .stk files named on the command line
    // (arguments without the program name). The main window is shown on success.
    bool InitInstance(const QStringList& arguments, const std::function<bool()>& initLibrary);

    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    crv::RecentFileList& RecentFiles() { return m_recentFiles; }
    crv::Prompt& GetPrompt() { return m_prompt; }

    // Opens a chart of the file, or activates the chart already showing it. Null
    // when the file is missing or holds no price data (the user is told which file).
    CNwDoc* OpenDocumentFile(const QString& path);
    // Open Chart: the file dialog, then OpenFiles with its selection.
    void OnFileOpen();
    // File > Import: the file dialog, then ImportFile with the file chosen.
    void OnFileImport();
    // Imports a price file (preview, symbol, SYMBOL.stk in the data folder) and opens
    // its chart as Open Chart does; nothing happens when the user cancels or the file
    // is refused (the user is told the line and the reason).
    void ImportFile(const QString& path);
    // Opens each file in order and puts it on the recent-file list.
    void OpenFiles(const QStringList& paths);
    // Recent-file entry index (0 = newest); a file that cannot be opened leaves the list.
    void OpenRecentFile(std::size_t index);

private:
    // Every chart opened goes to the top of the recent-file list.
    void RememberRecentFile(const std::string& path);

    crv::Profile& m_profile;
    crv::Prompt& m_prompt;
    crv::PaneFactory m_paneFactory;
    crv::RecentFileList m_recentFiles{4};
    std::unique_ptr<CMainFrame> m_mainFrame;
};
