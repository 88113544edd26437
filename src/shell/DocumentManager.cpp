#include "shell/DocumentManager.h"

#include "platform/Prompt.h"
#include "platform/Text.h"
#include "resources/StringTable.h"
#include "shell/ChartFileTest.h"
#include "shell/NwDoc.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>

#include <algorithm>

namespace crv {

namespace {

constexpr int kDocTemplate = 129;
constexpr int kNoPriceData = 61728;

QString FullPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

DocumentManager::DocumentManager(QMdiArea& area, CChartSettings& settings, Prompt& prompt, PaneFactory factory)
    : m_area(area), m_settings(settings), m_prompt(prompt), m_paneFactory(std::move(factory))
{
}

DocumentManager::~DocumentManager()
{
    m_shuttingDown = true;
    for (DocumentEntry& entry : m_documents)
        for (const QPointer<CChildFrame>& frame : entry.frames)
            delete frame.data();
    m_documents.clear();
    m_closingDocuments.clear();
}

CNwDoc* DocumentManager::Find(const QString& path) const
{
    const QString full = FullPath(path);
    for (const DocumentEntry& entry : m_documents)
        if (!entry.doc->GetPathName().empty() && FullPath(QString::fromStdString(entry.doc->GetPathName())) == full)
            return entry.doc.get();
    return nullptr;
}

CNwDoc* DocumentManager::FindSymbol(std::string_view symbol) const
{
    const std::string wanted = UpperCase(symbol);
    for (const DocumentEntry& entry : m_documents)
        if (EqualsUpperCased(entry.doc->m_stockData.m_symbol, wanted))
            return entry.doc.get();
    return nullptr;
}

CNwDoc* DocumentManager::Open(const QString& path)
{
    const QString full = FullPath(path);
    if (CNwDoc* open = Find(full)) {
        Activate(*open);
        emit documentActivated(open);
        return open;
    }
    if (!QFileInfo(full).isFile()) {
        m_prompt.ShowMessage(QDir::toNativeSeparators(full).toStdString() + "\nThis file could not be found.",
                             PromptButtons::Ok, PromptIcon::Warning);
        return nullptr;
    }
    return OpenChart(full);
}

CNwDoc* DocumentManager::OpenChart(const QString& path, const std::function<void(CNwDoc&)>& prepare,
                                   const ChartRestore* restore)
{
    const QString full = FullPath(path);
    auto doc = std::make_unique<CNwDoc>(m_settings, TestChartFile(full.toStdString()).hasVolume);
    doc->OnOpenDocument(full.toStdString());
    if (doc->m_stockData.m_records.empty()) {
        // A chart without a single day would open blank without saying why.
        m_prompt.ShowMessage(QDir::toNativeSeparators(full).toStdString() + "\n" + LoadResourceString(kNoPriceData),
                             PromptButtons::Ok, PromptIcon::Warning);
        return nullptr;
    }
    if (prepare)
        prepare(*doc);
    CNwDoc& opened = *doc;
    m_documents.push_back({std::move(doc), {}});
    CreateFrame(opened, restore);
    emit documentOpened(&opened);
    return &opened;
}

void DocumentManager::Activate(CNwDoc& doc, bool restoreMinimised)
{
    const std::vector<CChildFrame*> frames = WindowsOf(doc);
    if (frames.empty())
        return;
    m_area.setActiveSubWindow(frames.front());
    if (restoreMinimised && frames.front()->isMinimized())
        frames.front()->showNormal();
    frames.front()->raise();
}

CChildFrame* DocumentManager::CreateFrame(CNwDoc& doc, const ChartRestore* restore)
{
    auto entry = std::find_if(m_documents.begin(), m_documents.end(),
                              [&doc](const DocumentEntry& e) { return e.doc.get() == &doc; });
    auto* frame = new CChildFrame(doc, m_settings, m_prompt, m_paneFactory, restore);
    entry->frames.emplace_back(frame);
    m_area.addSubWindow(frame);
    connect(frame, &CChildFrame::Closing, this, &DocumentManager::OnFrameClosing);
    connect(frame, &CChildFrame::ActivePaneChanged, this, &DocumentManager::chartsChanged);
    connect(frame, &CChildFrame::PriceContextMenuRequested, this,
            [this, frame](QPoint globalPos) { emit priceContextMenuRequested(frame, globalPos); });
    UpdateFrameTitles(doc);
    frame->ShowInitially();
    // The first update of the new panes, as every later change of the document reaches them.
    doc.UpdateAllViews();
    emit chartsChanged();
    return frame;
}

CChildFrame* DocumentManager::OpenWindow(CNwDoc& doc)
{
    return CreateFrame(doc);
}

void DocumentManager::OnFrameClosing(CChildFrame* frame)
{
    if (m_shuttingDown)
        return;
    emit windowClosing(frame);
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
            emit documentClosed(doc);
        } else {
            UpdateFrameTitles(*entry->doc);
        }
        break;
    }
    emit chartsChanged();
}

void DocumentManager::Close(CNwDoc& doc)
{
    for (CChildFrame* frame : WindowsOf(doc))
        frame->close();
}

void DocumentManager::CloseAll()
{
    for (CNwDoc* doc : Documents())
        Close(*doc);
}

std::vector<CNwDoc*> DocumentManager::Documents() const
{
    std::vector<CNwDoc*> docs;
    for (const DocumentEntry& entry : m_documents)
        docs.push_back(entry.doc.get());
    return docs;
}

std::vector<CChildFrame*> DocumentManager::WindowsOf(const CNwDoc& doc) const
{
    std::vector<CChildFrame*> windows;
    for (const DocumentEntry& entry : m_documents)
        if (entry.doc.get() == &doc)
            for (const QPointer<CChildFrame>& frame : entry.frames)
                if (frame != nullptr)
                    windows.push_back(frame.data());
    return windows;
}

std::vector<CChildFrame*> DocumentManager::Windows() const
{
    std::vector<CChildFrame*> frames;
    for (QMdiSubWindow* window : m_area.subWindowList(QMdiArea::CreationOrder))
        if (auto* frame = qobject_cast<CChildFrame*>(window))
            frames.push_back(frame);
    return frames;
}

CChildFrame* DocumentManager::ActiveWindow() const
{
    return qobject_cast<CChildFrame*>(m_area.activeSubWindow());
}

QString DocumentManager::Title(const CNwDoc& doc) const
{
    if (!doc.GetPathName().empty())
        return QFileInfo(QString::fromStdString(doc.GetPathName())).fileName();
    return QString::fromUtf8(LoadResourceString(kDocTemplate)).split(QLatin1Char('\n')).value(1).trimmed();
}

void DocumentManager::UpdateFrameTitles(const CNwDoc& doc)
{
    const QString title = Title(doc);
    const std::vector<CChildFrame*> frames = WindowsOf(doc);
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i]->setWindowTitle(frames.size() == 1 ? title : title + QStringLiteral(":%1").arg(i + 1));
    emit chartsChanged();
}

} // namespace crv
