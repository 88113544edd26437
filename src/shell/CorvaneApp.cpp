#include "shell/CorvaneApp.h"

#include "platform/Prompt.h"
#include "pricehistory/StockData.h"
#include "resources/StringTable.h"
#include "settings/Profile.h"
#include "shell/ChartFileTest.h"
#include "shell/MainFrame.h"
#include "shell/NwDoc.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>

#include <algorithm>

namespace {

constexpr int kSocketsFailed = 104;
constexpr int kDocTemplate = 129;
constexpr int kOpenTitle = 61440;
constexpr int kAllFilesFilter = 61442;
constexpr int kNoPriceData = 61728;

// Field n of the document template string: window title, document name, new-file
// name, filter name, extension, file type, file type name.
QString TemplateField(int n)
{
    return QString::fromUtf8(crv::LoadString(kDocTemplate)).split(QLatin1Char('\n')).value(n);
}

QString FullPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

CCorvaneApp::CCorvaneApp(Profile& profile, crv::Prompt& prompt, PaneFactory factory)
    : m_profile(profile), m_prompt(prompt), m_paneFactory(std::move(factory))
{
}

CCorvaneApp::~CCorvaneApp()
{
    m_shuttingDown = true;
    // The windows (and the panes in them) go before the documents they show.
    m_mainFrame.reset();
    m_closingDocuments.clear();
    m_documents.clear();
}

bool CCorvaneApp::InitInstance(const QStringList& arguments, const std::function<bool()>& initLibrary)
{
    if (!initLibrary()) {
        m_prompt.MessageBox(crv::LoadString(kSocketsFailed), crv::PromptButtons::Ok, crv::PromptIcon::Error);
        return false;
    }
    m_recentFiles.Load(m_profile);
    m_mainFrame = std::make_unique<CMainFrame>(*this, m_profile);
    // The settings first: a chart opened before them would get the built-in panes and
    // display options while the toolbar shows the stored ones.
    const CStartupShow show = m_mainFrame->RestoreOnStartup();

    // The files named on the command line open over the charts of the last session;
    // one that cannot be opened ends the program, as it always has.
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        if (OpenDocumentFile(argument) == nullptr)
            return false;
    }
    m_mainFrame->ShowWith(show);
    return true;
}

CNwDoc* CCorvaneApp::FindDocument(const QString& path) const
{
    for (const DocumentEntry& entry : m_documents)
        if (!entry.doc->GetPathName().empty() && FullPath(QString::fromStdString(entry.doc->GetPathName())) == path)
            return entry.doc.get();
    return nullptr;
}

CNwDoc* CCorvaneApp::OpenDocumentFile(const QString& path)
{
    const QString full = FullPath(path);
    if (CNwDoc* open = FindDocument(full)) {
        const std::vector<CChildFrame*> frames = FramesOf(*open);
        if (!frames.empty()) {
            m_mainFrame->MdiArea()->setActiveSubWindow(frames.front());
            if (frames.front()->isMinimized())
                frames.front()->showNormal();
        }
        return open;
    }
    if (!QFileInfo(full).isFile()) {
        m_prompt.MessageBox(QDir::toNativeSeparators(full).toStdString() + "\nThis file could not be found.",
                            crv::PromptButtons::Ok, crv::PromptIcon::Warning);
        return nullptr;
    }
    return OpenChart(full);
}

CNwDoc& CCorvaneApp::CreateDocument(bool fileHasVolume)
{
    DocumentEntry entry;
    entry.doc = std::make_unique<CNwDoc>(m_mainFrame->Settings(), fileHasVolume);
    m_documents.push_back(std::move(entry));
    return *m_documents.back().doc;
}

CNwDoc* CCorvaneApp::OpenChart(const QString& path, const std::function<void(CNwDoc&)>& prepare,
                               const crv::ChartRestore* restore)
{
    const QString full = FullPath(path);
    CNwDoc& doc = CreateDocument(crv::TestChartFile(full.toStdString()).hasVolume);
    doc.OnOpenDocument(full.toStdString());
    if (doc.m_stockData.m_records.empty()) {
        // A chart without a single day would open blank without saying why.
        m_documents.pop_back();
        m_prompt.MessageBox(QDir::toNativeSeparators(full).toStdString() + "\n" + crv::LoadString(kNoPriceData),
                            crv::PromptButtons::Ok, crv::PromptIcon::Warning);
        return nullptr;
    }
    if (prepare)
        prepare(doc);
    m_recentFiles.Add(full.toStdString());
    m_recentFiles.Save(m_profile);
    m_mainFrame->RefreshRecentFileMenu();
    CreateFrame(doc, restore);
    return &doc;
}

CChildFrame* CCorvaneApp::CreateFrame(CNwDoc& doc, const crv::ChartRestore* restore)
{
    auto entry = std::find_if(m_documents.begin(), m_documents.end(),
                              [&doc](const DocumentEntry& e) { return e.doc.get() == &doc; });
    auto* frame = new CChildFrame(doc, *m_mainFrame, m_paneFactory, restore);
    entry->frames.push_back(frame);
    m_mainFrame->MdiArea()->addSubWindow(frame);
    connect(frame, &CChildFrame::Closing, this, &CCorvaneApp::OnFrameClosing);
    connect(frame, &CChildFrame::ActivePaneChanged, m_mainFrame.get(), &CMainFrame::UpdateCommandUI);
    UpdateFrameTitles(doc);
    frame->ShowInitially();
    // The first update of the new panes, as every later change of the document reaches them.
    doc.UpdateAllViews();
    m_mainFrame->UpdateCommandUI();
    return frame;
}

CChildFrame* CCorvaneApp::OpenNewWindow(CNwDoc& doc)
{
    return CreateFrame(doc);
}

void CCorvaneApp::OnFrameClosing(CChildFrame* frame)
{
    if (m_shuttingDown)
        return;
    for (auto entry = m_documents.begin(); entry != m_documents.end(); ++entry) {
        auto& frames = entry->frames;
        const auto it = std::find(frames.begin(), frames.end(), frame);
        if (it == frames.end())
            continue;
        frames.erase(it);
        if (frames.empty()) {
            // The document goes once the last window's panes are gone.
            CNwDoc* doc = entry->doc.get();
            m_closingDocuments.push_back(std::move(entry->doc));
            m_documents.erase(entry);
            connect(frame, &QObject::destroyed, this, [this, doc] {
                if (m_shuttingDown)
                    return;
                std::erase_if(m_closingDocuments, [doc](const std::unique_ptr<CNwDoc>& d) { return d.get() == doc; });
            });
        } else {
            UpdateFrameTitles(*entry->doc);
        }
        break;
    }
    if (m_mainFrame)
        m_mainFrame->UpdateCommandUI();
}

void CCorvaneApp::CloseDocument(CNwDoc& doc)
{
    for (CChildFrame* frame : FramesOf(doc))
        frame->close();
}

void CCorvaneApp::CloseAllDocuments()
{
    for (CNwDoc* doc : Documents())
        CloseDocument(*doc);
}

void CCorvaneApp::SaveDocument(CNwDoc& doc)
{
    if (!doc.GetPathName().empty())
        doc.OnSaveDocument(doc.GetPathName());
}

void CCorvaneApp::OnFileOpen()
{
    const QString filter =
        TemplateField(3) + QStringLiteral(";;") + QString::fromUtf8(crv::LoadString(kAllFilesFilter));
    const QStringList paths = QFileDialog::getOpenFileNames(
        m_mainFrame.get(), QString::fromUtf8(crv::LoadString(kOpenTitle)), QString(), filter);
    OpenFiles(paths);
}

void CCorvaneApp::OpenFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (OpenDocumentFile(path) == nullptr)
            continue;
        m_recentFiles.Add(FullPath(path).toStdString());
    }
    m_recentFiles.Save(m_profile);
    m_mainFrame->RefreshRecentFileMenu();
}

void CCorvaneApp::OpenRecentFile(std::size_t index)
{
    if (index >= m_recentFiles.Entries().size())
        return;
    const QString path = QString::fromStdString(m_recentFiles.Entries()[index]);
    if (OpenDocumentFile(path) == nullptr) {
        m_recentFiles.Remove(index);
        m_recentFiles.Save(m_profile);
        m_mainFrame->RefreshRecentFileMenu();
    }
}

std::vector<CNwDoc*> CCorvaneApp::Documents() const
{
    std::vector<CNwDoc*> docs;
    for (const DocumentEntry& entry : m_documents)
        docs.push_back(entry.doc.get());
    return docs;
}

std::vector<CChildFrame*> CCorvaneApp::FramesOf(const CNwDoc& doc) const
{
    for (const DocumentEntry& entry : m_documents)
        if (entry.doc.get() == &doc)
            return entry.frames;
    return {};
}

QString CCorvaneApp::DocumentTitle(const CNwDoc& doc) const
{
    if (!doc.GetPathName().empty())
        return QFileInfo(QString::fromStdString(doc.GetPathName())).fileName();
    return TemplateField(1).trimmed();
}

void CCorvaneApp::UpdateFrameTitles(const CNwDoc& doc)
{
    const QString title = DocumentTitle(doc);
    const std::vector<CChildFrame*> frames = FramesOf(doc);
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i]->setWindowTitle(frames.size() == 1 ? title : title + QStringLiteral(":%1").arg(i + 1));
    if (m_mainFrame)
        m_mainFrame->UpdateCommandUI();
}
