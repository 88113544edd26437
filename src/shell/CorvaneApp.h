#pragma once

#include "shell/ChildFrame.h"
#include "shell/RecentFileList.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CMainFrame;
class CNwDoc;
class Profile;
namespace crv {
class Prompt;
}

// The application: starts the program, owns the main window and the chart
// documents, and carries the commands that open and close charts.
class CCorvaneApp : public QObject {
    Q_OBJECT

public:
    // factory makes the panes of every chart window.
    CCorvaneApp(Profile& profile, crv::Prompt& prompt, PaneFactory factory);
    ~CCorvaneApp() override;

    // The start-up sequence: library initialisation (message 104 and false on
    // failure), recent files, the main window, its placement, the settings and the
    // charts of the last session, then the .stk files named on the command line
    // (arguments without the program name). The main window is shown on success.
    bool InitInstance(const QStringList& arguments, const std::function<bool()>& initLibrary);

    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    CRecentFileList& RecentFiles() { return m_recentFiles; }
    crv::Prompt& GetPrompt() { return m_prompt; }

    // Opens a chart of the file, or activates the chart already showing it. Null
    // when the file is missing or holds no price data (the user is told which file).
    CNwDoc* OpenDocumentFile(const QString& path);
    // Opens a new chart of the file without looking for an open one; a test load
    // decides whether the chart gets a volume pane. A file from which the chart reads
    // no day opens nothing: the message names it and the result is null.
    // prepare, when given, sees the document once it has loaded its file, before its
    // window is made. restore, when given, is the placement of a reopened chart.
    CNwDoc* OpenChart(const QString& path, const std::function<void(CNwDoc&)>& prepare = {},
                      const crv::ChartRestore* restore = nullptr);
    // Open Chart: the file dialog, then OpenFiles with its selection.
    void OnFileOpen();
    // Opens each file in order and puts it on the recent-file list.
    void OpenFiles(const QStringList& paths);
    // Recent-file entry index (0 = newest).
    void OpenRecentFile(std::size_t index);

    // Another window on the same document.
    CChildFrame* OpenNewWindow(CNwDoc& doc);
    // Closes every window of the document (the document goes with the last one).
    void CloseDocument(CNwDoc& doc);
    // Closes every chart; the program keeps running.
    void CloseAllDocuments();
    // The save command: a chart is never written, its file stays as it is.
    void SaveDocument(CNwDoc& doc);

    // Open documents in the order they were opened.
    std::vector<CNwDoc*> Documents() const;
    std::vector<CChildFrame*> FramesOf(const CNwDoc& doc) const;
    // The title of a document: its file name.
    QString DocumentTitle(const CNwDoc& doc) const;

private:
    struct DocumentEntry {
        std::unique_ptr<CNwDoc> doc;
        std::vector<CChildFrame*> frames;
    };

    CNwDoc* FindDocument(const QString& path) const;
    CNwDoc& CreateDocument(bool fileHasVolume);
    CChildFrame* CreateFrame(CNwDoc& doc, const crv::ChartRestore* restore = nullptr);
    void OnFrameClosing(CChildFrame* frame);
    void UpdateFrameTitles(const CNwDoc& doc);

    Profile& m_profile;
    crv::Prompt& m_prompt;
    PaneFactory m_paneFactory;
    CRecentFileList m_recentFiles{4};
    std::vector<DocumentEntry> m_documents;
    // Documents whose last window is closed but not yet deleted.
    std::vector<std::unique_ptr<CNwDoc>> m_closingDocuments;
    std::unique_ptr<CMainFrame> m_mainFrame;
    bool m_shuttingDown = false;
};
