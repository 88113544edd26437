#pragma once

#include "shell/ChartReopening.h"
#include "shell/ChildFrame.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class CNwDoc;
class QMdiArea;
struct CChartSettings;

namespace crv {

class Prompt;

// Owns the open charts: each document and its chart windows in the main window's
// area. Opens, finds, activates and closes them, and says what happened through its
// signals; nothing above it is called.
class DocumentManager : public QObject {
    Q_OBJECT

public:
    DocumentManager(QMdiArea& area, CChartSettings& settings, Prompt& prompt, PaneFactory factory);
    // The windows (and the panes in them) go before the documents they show.
    ~DocumentManager() override;

    // The chart of the file, brought up when it is open, else opened. Null when the
    // file is missing or holds no price data (the user is told which file).
    CNwDoc* Open(const QString& path);
    // Opens a new chart of the file without looking for an open one; a test load
    // decides whether the chart gets a volume pane. A file from which the chart reads
    // no day opens nothing: the message names it and the result is null.
    // prepare, when given, sees the document once it has loaded its file, before its
    // window is made. restore, when given, is the placement of a reopened chart.
    CNwDoc* OpenChart(const QString& path, const std::function<void(CNwDoc&)>& prepare = {},
                      const ChartRestore* restore = nullptr);
    // The open document of a file (any spelling of its path), or null.
    CNwDoc* Find(const QString& path) const;
    // The open document of a symbol, letter case ignored, or null.
    CNwDoc* FindSymbol(std::string_view symbol) const;
    // Brings the document's first window to the top, restored from minimised when asked.
    void Activate(CNwDoc& doc, bool restoreMinimised = true);
    // Another window on the same document.
    CChildFrame* OpenWindow(CNwDoc& doc);
    // Closes every window of the document (the document goes with the last one).
    void Close(CNwDoc& doc);
    void CloseAll();

    // Open documents in the order they were opened.
    std::vector<CNwDoc*> Documents() const;
    std::vector<CChildFrame*> WindowsOf(const CNwDoc& doc) const;
    // Every chart window in the order the windows were made; the active one or null.
    std::vector<CChildFrame*> Windows() const;
    CChildFrame* ActiveWindow() const;
    // The title of a document: its file name.
    QString Title(const CNwDoc& doc) const;

signals:
    void documentOpened(CNwDoc* doc);
    // An open document was asked for again and brought up.
    void documentActivated(CNwDoc* doc);
    // A chart window is closing; it is still among the document's windows.
    void windowClosing(CChildFrame* frame);
    // The document's last window closed and the manager let it go; it is deleted once
    // the window's panes are gone.
    void documentClosed(CNwDoc* doc);
    // Windows were opened, closed or retitled, or a window's active pane changed.
    void chartsChanged();
    void priceContextMenuRequested(CChildFrame* frame, QPoint globalPos);

private:
    struct DocumentEntry {
        std::unique_ptr<CNwDoc> doc;
        std::vector<QPointer<CChildFrame>> frames;
    };

    CChildFrame* CreateFrame(CNwDoc& doc, const ChartRestore* restore = nullptr);
    void OnFrameClosing(CChildFrame* frame);
    void UpdateFrameTitles(const CNwDoc& doc);

    QMdiArea& m_area;
    CChartSettings& m_settings;
    Prompt& m_prompt;
    PaneFactory m_paneFactory;
    std::vector<DocumentEntry> m_documents;
    // Documents whose last window is closed but not yet deleted.
    std::vector<std::unique_ptr<CNwDoc>> m_closingDocuments;
    bool m_shuttingDown = false;
};

} // namespace crv
